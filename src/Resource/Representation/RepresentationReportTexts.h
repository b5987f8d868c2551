#pragma once
// The fixed texts of the reports of the classes of this folder: kind, function,
// file, line and fixed messages, as hosts and tests compare them (see KxReportSite.h).

#include <string_view>

#include "KxReportSite.h"

namespace zol::kx::reports::contexts {
/// A context class that cannot tell whether its representations are drawn.
inline constexpr ReportSite generate{0, "zol::kx::resource::representation::KxRepresentationContext::generate",
                                     "Resource/Representation/KxRepresentationContext", 236};
inline constexpr std::string_view generateMessage =
    "KxRepresentationContext::generate(KxGenerateParams &) not implemented for class: ";
}  // namespace zol::kx::reports::contexts

namespace zol::kx::reports::geometrychecks {
/// Drawing of one item that threw; the rest of the representation is drawn.
inline constexpr ReportSite itemDraw{0, "zol::kx::resource::representation::KxRepresentation::draw",
                                     "Resource/Representation/KxRepresentation", 0};
}  // namespace zol::kx::reports::geometrychecks
