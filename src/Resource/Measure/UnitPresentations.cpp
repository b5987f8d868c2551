/*
 * Turns a bare number and a measure type into a quantity presentation, and presentations into
 * text. Two overloads, one for each measure select's type enumeration, map the type to a unit at
 * compile time through presentQuantity; a type without a case is reported and gives an empty
 * pointer. appendUnit reaches the same overloads from a type name, using a temporary KxValue only
 * to resolve that name. The last two functions work apart from this mapping: one looks up a
 * presentation by property identifier, the other writes an existing presentation with or without
 * its unit.
 */
#include "Resource/Measure/UnitPresentations.h"

#include "MeasurePresentation.h"
#include "Resource/Measure/MeasureReportTexts.h"
#include "Resource/Measure/KxValue.h"

namespace zol::kx::helper {

namespace {
using zol::unit::Quantity;
using zol::unit::SiUnit;
using zol::unit::Unit;
}  // namespace

std::unique_ptr<zol::unit::QuantityPresentationBase> createQuantityPresentationFromValue(
    double value, resource::measure::KxMeasureValue::Types type) {
  using Types = resource::measure::KxMeasureValue::Types;
  // -0.0 compares equal to 0.0, so this assignment drops the sign of a negative zero and leaves
  // every other number, NaN included, as it is.
  if (value == 0.0) value = 0.0;  // no negative zero
  switch (type) {
    // After its first argument, Quantity lists seven exponents in the order of
    // DimensionalExponentValues: an area has length 2 and six zeros. A new case must keep that
    // order.
    case Types::AreaMeasure: return presentQuantity<SiUnit<11, Quantity<2, 2, 0, 0, 0, 0, 0, 0>>>(value);
    // Count, ratio and plane angle all have seven zero exponents; only the first arguments (6, 8
    // and 5 for Quantity) keep them apart, so these cases cannot be merged by dimension.
    case Types::CountMeasure: return presentQuantity<SiUnit<19, Quantity<6, 0, 0, 0, 0, 0, 0, 0>>>(value);
    case Types::ElectricCurrentMeasure: return presentQuantity<SiUnit<92, Quantity<46, 0, 0, 0, 1, 0, 0, 0>>>(value);
    // The three length types differ in the values they are meant for, not in their unit, so they
    // share one presentation; the number is passed on without a range check.
    case Types::LengthMeasure:
    case Types::NonNegativeLengthMeasure:
    case Types::PositiveLengthMeasure: return presentQuantity<SiUnit<4, Quantity<1, 1, 0, 0, 0, 0, 0, 0>>>(value);
    case Types::MassMeasure: return presentQuantity<SiUnit<80, Quantity<39, 0, 1, 0, 0, 0, 0, 0>>>(value);
    case Types::NormalisedRatioMeasure:
    case Types::PositiveRatioMeasure:
    case Types::RatioMeasure: return presentQuantity<SiUnit<21, Quantity<8, 0, 0, 0, 0, 0, 0, 0>>>(value);
    case Types::PlaneAngleMeasure:
    case Types::PositivePlaneAngleMeasure: return presentQuantity<SiUnit<17, Quantity<5, 0, 0, 0, 0, 0, 0, 0>>>(value);
    case Types::ThermodynamicTemperatureMeasure:
      return presentQuantity<SiUnit<37, Quantity<9, 0, 0, 0, 0, 1, 0, 0>>>(value);
    case Types::TimeMeasure: return presentQuantity<SiUnit<0, Quantity<0, 0, 0, 1, 0, 0, 0, 0>>>(value);
    case Types::VolumeMeasure: return presentQuantity<SiUnit<14, Quantity<3, 3, 0, 0, 0, 0, 0, 0>>>(value);
    default: break;
  }
  reports::report(reports::values::measureWithoutPresentation);
  return nullptr;
}

// Overload for the derived measures, whose select has its own Types enumeration. The argument's
// enum type selects the overload, so callers pass the inner select's type() directly.
std::unique_ptr<zol::unit::QuantityPresentationBase> createQuantityPresentationFromValue(
    double value, resource::measure::KxDerivedMeasureValue::Types type) {
  using Types = resource::measure::KxDerivedMeasureValue::Types;
  if (value == 0.0) value = 0.0;  // no negative zero
  switch (type) {
    case Types::AbsorbedDoseMeasure: return presentQuantity<SiUnit<101, Quantity<51, 2, 0, -2, 0, 0, 0, 0>>>(value);
    case Types::CurvatureMeasure: return presentQuantity<SiUnit<94, Quantity<47, -1, 0, 0, 0, 0, 0, 0>>>(value);
    // The exponents 2, 1, -3, -2 match the OHM row of KxSIUnit::dimensionsForName, which is a
    // handy cross-check when a case is edited.
    case Types::ElectricResistanceMeasure: return presentQuantity<Unit<90, Quantity<45, 2, 1, -3, -2, 0, 0, 0>>>(value);
    case Types::ElectricVoltageMeasure: return presentQuantity<Unit<88, Quantity<44, 2, 1, -3, -1, 0, 0, 0>>>(value);
    case Types::ForceMeasure: return presentQuantity<SiUnit<74, Quantity<34, 1, 1, -2, 0, 0, 0, 0>>>(value);
    case Types::FrequencyMeasure: return presentQuantity<Unit<96, Quantity<48, 0, 0, -1, 0, 0, 0, 0>>>(value);
    case Types::IlluminanceMeasure: return presentQuantity<SiUnit<86, Quantity<43, -2, 0, 0, 0, 0, 0, 1>>>(value);
    case Types::LinearForceMeasure: return presentQuantity<SiUnit<75, Quantity<35, 0, 1, -2, 0, 0, 0, 0>>>(value);
    case Types::LinearMomentMeasure: return presentQuantity<SiUnit<76, Quantity<36, 1, 1, -2, 0, 0, 0, 0>>>(value);
    case Types::LinearVelocityMeasure: return presentQuantity<SiUnit<23, Quantity<4, 1, 0, -1, 0, 0, 0, 0>>>(value);
    case Types::LuminousFluxMeasure: return presentQuantity<SiUnit<83, Quantity<41, 0, 0, 0, 0, 0, 0, 1>>>(value);
    case Types::MassDensityMeasure: return presentQuantity<SiUnit<54, Quantity<21, -3, 1, 0, 0, 0, 0, 0>>>(value);
    case Types::MassFlowRateMeasure: return presentQuantity<SiUnit<70, Quantity<31, 0, 1, -1, 0, 0, 0, 0>>>(value);
    case Types::MolecularWeightMeasure: return presentQuantity<Unit<82, Quantity<40, 0, 1, 0, 0, 0, -1, 0>>>(value);
    case Types::PowerMeasure: return presentQuantity<SiUnit<46, Quantity<11, 2, 1, -3, 0, 0, 0, 0>>>(value);
    case Types::PressureMeasure: return presentQuantity<SiUnit<41, Quantity<10, -1, 1, -2, 0, 0, 0, 0>>>(value);
    // Same exponents as FrequencyMeasure (time -1) but a different quantity, 49 instead of 48, so
    // the two stay separate types for the units library.
    case Types::RotationalFrequencyMeasure: return presentQuantity<SiUnit<97, Quantity<49, 0, 0, -1, 0, 0, 0, 0>>>(value);
    case Types::SpecificHeatCapacityMeasure:
      return presentQuantity<SiUnit<56, Quantity<23, 2, 0, -2, 0, -1, 0, 0>>>(value);
    case Types::ThermalConductivityMeasure:
      return presentQuantity<SiUnit<50, Quantity<17, 1, 1, -3, 0, -1, 0, 0>>>(value);
    case Types::ThermalTransmittanceMeasure:
      return presentQuantity<SiUnit<49, Quantity<12, 0, 1, -3, 0, -1, 0, 0>>>(value);
    case Types::TorqueMeasure: return presentQuantity<SiUnit<77, Quantity<37, 2, 1, -2, 0, 0, 0, 0>>>(value);
    case Types::VolumetricFlowRateMeasure: return presentQuantity<SiUnit<33, Quantity<16, 3, 0, -1, 0, 0, 0, 0>>>(value);
    case Types::WarpingMomentMeasure: return presentQuantity<Unit<79, Quantity<38, 3, 1, -3, 0, 0, 0, 0>>>(value);
    default: break;
  }
  reports::report(reports::values::derivedMeasureWithoutPresentation);
  return nullptr;
}

std::optional<std::string> appendUnit(double value, std::string const& typeName) {
  resource::measure::KxValue typed;
  // Only the type is set on this temporary; value never goes into it and is passed to the
  // overloads below directly.
  if (!typed.setTypeFromString(typeName)) return std::nullopt;
  std::unique_ptr<zol::unit::QuantityPresentationBase> presentation;
  using Types = resource::measure::KxValue::Types;
  // A simple value type such as "Label" matches neither branch and leaves the pointer empty, so it
  // ends in the same empty result as a measure without a unit, but without a report.
  if (typed.type() == Types::DerivedMeasureValue)
    presentation = createQuantityPresentationFromValue(value, typed.DerivedMeasureValue().type());
  else if (typed.type() == Types::MeasureValue)
    presentation = createQuantityPresentationFromValue(value, typed.MeasureValue().type());
  if (!presentation) return std::nullopt;
  // Number, unit and settings all come from the presentation, so the text shows what it holds,
  // after the zero handling above, and not the raw argument.
  return presentation->settings().writeToString(presentation->value(), presentation->unit());
}

}  // namespace zol::kx::helper

namespace zol::kx {

std::unique_ptr<zol::unit::QuantityPresentationBase> createQuantityPresentation(
    zol::unit::QuantityPresentationBase const* base, std::string const& setName, std::string const& propertyName) {
  // Set and property name are joined by a dot: "Pset_WallCommon" and "ThermalTransmittance" give
  // "Pset_WallCommon.ThermalTransmittance".
  std::string identifier = setName;
  identifier += '.';
  identifier += propertyName;
  return zol::unit::QuantityPresentationFactory::createNewBaseUniqueFromIfcPropertyIdWithSanityCheck(base, identifier,
                                                                                                     std::string());
}

std::string quantityPresentationText(zol::unit::QuantityPresentationBase const& presentation, bool withUnit) {
  if (withUnit) return presentation.settings().writeToString(presentation.value(), presentation.unit());
  // A copy, because the presentation is const and its own settings must still show the unit for
  // later callers.
  zol::unit::QppSettings numberOnly = presentation.settings();
  // Switched on explicitly: if the settings hid the number, turning off the unit alone would leave
  // nothing to write.
  numberOnly.setDisplayValue(true);
  numberOnly.setDisplayUnit(false);
  return numberOnly.writeToString(presentation.value(), presentation.unit());
}

}  // namespace zol::kx
