#pragma once
// Quantity presentations of a bare number for a measure type named by the
// alternative of a measure select: the number, unconverted, in that measure's
// unit of the units library, with its quantity's default presentation.

#include <memory>
#include <optional>
#include <string>

#include "Resource/Measure/KxDerivedMeasureValue.h"
#include "Resource/Measure/KxMeasureValue.h"
#include "zol/Core/Unit/QuantityPresentation.h"

namespace zol::kx::helper {

/// An empty pointer, after a report, for a measure type without a unit here;
/// throws "unit not registered" while the host has not registered the unit.
std::unique_ptr<zol::unit::QuantityPresentationBase> createQuantityPresentationFromValue(
    double value, resource::measure::KxMeasureValue::Types type);
std::unique_ptr<zol::unit::QuantityPresentationBase> createQuantityPresentationFromValue(
    double value, resource::measure::KxDerivedMeasureValue::Types type);

/// The value written with the unit of the measure type named `typeName`
/// without the "Ifc" prefix ("LengthMeasure", "ForceMeasure"), as that
/// measure's default presentation writes it; no value for a name that is no
/// value type, for a simple value type ("Label") and for a measure without a
/// unit here. Throws "unit not registered" as createQuantityPresentationFromValue.
std::optional<std::string> appendUnit(double value, std::string const& typeName);

}  // namespace zol::kx::helper

namespace zol::kx {

/// The presentation that the units library configures for the property
/// "<setName>.<propertyName>", made from `base` (which may be null); an
/// empty pointer when it configures none.
std::unique_ptr<zol::unit::QuantityPresentationBase> createQuantityPresentation(
    zol::unit::QuantityPresentationBase const* base, std::string const& setName, std::string const& propertyName);

/// The presentation's number written by its settings: with its unit, or
/// (withUnit false) the number alone.
std::string quantityPresentationText(zol::unit::QuantityPresentationBase const& presentation, bool withUnit);

}  // namespace zol::kx
