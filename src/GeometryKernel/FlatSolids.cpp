#include "GeometryKernel/FlatSolids.h"

#include "GeometryKernel/BooleanDeadline.h"
#include "GeometryKernel/Boxes.h"
#include "GeometryKernel/PlanePolygons.h"
#include "GeometryKernel/ShapeParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <Geom_Plane.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Vec.hxx>
#include <BRepBndLib.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <NCollection_DataMap.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>

namespace zol::kx::geometrykernel {

namespace {

double maxAbs(gp_XYZ const& p) { return std::max({std::abs(p.X()), std::abs(p.Y()), std::abs(p.Z())}); }

/// Directions of the rays a point is classified by: none along an axis or a
/// diagonal, where the edges of boxes and of meshes placed along the axes
/// lie.
constexpr std::array<std::array<double, 3>, 8> rayDirections{{{0.2718, 0.5772, 0.7702},
                                                              {-0.6931, 0.1414, 0.7071},
                                                              {0.4142, -0.7320, 0.5411},
                                                              {-0.3010, -0.4771, -0.8260},
                                                              {0.8862, 0.3183, -0.3366},
                                                              {-0.1234, 0.9123, -0.3907},
                                                              {0.6180, -0.2360, -0.7500},
                                                              {-0.8415, -0.5403, 0.1100}}};

gp_XYZ rayDirection(std::size_t i) {
  auto const& d = rayDirections[i];
  gp_XYZ direction(d[0], d[1], d[2]);
  direction.Normalize();
  return direction;
}

}  // namespace

bool FlatBox::holds(gp_XYZ const& point, double margin) const {
  return point.X() >= low.X() - margin && point.X() <= high.X() + margin && point.Y() >= low.Y() - margin &&
         point.Y() <= high.Y() + margin && point.Z() >= low.Z() - margin && point.Z() <= high.Z() + margin;
}

bool FlatBox::overlaps(FlatBox const& other, double margin) const {
  return low.X() <= other.high.X() + margin && other.low.X() <= high.X() + margin &&
         low.Y() <= other.high.Y() + margin && other.low.Y() <= high.Y() + margin &&
         low.Z() <= other.high.Z() + margin && other.low.Z() <= high.Z() + margin;
}

FlatBox FlatBox::empty() {
  double const infinity = std::numeric_limits<double>::infinity();
  return {{infinity, infinity, infinity}, {-infinity, -infinity, -infinity}};
}

void FlatBox::add(FlatBox const& other) {
  for (int k = 1; k <= 3; ++k) {
    low.SetCoord(k, std::min(low.Coord(k), other.low.Coord(k)));
    high.SetCoord(k, std::max(high.Coord(k), other.high.Coord(k)));
  }
}

gp_XY FlatFace::inPlane(gp_XYZ const& point) const {
  gp_XYZ const d = point - origin;
  return {d.Dot(u), d.Dot(v)};
}

std::optional<bool> FlatFace::holds(gp_XY const& uv, double reach) const {
  bool inside = false;
  for (auto const& loop : loops)
    for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
      gp_XY const& a = loop[i];
      gp_XY const& b = loop[(i + 1) % n];
      // Farther than `reach` from the edge's box across either axis is
      // farther from the edge: its distance is not worked out.
      bool const near = uv.X() >= std::min(a.X(), b.X()) - reach && uv.X() <= std::max(a.X(), b.X()) + reach &&
                        uv.Y() >= std::min(a.Y(), b.Y()) - reach && uv.Y() <= std::max(a.Y(), b.Y()) + reach;
      if (near && distanceToSegment(uv, a, b) <= reach) return std::nullopt;
      // Half-open in v, so that a vertex counts for one of its edges: a point
      // farther than `reach` from every edge is told exactly.
      if ((a.Y() > uv.Y()) != (b.Y() > uv.Y())) {
        double const cross = a.X() + (uv.Y() - a.Y()) * (b.X() - a.X()) / (b.Y() - a.Y());
        if (cross > uv.X()) inside = !inside;
      }
    }
  return inside;
}

double FlatFace::distance(gp_XYZ const& point) const {
  double const height = (point - origin).Dot(normal);
  gp_XY const uv = inPlane(point);
  auto const inside = holds(uv, 0.0);
  if (inside && *inside) return std::abs(height);
  double across = std::numeric_limits<double>::infinity();
  for (auto const& loop : loops)
    for (std::size_t i = 0, n = loop.size(); i < n; ++i) across = std::min(across, distanceToSegment(uv, loop[i], loop[(i + 1) % n]));
  return std::sqrt(height * height + across * across);
}

std::optional<gp_XY> areaCentre(std::vector<gp_XY> const& loop) {
  gp_XY centre(0.0, 0.0);
  double twice = 0.0;
  for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
    double const c = loop[i].Crossed(loop[(i + 1) % n]);
    twice += c;
    centre += c * (loop[i] + loop[(i + 1) % n]);
  }
  if (twice == 0.0) return std::nullopt;
  return centre / (3.0 * twice);
}

std::size_t FlatFace::outerLoop() const {
  std::size_t outer = loops.size();
  double largest = 0.0;
  for (std::size_t k = 0; k < loops.size(); ++k) {
    double const twice = twiceArea(loops[k]);
    if (std::abs(twice) > largest) largest = std::abs(twice), outer = k;
  }
  return outer < loops.size() && loops[outer].size() >= 3 ? outer : loops.size();
}

std::optional<gp_XYZ> FlatFace::pointInside() const {
  std::size_t const outer = outerLoop();
  if (outer == loops.size()) return std::nullopt;
  auto const& loop = loops[outer];
  // The centre of the outer loop's area.
  auto const found = areaCentre(loop);
  if (!found) return std::nullopt;
  gp_XY const centre = *found;
  double size = 0.0;
  for (auto const& p : loop) size = std::max(size, (p - loop.front()).Modulus());
  double const reach = 1e-6 * size;
  if (auto const inside = holds(centre, reach); inside && *inside) return at(centre);
  // Else the middle of the widest run inside along the line through the
  // centre, across every loop.
  std::vector<double> crossings;
  for (auto const& each : loops)
    for (std::size_t i = 0, n = each.size(); i < n; ++i) {
      gp_XY const& a = each[i];
      gp_XY const& b = each[(i + 1) % n];
      if ((a.Y() > centre.Y()) != (b.Y() > centre.Y()))
        crossings.push_back(a.X() + (centre.Y() - a.Y()) * (b.X() - a.X()) / (b.Y() - a.Y()));
    }
  std::sort(crossings.begin(), crossings.end());
  double widest = 0.0;
  std::optional<gp_XY> best;
  for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
    if (crossings[i + 1] - crossings[i] > widest) {
      widest = crossings[i + 1] - crossings[i];
      best = gp_XY(0.5 * (crossings[i] + crossings[i + 1]), centre.Y());
    }
  if (!best) return std::nullopt;
  if (auto const inside = holds(*best, reach); !inside || !*inside) return std::nullopt;
  return at(*best);
}

namespace {

/// The parameter along the segment from `s` to `e` of the point of its line
/// nearest `p`.
double projected(gp_XY const& p, gp_XY const& s, gp_XY const& e) {
  gp_XY const d = e - s;
  double const length2 = d.SquareModulus();
  return length2 > 0.0 ? (p - s).Dot(d) / length2 : 0.0;
}

}  // namespace

double distanceToSegment(gp_XY const& point, gp_XY const& a, gp_XY const& b) {
  double const t = std::clamp(projected(point, a, b), 0.0, 1.0);
  return (point - (a + t * (b - a))).Modulus();
}

bool segmentsCross(gp_XY const& a, gp_XY const& b, gp_XY const& c, gp_XY const& d, double reach) {
  auto const beside = [](gp_XY const& s, gp_XY const& e, gp_XY const& p) {
    gp_XY const along = e - s;
    double const length = along.Modulus();
    return length > 0.0 ? along.Crossed(p - s) / length : 0.0;
  };
  auto const apart = [reach](double x, double y) { return (x > reach && y < -reach) || (x < -reach && y > reach); };
  return apart(beside(a, b, c), beside(a, b, d)) && apart(beside(c, d, a), beside(c, d, b));
}

bool FlatFace::alongPlaneOf(FlatFace const& other, double reach) const {
  if (std::abs(normal.Dot(other.normal)) < parallelCosine) return false;
  for (auto const& loop : loops)
    for (gp_XY const& corner : loop)
      if (std::abs((at(corner) - other.origin).Dot(other.normal)) > reach) return false;
  return true;
}

bool sameFace(FlatFace const& face, FlatFace const& other, double reach) {
  if (face.loops.size() != other.loops.size() || face.normal.Dot(other.normal) < parallelCosine) return false;
  double const reach2 = reach * reach;
  for (std::size_t k = 0; k < face.loops.size(); ++k) {
    auto const& loop = face.loops[k];
    auto const& otherLoop = other.loops[k];
    std::size_t const n = loop.size();
    if (n != otherLoop.size()) return false;
    if (n == 0) continue;
    // The other's corner that this loop's first lies on, then the rest in
    // turn from there.
    gp_XYZ const first = face.at(loop.front());
    std::size_t shift = 0;
    while (shift < n && (other.at(otherLoop[shift]) - first).SquareModulus() > reach2) ++shift;
    if (shift == n) return false;
    for (std::size_t i = 1; i < n; ++i)
      if ((other.at(otherLoop[(i + shift) % n]) - face.at(loop[i])).SquareModulus() > reach2) return false;
  }
  return true;
}

namespace {

/// The rectangle, in a face's plane coordinates, of points given there.
struct PlaneRect {
  double lowU = std::numeric_limits<double>::infinity(), lowV = lowU, highU = -lowU, highV = -lowU;
  void add(gp_XY const& uv) {
    lowU = std::min(lowU, uv.X()), highU = std::max(highU, uv.X());
    lowV = std::min(lowV, uv.Y()), highV = std::max(highV, uv.Y());
  }
  void widen(double by) { lowU -= by, lowV -= by, highU += by, highV += by; }
  // As a BoxTree takes it.
  static PlaneRect empty() { return {}; }
  void add(PlaneRect const& other) {
    lowU = std::min(lowU, other.lowU), highU = std::max(highU, other.highU);
    lowV = std::min(lowV, other.lowV), highV = std::max(highV, other.highV);
  }
  static constexpr int axes = 2;
  double middle(int axis) const { return axis == 0 ? lowU + highU : lowV + highV; }
  bool meets(PlaneRect const& other) const {
    return highU >= other.lowU && lowU <= other.highU && highV >= other.lowV && lowV <= other.highV;
  }
  bool holds(gp_XY const& uv) const {
    return uv.X() >= lowU && uv.X() <= highU && uv.Y() >= lowV && uv.Y() <= highV;
  }
  /// Whether the segment from `a` to `b` may reach into the rectangle: the
  /// box of its ends overlaps it.
  bool reached(gp_XY const& a, gp_XY const& b) const {
    return std::max(a.X(), b.X()) >= lowU && std::min(a.X(), b.X()) <= highU && std::max(a.Y(), b.Y()) >= lowV &&
           std::min(a.Y(), b.Y()) <= highV;
  }
  /// How far the two overlap along u and along v (negative where apart).
  std::array<double, 2> overlap(PlaneRect const& other) const {
    return {std::min(highU, other.highU) - std::max(lowU, other.lowU),
            std::min(highV, other.highV) - std::max(lowV, other.lowV)};
  }
};

/// The edges of a face's loops (numbered through them) in a tree of their
/// boxes (BoxTree), so that the edges near a segment, or met by a ray from
/// a point, are found among few: a face of thousands of corners (a
/// comb-shaped wall's front) looked at against another of as many costs what
/// their edges near each other cost, not every pair of them.
class EdgeTree {
public:
  explicit EdgeTree(std::vector<std::vector<gp_XY>> const& loops) {
    std::vector<PlaneRect> boxes;
    for (auto const& loop : loops)
      for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
        m_edges.emplace_back(loop[i], loop[(i + 1) % n]);
        m_rect.add(loop[i]);
        PlaneRect& box = boxes.emplace_back();
        box.add(loop[i]);
        box.add(loop[(i + 1) % n]);
      }
    m_scale = std::max({1.0, std::abs(m_rect.lowU), std::abs(m_rect.highU), std::abs(m_rect.lowV),
                        std::abs(m_rect.highV)});
    m_tree = BoxTree<PlaneRect>(std::move(boxes));
  }

  /// Each edge whose box meets the rectangle, once; `work` raised by the
  /// edges looked at (the nodes passed on the way, a few for each, are
  /// cheaper than a pair of edges looked at).
  template <class Visit>
  void near(PlaneRect const& rect, std::size_t& work, Visit const& visit) const {
    m_tree.search([&rect](PlaneRect const& node) { return node.meets(rect); },
                  [&](std::uint32_t e) {
                    ++work;
                    if (m_tree.boxes()[e].meets(rect)) visit(std::size_t{e});
                    return false;
                  });
  }

  /// What FlatFace::holds tells of the loops: none where the point lies
  /// within `reach` of an edge, else whether it lies inside, by the parity
  /// of the edges a ray from it crosses (half-open across the ray, so that
  /// a corner counts for one of its edges), the ray along an axis of the
  /// plane towards the nearest side of the loops' rectangle (out of a
  /// comb's tooth across its head, not along its teeth). A point farther
  /// than `reach` from every edge lies where any such ray tells.
  std::optional<bool> holds(gp_XY const& uv, double reach, std::size_t& work) {
    double const pad = reach + 1e-9 * m_scale;
    // A point within `reach` of an edge (a corner of a face lying on this
    // one, the middle of a piece of an edge along its edges: most points
    // asked of) is told from the edges about it alone, before any ray: a
    // ray along a comb's row of teeth would meet every tooth's box.
    PlaneRect about;
    about.add(uv);
    about.widen(pad);
    bool close = false;
    near(about, work, [&](std::size_t e) {
      if (!close && distanceToSegment(uv, m_edges[e].first, m_edges[e].second) <= reach) close = true;
    });
    if (close) return std::nullopt;
    double const ways[4] = {m_rect.highU - uv.X(), uv.X() - m_rect.lowU, m_rect.highV - uv.Y(),
                            uv.Y() - m_rect.lowV};
    std::size_t best = 0;
    for (std::size_t way = 1; way < 4; ++way)
      if (ways[way] < ways[best]) best = way;
    PlaneRect rect;
    rect.add(uv);
    rect.widen(pad);
    if (best == 0) rect.highU = std::max(rect.highU, m_rect.highU);
    if (best == 1) rect.lowU = std::min(rect.lowU, m_rect.lowU);
    if (best == 2) rect.highV = std::max(rect.highV, m_rect.highV);
    if (best == 3) rect.lowV = std::min(rect.lowV, m_rect.lowV);
    // The plane turned so that the ray runs along +u: exact, a swap and
    // negations.
    auto const turned = [best](gp_XY const& q) {
      switch (best) {
        case 0: return q;
        case 1: return gp_XY(-q.X(), -q.Y());
        case 2: return gp_XY(q.Y(), -q.X());
        default: return gp_XY(-q.Y(), q.X());
      }
    };
    gp_XY const point = turned(uv);
    bool inside = false, tie = false;
    near(rect, work, [&](std::size_t e) {
      if (tie) return;
      auto const& [a0, b0] = m_edges[e];
      bool const close = uv.X() >= std::min(a0.X(), b0.X()) - reach && uv.X() <= std::max(a0.X(), b0.X()) + reach &&
                         uv.Y() >= std::min(a0.Y(), b0.Y()) - reach && uv.Y() <= std::max(a0.Y(), b0.Y()) + reach;
      if (close && distanceToSegment(uv, a0, b0) <= reach) {
        tie = true;
        return;
      }
      gp_XY const a = turned(a0), b = turned(b0);
      if ((a.Y() > point.Y()) != (b.Y() > point.Y())) {
        double const cross = a.X() + (point.Y() - a.Y()) * (b.X() - a.X()) / (b.Y() - a.Y());
        if (cross > point.X()) inside = !inside;
      }
    });
    if (tie) return std::nullopt;
    return inside;
  }

private:
  std::vector<std::pair<gp_XY, gp_XY>> m_edges;
  BoxTree<PlaneRect> m_tree;
  PlaneRect m_rect;
  double m_scale = 1.0;
};

/// Where the segments from `c` to `d` and from `a` to `b` meet: their lines
/// cross within both, or the start of one (`c`, `a`) lies within `depth` of
/// the other. `onFirst` is told the parameter of each such place inside the
/// first segment, `onSecond` each inside the second. Asked of every pair of
/// edges of two loops, it finds every corner of one near an edge of the
/// other (each corner starts an edge), so that between the places found an
/// edge meets none of the other's edges, and the middle of a piece tells on
/// which side of them all of the piece lies.
template <class OnFirst, class OnSecond>
void meetings(gp_XY const& c, gp_XY const& d, gp_XY const& a, gp_XY const& b, double depth, OnFirst const& onFirst,
              OnSecond const& onSecond) {
  if (double const across = (d - c).Crossed(b - a); across != 0.0) {
    double const t = (a - c).Crossed(b - a) / across, s = (a - c).Crossed(d - c) / across;
    if (t > 0.0 && t < 1.0 && s >= 0.0 && s <= 1.0) onFirst(t);
    if (s > 0.0 && s < 1.0 && t >= 0.0 && t <= 1.0) onSecond(s);
  }
  if (distanceToSegment(a, c, d) <= depth)
    if (double const t = projected(a, c, d); t > 0.0 && t < 1.0) onFirst(t);
  if (distanceToSegment(c, a, b) <= depth)
    if (double const s = projected(c, a, b); s > 0.0 && s < 1.0) onSecond(s);
}

/// Whether `bad` holds of the middle of no piece of the segment from `a` to
/// `b` between the parameters `cuts` (sorted, each within 0 to 1).
template <class Bad>
bool piecesPass(gp_XY const& a, gp_XY const& b, std::vector<double> const& cuts, Bad const& bad) {
  double from = 0.0;
  for (std::size_t k = 0; k <= cuts.size(); ++k) {
    double const to = k < cuts.size() ? cuts[k] : 1.0;
    if (to > from && bad(a + (0.5 * (from + to)) * (b - a))) return false;
    from = std::max(from, to);
  }
  return true;
}

}  // namespace

bool FlatFace::liesWithin(FlatFace const& outer, double depth, std::size_t& work) const {
  if (loops.empty() || outer.loops.empty()) return false;
  std::size_t corners = 0, outerCorners = 0;
  for (auto const& loop : loops) corners += loop.size();
  for (auto const& loop : outer.loops) outerCorners += loop.size();
  // Faces of many corners each are looked at through trees of their edges'
  // boxes (the front of a comb-shaped wall, a piece of it less a window):
  // what lies near each edge and point is found among few. Faces of few
  // are looked at pair by pair, which costs less than building the trees.
  constexpr std::size_t fewPairs = 4096;
  bool const indexed = corners * outerCorners > fewPairs;
  std::optional<EdgeTree> ownTree, outerTree;
  if (indexed) {
    ownTree.emplace(loops);
    outerTree.emplace(outer.loops);
    work += corners + outerCorners;
  } else {
    work += (corners + 1) * outerCorners;
  }
  // Where a point of the plane lies against this face and against outer,
  // as FlatFace::holds tells it.
  auto const ownHolds = [&](gp_XY const& uv) {
    return indexed ? ownTree->holds(uv, depth, work) : holds(uv, depth);
  };
  auto const outerHolds = [&](gp_XY const& uv) {
    return indexed ? outerTree->holds(uv, depth, work) : outer.holds(uv, depth);
  };
  // This face's corners in outer's coordinates, each on outer, found once
  // (kept from face to face, so that the look allocates nothing), with their
  // box there and the corner each one's edge runs to.
  thread_local std::vector<gp_XY> mapped;
  thread_local std::vector<std::size_t> next;
  mapped.clear();
  next.clear();
  PlaneRect span;
  for (auto const& loop : loops)
    for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
      gp_XYZ const point = at(loop[i]);
      if (std::abs((point - outer.origin).Dot(outer.normal)) > depth) return false;
      gp_XY const uv = outer.inPlane(point);
      if (auto const held = outerHolds(uv); held && !*held) return false;
      span.add(uv);
      next.push_back(i + 1 < n ? mapped.size() + 1 : mapped.size() + 1 - n);
      mapped.push_back(uv);
    }
  // A convex outer face (one loop turning one way, as most faces of walls
  // and meshes are) holds all that its corners span.
  if (outer.loops.size() == 1) {
    auto const& loop = outer.loops.front();
    double turning = 0.0;
    bool convex = loop.size() >= 3;
    for (std::size_t i = 0, n = loop.size(); i < n && convex; ++i) {
      double const turn = (loop[(i + 1) % n] - loop[i]).Crossed(loop[(i + 2) % n] - loop[(i + 1) % n]);
      if (turn == 0.0) continue;
      if (turning == 0.0) turning = turn;
      else if ((turn > 0.0) != (turning > 0.0)) convex = false;
    }
    if (convex) return true;
  }
  span.widen(depth);
  // Outer's edges that reach into that box: none crossing an edge of this
  // face, none starting inside it. Where an edge of either meets one of the
  // other's (their lines cross within both, or a corner of one lies within
  // `depth` of the other), both are cut there: between its cuts an edge
  // meets none of the other's edges, and its middle tells on which side of
  // them the piece lies. A cut where none was needed only tells one more
  // point, which lies on the face as all of the edge must. Only pairs whose
  // boxes come within `depth` of each other may meet.
  thread_local std::vector<std::pair<std::size_t, double>> cuts, outerCuts;
  thread_local std::vector<std::pair<gp_XY, gp_XY>> outerEdges;
  // Each of outer's edges (numbered through its loops) as kept in
  // outerEdges, where it reaches the box.
  thread_local std::vector<std::size_t> kept;
  cuts.clear();
  outerCuts.clear();
  outerEdges.clear();
  kept.clear();
  constexpr std::size_t notKept = std::numeric_limits<std::size_t>::max();
  for (auto const& outerLoop : outer.loops)
    for (std::size_t i = 0, n = outerLoop.size(); i < n; ++i) {
      gp_XY const& a = outerLoop[i];
      gp_XY const& b = outerLoop[(i + 1) % n];
      if (!span.reached(a, b)) {
        kept.push_back(notKept);
        continue;
      }
      if (span.holds(a))
        if (auto const inside = ownHolds(inPlane(outer.at(a))); inside && *inside) return false;
      kept.push_back(outerEdges.size());
      outerEdges.emplace_back(a, b);
    }
  bool crossed = false;
  auto const meet = [&](std::size_t j, std::size_t edge) {
    gp_XY const& c = mapped[j];
    gp_XY const& d = mapped[next[j]];
    auto const& [a, b] = outerEdges[edge];
    if (segmentsCross(c, d, a, b, depth)) crossed = true;
    meetings(
        c, d, a, b, depth, [&](double t) { cuts.emplace_back(j, t); },
        [&](double s) { outerCuts.emplace_back(edge, s); });
  };
  if (indexed) {
    for (std::size_t j = 0; j < mapped.size() && !crossed; ++j) {
      PlaneRect rect;
      rect.add(mapped[j]);
      rect.add(mapped[next[j]]);
      rect.widen(2.0 * depth);
      outerTree->near(rect, work, [&](std::size_t e) {
        if (!crossed && kept[e] != notKept) meet(j, kept[e]);
      });
    }
  } else {
    for (std::size_t edge = 0; edge < outerEdges.size() && !crossed; ++edge)
      for (std::size_t j = 0; j < mapped.size() && !crossed; ++j) meet(j, edge);
  }
  if (crossed) return false;
  if (!indexed) work += (cuts.size() + corners) * outerCorners + (outerCuts.size() + outerEdges.size()) * corners;
  std::sort(cuts.begin(), cuts.end());
  std::sort(outerCuts.begin(), outerCuts.end());
  // Each piece of this face's edges on outer, each piece of outer's edges
  // not inside this face.
  thread_local std::vector<double> along;
  auto const cutsOf = [](std::vector<std::pair<std::size_t, double>> const& all, std::size_t& at,
                         std::size_t edge) -> std::vector<double> const& {
    along.clear();
    for (; at < all.size() && all[at].first == edge; ++at) along.push_back(all[at].second);
    return along;
  };
  std::size_t at = 0;
  for (std::size_t j = 0; j < mapped.size(); ++j)
    if (!piecesPass(mapped[j], mapped[next[j]], cutsOf(cuts, at, j), [&](gp_XY const& middle) {
          auto const held = outerHolds(middle);
          return held && !*held;
        }))
      return false;
  at = 0;
  for (std::size_t i = 0; i < outerEdges.size(); ++i)
    if (!piecesPass(outerEdges[i].first, outerEdges[i].second, cutsOf(outerCuts, at, i), [&](gp_XY const& middle) {
          auto const inside = ownHolds(inPlane(outer.at(middle)));
          return inside && *inside;
        }))
      return false;
  // No hole of outer inside this face: a point inside a hole whose corners
  // all lie on this face (its edges may all run along this face's).
  for (std::size_t k = 0; k < outer.loops.size(); ++k) {
    auto const& hole = outer.loops[k];
    bool held = !hole.empty();
    for (gp_XY const& corner : hole) {
      if (!span.holds(corner)) {
        held = false;
        break;
      }
      if (auto const inside = ownHolds(inPlane(outer.at(corner))); inside && !*inside) {
        held = false;
        break;
      }
    }
    if (!held) continue;
    // The outer loop is no hole: a point inside it lies inside outer.
    FlatFace loop;
    loop.origin = outer.origin, loop.normal = outer.normal, loop.u = outer.u, loop.v = outer.v;
    loop.loops = {hole};
    auto const within = loop.pointInside();
    if (!within) return false;
    if (auto const inOuter = outerHolds(outer.inPlane(*within)); inOuter && *inOuter) continue;
    if (auto const inside = ownHolds(inPlane(*within)); !inside || *inside) return false;
  }
  return true;
}

void FlatFace::edgePieceMiddles(std::vector<FlatFace const*> const& others, double depth, std::vector<gp_XYZ>& middles,
                                std::size_t& work) const {
  std::size_t corners = 0;
  for (auto const& loop : loops) corners += loop.size();
  // The places along each of this face's edges (numbered through the loops)
  // where an edge of another face meets it, kept from face to face so that
  // the look allocates nothing.
  thread_local std::vector<std::pair<std::size_t, double>> cuts;
  thread_local std::vector<gp_XY> mapped;
  cuts.clear();
  for (FlatFace const* other : others) {
    std::size_t otherCorners = 0;
    for (auto const& loop : other->loops) otherCorners += loop.size();
    work += corners * otherCorners;
    // This face's corners in the other's coordinates, with their box there.
    mapped.clear();
    PlaneRect span;
    for (auto const& loop : loops)
      for (gp_XY const& corner : loop) {
        mapped.push_back(other->inPlane(at(corner)));
        span.add(mapped.back());
      }
    span.widen(depth);
    for (auto const& otherLoop : other->loops)
      for (std::size_t i = 0, n = otherLoop.size(); i < n; ++i) {
        gp_XY const& a = otherLoop[i];
        gp_XY const& b = otherLoop[(i + 1) % n];
        if (!span.reached(a, b)) continue;
        std::size_t first = 0;
        for (auto const& loop : loops) {
          for (std::size_t j = 0, m = loop.size(); j < m; ++j)
            meetings(
                mapped[first + j], mapped[first + (j + 1) % m], a, b, depth,
                [&](double t) { cuts.emplace_back(first + j, t); }, [](double) {});
          first += loop.size();
        }
      }
  }
  work += cuts.size();
  std::sort(cuts.begin(), cuts.end());
  // Each edge's pieces between its cuts, the edge whole where none meets it.
  thread_local std::vector<double> along;
  std::size_t cut = 0, edge = 0;
  for (auto const& loop : loops)
    for (std::size_t j = 0, m = loop.size(); j < m; ++j, ++edge) {
      along.clear();
      for (; cut < cuts.size() && cuts[cut].first == edge; ++cut) along.push_back(cuts[cut].second);
      piecesPass(loop[j], loop[(j + 1) % m], along, [&](gp_XY const& middle) {
        middles.push_back(at(middle));
        return false;
      });
    }
}

namespace {

/// The edges of a closed wire in the order the kernel's wire explorer walks
/// them, each with the vertex it starts from as walked: from the wire's first
/// edge on, each next the one that starts where the last ended. Only for a
/// wire the explorer walks without choosing (every edge forward or reversed,
/// with both its vertices, no vertex starting two edges, every edge met once
/// before the walk closes); false for any other, which the explorer walks.
/// It spares the explorer's maps of every vertex and its work on the face's
/// parameters, which cost most of reading a face.
bool walkPlainWire(TopoDS_Wire const& wire, std::vector<std::pair<TopoDS_Edge, TopoDS_Vertex>>& walked,
                   FaceReading& scratch) {
  walked.clear();
  auto& ends = scratch.ends;
  auto& next = scratch.next;
  auto& inWire = scratch.inWire;
  struct Emptied {
    std::vector<std::pair<TopoDS_Vertex, TopoDS_Vertex>>& ends;
    std::vector<std::pair<TopoDS_Edge, TopoDS_Vertex>>& inWire;
    ~Emptied() {
      ends.clear();
      inWire.clear();
    }
  } const emptied{ends, inWire};
  for (TopoDS_Iterator part(wire); part.More(); part.Next()) {
    if (part.Value().ShapeType() != TopAbs_EDGE) return false;
    TopAbs_Orientation const orientation = part.Value().Orientation();
    if (orientation != TopAbs_FORWARD && orientation != TopAbs_REVERSED) return false;
    TopoDS_Edge const& edge = TopoDS::Edge(part.Value());
    TopoDS_Vertex first, last;
    TopExp::Vertices(edge, first, last, true);
    if (first.IsNull() || last.IsNull()) return false;
    walked.emplace_back(edge, first);
    ends.emplace_back(std::move(first), std::move(last));
  }
  std::size_t const count = ends.size();
  if (count == 0) return false;
  // The edge that starts where each ends; a vertex starting two edges
  // leaves the choice to the explorer. A few edges are matched pair by pair.
  std::size_t const none = count;
  next.assign(count, none);
  constexpr std::size_t fewEdges = 16;
  if (count <= fewEdges) {
    for (std::size_t i = 0; i < count; ++i)
      for (std::size_t j = 0; j < count; ++j) {
        if (j != i && ends[i].first.IsSame(ends[j].first)) return false;
        if (ends[i].second.IsSame(ends[j].first)) next[i] = j;
      }
  } else {
    NCollection_DataMap<TopoDS_Shape, std::size_t, TopTools_ShapeMapHasher> starting(static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i)
      if (!starting.Bind(ends[i].first, i)) return false;
    for (std::size_t i = 0; i < count; ++i)
      if (std::size_t const* found = starting.Seek(ends[i].second)) next[i] = *found;
  }
  // From the first edge round: every edge met once before the walk closes.
  inWire.swap(walked);
  walked.clear();
  std::size_t current = 0;
  for (std::size_t step = 0; step < count; ++step) {
    if (current == none || inWire[current].first.IsNull()) return false;
    walked.push_back(std::move(inWire[current]));
    inWire[current].first.Nullify();
    current = next[current];
  }
  return current == 0;
}

}  // namespace

std::vector<std::pair<TopoDS_Edge, TopoDS_Vertex>> walkOfWire(TopoDS_Wire const& wire) {
  FaceReading scratch;
  std::vector<std::pair<TopoDS_Edge, TopoDS_Vertex>> walked;
  if (walkPlainWire(wire, walked, scratch)) return walked;
  walked.clear();
  for (BRepTools_WireExplorer explorer(wire); explorer.More(); explorer.Next())
    walked.emplace_back(explorer.Current(), explorer.CurrentVertex());
  return walked;
}

namespace {

/// The face as a polygon; none where it is not a plane bounded by straight
/// edges walked round as loops.
std::optional<FlatFace> readFace(TopoDS_Face const& face, FaceReading& scratch) {
  // A plane as the face holds it is read as the kernel's adaptor reads it
  // (the plane moved by the face's location), without setting one up; any
  // other surface through the adaptor, which tells a plane however held.
  std::optional<gp_Pln> plane;
  {
    TopLoc_Location location;
    Handle(Geom_Surface) const& held = BRep_Tool::Surface(face, location);
    if (!held.IsNull() && held->DynamicType() == STANDARD_TYPE(Geom_Plane)) {
      plane = Handle(Geom_Plane)::DownCast(held)->Pln().Transformed(location.Transformation());
    } else {
      BRepAdaptor_Surface const surface(face, false);
      if (surface.GetType() != GeomAbs_Plane) return std::nullopt;
      plane = surface.Plane();
    }
  }
  gp_Ax3 const position = plane->Position();
  // The surface's own normal is x cross y of its frame; the face turned
  // round faces the other way.
  gp_XYZ normal = position.XDirection().XYZ().Crossed(position.YDirection().XYZ());
  if (face.Orientation() == TopAbs_REVERSED) normal.Reverse();
  FlatFace result;
  result.normal = normal;
  result.u = position.XDirection().XYZ();
  result.v = normal.Crossed(result.u);
  result.origin = position.Location().XYZ();
  // The corners of the loops read, one loop after another, and where each
  // ends.
  auto& points = scratch.points;
  auto& loopEnds = scratch.loopEnds;
  points.clear();
  loopEnds.clear();
  double tolerance = 0.0;
  // Whether a loop read so far bounds any of the face (walks three corners
  // or more).
  bool bounded = false;
  auto& walk = scratch.walk;
  struct Emptied {
    std::vector<std::pair<TopoDS_Edge, TopoDS_Vertex>>& walk;
    ~Emptied() { walk.clear(); }
  } const emptied{walk};
  for (TopoDS_Iterator part(face); part.More(); part.Next()) {
    if (part.Value().ShapeType() != TopAbs_WIRE) continue;
    TopAbs_Orientation const orientation = part.Value().Orientation();
    if (orientation != TopAbs_FORWARD && orientation != TopAbs_REVERSED) continue;
    TopoDS_Wire const& wire = TopoDS::Wire(part.Value());
    // A wire of edges lying inside the face (the kernel leaves one where
    // another solid's edge rests on the face) bounds none of it.
    bool bounds = false;
    for (TopoDS_Iterator edge(wire); edge.More() && !bounds; edge.Next()) {
      TopAbs_Orientation const along = edge.Value().Orientation();
      bounds = along == TopAbs_FORWARD || along == TopAbs_REVERSED;
    }
    if (!bounds) continue;
    if (!walkPlainWire(wire, walk, scratch)) {
      walk.clear();
      int edges = 0;
      for (TopoDS_Iterator edge(wire); edge.More(); edge.Next()) ++edges;
      for (BRepTools_WireExplorer explorer(wire, face); explorer.More(); explorer.Next())
        walk.emplace_back(explorer.Current(), explorer.CurrentVertex());
      if (static_cast<int>(walk.size()) != edges) return std::nullopt;
    }
    std::size_t const begin = points.size();
    for (auto const& [edge, vertex] : walk) {
      if (BRep_Tool::Degenerated(edge)) continue;
      TopLoc_Location location;
      double first = 0.0, last = 0.0;
      Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, location, first, last);
      if (!curve.IsNull() && curve->DynamicType() == STANDARD_TYPE(Geom_TrimmedCurve))
        curve = Handle(Geom_TrimmedCurve)::DownCast(curve)->BasisCurve();
      if (curve.IsNull() || curve->DynamicType() != STANDARD_TYPE(Geom_Line)) return std::nullopt;
      points.push_back(BRep_Tool::Pnt(vertex).XYZ());
      tolerance = std::max({tolerance, BRep_Tool::Tolerance(edge), BRep_Tool::Tolerance(vertex)});
    }
    // A loop of two corners walks two straight edges between the same two
    // vertices, lying on each other within their tolerances: it bounds
    // nothing. It is left out of a face that another loop bounds; a face of
    // such loops alone (a sliver the kernel left where faces a hair apart
    // met) is read with them, a face of no area: it adds nothing to a
    // volume and no ray crosses it, so the solid it closes is read all the
    // same.
    std::size_t const corners = points.size() - begin;
    if (corners < 2 || (corners == 2 && bounded)) {
      points.resize(begin);
      continue;
    }
    if (corners > 2 && !bounded) {
      // Every loop read before is one of two corners.
      bounded = true;
      if (begin > 0) {
        points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(begin));
        loopEnds.clear();
      }
    }
    loopEnds.push_back(points.size());
  }
  if (loopEnds.empty()) return std::nullopt;
  // The plane's coordinates about a corner of the face, so that a face far
  // from the origin keeps the digits of its size.
  result.origin = result.origin + (points.front() - result.origin).Dot(result.u) * result.u +
                  (points.front() - result.origin).Dot(result.v) * result.v;
  result.box = FlatBox::empty();
  double signedArea = 0.0;
  result.loops.reserve(loopEnds.size());
  for (std::size_t l = 0; l < loopEnds.size(); ++l) {
    std::size_t const from = l == 0 ? 0 : loopEnds[l - 1];
    std::vector<gp_XY> flat;
    flat.reserve(loopEnds[l] - from);
    for (std::size_t i = from; i < loopEnds[l]; ++i) {
      gp_XYZ const& p = points[i];
      flat.push_back(result.inPlane(p));
      result.box.low.SetCoord(std::min(result.box.low.X(), p.X()), std::min(result.box.low.Y(), p.Y()),
                              std::min(result.box.low.Z(), p.Z()));
      result.box.high.SetCoord(std::max(result.box.high.X(), p.X()), std::max(result.box.high.Y(), p.Y()),
                               std::max(result.box.high.Z(), p.Z()));
      result.offPlane = std::max(result.offPlane, std::abs((p - result.origin).Dot(normal)));
    }
    for (std::size_t i = 0, n = flat.size(); i < n; ++i) signedArea += 0.5 * flat[i].Crossed(flat[(i + 1) % n]);
    result.loops.push_back(std::move(flat));
  }
  result.box.low -= gp_XYZ(tolerance, tolerance, tolerance);
  result.box.high += gp_XYZ(tolerance, tolerance, tolerance);
  result.area = std::abs(signedArea);
  return result;
}

/// Whether the ray meets the box widened by `margin`.
bool rayMeetsBox(gp_XYZ const& from, gp_XYZ const& direction, FlatBox const& box, double margin) {
  double enter = 0.0, leave = std::numeric_limits<double>::infinity();
  // The coordinates read once, without the checked access by index.
  double const lows[3] = {box.low.X(), box.low.Y(), box.low.Z()};
  double const highs[3] = {box.high.X(), box.high.Y(), box.high.Z()};
  double const froms[3] = {from.X(), from.Y(), from.Z()};
  double const directions[3] = {direction.X(), direction.Y(), direction.Z()};
  for (int k = 0; k < 3; ++k) {
    double const low = lows[k] - margin, high = highs[k] + margin;
    double const p = froms[k], d = directions[k];
    if (std::abs(d) < 1e-300) {
      if (p < low || p > high) return false;
      continue;
    }
    double t0 = (low - p) / d, t1 = (high - p) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace

std::optional<FlatFace> flatFaceOf(TopoDS_Shape const& face) {
  if (face.IsNull() || face.ShapeType() != TopAbs_FACE) return std::nullopt;
  try {
    FaceReading scratch;
    return readFace(TopoDS::Face(face), scratch);
  } catch (Standard_Failure const&) {
    return std::nullopt;
  }
}

std::optional<FlatFace> flatFaceOf(TopoDS_Shape const& face, FaceReading& reading) {
  reading.points.clear();
  reading.loopEnds.clear();
  if (face.IsNull() || face.ShapeType() != TopAbs_FACE) return std::nullopt;
  try {
    return readFace(TopoDS::Face(face), reading);
  } catch (Standard_Failure const&) {
    return std::nullopt;
  }
}

std::optional<FlatSolid> FlatSolid::of(TopoDS_Shape const& shape) {
  FaceReading reading;
  return of(shape, reading);
}

std::optional<FlatSolid> FlatSolid::of(TopoDS_Shape const& shape, FaceReading& scratch) {
  FlatSolid solid;
  solid.m_box = FlatBox::empty();
  bool read = true;
  try {
    forEachPart(shape, TopAbs_FACE, [&](TopoDS_Shape const& face) {
      if (!read) return;
      walkStep();
      auto flat = readFace(TopoDS::Face(face), scratch);
      if (!flat) {
        read = false;
        return;
      }
      solid.m_box.add(flat->box);
      solid.m_offPlane = std::max(solid.m_offPlane, flat->offPlane);
      solid.m_faces.push_back(std::move(*flat));
    });
  } catch (Standard_Failure const&) {
    return std::nullopt;
  }
  if (!read || solid.m_faces.empty()) return std::nullopt;
  solid.findConvex();
  return solid;
}

FlatSolid FlatSolid::ofBox(gp_Ax2 const& frame, double x, double y, double z, double tolerance) {
  gp_XYZ const origin = frame.Location().XYZ();
  gp_XYZ const axes[3] = {frame.XDirection().XYZ() * x, frame.YDirection().XYZ() * y, frame.Direction().XYZ() * z};
  auto const corner = [&](int i, int j, int k) { return origin + i * axes[0] + j * axes[1] + k * axes[2]; };
  // The kernel's box gives its faces as the low and the high side across
  // x, then y, then z. Each is walked round counter-clockwise seen from
  // outside, its plane's x axis along its first edge.
  FlatSolid solid;
  solid.m_box = FlatBox::empty();
  for (int across = 0; across < 3; ++across) {
    int const a = (across + 1) % 3, b = (across + 2) % 3;
    for (int side = 0; side < 2; ++side) {
      auto const at = [&](int s, int t) {
        int ijk[3] = {0, 0, 0};
        ijk[across] = side;
        ijk[a] = s;
        ijk[b] = t;
        return corner(ijk[0], ijk[1], ijk[2]);
      };
      // Along a, then b, is counter-clockwise about +across; the low side
      // faces the other way and goes round along b first.
      std::array<gp_XYZ, 4> const round = side == 1 ? std::array<gp_XYZ, 4>{at(0, 0), at(1, 0), at(1, 1), at(0, 1)}
                                                   : std::array<gp_XYZ, 4>{at(0, 0), at(0, 1), at(1, 1), at(1, 0)};
      FlatFace face;
      gp_XYZ const directions[3] = {frame.XDirection().XYZ(), frame.YDirection().XYZ(), frame.Direction().XYZ()};
      face.normal = side == 1 ? directions[across] : directions[across].Reversed();
      face.u = (round[1] - round[0]).Normalized();
      face.v = face.normal.Crossed(face.u);
      face.origin = round[0];
      face.box = FlatBox::empty();
      std::vector<gp_XY> loop;
      loop.reserve(4);
      for (gp_XYZ const& p : round) {
        loop.push_back(face.inPlane(p));
        face.box.low.SetCoord(std::min(face.box.low.X(), p.X()), std::min(face.box.low.Y(), p.Y()),
                              std::min(face.box.low.Z(), p.Z()));
        face.box.high.SetCoord(std::max(face.box.high.X(), p.X()), std::max(face.box.high.Y(), p.Y()),
                               std::max(face.box.high.Z(), p.Z()));
      }
      face.box.low -= gp_XYZ(tolerance, tolerance, tolerance);
      face.box.high += gp_XYZ(tolerance, tolerance, tolerance);
      face.area = 0.5 * std::abs(twiceArea(loop));
      face.loops.push_back(std::move(loop));
      solid.m_box.add(face.box);
      solid.m_faces.push_back(std::move(face));
    }
  }
  solid.findConvex();
  return solid;
}

void FlatSolid::findConvex() {
  // Each corner against each plane: told for solids of few faces only (a
  // box, a wall, a window's opening), where it costs a small part of
  // reading them.
  constexpr std::size_t mostFacesTold = 64;
  m_convex = false;
  if (m_faces.size() < 4 || m_faces.size() > mostFacesTold) return;
  double const scale = std::max({maxAbs(m_box.low), maxAbs(m_box.high), 1.0});
  double const slack = 1e-11 * scale;
  gp_XYZ closing(0.0, 0.0, 0.0);
  double area = 0.0;
  for (FlatFace const& face : m_faces) {
    if (face.loops.size() != 1 || face.loops.front().size() < 3 || !(face.area > 0.0)) return;
    closing += face.area * face.normal;
    area += face.area;
  }
  if (!(closing.Modulus() <= 1e-9 * area)) return;
  for (std::size_t i = 0; i < m_faces.size(); ++i) {
    FlatFace const& plane = m_faces[i];
    for (std::size_t j = 0; j < m_faces.size(); ++j) {
      if (j == i) continue;
      bool onPlane = true;
      for (gp_XY const& corner : m_faces[j].loops.front()) {
        double const height = (m_faces[j].at(corner) - plane.origin).Dot(plane.normal);
        if (height > slack) return;
        if (height < -slack) onPlane = false;
      }
      if (onPlane) return;
    }
  }
  m_convex = true;
  m_flatSlack = slack;
}

double FlatSolid::highestOver(gp_XYZ const& point) const {
  double highest = -std::numeric_limits<double>::infinity();
  for (FlatFace const& face : m_faces) highest = std::max(highest, (point - face.origin).Dot(face.normal));
  return highest;
}

FlatSolid FlatSolid::joined(std::vector<FlatSolid>&& parts) {
  FlatSolid solid;
  solid.m_box = FlatBox::empty();
  for (auto& part : parts) {
    solid.m_box.add(part.m_box);
    solid.m_offPlane = std::max(solid.m_offPlane, part.m_offPlane);
    if (solid.m_faces.empty()) solid.m_faces = std::move(part.m_faces);
    else std::move(part.m_faces.begin(), part.m_faces.end(), std::back_inserter(solid.m_faces));
  }
  return solid;
}

void FlatSolid::indexFaces() {
  constexpr std::size_t fewestIndexed = 64;
  if (m_faces.size() < fewestIndexed) return;
  std::vector<FlatBox> boxes;
  boxes.reserve(m_faces.size());
  for (FlatFace const& face : m_faces) boxes.push_back(face.box);
  m_tree = BoxTree<FlatBox>(std::move(boxes));
}

template <class Reaches, class Visit>
void FlatSolid::forFaces(Reaches const& reaches, Visit const& visit, std::size_t& work) const {
  if (m_tree.empty()) {
    for (std::size_t i = 0; i < m_faces.size(); ++i) {
      walkStep();
      ++work;
      if (visit(static_cast<std::uint32_t>(i))) return;
    }
    return;
  }
  m_tree.search(
      [&](FlatBox const& node) {
        ++work;
        return reaches(node);
      },
      [&](std::uint32_t i) {
        ++work;
        return visit(i);
      });
}

FacesMeasure measureFaces(std::vector<FlatFace> const& faces, gp_XYZ const& corner) {
  FacesMeasure measure;
  for (auto const& face : faces) {
    double twice = 0.0;
    for (auto const& loop : face.loops) twice += twiceArea(loop);
    measure.volume += (face.origin - corner).Dot(face.normal) * 0.5 * twice / 3.0;
    measure.area += face.area;
  }
  return measure;
}

FacesMeasure measureSolid(FlatSolid const& solid) { return measureFaces(solid.faces(), solid.box().centre()); }

namespace {

/// The square of the distance from a point to a box (0 inside it).
double squaredDistanceToBox(FlatBox const& box, gp_XYZ const& point) {
  double const at[3] = {point.X(), point.Y(), point.Z()};
  double const lows[3] = {box.low.X(), box.low.Y(), box.low.Z()};
  double const highs[3] = {box.high.X(), box.high.Y(), box.high.Z()};
  double outside = 0.0;
  for (int k = 0; k < 3; ++k) {
    double const d = std::max({lows[k] - at[k], at[k] - highs[k], 0.0});
    outside += d * d;
  }
  return outside;
}

}  // namespace

// The faces are looked at in turn, or as the tree hands them over, each
// only where its box lies nearer than the nearest face yet (a node's box
// holds its faces' boxes, and lies no farther than any of them); with
// `margin`, the look stops at the first face within it (the distance is
// then within it too), so that whether the point lies within `margin` is
// told as the whole look tells it.
double FlatSolid::nearestFace(gp_XYZ const& point, double margin, std::size_t& work) const {
  double best = std::numeric_limits<double>::infinity();
  forFaces([&](FlatBox const& node) { return squaredDistanceToBox(node, point) < best * best; },
           [&](std::uint32_t i) {
             // The box's distance is a lower bound of the face's.
             if (squaredDistanceToBox(m_faces[i].box, point) >= best * best) return false;
             best = std::min(best, m_faces[i].distance(point));
             return best <= margin;
           },
           work);
  return best;
}

// Only faces whose boxes lie within `margin` (a hair wider, for rounding)
// are measured: a point deep inside or on one face is not measured against
// every other.
bool FlatSolid::faceWithin(gp_XYZ const& point, double margin, std::size_t& work) const {
  if (!(margin >= 0.0)) return nearestFace(point, margin, work) <= margin;
  double const reach = 1.01 * margin * margin;
  bool within = false;
  forFaces([&](FlatBox const& node) { return squaredDistanceToBox(node, point) <= reach; },
           [&](std::uint32_t i) {
             within = squaredDistanceToBox(m_faces[i].box, point) <= reach && m_faces[i].distance(point) <= margin;
             return within;
           },
           work);
  return within;
}

double FlatSolid::distance(gp_XYZ const& point, std::size_t* work) const {
  std::size_t looked = 0;
  double const nearest = nearestFace(point, -std::numeric_limits<double>::infinity(), looked);
  if (work) *work += looked;
  return nearest;
}

std::optional<bool> FlatSolid::parity(gp_XYZ const& point, gp_XYZ const& direction, std::size_t& work) const {
  bool inside = false, tie = false;
  double const scale = std::max(maxAbs(point), 1.0);
  double const slack = 1e-9 * scale;
  // A face's box the ray misses is missed by the ray in every node holding
  // it, so the faces looked at are those the ray may cross, whatever their
  // order; a tie anywhere ties the ray.
  forFaces(
      [&](FlatBox const& node) { return rayMeetsBox(point, direction, node, slack + m_offPlane); },
      [&](std::uint32_t i) {
        FlatFace const& face = m_faces[i];
        double const along = direction.Dot(face.normal);
        double const height = (face.origin - point).Dot(face.normal);
        // How far rounding may carry the point where the ray meets the plane
        // (no more than the slack), and how far any face's corners lie off
        // its plane (m_offPlane): a ray passing that near the edge two faces
        // share may slip between their loops, each taken on its own plane,
        // or cross both (a layer of a mesh rounded to 1e-5: a point 6e-5
        // inside its top and 7e-4 from its front was told outside along a
        // ray through that gap, and the point as far above the top inside;
        // a ray along the front crossed it 4e-7 before the top, whose own
        // corners lay on one plane, and counted both).
        double const reach = (1e-12 * scale + m_offPlane) / std::max(std::abs(along), 1e-3);
        if (std::abs(along) < 1e-12) {
          // A ray in the face's plane (its box met) ties; one beside it misses.
          if (!rayMeetsBox(point, direction, face.box, slack)) return false;
          tie = std::abs(height) <= reach;
          return tie;
        }
        double const t = height / along;
        if (t <= 0.0) return false;
        // Where the ray meets the plane outside the face's box by more than
        // the slack, it lies farther than the reach from every edge: outside
        // the face, whether or not the ray meets the box elsewhere. The
        // plane met, not the box, is asked first: it costs less.
        gp_XYZ const met = point + t * direction;
        double const beside = std::max(slack, reach);
        if (!face.box.holds(met, beside) || !rayMeetsBox(point, direction, face.box, beside)) return false;
        auto const held = face.holds(face.inPlane(met), reach);
        if (!held) return tie = true;
        if (*held) inside = !inside;
        return false;
      },
      work);
  if (tie) return std::nullopt;
  return inside;
}

bool FlatSolid::holdsDeep(gp_XYZ const& point, double margin) const {
  // As place tells it, the rays first: a point they find outside (most
  // asked about) is not measured against the faces about it.
  if (!m_box.holds(point, margin)) return false;
  // Deeper than the margin below every plane of a convex solid, and only so;
  // within rounding of that depth the faces tell, as they would.
  if (m_convex && margin >= 0.0) {
    double const highest = highestOver(point);
    if (std::abs(highest + margin) > m_flatSlack) return highest < -margin;
  }
  std::size_t work = 0;
  for (std::size_t i = 0; i < rayDirections.size(); ++i)
    if (auto const inside = parity(point, rayDirection(i), work)) return *inside && !faceWithin(point, margin, work);
  return false;
}

std::optional<FlatSolid::Place> FlatSolid::place(gp_XYZ const& point, double margin, std::size_t* work,
                                                 std::size_t firstRay) const {
  if (!m_box.holds(point, margin)) return Place::outside;
  if (m_convex && margin >= 0.0) {
    // Inside: the nearest face as far as the nearest plane. Above a plane by
    // more than the margin: outside, and farther than that from the solid.
    // Above by less: the faces tell whether a corner lies within the margin.
    // Within rounding of the margin's reach, inside or out, the faces tell,
    // as they would: a corner's distance and a plane's height round apart.
    double const highest = highestOver(point);
    if (work) *work += m_faces.size();
    if (std::abs(highest + margin) > m_flatSlack && std::abs(highest - margin) > m_flatSlack) {
      if (highest < -margin) return Place::inside;
      if (highest <= 0.0) return Place::boundary;
      if (highest > margin) return Place::outside;
    }
  }
  std::size_t looked = 0;
  std::optional<Place> placed;
  if (faceWithin(point, margin, looked)) placed = Place::boundary;
  for (std::size_t i = 0; !placed && i < rayDirections.size(); ++i)
    if (auto const inside = parity(point, rayDirection((firstRay + i) % rayDirections.size()), looked))
      placed = *inside ? Place::inside : Place::outside;
  if (work) *work += looked;
  return placed;
}

std::optional<double> FlatSolid::firstHit(gp_XYZ const& from, gp_XYZ const& direction, double after) const {
  if (m_convex && after >= 0.0) {
    // The line meets a convex solid where it enters the last half space and
    // where it leaves the first; it misses where it runs outside a plane it
    // runs along. A line along a plane within rounding, or entering where it
    // leaves (through an edge or a corner), is looked at face by face.
    double entry = -std::numeric_limits<double>::infinity(), exit = std::numeric_limits<double>::infinity();
    double entrySlope = 0.0, exitSlope = 0.0;
    bool decided = true;
    double const span = (m_box.high - m_box.low).Modulus();
    for (FlatFace const& face : m_faces) {
      double const along = direction.Dot(face.normal);
      double const height = (from - face.origin).Dot(face.normal);
      if (std::abs(along) < 1e-12) {
        if (height > m_flatSlack) return std::nullopt;
        if (height >= -m_flatSlack) decided = false;
        continue;
      }
      // A line within rounding of a plane that it leaves by no more than
      // rounding across the whole solid runs along it too: where it crosses
      // that plane (a rounding's height over a rounding's slope, anywhere
      // along the line) tells nothing of the chord.
      if (std::abs(height) <= m_flatSlack && std::abs(along) * span <= m_flatSlack) {
        decided = false;
        continue;
      }
      double const t = -height / along;
      if (along < 0.0) {
        if (t > entry) entry = t, entrySlope = -along;
      } else if (t < exit) {
        exit = t, exitSlope = along;
      }
    }
    // How deep the chord reaches inside the two planes that bound it, or how
    // near the line passes outside them: its length times their slopes
    // (where they cross, half the lesser slope and more). A line grazing a
    // plane meets it a long way from where it passes a rounding off an edge
    // or a corner, so the length alone tells nothing there.
    double const apart = exit - entry;
    double const clearance = std::abs(apart) * entrySlope * exitSlope / (entrySlope + exitSlope);
    if (decided && std::isfinite(apart) && clearance > m_flatSlack) {
      if (apart < 0.0) return std::nullopt;
      if (entry > after) return entry;
      if (exit > after) return exit;
      return std::nullopt;
    }
  }
  // The faces whose boxes the ray meets, the nearest hit kept whatever
  // their order.
  std::optional<double> nearest;
  double const scale = std::max(maxAbs(from), 1.0);
  double const slack = 1e-9 * scale;
  std::size_t work = 0;
  forFaces([&](FlatBox const& node) { return rayMeetsBox(from, direction, node, 0.0); },
           [&](std::uint32_t i) {
             FlatFace const& face = m_faces[i];
             double const along = direction.Dot(face.normal);
             if (std::abs(along) < 1e-12) return false;
             double const t = (face.origin - from).Dot(face.normal) / along;
             if (!(t > after) || (nearest && t >= *nearest)) return false;
             // A plane met outside the face's box (by more than rounding)
             // is met outside the face: the box is asked only where it is
             // met about there, as costs least.
             gp_XYZ const met = from + t * direction;
             if (!face.box.holds(met, slack) || !rayMeetsBox(from, direction, face.box, 0.0)) return false;
             // A hit on an edge counts: the chord ends there either way. So
             // does one within what rounding may carry the point met, some
             // ulps of the coordinates over the ray's slope to the plane: a
             // ray entering through an edge far from the origin meets each of
             // the edge's faces a rounding outside it, and would pass in
             // unseen. No more than that: the planes of a convex solid tell
             // a chord from a miss only some 700 times farther off.
             double const reach =
                 64.0 * std::numeric_limits<double>::epsilon() * scale / std::max(std::abs(along), 1e-3);
             if (face.holds(face.inPlane(met), reach).value_or(true)) nearest = t;
             return false;
           },
           work);
  return nearest;
}

namespace {

/// The edges of a solid's faces as segments, each once for each face that
/// holds it.
std::vector<std::array<gp_XYZ, 2>> segmentsOf(FlatSolid const& solid) {
  std::vector<std::array<gp_XYZ, 2>> segments;
  for (auto const& face : solid.faces())
    for (auto const& loop : face.loops)
      for (std::size_t i = 0, n = loop.size(); i < n; ++i) segments.push_back({face.at(loop[i]), face.at(loop[(i + 1) % n])});
  return segments;
}

}  // namespace

bool segmentMeetsFace(std::array<gp_XYZ, 2> const& segment, FlatFace const& face, double depth) {
  FlatBox box{segment[0], segment[0]};
  for (int k = 1; k <= 3; ++k) {
    box.low.SetCoord(k, std::min(segment[0].Coord(k), segment[1].Coord(k)));
    box.high.SetCoord(k, std::max(segment[0].Coord(k), segment[1].Coord(k)));
  }
  if (!box.overlaps(face.box, depth)) return false;
  double const a = (segment[0] - face.origin).Dot(face.normal), b = (segment[1] - face.origin).Dot(face.normal);
  if ((a > depth && b > depth) || (a < -depth && b < -depth)) return false;
  if (std::abs(a) <= depth || std::abs(b) <= depth) return true;
  gp_XYZ const crossing = segment[0] + (a / (a - b)) * (segment[1] - segment[0]);
  return face.holds(face.inPlane(crossing), depth).value_or(true);
}

bool holdsWholly(FlatSolid const& outer, FlatSolid const& inner, double depth) {
  // Beyond this many pairs of an edge and a face the answer is not worth
  // its cost: the solids are not told apart.
  constexpr std::size_t mostPairs = 4'000'000;
  if (!outer.box().holds(inner.box().low, -depth) || !outer.box().holds(inner.box().high, -depth)) return false;
  auto const innerSegments = segmentsOf(inner), outerSegments = segmentsOf(outer);
  if (innerSegments.size() * outer.faces().size() + outerSegments.size() * inner.faces().size() > mostPairs)
    return false;
  for (auto const& segment : innerSegments)
    if (!outer.holdsDeep(segment[0], depth)) return false;
  for (auto const& segment : innerSegments) {
    walkStep();
    for (auto const& face : outer.faces())
      if (segmentMeetsFace(segment, face, depth)) return false;
  }
  for (auto const& segment : outerSegments) {
    walkStep();
    for (auto const& face : inner.faces())
      if (segmentMeetsFace(segment, face, depth)) return false;
  }
  return true;
}

bool nothingBeyond(FlatFace const& face, double shift, std::vector<FlatFace> const& along, double reach) {
  PlaneRect outline;
  FlatBox region{face.box.low, face.box.high};
  for (auto const& loop : face.loops)
    for (auto const& uv : loop) {
      outline.add(uv);
      gp_XYZ const moved = face.at(uv) + shift * face.normal;
      for (int k = 1; k <= 3; ++k) {
        region.low.SetCoord(k, std::min(region.low.Coord(k), moved.Coord(k)));
        region.high.SetCoord(k, std::max(region.high.Coord(k), moved.Coord(k)));
      }
    }
  double const top = shift + reach;
  for (auto const& other : along) {
    if (!other.box.overlaps(region, reach)) continue;
    double lowest = std::numeric_limits<double>::infinity(), highest = -lowest;
    for (auto const& loop : other.loops)
      for (auto const& uv : loop) {
        double const height = (other.at(uv) - face.origin).Dot(face.normal);
        lowest = std::min(lowest, height), highest = std::max(highest, height);
      }
    if (lowest >= top) continue;
    bool const facingBack = highest <= reach && lowest >= -reach && other.normal.Dot(face.normal) < -parallelCosine;
    if (highest <= reach && !facingBack) continue;
    // The part of the other face between the two heights (all of it where
    // it faces back in the plane), seen in this face's plane.
    double const from = facingBack ? -reach : reach;
    PlaneRect part;
    for (auto const& loop : other.loops)
      for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
        gp_XYZ const a = other.at(loop[i]), b = other.at(loop[(i + 1) % n]);
        double const ha = (a - face.origin).Dot(face.normal), hb = (b - face.origin).Dot(face.normal);
        if (ha >= from && ha <= top) part.add(face.inPlane(a));
        for (double const level : {from, top})
          if ((ha - level) * (hb - level) < 0.0) part.add(face.inPlane(a + ((level - ha) / (hb - ha)) * (b - a)));
      }
    auto const [alongU, alongV] = outline.overlap(part);
    if (alongU > -reach && alongV > -reach && std::max(alongU, alongV) > reach) return false;
  }
  return true;
}

std::optional<TopoDS_Shape> pushedOut(TopoDS_Shape const& shape, std::vector<FlatFace> const& along, double reach,
                                      double push) {
  if (along.empty() || shape.IsNull()) return std::nullopt;
  try {
    TopExp_Explorer solids(shape, TopAbs_SOLID);
    if (!solids.More()) return std::nullopt;
    TopoDS_Shape const solid = solids.Current();
    solids.Next();
    if (solids.More() || TopExp_Explorer(shape, TopAbs_FACE, TopAbs_SOLID).More()) return std::nullopt;
    int shells = 0;
    for (TopExp_Explorer shell(solid, TopAbs_SHELL); shell.More(); shell.Next()) ++shells;
    if (shells != 1) return std::nullopt;
    TopTools_IndexedMapOfShape faces, edges, vertices;
    TopExp::MapShapes(solid, TopAbs_FACE, faces);
    TopExp::MapShapes(solid, TopAbs_EDGE, edges);
    TopExp::MapShapes(solid, TopAbs_VERTEX, vertices);
    std::vector<FlatFace> flat;
    FaceReading scratch;
    for (int i = 1; i <= faces.Extent(); ++i) {
      auto face = readFace(TopoDS::Face(faces(i)), scratch);
      if (!face) return std::nullopt;
      flat.push_back(std::move(*face));
    }
    // How far each face moves out along its normal.
    std::vector<double> shift(flat.size(), 0.0);
    bool any = false;
    for (std::size_t i = 0; i < flat.size(); ++i)
      for (auto const& other : along) {
        if (flat[i].normal.Dot(other.normal) < parallelCosine || !flat[i].box.overlaps(other.box, reach)) continue;
        double lowest = std::numeric_limits<double>::infinity(), highest = -lowest;
        for (auto const& loop : flat[i].loops)
          for (auto const& uv : loop) {
            double const height = (flat[i].at(uv) - other.origin).Dot(other.normal);
            lowest = std::min(lowest, height);
            highest = std::max(highest, height);
          }
        if (lowest < -reach || highest > reach) continue;
        shift[i] = std::max(shift[i], push - lowest);
      }
    // A face moves out only where nothing of the arguments lies beyond it
    // within the move: one flush with a neighbour's face (a column taken
    // out of a block of cubes) would shave the neighbour.
    for (std::size_t i = 0; i < flat.size(); ++i) {
      if (shift[i] > 0.0 && !nothingBeyond(flat[i], shift[i], along, reach)) shift[i] = 0.0;
      any |= shift[i] > 0.0;
    }
    if (!any) return std::nullopt;
    // Each corner where a moved face meets slides to where its planes now
    // meet: the nearest point on them all, found from three of them at most.
    TopTools_IndexedDataMapOfShapeListOfShape vertexFaces;
    TopExp::MapShapesAndUniqueAncestors(solid, TopAbs_VERTEX, TopAbs_FACE, vertexFaces);
    BRep_Builder builder;
    std::vector<TopoDS_Vertex> moved(static_cast<std::size_t>(vertices.Extent()) + 1);
    for (int k = 1; k <= vertices.Extent(); ++k) {
      TopoDS_Vertex const& vertex = TopoDS::Vertex(vertices(k));
      gp_XYZ point = BRep_Tool::Pnt(vertex).XYZ();
      struct Plane {
        gp_XYZ normal;
        double offset;  // how far the point must move along the normal
      };
      std::vector<Plane> planes;
      bool movesHere = false;
      if (int const index = vertexFaces.FindIndex(vertex); index > 0)
        for (auto const& face : vertexFaces(index)) {
          std::size_t const f = static_cast<std::size_t>(faces.FindIndex(face)) - 1;
          Plane const plane{flat[f].normal, shift[f]};
          movesHere |= shift[f] > 0.0;
          auto const same = std::find_if(planes.begin(), planes.end(), [&](Plane const& p) {
            return std::abs(p.normal.Dot(plane.normal)) > 1.0 - 1e-9;
          });
          if (same == planes.end()) planes.push_back(plane);
          else if (plane.offset > same->offset) *same = plane;
        }
      if (movesHere) {
        // The moved planes first, then the others; three that are not along
        // one another fix the corner, and any other must agree with them.
        std::stable_sort(planes.begin(), planes.end(), [](Plane const& a, Plane const& b) { return a.offset > b.offset; });
        std::vector<Plane> kept;
        std::vector<gp_XYZ> basis;
        for (auto const& plane : planes) {
          gp_XYZ rest = plane.normal;
          for (auto const& b : basis) rest -= rest.Dot(b) * b;
          if (rest.Modulus() < 1e-3) continue;
          basis.push_back(rest / rest.Modulus());
          kept.push_back(plane);
        }
        // x = point + sum of l_j n_j with n_i . x - n_i . point = offset_i.
        std::size_t const n = kept.size();
        double g[3][4] = {};
        for (std::size_t i = 0; i < n; ++i) {
          for (std::size_t j = 0; j < n; ++j) g[i][j] = kept[i].normal.Dot(kept[j].normal);
          g[i][3] = kept[i].offset;
        }
        for (std::size_t c = 0; c < n; ++c) {
          std::size_t pivot = c;
          for (std::size_t r = c + 1; r < n; ++r)
            if (std::abs(g[r][c]) > std::abs(g[pivot][c])) pivot = r;
          if (std::abs(g[pivot][c]) < 1e-9) return std::nullopt;
          for (int col = 0; col < 4; ++col) std::swap(g[c][col], g[pivot][col]);
          for (std::size_t r = 0; r < n; ++r) {
            if (r == c) continue;
            double const factor = g[r][c] / g[c][c];
            for (std::size_t col = c; col < 4; ++col) g[r][col] -= factor * g[c][col];
          }
        }
        gp_XYZ step(0.0, 0.0, 0.0);
        for (std::size_t i = 0; i < n; ++i) step += (g[i][3] / g[i][i]) * kept[i].normal;
        // Every plane at the corner holds it where it now is: a plane left
        // out of the three must agree.
        for (auto const& plane : planes)
          if (std::abs(step.Dot(plane.normal) - plane.offset) > reach) return std::nullopt;
        if (step.Modulus() > 100.0 * (push + reach)) return std::nullopt;
        point += step;
      }
      builder.MakeVertex(moved[static_cast<std::size_t>(k)], gp_Pnt(point), BRep_Tool::Tolerance(vertex));
    }
    std::vector<TopoDS_Edge> newEdges(static_cast<std::size_t>(edges.Extent()) + 1);
    for (int e = 1; e <= edges.Extent(); ++e) {
      TopoDS_Vertex first, last;
      TopExp::Vertices(TopoDS::Edge(edges(e)), first, last);
      if (first.IsNull() || last.IsNull()) return std::nullopt;
      TopoDS_Vertex const& from = moved[static_cast<std::size_t>(vertices.FindIndex(first))];
      TopoDS_Vertex const& to = moved[static_cast<std::size_t>(vertices.FindIndex(last))];
      BRepBuilderAPI_MakeEdge make(from, to);
      if (!make.IsDone()) return std::nullopt;
      newEdges[static_cast<std::size_t>(e)] = make.Edge();
    }
    TopoDS_Shell shell;
    builder.MakeShell(shell);
    for (int i = 1; i <= faces.Extent(); ++i) {
      TopoDS_Face const& face = TopoDS::Face(faces(i));
      gp_Pln plane = BRepAdaptor_Surface(face, false).Plane();
      std::size_t const f = static_cast<std::size_t>(i) - 1;
      if (shift[f] > 0.0) plane.Translate(gp_Vec(shift[f] * flat[f].normal));
      TopoDS_Face made;
      builder.MakeFace(made, new Geom_Plane(plane), Precision::Confusion());
      TopTools_ListOfShape faceEdges;
      for (TopoDS_Iterator wires(face, false, true); wires.More(); wires.Next()) {
        if (wires.Value().ShapeType() != TopAbs_WIRE) continue;
        TopoDS_Wire wire;
        builder.MakeWire(wire);
        for (TopoDS_Iterator edge(wires.Value(), false, true); edge.More(); edge.Next()) {
          int const index = edges.FindIndex(edge.Value());
          if (index <= 0) return std::nullopt;
          TopoDS_Shape const made_edge = newEdges[static_cast<std::size_t>(index)].Oriented(edge.Value().Orientation());
          builder.Add(wire, made_edge);
          faceEdges.Append(made_edge);
        }
        wire.Closed(true);
        builder.Add(made, wire.Oriented(wires.Value().Orientation()));
      }
      BRepLib::BuildPCurveForEdgesOnPlane(faceEdges, made);
      builder.Add(shell, made.Oriented(face.Orientation()));
    }
    shell.Closed(true);
    TopoDS_Solid result;
    builder.MakeSolid(result);
    builder.Add(result, shell);
    return TopoDS_Shape(result);
  } catch (Standard_Failure const&) {
    return std::nullopt;
  }
}

std::vector<ClassifiedSolid> classifiedSolids(TopoDS_Shape const& shape, bool flatOnly) {
  std::vector<ClassifiedSolid> solids;
  FaceReading reading;
  std::vector<TopoDS_Shape> found;
  forEachPart(shape, TopAbs_SOLID, [&](TopoDS_Shape const& solid) { found.push_back(solid); });
  for (TopoDS_Shape const& solid : found) {
    ClassifiedSolid classified{solid, FlatSolid::of(solid, reading), {}, {}};
    if (!classified.flat && flatOnly) {
      classified.box = FlatBox::empty();
      solids.push_back(std::move(classified));
      continue;
    }
    double volume = 0.0;
    if (classified.flat) {
      volume = measureSolid(*classified.flat).volume;
      classified.box = classified.flat->box();
    } else {
      try {
        GProp_GProps properties;
        BRepGProp::VolumeProperties(solid, properties);
        volume = properties.Mass();
        Bnd_Box box;
        BRepBndLib::Add(solid, box);
        if (box.IsVoid() || box.IsOpen()) continue;
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        classified.box = {{x0, y0, z0}, {x1, y1, z1}};
      } catch (Standard_Failure const&) {
        continue;
      }
    }
    // An open or inside-out solid has no inside to tell.
    if (!(volume > 0.0)) continue;
    classified.volume = volume;
    solids.push_back(std::move(classified));
  }
  return solids;
}

std::optional<FlatSolid::Place> placeIn(ClassifiedSolid const& solid, gp_XYZ const& point, double margin,
                                        std::size_t* work) {
  if (work) ++*work;
  if (!solid.box.holds(point, margin)) return FlatSolid::Place::outside;
  if (solid.flat) return solid.flat->place(point, margin, work);
  std::unique_ptr<BRepClass3d_SolidClassifier> classifier;
  return placeByClassifier(classifier, solid.solid, point, margin);
}

std::optional<FlatSolid::Place> placeByClassifier(std::unique_ptr<BRepClass3d_SolidClassifier>& classifier,
                                                  TopoDS_Shape const& solid, gp_XYZ const& point, double margin) {
  try {
    if (!classifier) {
      // Kept only once loaded: one whose loading failed is made again.
      auto loaded = std::make_unique<BRepClass3d_SolidClassifier>();
      loaded->Load(solid);
      classifier = std::move(loaded);
    }
    classifier->Perform(gp_Pnt(point), margin);
    switch (classifier->State()) {
      case TopAbs_IN: return FlatSolid::Place::inside;
      case TopAbs_OUT: return FlatSolid::Place::outside;
      case TopAbs_ON: return FlatSolid::Place::boundary;
      default: return std::nullopt;
    }
  } catch (Standard_Failure const&) {
    return std::nullopt;
  }
}

bool solidHoldsDeep(ClassifiedSolid const& solid, gp_XYZ const& point, double margin) {
  if (!solid.box.holds(point, -margin)) return false;
  if (solid.flat) return solid.flat->holdsDeep(point, margin);
  return placeIn(solid, point, margin) == FlatSolid::Place::inside;
}

}  // namespace zol::kx::geometrykernel
