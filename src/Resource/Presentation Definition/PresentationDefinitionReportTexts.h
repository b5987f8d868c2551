#pragma once
// The fixed texts of the reports of the classes of this folder: kind, function,
// file, line and fixed messages, as hosts and tests compare them (see KxReportSite.h).

#include <string_view>

#include "KxReportSite.h"

namespace zol::kx::reports::profarb {
// Annotation fill areas and text literals.
inline constexpr FixedReport fillAreaWithoutOuter{
    {0, "zol::kx::resource::presentationdefinition::KxAnnotationFillArea::draw",
     "Resource/Presentation Definition/KxAnnotationFillArea", 0},
    "Outer boundary not set"};

inline constexpr std::string_view textMirrored = "transform not implemented to handle mirror of text";
inline constexpr FixedReport textLiteralMirrored{
    {0, "zol::kx::resource::presentationdefinition::KxTextLiteral::transform",
     "Resource/Presentation Definition/KxTextLiteral", 0},
    textMirrored};

inline constexpr std::string_view extentFile = "Resource/Presentation Definition/KxTextLiteralWithExtent";
inline constexpr FixedReport textWithExtentMirrored{
    {0, "zol::kx::resource::presentationdefinition::KxTextLiteralWithExtent::transform", extentFile, 0}, textMirrored};
inline constexpr ReportSite alignment{0, "getAlignmentTransformation", extentFile, 0};
inline constexpr FixedReport badAlignment{alignment, "Bad value in KxTextLiteralWithExtent::BoxAlignment"};
inline constexpr FixedReport badVerticalAlignment{alignment,
                                                  "Bad vertical alignment in KxTextLiteralWithExtent::BoxAlignment"};
inline constexpr FixedReport badHorizontalAlignment{alignment,
                                                    "Bad horizontal alignment in KxTextLiteralWithExtent::BoxAlignment"};
}  // namespace zol::kx::reports::profarb
