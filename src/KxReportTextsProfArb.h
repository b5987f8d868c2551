/*
 * Binds fixed report texts to the functions that give them, as compile-time constants with no code
 * and no mutable state. File paths and shared texts stand above the reports built from them,
 * because a constexpr initialiser can read only constants already declared. A FixedReport joins
 * one site to one text; where a function has several texts, either the site is repeated or a named
 * ReportSite is shared.
 */
#pragma once
// The fixed report texts of the curve-bounded, composite and derived profiles
// and of the annotation fill areas and text literals. Included only by their
// sources, so that a new text here rebuilds only those.

#include <string_view>

#include "KxReportTexts.h"

namespace zol::kx::reports::profarb {

// Curve-bounded profiles.
inline constexpr std::string_view closedFile = "Resource/Profile/KxArbitraryClosedProfileDef";
inline constexpr std::string_view voidsFile = "Resource/Profile/KxArbitraryProfileDefWithVoids";
inline constexpr std::string_view centreLineFile = "Resource/Profile/KxCenterLineProfileDef";

// Used by three reports below, so a change of wording changes all three; only the site then tells
// which function missed the curve.
inline constexpr std::string_view outerCurveNotSet = "Expect OuterCurve() to be set.";

inline constexpr FixedReport closedFaceWithoutCurve{
    {0, "zol::kx::resource::profile::KxArbitraryClosedProfileDef::ocProfile", closedFile, 0}, outerCurveNotSet};
// Same site as the report above: the text alone separates a missing curve from one whose
// discretisation gave no wire.
inline constexpr FixedReport closedFaceWithoutWire{
    {0, "zol::kx::resource::profile::KxArbitraryClosedProfileDef::ocProfile", closedFile, 0},
    "Expected OuterCurve()->ocDiscretizedCurve() to return a OpenCascade Wire"};
inline constexpr FixedReport closedBoxWithoutCurve{
    {0, "zol::kx::resource::profile::KxArbitraryClosedProfileDef::doGetPlanarBox", closedFile, 0}, outerCurveNotSet};

inline constexpr FixedReport voidsOuterNotClosed{
    {0, "zol::kx::resource::profile::KxArbitraryProfileDefWithVoids::closedProfile", voidsFile, 0},
    "Expected OuterCurve() to return a closed curve."};
inline constexpr FixedReport voidsFaceWithoutCurve{
    {0, "zol::kx::resource::profile::KxArbitraryProfileDefWithVoids::ocProfile", voidsFile, 0}, outerCurveNotSet};

inline constexpr ReportSite centreLineOutline{0, "zol::kx::resource::profile::KxCenterLineProfileDef::closedProfile",
                                              centreLineFile, 0};
inline constexpr FixedReport centreLineWithoutCurve{centreLineOutline, "Expected KxCenterLineProfileDef to have a Curve"};
// Positive excludes zero, so a thickness of 0 breaks this rule as a negative one does.
inline constexpr FixedReport centreLineThickness{centreLineOutline,
                                                 "Expected KxCenterLineProfileDef::Thickness to be a positive number"};

// Annotation fill areas and text literals.
inline constexpr FixedReport fillAreaWithoutOuter{
    {0, "zol::kx::resource::presentationdefinition::KxAnnotationFillArea::draw",
     "Resource/Presentation Definition/KxAnnotationFillArea", 0},
    "Outer boundary not set"};

// A mirror is a transformation with a negative determinant, such as a scale of (-1, 1, 1).
inline constexpr std::string_view textMirrored = "transform not implemented to handle mirror of text";
inline constexpr FixedReport textLiteralMirrored{
    {0, "zol::kx::resource::presentationdefinition::KxTextLiteral::transform",
     "Resource/Presentation Definition/KxTextLiteral", 0},
    textMirrored};

inline constexpr std::string_view extentFile = "Resource/Presentation Definition/KxTextLiteralWithExtent";
inline constexpr FixedReport textWithExtentMirrored{
    {0, "zol::kx::resource::presentationdefinition::KxTextLiteralWithExtent::transform", extentFile, 0}, textMirrored};
inline constexpr ReportSite alignment{0, "getAlignmentTransformation", extentFile, 0};
// Names the value as a whole; the two reports below name the half at fault. In "bottom-left",
// "bottom" is the vertical half and "left" the horizontal one.
inline constexpr FixedReport badAlignment{alignment, "Bad value in KxTextLiteralWithExtent::BoxAlignment"};
inline constexpr FixedReport badVerticalAlignment{alignment,
                                                  "Bad vertical alignment in KxTextLiteralWithExtent::BoxAlignment"};
inline constexpr FixedReport badHorizontalAlignment{alignment,
                                                    "Bad horizontal alignment in KxTextLiteralWithExtent::BoxAlignment"};

}  // namespace zol::kx::reports::profarb
