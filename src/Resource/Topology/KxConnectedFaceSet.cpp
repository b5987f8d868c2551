// KxConnectedFaceSet: faces that share edges, as one solid-kernel shape, as an
// indexed polygonal face set, drawn, bounded and moved.

#include "Resource/Topology/KxConnectedFaceSet.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRep_Builder.hxx>
#include <Geom_Surface.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>

#include "GeometryKernel/Boxes.h"
#include "GeometryKernel/Sewing.h"
#include "HelperFunctionsOC.h"
#include "Resource/Geometry/KxShapeMemoizer.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "KxDrawInterface.h"
#include "KxParams.h"
#include "Resource/Geometry/KxSurface.h"
#include "Resource/Topology/KxEdgeLoop.h"
#include "Resource/Topology/KxFace.h"
#include "Resource/Topology/KxFaceBound.h"
#include "Resource/Topology/KxFaceOuterBound.h"
#include "Resource/Topology/KxFaceSurface.h"
#include "Resource/Topology/KxOrientedEdge.h"
#include "Resource/Topology/KxPolyLoop.h"
#include "Resource/Topology/KxTopologySupport.h"
#include "Resource/Topology/TopologyReportTexts.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::topology {

namespace {

namespace texts = reports::topologyitems;

/// The plane of a plain face through a poly loop's points as the bound uses
/// them, so that the face's normal follows the bound's sense; none when the
/// points span no plane.
std::optional<gp_Pln> faceSetPlaneThrough(KxFaceBound const& bound, KxPolyLoop const& loop, KxParams const& params) {
  auto points = loop.points3dGet(params);
  if (!bound.Orientation()) std::reverse(points.begin(), points.end());
  auto const matrix = zol::math::_3d::MatrixFactory::fromPoints(points);
  if (!matrix) return std::nullopt;
  return gp_Pln(createGpAx3(*matrix));
}

/// The wire of an edge loop through the kernel edges of its oriented edges;
/// none when an edge cannot be made or the edges do not join.
std::optional<TopoDS_Wire> faceSetEdgeLoopWire(KxEdgeLoop const& loop, ocMemoizer& memoizer) {
  BRepBuilderAPI_MakeWire wire;
  for (auto const& oriented : loop.EdgeList()) {
    if (!oriented) continue;
    auto const edge = memoizer.getEdge(*oriented);
    if (!edge || edge->IsNull()) return std::nullopt;
    wire.Add(*edge);
  }
  if (!wire.IsDone()) return std::nullopt;
  return wire.Wire();
}

/// One face as a kernel face, ready to be sewn; none, reported, when it
/// cannot be made. Kernel failures reach the caller.
std::optional<TopoDS_Face> faceSetMakeFace(KxFace const& face, ocMemoizer& memoizer, KxParams const& params) {
  opencascade::handle<Geom_Surface> surface;
  bool sameSense = true;
  bool const onSurface = face.isOfClass<KxFaceSurface>();
  if (onSurface) {
    auto const& faceSurface = static_cast<KxFaceSurface const&>(face);
    if (!faceSurface.FaceSurface()) {
      reports::report(texts::faceWithoutSurface);
      return std::nullopt;
    }
    auto const converted = memoizer.getSurface(*faceSurface.FaceSurface());
    if (!converted || converted->IsNull()) {
      reports::report(texts::faceSurfaceInvalid);
      return std::nullopt;
    }
    surface = *converted;
    sameSense = faceSurface.SameSense();
  }

  // A plain face lies in the plane of its outer bound; without one, in that
  // of its first poly loop that spans a plane.
  std::optional<gp_Pln> plane;
  if (!onSurface) {
    for (auto const& bound : face.Bounds())
      if (bound && support::isExactly<KxFaceOuterBound>(*bound) && bound->Bound() &&
          support::isExactly<KxPolyLoop>(*bound->Bound())) {
        plane = faceSetPlaneThrough(*bound, static_cast<KxPolyLoop const&>(*bound->Bound()), params);
        break;
      }
  }

  std::vector<TopoDS_Wire> wires;
  for (auto const& bound : face.Bounds()) {
    if (!bound || !bound->Bound()) continue;
    auto const& loop = *bound->Bound();
    TopoDS_Wire wire;
    if (support::isExactly<KxEdgeLoop>(loop)) {
      auto const made = faceSetEdgeLoopWire(static_cast<KxEdgeLoop const&>(loop), memoizer);
      if (!made) {
        reports::report(texts::faceEdgesInvalid);
        return std::nullopt;
      }
      wire = *made;
    } else if (support::isExactly<KxPolyLoop>(loop)) {
      auto const& polyLoop = static_cast<KxPolyLoop const&>(loop);
      wire = memoizer.getWire(polyLoop);
      if (!onSurface && !plane) plane = faceSetPlaneThrough(*bound, polyLoop, params);
      if (wire.IsNull()) {
        reports::report(texts::polyLoopInvalid);
        continue;
      }
    } else {
      reports::report(texts::loopUnsupported);
      continue;
    }
    if (bound->Orientation() != sameSense) wire.Reverse();
    wires.push_back(wire);
  }
  if (wires.empty()) return std::nullopt;

  TopoDS_Face made;
  if (onSurface) {
    BRep_Builder builder;
    builder.MakeFace(made, surface, 1e-7);
    for (auto const& wire : wires) builder.Add(made, wire);
  } else {
    if (!plane) {
      reports::report(texts::faceWithoutPlane);
      return std::nullopt;
    }
    BRepBuilderAPI_MakeFace builder(*plane);
    for (auto const& wire : wires) builder.Add(wire);
    if (!builder.IsDone()) {
      reports::report(texts::faceNotMade);
      return std::nullopt;
    }
    made = builder.Face();
  }
  if (onSurface && !sameSense) made.Reverse();
  return made;
}

}  // namespace

std::vector<TopoDS_Shape> KxConnectedFaceSet::ocRepresentation(KxParams const& params) const {
  ocMemoizer memoizer;
  std::vector<TopoDS_Face> faces;
  for (auto const& face : CfsFaces()) {
    if (!face) continue;
    // One face whose surface, edges or wires the kernel refuses is left out;
    // the others are still sewn.
    try {
      if (auto const made = faceSetMakeFace(*face, memoizer, params)) faces.push_back(*made);
    } catch (Standard_Failure const&) {
      reports::report(texts::faceKernelFailure);
    }
  }
  if (faces.empty()) return {};
  try {
    return geometrykernel::sewAndHeal(faces);
  } catch (Standard_Failure const&) {
    reports::report(texts::faceSetSewingFailure);
    return {};
  }
}

std::optional<zol::generate::draw::PolygonalFaceSetOpenGL> KxConnectedFaceSet::generatePolygonalFaceSet() const {
  zol::generate::draw::PolygonalFaceSetOpenGL faceSet;
  std::vector<zol::math::_3d::Point> points;
  std::uint32_t nextIndex = 0;
  KxFace::PointIndices indices;
  for (auto const& face : CfsFaces()) {
    if (!face) {
      reports::report(texts::faceSetIndexed, texts::faceMissingMessage);
      continue;
    }
    auto indexed = face->generateIndexedFace(points, nextIndex, indices);
    if (!indexed) return std::nullopt;
    faceSet.faces.push_back(std::move(*indexed));
  }
  faceSet.points = std::move(points);
  return faceSet;
}

void KxConnectedFaceSet::draw(KxDrawParams const& params) const {
  auto const& faces = CfsFaces();
  if (faces.size() == 1 && faces.front() && support::isExactly<KxFace>(*faces.front())) {
    params->drawConstRepresentationItem(faces.front(), params,
                                        zol::generate::draw::DrawInterfaceBase::SurfaceDrawType::Surface);
    return;
  }
  if (auto faceSet = generatePolygonalFaceSet()) {
    params->polygonalFaceSet(std::move(*faceSet));
    return;
  }
  // Faces on surfaces and loops other than poly loops are tessellated through
  // the solid kernel by the current complex-geometry processor.
  auto const processor = getCurrentComplexGeometryProcessor();
  if (!processor) {
    reports::report(texts::faceSetWithoutProcessor);
    return;
  }
  KxExplicitGeometryTask const task(KxParams(params), std::static_pointer_cast<KxConnectedFaceSet const>(shared_from_this()));
  auto const result = processor->processAndCast<KxPolygonalFaceSetResult>(task);
  if (!result) return;
  for (auto const& faceSet : result->faceSets) params->polygonalFaceSet(zol::generate::draw::PolygonalFaceSetOpenGL(faceSet));
}

std::optional<zol::math::_3d::Extent> KxConnectedFaceSet::boundingBox(KxParams const& params) const {
  std::optional<zol::math::_3d::Extent> box;
  for (auto const& face : CfsFaces()) {
    if (!face) {
      reports::report(texts::faceSetBox, texts::faceMissingMessage);
      continue;
    }
    geometrykernel::uniteOptionalBox(box, face->boundingBox(params));
  }
  return box;
}

void KxConnectedFaceSet::transform(zol::math::_3d::Matrix const& matrix) {
  support::MoveOnce once;
  for (auto const& face : CfsFaces()) {
    if (face)
      face->transform(matrix, once);
    else
      reports::report(texts::faceSetTransform, texts::faceMissingMessage);
  }
}

}  // namespace zol::kx::resource::topology
