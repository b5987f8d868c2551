/*
 * Keeps the reasons for refusing a face apart from the places that refuse it, so that one text can
 * serve several profiles. A ReportSite names the profile whose ocProfile refuses, and a
 * string_view names the broken rule; the reporting code has to pair the two. The texts run from
 * the range of a single dimension, through rules between dimensions, to radii that use up a face
 * of the outline. Only the top flange report at the end has its site and text already joined.
 */
#pragma once
// The fixed texts of the reports of the shaped parameterised profiles (I,
// asymmetric I, L, C, T, U, Z and trapezium): where a face is refused because
// the dimensions break a rule of the profile, and the one report the
// asymmetric I makes while drawing. Included only by those profiles' sources.

#include "KxReportTexts.h"

namespace zol::kx::reports::profileshapes {

// Where a face is refused: the profile's ocProfile.
inline constexpr ReportSite iShapeFace{0, "zol::kx::resource::profile::KxIShapeProfileDef::ocProfile",
                                       "Resource/Profile/KxIShapeProfileDef", 0};
inline constexpr ReportSite asymmetricIShapeFace{
    0, "zol::kx::resource::profile::KxAsymmetricIShapeProfileDef::ocProfile",
    "Resource/Profile/KxAsymmetricIShapeProfileDef", 0};
inline constexpr ReportSite lShapeFace{0, "zol::kx::resource::profile::KxLShapeProfileDef::ocProfile",
                                       "Resource/Profile/KxLShapeProfileDef", 0};
inline constexpr ReportSite cShapeFace{0, "zol::kx::resource::profile::KxCShapeProfileDef::ocProfile",
                                       "Resource/Profile/KxCShapeProfileDef", 0};
inline constexpr ReportSite tShapeFace{0, "zol::kx::resource::profile::KxTShapeProfileDef::ocProfile",
                                       "Resource/Profile/KxTShapeProfileDef", 0};
inline constexpr ReportSite uShapeFace{0, "zol::kx::resource::profile::KxUShapeProfileDef::ocProfile",
                                       "Resource/Profile/KxUShapeProfileDef", 0};
inline constexpr ReportSite zShapeFace{0, "zol::kx::resource::profile::KxZShapeProfileDef::ocProfile",
                                       "Resource/Profile/KxZShapeProfileDef", 0};
// The trapezium has no formal proposition among the texts below; its own texts are the three
// positive lengths BottomXDim, TopXDim and YDim.
inline constexpr ReportSite trapeziumFace{0, "zol::kx::resource::profile::KxTrapeziumProfileDef::ocProfile",
                                          "Resource/Profile/KxTrapeziumProfileDef", 0};

// Dimensions that must be positive distances.
inline constexpr std::string_view overallWidthPositive =
    "By definition of IfcPositiveLengthMeasure, OverallWidth should be a positive distance";
// Positive is strict throughout this group: a dimension of 0 breaks the rule as a negative one
// does.
inline constexpr std::string_view overallDepthPositive =
    "By definition of IfcPositiveLengthMeasure, OverallDepth should be a positive distance";
inline constexpr std::string_view webThicknessPositive =
    "By definition of IfcPositiveLengthMeasure, WebThickness should be a positive distance";
inline constexpr std::string_view flangeThicknessPositive =
    "By definition of IfcPositiveLengthMeasure, FlangeThickness should be a positive distance";
inline constexpr std::string_view bottomFlangeWidthPositive =
    "By definition of IfcPositiveLengthMeasure, BottomFlangeWidth should be a positive distance";
inline constexpr std::string_view bottomFlangeThicknessPositive =
    "By definition of IfcPositiveLengthMeasure, BottomFlangeThickness should be a positive distance";
inline constexpr std::string_view topFlangeWidthPositive =
    "By definition of IfcPositiveLengthMeasure, TopFlangeWidth should be a positive distance";
inline constexpr std::string_view topFlangeThicknessPositive =
    "By definition of IfcPositiveLengthMeasure, TopFlangeThickness should be a positive distance";
// Depth is an attribute of the L, C, T, U and Z profiles alike, so only the site tells which of
// them was refused.
inline constexpr std::string_view depthPositive =
    "By definition of IfcPositiveLengthMeasure, Depth should be a positive distance";
inline constexpr std::string_view widthPositive =
    "By definition of IfcPositiveLengthMeasure, Width should be a positive distance";
inline constexpr std::string_view thicknessPositive =
    "By definition of IfcPositiveLengthMeasure, Thickness should be a positive distance";
inline constexpr std::string_view wallThicknessPositive =
    "By definition of IfcPositiveLengthMeasure, WallThickness should be a positive distance";
inline constexpr std::string_view girthPositive =
    "By definition of IfcPositiveLengthMeasure, Girth should be a positive distance";
inline constexpr std::string_view flangeWidthPositive =
    "By definition of IfcPositiveLengthMeasure, FlangeWidth should be a positive distance";
inline constexpr std::string_view bottomXDimPositive =
    "By definition of IfcPositiveLengthMeasure, BottomXDim should be a positive distance";
inline constexpr std::string_view topXDimPositive =
    "By definition of IfcPositiveLengthMeasure, TopXDim should be a positive distance";
inline constexpr std::string_view yDimPositive =
    "By definition of IfcPositiveLengthMeasure, YDim should be a positive distance";

// Radii that must not be negative.
inline constexpr std::string_view filletRadiusNegative =
    "By definition of IfcNonNegativeLengthMeasure, FilletRadius should not be negative";
// Zero is allowed in this group, unlike among the positive lengths: a radius of 0 is a sharp
// corner, and only a value below 0 breaks the rule.
inline constexpr std::string_view edgeRadiusNegative =
    "By definition of IfcNonNegativeLengthMeasure, EdgeRadius should not be negative";
inline constexpr std::string_view flangeEdgeRadiusNegative =
    "By definition of IfcNonNegativeLengthMeasure, FlangeEdgeRadius should not be negative";
inline constexpr std::string_view webEdgeRadiusNegative =
    "By definition of IfcNonNegativeLengthMeasure, WebEdgeRadius should not be negative";
inline constexpr std::string_view internalFilletRadiusNegative =
    "By definition of IfcNonNegativeLengthMeasure, InternalFilletRadius should not be negative";
inline constexpr std::string_view bottomFlangeFilletRadiusNegative =
    "By definition of IfcNonNegativeLengthMeasure, BottomFlangeFilletRadius should not be negative";
inline constexpr std::string_view topFlangeFilletRadiusNegative =
    "By definition of IfcNonNegativeLengthMeasure, TopFlangeFilletRadius should not be negative";

// The profiles' own rules.
inline constexpr std::string_view iFlangeThickness =
    "By formal proposition, twice the FlangeThickness must be smaller than the OverallDepth";
// The comparison is strict. With an OverallWidth of 100, a web of 99 passes and a web of 100 does
// not, since no flange would stand out beside it.
inline constexpr std::string_view iWebThickness =
    "By formal proposition, the WebThickness must be smaller than the OverallWidth";
// The smaller of the two limits decides, and a radius equal to it still passes. For OverallWidth
// 100, WebThickness 10, OverallDepth 200 and FlangeThickness 15 the limits are (100 - 10) / 2 = 45
// and (200 - 30) / 2 = 85, so the radius may be 45 at most.
inline constexpr std::string_view iFilletRadius =
    "By formal proposition, FilletRadius must not be larger than (OverallWidth - WebThickness) / 2 "
    "nor (OverallDepth - 2 * FlangeThickness) / 2";
// The sum counts, not each flange alone: with an OverallDepth of 200, flanges of 120 and 90 each
// fit, but together they make 210 and break the rule.
inline constexpr std::string_view asymmetricFlangeThickness =
    "By formal proposition, BottomFlangeThickness and TopFlangeThickness together must be smaller than the "
    "OverallDepth";
// The narrower flange decides: with flanges 150 and 80 wide, the web must be thinner than 80.
inline constexpr std::string_view asymmetricWebThickness =
    "By formal proposition, the WebThickness must be smaller than BottomFlangeWidth and TopFlangeWidth";
// Each flange has its own fillet limit, from its own width. With a web of 10, a bottom flange 150
// wide allows a radius of 70, and a top flange 80 wide allows 35.
inline constexpr std::string_view asymmetricBottomFillet =
    "By formal proposition, BottomFlangeFilletRadius must not be larger than (BottomFlangeWidth - WebThickness) / 2";
inline constexpr std::string_view asymmetricTopFillet =
    "By formal proposition, TopFlangeFilletRadius must not be larger than (TopFlangeWidth - WebThickness) / 2";
// The shorter leg decides: Depth 100 and Width 60 need a Thickness below 60.
inline constexpr std::string_view lThickness =
    "By formal proposition, the Thickness must be smaller than the Depth and the Width";
// The two lips point at each other, so at Depth 100 a Girth of 50 would make them meet and close
// the opening.
inline constexpr std::string_view cGirth = "By formal proposition, the Girth must be smaller than Depth / 2";
// Width 80, Depth 200 and WallThickness 4 give the limits 40 - 4 = 36 and 100 - 4 = 96, so the
// radius may be 36 at most.
inline constexpr std::string_view cInternalFilletRadius =
    "By formal proposition, InternalFilletRadius must not be larger than Width / 2 - WallThickness "
    "nor Depth / 2 - WallThickness";
// Keeping this rule also keeps both limits of the fillet rule above zero, so a radius of 0 can
// always meet them.
inline constexpr std::string_view cWallThickness =
    "By formal proposition, the WallThickness must be smaller than Width / 2 and Depth / 2";
// For a section with one flange; the next text is for a section with two, where each must stay
// below half the Depth so that a web is left between them.
inline constexpr std::string_view flangeThicknessBelowDepth =
    "By formal proposition, the FlangeThickness must be smaller than the Depth";
inline constexpr std::string_view flangeThicknessBelowHalfDepth =
    "By formal proposition, the FlangeThickness must be smaller than Depth / 2";
inline constexpr std::string_view webThicknessBelowFlangeWidth =
    "By formal proposition, the WebThickness must be smaller than the FlangeWidth";

// Radii that leave a face of the outline no length: the outline would run
// back over itself.
inline constexpr std::string_view radiiLongerThanFlange =
    "The fillet and edge radii are longer than the free face of the flange";
// The radii count together: on a free face of 50, a fillet of 30 and an edge radius of 25 each fit
// alone, but need 55.
inline constexpr std::string_view radiiLongerThanWeb = "The fillet and edge radii are longer than the free face of the web";
inline constexpr std::string_view radiiLongerThanLeg = "The fillet and edge radii are longer than the free face of a leg";
// Girth 20, WallThickness 4 and InternalFilletRadius 10 leave a straight lip of 6. A Girth of 14
// leaves none, so equality is refused too.
inline constexpr std::string_view lipTooShort =
    "The Girth must be longer than the WallThickness and the InternalFilletRadius together";

// The asymmetric I drawn without a top flange thickness.
inline constexpr FixedReport topFlangeThicknessMissing{
    {0, "zol::kx::resource::profile::KxAsymmetricIShapeProfileDef::generateIndexedPolycurve",
     "Resource/Profile/KxAsymmetricIShapeProfileDef", 0},
    "Optional for historic reasons, should be provided. Bottom flange thickness wil lbe used"};

}  // namespace zol::kx::reports::profileshapes
