/*
 * Names where the profile classes report from and what they say, as compile-time constants. A
 * ReportSite tells the place and a string_view the message; a FixedReport joins the two when both
 * are known in advance. Checks hand a site and a message, or one FixedReport, to reports::report,
 * while the face rules of the shaped sections go through support::brokenDimensionRules with their
 * site first. Messages that end in a colon and a space are beginnings, to be completed with a
 * class name. File names and shared texts stand before the constants built from them, because a
 * constexpr initialiser needs them already defined.
 */
#pragma once
// The fixed texts of the reports of the classes of this folder: kind, function,
// file, line and fixed messages, as hosts and tests compare them (see KxReportSite.h).

#include <string_view>

#include "KxReportSite.h"

namespace zol::kx::reports::surfaces {
// A site alone, without a text; the wording about ocCurve() is ocCurveMessage in the profiles
// namespace.
inline constexpr ReportSite profileCurve{0, "zol::kx::resource::profile::KxProfileDef::ocCurve",
                                         "Resource/Profile/KxProfileDef", 0};
}  // namespace zol::kx::reports::surfaces

namespace zol::kx::reports::surfacekernel {
// Worded differently from outerCurveNotSet, which stands for the same absent curve when a face or
// a box is asked for.
inline constexpr FixedReport closedProfileWithoutCurve{
    {0, "zol::kx::resource::profile::KxArbitraryClosedProfileDef::ocCurve", "Resource/Profile/KxArbitraryClosedProfileDef",
     0},
    "Missing KxArbitraryClosedProfileDef::OuterCurve"};
// The open profile's attribute is called Curve, not OuterCurve, so it needs a text of its own.
inline constexpr FixedReport openProfileWithoutCurve{
    {0, "zol::kx::resource::profile::KxArbitraryOpenProfileDef::ocCurve", "Resource/Profile/KxArbitraryOpenProfileDef", 0},
    "Missing KxArbitraryOpenProfileDef::Curve"};
}  // namespace zol::kx::reports::surfacekernel

// --- Profiles: the profile interface and the parameterised outlines ---------------

namespace zol::kx::reports::profiles {
// The geometrychecks namespace has a constant of the same name and value; a change of the path has
// to be made in both.
inline constexpr std::string_view profileFile = "Resource/Profile/KxProfileDef";
// Kept apart from its message because the full text is known only at run time, when the class name
// is added.
inline constexpr ReportSite asIndexedPolyCurves{0, "zol::kx::resource::profile::KxProfileDef::getAsIndexedPolyCurves",
                                                profileFile, 0};
// The trailing space belongs to the text, so the class name can be appended directly.
inline constexpr std::string_view asIndexedPolyCurvesMessage =
    "KxProfileDef::getAsIndexedPolyCurves not implemented for class: ";
inline constexpr ReportSite closedProfile{0, "zol::kx::resource::profile::KxProfileDef::closedProfile", profileFile, 0};
// Spells out the parameter list, which the getAsIndexedPolyCurves text leaves out; the two do not
// follow one pattern that code could rely on.
inline constexpr std::string_view closedProfileMessage =
    "KxProfileDef::closedProfile(const zol::kx::KxParams&) not implemented for class: ";
inline constexpr ReportSite transform2d{0, "zol::kx::resource::profile::KxProfileDef::transform2d", profileFile, 0};
inline constexpr std::string_view transform2dMessage =
    "KxProfileDef::transform2d(const zol::math::_2d::Matrix&) not implemented for class: ";
inline constexpr ReportSite ocProfile{0, "zol::kx::resource::profile::KxProfileDef::ocProfile", profileFile, 0};
// Has no class name in front of the function, unlike the closedProfile and transform2d texts.
inline constexpr std::string_view ocProfileMessage = "ocProfile(const zol::kx::KxParams&) not implemented for class: ";
inline constexpr std::string_view ocCurveMessage = "ocCurve() not implemented for class: ";
// Names doGetPlanarBox, the function that subclasses override; the site profileBox further down
// names planarBox instead.
inline constexpr ReportSite planarBox{0, "zol::kx::resource::profile::KxProfileDef::doGetPlanarBox", profileFile, 0};
inline constexpr std::string_view planarBoxMessage =
    "doGetPlanarBox(const zol::kx::KxParams&) not implemented for class: ";
// Points to KxParameterizedProfileDef and its file, not to KxProfileDef like the sites above.
inline constexpr ReportSite generateIndexedPolycurve{
    0, "zol::kx::resource::profile::KxParameterizedProfileDef::generateIndexedPolycurve",
    "Resource/Profile/KxParameterizedProfileDef", 0};
inline constexpr std::string_view generateIndexedPolycurveMessage =
    "generateIndexedPolycurve() not implemented for class: ";
/// Our own: a shaped profile under a scale moves its Position only; its
/// dimensions stay. The message is followed by the readable class name.
inline constexpr ReportSite dimensionsNotScaled{
    0, "zol::kx::resource::profile::KxParameterizedProfileDef::transform2d", "Resource/Profile/KxParameterizedProfileDef",
    0};
// Also a beginning that ends in a colon and a space, so it cannot be part of a FixedReport.
inline constexpr std::string_view dimensionsNotScaledMessage =
    "Scaled in its Position only, its dimensions are kept: ";

// Rectangles.
inline constexpr std::string_view rectangleFile = "Resource/Profile/KxRectangleProfileDef";
// Sent by XDimAssert, which measures XDim against the distance tolerance and returns it all the
// same.
inline constexpr FixedReport xDimNotPositive{
    {0, "zol::kx::resource::profile::KxRectangleProfileDef::XDimAssert", rectangleFile, 0},
    "By definition of IfcPositiveLengthMeasure, XDim should be a positive distance"};
// Separate from the XDim report, so a rectangle with two bad sides gives two reports that can be
// told apart.
inline constexpr FixedReport yDimNotPositive{
    {0, "zol::kx::resource::profile::KxRectangleProfileDef::YDimAssert", rectangleFile, 0},
    "By definition of IfcPositiveLengthMeasure, YDim should be a positive distance"};
inline constexpr ReportSite sharpCorners{0, "zol::kx::resource::profile::KxRectangleProfileDef::contourWithSharpCorners",
                                         rectangleFile, 0};
// Used with the sites sharpCorners, roundedCircular and arcsInCyclicOrder, which is why it carries
// no site itself.
inline constexpr std::string_view unknownOrientation = "Assertion failed: unknown orientation";
// The first of the rounded-corner sites to test the radius; the step for the non-circular outline
// and the arcs test it again under their own sites.
inline constexpr ReportSite roundedCorners{
    0, "zol::kx::resource::profile::KxRectangleProfileDef::contourWithRoundedCorners", rectangleFile, 0};
inline constexpr ReportSite roundedCircular{
    0, "zol::kx::resource::profile::KxRectangleProfileDef::contourWithRoundedCornersThatIsCircular", rectangleFile, 0};
inline constexpr ReportSite roundedNotCircular{
    0, "zol::kx::resource::profile::KxRectangleProfileDef::contourWithRoundedCornersThatIsNotCircular", rectangleFile,
    0};
// The constructor's name is that of its struct, hence the doubled last part.
inline constexpr ReportSite arcsInCyclicOrder{
    0, "zol::kx::resource::profile::KxRectangleProfileDef::ArcsInCyclicOrder::ArcsInCyclicOrder", rectangleFile, 0};
// Sent only when the radius exceeds the half by more than the point tolerance, so equality passes:
// a radius of 2 fits a half of 2.
inline constexpr std::string_view radiusAboveXHalf =
    "Assertion failed: Expect only to be called if roundingRadius <= xDimHalf";
// Tested apart from the X half: with halves 3 and 1 a radius of 2 gives this report and not the
// one for X.
inline constexpr std::string_view radiusAboveYHalf =
    "Assertion failed: Expect only to be called if roundingRadius <= yDimHalf";
// The text speaks of 0.0, but the test is given the point tolerance to compare with.
inline constexpr std::string_view radiusNotPositive = "Assertion failed: Expect only to be called if roundingRadius > 0.0";
// Sent when the length of the axis differs from 1 by more than the point tolerance, in either
// direction.
inline constexpr std::string_view xAxisNotNormalized =
    "Assertion failed: Expect only to be called if profile xAxis is normalized";
inline constexpr std::string_view yAxisNotNormalized =
    "Assertion failed: Expect only to be called if profile yAxis is normalized";
// Sent before the points are reversed, so it can also appear when a clockwise circle was asked
// for.
inline constexpr std::string_view circleNotCounterClockwiseConstruct =
    "Assertion failed: Expect CurveDiscretization::discretizeCircle to construct points in counter-clockwise order";
// An arc needs a start and an end point. The contour loop goes on after this report and copes with
// an arc that is empty.
inline constexpr std::string_view arcTooShort = "Expect discretization of circular arc to consist of at least two points!";
// Shared by the non-circular outline and by closedProfile of the rounded rectangle, which tests
// the finished contour once more.
inline constexpr std::string_view notCounterClockwise =
    "Assertion failed: Expect to have constructed points in counter-clockwise order";
// Sent only when a clockwise contour was asked for.
inline constexpr std::string_view notClockwise = "Assertion failed: Expect to have constructed points in clockwise order";

inline constexpr std::string_view roundedFile = "Resource/Profile/KxRoundedRectangleProfileDef";
// One site for three rules: the sign of the radius and its limit along X and along Y.
inline constexpr ReportSite roundingRadiusAssert{
    0, "zol::kx::resource::profile::KxRoundedRectangleProfileDef::RoundingRadiusAssert", roundedFile, 0};
inline constexpr std::string_view roundingRadiusNotPositive =
    "By definition of IfcPositiveLengthMeasure, RoundingRadius should be a positive distance";
// The limit itself is allowed: XDim = 4 admits a RoundingRadius of 2, with the point tolerance on
// top.
inline constexpr std::string_view roundingRadiusAboveX =
    "By formal proposition, RoundingRadius must not be larger than XDim / 2";
inline constexpr std::string_view roundingRadiusAboveY =
    "By formal proposition, RoundingRadius must not be larger than YDim / 2";
// Goes out only while assertions are enabled, because the contour is not tested otherwise.
inline constexpr ReportSite roundedClosedProfile{
    0, "zol::kx::resource::profile::KxRoundedRectangleProfileDef::closedProfile", roundedFile, 0};
/// Our own: XDim and YDim follow a scale, the rounding radius does not.
inline constexpr FixedReport roundingRadiusNotScaled{
    {0, "zol::kx::resource::profile::KxRoundedRectangleProfileDef::transform2d", roundedFile, 0},
    "Scaled in XDim and YDim only, RoundingRadius is kept"};

inline constexpr std::string_view hollowFile = "Resource/Profile/KxRectangleHollowProfileDef";
// A site without a text, so the hollow rules below can each be reported from this one function.
inline constexpr ReportSite hollowData{
    0, "zol::kx::resource::profile::KxRectangleHollowProfileDef::assertThatProfileDataIsValid", hollowFile, 0};
// Speaks of half the side, where the plain rectangle's text speaks of XDim itself.
inline constexpr std::string_view hollowXHalf =
    "By definition of IfcPositiveLengthMeasure, XDim / 2 should be a positive distance";
inline constexpr std::string_view hollowYHalf =
    "By definition of IfcPositiveLengthMeasure, YDim / 2 should be a positive distance";
inline constexpr std::string_view hollowWall =
    "By definition of IfcPositiveLengthMeasure, WallThickness should be a positive distance";
// Strict, because equality leaves no opening: with XDim = 10 a wall of 5 from both sides fills the
// section.
inline constexpr std::string_view hollowWallX = "By formal proposition, the wall thickness must be strictly smaller than half of XDim";
inline constexpr std::string_view hollowWallY = "By formal proposition, the wall thickness must be strictly smaller than half of YDim";
// Zero is allowed here and means a sharp corner, whereas the RoundingRadius of the rounded
// rectangle has to be positive.
inline constexpr std::string_view hollowInnerNegative =
    "By definition of IfcNonNegativeLengthMeasure, InnerFilletRadius should not be negative";
inline constexpr std::string_view hollowOuterNegative =
    "By definition of IfcNonNegativeLengthMeasure, OuterFilletRadius should not be negative";
// The limit is half the opening, not half the profile: XDim = 100 with a wall of 10 leaves at most
// 40.
inline constexpr std::string_view hollowInnerAboveX =
    "By formal proposition, InnerFilletRadius must not be larger than XDim / 2 - WallThickness";
inline constexpr std::string_view hollowInnerAboveY =
    "By formal proposition, InnerFilletRadius must not be larger than YDim / 2 - WallThickness";
// Measured on the outside, so the wall does not count: XDim = 100 allows up to 50.
inline constexpr std::string_view hollowOuterAboveX = "By formal proposition, OuterFilletRadius must not be larger than XDim / 2";
inline constexpr std::string_view hollowOuterAboveY = "By formal proposition, OuterFilletRadius must not be larger than YDim / 2";
// Concerns the two fillets together. Each can keep its own limit and the wall still vanish at a
// corner, for instance with a large outer and a sharp inner one.
inline constexpr std::string_view hollowFilletsTouch =
    "The inner fillet intersects with (or touches) the outer contour of the profile";
inline constexpr ReportSite hollowClosedProfile{
    0, "zol::kx::resource::profile::KxRectangleHollowProfileDef::closedProfile", hollowFile, 0};
/// Our own: XDim and YDim follow a scale, the wall and its fillets do not.
inline constexpr FixedReport hollowWallNotScaled{
    {0, "zol::kx::resource::profile::KxRectangleHollowProfileDef::transform2d", hollowFile, 0},
    "Scaled in XDim and YDim only, WallThickness, InnerFilletRadius and OuterFilletRadius are kept"};

// Circles.
inline constexpr std::string_view circleNotCounterClockwise =
    "Assertion failed: Expect CurveDiscretization::discretizeCircle to return points in counter-clockwise order";
inline constexpr ReportSite circleClosedProfile{0, "zol::kx::resource::profile::KxCircleProfileDef::closedProfile",
                                                "Resource/Profile/KxCircleProfileDef", 0};
// Gives no attribute name, so the same words fit any circular profile.
inline constexpr std::string_view circleRadius =
    "By definition of IfcPositiveLengthMeasure, the radius must be strictly positive";
inline constexpr ReportSite hollowCircleClosedProfile{
    0, "zol::kx::resource::profile::KxCircleHollowProfileDef::closedProfile",
    "Resource/Profile/KxCircleHollowProfileDef", 0};
inline constexpr std::string_view hollowCircleWall =
    "By definition of IfcPositiveLengthMeasure, the wall thickness must be strictly positive";
// Strict like the rectangle's wall rule: a wall of 50 in a radius of 50 would leave a full disc.
inline constexpr std::string_view hollowCircleWallRadius =
    "By formal proposition, the wall thickness must be strictly smaller than the radius";
// Names KxCircleProfileDef although it belongs to the hollow circle, whose outer polygon is
// expected from there.
inline constexpr std::string_view hollowCircleOnePolygon = "KxCircleProfileDef should generate one outer polygon";
/// Our own: a circle stays a circle under an uneven scale, its radius (and
/// wall) following the scale of the x axis.
inline constexpr FixedReport circleUnevenScale{
    {0, "zol::kx::resource::profile::KxCircleProfileDef::transform2d", "Resource/Profile/KxCircleProfileDef", 0},
    "Scaled unevenly, the circle stays a circle: Radius takes the scale of the x axis"};
// Separate from the full circle's report because the wall thickness follows the x axis too. With
// scales 2 and 3, a radius of 10 and a wall of 1 become 20 and 2.
inline constexpr FixedReport hollowCircleUnevenScale{
    {0, "zol::kx::resource::profile::KxCircleHollowProfileDef::transform2d",
     "Resource/Profile/KxCircleHollowProfileDef", 0},
    "Scaled unevenly, the hollow circle stays circular: Radius and WallThickness take the scale of the x axis"};
}  // namespace zol::kx::reports::profiles

namespace zol::kx::reports::profarb {
// Curve-bounded profiles.
inline constexpr std::string_view closedFile = "Resource/Profile/KxArbitraryClosedProfileDef";
inline constexpr std::string_view voidsFile = "Resource/Profile/KxArbitraryProfileDefWithVoids";
inline constexpr std::string_view centreLineFile = "Resource/Profile/KxCenterLineProfileDef";

// One text for three reports: the closed profile's face and box, and the face of the profile with
// voids. The site tells them apart.
inline constexpr std::string_view outerCurveNotSet = "Expect OuterCurve() to be set.";

inline constexpr FixedReport closedFaceWithoutCurve{
    {0, "zol::kx::resource::profile::KxArbitraryClosedProfileDef::ocProfile", closedFile, 0}, outerCurveNotSet};
// A different failure from the one above: the curve is set, but it did not yield a wire.
inline constexpr FixedReport closedFaceWithoutWire{
    {0, "zol::kx::resource::profile::KxArbitraryClosedProfileDef::ocProfile", closedFile, 0},
    "Expected OuterCurve()->ocDiscretizedCurve() to return a OpenCascade Wire"};
inline constexpr FixedReport closedBoxWithoutCurve{
    {0, "zol::kx::resource::profile::KxArbitraryClosedProfileDef::doGetPlanarBox", closedFile, 0}, outerCurveNotSet};

// Same words as voidsOuterNotClosed; only function and file show which profile was meant.
inline constexpr FixedReport closedOuterNotClosed{
    {0, "zol::kx::resource::profile::KxArbitraryClosedProfileDef::closedProfile", closedFile, 0},
    "Expected OuterCurve() to return a closed curve."};
inline constexpr FixedReport voidsOuterNotClosed{
    {0, "zol::kx::resource::profile::KxArbitraryProfileDefWithVoids::closedProfile", voidsFile, 0},
    "Expected OuterCurve() to return a closed curve."};
// Speaks of the curves together and does not say which of them is open.
inline constexpr FixedReport voidsInnerNotClosed{
    {0, "zol::kx::resource::profile::KxArbitraryProfileDefWithVoids::closedProfile", voidsFile, 0},
    "Expected InnerCurves() to return closed curves."};
inline constexpr FixedReport voidsFaceWithoutCurve{
    {0, "zol::kx::resource::profile::KxArbitraryProfileDefWithVoids::ocProfile", voidsFile, 0}, outerCurveNotSet};

// Named because the two reports below are both built from it and so share one origin.
inline constexpr ReportSite centreLineOutline{0, "zol::kx::resource::profile::KxCenterLineProfileDef::closedProfile",
                                              centreLineFile, 0};
inline constexpr FixedReport centreLineWithoutCurve{centreLineOutline, "Expected KxCenterLineProfileDef to have a Curve"};
// Thickness is what gives the line an area, so zero is refused along with negative values.
inline constexpr FixedReport centreLineThickness{centreLineOutline,
                                                 "Expected KxCenterLineProfileDef::Thickness to be a positive number"};
}  // namespace zol::kx::reports::profarb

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
// Passed with the list of rules when the T section's dimensions are checked; a broken rule means
// that no face is made.
inline constexpr ReportSite tShapeFace{0, "zol::kx::resource::profile::KxTShapeProfileDef::ocProfile",
                                       "Resource/Profile/KxTShapeProfileDef", 0};
inline constexpr ReportSite uShapeFace{0, "zol::kx::resource::profile::KxUShapeProfileDef::ocProfile",
                                       "Resource/Profile/KxUShapeProfileDef", 0};
inline constexpr ReportSite zShapeFace{0, "zol::kx::resource::profile::KxZShapeProfileDef::ocProfile",
                                       "Resource/Profile/KxZShapeProfileDef", 0};
// Serves the three dimension rules of the trapezium; its offset has none.
inline constexpr ReportSite trapeziumFace{0, "zol::kx::resource::profile::KxTrapeziumProfileDef::ocProfile",
                                          "Resource/Profile/KxTrapeziumProfileDef", 0};

// Dimensions that must be positive distances.
inline constexpr std::string_view overallWidthPositive =
    "By definition of IfcPositiveLengthMeasure, OverallWidth should be a positive distance";
inline constexpr std::string_view overallDepthPositive =
    "By definition of IfcPositiveLengthMeasure, OverallDepth should be a positive distance";
// Names the attribute but no profile, so that sections with a web can share it; the T and the Z
// both do.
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
// A top of zero length, which would make the outline a triangle, is refused as well.
inline constexpr std::string_view topXDimPositive =
    "By definition of IfcPositiveLengthMeasure, TopXDim should be a positive distance";
// The same words as yDimNotPositive, but without a site, because the rule list gets its site
// separately.
inline constexpr std::string_view yDimPositive =
    "By definition of IfcPositiveLengthMeasure, YDim should be a positive distance";

// Radii that must not be negative.
inline constexpr std::string_view filletRadiusNegative =
    "By definition of IfcNonNegativeLengthMeasure, FilletRadius should not be negative";
// For sections with a single edge radius, such as the Z; the T has one for the flange and one for
// the web.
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
// Equality is excluded, since a web as wide as the section leaves no flange standing out.
inline constexpr std::string_view iWebThickness =
    "By formal proposition, the WebThickness must be smaller than the OverallWidth";
// Two limits in one text, of which the smaller counts. With width 100, web 10, depth 200 and
// flanges of 15 they are 45 and 85, so the fillet may reach 45.
inline constexpr std::string_view iFilletRadius =
    "By formal proposition, FilletRadius must not be larger than (OverallWidth - WebThickness) / 2 "
    "nor (OverallDepth - 2 * FlangeThickness) / 2";
inline constexpr std::string_view asymmetricFlangeThickness =
    "By formal proposition, BottomFlangeThickness and TopFlangeThickness together must be smaller than the "
    "OverallDepth";
inline constexpr std::string_view asymmetricWebThickness =
    "By formal proposition, the WebThickness must be smaller than BottomFlangeWidth and TopFlangeWidth";
// Bottom and top have a text each because their widths differ: with a web of 10, widths of 100 and
// 60 allow fillets of 45 and 25.
inline constexpr std::string_view asymmetricBottomFillet =
    "By formal proposition, BottomFlangeFilletRadius must not be larger than (BottomFlangeWidth - WebThickness) / 2";
inline constexpr std::string_view asymmetricTopFillet =
    "By formal proposition, TopFlangeFilletRadius must not be larger than (TopFlangeWidth - WebThickness) / 2";
inline constexpr std::string_view lThickness =
    "By formal proposition, the Thickness must be smaller than the Depth and the Width";
// Two lips face each other across the depth: at a Depth of 200 lips of 100 would meet.
inline constexpr std::string_view cGirth = "By formal proposition, the Girth must be smaller than Depth / 2";
// Takes the wall off both halves. Width 80, Depth 200 and a wall of 5 give 35 and 95, so 35 is the
// limit.
inline constexpr std::string_view cInternalFilletRadius =
    "By formal proposition, InternalFilletRadius must not be larger than Width / 2 - WallThickness "
    "nor Depth / 2 - WallThickness";
inline constexpr std::string_view cWallThickness =
    "By formal proposition, the WallThickness must be smaller than Width / 2 and Depth / 2";
// For a section with one flange, the T, which may use the depth up to but not including its full
// value.
inline constexpr std::string_view flangeThicknessBelowDepth =
    "By formal proposition, the FlangeThickness must be smaller than the Depth";
// The Z has a flange at either end, so the limit is half the depth: at 100 two flanges of 50 would
// leave no web.
inline constexpr std::string_view flangeThicknessBelowHalfDepth =
    "By formal proposition, the FlangeThickness must be smaller than Depth / 2";
inline constexpr std::string_view webThicknessBelowFlangeWidth =
    "By formal proposition, the WebThickness must be smaller than the FlangeWidth";

// Radii that leave a face of the outline no length: the outline would run
// back over itself.
inline constexpr std::string_view radiiLongerThanFlange =
    "The fillet and edge radii are longer than the free face of the flange";
// The radii counted depend on the section: fillet and web edge for the T, the fillet alone for the
// Z.
inline constexpr std::string_view radiiLongerThanWeb = "The fillet and edge radii are longer than the free face of the web";
inline constexpr std::string_view radiiLongerThanLeg = "The fillet and edge radii are longer than the free face of a leg";
// With a wall of 3 and an internal radius of 5 the Girth must exceed 8, or the lip has no straight
// part left.
inline constexpr std::string_view lipTooShort =
    "The Girth must be longer than the WallThickness and the InternalFilletRadius together";

// The asymmetric I drawn without a top flange thickness.
inline constexpr FixedReport topFlangeThicknessMissing{
    {0, "zol::kx::resource::profile::KxAsymmetricIShapeProfileDef::generateIndexedPolycurve",
     "Resource/Profile/KxAsymmetricIShapeProfileDef", 0},
    "Optional for historic reasons, should be provided. Bottom flange thickness wil lbe used"};
}  // namespace zol::kx::reports::profileshapes

// --- Profiles refused before they reach the solid kernel -----------------------------------

namespace zol::kx::reports::geometrychecks {
// Names no single dimension, so one text serves whichever length fails; the rectangle returns it
// for XDim and YDim alike.
inline constexpr std::string_view lengthNotPositive =
    "By definition of IfcPositiveLengthMeasure, every length and radius of the profile must be strictly positive; "
    "the item is left out";
inline constexpr std::string_view profileFile = "Resource/Profile/KxProfileDef";
/// A profile's faces for the solid kernel.
inline constexpr ReportSite profileFaces{0, "zol::kx::resource::profile::KxProfileDef::ocProfile", profileFile, 0};
/// A profile's outline with enforced orientation.
inline constexpr ReportSite profileOutline{
    0, "zol::kx::resource::profile::KxProfileDef::closedProfileWithEnforcedOrientation", profileFile, 0};
/// A profile's planar box.
inline constexpr ReportSite profileBox{0, "zol::kx::resource::profile::KxProfileDef::planarBox", profileFile, 0};
}  // namespace zol::kx::reports::geometrychecks
