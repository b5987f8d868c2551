#pragma once
// The texts of the reports of the geometry kernel: kind, function, file, line
// and fixed messages, as hosts and tests compare them (see KxReportSite.h).

#include <string_view>

#include "KxReportSite.h"

namespace zol::kx::geometrykernel::texts {

inline constexpr std::string_view cutFailed = "OpenCascade boolean 'cut' operation failed.";
inline constexpr std::string_view cutNull =
    "OpenCascade boolean 'cut' operation did not fail, but the resulting shape is Null.";
// A boolean operation (cut, common or fuse) that the kernel is not left to
// run: reported from the guarded construction, like the kernel's own
// failures, and handled like them (a cut keeps its operand uncut).
inline constexpr std::string_view booleanStopped =
    "OpenCascade boolean operation was stopped: it ran out of its time budget.";
inline constexpr std::string_view booleanOperandTooLarge =
    "OpenCascade boolean operation was not run: an operand is too large for the kernel's tolerance.";
inline constexpr std::string_view booleanTooComplex =
    "OpenCascade boolean operation was not run: its operands hold too many faces outside closed solids or too many "
    "faces whose boxes overlap, which the kernel cannot finish in bounded time and memory.";
inline constexpr std::string_view booleanVolumeImpossible =
    "OpenCascade boolean operation gave a shape whose volume its operands' volumes rule out; the result is taken "
    "for a failure.";
inline constexpr std::string_view booleanCurvesStray =
    "OpenCascade boolean operation gave a shape whose edges' curves bound another volume than its vertices do; the "
    "result is taken for a failure.";
inline constexpr std::string_view booleanShellsOpen =
    "OpenCascade boolean operation gave a shape whose faces' curves do not close, so that its volume depends on where "
    "it is measured from; the result is taken for a failure.";
inline constexpr std::string_view booleanResultInvalid =
    "OpenCascade boolean operation gave a shape that the kernel's checker finds invalid; the result is taken for a "
    "failure.";
// The kernel, taking a curved tool that grazes a face within the tolerances
// as touching it on one side and crossing it on the other, widens the vertex
// between to cover the gap: valid to its checker, but the face's loops cross
// and the mesher gives it no triangles.
inline constexpr std::string_view booleanFaceUndrawable =
    "OpenCascade boolean operation gave a shape with a face about a widened vertex that cannot be meshed, which "
    "would be drawn missing; the result is taken for a failure.";
inline constexpr std::string_view booleanVoidReachesSurface =
    "OpenCascade boolean operation gave a shape with a void that reaches its solid's surface; the result is taken "
    "for a failure.";
// A solid whose every shell is closed and oriented, but which the kernel's
// own classifier reads inside out: a point far outside it told inside.
inline constexpr std::string_view booleanSolidInsideOut =
    "OpenCascade boolean operation gave a shape with a solid that the kernel's classifier reads inside out, a point "
    "far outside it told inside; the result is taken for a failure.";
inline constexpr std::string_view booleanResultTolerance =
    "OpenCascade boolean operation gave a shape whose tolerances lie far above the distance tolerance; the result "
    "is taken for a failure.";
inline constexpr std::string_view cutResultInsideTool =
    "OpenCascade boolean 'cut' operation gave a shape with a face inside one of its tools; the result is taken for a "
    "failure.";
inline constexpr std::string_view cutResultKeepsTool =
    "OpenCascade boolean 'cut' operation gave a shape that keeps what one of its tools takes from it; the result is "
    "taken for a failure.";
inline constexpr std::string_view cutResultLacksArgument =
    "OpenCascade boolean 'cut' operation gave a shape that lacks what its tools leave of its arguments; the result "
    "is taken for a failure.";
inline constexpr std::string_view cutResultBeyondArgument =
    "OpenCascade boolean 'cut' operation gave a shape with a face outside every shape it cuts; the result is taken "
    "for a failure.";
inline constexpr std::string_view cutResultOffOperands =
    "OpenCascade boolean 'cut' operation gave a shape with a face inside what it cuts that lies on none of its tools; "
    "the result is taken for a failure.";
inline constexpr std::string_view cutResultSolidInsideAnother =
    "OpenCascade boolean 'cut' operation gave a shape with a solid inside another, counting it twice; the result is "
    "taken for a failure.";
inline constexpr std::string_view cutResultThinPartLost =
    "OpenCascade boolean 'cut' operation gave a shape that merged faces of its operands lying closer than the fuzzy "
    "value it ran with, shaving a thin part or filling a gap; the result is taken for a failure.";
inline constexpr std::string_view cutResultUnfinished =
    "OpenCascade boolean 'cut' operation gave a shape too large for the checks of where its faces lie to finish "
    "looking at; the result is taken for a failure.";
inline constexpr std::string_view cutEmptyUnexplained =
    "OpenCascade boolean 'cut' operation left nothing, although its tools cannot cover what they cut; the result "
    "is taken for a failure.";
// No worker process could be had for a boolean operation: the worker program
// is not beside the library nor where an installed library finds it, or the
// system would not start it. Reported once for the process; each operation
// that finds no worker runs on the calling thread, stopped only where the
// kernel asks whether to go on.
inline constexpr reports::FixedReport booleanWorkerMissing{
    {0, "zol::kx::geometrykernel::performInWorker", "GeometryKernel/BooleanWorkers", 0},
    "The boolean worker program ifckx_boolean_worker could not be found beside the library or started; boolean "
    "operations run on the calling thread, where the kernel's steps that never ask whether to go on are not bounded."};
// A worker program that says it is of another build (another install's, one
// of an earlier build left beside the library, or one loading another
// install's library) is not used: reported once for the process, and each
// operation runs on the calling thread, as where the program is missing.
inline constexpr reports::FixedReport booleanWorkerOtherBuild{
    {0, "zol::kx::geometrykernel::performInWorker", "GeometryKernel/BooleanWorkers", 0},
    "The boolean worker program ifckx_boolean_worker found beside the library is of another build than the library; "
    "boolean operations run on the calling thread, where the kernel's steps that never ask whether to go on are not "
    "bounded."};
// Too few descriptors (or processes) were left to start a worker: the host
// keeps what it has, and its booleans run on the calling thread for a while.
// Reported once for the process.
inline constexpr reports::FixedReport booleanWorkerScarce{
    {0, "zol::kx::geometrykernel::performInWorker", "GeometryKernel/BooleanWorkers", 0},
    "Too few file descriptors or processes are left to start the boolean worker program ifckx_boolean_worker; "
    "boolean operations run on the calling thread, where the kernel's steps that never ask whether to go on are not "
    "bounded."};
// A worker ended, was killed or hung as it started, twice in a row: the
// booleans run on the calling thread for a while. Reported once for the
// process.
inline constexpr reports::FixedReport booleanWorkerStartFailed{
    {0, "zol::kx::geometrykernel::performInWorker", "GeometryKernel/BooleanWorkers", 0},
    "The boolean worker program ifckx_boolean_worker ended or hung as it started, twice in a row; boolean operations "
    "run on the calling thread for a while, where the kernel's steps that never ask whether to go on are not "
    "bounded."};
inline constexpr std::string_view boxFailed = "OpenCascade box creation failed.";
inline constexpr std::string_view boxNull = "OpenCascade box creation did not fail, but the resulting shape is Null.";

// The finite stand-in of a plain half space could not be built (a box that
// reaches to infinity, or a kernel failure); the tool is passed over. The
// report names the boolean result that asks for it.
inline constexpr reports::ReportSite limitedHalfSpace{
    0, "zol::kx::resource::geometricmodel::KxBooleanResult::limitedHalfSpaceSolid",
    "Resource/Geometric Model/KxBooleanResult", 0};
inline constexpr std::string_view limitedHalfSpaceFailed = "OpenCascade construction of limited half space solid failed.";
inline constexpr std::string_view limitedHalfSpaceNull =
    "OpenCascade construction of limited half space solid did not fail, but the resulting shape is Null.";

// The face-set operations that hand their work to the kernel: their reports
// keep naming the face set as the reporting site.
inline constexpr std::string_view faceSetFile = "Resource/Geometric Model/KxPolygonalFaceSet";

// --- Sewing polygons into faces -------------------------------------------------------

inline constexpr reports::ReportSite ocFace{
    0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::ocRepresentation::<lambda_1>::()::<lambda_1>::operator ()",
    faceSetFile, 0};
inline constexpr std::string_view invalidPolygon = "Invalid polygon";
inline constexpr std::string_view invalidPolygonHole = "Invalid polygon hole";
inline constexpr std::string_view notPlanar =
    "Could not create opencascade face of KxFace. Its points was probably not on a plane.";
// A face whose corners are those of an earlier one (the same face again, or
// the same face turned round) adds nothing to the shell but a second layer.
inline constexpr std::string_view repeatedPolygon =
    "A polygon has the same corners as an earlier one; it is left out.";
// Polygons that close on themselves (each edge of theirs run along by two
// polygons or more) but that no rule of the joining could make a part: left
// as an open shell, so that no part is lost in silence.
inline constexpr std::string_view partUnsettled =
    "Polygons that close on themselves bound no part the joining could settle; they are left as an open shell.";
// A closed surface that encloses no more volume than its area times the
// distance tolerance (a part thinner than the tolerance, or a flat mesh seen
// from both sides): faces enclosing nothing.
inline constexpr std::string_view partEnclosesNothing =
    "Polygons that close on themselves enclose no volume beyond the distance tolerance; they are left as an open "
    "shell.";
// A region enclosed wholly by parts' faces, each of which was given as the
// part beyond it would give it, where those parts were wound different ways
// (or one of them either way alike): a face of it may have been given by it
// as well, so its faces cannot tell whether it is a part; it is taken for
// space, as a cell left out of a grid is.
inline constexpr std::string_view partFacingUnsure =
    "Parts were given facing both ways, so the faces of a region they enclose cannot tell whether it gave any of "
    "them; it is taken for space.";
// Faces lying on each other in part in one plane (a box filling part of a
// cavity, its sides on the cavity's walls) where no closed part tells which
// side of them is which: the joining does not cut faces along each other's
// outlines, so the parts they bound may be wrong.
inline constexpr std::string_view partsOverlapInPart =
    "Polygons lie on each other in part in one plane where no closed part tells their sides apart; faces are not "
    "cut along each other's outlines, so the parts they bound may be joined wrong.";

// --- Shapes under a whole matrix ------------------------------------------------------------

/// The kernel refused a matrix (one without volume); the shape stays as it was.
inline constexpr reports::FixedReport shapeNotTransformed{
    {0, "zol::kx::geometrykernel::transformShapeWhole", "GeometryKernel/ShapeTransform", 0},
    "OpenCascade could not transform the shape; it is left as it was."};

// --- Tessellation of kernel shapes ------------------------------------------------------

inline constexpr reports::FixedReport faceWithoutTriangulation{
    {0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::getFaceSetsFromShapes", faceSetFile, 0},
    "Face didn't have triangulation."};
inline constexpr reports::FixedReport faceWithoutOuterWire{
    {0, "addPlanarPolygonFromTriangulation", faceSetFile, 0}, "There is a Face which has no outer Wire."};

// --- Face sets from profiles -------------------------------------------------------------

inline constexpr reports::FixedReport profileLoopEmpty{
    {0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::getPointsInProfileForGeneratingFaceSet", faceSetFile,
     0},
    "There is a polygon in the profile which has no points"};
inline constexpr reports::FixedReport profileWithoutLoops{
    {0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::generateBottomFace", faceSetFile, 0},
    "Number of polygons in profile2d object should not be 0"};
inline constexpr reports::FixedReport bottomWithoutVoids{
    {0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::generateTopFace", faceSetFile, 0},
    "Expect bottom face to have voids"};

}  // namespace zol::kx::geometrykernel::texts

// --- Checks and guards at the boundary of a geometric operation ----------------------------

namespace zol::kx::reports::geometrychecks {

inline constexpr std::string_view kernelFailed = "OpenCascade failed on this item; the item is left out.";
inline constexpr std::string_view shapeOutOfRange =
    "OpenCascade gave a shape whose box is not finite or out of range; the shape is left out.";
/// A shape the tessellation leaves out (a kernel failure, a shape without a
/// finite box).
inline constexpr ReportSite tessellation{0, "zol::kx::resource::geometricmodel::KxPolygonalFaceSet::getFaceSetsFromShapes",
                                         "Resource/Geometric Model/KxPolygonalFaceSet", 0};
/// Prefix of the report of an exception stopped at a boundary; the message
/// follows it ("unknown exception" when it carries none).
inline constexpr std::string_view exceptionStopped = "An exception stopped the drawing of an item: ";
inline constexpr std::string_view unknownException = "unknown exception";

}  // namespace zol::kx::reports::geometrychecks
