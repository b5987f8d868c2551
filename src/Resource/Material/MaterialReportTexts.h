#pragma once
// The fixed report texts of the material classes. Included only by their
// sources, so that a new text rebuilds only them.

#include <string_view>

#include "KxReportSite.h"

namespace zol::kx::reports::material {

inline constexpr std::string_view definitionFile = "Resource/Material/KxMaterialDefinition";

/// An empty property set given to a material definition.
inline constexpr FixedReport emptyPropertySet{
    {0, "zol::kx::resource::material::KxMaterialDefinition::propertySetAdd", definitionFile, 0},
    "The material properties to add are empty"};

}  // namespace zol::kx::reports::material
