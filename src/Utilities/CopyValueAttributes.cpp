#include "Utilities/CopyValueAttributes.h"

#include "KxBase.h"
#include "Property.h"

namespace zol::kx::utilities {

namespace {
bool holdsReference(LocalValue const& value) {
  if (value.index() == LocalValue::EntityIndex) return true;
  if (value.index() != LocalValue::ListIndex) return false;
  for (auto const& element : value.get<LocalValue::List>())
    if (holdsReference(element)) return true;
  return false;
}
}  // namespace

void copyValueAttributes(KxBase& target, KxBase const& source) {
  for (auto const& property : source.getLocalProperties()) {
    LocalValue value = source.getLocalValue(property->id);
    if (!holdsReference(value)) target.setLocalValue(std::move(value), property->id);
  }
}

}  // namespace zol::kx::utilities
