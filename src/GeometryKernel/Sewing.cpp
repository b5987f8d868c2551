#include "GeometryKernel/Sewing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>

#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepLib_MakeEdge.hxx>
#include <BRep_Builder.hxx>
#include <Geom_Plane.hxx>
#include <ShapeFix_Shape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pln.hxx>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/PointTolerance.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::geometrykernel {

namespace {

using zol::math::_3d::Point;
using zol::math::_3d::Vector;
using Loop = std::vector<std::uint32_t>;

/// Polygons joined along the edges they share. Points within the tolerance of
/// each other become one vertex, and the segment between two vertices one
/// edge, whichever polygons run along it; so neighbouring faces meet on the
/// same edge without a search for partners, and the work grows with the
/// number of polygons alone.
class PolygonJoiner {
public:
  PolygonJoiner(double tolerance, reports::ReportSite const& site)
      : m_tolerance(tolerance), m_site(site), m_points(tolerance) {}

  void add(PolygonLoops const& loops);
  TopoDS_Shape shape();

private:
  struct Face {
    std::vector<Loop> loops;  // outer loop first, counter-clockwise about the normal; holes clockwise
    gp_Ax3 plane;
    std::vector<std::uint64_t> edges;
  };
  struct EdgeUse {
    std::uint32_t face;
    bool forward;  // runs from the lower vertex to the higher
  };
  /// The faces that run along an edge and in which direction, and the edge
  /// itself once a face asked for it (null when the kernel could not make it).
  struct EdgeRecord {
    std::vector<EdgeUse> uses;
    TopoDS_Edge edge;
    bool made = false;
  };

  /// The vertices of a loop without repeats of a neighbour (the closing point included).
  Loop weld(std::vector<Point> const& points);
  /// The plane of a loop: its Newell normal at its centre. None for a loop
  /// whose area vanishes.
  std::optional<gp_Ax3> planeOf(Loop const& loop) const;
  /// Whether every vertex of the loops lies within the tolerance of `plane`.
  bool onPlane(std::vector<Loop> const& loops, gp_Ax3 const& plane) const;
  void addFace(std::vector<Loop> loops, gp_Ax3 const& plane);
  TopoDS_Vertex const& vertex(std::uint32_t index);
  TopoDS_Edge edge(std::uint32_t from, std::uint32_t to);
  TopoDS_Face makeFace(Face const& face);
  /// The volume the faces enclose, each turned as `turned` says: positive
  /// when they face outwards. Holes run against their outer loops, so they
  /// subtract themselves.
  double enclosedVolume(std::vector<std::uint32_t> const& faces, std::vector<bool> const& turned) const;

  static std::uint64_t edgeKey(std::uint32_t a, std::uint32_t b) {
    return (std::uint64_t{std::min(a, b)} << 32) | std::max(a, b);
  }

  double m_tolerance;
  reports::ReportSite const& m_site;
  PointMerger m_points;
  std::vector<Face> m_faces;
  std::vector<TopoDS_Vertex> m_vertices;
  std::unordered_map<std::uint64_t, EdgeRecord> m_edges;
  BRep_Builder m_builder;
};

Loop PolygonJoiner::weld(std::vector<Point> const& points) {
  Loop loop;
  loop.reserve(points.size());
  for (auto const& point : points) {
    std::uint32_t const index = m_points.indexOf(point);
    if (loop.empty() || loop.back() != index) loop.push_back(index);
  }
  while (loop.size() > 1 && loop.back() == loop.front()) loop.pop_back();
  return loop;
}

std::optional<gp_Ax3> PolygonJoiner::planeOf(Loop const& loop) const {
  auto const& points = m_points.points();
  // Taken about the first point: far from the origin the products of raw
  // coordinates would lose the digits the normal is made of.
  Point const& base = points[loop.front()];
  double nx = 0.0, ny = 0.0, nz = 0.0, cx = 0.0, cy = 0.0, cz = 0.0, longest = 0.0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    Point const& pa = points[loop[i]];
    Point const& pb = points[loop[(i + 1) % loop.size()]];
    double const ax = pa.x - base.x, ay = pa.y - base.y, az = pa.z - base.z;
    double const bx = pb.x - base.x, by = pb.y - base.y, bz = pb.z - base.z;
    nx += (ay - by) * (az + bz);
    ny += (az - bz) * (ax + bx);
    nz += (ax - bx) * (ay + by);
    cx += ax, cy += ay, cz += az;
    longest = std::max(longest, std::hypot(bx - ax, by - ay, bz - az));
  }
  double const length = std::hypot(nx, ny, nz);
  // Twice the area over the longest side is the smallest width across the
  // polygon (for a triangle, twice its height): below the tolerance there is
  // no face to speak of.
  if (!(length > 2.0 * m_tolerance * longest)) return std::nullopt;
  double const n = static_cast<double>(loop.size());
  gp_Pnt const centre(base.x + cx / n, base.y + cy / n, base.z + cz / n);
  return gp_Ax3(centre, gp_Dir(nx / length, ny / length, nz / length));
}

bool PolygonJoiner::onPlane(std::vector<Loop> const& loops, gp_Ax3 const& plane) const {
  gp_Pln const surface(plane);
  for (auto const& loop : loops)
    for (std::uint32_t const index : loop) {
      Point const& p = m_points.points()[index];
      if (!(surface.Distance(gp_Pnt(p.x, p.y, p.z)) <= m_tolerance)) return false;
    }
  return true;
}

void PolygonJoiner::add(PolygonLoops const& polygon) {
  if (polygon.empty()) return;
  Loop outer = weld(polygon.front());
  if (outer.size() < 3) {
    reports::report(m_site, texts::invalidPolygon);
    return;
  }
  auto const plane = planeOf(outer);
  if (!plane) {
    reports::report(m_site, texts::notPlanar);
    return;
  }
  std::vector<Loop> loops{outer};
  for (std::size_t l = 1; l < polygon.size(); ++l) {
    Loop hole = weld(polygon[l]);
    auto const holePlane = hole.size() < 3 ? std::nullopt : planeOf(hole);
    if (!holePlane) {
      reports::report(m_site, texts::invalidPolygonHole);
      continue;
    }
    // A hole must run against its face's boundary.
    if (holePlane->Direction().Dot(plane->Direction()) > 0.0) std::reverse(hole.begin(), hole.end());
    loops.push_back(std::move(hole));
  }
  if (onPlane(loops, *plane)) {
    addFace(std::move(loops), *plane);
    return;
  }
  // A loop off its plane (the side of a twisted loft) still closes the shell
  // as a fan of triangles; with holes there is no such way out.
  if (loops.size() > 1 || outer.size() == 3) {
    reports::report(m_site, texts::notPlanar);
    return;
  }
  for (std::size_t i = 1; i + 1 < outer.size(); ++i) {
    Loop triangle{outer[0], outer[i], outer[i + 1]};
    if (auto const triangleplane = planeOf(triangle)) addFace({std::move(triangle)}, *triangleplane);
  }
}

void PolygonJoiner::addFace(std::vector<Loop> loops, gp_Ax3 const& plane) {
  auto const face = static_cast<std::uint32_t>(m_faces.size());
  std::vector<std::uint64_t> edges;
  for (auto const& loop : loops)
    for (std::size_t i = 0; i < loop.size(); ++i) {
      std::uint32_t const a = loop[i], b = loop[(i + 1) % loop.size()];
      edges.push_back(edgeKey(a, b));
      m_edges[edges.back()].uses.push_back({face, a < b});
    }
  m_faces.push_back({std::move(loops), plane, std::move(edges)});
}

TopoDS_Vertex const& PolygonJoiner::vertex(std::uint32_t index) {
  if (m_vertices.size() <= index) m_vertices.resize(m_points.points().size());
  TopoDS_Vertex& made = m_vertices[index];
  if (made.IsNull()) {
    Point const& p = m_points.points()[index];
    m_builder.MakeVertex(made, gp_Pnt(p.x, p.y, p.z), m_tolerance);
  }
  return made;
}

TopoDS_Edge PolygonJoiner::edge(std::uint32_t from, std::uint32_t to) {
  // Every edge a face runs along was recorded when the face was added.
  EdgeRecord& record = m_edges.at(edgeKey(from, to));
  if (!record.made) {
    // Made once, from the lower vertex to the higher; faces use it either way.
    record.made = true;
    BRepLib_MakeEdge made(vertex(std::min(from, to)), vertex(std::max(from, to)));
    if (made.IsDone()) record.edge = made.Edge();
  }
  if (record.edge.IsNull()) return {};
  return TopoDS::Edge(from < to ? record.edge : record.edge.Reversed());
}

double PolygonJoiner::enclosedVolume(std::vector<std::uint32_t> const& faces, std::vector<bool> const& turned) const {
  auto const& points = m_points.points();
  // About one corner of the group, so that far from the origin the products
  // keep their digits.
  Point const& base = points[m_faces[faces.front()].loops.front().front()];
  double sixTimes = 0.0;
  for (std::uint32_t const f : faces) {
    double faceSum = 0.0;
    for (auto const& loop : m_faces[f].loops) {
      Point const& a = points[loop.front()];
      for (std::size_t i = 1; i + 1 < loop.size(); ++i) {
        Point const& b = points[loop[i]];
        Point const& c = points[loop[i + 1]];
        double const ax = a.x - base.x, ay = a.y - base.y, az = a.z - base.z;
        double const bx = b.x - base.x, by = b.y - base.y, bz = b.z - base.z;
        double const cx = c.x - base.x, cy = c.y - base.y, cz = c.z - base.z;
        faceSum += ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx);
      }
    }
    sixTimes += turned[f] ? -faceSum : faceSum;
  }
  return sixTimes / 6.0;
}

TopoDS_Face PolygonJoiner::makeFace(Face const& face) {
  TopoDS_Face made;
  m_builder.MakeFace(made, new Geom_Plane(face.plane), m_tolerance);
  for (auto const& loop : face.loops) {
    TopoDS_Wire wire;
    m_builder.MakeWire(wire);
    for (std::size_t i = 0; i < loop.size(); ++i) {
      TopoDS_Edge const e = edge(loop[i], loop[(i + 1) % loop.size()]);
      if (e.IsNull()) return {};
      m_builder.Add(wire, e);
    }
    wire.Closed(true);
    m_builder.Add(made, wire);
  }
  return made;
}

TopoDS_Shape PolygonJoiner::shape() {
  std::size_t const count = m_faces.size();
  std::vector<TopoDS_Face> faces(count);
  for (std::size_t f = 0; f < count; ++f) {
    faces[f] = makeFace(m_faces[f]);
    if (faces[f].IsNull()) reports::report(m_site, texts::invalidPolygon);
  }

  // Faces that meet along an edge run along it in opposite directions when
  // they face the same side; a face found running with its neighbour is
  // turned. Each group of faces joined through edges that exactly two faces
  // share becomes one shell.
  constexpr std::uint32_t unset = UINT32_MAX;
  std::vector<std::uint32_t> group(count, unset);
  std::vector<bool> turned(count, false);
  struct Group {
    std::vector<std::uint32_t> faces;
    bool closed = true;
  };
  std::vector<Group> groups;
  for (std::uint32_t start = 0; start < count; ++start) {
    if (group[start] != unset || faces[start].IsNull()) continue;
    auto const id = static_cast<std::uint32_t>(groups.size());
    Group& current = groups.emplace_back();
    std::deque<std::uint32_t> pending{start};
    group[start] = id;
    while (!pending.empty()) {
      std::uint32_t const f = pending.front();
      pending.pop_front();
      current.faces.push_back(f);
      for (std::uint64_t const key : m_faces[f].edges) {
        auto const& uses = m_edges.at(key).uses;
        if (uses.size() != 2 || uses[0].face == uses[1].face) {
          current.closed = false;  // a free edge, or one where more than two faces meet
          continue;
        }
        EdgeUse const& mine = uses[0].face == f ? uses[0] : uses[1];
        EdgeUse const& other = uses[0].face == f ? uses[1] : uses[0];
        if (faces[other.face].IsNull()) {
          current.closed = false;
          continue;
        }
        bool const turn = turned[f] != (mine.forward == other.forward);
        if (group[other.face] == unset) {
          group[other.face] = id;
          turned[other.face] = turn;
          pending.push_back(other.face);
        } else if (turned[other.face] != turn) {
          current.closed = false;  // no way to face one side throughout (a Moebius strip)
        }
      }
    }
  }

  std::vector<TopoDS_Shape> shapes;
  for (auto const& g : groups) {
    TopoDS_Shell shell;
    m_builder.MakeShell(shell);
    for (std::uint32_t const f : g.faces) m_builder.Add(shell, turned[f] ? faces[f].Reversed() : faces[f]);
    shell.Closed(g.closed);
    if (!g.closed) {
      shapes.push_back(shell);
      continue;
    }
    // Outwards when the faces enclose a positive volume: the divergence
    // theorem over the polygons themselves, linear in their corners, where the
    // kernel's own orientation would classify a point against every face.
    if (enclosedVolume(g.faces, turned) < 0.0) shell.Reverse();
    TopoDS_Solid solid;
    m_builder.MakeSolid(solid);
    m_builder.Add(solid, shell);
    shapes.push_back(solid);
  }
  if (shapes.size() == 1) return shapes.front();
  if (shapes.empty()) return {};
  TopoDS_Compound compound;
  m_builder.MakeCompound(compound);
  for (auto const& shape : shapes) m_builder.Add(compound, shape);
  return compound;
}

}  // namespace

TopoDS_Shape shapeFromPolygons(std::vector<PolygonLoops> const& polygons, reports::ReportSite const& site) {
  PolygonJoiner joiner(zol::math::Epsilon::current().distance(), site);
  for (auto const& polygon : polygons) joiner.add(polygon);
  return joiner.shape();
}

std::vector<TopoDS_Shape> sewAndHeal(std::vector<TopoDS_Face> const& faces) {
  BRepBuilderAPI_Sewing sewing(zol::math::Epsilon::current().distance(), true, true, true, false);
  for (auto const& face : faces) sewing.Add(face);
  sewing.Perform();
  TopoDS_Shape const sewed = sewing.SewedShape();
  if (sewed.IsNull()) return {};
  ShapeFix_Shape fix(sewed);
  fix.SetMaxTolerance(zol::math::Epsilon::current().point());
  fix.Perform();
  TopoDS_Shape const healed = fix.Shape();
  if (healed.IsNull()) return {};
  if (healed.ShapeType() == TopAbs_SHELL) {
    BRepBuilderAPI_MakeSolid solid(TopoDS::Shell(healed));
    if (solid.IsDone()) return {solid.Solid()};
  }
  return {healed};
}

}  // namespace zol::kx::geometrykernel
