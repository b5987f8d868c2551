#pragma once
// The fixed texts of the draw status's reports (writing and reading its XML).

#include <string_view>

#include "KxReportSite.h"

namespace zol::kx::reports::drawstatus {

inline constexpr ReportSite serializeSite{0, "zol::kx::DrawStatus::serialize", "KxDrawStatus", 0};
inline constexpr ReportSite deserializeSite{0, "zol::kx::DrawStatus::deserialize", "KxDrawStatus", 0};

inline constexpr FixedReport couldNotCreateElement{serializeSite, "Could not create element"};
/// Followed by the file name.
inline constexpr std::string_view couldNotParsePrefix = "Could not parse XML file ";
inline constexpr FixedReport wrongRoot{deserializeSite, "Error in KxDrawStatus xml file"};
/// Followed by the element's name.
inline constexpr std::string_view unknownElementPrefix = "Unknown element ";
/// "Missing attribute guid on DisabledIfcRoot": the attribute, " on ", the element.
inline constexpr std::string_view missingAttributePrefix = "Missing attribute ";

}  // namespace zol::kx::reports::drawstatus
