#pragma once
// The fixed texts of the reports of the classes of this folder: kind, function,
// file, line and fixed messages, as hosts and tests compare them (see KxReportSite.h).

#include <string_view>

#include "KxReportSite.h"

namespace zol::kx::reports::processor {
/// A material list names no thickness; the next association is tried.
inline constexpr FixedReport materialListThickness{
    {0, "zol::kx::core::productextension::KxBuiltElement::thickness", "Core/Product Extension/KxBuiltElement", 0},
    "IfcMaterialList is deprecated, and therefore not implemented."};
}  // namespace zol::kx::reports::processor

namespace zol::kx::reports::productextension {

inline constexpr std::string_view missingModel = "Expected to have zol::kx::Data";

/// An element that belongs to no model cannot get a covering relationship.
inline constexpr FixedReport coversBldgElementsWithoutModel{
    {0, "zol::kx::core::productextension::KxElement::coversBldgElementsConnect", "Core/Product Extension/KxElement", 0},
    missingModel};
/// A space that belongs to no model cannot get a covering relationship.
inline constexpr FixedReport coversSpacesWithoutModel{
    {0, "zol::kx::core::productextension::KxSpace::coversSpacesConnect", "Core/Product Extension/KxSpace", 0},
    missingModel};

/// A space-boundary select holding an alternative outside its table.
inline constexpr FixedReport spaceBoundarySelectUnknownType{
    {0, "zol::kx::core::productextension::KxSpaceBoundarySelect::getSpatialElement",
     "Core/Product Extension/KxSpaceBoundarySelect", 418},
    "Unknown type of KxSpaceBoundarySelect"};

}  // namespace zol::kx::reports::productextension
