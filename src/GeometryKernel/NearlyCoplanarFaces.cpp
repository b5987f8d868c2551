#include "GeometryKernel/NearlyCoplanarFaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRep_Tool.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>
#include <gp_XY.hxx>
#include <gp_XYZ.hxx>

#include "GeometryKernel/OperandSurvey.h"
#include "GeometryKernel/PlanePolygons.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::geometrykernel {

namespace {

/// A plane face as the check reads it: its plane, its box, its tolerance and
/// the solids (or shells, or itself) it lies in.
struct PlaneFace {
  gp_XYZ normal, origin;
  std::array<double, 3> low{}, high{};
  /// The largest tolerance of the face and its vertices: how far from its
  /// plane its corners may lie, which widens the gap taken for touching.
  double tolerance = 0.0;
  /// The face's own tolerance: how far from its plane the kernel takes a
  /// point for lying on it, when it asks whether two planes coincide.
  double surfaceTolerance = 0.0;
  /// Points whose convex hull holds the face: its vertices, and points along
  /// each edge that is not a line.
  std::vector<gp_XYZ> outline;
  std::vector<std::size_t> owners;
};

/// How many points along an edge other than a line stand for it.
constexpr int pointsAlongCurves = 16;

/// The points whose hull holds the face (see PlaneFace::outline).
std::vector<gp_XYZ> outlineOf(TopoDS_Face const& face) {
  std::vector<gp_XYZ> points;
  for (TopExp_Explorer vertex(face, TopAbs_VERTEX); vertex.More(); vertex.Next())
    points.push_back(BRep_Tool::Pnt(TopoDS::Vertex(vertex.Current())).XYZ());
  for (TopExp_Explorer edge(face, TopAbs_EDGE); edge.More(); edge.Next()) {
    if (BRep_Tool::Degenerated(TopoDS::Edge(edge.Current()))) continue;
    BRepAdaptor_Curve const curve(TopoDS::Edge(edge.Current()));
    if (curve.GetType() == GeomAbs_Line) continue;
    double const first = curve.FirstParameter(), last = curve.LastParameter();
    if (!std::isfinite(first) || !std::isfinite(last)) continue;
    for (int k = 1; k < pointsAlongCurves; ++k)
      points.push_back(curve.Value(first + (last - first) * k / pointsAlongCurves).XYZ());
  }
  return points;
}

/// Every face of the shapes once, each with the parts it lies in: a solid,
/// a shell outside solids, or (a loose face) itself. Plane faces are read;
/// the others keep no plane and are passed over.
class FaceOwners {
public:
  explicit FaceOwners(std::vector<TopoDS_Shape> const& shapes) {
    for (auto const& shape : shapes) {
      for (TopExp_Explorer solid(shape, TopAbs_SOLID); solid.More(); solid.Next()) own(solid.Current());
      for (TopExp_Explorer shell(shape, TopAbs_SHELL, TopAbs_SOLID); shell.More(); shell.Next()) own(shell.Current());
      for (TopExp_Explorer face(shape, TopAbs_FACE, TopAbs_SHELL); face.More(); face.Next()) own(face.Current());
    }
  }

  std::vector<PlaneFace>& faces() { return m_faces; }

private:
  void own(TopoDS_Shape const& part) {
    std::size_t const owner = m_owners++;
    for (TopExp_Explorer face(part, TopAbs_FACE); face.More(); face.Next()) {
      int const known = m_map.Extent();
      int const index = m_map.Add(face.Current());
      if (index > known) m_faces.push_back(read(TopoDS::Face(face.Current())));
      auto& owners = m_faces[static_cast<std::size_t>(index - 1)].owners;
      if (owners.empty() || owners.back() != owner) owners.push_back(owner);
    }
  }

  static PlaneFace read(TopoDS_Face const& face) {
    PlaneFace read;
    BRepAdaptor_Surface const surface(face, false);
    if (surface.GetType() != GeomAbs_Plane) return read;
    gp_Pln const plane = surface.Plane();
    read.outline = outlineOf(face);
    if (read.outline.size() < 3) return read;
    read.normal = plane.Axis().Direction().XYZ();
    read.low = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    read.high = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (auto const& p : read.outline)
      for (int k = 0; k < 3; ++k) {
        read.low[static_cast<std::size_t>(k)] = std::min(read.low[static_cast<std::size_t>(k)], p.Coord(k + 1));
        read.high[static_cast<std::size_t>(k)] = std::max(read.high[static_cast<std::size_t>(k)], p.Coord(k + 1));
      }
    // A point of the plane amid the face, so that distances are taken from
    // near the face however far from the origin it lies.
    gp_XYZ const centre(0.5 * (read.low[0] + read.high[0]), 0.5 * (read.low[1] + read.high[1]),
                        0.5 * (read.low[2] + read.high[2]));
    gp_XYZ const location = plane.Location().XYZ();
    read.origin = centre - read.normal * read.normal.Dot(centre - location);
    read.surfaceTolerance = BRep_Tool::Tolerance(face);
    read.tolerance = std::max(read.surfaceTolerance, BRep_Tool::MaxTolerance(face, TopAbs_VERTEX));
    return read;
  }

  TopTools_IndexedMapOfShape m_map;
  std::vector<PlaneFace> m_faces;
  std::size_t m_owners = 0;
};

bool shareOwner(PlaneFace const& a, PlaneFace const& b) {
  for (std::size_t const owner : a.owners)
    if (std::find(b.owners.begin(), b.owners.end(), owner) != b.owners.end()) return true;
  return false;
}

double cross(gp_XY const& o, gp_XY const& a, gp_XY const& b) { return (a - o).Crossed(b - o); }

/// The convex hull of the points, turning anticlockwise (the monotone
/// chain): the same polygon whatever the points' order.
std::vector<gp_XY> hullOf(std::vector<gp_XY> points) {
  std::sort(points.begin(), points.end(),
            [](gp_XY const& a, gp_XY const& b) { return a.X() < b.X() || (a.X() == b.X() && a.Y() < b.Y()); });
  if (points.size() < 3) return points;
  std::vector<gp_XY> hull(2 * points.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0) --k;
    hull[k++] = points[i];
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0) --k;
    hull[k++] = points[i - 1];
  }
  hull.resize(k - 1);
  return hull;
}

/// Whether face `b` lies nearly on face `a`, seen along `a`'s normal: over
/// the part of `a`'s plane where the hulls of both faces overlap (an area
/// wider than `touching`), `b`'s plane comes within `touching` of `a`'s and
/// lies somewhere farther than `apart` from it.
bool liesNearlyOnSeenFrom(PlaneFace const& a, PlaneFace const& b, double touching, double apart) {
  gp_XYZ const& n = a.normal;
  gp_XYZ const bNormal = n.Dot(b.normal) < 0.0 ? b.normal.Reversed() : b.normal;
  // Axes of a's plane.
  gp_XYZ u = std::abs(n.X()) < 0.6 ? gp_XYZ(1, 0, 0).Crossed(n) : gp_XYZ(0, 1, 0).Crossed(n);
  u.Normalize();
  gp_XYZ const v = n.Crossed(u);
  auto const flat = [&](std::vector<gp_XYZ> const& points) {
    std::vector<gp_XY> out;
    out.reserve(points.size());
    for (auto const& p : points) out.emplace_back((p - a.origin).Dot(u), (p - a.origin).Dot(v));
    return hullOf(std::move(out));
  };
  std::vector<gp_XY> const aHull = flat(a.outline), bHull = flat(b.outline);
  if (aHull.size() < 3 || bHull.size() < 3) return false;
  std::vector<gp_XY> const common = convexOverlap(aHull, bHull);
  if (common.size() < 3) return false;
  double const area = twiceArea(common);
  double uLow = HUGE_VAL, uHigh = -HUGE_VAL, vLow = HUGE_VAL, vHigh = -HUGE_VAL;
  for (std::size_t i = 0; i < common.size(); ++i) {
    uLow = std::min(uLow, common[i].X()), uHigh = std::max(uHigh, common[i].X());
    vLow = std::min(vLow, common[i].Y()), vHigh = std::max(vHigh, common[i].Y());
  }
  double const extent = std::hypot(uHigh - uLow, vHigh - vLow);
  // A strip no wider than touching: faces that meet along an edge.
  if (!(0.5 * area > touching * extent)) return false;
  // b's plane's height above a's, a linear function over the overlap: it
  // lies between its values at the overlap's corners.
  double least = HUGE_VAL, most = -HUGE_VAL;
  for (auto const& c : common) {
    gp_XYZ const p = a.origin + u * c.X() + v * c.Y();
    double const height = -bNormal.Dot(p - b.origin);
    least = std::min(least, height);
    most = std::max(most, height);
  }
  bool const meet = least <= touching && most >= -touching;
  bool const coincide = least >= -apart && most <= apart;
  return meet && !coincide;
}

/// Whether the two faces lie nearly on each other (see the header), seen
/// along either's normal: `wide` and `narrow` are the fuzzy values of the
/// widest and narrowest tries.
bool liesNearlyOn(PlaneFace const& a, PlaneFace const& b, double wide, double narrow) {
  if (!(a.normal.Crossed(b.normal).Modulus() <= nearlyCoplanarAngle)) return false;
  double const touching = a.tolerance + b.tolerance + wide;
  // The kernel merges two planes as one only where they lie within the
  // faces' own tolerances of each other; vertices widened to reach corners
  // off a fitted plane (a cap of lifted corners joined as a few faces) keep
  // it from none of the intersections at a tiny angle.
  double const apart = a.surfaceTolerance + b.surfaceTolerance + narrow;
  for (std::size_t k = 0; k < 3; ++k)
    if (std::max(a.low[k], b.low[k]) - touching > std::min(a.high[k], b.high[k]) + touching) return false;
  return liesNearlyOnSeenFrom(a, b, touching, apart) || liesNearlyOnSeenFrom(b, a, touching, apart);
}

}  // namespace

bool nearlyCoplanarFacesMeet(std::vector<TopoDS_Shape> const& shapes, double fuzzyValue) {
  // The fuzzy values a cut is tried with: its own, none, and the distance
  // tolerance (at most 1e-3).
  double const wide = std::max(
      {fuzzyValue, 0.0, std::min(1e-3, std::max(zol::math::Epsilon::current().point(), Precision::Confusion()))});
  double const narrow = 0.0;
  FaceOwners owners(shapes);
  std::vector<PlaneFace>& faces = owners.faces();
  faces.erase(std::remove_if(faces.begin(), faces.end(),
                             [](PlaneFace const& face) { return face.normal.SquareModulus() == 0.0; }),
              faces.end());
  double largestTolerance = 0.0;
  for (auto const& face : faces) largestTolerance = std::max(largestTolerance, face.tolerance);
  // A sweep along x: each face meets the ones that start before it ends,
  // both widened by the widest gap.
  std::sort(faces.begin(), faces.end(), [](PlaneFace const& a, PlaneFace const& b) { return a.low[0] < b.low[0]; });
  for (std::size_t i = 0; i < faces.size(); ++i) {
    double const reach = faces[i].high[0] + 2.0 * (wide + faces[i].tolerance + largestTolerance);
    for (std::size_t j = i + 1; j < faces.size() && faces[j].low[0] <= reach; ++j)
      if (!shareOwner(faces[i], faces[j]) && liesNearlyOn(faces[i], faces[j], wide, narrow)) return true;
  }
  return false;
}

}  // namespace zol::kx::geometrykernel
