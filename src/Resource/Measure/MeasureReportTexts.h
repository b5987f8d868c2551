#pragma once
// The fixed texts of the reports of the classes of this folder: kind, function,
// file, line and fixed messages, as hosts and tests compare them (see KxReportSite.h).

#include <string_view>

#include "KxReportSite.h"

// --- Units --------------------------------------------------------------------------

namespace zol::kx::reports::units {
inline constexpr std::string_view unknownUnit = "Unknown unit";
inline constexpr std::string_view invalidUnit = "Invalid unit";
/// A context-dependent unit has no defined relation to SI.
inline constexpr FixedReport contextDependentFactor{
    {0, "zol::kx::resource::measure::KxContextDependentUnit::getSiConversionFactor",
     "Resource/Measure/KxContextDependentUnit", 0},
    unknownUnit};
inline constexpr FixedReport contextDependentOffset{
    {0, "zol::kx::resource::measure::KxContextDependentUnit::getSiConversionOffset",
     "Resource/Measure/KxContextDependentUnit", 0},
    unknownUnit};
/// A conversion-based unit without ConversionFactor, or one whose conversion
/// leads back to itself.
inline constexpr FixedReport conversionBasedFactor{
    {0, "zol::kx::resource::measure::KxConversionBasedUnit::getSiConversionFactor",
     "Resource/Measure/KxConversionBasedUnit", 0},
    invalidUnit};
inline constexpr FixedReport conversionBasedOffset{
    {0, "zol::kx::resource::measure::KxConversionBasedUnit::getSiConversionOffset",
     "Resource/Measure/KxConversionBasedUnit", 0},
    invalidUnit};
/// ... and of the variant with offset, also when its factor is zero.
inline constexpr FixedReport conversionBasedWithOffsetOffset{
    {0, "zol::kx::resource::measure::KxConversionBasedUnitWithOffset::getSiConversionOffset",
     "Resource/Measure/KxConversionBasedUnitWithOffset", 0},
    invalidUnit};
}  // namespace zol::kx::reports::units

// --- Values and their presentations ----------------------------------------------

namespace zol::kx::reports::values {
inline constexpr std::string_view updateFunction = "zol::kx::resource::measure::KxValue::updateValueFromPropertyValue";
inline constexpr std::string_view valueFile = "Resource/Measure/KxValue";
/// updateValueFromPropertyValue of a value that holds nothing.
inline constexpr FixedReport updateOfNotSet{
    {0, updateFunction, valueFile, 639},
    "KxValue::updateValueFromPropertyValue can only be used if the Value alredy has a value."};
/// ... of a boolean simple value with a property value that is no bool.
inline constexpr FixedReport updateExpectedBoolean{{0, updateFunction, valueFile, 653}, "Unexpected type, expected a boolean."};
/// ... with a property value that is neither a number nor a text.
inline constexpr FixedReport updateUnexpectedType{{0, updateFunction, valueFile, 662}, "Unexpected type"};

inline constexpr std::string_view presentationFromValueFunction = "zol::kx::helper::createQuantityPresentationFromValue";
inline constexpr std::string_view noPresentationUnit =
    "zol::kx::helper::createQuantityPresentationFromValue: Not implemented unit for this";
/// A measure type without a unit of the units library (measure value types).
inline constexpr FixedReport measureWithoutPresentation{{1, presentationFromValueFunction, "Utilities/UnitHelper", 0},
                                                        noPresentationUnit};
/// ... (derived measure value types).
inline constexpr FixedReport derivedMeasureWithoutPresentation{
    {1, presentationFromValueFunction, "Utilities/UnitHelper", 147}, noPresentationUnit};
}  // namespace zol::kx::reports::values
