#pragma once
// The fixed texts of the reports of the classes of this folder: kind, function,
// file, line and fixed messages, as hosts and tests compare them (see KxReportSite.h).

#include <string_view>

#include "KxReportSite.h"

namespace zol::kx::reports::topology {
/// A plain vertex has no place of its own.
inline constexpr FixedReport plainVertex{
    {0, "zol::kx::resource::topology::KxVertex::ocVertex", "Resource/Topology/KxVertex", 0},
    "Cannot create point of KxVertex. KxVertexPoint should be used."};
}  // namespace zol::kx::reports::topology

// --- Topology: loops, edges, vertices, faces and connected face sets ---------------------

namespace zol::kx::reports::topologyitems {
inline constexpr std::string_view loopFile = "Resource/Topology/KxLoop";
inline constexpr std::string_view polyLoopFile = "Resource/Topology/KxPolyLoop";
inline constexpr std::string_view edgeFile = "Resource/Topology/KxEdge";
inline constexpr std::string_view edgeCurveFile = "Resource/Topology/KxEdgeCurve";
inline constexpr std::string_view faceFile = "Resource/Topology/KxFace";
inline constexpr std::string_view faceSetFile = "Resource/Topology/KxConnectedFaceSet";

/// A loop class without points of its own (a vertex loop); the message is
/// followed by the readable class name.
inline constexpr ReportSite loopPoints2d{0, "zol::kx::resource::topology::KxLoop::boPoints2dGet", loopFile, 0};
inline constexpr ReportSite loopPoints3d{0, "zol::kx::resource::topology::KxLoop::points3dGet", loopFile, 0};
inline constexpr std::string_view loopNotImplementedMessage = "Not implemented for: ";

/// A Polygon entry holding no point: reported and passed over.
inline constexpr std::string_view pointMissingMessage = "Assertion failed: expect valid KxCartesianPoint";
inline constexpr ReportSite polyLoopDimension{
    0, "zol::kx::resource::topology::KxPolyLoop::wasPolygonSetFromPointsOfDimension", polyLoopFile, 0};
inline constexpr ReportSite polyLoopPoints2d{0, "zol::kx::resource::topology::KxPolyLoop::boPoints2dGet", polyLoopFile,
                                             0};
inline constexpr ReportSite polyLoopDraw{0, "zol::kx::resource::topology::KxPolyLoop::draw", polyLoopFile, 0};
inline constexpr ReportSite polyLoopTransform{0, "zol::kx::resource::topology::KxPolyLoop::transform", polyLoopFile, 0};
inline constexpr ReportSite polyLoopPoints3d{0, "zol::kx::resource::topology::KxPolyLoop::points3dGet", polyLoopFile,
                                             0};
inline constexpr ReportSite polyLoopBox{0, "zol::kx::resource::topology::KxPolyLoop::boundingBox", polyLoopFile, 0};

/// Attributes an edge or vertex conversion cannot do without.
inline constexpr ReportSite edgePoints2d{0, "zol::kx::resource::topology::KxEdge::getPoints2d", edgeFile, 0};
inline constexpr ReportSite edgePoints3d{0, "zol::kx::resource::topology::KxEdge::getPoints3d", edgeFile, 0};
inline constexpr ReportSite edgeShape{0, "zol::kx::resource::topology::KxEdge::ocEdge", edgeFile, 0};
inline constexpr ReportSite edgeCurvePoints2d{0, "zol::kx::resource::topology::KxEdgeCurve::getPoints2d",
                                              edgeCurveFile, 0};
inline constexpr ReportSite edgeCurvePoints3d{0, "zol::kx::resource::topology::KxEdgeCurve::getPoints3d",
                                              edgeCurveFile, 0};
inline constexpr ReportSite edgeCurveShape{0, "zol::kx::resource::topology::KxEdgeCurve::ocEdge", edgeCurveFile, 0};
inline constexpr FixedReport orientedEdgeWithoutElement{
    {0, "zol::kx::resource::topology::KxOrientedEdge::ocEdge", "Resource/Topology/KxOrientedEdge", 0},
    "Missing KxOrientedEdge::EdgeElement"};
inline constexpr FixedReport vertexWithoutGeometry{
    {0, "zol::kx::resource::topology::KxVertexPoint::ocVertex", "Resource/Topology/KxVertexPoint", 0},
    "Missing KxVertexPoint::VertexGeometry"};
inline constexpr std::string_view missingEdgeStart = "Missing KxEdge::EdgeStart";
inline constexpr std::string_view missingEdgeEnd = "Missing KxEdge::EdgeEnd";
inline constexpr std::string_view missingEdgeGeometry = "Missing KxEdgeCurve::EdgeGeometry";
inline constexpr std::string_view missingVertexGeometry = "Missing KxVertexPoint::VertexGeometry";

/// Faces: missing bounds, and bounds that contradict each other.
inline constexpr std::string_view boundMissingMessage = "Assertion failed: expect all Bounds() of an KxFace to exist.";
inline constexpr ReportSite faceDraw{0, "zol::kx::resource::topology::KxFace::draw", faceFile, 0};
inline constexpr ReportSite faceTransform{0, "zol::kx::resource::topology::KxFace::transform", faceFile, 0};
inline constexpr ReportSite faceBox{0, "zol::kx::resource::topology::KxFace::boundingBox", faceFile, 0};
inline constexpr ReportSite faceIndexed{0, "zol::kx::resource::topology::KxFace::generateIndexedFace", faceFile, 0};
inline constexpr FixedReport faceTwoOuterBounds{
    faceDraw,
    "Assertion failed: This KxFace has more than one KxFaceOuterBound which contradicts IFC4. Not drawing this face!"};
inline constexpr FixedReport faceNoOuterBound{
    faceDraw,
    "Assertion failed: If there is more than 1 face boundary, exactly one of them must be of type KxFaceOuterBound. "
    "Not drawing this face!"};

/// Connected face sets: a face or bound that cannot be made is left out.
inline constexpr ReportSite faceSetShape{0, "zol::kx::resource::topology::KxConnectedFaceSet::ocRepresentation",
                                         faceSetFile, 0};
inline constexpr FixedReport faceWithoutSurface{faceSetShape, "Missing KxFaceSurface::FaceSurface"};
inline constexpr FixedReport faceSurfaceInvalid{faceSetShape,
                                                "Skipping an unsupported or invalid surface in KxFaceSurface."};
inline constexpr FixedReport faceEdgesInvalid{
    faceSetShape, "Skipping an unsupported or invalid KxFace. One or more edges could not be created."};
inline constexpr FixedReport polyLoopInvalid{faceSetShape, "Invalid KxPolyLoop"};
inline constexpr FixedReport loopUnsupported{faceSetShape, "Unsupported IfcEdge type"};
inline constexpr FixedReport faceWithoutPlane{faceSetShape, "Missing wire plane. Invalid IFC data?"};
inline constexpr FixedReport faceNotMade{faceSetShape, "Could not make face. Invalid IFC data?"};
inline constexpr FixedReport faceKernelFailure{
    faceSetShape, "Something went wrong in construction of a OpenCascade face in an advanced geometry."};
/// Sewing or healing the faces made that the kernel refused: no shape.
inline constexpr FixedReport faceSetSewingFailure{faceSetShape, "Sewing or healing the faces failed"};
inline constexpr std::string_view faceMissingMessage = "Expect to have a valid face";
inline constexpr ReportSite faceSetTransform{0, "zol::kx::resource::topology::KxConnectedFaceSet::transform",
                                             faceSetFile, 0};
inline constexpr ReportSite faceSetBox{0, "zol::kx::resource::topology::KxConnectedFaceSet::boundingBox", faceSetFile,
                                       0};
inline constexpr ReportSite faceSetIndexed{0, "zol::kx::resource::topology::KxConnectedFaceSet::generatePolygonalFaceSet",
                                           faceSetFile, 0};
inline constexpr FixedReport faceSetWithoutProcessor{
    {0, "zol::kx::resource::topology::KxConnectedFaceSet::draw", faceSetFile, 0},
    "No KxComplexGeometryProcessorInterface implementation set."};
}  // namespace zol::kx::reports::topologyitems
