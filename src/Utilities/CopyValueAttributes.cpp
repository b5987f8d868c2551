#include "Utilities/CopyValueAttributes.h"

#include "KxBase.h"
#include "Property.h"
#include "Resource/Measure/KxLabel.h"

namespace zol::kx {

namespace {

enum class CopyMode { All, SkipUnset };

void copyValues(KxBase& target, KxBase const& source, CopyMode mode, bool withIdentity) {
  for (auto const& property : source.getLocalProperties()) {
    if (!withIdentity && property->id == "GlobalId") continue;
    LocalValue value = source.getLocalValue(property->id);
    if (mode == CopyMode::SkipUnset && value.index() == LocalValue::UnsetIndex) continue;
    if (isNotObject(value)) target.setLocalValue(std::move(value), property->id);
  }
}

}  // namespace

bool isNotObject(LocalValue const& value) {
  if (value.valueless()) throw std::bad_variant_access();
  if (value.index() == LocalValue::EntityIndex) return false;
  if (value.index() != LocalValue::ListIndex) return true;
  for (auto const& element : value.get<LocalValue::List>())
    if (!isNotObject(element)) return false;
  return true;
}

void copyValueAttributes(KxBase& target, KxBase const& source) { copyValues(target, source, CopyMode::All, false); }

void mergeValueAttributes(KxBase& target, KxBase const& source) {
  copyValues(target, source, CopyMode::SkipUnset, false);
}

std::string getString(std::optional<resource::measure::KxLabel> const& label) {
  return label ? label->value() : std::string();
}

void details::copyValueAttributesWithIdentity(KxBase& target, KxBase const& source) {
  copyValues(target, source, CopyMode::All, true);
}

}  // namespace zol::kx
