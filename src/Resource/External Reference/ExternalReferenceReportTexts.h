#pragma once
// The fixed texts of the reports of the classes of this folder: kind, function,
// file, line and fixed messages, as hosts and tests compare them (see KxReportSite.h).

#include <string_view>

#include "KxReportSite.h"

// --- External references ------------------------------------------------------------

namespace zol::kx::reports::externalreference {
/// getClassificationName of a reference whose ReferencedSource chain runs in a circle.
inline constexpr FixedReport classificationChainCircular{
    {0, "zol::kx::resource::externalreference::KxClassificationReference::getClassificationName",
     "Resource/External Reference/KxClassificationReference", 0},
    "ReferencedSource chain returns to a reference already passed"};
}  // namespace zol::kx::reports::externalreference
