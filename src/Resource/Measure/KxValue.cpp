// KxValue: numbers, quantity presentations and property values of a value.

#include "Resource/Measure/KxValue.h"

#include <string>
#include <typeinfo>

#include "Resource/Measure/MeasureReportTexts.h"
#include "Resource/Measure/UnitPresentations.h"

namespace zol::kx::resource::measure {

std::optional<double> KxValue::valueAsDoubleGet() const {
  switch (type()) {
    case Types::DerivedMeasureValue: return DerivedMeasureValue().valueAsDoubleGet();
    // The true asks for integer measures as numbers too, so a count of 3 comes back as 3.0 instead
    // of no value.
    case Types::MeasureValue: return MeasureValue().valueAsDoubleGet(true);
    case Types::SimpleValue: return SimpleValue().valueAsDoubleGet();
    default: return std::nullopt;
  }
}

bool KxValue::setDoubleValue(double value) {
  switch (type()) {
    case Types::DerivedMeasureValue: return DerivedMeasureValue().setDoubleValue(value);
    case Types::MeasureValue: return MeasureValue().setDoubleValue(value);
    case Types::SimpleValue: return SimpleValue().setDoubleValue(value);
    default: return false;
  }
}

bool KxValue::hasQuantityPresentation() const {
  switch (type()) {
    case Types::DerivedMeasureValue:
    case Types::MeasureValue: return true;
    case Types::SimpleValue: return SimpleValue().hasQuantityPresentation();
    default: return false;
  }
}

std::unique_ptr<zol::unit::QuantityPresentationBase> KxValue::createQuantityPresentation() const {
  switch (type()) {
    case Types::DerivedMeasureValue: {
      auto const& derived = DerivedMeasureValue();
      // A derived measure without a number is presented as 0.0 in its unit. The inner type alone
      // picks the unit, and one without a unit ends in a report and an empty pointer.
      return helper::createQuantityPresentationFromValue(derived.valueAsDoubleGet().value_or(0.0), derived.type());
    }
    case Types::MeasureValue: return MeasureValue().createQuantityPresentation();
    case Types::SimpleValue: return SimpleValue().createQuantityPresentation();
    default: return nullptr;
  }
}

zol::object::PropertyValue KxValue::getAsPropertyValue() const {
  if (type() == Types::NotSet) return {};
  // The number is tried before the text, so a length of 2.5 leaves as a double and not as its
  // written form. An integer simple value yields no number here and goes on to the text step.
  if (auto const number = valueAsDoubleGet()) return zol::object::PropertyValue(*number);
  // Has to stand before the text step, which would otherwise hand out a boolean as a string if it
  // has a text form.
  if (type() == Types::SimpleValue && SimpleValue().type() == KxSimpleValue::Types::Boolean)
    return zol::object::PropertyValue(SimpleValue().Boolean().value());
  if (auto text = getAsString(false)) return zol::object::PropertyValue(std::move(*text));
  return {};
}

void KxValue::updateValueFromPropertyValue(zol::object::PropertyValue const& value) {
  if (type() == Types::NotSet) {
    reports::report(reports::values::updateOfNotSet);
    return;
  }
  // The typeid comparisons below are exact and convert nothing: a property value holding an int
  // matches neither double nor std::string and ends in a report.
  std::type_info const& held = value.getType();
  if (held == typeid(double)) {
    // A value without a number keeps what it holds.
    setDoubleValue(value.get<double>());
    return;
  }
  // A boolean is settled completely in this block, so a string such as "true" is reported here and
  // never reaches setValueOnTypeFromString below.
  if (type() == Types::SimpleValue && SimpleValue().type() == KxSimpleValue::Types::Boolean) {
    if (held == typeid(bool)) SimpleValue().Boolean().value() = value.get<bool>();
    else reports::report(reports::values::updateExpectedBoolean);
    return;
  }
  if (held == typeid(std::string)) {
    // A text that the held value cannot read leaves it as it was.
    setValueOnTypeFromString(value.get<std::string>());
    return;
  }
  reports::report(reports::values::updateUnexpectedType);
}

}  // namespace zol::kx::resource::measure
