// The kernel's vertices, edges, faces, shells and solids of joined groups,
// each vertex and edge made once and reaching the planes of its faces.
#include "GeometryKernel/JoinerShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <BRepLib_MakeEdge.hxx>
#include <BRep_Builder.hxx>
#include <Geom_Plane.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>

#include "GeometryKernel/GeometryKernelReportTexts.h"

namespace zol::kx::geometrykernel::joining {

namespace {

/// Makes the kernel's vertices, edges and faces of a mesh, each vertex and
/// edge once, and of them the shells and solids.
class ShapeMaker {
public:
  explicit ShapeMaker(Mesh& mesh) : m_mesh(mesh) {}

  TopoDS_Shape shape(std::vector<Group> groups, std::vector<std::vector<Face>> faces,
                     std::vector<std::uint32_t> const& holder);

private:
  /// Widens the tolerance of each vertex and edge to reach the planes of the
  /// faces they bound.
  void reachPlanes(std::vector<std::vector<Face>> const& faces);
  TopoDS_Vertex const& vertex(std::uint32_t index);
  TopoDS_Edge edge(std::uint32_t from, std::uint32_t to);
  TopoDS_Face makeFace(Face const& face);

  Mesh& m_mesh;
  /// Each vertex's largest distance from the plane of a face it bounds.
  std::vector<double> m_planeDistance;
  std::vector<TopoDS_Vertex> m_vertices;
  BRep_Builder m_builder;
};

void ShapeMaker::reachPlanes(std::vector<std::vector<Face>> const& faces) {
  // A corner joined to a face within the tolerance of its plane (a corner
  // split into a neighbour's edge lies up to twice the tolerance from it)
  // needs a tolerance that reaches the plane, and so do its edges.
  // The kernel's checker measures the same distance again in its own
  // arithmetic, and refuses an edge whose tolerance it finds a rounding
  // short (a corner rounded to 1e-5 a hundred kilometres out, off its plane
  // by 2.1 um, measured 5e-17 beyond it): the reach holds a few units of
  // rounding of the corner's coordinates more.
  m_planeDistance.assign(m_mesh.points.size(), 0.0);
  for (auto const& group : faces)
    for (auto const& face : group) {
      gp_Pln const surface(face.plane);
      for (auto const& loop : face.loops)
        for (std::uint32_t const c : loop) {
          Point const& p = m_mesh.point(c);
          gp_Pnt const corner(p.x, p.y, p.z);
          double const rounding = 64.0 * std::numeric_limits<double>::epsilon() * std::max(1.0, corner.XYZ().Modulus());
          m_planeDistance[c] = std::max(m_planeDistance[c], surface.Distance(corner) + rounding);
        }
    }
  for (auto const& group : faces)
    for (auto const& face : group)
      for (auto const& loop : face.loops)
        for (std::size_t i = 0; i < loop.size(); ++i) {
          std::uint32_t const a = loop[i], b = loop[(i + 1) % loop.size()];
          double const reach = std::max({m_mesh.tolerance, m_planeDistance[a], m_planeDistance[b]});
          m_mesh.vertexTolerance[a] = std::max(m_mesh.vertexTolerance[a], reach);
          m_mesh.vertexTolerance[b] = std::max(m_mesh.vertexTolerance[b], reach);
        }
}

TopoDS_Vertex const& ShapeMaker::vertex(std::uint32_t index) {
  if (m_vertices.size() <= index) m_vertices.resize(m_mesh.points.size());
  TopoDS_Vertex& made = m_vertices[index];
  if (made.IsNull()) {
    Point const& p = m_mesh.point(index);
    m_builder.MakeVertex(made, gp_Pnt(p.x, p.y, p.z), m_mesh.vertexTolerance[index]);
  }
  return made;
}

TopoDS_Edge ShapeMaker::edge(std::uint32_t from, std::uint32_t to) {
  // An edge the faces were recorded along, or one left where straight
  // corners were dropped.
  EdgeRecord& record = m_mesh.edges[edgeKey(from, to)];
  if (!record.made) {
    // Made once, from the lower vertex to the higher; faces use it either way.
    record.made = true;
    std::uint32_t const low = std::min(from, to), high = std::max(from, to);
    BRepLib_MakeEdge made(vertex(low), vertex(high));
    if (made.IsDone()) {
      record.edge = made.Edge();
      // Corners lie within the joining's tolerance of their faces' planes
      // (split corners within twice it), so the edges on those planes are as
      // far from them.
      m_builder.UpdateEdge(record.edge, std::max({m_mesh.tolerance, m_planeDistance[low], m_planeDistance[high]}));
    }
  }
  if (record.edge.IsNull()) return {};
  return TopoDS::Edge(from < to ? record.edge : record.edge.Reversed());
}

TopoDS_Face ShapeMaker::makeFace(Face const& face) {
  TopoDS_Face made;
  m_builder.MakeFace(made, new Geom_Plane(face.plane), m_mesh.tolerance);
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

TopoDS_Shape ShapeMaker::shape(std::vector<Group> groups, std::vector<std::vector<Face>> faces,
                               std::vector<std::uint32_t> const& holder) {
  reachPlanes(faces);
  std::vector<TopoDS_Shell> shells(groups.size());
  std::vector<bool> usable(groups.size(), true);
  for (std::uint32_t g = 0; g < groups.size(); ++g) {
    m_builder.MakeShell(shells[g]);
    for (auto const& face : faces[g]) {
      TopoDS_Face const made = face.loops.front().size() < 3 ? TopoDS_Face() : makeFace(face);
      if (made.IsNull()) {
        reports::report(m_mesh.site, texts::invalidPolygon);
        groups[g].closed = false;
        continue;
      }
      m_builder.Add(shells[g], made);
    }
    faces[g] = {};
    usable[g] = TopoDS_Iterator(shells[g]).More();
    shells[g].Closed(groups[g].closed);
    // Outwards when the faces enclose a positive volume: the divergence
    // theorem over the polygons themselves, linear in their corners, where
    // the kernel's own orientation would classify a point against every face.
    if (groups[g].closed && groups[g].volume < 0.0) shells[g].Reverse();
  }
  // Holders are larger than what they hold: looked at from the largest down,
  // each holder is known to be a void or not before what it holds.
  std::vector<std::uint32_t> order(groups.size());
  for (std::uint32_t g = 0; g < groups.size(); ++g) order[g] = g;
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return std::abs(groups[a].volume) > std::abs(groups[b].volume);
  });
  // The surface of a cavity is a void of the part that holds it, whatever
  // its facing; one that no part holds was a part given again.
  std::vector<bool> isVoid(groups.size(), false);
  for (std::uint32_t const g : order) {
    // A part given each way round alike fills a cavity: it faces as the
    // part that holds the cavity was given, known before it (larger).
    std::uint32_t const twin = groups[g].twin;
    if (!groups[g].facingKnown && twin != none && groups[twin].cavity && holder[twin] != none)
      groups[g].givenOutwards = groups[holder[twin]].givenOutwards;
    std::uint32_t const h = holder[g];
    isVoid[g] = usable[g] && groups[g].closed && h != none && usable[h] && groups[h].closed && !isVoid[h] &&
                !groups[h].cavity && (groups[g].cavity || groups[g].givenOutwards != groups[h].givenOutwards);
    if (groups[g].cavity && !isVoid[g]) {
      usable[g] = false;
      m_mesh.reportRepeat();
    }
  }
  std::vector<TopoDS_Solid> solids(groups.size());
  std::vector<TopoDS_Shape> shapes;
  for (std::uint32_t g = 0; g < groups.size(); ++g) {
    if (!usable[g] || isVoid[g]) continue;
    if (!groups[g].closed) {
      shapes.push_back(shells[g]);
      continue;
    }
    m_builder.MakeSolid(solids[g]);
    m_builder.Add(solids[g], shells[g]);
    shapes.push_back(solids[g]);
  }
  // Voids face into the solid that holds them.
  for (std::uint32_t g = 0; g < groups.size(); ++g)
    if (isVoid[g]) m_builder.Add(solids[holder[g]], shells[g].Reversed());
  if (shapes.size() == 1) return shapes.front();
  if (shapes.empty()) return {};
  TopoDS_Compound compound;
  m_builder.MakeCompound(compound);
  for (auto const& shape : shapes) m_builder.Add(compound, shape);
  return compound;
}

}  // namespace

TopoDS_Shape shapeOf(Mesh& mesh, std::vector<Group> groups, std::vector<std::vector<Face>> faces,
                     std::vector<std::uint32_t> const& holder) {
  return ShapeMaker(mesh).shape(std::move(groups), std::move(faces), holder);
}

}  // namespace zol::kx::geometrykernel::joining
