#pragma once
// The fixed texts of the reports of the classes of this folder: kind, function,
// file, line and fixed messages, as hosts and tests compare them (see KxReportSite.h).

#include <string_view>

#include "KxReportSite.h"

// --- Properties ------------------------------------------------------------------------

namespace zol::kx::reports::property {
/// setFromPropertyValue with a host value whose text NominalValue does not
/// read; the message names the property and quotes the text.
inline constexpr ReportSite singleValueFromPropertyValue{
    0, "zol::kx::resource::property::KxPropertySingleValue::setFromPropertyValue",
    "Resource/Property/KxPropertySingleValue", 0};
}  // namespace zol::kx::reports::property
