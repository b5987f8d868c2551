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
