/*
 * Names what can go wrong when solids are checked, transformed, drawn, turned into face sets or
 * built as OpenCascade shapes. Constants only: the file paths come first, since the sites below
 * read them in their initialisers. A FixedReport is ready to give as it stands, whereas a bare
 * ReportSite and a bare text have to be paired by the reporting code. Several texts differ only
 * slightly, and some checks come in pairs that separate absent data from empty data, or a failed
 * kernel operation from a null result.
 */
#pragma once
// The fixed report texts of the solids: CSG primitives and CSG solids, point
// lists, polygonal face sets and their builders from profiles, extrusions,
// bounding-box items and the tapered discretisation. Included only by their
// sources, so that a new text rebuilds only them.

#include <string_view>

#include "KxReportTexts.h"

namespace zol::kx::reports::solids {

// Every site of a class takes its path from here, so a moved source needs a change in one place.
// The function names in the sites are plain literals: renaming a function does not change them,
// and the compiler does not notice.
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
inline constexpr ReportSite primitiveTransform{0, "zol::kx::resource::geometricmodel::KxCsgPrimitive3D::transform",
                                               primitiveFile, 0};
// Applies to a placement with a negative determinant. Such a placement turns a right-handed system
// into a left-handed one, which no rotation can do.
inline constexpr std::string_view mirrorPrimitive = "Must fixed implementation if mirror should be allowed";
/// Our own: a placement that shears cannot be absorbed into the lengths.
inline constexpr std::string_view primitiveShear =
    "Transformation is not orthogonal: the primitive keeps its lengths and takes the placement's rigid part";

// The doubled last name is a constructor: ValidXYZLengths is a type nested in KxBlock. One site
// serves three texts, one per axis, so the text has to tell which length failed.
inline constexpr ReportSite blockLengths{
    0, "zol::kx::resource::geometricmodel::KxBlock::ValidXYZLengths::ValidXYZLengths", blockFile, 0};
// Strictly positive rules out 0 as well: a block with one length of 0 has no volume.
inline constexpr std::string_view blockX = "Assertion failed in KxBlock::ValidXYZLengths: XLength must be strictly positive";
inline constexpr std::string_view blockY = "Assertion failed in KxBlock::ValidXYZLengths: YLength must be strictly positive";
inline constexpr std::string_view blockZ = "Assertion failed in KxBlock::ValidXYZLengths: ZLength must be strictly positive";
// Laid out as for the block, with a constructor as the site, but the third measure is Height and
// not a Z length.
inline constexpr ReportSite pyramidLengths{
    0, "zol::kx::resource::geometricmodel::KxRectangularPyramid::ValidXYLengthsHeight::ValidXYLengthsHeight",
    pyramidFile, 0};
inline constexpr std::string_view pyramidX =
    "Assertion failed in KxRectangularPyramid::ValidXYLengthsHeight: XLength must be strictly positive";
inline constexpr std::string_view pyramidY =
    "Assertion failed in KxRectangularPyramid::ValidXYLengthsHeight: YLength must be strictly positive";
inline constexpr std::string_view pyramidHeight =
    "Assertion failed in KxRectangularPyramid::ValidXYLengthsHeight: Height must be strictly positive";

// The failed text and the null text stay apart because they are different outcomes: either the
// operation did not complete, or it completed and handed back an OpenCascade shape that holds
// nothing. The wedge and extrusion pairs below follow the same split.
inline constexpr std::string_view boxFailed = "OpenCascade box creation failed.";
inline constexpr std::string_view boxNull = "OpenCascade box creation did not fail, but the resulting shape is Null.";
inline constexpr std::string_view wedgeFailed = "OpenCascade wedge creation failed.";
inline constexpr std::string_view wedgeNull =
    "OpenCascade wedge creation did not fail, but the resulting shape is Null.";
// Covers two cases in one text: the extrusion did not complete, or it gave a shape of another kind
// than a solid.
inline constexpr std::string_view extrusionFailed = "OpenCascade extrusion operation failed or result is no solid.";
inline constexpr std::string_view extrusionNull =
    "OpenCascade extrusion operation did not fail, but the resulting shape is Null.";
// This text and the three after it state a precondition on the caller, who must have checked the
// measure first. The strictly positive texts above concern the value itself.
inline constexpr std::string_view validX = "Assertion failed: expect only to be called for valid x";
inline constexpr std::string_view validY = "Assertion failed: expect only to be called for valid y";
inline constexpr std::string_view validZ = "Assertion failed: expect only to be called for valid z";
inline constexpr std::string_view validHeight = "Assertion failed: expect only to be called for valid height";

// This text and the two radius texts name no class, so only the site tells which primitive had the
// bad measure.
inline constexpr std::string_view heightPositive =
    "By definition of IfcPositiveLengthMeasure, the height must be strictly positive";
inline constexpr std::string_view radiusPositive =
    "By definition of IfcPositiveLengthMeasure, the radius must be strictly positive";
inline constexpr std::string_view bottomRadiusPositive =
    "By definition of IfcPositiveLengthMeasure, the bottom radius must be strictly positive";
inline constexpr ReportSite coneTransform{0, "zol::kx::resource::geometricmodel::KxRightCircularCone::transform",
                                          coneFile, 0};
inline constexpr ReportSite coneDraw{0, "zol::kx::resource::geometricmodel::KxRightCircularCone::draw", coneFile, 0};
// The base stays a circle only if both of its directions scale alike. Scales of (2, 2, 3) double
// the radius and triple the height; scales of (2, 3, 1) would give an ellipse, which a single
// radius cannot describe.
inline constexpr std::string_view uniformScale2d = "Can only have uniform scale in 2d plane";
inline constexpr ReportSite cylinderFaceSet{
    0, "zol::kx::resource::geometricmodel::KxRightCircularCylinder::buildFaceSet", cylinderFile, 0};
// The order of the points decides which way a face built from them points. Seen from above, (1,
// 0), (0, 1), (-1, 0) run counter-clockwise and give a normal towards the viewer by the right-hand
// rule; the reverse order turns it inwards.
inline constexpr std::string_view circleNotCounterClockwise =
    "Assertion failed: Expect CurveDiscretization::discretizeCircle to return points in counter-clockwise order";
inline constexpr ReportSite cylinderTransform{
    0, "zol::kx::resource::geometricmodel::KxRightCircularCylinder::transform", cylinderFile, 0};
// Stricter than for the cone: all three directions must scale alike. Scales of (2, 2, 3) would
// make an ellipsoid, and a sphere has only one radius.
inline constexpr FixedReport sphereNonUniform{
    {0, "zol::kx::resource::geometricmodel::KxSphere::transform", sphereFile, 0}, "Non uniform scale"};
// IFC makes TreeRootExpression mandatory: a CSG solid has no geometry besides the tree that hangs
// from it.
inline constexpr FixedReport csgRootMissing{
    {0, "zol::kx::resource::geometricmodel::KxCsgSolid::getRepresentationItemNonConst", csgSolidFile, 0},
    "KxCsgSolid::TreeRootExpression is required, but was not set."};

// --- Point lists --------------------------------------------------------------------------

inline constexpr FixedReport pointList2dNot2d{
    {0, "zol::kx::resource::geometricmodel::KxCartesianPointList2D::transform", pointList2dFile, 0},
    "transformation is not purely 2d, may lose information when applying it"};

// --- Polygonal face sets ------------------------------------------------------------------

inline constexpr std::string_view faceSetClass = "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::";
inline constexpr ReportSite createZol{
    0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::createZolPolygonalFaceSet", faceSetFile, 0};
inline constexpr ReportSite withMaterials{
    0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::createFaceSetsWithMaterials", faceSetFile, 0};
// The lambda inside createFaceSetsWithMaterials has a site of its own, so its reports can be told
// from those of the enclosing function.
inline constexpr ReportSite withMaterialsFace{
    0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::createFaceSetsWithMaterials::<lambda_1>::operator ()",
    faceSetFile, 0};
inline constexpr ReportSite forEachPolygon{0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::forEachPolygon",
                                           faceSetFile, 0};
inline constexpr FixedReport polygonWithoutCoordinates{
    {0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::getPointsInPolygon", faceSetFile, 0},
    "Assertion failed in KxPolygonalFaceSet::getPointsInPolygon: expect to have Coordinates()"};
inline constexpr ReportSite faceSetTransform{0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::transform",
                                             faceSetFile, 0};
// Reversing the points 1, 2, 3, 4 to 4, 3, 2, 1 turns the normal of a face round. The voids have
// to turn with their face to keep their direction relative to its outline.
inline constexpr ReportSite reverseFaces{
    0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::reversePointIndexesOfFacesAndVoids", faceSetFile, 0};
// A site of another class and another file than the one above, because the voids belong to the
// face with voids and not to the face set.
inline constexpr ReportSite reverseVoids{
    0, "zol::kx::resource::geometricmodel::KxIndexedPolygonalFaceWithVoids::reversePointIndexesOfVoids",
    faceWithVoidsFile, 0};
inline constexpr ReportSite ocFace{
    0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::ocRepresentation::<lambda_1>::()::<lambda_1>::operator ()",
    faceSetFile, 0};
inline constexpr std::string_view coordinatesMissing = "Expect Coordinates() to be set.";
// The face entry itself is absent; the next text is for a face that is there but lists no points.
inline constexpr std::string_view faceNotSet = "There is a Face which is not set.";
inline constexpr std::string_view faceEmpty = "There is a Face which is set but contains no points.";
// PnIndex is an optional indirection in IFC: where it is given, a face index selects an entry of
// PnIndex, and that entry selects the point. With PnIndex (5, 9, 7), the face index 2 means point
// 9.
inline constexpr std::string_view pnIndexMismatch = "Index pn index mismatch";
inline constexpr std::string_view voidEmpty = "There is a Void in a Face With Voids which contains no points.";
// IFC counts these indices from 1. With 8 points and no PnIndex, 1 to 8 are legal, while 0 and 9
// are not.
inline constexpr std::string_view illegalIndexInFace = "Illegal index in face";
// The colour map holds one colour index per face, so 6 faces need 6 entries; with fewer, some
// faces would have no colour to look up.
inline constexpr std::string_view colourCountMismatch =
    "Mismatch between number of faces in PolygonalFaceSetOpenGL and IndexedColourMap";
inline constexpr std::string_view faceWasNull = "Face was nullptr";
// Two points enclose no area. A face with one or two points is caught by this text, not by the one
// for a face without points.
inline constexpr std::string_view faceTooSmall = "Face with less than three points";
// Colour indices also count from 1: with 3 colours in the list, 1 to 3 are valid.
inline constexpr std::string_view invalidColourIndex = "Invalid colour index in KxIndexedColourMap.";
// Close to the earlier PnIndex text but not equal to it; merging the two would change what one of
// the reports says.
inline constexpr std::string_view pnIndexMismatchColour = "Index PnIndex mismatch";
inline constexpr std::string_view invalidCoordinateIndex = "Invalid coordinate index";
inline constexpr std::string_view voidTooSmall =
    "There is an Void in a FaceWithVoids which contains less than three points.";
// A fallback and not a refusal: the outer boundary is still drawn, just without holes.
inline constexpr std::string_view voidsMissing =
    "This is an Indexed Polygonal Face With Voids, but it contains no inner coordinate indices. Drawing a face "
    "without voids instead.";
inline constexpr std::string_view noFaces = "Assertion failed: expect to have Faces";
// The strict counterpart of the text above: here the inner indices are a precondition, and no face
// without voids is promised instead.
inline constexpr std::string_view noInnerIndices = "Assertion failed: expect to have inner coordinate indices.";
// A void only has meaning as a hole within an outer boundary, so voids alone describe no face.
inline constexpr std::string_view voidsWithoutOuter =
    "Attention: There are voids defined, but an outer polygon boundary is not set!";
// Same split as for the box and the wedge: this text is for a construction that failed, the next
// for one that gave a null shape.
inline constexpr std::string_view faceSetFailed = "Open Cascade failed in construction of shape.";
inline constexpr std::string_view faceSetNull = "Constructed open cascade shape was null.";
inline constexpr std::string_view invalidPolygon = "Invalid polygon";
inline constexpr std::string_view invalidPolygonHole = "Invalid polygon hole";
// Three points always share a plane, so this cause needs at least four. With (0, 0, 0), (1, 0, 0),
// (1, 1, 0) and (0, 1, 0.5), the last lies off the plane of the others. The text gives it as the
// probable cause only.
inline constexpr std::string_view notPlanar =
    "Could not create opencascade face of KxFace. Its points was probably not on a plane.";

// --- Tessellation of kernel shapes ------------------------------------------------------

inline constexpr FixedReport faceWithoutTriangulation{
    {0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::getFaceSetsFromShapes", faceSetFile, 0},
    "Face didn't have triangulation."};
inline constexpr FixedReport faceWithoutOuterWire{
    {0, "addPlanarPolygonFromTriangulation", faceSetFile, 0}, "There is a Face which has no outer Wire."};

// --- Face sets from profiles -------------------------------------------------------------

inline constexpr FixedReport profileLoopEmpty{
    {0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::getPointsInProfileForGeneratingFaceSet", faceSetFile,
     0},
    "There is a polygon in the profile which has no points"};
// At least one loop is needed, as the outline of the bottom face; further loops can only be holes
// in it.
inline constexpr FixedReport profileWithoutLoops{
    {0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::generateBottomFace", faceSetFile, 0},
    "Number of polygons in profile2d object should not be 0"};
// Given while the top face is generated, although the voids it misses are those of the bottom
// face: the bottom face has to be complete first.
inline constexpr FixedReport bottomWithoutVoids{
    {0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::generateTopFace", faceSetFile, 0},
    "Expect bottom face to have voids"};

// --- Extruded area solids -----------------------------------------------------------------

inline constexpr std::string_view depthValue = "Depth should be a positive value";
// Differs from the text above in one word, so a search for a reported message has to use the exact
// wording.
inline constexpr std::string_view depthDistance = "Depth should be a positive distance";
inline constexpr std::string_view sweptAreaMissing = "Swept area should exist";
inline constexpr std::string_view endSweptAreaMissing = "End swept area should exist";
// Differs from the text above only in its capital S. They are two different messages to anything
// that compares texts.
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
// A precondition on the caller: a direction that is not set has no length to normalise by.
inline constexpr FixedReport directionUnset{
    {0, "zol::kx::resource::geometricmodel::KxExtrudedAreaSolid::normalizedExtrudedDirection", extrudedFile, 0},
    "Assertion failed: expect only to be called if ExtrudedDirection() exists"};
// A perpendicular direction has a Z part of 0 and would sweep the profile within its own plane,
// giving no volume. The direction (0.6, 0, 0.8) is slanted but valid: at Depth 10 the body is 8
// high.
inline constexpr FixedReport directionPerpendicular{
    {0, "zol::kx::resource::geometricmodel::KxExtrudedAreaSolid::normalizedExtrudedDirection", extrudedFile, 0},
    "By formal proposition, the extruded direction must not be perpendicular to the local Z-Axis"};
inline constexpr std::string_view expectValid =
    "Assertion failed: expect to be called only for valid SweptArea, ExtrudedDirection and Depth";
inline constexpr ReportSite asCylinder{
    0, "zol::kx::resource::geometricmodel::KxExtrudedAreaSolid::asEquivalentRightCircularCylinder", extrudedFile, 0};
inline constexpr ReportSite asBlock{0, "zol::kx::resource::geometricmodel::KxExtrudedAreaSolid::asKxBlock",
                                    extrudedFile, 0};
// In an orthogonal matrix the axes stay at right angles. A shear tilts them, so that a block would
// no longer be a block.
inline constexpr std::string_view notOrthogonal = "Matrix must be orthogonal";
inline constexpr ReportSite taperedDraw{0, "zol::kx::resource::geometricmodel::KxExtrudedAreaSolidTapered::draw",
                                        taperedFile, 0};
inline constexpr ReportSite taperedBox{
    0, "zol::kx::resource::geometricmodel::KxExtrudedAreaSolidTapered::boundingBox", taperedFile, 0};
inline constexpr ReportSite taperedShape{
    0, "zol::kx::resource::geometricmodel::KxExtrudedAreaSolidTapered::ocRepresentation", taperedFile, 0};
// Sides run between matching loops, so a start profile with an outline and one hole needs an end
// profile with two loops as well.
inline constexpr std::string_view polygonCountsDiffer = "Number of polygons in top and bottom profile should be equal";
// Within a loop, the points pair up one to one: 4 points at the bottom and 5 at the top would
// leave one without a partner.
inline constexpr std::string_view pointCountsDiffer = "Number of points in top and bottom profile should be equal";
// Same text as for an empty profile loop above, but with the site that builds the tapered sides.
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
// The box must have taken a valid extent before its corners are asked for. The report above is for
// a bad extent coming in, this one for reading a box that never got a good one.
inline constexpr FixedReport boxNotValid{
    {0, "zol::kx::resource::geometricmodel::KxBoundingBox::getCornerPoints", boundingBoxFile, 0},
    "Assertion failed in KxBoundingBox::getCornerPoints: bounding box was not yet initialized validly"};

// --- Tapered discretisation -------------------------------------------------------------

inline constexpr FixedReport radiiExhausted{
    {0, "zol::kx::KxTaperedCurveDiscretization::numberOfCircleSegments", "KxTaperedCurveDiscretization", 43},
    "Number of collected radii is lower than radii used in seconds run"};

}  // namespace zol::kx::reports::solids
