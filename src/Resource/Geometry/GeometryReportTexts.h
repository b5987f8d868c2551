/*
 * Holds compile-time constants that pair a place in the code with the text reported from there,
 * grouped in one namespace per topic. A ReportSite gives kind, function, file and line; a
 * FixedReport binds such a site to one complete message. Where a message is shared by several
 * sites, or ends in a blank for a name still to be appended, site and text stay separate constants
 * and the reporting code joins them. The constants build on each other, so a file path must stand
 * before the sites that use it, and a site before its reports. There is no mutable state; the
 * views refer to string literals, which live as long as the program.
 */
#pragma once
// The fixed texts of the reports of the classes of this folder: kind, function,
// file, line and fixed messages, as hosts and tests compare them (see KxReportSite.h).

#include <string_view>

#include "KxReportSite.h"

// --- Geometry --------------------------------------------------------------------------

namespace zol::kx::reports::geometry {
/// A stored 1-based index (a point, coordinate, normal, colour or texture
/// index) that names no element of its list: refused before anything is read.
/// The text is that of the drawing library's index picking, which reports it.
inline constexpr FixedReport illegalIndex{
    {0, "zol::generate::draw::select_at_offset1_indices", "Generate/Draw/DrawHelperFunctions", 0}, "Illegal index"};
/// A polyline given fewer than two points.
inline constexpr FixedReport polylineTooFewPoints{
    {0, "zol::kx::resource::geometry::KxPolyline::setPoints", "Resource/Geometry/KxPolyline", 0},
    "Assertion failed: need at least 2 points."};

// Curves: parameter ranges and directions.
/// An arc of an indexed poly curve whose three points give no arc.
inline constexpr FixedReport indexedPolyCurveInvalidArc{
    {0, "zol::kx::resource::geometry::KxIndexedPolyCurve::parametricSegments", "Resource/Geometry/KxIndexedPolyCurve", 0},
    "Invalid IfcIndexedPolyCurve"};
/// Spirals have no parameter range yet.
inline constexpr FixedReport spiralSegmentsNotImplemented{
    {1, "zol::kx::resource::geometry::KxSpiral::parametricSegments", "Resource/Geometry/KxSpiral", 0},
    "KxSpiral not implemented (new in IFC 4.3)"};
/// Polynomial curves have no parameter range yet.
inline constexpr FixedReport polynomialCurveSegmentsNotImplemented{
    {1, "zol::kx::resource::geometry::KxPolynomialCurve::parametricSegments", "Resource/Geometry/KxPolynomialCurve", 0},
    "KxPolynominalCurve not implemented (new in IFC 4.3)"};
/// A null x direction given for a box's z direction.
inline constexpr FixedReport polylineNullBoxXDirection{
    {0, "zol::kx::resource::geometry::KxPolyline::getNormalizedBoxZDirectionFor", "Resource/Geometry/KxPolyline", 0},
    "Expect xDirection not to be Null Vector."};
}  // namespace zol::kx::reports::geometry

// --- Indexed poly curves (segment walk and closedness) -----------------------------

namespace zol::kx::reports::indexedpolycurve {
// Shared by the sites below, which copy it during constant evaluation, so it has to be declared
// first. The namespace polycurve further down has its own constant with the same path; a change of
// path must reach both.
inline constexpr std::string_view file = "Resource/Geometry/KxIndexedPolyCurve";
// Site of the walk over the segments. Both faults that concern the segment list as a whole, a
// broken joint and a segment of unknown kind, are reported from here; faults inside one segment
// have the two sites that follow.
inline constexpr ReportSite walk{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::getPolylineOrPolygonPointsFromSegments",
                                 file, 0};
// Site for faults inside a single line segment. The function name is part of the report, so
// renaming the string changes the report even when the message stays the same.
inline constexpr ReportSite lineSegment{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::appendPointsOfLineSegmentTo",
                                        file, 0};
// Site for faults inside a single arc segment: bad indices as well as a discretization that is
// absent or too short.
inline constexpr ReportSite arcSegment{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::appendDiscretizedArcSegmentTo",
                                       file, 0};
// Site of the closedness test that looks at the points alone. Its two reports state preconditions
// of the call and do not describe a bad segment.
inline constexpr ReportSite pointsClosed{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::isPointsClosed", file, 0};

/// A segment that does not start where its predecessor ended.
inline constexpr FixedReport segmentsNotJoined{
    walk,
    "By formal proposition of KxIndexedPolyCurve, the last index of a segment (execpt the last segment) must equal the "
    "first index of the next segment"};
// Reported from the walk, because the kind has to be known before the line or the arc function can
// be chosen.
inline constexpr FixedReport segmentOfNoKind{walk, "detected a segments which is neither of type LineIndex nor ArcIndex"};
// A line segment given as (4) has a start and no end, so it breaks this rule; (4, 5) is the
// shortest that keeps it. More indices describe a run of connected lines.
inline constexpr FixedReport lineWithTooFewIndices{
    lineSegment, "By definition of IfcLineIndex, there must at least be 2 indexes (for start and end point of line)"};
// Differs from the report above in what is wrong: there the number of indices, here their values.
// The arc version has its own wording and its own site.
inline constexpr FixedReport lineWithInvalidIndices{lineSegment, "Invalid indices contained in this LineIndex segment"};
inline constexpr FixedReport arcWithInvalidIndices{arcSegment, "Invalid indices contained in this ArcSegment segment"};
// Stands for a discretization that is absent altogether; the next report stands for one that
// exists but has fewer than two points.
inline constexpr FixedReport arcNotDiscretized{arcSegment, "Expect discretization of circular arc"};
// A single point has no extent, so it cannot carry the curve from the start of the arc to its end;
// two points are the least that make a piece of polyline.
inline constexpr FixedReport arcDiscretizedTooShort{
    arcSegment, "Expect discretization of circular arc to consist of at least two points!"};
// Precondition of the point-only test: when segments exist, they and not the plain order of the
// points define the path, so comparing the first and last point of the list would answer a
// different question.
inline constexpr FixedReport closedWithSegments{pointsClosed, "Function should not be called with segments"};
// With an empty list there is no first and no last point to compare, so closedness has no answer.
inline constexpr FixedReport closedWithoutOnePointList{pointsClosed, "Function should not be called with empty point list"};
}  // namespace zol::kx::reports::indexedpolycurve

// --- Points, directions and placements ----------------------------------------------

namespace zol::kx::reports::placements {
/// A point class without coordinates of its own asked for them; each message
/// is followed by the class name.
inline constexpr ReportSite pointIs2d{0, "zol::kx::resource::geometry::KxPoint::is2d", "Resource/Geometry/KxPoint", 0};
// The blank at the end separates the text from the class name put after it; without it the two
// would run together. The same holds for the other texts here that end in a blank.
inline constexpr std::string_view pointIs2dMessage = "is2d() not implemented for class: ";
inline constexpr ReportSite pointGet{0, "zol::kx::resource::geometry::KxPoint::getPoint", "Resource/Geometry/KxPoint", 0};
inline constexpr std::string_view pointGetMessage = "getPoint not implemented for: ";
// Kept apart from the site of getPoint, so a report tells whether two-dimensional or general
// coordinates were asked for.
inline constexpr ReportSite pointGet2d{0, "zol::kx::resource::geometry::KxPoint::getPoint2d", "Resource/Geometry/KxPoint",
                                       0};
inline constexpr std::string_view pointGet2dMessage = "getPoint2d not implemented for: ";
inline constexpr ReportSite pointDimension{0, "zol::kx::resource::geometry::KxPoint::getDimension",
                                           "Resource/Geometry/KxPoint", 0};
// Unlike the three messages before it, this one carries the class prefix KxPoint:: in its text.
// Code that matches these messages by a common beginning has to allow for that.
inline constexpr std::string_view pointDimensionMessage = "KxPoint::getDimension not implemented for: ";

/// The x axis of a 3D placement made perpendicular to its z axis.
inline constexpr ReportSite orthonormalRefDirection{
    0, "zol::kx::resource::geometry::KxAxis2Placement3D::refDirectionAdjustedToBeOrthonormalTo",
    "Resource/Geometry/KxAxis2Placement3D", 0};
// The direction to be adjusted is absent. This is a different case from a direction that is
// present but has length zero, which has its own report below.
inline constexpr FixedReport refDirectionMissing{orthonormalRefDirection, "Expect RefDirection() to be given"};
// A null z axis has no direction, so nothing can be made perpendicular to it. This concerns the
// axis handed in, while the next report concerns the stored RefDirection.
inline constexpr FixedReport zAxisNull{orthonormalRefDirection, "Expect zAxis not to be Null Vector."};
inline constexpr FixedReport refDirectionNull{orthonormalRefDirection, "Expect RefDirection() not to be Null Vector."};
// Two parallel directions span no plane. With Axis (0, 0, 1) and RefDirection (0, 0, 5) the cross
// product is (0, 0, 0), although neither input is null, so the two null checks do not cover this
// case.
inline constexpr FixedReport refDirectionParallel{orthonormalRefDirection,
                                                  "RefDirection() must not to be parallel to Axis()"};
// Concerns the computed result and not an input: the direction orthogonal to both vectors came out
// null. The same wording appears in placementmatrix::defaultXAxisParallel under another site, so
// the text alone does not identify the origin.
inline constexpr FixedReport orthogonalNull{
    orthonormalRefDirection,
    "Direction orthogonal to RefDirection() and zAxis is Null vector: this contradicts formal propositions (cross "
    "product of Axis() and RefDirection() must not be Null vector)"};
}  // namespace zol::kx::reports::placements

// --- Placement matrices: axis placements to matrices and back -------------------------

namespace zol::kx::reports::placementmatrix {
// Path for the sites of the 3D axis placement. The sites of the general placement class use
// filePlacement, declared further down.
inline constexpr std::string_view file3d = "Resource/Geometry/KxAxis2Placement3D";
// Site for reading a placement into a matrix. Its reports concern stored attributes, whereas those
// of setPlacement3d concern a matrix that is to be stored.
inline constexpr ReportSite placementGet3d{0, "zol::kx::resource::geometry::KxAxis2Placement3D::placementGet", file3d, 0};
inline constexpr ReportSite setPlacement3d{0, "zol::kx::resource::geometry::KxAxis2Placement3D::setPlacement", file3d, 0};
/// Only one of Axis and RefDirection given.
inline constexpr FixedReport bothOrNeither{
    placementGet3d,
    "Assertion failed: by formal propositions either both, Axis and RefDirection must be given, or neither of them."};
// Axis is present but has the wrong number of components. A direction (0, 1) cannot serve as the z
// axis of a 3D system, since its third component is undefined.
inline constexpr FixedReport axisNot3d{
    placementGet3d, "Assertion failed: by formal propositions Axis must reference a three-dimensional direction"};
// The same rule for RefDirection, kept as its own report so that the text names the attribute
// concerned.
inline constexpr FixedReport refDirectionNot3d{
    placementGet3d, "Assertion failed: by formal propositions RefDirection must reference a three-dimensional direction"};
/// No RefDirection, and the default x axis is parallel to Axis.
inline constexpr FixedReport defaultXAxisParallel{
    placementGet3d,
    "Direction orthogonal to RefDirection() and zAxis is Null vector: this contradicts formal propositions (cross "
    "product of Axis() and RefDirection() must not be Null vector)"};
// A right-handed system has a positive determinant. The axes (1, 0, 0), (0, 1, 0) and (0, 0, -1)
// give -1, which is a mirroring and so not a placement.
inline constexpr FixedReport mirrored{placementGet3d,
                                      "Assertion failed in placementGet: by formal propositions, placements must define "
                                      "right-handed systems and must not allow mirroring"};
// Perpendicular axes have the dot product zero. The condition is about the pair of axes: each may
// be a valid direction by itself and still fail it.
inline constexpr FixedReport notPerpendicular{placementGet3d, "xAxis and zAxis should be perpendicular"};
// Raised on the way from a matrix to the attributes. The site says setPlacement and the message
// vPlacementSet, so a search for one name does not find the other.
inline constexpr FixedReport setMirror{
    setPlacement3d, "Assertion failed in vPlacementSet: by formal propositions, placements must not allow mirroring"};
// The axes taken for Axis and RefDirection must span a plane. If their cross product is null, the
// third axis cannot be derived from the two that a placement stores.
inline constexpr FixedReport setAxesParallel{setPlacement3d,
                                             "Assertion failed in vPlacementSet: by formal propositions, cross product "
                                             "of Axis() and RefDirection() must not be Null vector"};
// The constructor has a single report, so its site is written in place. The mirror rule thus has
// separate texts for construction, setting and reading, and a change of wording has to consider
// all three.
inline constexpr FixedReport constructMirror{
    {0, "zol::kx::resource::geometry::KxAxis2Placement3D::KxAxis2Placement3D", file3d, 0},
    "Assertion failed in Constructor KxAxis2Placement3D: by formal propositions, placements must not allow mirroring"};

// The general placement class has its own path. The sites below belong to it and not to the 3D
// axis placement above.
inline constexpr std::string_view filePlacement = "Resource/Geometry/KxPlacement";
// Site of the two-dimensional matrix. Together with the next site it gives two parallel pairs of
// reports, one for a location of the wrong dimension and one for a location that is absent.
inline constexpr ReportSite transformation2dGet{
    0, "zol::kx::resource::geometry::KxPlacement::transformation2dGet", filePlacement, 0};
inline constexpr ReportSite transformationGet{0, "zol::kx::resource::geometry::KxPlacement::transformationGet",
                                              filePlacement, 0};
inline constexpr FixedReport locationNot2d{transformation2dGet, "Should have two dimension"};
// Has the same text as locationMissing below; only the function in the site tells the 2D request
// from the 3D one.
inline constexpr FixedReport locationMissing2d{transformation2dGet, "Should have location"};
// Counterpart of locationNot2d: a location such as (2, 3) fits the 2D matrix but lacks the z value
// that the 3D one needs.
inline constexpr FixedReport locationNot3d{transformationGet, "Should have three dimensions"};
inline constexpr FixedReport locationMissing{transformationGet, "Should have location"};
}  // namespace zol::kx::reports::placementmatrix

// --- Representation items: base bodies of the geometric operations --------------------

namespace zol::kx::reports::items {
// Used by the sites of the representation item base class. The planarBox site at the end of this
// group belongs to another class and therefore spells out its own path.
inline constexpr std::string_view itemFile = "Resource/Geometry/KxRepresentationItem";
// The base class bodies report from these sites when a derived class brings no version of its own.
// The message is completed with the class name, which is why it is not a FixedReport.
inline constexpr ReportSite draw{0, "zol::kx::resource::geometry::KxRepresentationItem::draw", itemFile, 0};
inline constexpr std::string_view drawMessage = "draw(const zol::kx::KxDrawParams&) is not implemented for: ";
inline constexpr ReportSite transform{0, "zol::kx::resource::geometry::KxRepresentationItem::transform", itemFile, 0};
// Quotes the parameter type inside the text. Changing the signature of the function does not
// change this string, so the two have to be kept in step by hand.
inline constexpr std::string_view transformMessage =
    "transform(const zol::math::_3d::Matrix&) is not implemented for: ";
inline constexpr ReportSite boundingBox{0, "zol::kx::resource::geometry::KxRepresentationItem::boundingBox", itemFile,
                                        0};
// This and the following messages say "for class: " where draw and transform say "for: ". The
// difference matters to code that cuts the class name out of a report.
inline constexpr std::string_view boundingBoxMessage = "boundingBox() not implemented for class: ";
inline constexpr ReportSite ocRepresentation{0, "zol::kx::resource::geometry::KxRepresentationItem::ocRepresentation",
                                             itemFile, 0};
inline constexpr std::string_view ocRepresentationMessage =
    "ocRepresentation(const zol::kx::KxCurveParams&) not implemented for class: ";
// Declared on the geometric representation item, one class further down than the other operations
// here, so both function and path differ from itemFile.
inline constexpr ReportSite planarBox{0, "zol::kx::resource::geometry::KxGeometricRepresentationItem::planarBox",
                                      "Resource/Geometry/KxGeometricRepresentationItem", 0};
inline constexpr std::string_view planarBoxMessage = "planarBox(const zol::kx::KxParams&) not implemented for class: ";
}  // namespace zol::kx::reports::items

// --- Curves: base bodies and the curve-wide operations ------------------------------

namespace zol::kx::reports::curves {
// Path for all sites of this group, including the one written in place inside
// discretizedCurveTooShort.
inline constexpr std::string_view curveFile = "Resource/Geometry/KxCurve";
// A curve class that does not override the query reports from here. Each operation below has its
// own site and its own text; they are used as a pair, and mixing them would name one function and
// describe another.
inline constexpr ReportSite isClosed{0, "zol::kx::resource::geometry::KxCurve::isClosed", curveFile, 0};
inline constexpr std::string_view isClosedMessage = "isClosed() not implemented for class: ";
inline constexpr ReportSite is2d{0, "zol::kx::resource::geometry::KxCurve::is2d", curveFile, 0};
inline constexpr std::string_view is2dMessage = "is2d() not implemented for class: ";
// The function in the site is getAsIndexedPolyCurve, while its message begins with
// asIndexedPolyCurve(). A filter by function and a filter by text need different words.
inline constexpr ReportSite asIndexedPolyCurve{0, "zol::kx::resource::geometry::KxCurve::getAsIndexedPolyCurve",
                                               curveFile, 0};
inline constexpr std::string_view asIndexedPolyCurveMessage = "asIndexedPolyCurve() not implemented for class: ";
// Separate from curve2d: this operation asks for a closed curve, so a class may offer the one and
// not the other.
inline constexpr ReportSite closedCurve2dGet{0, "zol::kx::resource::geometry::KxCurve::closedCurve2dGet", curveFile,
                                             0};
inline constexpr std::string_view closedCurve2dGetMessage =
    "closedCurve2dGet(const zol::kx::KxParams&) not implemented for class: ";
inline constexpr ReportSite curve2d{0, "zol::kx::resource::geometry::KxCurve::curve2d", curveFile, 0};
// Written without parentheses after the function name, as is curveGetMessage, whereas the other
// messages of this group have them. A common pattern for all of them must accept both forms.
inline constexpr std::string_view curve2dMessage = "curve2d not implemented for class: ";
inline constexpr ReportSite curveGet{0, "zol::kx::resource::geometry::KxCurve::curveGet", curveFile, 0};
inline constexpr std::string_view curveGetMessage = "curveGet not implemented for class: ";
inline constexpr ReportSite ocCurve{0, "zol::kx::resource::geometry::KxCurve::ocCurve", curveFile, 0};
inline constexpr std::string_view ocCurveMessage = "ocCurve() not implemented for class: ";
/// A curve of fewer than two points cannot make a wire.
inline constexpr FixedReport discretizedCurveTooShort{
    {0, "zol::kx::resource::geometry::KxCurve::ocDiscretizedCurve", curveFile, 0},
    "Assertion failed: need at least 2 points."};
}  // namespace zol::kx::reports::curves

// --- Surfaces and topology to the solid kernel ------------------------------------

namespace zol::kx::reports::surfaces {
// The only operation in this group. As with the curve base class, site and unfinished text are
// joined once the class name is known.
inline constexpr ReportSite ocSurface{0, "zol::kx::resource::geometry::KxSurface::ocSurface",
                                      "Resource/Geometry/KxSurface", 0};
inline constexpr std::string_view ocSurfaceMessage = "ocSurface() not implemented for class: ";
}  // namespace zol::kx::reports::surfaces

// --- Trimmed, composite and B-spline curves; surfaces to the solid kernel --------------

namespace zol::kx::reports::trimmedcurve {
// The names file, curve2d, curveGet and is2d recur in other namespaces of this header with other
// values. Qualify them, or import one namespace at a time; with two imported the short names
// become ambiguous.
inline constexpr std::string_view file = "Resource/Geometry/KxTrimmedCurve";
// Site of the attribute check. Its three reports each name one required attribute, so a curve
// lacking both trims can be described exactly by two reports.
inline constexpr ReportSite validate{0, "zol::kx::resource::geometry::KxTrimmedCurve::validateAttributes", file, 0};
inline constexpr ReportSite curve2d{0, "zol::kx::resource::geometry::KxTrimmedCurve::curve2d", file, 0};
inline constexpr ReportSite curveGet{0, "zol::kx::resource::geometry::KxTrimmedCurve::curveGet", file, 0};
inline constexpr ReportSite is2d{0, "zol::kx::resource::geometry::KxTrimmedCurve::is2d", file, 0};
inline constexpr ReportSite ocCurve{0, "zol::kx::resource::geometry::KxTrimmedCurve::ocCurve", file, 0};
inline constexpr FixedReport basisCurveRequired{validate, "KxTrimmedCurve::BasisCurve is required"};
inline constexpr FixedReport trim1Required{validate, "KxTrimmedCurve::Trim1 is required"};
inline constexpr FixedReport trim2Required{validate, "KxTrimmedCurve::Trim2 is required"};
// The curve is itself a trimmed one; this text is about a further trimming asked for by the caller
// of curve2d. Reversal has a separate report, so the two requests can be told apart.
inline constexpr FixedReport curve2dTrimming{curve2d, "KxTrimmedCurve::curve2d not implemented for trimming"};
inline constexpr FixedReport curve2dReverse{curve2d, "KxTrimmedCurve::curve2d not implemented for reverse"};
// Same restriction as for curve2d, but for curveGet. The function name occurs in the site and
// again in the message, so a rename touches both.
inline constexpr FixedReport curveGetTrimming{curveGet, "KxTrimmedCurve::curveGet not implemented for trimming"};
inline constexpr FixedReport curveGetReverse{curveGet, "KxTrimmedCurve::curveGet not implemented for reverse"};
// Absence of the basis curve has different texts depending on the operation: this one from is2d,
// the next from ocCurve, and basisCurveRequired from the attribute check.
inline constexpr FixedReport basisCurveNull{is2d, "KxTrimmedCurve::BasisCurve should not be null"};
inline constexpr FixedReport basisCurveMissing{ocCurve, "KxTrimmedCurve::BasisCurve missing."};
// Two trims at the same parameter, for example 2.0 and 2.0, leave no range between them from which
// a piece of curve could be cut.
inline constexpr FixedReport equalParameters{ocCurve, "Cannot use equal parameters"};
/// A trimming select that holds neither a parameter nor a point.
inline constexpr FixedReport trimOfNoKind{ocCurve, "Not of correct type"};
/// A trimming point for which the kernel finds no parameter on the basis curve.
inline constexpr FixedReport trimPointOffCurve{ocCurve, "Trimming point is not on the basis curve"};
/// The kernel refused the trimmed curve.
inline constexpr FixedReport kernelRefused{ocCurve, "Could not create OpenCascade trimmed curve."};
}  // namespace zol::kx::reports::trimmedcurve

namespace zol::kx::reports::compositecurve {
// Same short name as in the namespace before, with another path. It serves the composite curve
// itself; the segment classes at the end of this group give their paths in place.
inline constexpr std::string_view file = "Resource/Geometry/KxCompositeCurve";
// The function behind this name is curvePrivate. The checks on how the segments meet are reported
// from here, whichever operation asked for the curve.
inline constexpr ReportSite join{0, "zol::kx::resource::geometry::KxCompositeCurve::curvePrivate", file, 0};
inline constexpr ReportSite curve2d{0, "zol::kx::resource::geometry::KxCompositeCurve::curve2d", file, 0};
inline constexpr ReportSite curveGet{0, "zol::kx::resource::geometry::KxCompositeCurve::curveGet", file, 0};
inline constexpr ReportSite is2d{0, "zol::kx::resource::geometry::KxCompositeCurve::is2d", file, 0};
inline constexpr ReportSite isClosed{0, "zol::kx::resource::geometry::KxCompositeCurve::isClosed", file, 0};
// Site of the rule about transition codes. It is separate from join because a transition code is a
// stored statement about continuity, while join compares the actual end points.
inline constexpr ReportSite transitions{
    0, "zol::kx::resource::geometry::KxCompositeCurve::assertThatAllSegmentsButTheLastOneHaveContinuousTransistion", file,
    0};
// One text for three sites: joining, the dimension query and the transition check. The reports
// made from it differ only in their site, so the message alone does not tell which operation met
// the gap.
inline constexpr std::string_view segmentNotSetMessage = "There is a Segment which is not set.";
// Reported when the caller needs a closed curve and this one is open. It is a demand of the
// request; an open composite curve is not wrong in itself.
inline constexpr FixedReport notClosed{join, "Assertion failed: expect to have a closed curve"};
inline constexpr FixedReport joinSegmentNotSet{join, segmentNotSetMessage};
// SameSense decides which end of a parent curve counts as its start. With SameSense false a parent
// running from A to B is traversed from B to A, so the next segment has to start at A.
inline constexpr FixedReport segmentsNotJoined{
    join, "By informal proposition: when traversed in the direction indicated by SameSense, the segments shall join "
          "end-to-end"};
// Closes the ring after the inner joints. For segments A to B, B to C and C to D the inner joints
// are right, yet the curve is closed only if D equals A.
inline constexpr FixedReport lastNotJoinedToFirst{join,
                                                  "end of last segment does not join with very first point in over-all curve"};
// Applies to a trimming requested for the whole composite curve. Segments whose parents are
// trimmed curves are a different matter and are not meant by this text.
inline constexpr FixedReport curve2dTrimming{curve2d, "KxCompositeCurve::curve2d not implemented for trimming"};
inline constexpr FixedReport curve2dReverse{curve2d, "KxCompositeCurve::curve2d not implemented for reverse"};
inline constexpr FixedReport curveGetTrimming{curveGet, "KxCompositeCurve::curveGet not implemented for trimming"};
inline constexpr FixedReport curveGetReverse{curveGet, "KxCompositeCurve::curveGet not implemented for reverse"};
// First of two levels in the dimension query: here the entry holds no segment, in the next report
// the segment exists but has no ParentCurve to ask.
inline constexpr FixedReport is2dSegmentNotSet{is2d, segmentNotSetMessage};
inline constexpr FixedReport is2dParentNotSet{is2d, "There is a Segment for which its ParentCurve is not set."};
// In IFC the transition code of the last segment tells whether a composite curve is closed.
// Without that segment the question has no answer, hence a text of its own instead of the shared
// one.
inline constexpr FixedReport lastSegmentNotSet{isClosed, "The last Segment is not set."};
inline constexpr FixedReport transitionSegmentNotSet{transitions, segmentNotSetMessage};
// An open curve may end in DISCONTINUOUS because nothing follows its last segment. Any earlier
// segment with that code would contradict the rule that the pieces form one connected curve.
inline constexpr FixedReport discontinuous{
    transitions, "By formal proposition, no transition code of a Segment should be DISCONTINUOUS (except for the last "
                 "segment of an open curve)"};

// The base class of segments has its own pair of sites and unfinished texts. The composite curve
// segment below has finished ones, since there the fault is a missing attribute and not a missing
// implementation.
inline constexpr ReportSite segmentCurve2d{0, "zol::kx::resource::geometry::KxSegment::curve2d", "Resource/Geometry/KxSegment",
                                           0};
inline constexpr std::string_view segmentCurve2dMessage = "KxSegment::curve2d is not implemented for ";
inline constexpr ReportSite segmentCurve{0, "zol::kx::resource::geometry::KxSegment::curve", "Resource/Geometry/KxSegment", 0};
inline constexpr std::string_view segmentCurveMessage = "KxSegment::curve is not implemented for ";
// The 2D and the general request have separate reports that differ in the site and in the function
// named at the end of the text.
inline constexpr FixedReport parentCurveMissing2d{
    {0, "zol::kx::resource::geometry::KxCompositeCurveSegment::curve2d", "Resource/Geometry/KxCompositeCurveSegment", 0},
    "Assertion failed: Expect to have ParentCurve set when requesting curve2d()"};
inline constexpr FixedReport parentCurveMissing{
    {0, "zol::kx::resource::geometry::KxCompositeCurveSegment::curve", "Resource/Geometry/KxCompositeCurveSegment", 0},
    "Assertion failed: Expect to have ParentCurve set when requesting curve()"};
}  // namespace zol::kx::reports::compositecurve

namespace zol::kx::reports::bspline {
// Shared by the refusal of the kernel and by a missing control point. The rational curve is
// another class, so its report carries its own site.
inline constexpr ReportSite curve{0, "zol::kx::resource::geometry::KxBSplineCurveWithKnots::ocCurve",
                                  "Resource/Geometry/KxBSplineCurveWithKnots", 0};
// The outcome of the kernel call, as opposed to curvePoleMissing, which concerns the input and is
// known before the kernel is asked.
inline constexpr FixedReport curveRefused{curve, "Could not create OpenCascade bspline curve."};
/// A control point entry that holds no point: the curve is not built.
inline constexpr FixedReport curvePoleMissing{curve, "Missing KxBSplineCurve::ControlPointsList"};
inline constexpr FixedReport rationalCurveRefused{
    {0, "zol::kx::resource::geometry::KxRationalBSplineCurveWithKnots::ocCurve",
     "Resource/Geometry/KxRationalBSplineCurveWithKnots", 0},
    "Could not create OpenCascade rational bspline curve."};
// Names a missing capability and not bad data: the same spline gives the same report however it is
// changed.
inline constexpr FixedReport setSpline{
    {0, "zol::kx::resource::geometry::KxBSplineCurveWithKnots::setSpline", "Resource/Geometry/KxBSplineCurveWithKnots", 0},
    "Not able to set spline. Missing Core implementation"};
// Surface counterpart of the curve site, with the same division: one report for a missing control
// point, one for a refusal by the kernel, and a separate class for the rational form.
inline constexpr ReportSite surface{0, "zol::kx::resource::geometry::KxBSplineSurfaceWithKnots::ocSurface",
                                    "Resource/Geometry/KxBSplineSurfaceWithKnots", 0};
inline constexpr FixedReport surfaceRefused{surface, "Could not create OpenCascade bspline surface."};
// The text names the attribute of the surface class, KxBSplineSurface::ControlPointsList, while
// the site names the derived class with knots in which the surface is built.
inline constexpr FixedReport surfacePoleMissing{surface, "Missing KxBSplineSurface::ControlPointsList"};
inline constexpr FixedReport rationalSurfaceRefused{
    {0, "zol::kx::resource::geometry::KxRationalBSplineSurfaceWithKnots::ocSurface",
     "Resource/Geometry/KxRationalBSplineSurfaceWithKnots", 0},
    "Could not create OpenCascade rational bspline surface."};
}  // namespace zol::kx::reports::bspline

namespace zol::kx::reports::surfacekernel {
// A notice more than a refusal: the text announces that work goes on with the standard coordinate
// system. Do not treat it like planeRefused, after which there is no surface.
inline constexpr FixedReport planeWithoutPosition{
    {0, "zol::kx::resource::geometry::KxPlane::ocSurface", "Resource/Geometry/KxPlane", 0},
    "Position() of plane is not set. Will assume standard coordinate system now."};
inline constexpr FixedReport planeRefused{
    {0, "zol::kx::resource::geometry::KxPlane::ocSurface", "Resource/Geometry/KxPlane", 0},
    "Could not create OpenCascade plane."};
// Kernel refusal for the cylinder. Planes, cylinders, extrusions and revolutions each have their
// own wording, so the kind of surface can be read from the text.
inline constexpr FixedReport cylinderRefused{
    {0, "zol::kx::resource::geometry::KxCylindricalSurface::ocSurface", "Resource/Geometry/KxCylindricalSurface", 0},
    "Could not create OpenCascade cylindrical surface."};

// Shared by the four reports of the extrusion: two for missing attributes, one for an unsupported
// attribute and one for a refusal by the kernel.
inline constexpr ReportSite extrusion{0, "zol::kx::resource::geometry::KxSurfaceOfLinearExtrusion::ocSurface",
                                      "Resource/Geometry/KxSurfaceOfLinearExtrusion", 0};
inline constexpr FixedReport extrusionWithoutCurve{extrusion, "Missing SweptCurve on KxSurfaceOfLinearExtrusion"};
// Position is an optional attribute that this operation does not support. Ignoring it silently
// would put the surface in the wrong place, so its presence needs a report.
inline constexpr FixedReport extrusionWithPosition{extrusion,
                                                   "KxSurfaceOfLinearExtrusion::ocSurface does not support explicit Position"};
// Has no counterpart among the reports of the revolution: an extrusion needs a direction along
// which the curve is swept.
inline constexpr FixedReport extrusionWithoutDirection{extrusion, "Missing KxSurfaceOfLinearExtrusion::ExtrudedDirection"};
inline constexpr FixedReport extrusionRefused{extrusion, "Could not create OpenCascade surface of linear extrusion."};

// Mirrors the extrusion with the same names for curve, Position and refusal, so the two blocks can
// be compared line by line.
inline constexpr ReportSite revolution{0, "zol::kx::resource::geometry::KxSurfaceOfRevolution::ocSurface",
                                       "Resource/Geometry/KxSurfaceOfRevolution", 0};
inline constexpr FixedReport revolutionWithoutCurve{revolution, "Missing SweptCurve on KxSurfaceOfRevolution"};
inline constexpr FixedReport revolutionWithPosition{revolution,
                                                    "KxSurfaceOfRevolution::ocSurface does not support explicit Position"};
inline constexpr FixedReport revolutionRefused{revolution, "Could not create OpenCascade surface of revolution."};

// Box, drawing and shape of a bounded plane can meet the same faults. Therefore three sites stand
// next to free texts, and the reporting code picks the pair, instead of one FixedReport for each
// combination.
inline constexpr std::string_view boundedPlaneFile = "Resource/Geometry/KxCurveBoundedPlane";
inline constexpr ReportSite boundedPlaneBox{0, "zol::kx::resource::geometry::KxCurveBoundedPlane::boundingBox",
                                            boundedPlaneFile, 0};
inline constexpr ReportSite boundedPlaneDraw{0, "zol::kx::resource::geometry::KxCurveBoundedPlane::draw", boundedPlaneFile,
                                             0};
inline constexpr ReportSite boundedPlaneShape{0, "zol::kx::resource::geometry::KxCurveBoundedPlane::ocRepresentation",
                                              boundedPlaneFile, 0};
// The outer boundary limits the face. Without it the plane would be unbounded, so there is nothing
// finite to measure, draw or build.
inline constexpr std::string_view outerBoundaryNotSet = "Outer boundary not set";
inline constexpr std::string_view basisSurfaceNotSet = "Basis surface not set";
// One step further than basisSurfaceNotSet: the surface exists, but its position does not, so the
// boundary cannot be placed in space.
inline constexpr std::string_view surfacePositionNotSet = "Invalid KxCurveBoundedPlane. Missing surface position.";
/// An entry of InnerBoundaries that holds no curve: left out.
inline constexpr std::string_view innerBoundaryNotSet = "Missing KxCurveBoundedPlane::InnerBoundaries";
/// A boundary that gives no wire, or a face the kernel refused.
inline constexpr std::string_view faceRefused = "Could not create OpenCascade face of KxCurveBoundedPlane.";
}  // namespace zol::kx::reports::surfacekernel

// --- Points, vectors, planes, polylines, lines and conics evaluated --------------------

namespace zol::kx::reports::elementarycurves {
// Polylines, lines, circles and ellipses share this namespace, so the names carry the curve type
// as a prefix. Without it, sites such as curve2d and draw would collide.
inline constexpr std::string_view polylineFile = "Resource/Geometry/KxPolyline";
// Not bound to a site, because an empty entry in the point list can be met by several of the
// operations below. Only ocCurve has its own wording for it, in polylineOcMissingPoint.
inline constexpr std::string_view polylineMissingPoint = "There is a non-existent point in this Polyline";
inline constexpr ReportSite polylineIs2d{0, "zol::kx::resource::geometry::KxPolyline::is2d", polylineFile, 0};
// The inner function behind the 2D curve. Its three reports are preconditions that its callers
// have to meet; polylineCurve2d is the site of the calling level.
inline constexpr ReportSite polylineCurve2dPrivate{0, "zol::kx::resource::geometry::KxPolyline::curve2dPrivate",
                                                   polylineFile, 0};
inline constexpr ReportSite polylineCurve2d{0, "zol::kx::resource::geometry::KxPolyline::curve2d", polylineFile, 0};
inline constexpr ReportSite polylineCurveGet{0, "zol::kx::resource::geometry::KxPolyline::curveGet", polylineFile, 0};
// Collecting the points between two trims is a step of its own, so a fault found there can be told
// from one found in curveGet itself.
inline constexpr ReportSite polylineCollect{0, "zol::kx::resource::geometry::KxPolyline::collectPointsBetween",
                                            polylineFile, 0};
inline constexpr ReportSite polylineTransform{0, "zol::kx::resource::geometry::KxPolyline::transform", polylineFile, 0};
inline constexpr ReportSite polylineBoundingBox{0, "zol::kx::resource::geometry::KxPolyline::boundingBox", polylineFile,
                                                0};
inline constexpr ReportSite polylinePlanarBox{0, "zol::kx::resource::geometry::KxPolyline::planarBox", polylineFile, 0};
inline constexpr ReportSite polylineDraw{0, "zol::kx::resource::geometry::KxPolyline::draw", polylineFile, 0};
inline constexpr ReportSite polylineOcCurve{0, "zol::kx::resource::geometry::KxPolyline::ocCurve", polylineFile, 0};
inline constexpr FixedReport polylineNot2d{polylineCurve2dPrivate, "Assertion failed: expect to be called only for 2d curve"};
// Leaving out the last point is harmless only when it repeats the first: A, B, C, A becomes A, B,
// C. On an open polyline A, B, C the same step would lose the real corner C.
inline constexpr FixedReport polylineOmitOpen{
    polylineCurve2dPrivate, "Assertion failed: in case to omit the last point, the curve itself should be closed"};
inline constexpr FixedReport polylineNoPoints{polylineCurve2dPrivate, "Assertion failed: Expect to have non-empty Points()"};
// Trimming needs both ends or neither. A start without an end, or an end without a start, falls
// under this text.
inline constexpr std::string_view polylineTrimOneEnd =
    "KxPolyline::curveGet trimming on only one of the ends is not implemented";
// Trims given as points are not covered by this text; it concerns those given as a curve
// parameter.
inline constexpr std::string_view polylineTrimByParameter = "KxPolyline::curveGet trimming by parameter is not implemented";
// Reported for the planar box when the curve as a whole cannot be used, whereas the next report
// gives the number of points as the reason.
inline constexpr FixedReport polylineInvalidCurve{polylinePlanarBox, "Invalid curve."};
inline constexpr FixedReport polylinePlanarTooShort{polylinePlanarBox, "Assertion failed: need at least 2 points."};
// The drawing text speaks of no points at all, while planar box and kernel curve ask for at least
// two. A polyline of one point therefore falls under the latter two texts and not under this one.
inline constexpr FixedReport polylineDrawEmpty{polylineDraw, "There are no points."};
inline constexpr FixedReport polylineOcTooShort{polylineOcCurve, "KxPolyline should have more than one point"};
// The same condition as polylineMissingPoint with other words. Code that looks for missing points
// by text has to know both.
inline constexpr FixedReport polylineOcMissingPoint{polylineOcCurve, "KxPolyline::Points had a nullptr"};

// The two texts for a missing direction and a missing point are shared by the line sites; only the
// mismatch of dimensions is tied to drawing.
inline constexpr std::string_view lineFile = "Resource/Geometry/KxLine";
inline constexpr ReportSite lineCurve2d{0, "zol::kx::resource::geometry::KxLine::curve2d", lineFile, 0};
inline constexpr ReportSite lineCurveGet{0, "zol::kx::resource::geometry::KxLine::curveGet", lineFile, 0};
inline constexpr ReportSite lineDraw{0, "zol::kx::resource::geometry::KxLine::draw", lineFile, 0};
inline constexpr ReportSite lineTransform{0, "zol::kx::resource::geometry::KxLine::transform", lineFile, 0};
inline constexpr std::string_view lineWithoutDir = "KxLine::Dir should have a direction";
inline constexpr std::string_view lineWithoutPnt = "KxLine::Pnt should have a value";
// A point (1, 2) and a vector (0, 0, 1) cannot be added component by component, so the line has no
// second point to draw to.
inline constexpr FixedReport lineDimensionsDiffer{lineDraw, "Dimension of point and vector must be equal."};

// Path for the circle sites. Several texts of this block stay free of a site, since the 2D,
// general and closed variants can all need them.
inline constexpr std::string_view circleFile = "Resource/Geometry/KxCircle";
inline constexpr ReportSite circleCurve2d{0, "zol::kx::resource::geometry::KxCircle::curve2d", circleFile, 0};
inline constexpr ReportSite circleCurveGet{0, "zol::kx::resource::geometry::KxCircle::curveGet", circleFile, 0};
inline constexpr ReportSite circleClosedCurve2dGet{0, "zol::kx::resource::geometry::KxCircle::closedCurve2dGet",
                                                   circleFile, 0};
// A circle of radius 2 scaled by 1 in x and by 3 in y would have half-widths 2 and 6. That is an
// ellipse, which one Radius cannot express.
inline constexpr FixedReport circleTransformNonUniform{
    {0, "zol::kx::resource::geometry::KxCircle::transform", circleFile, 0}, "Non uniform scale"};
// The radius must be greater than zero, so 0 is refused along with negative values.
inline constexpr std::string_view circleNotPositive = "Circle should have positive radius";
// Used again by the two ellipse reports below, so it has to stay above them and a change of its
// wording alters those reports too.
inline constexpr std::string_view curveHas3dPoints = "Curve has 3d points";
// On a closed curve equal trims are ambiguous: start and end at 90 degrees could mean no arc or a
// full turn.
inline constexpr std::string_view circleEqualTrims =
    "By informal proposition on IfcTrimmedCurve, trimming points/parameters for a KxCircle should not be equal.";
/// Thrown (std::invalid_argument) by the circle's solid-kernel curve.
inline constexpr char circleMirrorThrown[] =
    "incoming placement is mirror: Open Cascade gp_Ax2 does not allow for mirroring";

inline constexpr std::string_view ellipseFile = "Resource/Geometry/KxEllipse";
// The curve is first described in the ellipse's own axes, before the placement is applied.
// Semi-axes and trims are checked at that stage, so these three reports do not depend on the
// position.
inline constexpr ReportSite ellipseUnpositioned{0, "zol::kx::resource::geometry::KxEllipse::getUnpositionedCurve",
                                                ellipseFile, 0};
// Each semi-axis has its own report, because either may be wrong while the other is right, as with
// 5 and 0.
inline constexpr FixedReport ellipseSemiAxis1NotPositive{ellipseUnpositioned, "Ellipse should have positive SemiAxis1"};
inline constexpr FixedReport ellipseSemiAxis2NotPositive{ellipseUnpositioned, "Ellipse should have positive SemiAxis2"};
inline constexpr FixedReport ellipseEqualTrims{
    ellipseUnpositioned,
    "By informal proposition on IfcTrimmedCurve, trimming points/parameters for a KxEllipse should not be equal."};
// The inverse placement brings the trim point into the plane of the ellipse, where z must vanish.
// A point that arrives as (3, 0, 0.5) lies off that plane, so no angle can be read from x and y
// alone.
inline constexpr FixedReport ellipseTrimPointOffPlane{
    {0, "zol::kx::resource::geometry::KxEllipse::getTrimAngle", ellipseFile, 0},
    "Point trim point should be 2d after applied inverse placement matrix."};
inline constexpr FixedReport ellipseCurve2d3d{{0, "zol::kx::resource::geometry::KxEllipse::curve2d", ellipseFile, 0},
                                              curveHas3dPoints};
inline constexpr FixedReport ellipseClosedCurve2d3d{
    {0, "zol::kx::resource::geometry::KxEllipse::closedCurve2dGet", ellipseFile, 0}, curveHas3dPoints};
// Two restrictions are reported from here: mirroring, and scaling that differs between directions.
// The text of the second equals that of the circle, and only the site tells them apart.
inline constexpr ReportSite ellipseTransform{0, "zol::kx::resource::geometry::KxEllipse::transform", ellipseFile, 0};
inline constexpr FixedReport ellipseTransformMirror{ellipseTransform, "Must fixed implementation if mirror should be allowed"};
inline constexpr FixedReport ellipseTransformNonUniform{ellipseTransform, "Non uniform scale"};
// Stricter than circle and ellipse: the text of the conic base class rules out scaling altogether,
// so even a uniform factor of 2 falls under it.
inline constexpr FixedReport conicTransformScaled{
    {0, "zol::kx::resource::geometry::KxConic::transform", "Resource/Geometry/KxConic", 0},
    "Can't use scale or mirroring"};

// The same name and text as in surfacekernel, but with transform as its function instead of
// ocSurface. Qualify the name, since picking the wrong one would still compile and only misstate
// the origin.
inline constexpr FixedReport planeWithoutPosition{
    {0, "zol::kx::resource::geometry::KxPlane::transform", "Resource/Geometry/KxPlane", 0},
    "Position() of plane is not set. Will assume standard coordinate system now."};
}  // namespace zol::kx::reports::elementarycurves

// --- Indexed poly curves: the pen, rounded corners, reading back and drawing -------

namespace zol::kx::reports::polycurve {
// Repeats the path in indexedpolycurve::file for the same class. That namespace covers the segment
// walk and the closedness of points, this one building, rounding, evaluation and drawing.
inline constexpr std::string_view file = "Resource/Geometry/KxIndexedPolyCurve";
// The pen has an order of calls: startAt begins a curve, lineTo and arcTo extend it, and one of
// the closing functions ends it. The sites follow that order, and the reports say which step was
// out of place.
inline constexpr ReportSite startAt{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::startAt", file, 0};
// The check common to extending by line and by arc. Its reports carry this site and not that of
// lineTo or arcTo.
inline constexpr ReportSite canCall{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::canCallLineOrArcTo", file, 0};
inline constexpr ReportSite lineTo{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::lineTo", file, 0};
inline constexpr ReportSite arcTo{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::arcTo", file, 0};
// Closing by line and closing by arc have separate sites but share the text closeOutOfOrder.
inline constexpr ReportSite closeWithLine{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::closeWithLine", file, 0};
inline constexpr ReportSite closeWithArc{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::closeWithArc", file, 0};
inline constexpr ReportSite setRounded{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::setRounded", file, 0};
// Computes the points of one rounded corner, while setRounded treats the whole outline. A corner
// with bad points is reported here, an outline without points there.
inline constexpr ReportSite arcCurvePoints{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::getArcCurvePoints",
                                           file, 0};
// The reports built on this site speak of curve2d in their text, so function and message name
// different operations. Compare both when tracing one.
inline constexpr ReportSite profile{
    0, "zol::kx::resource::geometry::KxIndexedPolyCurve::closed2dCurveWithEdgeInformation", file, 0};
inline constexpr ReportSite curveGet{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::curveGet", file, 0};
inline constexpr ReportSite is2d{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::is2d", file, 0};
inline constexpr ReportSite isClosed{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::isClosed", file, 0};
inline constexpr ReportSite draw{0, "zol::kx::resource::geometry::KxIndexedPolyCurve::draw", file, 0};
// Drawing is split by data: this function handles a curve without segments, the next one a curve
// with them, and drawPoints the points themselves.
inline constexpr ReportSite drawPolyline{
    0, "zol::kx::resource::geometry::KxIndexedPolyCurve::drawPolylineFromCartesianPointList", file, 0};
inline constexpr ReportSite drawSegments{
    0, "zol::kx::resource::geometry::KxIndexedPolyCurve::drawCurveContainingSegments", file, 0};
inline constexpr ReportSite drawPoints{
    0, "zol::kx::resource::geometry::KxIndexedPolyCurve::drawPolylineOrPolygonFromPoints", file, 0};

// The exact opposite of the next report. Starting demands that no point list exists yet, extending
// demands that one does, so a second startAt on the same curve breaks the first rule.
inline constexpr FixedReport pointListExists{startAt, "Point list not should exist"};
inline constexpr FixedReport noPointListToExtend{canCall, "Point list should exist"};
// The pen works with two coordinates for a point. A curve on a 3D point list would lack the third
// one for the added point.
inline constexpr FixedReport notA2dCurve{canCall, "Should only be used with 2d curve"};
// Free of a site because both closing functions use it. The text calls the first step beginAt,
// while the function in the sites is startAt.
inline constexpr std::string_view closeOutOfOrder =
    "This function should only be called after a sequence of beginAt, lineTo and arcTo";
/// Segments present but holding none: there is no last segment to extend.
inline constexpr std::string_view emptySegments = "Segments are present but empty: nothing is added";
/// No arc of the radius joins the two points; the piece is drawn straight.
inline constexpr std::string_view noArc = "No circular arc of this radius joins the points: a straight line is used";
// An outline without points has no corners, so rounding has nothing to work on and nothing is
// changed.
inline constexpr FixedReport roundedWithoutPoints{setRounded, "No points given: nothing to round"};
inline constexpr FixedReport invalidCorner{arcCurvePoints, "Invalid points given"};
// An arc needs a start, a point in between and an end, so a list such as (1, 2) or (1, 2, 3, 4) is
// refused. Two points alone would fit infinitely many arcs.
inline constexpr FixedReport arcIndexFromList{
    {0, "zol::kx::resource::geometry::KxArcIndex::KxArcIndex", "Resource/Geometry/KxArcIndex", 0},
    "KxArcIndex: 'User-Defined' Constructor from vector expects exactly 3 indexes"};

inline constexpr FixedReport curve2dTrimming{profile, "KxIndexedPolyCurve::curve2d not implemented for trimming"};
inline constexpr FixedReport curve2dReverse{profile, "KxIndexedPolyCurve::curve2d not implemented for reverse"};
inline constexpr FixedReport curveGetTrimming{curveGet, "KxIndexedPolyCurve::curveGet not implemented for trimming"};
inline constexpr FixedReport curveGetReverse{curveGet, "KxIndexedPolyCurve::curveGet not implemented for reverse"};
// Left without a site, since more than one operation can find the curve without its list. The
// drawing text neitherPointList is for a list that is neither of the two known kinds.
inline constexpr std::string_view noPointList = "There is not point list defined.";
// Guards the choice made for drawing: with segments present, joining the points in list order
// would ignore the arcs and the order that the segments prescribe.
inline constexpr FixedReport drawPolylineWithSegments{drawPolyline,
                                                      "Expect only to be called if Segments() are not given"};
// Reverse of the report above. Without segments the curve should have been handled earlier, so
// arriving here means that the choice between the two functions went wrong.
inline constexpr FixedReport drawSegmentsWithoutSegments{
    drawSegments, "Expect that for the case of missing Segments(), the curve was already drawn"};
inline constexpr std::string_view neitherPointList = "Expect to have either 2d or 3d point list, nothing is drawn";
// The lower limit for open and closed curves alike. A closed one must also satisfy the stricter
// rule that follows.
inline constexpr FixedReport drawTooFewPoints{
    drawPoints, "There are less than two points: cannot draw a (closed or open) polygonal curve"};
// Counted without the repeated end point: A, B, A has three entries but only two corners and is
// refused, while A, B, C, A leaves three and passes.
inline constexpr FixedReport drawClosedTooFewPoints{
    drawPoints,
    "For a closed polygonal curve, there must at least be 3 points (excluding the duplicated start/end point"};
// Only neighbours matter. A, A, B breaks the rule, since the piece from A to A has no direction;
// A, B, A does not break it, though the count for closed curves may.
inline constexpr FixedReport drawRepeatedPoint{
    drawPoints, "By informal proposition of IfcIndexedPolyCurve, there must not be consecutive points which are equal"};
}  // namespace zol::kx::reports::polycurve

// --- Placed items: moving placements and operators, mapped items, processor queries --

namespace zol::kx::reports::placeditems {
/// A 3D placement moved by a mirroring matrix.
inline constexpr FixedReport placementTransformMirror{
    {0, "zol::kx::resource::geometry::KxAxis2Placement3D::transform", "Resource/Geometry/KxAxis2Placement3D", 0},
    "Assertion failed in transform: by formal propositions, placements must not allow mirroring"};
/// A uniform 3D operator moved by a matrix that scales its axes differently.
inline constexpr FixedReport operatorUniformOnly{
    {0, "zol::kx::resource::geometry::KxCartesianTransformationOperator3D::transform",
     "Resource/Geometry/KxCartesianTransformationOperator3D", 0},
    "KxCartesianTransformationOperator3D can only be uniform. You can use KxCartesianTransformationOperator3DNonUniform"};
/// A mapped item reached again while it is being drawn.
inline constexpr FixedReport circularMappedItem{
    {0, "zol::kx::resource::geometry::KxMappedItem::draw", "Resource/Geometry/KxMappedItem", 0},
    "Circular dependency in mapped item"};

// Shared by the two reports below, which differ only in the function named by the site. It
// concerns the setup of the host and not the geometry of the item.
inline constexpr std::string_view noProcessor = "No KxComplexGeometryProcessorInterface implementation set.";
inline constexpr FixedReport noProcessorForSurfaces{
    {0, "zol::kx::resource::geometry::KxRepresentationItem::getSurfaces", "Resource/Geometry/KxRepresentationItem", 0},
    noProcessor};
// Measuring the distance needs the same processor as fetching surfaces. Both sites belong to the
// representation item base class, so the report does not name the concrete class asked.
inline constexpr FixedReport noProcessorForDistance{
    {0, "zol::kx::resource::geometry::KxRepresentationItem::getDistanceToOtherItem",
     "Resource/Geometry/KxRepresentationItem", 0},
    noProcessor};
}  // namespace zol::kx::reports::placeditems

// --- Numbers refused before they reach the solid kernel, and its failed measures ------------

namespace zol::kx::reports::geometrychecks {
// The limit is inclusive: 1e9 and -1e9 are accepted, while 1.1e9, infinity and NaN are not. A NaN
// compares false with any number, so a check written as "greater than the limit" would let it
// through. The text has no site here and must be paired with one when it is reported.
inline constexpr std::string_view numberOutOfRange =
    "Assertion failed: every number of the geometry must be finite and of magnitude at most 1e9; the item is left out";
/// Global properties of a shape the kernel could not measure.
inline constexpr std::string_view geometricItemFile = "Resource/Geometry/KxGeometricRepresentationItem";
// Only the site is fixed here; the message has to come from the reporting code. The same holds for
// the net area.
inline constexpr ReportSite volume{0, "zol::kx::resource::geometry::KxGeometricRepresentationItem::getVolume",
                                   geometricItemFile, 0};
inline constexpr ReportSite netArea{0, "zol::kx::resource::geometry::KxGeometricRepresentationItem::getNetArea",
                                    geometricItemFile, 0};
}  // namespace zol::kx::reports::geometrychecks

// --- The shape memoizer ----------------------------------------------------------------

namespace zol::kx::reports::opencascade {
/// A poly loop that cannot make a closed wire.
inline constexpr ReportSite memoizerWire{0, "zol::kx::ocMemoizer::getWire", "HelperFunctionsOC", 0};
// Concerns the plain number of entries in the loop. The next report counts different points, so a
// loop may pass this one and still fail there.
inline constexpr FixedReport loopTooFewPoints{memoizerWire, "Not enough points in KxPolyLoop."};
// A loop A, A, B, B has four entries but only two different points. It encloses no area, as a
// closed outline needs at least three corners.
inline constexpr FixedReport loopTooFewUniquePoints{memoizerWire, "Not enough unique points in KxPolyLoop."};
}  // namespace zol::kx::reports::opencascade
