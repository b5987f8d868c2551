#include "KxValueCopy.h"

#include <utility>
#include <variant>

#include "Property.h"

namespace zol::kx {

bool isNotObject(LocalValue const& value) {
  if (value.valueless()) throw std::bad_variant_access();
  if (value.index() == LocalValue::EntityIndex) return false;
  if (value.index() != LocalValue::ListIndex) return true;
  for (auto const& element : value.get<LocalValue::List>())
    if (!isNotObject(element)) return false;
  return true;
}

void details::copyValues(KxBase& target, KxBase const& source, ValueCopy how) {
  for (auto const& property : source.getLocalProperties()) {
    if (!how.withIdentity && property->id == "GlobalId") continue;
    LocalValue value = source.getLocalValue(property->id);
    if (how.skipUnset && value.index() == LocalValue::UnsetIndex) continue;
    if (isNotObject(value)) target.setLocalValue(std::move(value), property->id);
  }
}

}  // namespace zol::kx
