#pragma once
// Report texts of the kernel shapes that the solids sew from their own drawn
// face sets. Included only by their sources, so that adding a text rebuilds
// them alone.

#include <string_view>

#include "KxReportTexts.h"

namespace zol::kx::reports::solidshapes {

inline constexpr std::string_view taperedRevolutionFile = "Resource/Geometric Model/KxRevolvedAreaSolidTapered";
inline constexpr ReportSite taperedRevolutionShapes{
    0, "zol::kx::resource::geometricmodel::KxRevolvedAreaSolidTapered::ocRepresentation", taperedRevolutionFile, 0};

}  // namespace zol::kx::reports::solidshapes
