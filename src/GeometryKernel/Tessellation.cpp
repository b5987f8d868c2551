#include "GeometryKernel/Tessellation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include <BRepAdaptor_Surface.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Poly_PolygonOnTriangulation.hxx>
#include <Precision.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pln.hxx>
#include <gp_Vec.hxx>
#include <gp_XY.hxx>

#include "GeometryKernel/GeometryChecks.h"
#include "GeometryKernel/PointTolerance.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/WritableCopy.h"

namespace zol::kx::geometrykernel {

namespace {

namespace draw = zol::generate::draw;
namespace _3d = zol::math::_3d;
using MeshFace = draw::PolygonalFaceSetOpenGL::Face;

/// One planar face as a polygon with holes, its outer loop first: the loops
/// turned to run counter-clockwise about the side the face shows outwards,
/// their points merged. False when the outer loop is empty.
bool addPlanarLoops(TopoDS_Face const& face, std::vector<std::vector<_3d::Point>>& loops, PointMerger& points,
                    std::vector<MeshFace>& faces) {
  if (loops.empty() || loops.front().empty()) return false;
  // The loops must run counter-clockwise about the side the face shows
  // outwards: the plane's normal, turned round when the face is used reversed.
  // The normal is x cross y of the plane's frame. Its main axis is that only
  // for a right-handed frame; a mirror leaves the frame left-handed.
  if (opencascade::handle<Geom_Plane> const plane = opencascade::handle<Geom_Plane>::DownCast(BRep_Tool::Surface(face));
      !plane.IsNull()) {
    gp_Ax3 const& frame = plane->Position();
    gp_Dir outward = frame.XDirection().Crossed(frame.YDirection());
    if (face.Orientation() == TopAbs_REVERSED) outward.Reverse();
    _3d::Vector const normal = newellNormal(loops.front());
    if (normal.x * outward.X() + normal.y * outward.Y() + normal.z * outward.Z() < 0.0)
      for (auto& loop : loops) std::reverse(loop.begin(), loop.end());
  }
  MeshFace indexed;
  for (auto const& p : loops.front()) indexed.outer.push_back(points.indexOf(p));
  for (std::size_t l = 1; l < loops.size(); ++l) {
    if (loops[l].empty()) continue;
    auto& inner = indexed.inners.emplace_back();
    for (auto const& p : loops[l]) inner.push_back(points.indexOf(p));
  }
  if (indexed.outer.empty()) return false;
  faces.push_back(std::move(indexed));
  return true;
}

/// Whether an edge of a wire is a straight line walked one way or the
/// other, not a degenerate one.
bool plainLine(TopoDS_Shape const& edge) {
  if (edge.Orientation() != TopAbs_FORWARD && edge.Orientation() != TopAbs_REVERSED) return false;
  if (BRep_Tool::Degenerated(TopoDS::Edge(edge))) return false;
  TopLoc_Location location;
  double first = 0.0, last = 0.0;
  return !opencascade::handle<Geom_Line>::DownCast(BRep_Tool::Curve(TopoDS::Edge(edge), location, first, last)).IsNull();
}

/// The corners of a face that is a triangle, in the order of its wire: a
/// plane bounded by one wire of three straight edges whose corners stand
/// clearly apart from the line through the other two. Such a face is its own
/// mesh: the mesher splits a straight edge only for a face that is not a
/// plane, so it gives the edges of a shape of such faces their end points
/// alone, and the face the one triangle of its corners. None for any other
/// face, and for one the mesher might judge degenerate.
std::optional<std::vector<_3d::Point>> triangleCorners(TopoDS_Face const& face) {
  if (opencascade::handle<Geom_Plane>::DownCast(BRep_Tool::Surface(face)).IsNull()) return std::nullopt;
  TopoDS_Iterator parts(face);
  if (!parts.More() || parts.Value().ShapeType() != TopAbs_WIRE) return std::nullopt;
  TopoDS_Wire const wire = TopoDS::Wire(parts.Value());
  parts.Next();
  if (parts.More()) return std::nullopt;
  std::vector<_3d::Point> corners;
  std::size_t edgeCount = 0;
  for (TopoDS_Iterator edges(wire); edges.More(); edges.Next()) {
    TopoDS_Shape const& edge = edges.Value();
    if (edge.ShapeType() != TopAbs_EDGE || ++edgeCount > 3) return std::nullopt;
    if (!plainLine(edge)) return std::nullopt;
  }
  if (edgeCount != 3) return std::nullopt;
  for (BRepTools_WireExplorer edges(wire, face); edges.More(); edges.Next()) {
    gp_Pnt const p = BRep_Tool::Pnt(edges.CurrentVertex());
    corners.push_back({p.X(), p.Y(), p.Z()});
  }
  if (corners.size() != 3) return std::nullopt;
  // Twice the area over the longest side: the height of the lowest corner.
  double longest = 0.0;
  for (std::size_t i = 0; i < 3; ++i) {
    auto const& a = corners[i];
    auto const& b = corners[(i + 1) % 3];
    longest = std::max(longest, std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z)));
  }
  _3d::Vector const twiceArea = newellNormal(corners);
  double const twice = std::sqrt(twiceArea.x * twiceArea.x + twiceArea.y * twiceArea.y + twiceArea.z * twiceArea.z);
  if (!(longest > 0.0) || !(twice > longest * zol::math::Epsilon::current().point())) return std::nullopt;
  return corners;
}

/// The loops of a face that is a plane bounded by straight edges, each a
/// simple cycle (every vertex of a wire ends two of its edges, none of them
/// degenerate), as their corners in the order the wire walks them, the outer
/// loop first. The mesher gives such a face's edges their end points alone
/// (it splits a straight edge only for a face that is not a plane), so the
/// polygon it traces is these loops. What bounds nothing gives no loop: a
/// vertex or a wire of edges inside or outside the face (a cut leaves where
/// a tool touched a face so, on which the mesher may give the face no
/// triangles), a wire of no edge, and a wire of two straight edges between
/// the same two vertices, which encloses no more than their tolerances
/// across (a sliver a cut of rounded layers leaves as a hole, or as a face
/// of its own, which then gives no loop at all). None for any other face.
std::optional<std::vector<std::vector<_3d::Point>>> straightLoops(TopoDS_Face const& face) {
  if (opencascade::handle<Geom_Plane>::DownCast(BRep_Tool::Surface(face)).IsNull()) return std::nullopt;
  // The wires that bound: those of three or more edges, every one of them
  // bounding (a wire mixing edges inside the face with bounding ones is not
  // walked), the others told apart first.
  std::vector<TopoDS_Wire> wires;
  for (TopoDS_Iterator parts(face); parts.More(); parts.Next()) {
    TopAbs_Orientation const placed = parts.Value().Orientation();
    if (parts.Value().ShapeType() != TopAbs_WIRE) {
      // A vertex or an edge inside or outside the face (where a tool's
      // corner touched it) bounds nothing.
      if (placed == TopAbs_INTERNAL || placed == TopAbs_EXTERNAL) continue;
      return std::nullopt;
    }
    TopoDS_Wire const& wire = TopoDS::Wire(parts.Value());
    std::size_t bounding = 0, others = 0;
    std::vector<TopoDS_TShape const*> corners;
    for (TopoDS_Iterator edges(wire); edges.More(); edges.Next()) {
      TopoDS_Shape const& edge = edges.Value();
      if (edge.ShapeType() != TopAbs_EDGE) return std::nullopt;
      if (edge.Orientation() != TopAbs_FORWARD && edge.Orientation() != TopAbs_REVERSED) {
        ++others;
        continue;
      }
      if (!plainLine(edge)) return std::nullopt;
      if (++bounding <= 2)
        for (TopoDS_Iterator vertices(edge, false, false); vertices.More(); vertices.Next())
          corners.push_back(vertices.Value().TShape().get());
    }
    if (bounding == 0) continue;
    if (others > 0 || bounding == 1) return std::nullopt;
    if (bounding == 2) {
      // Both edges between the same two vertices, or the wire is broken.
      if (corners.size() != 4 || corners[0] == corners[1] ||
          !((corners[2] == corners[0] && corners[3] == corners[1]) ||
            (corners[2] == corners[1] && corners[3] == corners[0])))
        return std::nullopt;
      continue;
    }
    wires.push_back(wire);
  }
  std::vector<std::vector<_3d::Point>> loops;
  if (wires.empty()) return loops;
  std::size_t outer = 0;
  if (wires.size() > 1) {
    TopoDS_Wire const outerWire = BRepTools::OuterWire(face);
    while (outer < wires.size() && !wires[outer].IsEqual(outerWire)) ++outer;
    if (outer == wires.size()) return std::nullopt;
  }
  for (std::size_t w = 0; w < wires.size(); ++w) {
    std::vector<TopoDS_Shape> ends;
    std::size_t edgeCount = 0;
    for (TopoDS_Iterator edges(wires[w]); edges.More(); edges.Next()) {
      for (TopoDS_Iterator vertices(edges.Value(), false, false); vertices.More(); vertices.Next())
        ends.push_back(vertices.Value().Located(TopLoc_Location()).Oriented(TopAbs_FORWARD));
      ++edgeCount;
    }
    if (ends.size() != 2 * edgeCount) return std::nullopt;
    // Each vertex ends two edges: the walk is a simple cycle.
    std::sort(ends.begin(), ends.end(), [](TopoDS_Shape const& a, TopoDS_Shape const& b) {
      return std::less<void const*>()(a.TShape().get(), b.TShape().get());
    });
    for (std::size_t i = 0; i < ends.size(); i += 2)
      if (ends[i].TShape() != ends[i + 1].TShape() || (i + 2 < ends.size() && ends[i + 2].TShape() == ends[i].TShape()))
        return std::nullopt;
    std::vector<_3d::Point> loop;
    for (BRepTools_WireExplorer edges(wires[w]); edges.More(); edges.Next()) {
      gp_Pnt const p = BRep_Tool::Pnt(edges.CurrentVertex());
      loop.push_back({p.X(), p.Y(), p.Z()});
    }
    if (loop.size() != edgeCount) return std::nullopt;
    if (w == outer) loops.insert(loops.begin(), std::move(loop));
    else loops.push_back(std::move(loop));
  }
  return loops;
}

/// One planar face as a polygon with holes, traced along the polygons its
/// edges have on the face's triangulation. False when the face gives no
/// outer loop (the caller then takes its triangles).
bool addPlanarPolygonFromTriangulation(TopoDS_Face const& face, opencascade::handle<Poly_Triangulation> const& mesh,
                                       std::vector<_3d::Point> const& nodes, TopLoc_Location const& location,
                                       PointMerger& points, std::vector<MeshFace>& faces) {
  TopoDS_Wire const outerWire = BRepTools::OuterWire(face);
  if (outerWire.IsNull()) {
    reports::report(texts::faceWithoutOuterWire);
    return false;
  }
  std::vector<std::vector<_3d::Point>> loops;
  for (TopExp_Explorer wires(face, TopAbs_WIRE); wires.More(); wires.Next()) {
    TopoDS_Wire const& wire = TopoDS::Wire(wires.Current());
    if (!TopoDS_Iterator(wire).More()) continue;
    std::vector<_3d::Point> loop;
    for (BRepTools_WireExplorer edges(wire, face); edges.More(); edges.Next()) {
      TopoDS_Edge const& edge = edges.Current();
      opencascade::handle<Poly_PolygonOnTriangulation> const polygon =
          BRep_Tool::PolygonOnTriangulation(edge, mesh, location);
      if (polygon.IsNull()) continue;
      TColStd_Array1OfInteger const& indices = polygon->Nodes();
      std::vector<Standard_Integer> ordered(indices.begin(), indices.end());
      if (edge.Orientation() == TopAbs_REVERSED) std::reverse(ordered.begin(), ordered.end());
      bool const skipFirst = !loop.empty();
      for (std::size_t k = skipFirst ? 1 : 0; k < ordered.size(); ++k) {
        Standard_Integer const node = ordered[k];
        if (node < 1 || static_cast<std::size_t>(node) > nodes.size()) continue;
        loop.push_back(nodes[static_cast<std::size_t>(node - 1)]);
      }
    }
    if (loop.size() > 1 && withinPointTolerance(loop.front(), loop.back())) loop.pop_back();
    if (wire.IsEqual(outerWire))
      loops.insert(loops.begin(), std::move(loop));
    else
      loops.push_back(std::move(loop));
  }
  return addPlanarLoops(face, loops, points, faces);
}

/// Whether the mesh's triangles turn about the surface's own normal (the
/// parameter derivatives' cross product, dU x dV), as the kernel's mesher
/// orders them: judged by the largest triangle against the normal at its
/// centre. True when that cannot be told (no parameters on the mesh, a normal
/// undefined there).
bool trianglesFollowSurfaceNormal(TopoDS_Face const& face, opencascade::handle<Poly_Triangulation> const& triangulation,
                                  std::vector<_3d::Point> const& nodes) {
  if (!triangulation->HasUVNodes()) return true;
  double largest = 0.0;
  gp_Vec normal;
  gp_XY centre;
  for (Standard_Integer t = 1; t <= triangulation->NbTriangles(); ++t) {
    Standard_Integer a, b, c;
    triangulation->Triangle(t).Get(a, b, c);
    auto const inRange = [&](Standard_Integer node) {
      return node >= 1 && static_cast<std::size_t>(node) <= nodes.size();
    };
    if (!inRange(a) || !inRange(b) || !inRange(c)) continue;
    auto const at = [&](Standard_Integer node) {
      auto const& p = nodes[static_cast<std::size_t>(node - 1)];
      return gp_Pnt(p.x, p.y, p.z);
    };
    gp_Vec const n = gp_Vec(at(a), at(b)).Crossed(gp_Vec(at(a), at(c)));
    if (n.SquareMagnitude() <= largest) continue;
    largest = n.SquareMagnitude();
    normal = n;
    centre = (triangulation->UVNode(a).XY() + triangulation->UVNode(b).XY() + triangulation->UVNode(c).XY()) / 3.0;
  }
  if (largest == 0.0) return true;
  try {
    // The adaptor places the surface where the face lies, as the nodes are.
    BRepAdaptor_Surface const surface(face, false);
    BRepLProp_SLProps properties(surface, centre.X(), centre.Y(), 1, Precision::Confusion());
    if (!properties.IsNormalDefined()) return true;
    return normal.Dot(gp_Vec(properties.Normal())) >= 0.0;
  } catch (Standard_Failure const&) {
    return true;
  }
}

/// The triangles of one face, turning about the side the face shows outwards:
/// the surface's own normal, turned round when the face is used reversed.
void addTrianglesOfFace(TopoDS_Face const& face, opencascade::handle<Poly_Triangulation> const& triangulation,
                        std::vector<_3d::Point> const& nodes, PointMerger& points, std::vector<MeshFace>& faces) {
  // The mesher orders the triangles about the surface's normal, also where a
  // mirror has turned that normal inwards (and the face's use round with it);
  // the side is checked against the surface all the same, so that it does not
  // rest on the mesher's habit.
  bool const turn = (face.Orientation() == TopAbs_REVERSED) == trianglesFollowSurfaceNormal(face, triangulation, nodes);
  // Each node is merged once, however many triangles use it.
  std::vector<std::uint32_t> merged(nodes.size(), UINT32_MAX);
  auto const indexOfNode = [&](std::size_t node) {
    if (merged[node] == UINT32_MAX) merged[node] = points.indexOf(nodes[node]);
    return merged[node];
  };
  for (Standard_Integer t = 1; t <= triangulation->NbTriangles(); ++t) {
    Standard_Integer corners[3];
    triangulation->Triangle(t).Get(corners[0], corners[1], corners[2]);
    if (turn) std::swap(corners[1], corners[2]);
    MeshFace triangle;
    bool inRange = true;
    for (Standard_Integer node : corners) {
      if (node < 1 || static_cast<std::size_t>(node) > nodes.size()) {
        inRange = false;
        break;
      }
      triangle.outer.push_back(indexOfNode(static_cast<std::size_t>(node - 1)));
    }
    if (inRange) faces.push_back(std::move(triangle));
  }
}

/// The one loop of a face that is a triangle (see triangleCorners), or none.
std::optional<std::vector<std::vector<_3d::Point>>> triangleLoop(TopoDS_Face const& face) {
  auto corners = triangleCorners(face);
  if (!corners) return std::nullopt;
  return std::vector<std::vector<_3d::Point>>{std::move(*corners)};
}

/// Every face of `shape` with the loops `read` finds in it, in the order the
/// faces are met, or none as soon as `read` finds none in one face.
template <class Read>
std::optional<std::vector<std::pair<TopoDS_Face, std::vector<std::vector<_3d::Point>>>>> loopsOfEveryFace(
    TopoDS_Shape const& shape, Read const& read) {
  std::vector<std::pair<TopoDS_Face, std::vector<std::vector<_3d::Point>>>> polygons;
  for (TopExp_Explorer explorer(shape, TopAbs_FACE); explorer.More(); explorer.Next()) {
    TopoDS_Face const& face = TopoDS::Face(explorer.Current());
    auto loops = read(face);
    if (!loops) return std::nullopt;
    polygons.emplace_back(face, std::move(*loops));
  }
  return polygons;
}

}  // namespace

_3d::Vector newellNormal(std::vector<_3d::Point> const& loop) {
  _3d::Vector n;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    auto const& a = loop[i];
    auto const& b = loop[(i + 1) % loop.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return n;
}

std::vector<draw::PolygonalFaceSetOpenGL> faceSetsFromShapes(std::vector<TopoDS_Shape> const& shapes,
                                                             zol::math::CurveDiscretization const& discretization) {
  std::vector<draw::PolygonalFaceSetOpenGL> result;
  for (auto const& shape : shapes) {
    if (shape.IsNull()) continue;
    if (shape.ShapeType() == TopAbs_COMPOUND && !TopoDS_Iterator(shape).More()) continue;
    // A shape without a finite box cannot be meshed in finite time.
    if (!isSaneShape(shape)) {
      reports::report(reports::geometrychecks::tessellation, reports::geometrychecks::shapeOutOfRange);
      continue;
    }
    PointMerger points(zol::math::Epsilon::current().point());
    std::vector<MeshFace> faces;
    auto const addFaceSet = [&] {
      if (points.points().empty() || faces.empty()) return;
      auto& faceSet = result.emplace_back();
      faceSet.points = points.takePoints();
      faceSet.faces = std::move(faces);
    };
    // A shape of triangles only (a soup, a mesh with no two neighbours in one
    // plane) is drawn from their corners: the mesher would give the same, at
    // the cost of setting up each face on its own, which for thousands of
    // them is nearly all the time of the drawing. A shape of planes bounded
    // by straight edges alone (a wall and its openings) is drawn from its
    // faces' loops: the mesher would trace the same polygons, at the cost of
    // triangulating every face first (an eighth of the drawing of a wall with
    // a round window of 128 sides).
    auto polygons = loopsOfEveryFace(shape, triangleLoop);
    if (!polygons) polygons = loopsOfEveryFace(shape, straightLoops);
    if (polygons) {
      for (auto& [face, loops] : *polygons) addPlanarLoops(face, loops, points, faces);
      addFaceSet();
      continue;
    }
    // The mesher writes its triangulations into the faces it meshes, and
    // the shape may be read (and meshed) by another thread meanwhile: it
    // meshes a copy of the topology, which is this call's alone. The mesher
    // meshes in its constructor; once is enough. The deflection follows the
    // shape's size, so that meshing time does not depend on the model's unit.
    TopoDS_Shape meshedShape;
    bool const meshed = guardedKernelCall(
        [&] {
          meshedShape = writableCopy(shape);
          BRepMesh_IncrementalMesh const mesh(meshedShape, meshDeflection(shape, discretization.lengthTolerance()),
                                              false, 0.5, false);
          return true;
        },
        false, reports::geometrychecks::tessellation, reports::geometrychecks::kernelFailed);
    if (!meshed) continue;
    std::vector<_3d::Point> nodes;
    for (TopExp_Explorer explorer(meshedShape, TopAbs_FACE); explorer.More(); explorer.Next()) {
      TopoDS_Face const& face = TopoDS::Face(explorer.Current());
      TopLoc_Location location;
      opencascade::handle<Poly_Triangulation> const triangulation = BRep_Tool::Triangulation(face, location);
      if (triangulation.IsNull()) {
        reports::report(texts::faceWithoutTriangulation);
        continue;
      }
      gp_Trsf const placement = location.Transformation();
      nodes.clear();
      nodes.reserve(static_cast<std::size_t>(triangulation->NbNodes()));
      for (Standard_Integer n = 1; n <= triangulation->NbNodes(); ++n) {
        gp_Pnt const p = triangulation->Node(n).Transformed(placement);
        nodes.push_back({p.X(), p.Y(), p.Z()});
      }
      bool const planar = !opencascade::handle<Geom_Plane>::DownCast(BRep_Tool::Surface(face)).IsNull();
      if (planar && addPlanarPolygonFromTriangulation(face, triangulation, nodes, location, points, faces)) continue;
      addTrianglesOfFace(face, triangulation, nodes, points, faces);
    }
    addFaceSet();
  }
  return result;
}

}  // namespace zol::kx::geometrykernel
