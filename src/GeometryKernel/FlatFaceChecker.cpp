// The checker of a face (FlatFaceChecker.h): the closed form for planes
// bounded by straight edges, and the kernel's checks where it does not
// decide.

#include "GeometryKernel/FlatFaceChecker.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include <BRep_Tool.hxx>
#include <BRepCheck_Edge.hxx>
#include <BRepCheck_Face.hxx>
#include <BRepCheck_Vertex.hxx>
#include <BRepCheck_Wire.hxx>
#include <ElSLib.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom2d_Line.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_Surface.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Trsf.hxx>
#include <gp_XY.hxx>
#include <gp_XYZ.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <TopTools_DataMapOfShapeInteger.hxx>

#include "GeometryKernel/CheckHelpers.h"
#include "GeometryKernel/FlatSolids.h"

namespace zol::kx::geometrykernel {

namespace {

/// Whether point `p` lies within `reach` of the segment from `s` to `e`:
/// told from the segment's box first, which holds all that lies within.
bool pointNear(gp_XY const& p, gp_XY const& s, gp_XY const& e, double reach) {
  if (p.X() < std::min(s.X(), e.X()) - reach || p.X() > std::max(s.X(), e.X()) + reach ||
      p.Y() < std::min(s.Y(), e.Y()) - reach || p.Y() > std::max(s.Y(), e.Y()) + reach)
    return false;
  return distanceToSegment(p, s, e) <= reach;
}

/// The distance between two segments of the plane.
double segmentDistance(FlatSegment const& a, FlatSegment const& b) {
  auto const side = [](gp_XY const& s, gp_XY const& e, gp_XY const& p) { return (e - s).Crossed(p - s); };
  double const d1 = side(a.start, a.end, b.start), d2 = side(a.start, a.end, b.end);
  double const d3 = side(b.start, b.end, a.start), d4 = side(b.start, b.end, a.end);
  if (((d1 > 0.0 && d2 < 0.0) || (d1 < 0.0 && d2 > 0.0)) && ((d3 > 0.0 && d4 < 0.0) || (d3 < 0.0 && d4 > 0.0)))
    return 0.0;
  return std::min({distanceToSegment(a.start, b.start, b.end), distanceToSegment(a.end, b.start, b.end),
                   distanceToSegment(b.start, a.start, a.end), distanceToSegment(b.end, a.start, a.end)});
}

/// Whether point `p` lies inside the closed polygon of `segments` (those of
/// one wire), by the parity of the crossings of a ray from it along one of
/// four directions (+u, -u, +v, -v by `direction`); none where the point
/// lies within `tolerance` of an edge or the ray passes within it of a
/// corner (a ray along an edge, or through a vertex, where rounding in the
/// last bits decides which side the corner falls).
std::optional<bool> insidePolygon(gp_XY const& p, std::vector<FlatSegment const*> const& segments,
                                  std::size_t direction, double tolerance) {
  auto const turned = [direction](gp_XY const& q) {
    switch (direction % 4) {
      case 0: return q;
      case 1: return gp_XY(-q.X(), -q.Y());
      case 2: return gp_XY(q.Y(), -q.X());
      default: return gp_XY(-q.Y(), q.X());
    }
  };
  gp_XY const point = turned(p);
  bool inside = false;
  for (auto const* segment : segments) {
    gp_XY const a = turned(segment->start);
    gp_XY const b = turned(segment->end);
    FlatSegment const dot{p, p, {}, {}, 0.0, 0, {}, {}}, edge{segment->start, segment->end, {}, {}, 0.0, 0, {}, {}};
    if (segmentDistance(dot, edge) <= tolerance) return std::nullopt;
    if (std::abs(a.Y() - point.Y()) <= tolerance && a.X() > point.X()) return std::nullopt;
    if ((a.Y() > point.Y()) != (b.Y() > point.Y())) {
      double const u = a.X() + (point.Y() - a.Y()) * (b.X() - a.X()) / (b.Y() - a.Y());
      if (u > point.X()) inside = !inside;
    }
  }
  return inside;
}

/// Where the wire `w` lies against the wire `other`: inside it or not, told
/// from the middle of one of w's edges by a ray that ties with no corner;
/// none where every ray from the middle of each of its first edges ties.
std::optional<bool> wireInside(std::vector<FlatSegment const*> const& w, std::vector<FlatSegment const*> const& other,
                               double tolerance) {
  constexpr std::size_t edgesTried = 8;
  for (std::size_t i = 0; i < std::min(w.size(), edgesTried); ++i) {
    gp_XY const middle = 0.5 * (w[i]->start + w[i]->end);
    for (std::size_t direction = 0; direction < 4; ++direction)
      if (auto const inside = insidePolygon(middle, other, direction, tolerance)) return inside;
  }
  return std::nullopt;
}

/// Whether two edges of a wire that share one vertex meet only within that
/// vertex's reach as the kernel's checker of a wire finds them: it crosses
/// their curves on the face with no tolerance, and any crossing inside one
/// of them must lie, on the first edge's line at the crossing's parameter,
/// within the tolerance of one of their vertices. Where their curves' ends
/// at the vertex do not coincide (a cut leaves them up to the edges'
/// tolerances apart), the curves may cross a little way inside both: at a
/// corner of 25 degrees a gap of 2 um between the ends put the crossing 5 um
/// in, beyond a vertex of 2.8 um. False where such a crossing may lie beyond
/// the reach (the checker decides), true where none does. `aStarts`: whether
/// `a` starts at the vertex, and so `bStarts`.
bool meetWithinVertex(FlatSegment const& a, bool aStarts, FlatSegment const& b, bool bStarts,
                      TopoDS_Vertex const& vertex) {
  gp_XY const& nearA = aStarts ? a.start : a.end;
  gp_XY const& nearB = bStarts ? b.start : b.end;
  if (nearA.X() == nearB.X() && nearA.Y() == nearB.Y()) return true;
  gp_XY const alongA = (aStarts ? a.end : a.start) - nearA, alongB = (bStarts ? b.end : b.start) - nearB;
  gp_XYZ const& lineNearA = aStarts ? a.lineStart : a.lineEnd;
  gp_XYZ const& lineNearB = bStarts ? b.lineStart : b.lineEnd;
  gp_XYZ const lineAlongA = (aStarts ? a.lineEnd : a.lineStart) - lineNearA;
  gp_XYZ const lineAlongB = (bStarts ? b.lineEnd : b.lineStart) - lineNearB;
  double const across = alongA.Crossed(alongB);
  gp_XYZ const point = BRep_Tool::Pnt(vertex).XYZ();
  double const bound = BRep_Tool::Tolerance(vertex) - checkerRounding(point.Modulus());
  if (std::abs(across) <= 1e-9 * alongA.Modulus() * alongB.Modulus()) {
    // Running on nearly straight through the vertex, they cross, if at
    // all, within the gap between their ends; folding back along each
    // other is the checker's to tell.
    if (alongA.Dot(alongB) > 0.0) return false;
    double const gap = (nearB - nearA).Modulus();
    double const stretchA = lineAlongA.Modulus() / alongA.Modulus(), stretchB = lineAlongB.Modulus() / alongB.Modulus();
    return (lineNearA - point).Modulus() + gap * stretchA < bound &&
           (lineNearB - point).Modulus() + gap * stretchB < bound;
  }
  // Where along each the crossing lies, from its end at the vertex; ends
  // within a hair of the other's curve count as crossing it.
  double const s = (nearB - nearA).Crossed(alongB) / across, t = (nearB - nearA).Crossed(alongA) / across;
  constexpr double hair = 1e-9;
  if (s < -hair || t < -hair || s > 1.0 + hair || t > 1.0 + hair) return true;
  // A line and its line on the plane run at one parameter (the closed form
  // holds them to it), so the crossing's point on each line lies as far
  // along it.
  return (lineNearA + std::max(0.0, s) * lineAlongA - point).Modulus() < bound &&
         (lineNearB + std::max(0.0, t) * lineAlongB - point).Modulus() < bound;
}

}  // namespace

std::optional<bool> flatFaceAccepted(TopoDS_Face const& given, FlatScratch& scratch) {
  TopoDS_Face const face = TopoDS::Face(given.Oriented(TopAbs_FORWARD));
  TopLoc_Location location;
  Handle(Geom_Surface) const& surface = BRep_Tool::Surface(face, location);
  if (surface.IsNull() || surface->DynamicType() != STANDARD_TYPE(Geom_Plane)) return std::nullopt;
  gp_Pln const plane = Handle(Geom_Plane)::DownCast(surface)->Pln().Transformed(location.Transformation());
  std::vector<FlatSegment>& segments = scratch.segments;
  segments.clear();
  // Emptied on the way out, so that no shape is held past the check.
  struct Emptied {
    FlatScratch& scratch;
    ~Emptied() {
      scratch.segments.clear();
      scratch.ends.clear();
    }
  } const emptied{scratch};
  std::size_t wireCount = 0;
  for (TopoDS_Iterator wires(face); wires.More(); wires.Next()) {
    if (wires.Value().ShapeType() != TopAbs_WIRE) return std::nullopt;
    // Starts less ends at each vertex. A vertex is its shape and where it is
    // placed: a shape placed twice (the caps of a prism, one the other
    // moved) holds one shape at two places, two vertices.
    // A wire of a few edges keeps its vertices in a list, any other in a map.
    std::size_t edgeCount = 0;
    for (TopoDS_Iterator edges(wires.Value()); edges.More(); edges.Next()) ++edgeCount;
    constexpr std::size_t fewEdges = 16;
    TopTools_DataMapOfShapeInteger ends;
    std::vector<std::pair<TopoDS_Shape, int>>& fewEnds = scratch.ends;
    fewEnds.clear();
    auto const count = [&](TopoDS_Shape const& vertex, int by) {
      if (edgeCount > fewEdges) {
        if (!ends.IsBound(vertex)) ends.Bind(vertex, 0);
        ends.ChangeFind(vertex) += by;
        return;
      }
      for (auto& [known, balance] : fewEnds)
        if (known.IsSame(vertex)) {
          balance += by;
          return;
        }
      fewEnds.emplace_back(vertex, by);
    };
    for (TopoDS_Iterator edges(wires.Value()); edges.More(); edges.Next()) {
      if (edges.Value().ShapeType() != TopAbs_EDGE) return std::nullopt;
      TopoDS_Edge const& edge = TopoDS::Edge(edges.Value());
      if (BRep_Tool::Degenerated(edge)) return std::nullopt;
      TopLoc_Location curveLocation;
      double first = 0.0, last = 0.0;
      Handle(Geom_Curve) const& curve = BRep_Tool::Curve(edge, curveLocation, first, last);
      if (curve.IsNull() || curve->DynamicType() != STANDARD_TYPE(Geom_Line)) return std::nullopt;
      double first2d = 0.0, last2d = 0.0;
      Handle(Geom2d_Curve) const onFace = BRep_Tool::CurveOnSurface(edge, face, first2d, last2d);
      if (onFace.IsNull()) return std::nullopt;
      TopoDS_Vertex start, end;
      TopExp::Vertices(edge, start, end);
      if (start.IsNull() || end.IsNull()) return false;
      // A vertex inside the edge or outside it is checked on the edge's
      // curves at its own parameters: the checker decides.
      for (TopoDS_Iterator vertex(edge); vertex.More(); vertex.Next())
        if (vertex.Value().Orientation() != TopAbs_FORWARD && vertex.Value().Orientation() != TopAbs_REVERSED)
          return std::nullopt;
      double const edgeTolerance = BRep_Tool::Tolerance(edge);
      double const tolerance = std::max({edgeTolerance, BRep_Tool::Tolerance(start), BRep_Tool::Tolerance(end)});
      // The kernel's checker of an edge on a face (BRepCheck_Edge, measuring
      // with BRepLib_ValidateEdge) refuses an edge not marked as walking its
      // curve and its curve on the face alike (same parameter, same range),
      // one whose two ranges differ by more than the parametric confusion,
      // and one whose curve and curve on the face, at the same parameter,
      // give points as far apart as the edge's tolerance (and a unit of
      // rounding, for a line on a plane) or farther at any of 23 parameters
      // from end to end; its checker of a vertex refuses one farther from
      // the curve's end than the larger of its tolerance and the edge's.
      // Where a distance lies so near its bound that the checker's own
      // rounding of the same points decides, the checker decides; so it does
      // under a scaled placement, which changes how parameters measure.
      gp_Trsf const& edgePlace = curveLocation.Transformation();
      if (std::abs(edgePlace.ScaleFactor()) != 1.0 || std::abs(location.Transformation().ScaleFactor()) != 1.0)
        return std::nullopt;
      if (!BRep_Tool::SameParameter(edge) || !BRep_Tool::SameRange(edge)) return false;
      if (std::abs(first2d - first) > Precision::PConfusion() || std::abs(last2d - last) > Precision::PConfusion())
        return false;
      // Within the bound, beyond it, or so near it that rounding decides
      // (none), the coordinates' size given by a vertex's.
      double const rounding =
          checkerRounding(std::max(BRep_Tool::Pnt(start).XYZ().Modulus(), BRep_Tool::Pnt(end).XYZ().Modulus()));
      auto const against = [rounding](double distance, double bound) -> std::optional<bool> {
        if (distance < bound - rounding) return true;
        if (distance > bound + rounding) return false;
        return std::nullopt;
      };
      // The line and its curve on the plane at the line's parameter t, and
      // at an end the vertex there: on the line's end within the larger of
      // its tolerance and the edge's; the checker does not hold the curve's
      // end to a bound of its own (the two others bound it), so a vertex
      // beyond that reach of it is the checker's to decide.
      auto const at = [&](double t, TopoDS_Vertex const* vertex) -> std::optional<bool> {
        gp_Pnt const onLine = curve->Value(t).Transformed(edgePlace);
        gp_Pnt2d const uv = onFace->Value(t);
        gp_Pnt const onPlane = ElSLib::Value(uv.X(), uv.Y(), plane);
        auto const agree = against(onLine.Distance(onPlane), edgeTolerance);
        if (!agree || !*agree || vertex == nullptr) return agree;
        gp_Pnt const point = BRep_Tool::Pnt(*vertex);
        double const bound = std::max(BRep_Tool::Tolerance(*vertex), edgeTolerance);
        auto const onEnd = against(point.Distance(onLine), bound);
        if (!onEnd || !*onEnd) return onEnd;
        if (against(point.Distance(onPlane), bound) != true) return std::nullopt;
        return true;
      };
      // Two lines measured by length (as the plane's parameters are) stray
      // from each other most at their ends; any other curve on the plane is
      // measured where the checker measures it.
      bool const line = onFace->DynamicType() == STANDARD_TYPE(Geom2d_Line);
      if (!line && (first2d < onFace->FirstParameter() - Precision::PConfusion() ||
                    last2d > onFace->LastParameter() + Precision::PConfusion()))
        return std::nullopt;
      constexpr int controlPoints = 22;
      for (int i = 0; i <= controlPoints; i += line ? controlPoints : 1) {
        double t = (static_cast<double>(controlPoints - i) * first + static_cast<double>(i) * last) /
                   static_cast<double>(controlPoints);
        TopoDS_Vertex const* vertex = nullptr;
        if (i == 0) t = first, vertex = &start;
        if (i == controlPoints) t = last, vertex = &end;
        auto const agree = at(t, vertex);
        if (!agree) return std::nullopt;
        if (!*agree) return false;
      }
      gp_XY a = onFace->Value(first2d).XY(), b = onFace->Value(last2d).XY();
      gp_XYZ lineA = curve->Value(first2d).Transformed(edgePlace).XYZ();
      gp_XYZ lineB = curve->Value(last2d).Transformed(edgePlace).XYZ();
      TopoDS_Shape from = start, to = end;
      if (edge.Orientation() == TopAbs_REVERSED) std::swap(a, b), std::swap(lineA, lineB), std::swap(from, to);
      else if (edge.Orientation() != TopAbs_FORWARD) return std::nullopt;
      if ((b - a).Modulus() <= tolerance) return false;  // an edge without length
      count(from, 1);
      count(to, -1);
      segments.push_back({a, b, from, to, tolerance, wireCount, lineA, lineB});
    }
    for (TopTools_DataMapIteratorOfDataMapOfShapeInteger balance(ends); balance.More(); balance.Next())
      if (balance.Value() != 0) return false;  // the wire does not close
    for (auto const& [vertex, balance] : fewEnds)
      if (balance != 0) return false;
    ++wireCount;
  }
  if (segments.empty()) return false;
  bool undecided = false;
  // No crossings nor touches but at shared vertices: pairs whose spans
  // along u overlap, found by sorting.
  std::vector<std::size_t>& order = scratch.order;
  order.resize(segments.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto const low = [&](std::size_t i) { return std::min(segments[i].start.X(), segments[i].end.X()); };
  auto const high = [&](std::size_t i) { return std::max(segments[i].start.X(), segments[i].end.X()); };
  std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return low(x) < low(y); });
  auto const apartAlongV = [](FlatSegment const& a, FlatSegment const& b, double gap) {
    return std::min(b.start.Y(), b.end.Y()) > std::max(a.start.Y(), a.end.Y()) + gap ||
           std::min(a.start.Y(), a.end.Y()) > std::max(b.start.Y(), b.end.Y()) + gap;
  };
  for (std::size_t i = 0; i < order.size(); ++i) {
    FlatSegment const& a = segments[order[i]];
    for (std::size_t j = i + 1; j < order.size(); ++j) {
      FlatSegment const& b = segments[order[j]];
      double const tolerance = a.tolerance + b.tolerance;
      if (low(order[j]) > high(order[i]) + tolerance) break;
      // Farther apart along v than that: they neither cross nor come within
      // the tolerance, and share no vertex (the ends an edge has at a vertex
      // lie within the vertex's tolerance of it, and a hair more).
      if (apartAlongV(a, b, tolerance + 2.0 * Precision::Confusion())) continue;
      bool const sharesStart = a.startVertex.IsSame(b.startVertex) || a.startVertex.IsSame(b.endVertex);
      bool const sharesEnd = a.endVertex.IsSame(b.startVertex) || a.endVertex.IsSame(b.endVertex);
      // Two edges between the same vertices, edges within the tolerance of
      // each other, an edge folding back along another: the checker, which
      // knows how far each may stray, decides; edges that cross outright
      // are refused here.
      if (sharesStart && sharesEnd) return std::nullopt;
      // A vertex two wires share (a hole touching the outline or another
      // hole at a corner), or one a wire passes twice (two of its edges
      // starting there, or ending there): whether the wires meet only there
      // is the kernel's checker's to tell, which may find them intersecting
      // where the polygons would touch at a point.
      if ((sharesStart || sharesEnd) &&
          (a.wire != b.wire || a.startVertex.IsSame(b.startVertex) || a.endVertex.IsSame(b.endVertex)))
        return std::nullopt;
      if (!sharesStart && !sharesEnd) {
        if (segmentsCross(a.start, a.end, b.start, b.end, tolerance)) return false;
        if (segmentDistance(a, b) <= tolerance) undecided = true;
        continue;
      }
      // Sharing one vertex: the far end of either must not lie on the other.
      gp_XY const& shared = sharesStart ? a.start : a.end;
      gp_XY const& farA = sharesStart ? a.end : a.start;
      bool const bStarts = b.startVertex.IsSame(sharesStart ? a.startVertex : a.endVertex);
      gp_XY const& farB = bStarts ? b.end : b.start;
      if (pointNear(farA, shared, farB, tolerance) || pointNear(farB, shared, farA, tolerance)) undecided = true;
      else if (!meetWithinVertex(a, sharesStart, b, bStarts, TopoDS::Vertex(sharesStart ? a.startVertex : a.endVertex)))
        undecided = true;
    }
  }
  if (undecided) return std::nullopt;
  // One outer wire running round the material (its area positive), every
  // other a hole inside it and outside the others. A wire that encloses no
  // more than its length times ten tolerances (a face of no area, which a
  // cut a fraction of a tolerance off may leave) is left to the checker.
  auto& byWire = scratch.byWire;
  for (auto& wire : byWire) wire.clear();
  if (byWire.size() < wireCount) byWire.resize(wireCount);
  for (auto const& segment : segments) byWire[segment.wire].push_back(&segment);
  std::optional<std::size_t> outer;
  // Ten times the largest tolerance of the face's edges and vertices: what
  // lies closer than that the checker decides.
  double reach = Precision::Confusion();
  for (auto const& segment : segments) reach = std::max(reach, segment.tolerance);
  reach *= 10.0;
  for (std::size_t w = 0; w < wireCount; ++w) {
    if (byWire[w].empty()) return false;
    double area = 0.0, length = 0.0;
    for (auto const* segment : byWire[w]) {
      area += 0.5 * segment->start.Crossed(segment->end);
      length += (segment->end - segment->start).Modulus();
    }
    if (!(std::abs(area) > length * reach)) return std::nullopt;
    if (area > 0.0) {
      if (outer) return false;
      outer = w;
    }
  }
  if (!outer) return false;
  for (std::size_t w = 0; w < wireCount; ++w) {
    if (w == *outer) continue;
    // Told from the middle of an edge, which touches no other wire (a
    // vertex may), by a ray that passes no corner within the tolerance.
    auto const inOuter = wireInside(byWire[w], byWire[*outer], reach);
    if (!inOuter) return std::nullopt;
    if (!*inOuter) return false;
    for (std::size_t other = 0; other < wireCount; ++other) {
      if (other == w || other == *outer) continue;
      auto const inOther = wireInside(byWire[w], byWire[other], reach);
      if (!inOther) return std::nullopt;
      if (*inOther) return false;
    }
  }
  return true;
}

bool checkerAccepts(TopoDS_Face const& face, FlatScratch& scratch) {
  if (auto const flat = flatFaceAccepted(face, scratch)) {
    constexpr int mostEdgesConfirmed = 16;
    if (*flat) return true;
    int edges = 0;
    for (TopExp_Explorer edge(face, TopAbs_EDGE); edge.More() && edges <= mostEdgesConfirmed; edge.Next()) ++edges;
    if (edges > mostEdgesConfirmed) return false;
  }
  Handle(BRepCheck_Face) const faceCheck = new BRepCheck_Face(face);
  if (!clean(faceCheck->Status())) return false;
  for (TopoDS_Iterator wires(face); wires.More(); wires.Next()) {
    if (wires.Value().ShapeType() != TopAbs_WIRE) continue;
    TopoDS_Wire const& wire = TopoDS::Wire(wires.Value());
    Handle(BRepCheck_Wire) const wireCheck = new BRepCheck_Wire(wire);
    wireCheck->InContext(face);
    if (!clean(wireCheck->Status()) || !clean(wireCheck->StatusOnShape(face))) return false;
    for (TopoDS_Iterator edges(wire); edges.More(); edges.Next()) {
      TopoDS_Edge const& edge = TopoDS::Edge(edges.Value());
      Handle(BRepCheck_Edge) const edgeCheck = new BRepCheck_Edge(edge);
      edgeCheck->InContext(face);
      if (!clean(edgeCheck->Status()) || !clean(edgeCheck->StatusOnShape(face))) return false;
      for (TopoDS_Iterator vertices(edge); vertices.More(); vertices.Next()) {
        Handle(BRepCheck_Vertex) const vertexCheck = new BRepCheck_Vertex(TopoDS::Vertex(vertices.Value()));
        vertexCheck->InContext(edge);
        if (!clean(vertexCheck->Status()) || !clean(vertexCheck->StatusOnShape(edge))) return false;
      }
    }
  }
  return faceCheck->IntersectWires() == BRepCheck_NoError && faceCheck->ClassifyWires() == BRepCheck_NoError &&
         faceCheck->OrientationOfWires() == BRepCheck_NoError;
}

}  // namespace zol::kx::geometrykernel
