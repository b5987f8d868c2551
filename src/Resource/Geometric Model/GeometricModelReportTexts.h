#pragma once
// The fixed texts of the reports of the classes of this folder: kind, function,
// file, line and fixed messages, as hosts and tests compare them (see KxReportSite.h).

#include <string_view>

#include "KxReportSite.h"

// --- Tessellated items -------------------------------------------------------------------

namespace zol::kx::reports::tessellation {
/// A face set without Coordinates asked for the points of a face.
inline constexpr FixedReport triangleWithoutCoordinates{
    {0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::trianglePoints",
     "Resource/Geometric Model/KxTriangulatedFaceSet", 0},
    "Expect Coordinates() to be set."};
// Carries the same message as the triangle report above, so the site is what tells them apart. The
// solids namespace has a constant of the same name with another function and another message.
inline constexpr FixedReport polygonWithoutCoordinates{
    {0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::facePoints",
     "Resource/Geometric Model/KxPolygonalFaceSet", 0},
    "Expect Coordinates() to be set."};
}  // namespace zol::kx::reports::tessellation

// --- Triangulated face sets: drawing meshes, colour split, move, box -----------------

namespace zol::kx::reports::facesets {
// The sites below take their file text from these two constants, so a change here reaches every
// report that uses them. The views point at string literals, which live as long as the program, so
// copying them into a report needs no ownership.
inline constexpr std::string_view triangulatedFile = "Resource/Geometric Model/KxTriangulatedFaceSet";
inline constexpr std::string_view tessellatedFile = "Resource/Geometric Model/KxTessellatedFaceSet";
/// A mesh without points asked for its drawing-library face set.
inline constexpr FixedReport drawingMeshWithoutCoordinates{
    {0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::createZolTriangulatedFaceSet", triangulatedFile, 0},
    "Expect Coordinates() to be set."};
/// A CoordIndex entry that names no PnIndex entry (drawing-library face set).
inline constexpr FixedReport drawingMeshPnIndexMismatch{
    {0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::createZolTriangulatedFaceSet", triangulatedFile, 0},
    "Index pn index mismatch"};
/// A triangle corner that names no point (drawing-library face set).
inline constexpr FixedReport drawingMeshIllegalIndex{
    {0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::createZolTriangulatedFaceSet", triangulatedFile, 0},
    "Illegal index in face"};
/// Colour map and mesh disagree on the number of faces.
inline constexpr FixedReport colourCountMismatch{
    {0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::createFaceSetsWithMaterials", triangulatedFile, 0},
    "Mismatch between number of faces in TriangulatedFaceSetOpenGL and IndexedColourMap"};
/// A colour number of 0 or beyond the colour list.
inline constexpr FixedReport invalidColourIndex{
    {0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::createFaceSetsWithMaterials", triangulatedFile, 0},
    "Invalid colour index in KxIndexedColourMap."};
/// A CoordIndex entry that names no PnIndex entry (colour split).
inline constexpr FixedReport colourSplitPnIndexMismatch{
    {0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::createFaceSetsWithMaterials", triangulatedFile, 0},
    "Index pn index mismatch"};
/// A triangle corner that names no point (colour split).
inline constexpr FixedReport colourSplitInvalidIndex{
    {0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::createFaceSetsWithMaterials", triangulatedFile, 0},
    "Invalid index in KxTriangulatedFaceSet"};
/// A mesh without points asked to move.
inline constexpr FixedReport transformWithoutCoordinates{
    {0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::transform", triangulatedFile, 0},
    "Expect Coordinates() to be set."};
/// A mesh without points asked whether it holds a triangle.
inline constexpr FixedReport containsWithoutCoordinates{
    {0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::containsTriangularFace", triangulatedFile, 0},
    "Expect Coordinates() to be set."};
/// A face set without points asked for its box.
inline constexpr FixedReport boxWithoutCoordinates{
    {0, "zol::kx::resource::geometricmodel::KxTessellatedFaceSet::boundingBox", tessellatedFile, 0},
    "Assertion failed in KxTessellatedFaceSet::boundingBox: expect to have Coordinates()"};
/// A face set whose point list holds no point asked for its box.
inline constexpr FixedReport boxWithoutPoints{
    {0, "zol::kx::resource::geometricmodel::KxTessellatedFaceSet::boundingBox", tessellatedFile, 0},
    "in KxTessellatedFaceSet::boundingBox: could not create valid extent from *Coordinates()"};
/// A face set marked Closed whose faces, joined, leave a shell open.
inline constexpr std::string_view closedFaceSetOpen =
    "The face set is marked Closed, but its faces do not close: a shell is left open.";
}  // namespace zol::kx::reports::facesets

// --- Half spaces --------------------------------------------------------------------------

namespace zol::kx::reports::booleans {
// These three paths must stay above the sites that use them, since a constexpr initialiser can
// read only constants already declared.
inline constexpr std::string_view halfSpaceFile = "Resource/Geometric Model/KxHalfSpaceSolid";
inline constexpr std::string_view boxedHalfSpaceFile = "Resource/Geometric Model/KxBoxedHalfSpace";
inline constexpr std::string_view boundedHalfSpaceFile = "Resource/Geometric Model/KxPolygonalBoundedHalfSpace";

// Shared by the two fixed reports that follow: one for a base surface of the wrong type, one for a
// plane that lacks its position.
inline constexpr ReportSite halfSpaceSetup{
    0, "zol::kx::resource::geometricmodel::KxHalfSpaceSolid::setupOcRepresentationData", halfSpaceFile, 0};
inline constexpr FixedReport baseSurfaceNotPlane{halfSpaceSetup, "Expect BaseSurface to be of type KxPlane."};
// The text announces a fallback, not a refusal. In the standard coordinate system the origin is
// (0,0,0) and Z is (0,0,1), so the plane then is z = 0.
inline constexpr FixedReport planeWithoutPosition{
    halfSpaceSetup, "Position() of BaseSurface() is not set. Will assume standard coordinate system now."};
// The Failed and Null texts come in pairs throughout this header. Failed is for a kernel operation
// that did not succeed; Null is for one that claims success but hands back a shape without
// content. Both need testing, because the first test does not imply the second.
inline constexpr std::string_view halfSpaceFailed = "OpenCascade construction of half space solid failed.";
inline constexpr std::string_view halfSpaceNull =
    "OpenCascade construction of half space solid did not fail, but the resulting shape is Null.";
inline constexpr FixedReport halfSpaceTransform{
    {0, "zol::kx::resource::geometricmodel::KxHalfSpaceSolid::transform", halfSpaceFile, 0},
    "Assertion failed in KxHalfSpaceSolid::transform: expect BaseSurface to be given"};
// Names two required parts where the plain half space above names one, because the box has to move
// together with the surface.
inline constexpr FixedReport boxedHalfSpaceTransform{
    {0, "zol::kx::resource::geometricmodel::KxBoxedHalfSpace::transform", boxedHalfSpaceFile, 0},
    "Assertion failed in KxBoxedHalfSpace::transform: expect both, BaseSurface and Enclosure to be given"};

inline constexpr FixedReport boundaryWithoutPosition{
    {0, "zol::kx::resource::geometricmodel::KxPolygonalBoundedHalfSpace::validPosition", boundedHalfSpaceFile, 0},
    "Position() of polygonal boundary is not set. Will assume standard coordinate system now."};
// An extrusion parallel to the surface never crosses it, so the surface cannot cap the prism. For
// a surface with normal (1,0,0), the direction (0,0,1) has the dot product 0 and is such a case;
// (1,0,1) has 1 and is not.
inline constexpr FixedReport extrusionInPlane{
    {0, "zol::kx::resource::geometricmodel::KxPolygonalBoundedHalfSpace::setupOcRepresentationData",
     boundedHalfSpaceFile, 0},
    "Polygons extrusion direction can't be parallel to the half space surface."};
// The function name is written as two adjacent literals, which the language joins with nothing in
// between. A blank at the break would become part of the name.
inline constexpr ReportSite finitePrism{
    0,
    "zol::kx::resource::geometricmodel::KxPolygonalBoundedHalfSpace::"
    "ocRepresentationFromBooleanCommonOfHalfSpaceWithFinitePrism",
    boundedHalfSpaceFile, 0};
inline constexpr FixedReport boundaryMissing{finitePrism, "Expect PolygonalBoundary() to be set."};
// The pair for the finite prism. The first text covers two outcomes, a failed extrusion and a
// result that is not a solid; the second covers an empty shape.
inline constexpr std::string_view prismFailed = "Extrusion of polygon could not be executed or result is no solid.";
inline constexpr std::string_view prismNull = "Extrusion of polygon did not fail, but the resulting shape is Null.";
// Strictly positive means that 0 is refused as well: a first operand without extent gives no size
// from which to bound a half space.
inline constexpr FixedReport diameterNotPositive{
    {0, "zol::kx::resource::geometricmodel::KxPolygonalBoundedHalfSpace::ocRepresentationForClipping",
     boundedHalfSpaceFile, 0},
    "Expect to have strictly positive diameter of first operand"};
/// The unbounded form of a polygonal bounded half space; the message is
/// followed by the readable class name.
inline constexpr ReportSite boundedHalfSpaceShapes{
    0, "zol::kx::resource::geometricmodel::KxPolygonalBoundedHalfSpace::ocRepresentation", boundedHalfSpaceFile, 0};
// Ends in a colon and a blank because the class name is appended when the report is made. That is
// why it is a bare text beside its site and not a FixedReport.
inline constexpr std::string_view boundedHalfSpaceShapesMessage =
    "ocRepresentation(const zol::kx::KxParams&) not implemented for class: ";
// The message is split between two literals, and the blank before the closing quote of the first
// keeps the words apart after joining.
inline constexpr FixedReport boundedHalfSpaceTransform{
    {0, "zol::kx::resource::geometricmodel::KxPolygonalBoundedHalfSpace::transform", boundedHalfSpaceFile, 0},
    "Assertion failed in KxPolygonalBoundedHalfSpace::transform: expect both, BaseSurface and PolygonalBoundary to "
    "be given"};
// Its site is the helper, not transform, so a missing boundary found in the helper can be told
// from one found by the check in transform above.
inline constexpr FixedReport boundaryTransform{
    {0, "zol::kx::resource::geometricmodel::KxPolygonalBoundedHalfSpace::transformPolygonalBoundary",
     boundedHalfSpaceFile, 0},
    "Assertion failed in KxPolygonalBoundedHalfSpace::transformPolygonalBoundary: expect to be called only if "
    "PolygonalBoundary() exists"};

// --- Boolean results ----------------------------------------------------------------------

inline constexpr std::string_view booleanFile = "Resource/Geometric Model/KxBooleanResult";
// Shapes and boxes have one site per operator, three of each, and drawing has a single site. A
// report of a failed operation therefore shows by its site both the operator and the kind of
// result wanted.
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

// Six texts, one for each pairing of three operators with first or second operand. The position
// has to be in the text, because the sites above name the operator but not the operand.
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
// Speaks of the second operand alone: in a clipping that is the tool, and without it there is
// nothing to cut away.
inline constexpr std::string_view toolSkipped = "Skipping a ifc clipping operation because the second operand was invalid.";
// The kernel's own words are used here: common is the boolean intersection and fuse is the boolean
// union.
inline constexpr std::string_view commonFailed = "OpenCascade boolean 'common' operation failed.";
inline constexpr std::string_view commonNull =
    "OpenCascade boolean 'common' operation did not fail, but the resulting shape is Null.";
inline constexpr std::string_view fuseFailed = "OpenCascade boolean 'fuse' operation failed.";
inline constexpr std::string_view fuseNull = "OpenCascade boolean 'fuse' operation did not fail, but the resulting shape is Null.";
// The text itself names the method, so it stays the same whichever site it is paired with.
inline constexpr std::string_view unknownOperator = "Assertion failed in KxBooleanResult::ocRepresentation: unknown boolean operator";
// Not the same wording as advancedBoxWithoutProcessor below, although both concern an absent
// geometry processor. Code that compares texts has to treat them as two messages.
inline constexpr std::string_view noProcessorForDraw = "No KxComplexGeometryProcessorInterface implementation set.";
/// The kernel had nothing to combine, because an operand gives it no shape:
/// a difference draws its first operand whole, a union both operands; an
/// intersection cannot be told and draws nothing. The operand's IFC class
/// follows each text.
inline constexpr std::string_view differenceOperandDrawnWhole =
    "The first operand of the boolean difference gives no kernel shape; it is drawn whole, uncut: ";
inline constexpr std::string_view unionOperandsDrawnWhole =
    "An operand of the boolean union gives no kernel shape; both operands are drawn whole: ";
inline constexpr std::string_view intersectionNotDrawn =
    "An operand of the boolean intersection gives no kernel shape; the intersection is not drawn: ";

// --- Boundary representations, surface models, geometric sets ----------------------------

inline constexpr std::string_view manifoldBrepFile = "Resource/Geometric Model/KxManifoldSolidBrep";
// Three sites for one class: drawing, kernel shape and transformation. The text outerMissing is
// kept separate from them, so the same missing shell can be reported from any of the three.
inline constexpr ReportSite manifoldDraw{0, "zol::kx::resource::geometricmodel::KxManifoldSolidBrep::draw",
                                         manifoldBrepFile, 0};
inline constexpr ReportSite manifoldShapes{0, "zol::kx::resource::geometricmodel::KxManifoldSolidBrep::ocRepresentation",
                                           manifoldBrepFile, 0};
inline constexpr ReportSite manifoldTransform{0, "zol::kx::resource::geometricmodel::KxManifoldSolidBrep::transform",
                                              manifoldBrepFile, 0};
inline constexpr std::string_view outerMissing = "Outer should exist";
// Two classes, two reports: faceted and advanced breps with voids have a site and a class name in
// the text of their own. Both say that the voids are left out of the drawing, so a body with one
// cavity appears without it.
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
// Kept apart from the draw and transform sites below so that either can carry it.
inline constexpr std::string_view faceSetMissing = "Expect to have a valid connected face set";
inline constexpr ReportSite faceBasedDraw{0, "zol::kx::resource::geometricmodel::KxFaceBasedSurfaceModel::draw",
                                          faceBasedFile, 0};
inline constexpr ReportSite faceBasedTransform{0, "zol::kx::resource::geometricmodel::KxFaceBasedSurfaceModel::transform",
                                               faceBasedFile, 0};

// --- Revolved area solids ----------------------------------------------------------------

inline constexpr std::string_view revolvedFile = "Resource/Geometric Model/KxRevolvedAreaSolid";
inline constexpr ReportSite revolvedShapes{0, "zol::kx::resource::geometricmodel::KxRevolvedAreaSolid::ocRepresentation",
                                           revolvedFile, 0};
inline constexpr ReportSite revolvedBox{0, "zol::kx::resource::geometricmodel::KxRevolvedAreaSolid::boundingBox",
                                        revolvedFile, 0};
// The helper that derives the box from the profile's extent has its own site, separate from
// boundingBox, so a report shows how far the calculation had come.
inline constexpr ReportSite revolvedProfileBox{
    0, "zol::kx::resource::geometricmodel::KxRevolvedAreaSolid::boundingBoxFromProfileExtent", revolvedFile, 0};
inline constexpr ReportSite revolvedTransform{0, "zol::kx::resource::geometricmodel::KxRevolvedAreaSolid::transform",
                                              revolvedFile, 0};
inline constexpr std::string_view axisMissing = "Axis should exist";
// The profile lies in the local plane z = 0, and the axis has to lie there too. A location of
// (5,0,0) satisfies this and (5,0,1) does not. The direction has the same condition in its own
// text: (0,1,0) satisfies it and (0,1,1) does not.
inline constexpr std::string_view axisLocationNotInPlane = "Axis location must have a Z value of 0";
inline constexpr std::string_view axisDirectionMissing = "Axis direction must exist";
inline constexpr std::string_view axisDirectionNotInPlane = "Axis direction must have a Z value of 0";
inline constexpr std::string_view sweptAreaMissing = "Swept area should exist";
inline constexpr std::string_view noPlanarBox = "No planar box";
// The wording is that of extrusionFailed in the solids namespace, and the Null text below matches
// extrusionNull. The text alone therefore does not tell a revolution from an extrusion; the site
// does.
inline constexpr std::string_view revolutionFailed = "OpenCascade extrusion operation failed or result is no solid.";
inline constexpr std::string_view revolutionNull =
    "OpenCascade extrusion operation did not fail, but the resulting shape is Null.";
// A mirror reverses orientation: scaling by (-1,1,1) has the determinant -1 and turns a
// right-handed system into a left-handed one.
inline constexpr std::string_view mirrorRefused = "Must fixed implementation if mirror should be allowed";
inline constexpr std::string_view notOrthogonal = "Matrix must be orthogonal";
// A separate condition from the one above. Scaling by (2,2,3) keeps the axes perpendicular but is
// not uniform, and a circle swept around an axis could become an ellipse, which a revolution
// cannot express.
inline constexpr std::string_view nonUniformScale = "Non uniform scaling is not implemented";
// Scaling concerns profile and axis alike, hence two texts. At a factor of 2 the profile doubles
// in size and an axis at (5,0,0) moves to (10,0,0); scaling one without the other would change the
// shape.
inline constexpr std::string_view scaleWithoutSweptArea = "KxRevolvedAreaSolid must have SweptArea before scaling";
inline constexpr std::string_view scaleWithoutAxis = "KxRevolvedAreaSolid must have Axis before scaling";

// --- Swept disk solids -------------------------------------------------------------------

inline constexpr std::string_view sweptDiskFile = "Resource/Geometric Model/KxSweptDiskSolid";
inline constexpr ReportSite sweptDiskDraw{0, "zol::kx::resource::geometricmodel::KxSweptDiskSolid::draw", sweptDiskFile, 0};
inline constexpr std::string_view directrixMissing = "KxSweptDiskSolid need Directrix";
inline constexpr std::string_view radiusNotPositive = "KxSweptDiskSolid should have positive Radius";
// An absent inner radius means a full disk and is fine by this text; an inner radius of 0 is not
// the same as an absent one and is refused.
inline constexpr std::string_view innerRadiusNotPositive =
    "KxSweptDiskSolid should have positive InnerRadius or no inner radius at all";
// Less than, not equal: with Radius 10 an InnerRadius of 9 leaves a wall of 1, while 10 would
// leave none.
inline constexpr std::string_view innerRadiusTooLarge = "KxSweptDiskSolid InnerRadius should be less than Radius";
/// Our own: StartParam or EndParam off the matching end of the directrix's
/// parameter range; the disk is still swept along the whole directrix.
inline constexpr std::string_view sweptDiskStartParamIgnored =
    "StartParam is not applied: the disk is swept from the start of the Directrix";
inline constexpr std::string_view sweptDiskEndParamIgnored =
    "EndParam is not applied: the disk is swept to the end of the Directrix";

/// The sweep of a section along a directrix.
inline constexpr ReportSite sweep{
    0, "zol::kx::resource::geometricmodel::KxFixedReferenceSweptAreaSolid::generateFaceSet",
    "Resource/Geometric Model/KxFixedReferenceSweptAreaSolid", 0};
// Counts points, where the next text counts distinct ones. A closed curve A, B, A has three points
// and satisfies this condition, but it has two distinct points and encloses nothing, so it falls
// under the next.
inline constexpr std::string_view directrixTooShort = "Should have Directrix curve with more than 1 point";
inline constexpr std::string_view directrixDegenerate =
    "Diretrix is a closed curve with less than three distinct points, or open with less than two distinct points.";

/// The fixed-reference sweep's own checks.
inline constexpr ReportSite fixedReferenceFaceSets{
    0, "zol::kx::resource::geometricmodel::KxFixedReferenceSweptAreaSolid::generateFaceSet",
    "Resource/Geometric Model/KxFixedReferenceSweptAreaSolid", 0};
// The sites sweep and fixedReferenceFaceSets hold the same function and file, so a report made
// with one looks like a report made with the other. The message is what tells the checks apart.
inline constexpr std::string_view directrixNotSet = "Directrix should exist";
// The two parameter texts for this sweep differ from sweptDiskEndParamIgnored and
// sweptDiskStartParamIgnored above, which also say what is swept instead.
inline constexpr std::string_view endParamIgnored = "End param not implemented";
inline constexpr std::string_view startParamIgnored = "Start param not implemented";

inline constexpr ReportSite revolvedDraw{0, "zol::kx::resource::geometricmodel::KxRevolvedAreaSolid::draw", revolvedFile, 0};
inline constexpr ReportSite revolvedFaceSet{0, "zol::kx::resource::geometricmodel::KxRevolvedAreaSolid::generateFaceSet",
                                            revolvedFile, 0};
inline constexpr std::string_view angleOutOfRange = "Angle should be between 0 and 2pi (or 360 deg)";
// A contour whose points all lie on the axis does not move when it is turned, so it sweeps no
// volume. One point off the axis is enough to leave this case.
inline constexpr std::string_view profileOnAxis = "All points of the profile's outer contour seem to lie on the revolution axis";
/// The axis runs through the inside of the profile; the solid is still made.
inline constexpr std::string_view axisCrossesProfile =
    "By informal proposition, the AxisLine shall not intersect the interior of the SweptArea";

// Names the revolved tapered solid. The solids namespace has a taperedFile, a taperedDraw and a
// taperedBox too, and there they belong to the extruded tapered solid.
inline constexpr std::string_view taperedFile = "Resource/Geometric Model/KxRevolvedAreaSolidTapered";
inline constexpr ReportSite taperedDraw{0, "zol::kx::resource::geometricmodel::KxRevolvedAreaSolidTapered::draw",
                                        taperedFile, 0};
inline constexpr ReportSite taperedBox{0, "zol::kx::resource::geometricmodel::KxRevolvedAreaSolidTapered::boundingBox",
                                       taperedFile, 0};
inline constexpr ReportSite taperedFaceSet{
    0, "zol::kx::resource::geometricmodel::KxRevolvedAreaSolidTapered::generateFaceSet", taperedFile, 0};
inline constexpr std::string_view endSweptAreaMissing = "End swept area should exist";
inline constexpr std::string_view angleMissing = "Angle should exist";
// Stricter than angleOutOfRange in saying what happens at the ends: 0 is excluded and a full turn,
// 2pi or 360 degrees, is allowed. Both units are named because the model's angle unit decides
// which applies.
inline constexpr std::string_view taperedAngleOutOfRange =
    "Angle should be between 0 (excluding) and 2pi (or 360 deg, including)";
// Start and end profile are joined polygon by polygon and point by point, so both counts must
// match. A start with an outer contour and one hole has 2 polygons and cannot pair with an end
// that has 1; 8 points cannot pair with 12.
inline constexpr std::string_view loopCountsDiffer = "Number of polygons in top and bottom profile should be equal";
inline constexpr std::string_view pointCountsDiffer = "Number of points in top and bottom profile should be equal";
}  // namespace zol::kx::reports::booleans

// --- Boolean operands -------------------------------------------------------------------

namespace zol::kx::reports::processor {
// Every operand report in this namespace uses this one file text; the function name tells the
// accessors apart.
inline constexpr std::string_view operandFile = "Resource/Geometric Model/KxBooleanOperand";

/// An asserting accessor: the text when another alternative is held, and the
/// text when the right alternative holds an empty object.
struct OperandAccessorTexts {
  // One site serves both failures, since both arise in the same accessor.
  ReportSite site;
  // For an operand that holds a different kind of object, or none, than the accessor is named for.
  std::string_view otherAlternative;
  // For an operand whose kind is right but whose pointer is empty. The kind alone does not prove
  // that an object is there.
  std::string_view emptyObject;
};
// Filled by position: site, then otherAlternative, then emptyObject. The last two have the same
// type, so swapping them compiles and would report the wrong failure.
inline constexpr OperandAccessorTexts booleanResultAssert{
    {0, "zol::kx::resource::geometricmodel::KxBooleanOperand::BooleanResultAssert", operandFile, 0},
    "Expect operand to be a boolean result.", "Expect to have a valid boolean result."};
inline constexpr OperandAccessorTexts csgPrimitive3DAssert{
    {0, "zol::kx::resource::geometricmodel::KxBooleanOperand::CsgPrimitive3DAssert", operandFile, 0},
    "Expect operand to be a Csg primitive 3D.", "Expect to have a valid Csg primitive 3D."};
inline constexpr OperandAccessorTexts halfSpaceSolidAssert{
    {0, "zol::kx::resource::geometricmodel::KxBooleanOperand::HalfSpaceSolidAssert", operandFile, 0},
    "Expect operand to be a half space solid.", "Expect to have a valid half space solid."};
inline constexpr OperandAccessorTexts solidModelAssert{
    {0, "zol::kx::resource::geometricmodel::KxBooleanOperand::SolidModelAssert", operandFile, 0},
    "Expect operand to be a solid model.", "Expect to have a valid solid model."};
// Both texts equal those of solidModelAssert, because a swept area solid is held as a solid model.
// The function name in the site is the difference.
inline constexpr OperandAccessorTexts sweptAreaSolidAssert{
    {0, "zol::kx::resource::geometricmodel::KxBooleanOperand::SweptAreaSolidAssert", operandFile, 0},
    "Expect operand to be a solid model.", "Expect to have a valid solid model."};
// A third outcome of the same accessor, after the two above: a solid model is there, but it is no
// swept area solid. It borrows the accessor's site, so the function text is written once.
inline constexpr FixedReport notSweptAreaSolid{sweptAreaSolidAssert.site, "Expect to have a valid swept area solid."};
inline constexpr OperandAccessorTexts tessellatedFaceSetAssert{
    {0, "zol::kx::resource::geometricmodel::KxBooleanOperand::TessellatedFaceSetAssert", operandFile, 0},
    "Expect operand to be a tessellated face set.", "Expect to have a valid tessellated face set."};
// A boolean operation has to tell inside from outside, and a face set with an open shell has no
// inside.
inline constexpr FixedReport faceSetNotClosed{
    tessellatedFaceSetAssert.site,
    "Assertion failed: Tessellated face set must be closed if used in boolean operations"};
// The texts recognise two kinds of face set, polygonal and triangulated; this one is for an object
// that is neither.
inline constexpr FixedReport faceSetOfOtherKind{
    tessellatedFaceSetAssert.site,
    "Assertion failed: Tessellated face set is neither polygonal face set or triangulated face set"};
// The asserted and the non-const request for the same unset operand have separate sites and
// separate wording, so the report shows which access was made.
inline constexpr FixedReport operandNotSetAsserted{
    {0, "zol::kx::resource::geometricmodel::KxBooleanOperand::asGeometricRepresentationItemAssert", operandFile, 0},
    "Assertion failed: boolean operand not set when requesting as asserted geometric representation item"};
inline constexpr FixedReport operandNotSetNonConst{
    {0, "zol::kx::resource::geometricmodel::KxBooleanOperand::asGeometricRepresentationItemNonConst", operandFile, 0},
    "Assertion failed: boolean operand not set when requesting as non-const geometric representation item"};
}  // namespace zol::kx::reports::processor

namespace zol::kx::reports::solidshapes {
// The same path as taperedFile in the booleans namespace, repeated so that this namespace stands
// on its own. A change of the path has to be made in both.
inline constexpr std::string_view taperedRevolutionFile = "Resource/Geometric Model/KxRevolvedAreaSolidTapered";
inline constexpr ReportSite taperedRevolutionShapes{
    0, "zol::kx::resource::geometricmodel::KxRevolvedAreaSolidTapered::ocRepresentation", taperedRevolutionFile, 0};
}  // namespace zol::kx::reports::solidshapes

namespace zol::kx::reports::solids {
// The file texts of this namespace are gathered here, ahead of their users. Some sites below draw
// on one path several times, so the path is stated once.
inline constexpr std::string_view primitiveFile = "Resource/Geometric Model/KxCsgPrimitive3D";
inline constexpr std::string_view blockFile = "Resource/Geometric Model/KxBlock";
inline constexpr std::string_view pyramidFile = "Resource/Geometric Model/KxRectangularPyramid";
inline constexpr std::string_view coneFile = "Resource/Geometric Model/KxRightCircularCone";
inline constexpr std::string_view cylinderFile = "Resource/Geometric Model/KxRightCircularCylinder";
inline constexpr std::string_view sphereFile = "Resource/Geometric Model/KxSphere";
inline constexpr std::string_view csgSolidFile = "Resource/Geometric Model/KxCsgSolid";
inline constexpr std::string_view pointList2dFile = "Resource/Geometric Model/KxCartesianPointList2D";
inline constexpr std::string_view faceSetFile = "Resource/Geometric Model/KxPolygonalFaceSet";
inline constexpr std::string_view faceWithVoidsFile = "Resource/Geometric Model/KxIndexedPolygonalFaceWithVoids";
inline constexpr std::string_view extrudedFile = "Resource/Geometric Model/KxExtrudedAreaSolid";
inline constexpr std::string_view taperedFile = "Resource/Geometric Model/KxExtrudedAreaSolidTapered";
inline constexpr std::string_view boundingBoxFile = "Resource/Geometric Model/KxBoundingBox";

// --- CSG primitives -----------------------------------------------------------------------

inline constexpr FixedReport positionMissing{
    {0, "zol::kx::resource::geometricmodel::KxCsgPrimitive3D::validPosition", primitiveFile, 0},
    "Position() of KxCsgPrimitive3D is not given. Will assume standard coordinate system now"};
// Takes several messages, such as the mirror and shear texts below, and is therefore a bare site.
inline constexpr ReportSite primitiveTransform{0, "zol::kx::resource::geometricmodel::KxCsgPrimitive3D::transform",
                                               primitiveFile, 0};
// The same wording as mirrorRefused in the booleans namespace; a comparison by text alone matches
// both.
inline constexpr std::string_view mirrorPrimitive = "Must fixed implementation if mirror should be allowed";
/// Our own: a placement that shears cannot be absorbed into the lengths.
inline constexpr std::string_view primitiveShear =
    "Transformation is not orthogonal: the primitive keeps its lengths and takes the placement's rigid part";

// The site is the constructor of a type nested in the block, which explains the repeated name. The
// three lengths share the site, so the message has to say which one failed: for lengths 2, 0 and 5
// that is YLength.
inline constexpr ReportSite blockLengths{
    0, "zol::kx::resource::geometricmodel::KxBlock::ValidXYZLengths::ValidXYZLengths", blockFile, 0};
inline constexpr std::string_view blockX = "Assertion failed in KxBlock::ValidXYZLengths: XLength must be strictly positive";
inline constexpr std::string_view blockY = "Assertion failed in KxBlock::ValidXYZLengths: YLength must be strictly positive";
inline constexpr std::string_view blockZ = "Assertion failed in KxBlock::ValidXYZLengths: ZLength must be strictly positive";
// Built like the block's site, but with two base lengths and a height in place of three lengths.
inline constexpr ReportSite pyramidLengths{
    0, "zol::kx::resource::geometricmodel::KxRectangularPyramid::ValidXYLengthsHeight::ValidXYLengthsHeight",
    pyramidFile, 0};
inline constexpr std::string_view pyramidX =
    "Assertion failed in KxRectangularPyramid::ValidXYLengthsHeight: XLength must be strictly positive";
inline constexpr std::string_view pyramidY =
    "Assertion failed in KxRectangularPyramid::ValidXYLengthsHeight: YLength must be strictly positive";
inline constexpr std::string_view pyramidHeight =
    "Assertion failed in KxRectangularPyramid::ValidXYLengthsHeight: Height must be strictly positive";

// Box and wedge are named after the kernel operation, not after an IFC class, and each has its
// Failed and Null text.
inline constexpr std::string_view boxFailed = "OpenCascade box creation failed.";
inline constexpr std::string_view boxNull = "OpenCascade box creation did not fail, but the resulting shape is Null.";
inline constexpr std::string_view wedgeFailed = "OpenCascade wedge creation failed.";
inline constexpr std::string_view wedgeNull =
    "OpenCascade wedge creation did not fail, but the resulting shape is Null.";
inline constexpr std::string_view extrusionFailed = "OpenCascade extrusion operation failed or result is no solid.";
inline constexpr std::string_view extrusionNull =
    "OpenCascade extrusion operation did not fail, but the resulting shape is Null.";
// Guards on a precondition: the caller is expected to have checked the length already. They differ
// in purpose from the block and pyramid texts above, which state a rule for the model's own
// values.
inline constexpr std::string_view validX = "Assertion failed: expect only to be called for valid x";
inline constexpr std::string_view validY = "Assertion failed: expect only to be called for valid y";
inline constexpr std::string_view validZ = "Assertion failed: expect only to be called for valid z";
inline constexpr std::string_view validHeight = "Assertion failed: expect only to be called for valid height";

// The measure type excludes zero, so a height of 0 breaks the rule just as -1 does. The two texts
// below apply the same rule to a radius and to a bottom radius.
inline constexpr std::string_view heightPositive =
    "By definition of IfcPositiveLengthMeasure, the height must be strictly positive";
inline constexpr std::string_view radiusPositive =
    "By definition of IfcPositiveLengthMeasure, the radius must be strictly positive";
inline constexpr std::string_view bottomRadiusPositive =
    "By definition of IfcPositiveLengthMeasure, the bottom radius must be strictly positive";
inline constexpr ReportSite coneTransform{0, "zol::kx::resource::geometricmodel::KxRightCircularCone::transform",
                                          coneFile, 0};
inline constexpr ReportSite coneDraw{0, "zol::kx::resource::geometricmodel::KxRightCircularCone::draw", coneFile, 0};
// A circular base stays a circle only if both directions of its plane scale alike. Factors (2,2,5)
// double the radius and stretch the height fivefold; (2,3,1) would make an ellipse, which has no
// single radius.
inline constexpr std::string_view uniformScale2d = "Can only have uniform scale in 2d plane";
inline constexpr ReportSite cylinderFaceSet{
    0, "zol::kx::resource::geometricmodel::KxRightCircularCylinder::buildFaceSet", cylinderFile, 0};
// The winding decides which way the faces built on the points look. Seen from +Z, (1,0), (0,1),
// (-1,0) runs counter-clockwise, and the reverse order would turn the faces around.
inline constexpr std::string_view circleNotCounterClockwise =
    "Assertion failed: Expect CurveDiscretization::discretizeCircle to return points in counter-clockwise order";
inline constexpr ReportSite cylinderTransform{
    0, "zol::kx::resource::geometricmodel::KxRightCircularCylinder::transform", cylinderFile, 0};
// Stricter than for cylinder and cone: a sphere has one radius, so all three factors must agree.
// (2,2,2) doubles it; (2,2,3) would give an ellipsoid.
inline constexpr FixedReport sphereNonUniform{
    {0, "zol::kx::resource::geometricmodel::KxSphere::transform", sphereFile, 0}, "Non uniform scale"};
// The root expression is required in the schema, but a model being built or read may lack it, so
// its absence is reported when the item is asked for.
inline constexpr FixedReport csgRootMissing{
    {0, "zol::kx::resource::geometricmodel::KxCsgSolid::getRepresentationItemNonConst", csgSolidFile, 0},
    "KxCsgSolid::TreeRootExpression is required, but was not set."};

// --- Point lists --------------------------------------------------------------------------

inline constexpr FixedReport pointList2dNot2d{
    {0, "zol::kx::resource::geometricmodel::KxCartesianPointList2D::transform", pointList2dFile, 0},
    "transformation is not purely 2d, may lose information when applying it"};

// --- Polygonal face sets ------------------------------------------------------------------

inline constexpr std::string_view faceSetClass = "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::";
// The polygonal face set has a site for each method that reports, while the texts further down are
// shared among them. The same bad index can therefore be reported from drawing, colouring or
// walking the polygons.
inline constexpr ReportSite createZol{
    0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::createZolPolygonalFaceSet", faceSetFile, 0};
inline constexpr ReportSite withMaterials{
    0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::createFaceSetsWithMaterials", faceSetFile, 0};
// Names a step inside createFaceSetsWithMaterials, so it differs from the site above by its
// function text only. It is a plain literal and does not follow a change in the code it names.
inline constexpr ReportSite withMaterialsFace{
    0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::createFaceSetsWithMaterials::<lambda_1>::operator ()",
    faceSetFile, 0};
inline constexpr ReportSite forEachPolygon{0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::forEachPolygon",
                                           faceSetFile, 0};
// Not the constant of the same name in the tessellation namespace: that one names facePoints and
// carries a shorter message.
inline constexpr FixedReport polygonWithoutCoordinates{
    {0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::getPointsInPolygon", faceSetFile, 0},
    "Assertion failed in KxPolygonalFaceSet::getPointsInPolygon: expect to have Coordinates()"};
inline constexpr ReportSite faceSetTransform{0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::transform",
                                             faceSetFile, 0};
// Reversal has two sites in two classes, because the outer loop belongs to the face and the inner
// loops to the face with voids. Both have to turn together, or the holes would wind the wrong way
// relative to their face.
inline constexpr ReportSite reverseFaces{
    0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::reversePointIndexesOfFacesAndVoids", faceSetFile, 0};
inline constexpr ReportSite reverseVoids{
    0, "zol::kx::resource::geometricmodel::KxIndexedPolygonalFaceWithVoids::reversePointIndexesOfVoids",
    faceWithVoidsFile, 0};
inline constexpr std::string_view coordinatesMissing = "Expect Coordinates() to be set.";
// Distinguishes an entry of the face list that holds no object from the next text, where the face
// exists but lists no points.
inline constexpr std::string_view faceNotSet = "There is a Face which is not set.";
inline constexpr std::string_view faceEmpty = "There is a Face which is set but contains no points.";
// With PnIndex present, a corner is looked up in two steps. For PnIndex (4,7,9) the corner index 2
// selects 7, the seventh point, since both lists count from 1; an index of 4 selects nothing and
// is a mismatch.
inline constexpr std::string_view pnIndexMismatch = "Index pn index mismatch";
inline constexpr std::string_view voidEmpty = "There is a Void in a Face With Voids which contains no points.";
inline constexpr std::string_view illegalIndexInFace = "Illegal index in face";
// Colours are assigned face by face, so the two counts must agree: 12 faces with 10 colour indices
// leave 2 faces without one.
inline constexpr std::string_view colourCountMismatch =
    "Mismatch between number of faces in PolygonalFaceSetOpenGL and IndexedColourMap";
inline constexpr std::string_view faceWasNull = "Face was nullptr";
// Two points span no area. A face with 1 or 2 points falls here, while one with none has the
// separate text faceEmpty.
inline constexpr std::string_view faceTooSmall = "Face with less than three points";
inline constexpr std::string_view invalidColourIndex = "Invalid colour index in KxIndexedColourMap.";
// Another wording of pnIndexMismatch for the same kind of fault in the data. The two are different
// texts to code that compares them.
inline constexpr std::string_view pnIndexMismatchColour = "Index PnIndex mismatch";
inline constexpr std::string_view invalidCoordinateIndex = "Invalid coordinate index";
// The counterpart of faceTooSmall for an inner loop, with voidEmpty as the separate case of a loop
// without points.
inline constexpr std::string_view voidTooSmall =
    "There is an Void in a FaceWithVoids which contains less than three points.";
// Says what is done instead: the outer loop is still drawn. A missing list of inner loops costs
// the holes, not the face.
inline constexpr std::string_view voidsMissing =
    "This is an Indexed Polygonal Face With Voids, but it contains no inner coordinate indices. Drawing a face "
    "without voids instead.";
inline constexpr std::string_view noFaces = "Assertion failed: expect to have Faces";
inline constexpr std::string_view noInnerIndices = "Assertion failed: expect to have inner coordinate indices.";
// The reverse case of the text voidsMissing: inner loops are there, but no outer one that they
// could cut.
inline constexpr std::string_view voidsWithoutOuter =
    "Attention: There are voids defined, but an outer polygon boundary is not set!";
inline constexpr std::string_view faceSetFailed = "Open Cascade failed in construction of shape.";
inline constexpr std::string_view faceSetNull = "Constructed open cascade shape was null.";

// --- Extruded area solids -----------------------------------------------------------------

inline constexpr std::string_view depthValue = "Depth should be a positive value";
// The same condition as depthValue in other words. The pair is kept as two constants because the
// texts differ, and one cannot replace the other where reports are compared.
inline constexpr std::string_view depthDistance = "Depth should be a positive distance";
inline constexpr std::string_view sweptAreaMissing = "Swept area should exist";
inline constexpr std::string_view endSweptAreaMissing = "End swept area should exist";
// Differs from endSweptAreaMissing by a single capital letter, which is enough to make it another
// text in an exact comparison.
inline constexpr std::string_view endSweptAreaMissingBox = "End Swept area should exist";
inline constexpr std::string_view directionMissing = "Extrude direction should exist";
inline constexpr ReportSite extrudedDraw{0, "zol::kx::resource::geometricmodel::KxExtrudedAreaSolid::draw",
                                         extrudedFile, 0};
inline constexpr ReportSite extrudedBox{0, "zol::kx::resource::geometricmodel::KxExtrudedAreaSolid::boundingBox",
                                        extrudedFile, 0};
inline constexpr ReportSite extrudedShape{0, "zol::kx::resource::geometricmodel::KxExtrudedAreaSolid::ocRepresentation",
                                          extrudedFile, 0};
inline constexpr ReportSite extrudedTransform{0, "zol::kx::resource::geometricmodel::KxExtrudedAreaSolid::transform",
                                              extrudedFile, 0};
// The normalising helper expects its caller to have checked that a direction exists; this report
// marks a call that did not.
inline constexpr FixedReport directionUnset{
    {0, "zol::kx::resource::geometricmodel::KxExtrudedAreaSolid::normalizedExtrudedDirection", extrudedFile, 0},
    "Assertion failed: expect only to be called if ExtrudedDirection() exists"};
// Perpendicular to local Z means a Z part of 0. The direction (1,0,0) would slide the profile
// within its own plane and enclose no volume; (1,0,1) gives a slanted but real solid.
inline constexpr FixedReport directionPerpendicular{
    {0, "zol::kx::resource::geometricmodel::KxExtrudedAreaSolid::normalizedExtrudedDirection", extrudedFile, 0},
    "By formal proposition, the extruded direction must not be perpendicular to the local Z-Axis"};
// One text for three preconditions, so it does not say which of area, direction or depth was
// missing or out of range.
inline constexpr std::string_view expectValid =
    "Assertion failed: expect to be called only for valid SweptArea, ExtrudedDirection and Depth";
// This site and the next belong to the conversions into a cylinder and a block. They have sites of
// their own because the extruded solid is examined there for an equivalent primitive, apart from
// drawing or shaping it.
inline constexpr ReportSite asCylinder{
    0, "zol::kx::resource::geometricmodel::KxExtrudedAreaSolid::asEquivalentRightCircularCylinder", extrudedFile, 0};
inline constexpr ReportSite asBlock{0, "zol::kx::resource::geometricmodel::KxExtrudedAreaSolid::asKxBlock",
                                    extrudedFile, 0};
inline constexpr std::string_view notOrthogonal = "Matrix must be orthogonal";
inline constexpr ReportSite taperedDraw{0, "zol::kx::resource::geometricmodel::KxExtrudedAreaSolidTapered::draw",
                                        taperedFile, 0};
inline constexpr ReportSite taperedBox{
    0, "zol::kx::resource::geometricmodel::KxExtrudedAreaSolidTapered::boundingBox", taperedFile, 0};
inline constexpr ReportSite taperedShape{
    0, "zol::kx::resource::geometricmodel::KxExtrudedAreaSolidTapered::ocRepresentation", taperedFile, 0};
// These two texts equal loopCountsDiffer and pointCountsDiffer in the booleans namespace. The rule
// is the same for extruded and revolved tapering: polygons and their points are paired by
// position.
inline constexpr std::string_view polygonCountsDiffer = "Number of polygons in top and bottom profile should be equal";
inline constexpr std::string_view pointCountsDiffer = "Number of points in top and bottom profile should be equal";
// Equal counts do not exclude this case: two empty polygons both have 0 points and agree, yet give
// no sides.
inline constexpr FixedReport taperedLoopEmpty{
    {0, "zol::kx::resource::geometricmodel::KxExtrudedAreaSolidTapered::generateExtrudedTaperedSidesForFaceSet",
     taperedFile, 0},
    "There is a polygon in the profile which has no points"};
/// Our own: the kernel shape of a tapered extrusion is a polyhedral loft of the
/// two discretised profiles; profiles that do not pair up give none.
inline constexpr std::string_view taperedProfilesDiffer =
    "Start and end profile do not match: no solid-kernel shape for the tapered extrusion";

// --- Bounding-box items ---------------------------------------------------------------

inline constexpr FixedReport extentInvalid{
    {0, "zol::kx::resource::geometricmodel::KxBoundingBox::setBoundingBoxFrom", boundingBoxFile, 0},
    "Assertion failed in KxBoundingBox::setBoundingBoxFrom: incoming Extent is not valid"};
// For a box read before it has valid values, where extentInvalid above concerns the values offered
// to it.
inline constexpr FixedReport boxNotValid{
    {0, "zol::kx::resource::geometricmodel::KxBoundingBox::getCornerPoints", boundingBoxFile, 0},
    "Assertion failed in KxBoundingBox::getCornerPoints: bounding box was not yet initialized validly"};
}  // namespace zol::kx::reports::solids

// --- Solids and face sets refused before or after the solid kernel -------------------------

namespace zol::kx::reports::geometrychecks {

// Two conditions in one text. The direction (0,0,0) has no length and cannot be normalised;
// (1,0,0) can, but lies in the profile's plane z = 0. The direction (0,0,2) meets both and becomes
// (0,0,1).
inline constexpr std::string_view directionNotUsable =
    "Assertion failed: the extruded direction must be normalisable and must not lie in the plane of the profile; "
    "the item is left out";

// Repeats the path held under the same name in the solids namespace. The sites here cover drawing,
// box and kernel shape of a primitive, while the one for its transformation is there.
inline constexpr std::string_view primitiveFile = "Resource/Geometric Model/KxCsgPrimitive3D";
inline constexpr ReportSite primitiveDraw{0, "zol::kx::resource::geometricmodel::KxCsgPrimitive3D::draw", primitiveFile,
                                          0};
inline constexpr ReportSite primitiveBox{0, "zol::kx::resource::geometricmodel::KxCsgPrimitive3D::boundingBox",
                                         primitiveFile, 0};
inline constexpr ReportSite primitiveShapes{0, "zol::kx::resource::geometricmodel::KxCsgPrimitive3D::ocRepresentation",
                                            primitiveFile, 0};

// The site for ocRepresentation, where halfSpaceSetup in the booleans namespace stands for
// setupOcRepresentationData of the same class.
inline constexpr ReportSite halfSpaceShapes{0, "zol::kx::resource::geometricmodel::KxHalfSpaceSolid::ocRepresentation",
                                            "Resource/Geometric Model/KxHalfSpaceSolid", 0};
// The same function text as in diameterNotPositive, here as a bare site so that other messages can
// be paired with it.
inline constexpr ReportSite boundedHalfSpaceClipping{
    0, "zol::kx::resource::geometricmodel::KxPolygonalBoundedHalfSpace::ocRepresentationForClipping",
    "Resource/Geometric Model/KxPolygonalBoundedHalfSpace", 0};

inline constexpr std::string_view faceSetFile = "Resource/Geometric Model/KxPolygonalFaceSet";
inline constexpr ReportSite polygonalDraw{0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::draw", faceSetFile,
                                          0};
inline constexpr ReportSite polygonalShapes{
    0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::ocRepresentation", faceSetFile, 0};
// Shape and drawing of the triangulated set have a site each, matching the two for the polygonal
// set above.
inline constexpr ReportSite triangulatedShapes{
    0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::ocRepresentation",
    "Resource/Geometric Model/KxTriangulatedFaceSet", 0};
inline constexpr ReportSite triangulatedDraw{0, "zol::kx::resource::geometricmodel::KxTriangulatedFaceSet::draw",
                                             "Resource/Geometric Model/KxTriangulatedFaceSet", 0};
// The box is reported under the common class of face sets, so this site does not show whether the
// set was triangulated or polygonal.
inline constexpr ReportSite tessellatedBox{0, "zol::kx::resource::geometricmodel::KxTessellatedFaceSet::boundingBox",
                                           "Resource/Geometric Model/KxTessellatedFaceSet", 0};

}  // namespace zol::kx::reports::geometrychecks
