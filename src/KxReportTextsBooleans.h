/*
 * Supplies compile-time report values in two forms. A FixedReport joins one site to one message
 * and goes to reports::report alone; a bare ReportSite and a bare text are kept apart where they
 * can be combined, and the caller passes both. The views point at string literals, so they stay
 * valid for the whole run and no report has to own its text. Sites copy the views of the file
 * constants above them, and the later namespace blocks still use constants of the first one, so a
 * file constant must stay ahead of its users.
 */
#pragma once
// Report texts of the solids built by the solid kernel from other items:
// half spaces, boolean results, boundary representations, surface models,
// geometric sets, revolved solids and swept disks. Included only by their
// sources, so that adding a text rebuilds them alone.

#include <string_view>

#include "KxReportTexts.h"

namespace zol::kx::reports::booleans {

// --- Half spaces --------------------------------------------------------------------------

inline constexpr std::string_view halfSpaceFile = "Resource/Geometric Model/KxHalfSpaceSolid";
inline constexpr std::string_view boxedHalfSpaceFile = "Resource/Geometric Model/KxBoxedHalfSpace";
inline constexpr std::string_view boundedHalfSpaceFile = "Resource/Geometric Model/KxPolygonalBoundedHalfSpace";

// Both fixed reports below copy this site, so a receiver sees the same function and file for them
// and can tell them apart only by the message.
inline constexpr ReportSite halfSpaceSetup{
    0, "zol::kx::resource::geometricmodel::KxHalfSpaceSolid::setupOcRepresentationData", halfSpaceFile, 0};
inline constexpr FixedReport baseSurfaceNotPlane{halfSpaceSetup, "Expect BaseSurface to be of type KxPlane."};
// By its text this accompanies a fallback rather than a refusal: evaluation goes on with the
// standard coordinate system. baseSurfaceNotPlane only states what was expected.
inline constexpr FixedReport planeWithoutPosition{
    halfSpaceSetup, "Position() of BaseSurface() is not set. Will assume standard coordinate system now."};
// Failure and a null result are two outcomes with a text each: the kernel may report success and
// still hand back a null shape, so a caller has to check both. The same pair returns below for the
// prism, 'common', 'fuse', the limited half space and the revolution.
inline constexpr std::string_view halfSpaceFailed = "OpenCascade construction of half space solid failed.";
inline constexpr std::string_view halfSpaceNull =
    "OpenCascade construction of half space solid did not fail, but the resulting shape is Null.";
inline constexpr FixedReport halfSpaceTransform{
    {0, "zol::kx::resource::geometricmodel::KxHalfSpaceSolid::transform", halfSpaceFile, 0},
    "Assertion failed in KxHalfSpaceSolid::transform: expect BaseSurface to be given"};
// One text covers three cases: BaseSurface missing, Enclosure missing, or both. The report does
// not say which one it was.
inline constexpr FixedReport boxedHalfSpaceTransform{
    {0, "zol::kx::resource::geometricmodel::KxBoxedHalfSpace::transform", boxedHalfSpaceFile, 0},
    "Assertion failed in KxBoxedHalfSpace::transform: expect both, BaseSurface and Enclosure to be given"};

// Close in wording to planeWithoutPosition, but about the placement of the boundary polygon, not
// that of the plane. A half space can lack either, so the two texts have to stay distinct.
inline constexpr FixedReport boundaryWithoutPosition{
    {0, "zol::kx::resource::geometricmodel::KxPolygonalBoundedHalfSpace::validPosition", boundedHalfSpaceFile, 0},
    "Position() of polygonal boundary is not set. Will assume standard coordinate system now."};
// Parallel to the surface means perpendicular to its normal. With the normal (0, 0, 1), the
// direction (1, 0, 0) runs along the plane, and a prism extruded that way never passes through it;
// (0, 0, 1) or a slanted (1, 0, 1) does.
inline constexpr FixedReport extrusionInPlane{
    {0, "zol::kx::resource::geometricmodel::KxPolygonalBoundedHalfSpace::setupOcRepresentationData",
     boundedHalfSpaceFile, 0},
    "Polygons extrusion direction can't be parallel to the half space surface."};
// The two adjacent literals join into one function text with nothing between them, so the first
// must end in "::" and the second must start with the bare method name.
inline constexpr ReportSite finitePrism{
    0,
    "zol::kx::resource::geometricmodel::KxPolygonalBoundedHalfSpace::"
    "ocRepresentationFromBooleanCommonOfHalfSpaceWithFinitePrism",
    boundedHalfSpaceFile, 0};
inline constexpr FixedReport boundaryMissing{finitePrism, "Expect PolygonalBoundary() to be set."};
// Covers two outcomes in one text: the extrusion did not run, or it ran and gave something other
// than a solid. A null shape is the third outcome and has prismNull.
inline constexpr std::string_view prismFailed = "Extrusion of polygon could not be executed or result is no solid.";
inline constexpr std::string_view prismNull = "Extrusion of polygon did not fail, but the resulting shape is Null.";
// Strictly positive shuts out 0 as well as negative values: a first operand that shrinks to a
// single point has the diameter 0 and falls under this text.
inline constexpr FixedReport diameterNotPositive{
    {0, "zol::kx::resource::geometricmodel::KxPolygonalBoundedHalfSpace::ocRepresentationForClipping",
     boundedHalfSpaceFile, 0},
    "Expect to have strictly positive diameter of first operand"};
/// The unbounded form of a polygonal bounded half space; the message is
/// followed by the readable class name.
inline constexpr ReportSite boundedHalfSpaceShapes{
    0, "zol::kx::resource::geometricmodel::KxPolygonalBoundedHalfSpace::ocRepresentation", boundedHalfSpaceFile, 0};
// Ends in a colon and a space because the class name is appended directly, as reportForType does:
// "... not implemented for class: zol::kx::...". Without the space the two would run together.
inline constexpr std::string_view boundedHalfSpaceShapesMessage =
    "ocRepresentation(const zol::kx::KxParams&) not implemented for class: ";
// The message is split across two literals; the space after "to" at the end of the first keeps "to
// be given" in separate words.
inline constexpr FixedReport boundedHalfSpaceTransform{
    {0, "zol::kx::resource::geometricmodel::KxPolygonalBoundedHalfSpace::transform", boundedHalfSpaceFile, 0},
    "Assertion failed in KxPolygonalBoundedHalfSpace::transform: expect both, BaseSurface and PolygonalBoundary to "
    "be given"};
// States a precondition on the caller, not a rule for the model: whoever calls
// transformPolygonalBoundary has to make sure first that PolygonalBoundary() exists.
// boundedHalfSpaceTransform is the text that speaks of the missing attribute itself.
inline constexpr FixedReport boundaryTransform{
    {0, "zol::kx::resource::geometricmodel::KxPolygonalBoundedHalfSpace::transformPolygonalBoundary",
     boundedHalfSpaceFile, 0},
    "Assertion failed in KxPolygonalBoundedHalfSpace::transformPolygonalBoundary: expect to be called only if "
    "PolygonalBoundary() exists"};

// --- Boolean results ----------------------------------------------------------------------

inline constexpr std::string_view booleanFile = "Resource/Geometric Model/KxBooleanResult";
// Each of the three operators has one site for its shape and one for its bounding box, six in all.
// The operand texts below do not say which of the two was asked for; only the site does.
inline constexpr ReportSite differenceShapes{
    0, "zol::kx::resource::geometricmodel::KxBooleanResult::ocRepresentationOfDifference", booleanFile, 0};
inline constexpr ReportSite intersectionShapes{
    0, "zol::kx::resource::geometricmodel::KxBooleanResult::ocRepresentationOfIntersection", booleanFile, 0};
inline constexpr ReportSite unionShapes{
    0, "zol::kx::resource::geometricmodel::KxBooleanResult::ocRepresentationOfUnion", booleanFile, 0};
inline constexpr ReportSite differenceBox{
    0, "zol::kx::resource::geometricmodel::KxBooleanResult::boundingBoxOfDifference", booleanFile, 0};
inline constexpr ReportSite intersectionBox{
    0, "zol::kx::resource::geometricmodel::KxBooleanResult::boundingBoxOfIntersection", booleanFile, 0};
inline constexpr ReportSite unionBox{
    0, "zol::kx::resource::geometricmodel::KxBooleanResult::boundingBoxOfUnion", booleanFile, 0};
inline constexpr ReportSite booleanDraw{0, "zol::kx::resource::geometricmodel::KxBooleanResult::draw", booleanFile, 0};

// One text for each operator and operand place, six in all, so the receiver learns which side has
// the unsupported type. The place matters most for a difference, where A minus B is not B minus A.
inline constexpr std::string_view firstDifferenceOperand =
    "First operand of boolean difference operation has type which is not supported for difference operations";
inline constexpr std::string_view secondDifferenceOperand =
    "Second operand of boolean difference operation has type which is not supported for difference operations";
inline constexpr std::string_view firstIntersectionOperand =
    "First operand of boolean intersection operation has type which is not supported for intersection operations";
inline constexpr std::string_view secondIntersectionOperand =
    "Second operand of boolean intersection operation has type which is not supported for intersection operations";
inline constexpr std::string_view firstUnionOperand =
    "First operand of boolean union operation has type which is not supported for union operations";
inline constexpr std::string_view secondUnionOperand =
    "Second operand of boolean union operation has type which is not supported for union operations";
// Reports that one clipping is passed over, not that the whole result failed. The text names
// neither the class of the operand nor the reason it was invalid.
inline constexpr std::string_view toolSkipped = "Skipping a ifc clipping operation because the second operand was invalid.";
// 'common' is OpenCascade's name for an intersection, and 'fuse' below its name for a union.
// Reports quote the kernel's word, while the operand texts above use the model's.
inline constexpr std::string_view commonFailed = "OpenCascade boolean 'common' operation failed.";
inline constexpr std::string_view commonNull =
    "OpenCascade boolean 'common' operation did not fail, but the resulting shape is Null.";
inline constexpr std::string_view fuseFailed = "OpenCascade boolean 'fuse' operation failed.";
inline constexpr std::string_view fuseNull = "OpenCascade boolean 'fuse' operation did not fail, but the resulting shape is Null.";
// No site in this group names ocRepresentation itself, only the methods for the single operators,
// so the message carries the method's name.
inline constexpr std::string_view unknownOperator = "Assertion failed in KxBooleanResult::ocRepresentation: unknown boolean operator";
// Worded differently from advancedBoxWithoutProcessor, although both concern an absent geometry
// processor: a receiver that looks for that condition has to compare with both texts.
inline constexpr std::string_view noProcessorForDraw = "No KxComplexGeometryProcessorInterface implementation set.";
/// The finite stand-in of a plain half space could not be built (a box that
/// reaches to infinity, or a kernel failure); the tool is passed over.
inline constexpr ReportSite limitedHalfSpace{
    0, "zol::kx::resource::geometricmodel::KxBooleanResult::limitedHalfSpaceSolid", booleanFile, 0};
inline constexpr std::string_view limitedHalfSpaceFailed = "OpenCascade construction of limited half space solid failed.";
inline constexpr std::string_view limitedHalfSpaceNull =
    "OpenCascade construction of limited half space solid did not fail, but the resulting shape is Null.";

// --- Boundary representations, surface models, geometric sets ----------------------------

inline constexpr std::string_view manifoldBrepFile = "Resource/Geometric Model/KxManifoldSolidBrep";
inline constexpr ReportSite manifoldDraw{0, "zol::kx::resource::geometricmodel::KxManifoldSolidBrep::draw",
                                         manifoldBrepFile, 0};
inline constexpr ReportSite manifoldShapes{0, "zol::kx::resource::geometricmodel::KxManifoldSolidBrep::ocRepresentation",
                                           manifoldBrepFile, 0};
inline constexpr ReportSite manifoldTransform{0, "zol::kx::resource::geometricmodel::KxManifoldSolidBrep::transform",
                                              manifoldBrepFile, 0};
// Kept as a bare text because it can go with any of the three sites above; the site then tells
// whether drawing, shape or transformation lacked the outer shell.
inline constexpr std::string_view outerMissing = "Outer should exist";
// Announces an incomplete picture, not a refusal: by its text only the voids are left out. The
// advanced form below has the same wording with another class name, so the two never compare
// equal.
inline constexpr FixedReport facetedVoidsNotDrawn{
    {0, "zol::kx::resource::geometricmodel::KxFacetedBrepWithVoids::draw",
     "Resource/Geometric Model/KxFacetedBrepWithVoids", 0},
    "Not implemented for KxFacetedBrepWithVoids, voids will not be drawn"};
inline constexpr FixedReport advancedVoidsNotDrawn{
    {0, "zol::kx::resource::geometricmodel::KxAdvancedBrepWithVoids::draw",
     "Resource/Geometric Model/KxAdvancedBrepWithVoids", 0},
    "Not implemented for KxAdvancedBrepWithVoids, voids will not be drawn"};
inline constexpr FixedReport advancedBoxWithoutProcessor{
    {0, "zol::kx::resource::geometricmodel::KxAdvancedBrep::boundingBox", "Resource/Geometric Model/KxAdvancedBrep", 0},
    "No current complex geometry processor is set up."};
inline constexpr std::string_view faceBasedFile = "Resource/Geometric Model/KxFaceBasedSurfaceModel";
// Says nothing of the operation, so the site passed with it, faceBasedDraw or faceBasedTransform,
// has to show where the face set was missing.
inline constexpr std::string_view faceSetMissing = "Expect to have a valid connected face set";
inline constexpr ReportSite faceBasedDraw{0, "zol::kx::resource::geometricmodel::KxFaceBasedSurfaceModel::draw",
                                          faceBasedFile, 0};
inline constexpr ReportSite faceBasedTransform{0, "zol::kx::resource::geometricmodel::KxFaceBasedSurfaceModel::transform",
                                               faceBasedFile, 0};

// --- Revolved area solids ----------------------------------------------------------------

inline constexpr std::string_view revolvedFile = "Resource/Geometric Model/KxRevolvedAreaSolid";
// This class has further sites in a later block, revolvedDraw and revolvedFaceSet; look there too
// before adding one.
inline constexpr ReportSite revolvedShapes{0, "zol::kx::resource::geometricmodel::KxRevolvedAreaSolid::ocRepresentation",
                                           revolvedFile, 0};
inline constexpr ReportSite revolvedBox{0, "zol::kx::resource::geometricmodel::KxRevolvedAreaSolid::boundingBox",
                                        revolvedFile, 0};
inline constexpr ReportSite revolvedProfileBox{
    0, "zol::kx::resource::geometricmodel::KxRevolvedAreaSolid::boundingBoxFromProfileExtent", revolvedFile, 0};
inline constexpr ReportSite revolvedTransform{0, "zol::kx::resource::geometricmodel::KxRevolvedAreaSolid::transform",
                                              revolvedFile, 0};
inline constexpr std::string_view axisMissing = "Axis should exist";
// The axis has to lie in the plane of the profile, Z = 0. A location of (2, 0, 0) fits, (2, 0, 1)
// does not.
inline constexpr std::string_view axisLocationNotInPlane = "Axis location must have a Z value of 0";
inline constexpr std::string_view axisDirectionMissing = "Axis direction must exist";
// Needed besides the check of the location: from (2, 0, 0), the direction (0, 1, 1) leads to (2,
// 1, 1), off the profile's plane, although the starting point lies in it.
inline constexpr std::string_view axisDirectionNotInPlane = "Axis direction must have a Z value of 0";
inline constexpr std::string_view sweptAreaMissing = "Swept area should exist";
inline constexpr std::string_view noPlanarBox = "No planar box";
inline constexpr std::string_view revolutionFailed = "OpenCascade extrusion operation failed or result is no solid.";
inline constexpr std::string_view revolutionNull =
    "OpenCascade extrusion operation did not fail, but the resulting shape is Null.";
// A mirror needs a text of its own because it can be orthogonal: the matrix with the diagonal (-1,
// 1, 1) is, yet its determinant is -1 where a rotation has +1.
inline constexpr std::string_view mirrorRefused = "Must fixed implementation if mirror should be allowed";
inline constexpr std::string_view notOrthogonal = "Matrix must be orthogonal";
// Equal factors such as 2, 2, 2 keep every circle of the revolution a circle. Factors such as 2,
// 1, 1 can stretch it into an ellipse, which revolving a profile about an axis cannot produce.
inline constexpr std::string_view nonUniformScale = "Non uniform scaling is not implemented";
// Scaling needs both the swept area and the axis, and each has its own text, so here the report
// does tell which one is missing.
inline constexpr std::string_view scaleWithoutSweptArea = "KxRevolvedAreaSolid must have SweptArea before scaling";
inline constexpr std::string_view scaleWithoutAxis = "KxRevolvedAreaSolid must have Axis before scaling";

// --- Swept disk solids -------------------------------------------------------------------

inline constexpr std::string_view sweptDiskFile = "Resource/Geometric Model/KxSweptDiskSolid";
inline constexpr ReportSite sweptDiskDraw{0, "zol::kx::resource::geometricmodel::KxSweptDiskSolid::draw", sweptDiskFile, 0};
inline constexpr std::string_view directrixMissing = "KxSweptDiskSolid need Directrix";
inline constexpr std::string_view radiusNotPositive = "KxSweptDiskSolid should have positive Radius";
// An absent inner radius stands for a full disk, so 0 is not another way to write it. With a
// Radius of 10, no InnerRadius or 4 is accepted, 0 or -1 falls under this text, and 10 or 12 under
// innerRadiusTooLarge, since "less than" excludes equality.
inline constexpr std::string_view innerRadiusNotPositive =
    "KxSweptDiskSolid should have positive InnerRadius or no inner radius at all";
inline constexpr std::string_view innerRadiusTooLarge = "KxSweptDiskSolid InnerRadius should be less than Radius";

}  // namespace zol::kx::reports::booleans

namespace zol::kx::reports::booleans {

/// The sweep of a section along a directrix.
inline constexpr ReportSite sweep{
    0, "zol::kx::resource::geometricmodel::KxFixedReferenceSweptAreaSolid::generateFaceSet",
    "Resource/Geometric Model/KxFixedReferenceSweptAreaSolid", 0};
// Counts points, whether or not they coincide; directrixDegenerate counts distinct ones. An open
// directrix A, A has two points and meets this condition, but only one distinct point and fails
// the next.
inline constexpr std::string_view directrixTooShort = "Should have Directrix curve with more than 1 point";
// A closed curve needs one distinct point more than an open one: A, B, A only runs there and back
// and encloses nothing, while the open A, B is already a usable segment.
inline constexpr std::string_view directrixDegenerate =
    "Diretrix is a closed curve with less than three distinct points, or open with less than two distinct points.";

}  // namespace zol::kx::reports::booleans

namespace zol::kx::reports::booleans {

/// The fixed-reference sweep's own checks.
inline constexpr ReportSite fixedReferenceFaceSets{
    0, "zol::kx::resource::geometricmodel::KxFixedReferenceSweptAreaSolid::generateFaceSet",
    "Resource/Geometric Model/KxFixedReferenceSweptAreaSolid", 0};
// The site above holds the same values as sweep, so a receiver can tell these checks from those of
// the sweep only by the message.
inline constexpr std::string_view directrixNotSet = "Directrix should exist";
inline constexpr std::string_view endParamIgnored = "End param not implemented";
inline constexpr std::string_view startParamIgnored = "Start param not implemented";

}  // namespace zol::kx::reports::booleans

namespace zol::kx::reports::booleans {

// revolvedFile comes from the first block; reopening the namespace makes it visible here without
// qualification.
inline constexpr ReportSite revolvedDraw{0, "zol::kx::resource::geometricmodel::KxRevolvedAreaSolid::draw", revolvedFile, 0};
inline constexpr ReportSite revolvedFaceSet{0, "zol::kx::resource::geometricmodel::KxRevolvedAreaSolid::generateFaceSet",
                                            revolvedFile, 0};
inline constexpr std::string_view angleOutOfRange = "Angle should be between 0 and 2pi (or 360 deg)";
// Points on the axis stay where they are when revolved: with the Y axis, a contour through (0, 1)
// and (0, 3) sweeps no surface. One point off the axis is enough to escape this text.
inline constexpr std::string_view profileOnAxis = "All points of the profile's outer contour seem to lie on the revolution axis";

}  // namespace zol::kx::reports::booleans

namespace zol::kx::reports::booleans {

inline constexpr std::string_view taperedFile = "Resource/Geometric Model/KxRevolvedAreaSolidTapered";
inline constexpr ReportSite taperedDraw{0, "zol::kx::resource::geometricmodel::KxRevolvedAreaSolidTapered::draw",
                                        taperedFile, 0};
inline constexpr ReportSite taperedBox{0, "zol::kx::resource::geometricmodel::KxRevolvedAreaSolidTapered::boundingBox",
                                       taperedFile, 0};
inline constexpr std::string_view endSweptAreaMissing = "End swept area should exist";
inline constexpr std::string_view angleMissing = "Angle should exist";
// Spells out the ends of the range, which angleOutOfRange leaves open: 0 is refused, a full turn
// of 360 degrees is accepted.
inline constexpr std::string_view taperedAngleOutOfRange =
    "Angle should be between 0 (excluding) and 2pi (or 360 deg, including)";
// The two profiles have to match polygon by polygon: an outline with one hole counts 2, a plain
// outline 1, and the pair is refused.
inline constexpr std::string_view loopCountsDiffer = "Number of polygons in top and bottom profile should be equal";
// A separate condition from loopCountsDiffer: two plain outlines have equal polygon counts, yet
// one with 4 points and one with 5 still fall under this text.
inline constexpr std::string_view pointCountsDiffer = "Number of points in top and bottom profile should be equal";

}  // namespace zol::kx::reports::booleans
