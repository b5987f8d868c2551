// KxPropertyBoundedValue: the one-line text of a range with its set point.

#include "Resource/Property/KxPropertyBoundedValue.h"

#include "Resource/Measure/KxValue.h"
#include "Resource/Measure/UnitPresentations.h"
#include "zol/Core/Math/Epsilon.h"
#include "zol/Resource/Localization/Localization.h"

namespace zol::kx::resource::property {

namespace {

/// One value of a bounded value as the line shows it.
struct BoundedValueShown {
  std::optional<std::string> text;       // with its unit when presented
  std::optional<std::string> shortText;  // without its unit; only when presented
  double number = 0.0;                   // only when presented
};

BoundedValueShown showBoundedValue(KxPropertyBoundedValue const& property, resource::measure::KxValue const& value,
                                   std::string const& attribute, std::optional<std::string> const& setName) {
  BoundedValueShown shown;
  if (value.type() == resource::measure::KxValue::Types::NotSet) return shown;
  if (auto const presentation = property.createQuantityPresentationFor(value, setName)) {
    shown.text = zol::kx::quantityPresentationText(*presentation, true);
    shown.shortText = zol::kx::quantityPresentationText(*presentation, false);
    shown.number = presentation->value();
  } else {
    shown.text = property.getAttributeAsString(attribute);
  }
  return shown;
}

}  // namespace

std::string KxPropertyBoundedValue::getAsOneLineString(std::optional<std::string> setName) const {
  BoundedValueShown const lower = showBoundedValue(*this, LowerBoundValue(), LowerBoundValueString(), setName);
  BoundedValueShown const upper = showBoundedValue(*this, UpperBoundValue(), UpperBoundValueString(), setName);
  BoundedValueShown const setPoint = showBoundedValue(*this, SetPointValue(), SetPointValueString(), setName);

  if (lower.text && upper.text) {
    // A range of values that are not negative shows the unit once, after the
    // upper value; a tiny negative lower value counts as not negative.
    bool const lowerNotNegative =
        lower.shortText && (lower.number > 0.0 || zol::math::Epsilon::current().distance() >= -lower.number);
    std::string line = lowerNotNegative ? *lower.shortText : *lower.text;
    line += " \xE2\x80\x93 ";  // an en dash (U+2013) between blanks
    line += *upper.text;
    if (setPoint.text) {
      line += " (";
      line += *setPoint.text;
      line += ')';
    }
    return line;
  }
  if (setPoint.text) return *setPoint.text;
  if (lower.text) return zol::localize("KxModelUi", "BoundedValue_Min") + ' ' + *lower.text;
  if (upper.text) return zol::localize("KxModelUi", "BoundedValue_Max") + ' ' + *upper.text;
  return {};
}

}  // namespace zol::kx::resource::property
