#pragma once
// The fixed texts of the reports of the element, space and spatial-element
// operations that make relationships in an object's own model.

#include "KxReportTexts.h"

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
