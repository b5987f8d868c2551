#pragma once
// The sweep of a section along a directrix, shared by the swept disks and the
// fixed-reference sweeps: the section is laid out square to the first
// segment with its x axis towards a reference direction, carried from corner
// to corner by projecting it along the segment onto the corner's mitre plane,
// and closed by caps at the ends of an open directrix. One face set of
// outward faces (counter-clockwise seen from outside).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "KxReportTextsBooleans.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/3D/Plane.h"
#include "zol/Core/Math/Epsilon.h"
#include "zol/Core/Math/Vector.h"
#include "zol/Generate/Draw/FaceSets.h"

namespace zol::kx::resource::geometricmodel::support {

using zol::generate::draw::PolygonalFaceSetOpenGL;
using zol::math::_3d::Matrix;
using zol::math::_3d::Point;
using zol::math::_3d::Vector;
/// The section's loops in its own plane: the outer one counter-clockwise
/// first, then the holes clockwise.
using SweepLoops = std::vector<std::vector<zol::math::_2d::Point>>;

inline Vector sweepDifference(Point const& to, Point const& from) { return {to.x - from.x, to.y - from.y, to.z - from.z}; }

inline Vector sweepUnit(Vector const& v) { return v.tryNormalized().value_or(v); }

inline bool sweepSamePoint(Point const& a, Point const& b) {
  double const tolerance = zol::math::Epsilon::current().point();
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

/// The section's frame at `start` for the direction towards `next`: z along
/// the segment, x towards the fixed reference as far as it is square to z.
inline Matrix sweepFirstFrame(Point const& start, Point const& next, Vector const& reference) {
  double const tolerance = zol::math::Epsilon::current().point();
  Vector const d = sweepUnit(sweepDifference(next, start));
  Vector x = reference;
  double const cosine = d.dot(reference) / std::max(d.length() * reference.length(), 1e-300);
  if (d.length() * reference.length() <= tolerance || std::abs(cosine) > tolerance) {
    x = d.cross(reference.cross(d));
    if (x.length() <= tolerance) x = d.cross(Vector{1.0, 0.0, 0.0});
    if (x.length() <= tolerance) x = d.cross(Vector{0.0, 1.0, 0.0});
  }
  double const length = x.length();
  if (std::isfinite(length) && length > zol::math::Epsilon::current().distance()) x = {x.x / length, x.y / length, x.z / length};
  return Matrix(start, x, d);
}

/// The plane through `corner` that halves the turn from `previous` to `next`;
/// none for a straight corner or a reversal.
inline std::optional<zol::math::_3d::Plane> sweepMitrePlane(Point const& previous, Point const& corner, Point const& next) {
  Vector const in = sweepUnit(sweepDifference(corner, previous));
  Vector const out = sweepUnit(sweepDifference(next, corner));
  double const tolerance = zol::math::Epsilon::current().point();
  Vector const sum{in.x + out.x, in.y + out.y, in.z + out.z};
  if (in.cross(out).length() <= tolerance || sum.length() <= tolerance) return std::nullopt;
  return zol::math::_3d::Plane(corner, sweepUnit(sum));
}

/// The ring moved along `direction` onto `plane`; none when a point cannot
/// reach it.
inline std::optional<std::vector<Point>> sweepProjectRing(std::vector<Point> const& ring, zol::math::_3d::Plane const& plane,
                                                   Vector const& direction) {
  std::vector<Point> projected;
  projected.reserve(ring.size());
  for (auto const& point : ring) {
    auto const moved = plane.projectAlongVectorEitherDirection(point, direction);
    if (!moved) return std::nullopt;
    projected.push_back(*moved);
  }
  return projected;
}

/// The side faces between the ring at `from` and the ring at `to` (offsets
/// into the face set's points), loop by loop; outward for a section whose
/// outer loop runs counter-clockwise seen along the sweep.
inline void sweepSideFaces(SweepLoops const& loops, std::uint32_t from, std::uint32_t to, PolygonalFaceSetOpenGL& faceSet) {
  std::uint32_t offset = 0;
  for (auto const& loop : loops) {
    auto const n = static_cast<std::uint32_t>(loop.size());
    for (std::uint32_t i = 0; i < n; ++i) {
      std::uint32_t const j = (i + 1) % n;
      faceSet.faces.push_back({{from + offset + i, from + offset + j, to + offset + j, to + offset + i}, {}});
    }
    offset += n;
  }
}

/// A cap over the ring at `ring`; `reversed` for the start cap, which faces
/// back along the sweep.
inline void sweepCap(SweepLoops const& loops, std::uint32_t ring, bool reversed, PolygonalFaceSetOpenGL& faceSet) {
  PolygonalFaceSetOpenGL::Face face;
  std::uint32_t offset = ring;
  for (std::size_t k = 0; k < loops.size(); ++k) {
    std::vector<std::uint32_t> indices;
    for (std::uint32_t i = 0; i < loops[k].size(); ++i) indices.push_back(offset + i);
    if (reversed) std::reverse(indices.begin(), indices.end());
    if (k == 0)
      face.outer = std::move(indices);
    else
      face.inners.push_back(std::move(indices));
    offset += static_cast<std::uint32_t>(loops[k].size());
  }
  faceSet.faces.push_back(std::move(face));
}

/// The section swept along the directrix points, its x axis kept towards
/// `reference`, then placed by `placement`; none, with a report, for a
/// directrix of fewer than two distinct points.
inline std::optional<PolygonalFaceSetOpenGL> sweepFaceSet(SweepLoops const& loops, std::vector<Point> const& given,
                                                          Vector const& reference,
                                                          std::optional<Matrix> const& placement, bool closed) {
  if (given.size() <= 1) {
    reports::report(reports::booleans::sweep, reports::booleans::directrixTooShort);
    return std::nullopt;
  }
  // Repeated points carry no direction.
  std::vector<Point> directrix;
  for (auto const& point : given)
    if (directrix.empty() || !sweepSamePoint(directrix.back(), point)) directrix.push_back(point);
  if (closed && directrix.size() > 1 && sweepSamePoint(directrix.front(), directrix.back())) directrix.pop_back();
  if (directrix.size() < (closed ? 3u : 2u)) {
    reports::report(reports::booleans::sweep, reports::booleans::directrixDegenerate);
    return std::nullopt;
  }

  std::vector<Point> section;
  for (auto const& loop : loops)
    for (auto const& p : loop) section.push_back({p.x, p.y, 0.0});
  auto const ringSize = static_cast<std::uint32_t>(section.size());

  PolygonalFaceSetOpenGL faceSet;
  std::size_t const count = directrix.size();
  auto const at = [&](std::size_t i) -> Point const& { return directrix[i % count]; };
  std::vector<Point> ring = section;
  sweepFirstFrame(at(0), at(1), reference).transformInPlace(ring);
  if (closed)
    if (auto const plane = sweepMitrePlane(at(count - 1), at(0), at(1)))
      if (auto moved = sweepProjectRing(ring, *plane, sweepDifference(at(1), at(0)))) ring = std::move(*moved);
  faceSet.points = ring;

  // Every corner after the start, and for a closed directrix the start again.
  std::size_t const corners = closed ? count : count - 1;
  Point previous = at(0);
  for (std::size_t k = 1; k < corners; ++k) {
    Point const& corner = at(k);
    auto const plane = sweepMitrePlane(previous, corner, at(k + 1));
    if (!plane) continue;
    auto moved = sweepProjectRing(ring, *plane, sweepDifference(corner, previous));
    if (!moved) continue;
    ring = std::move(*moved);
    auto const from = static_cast<std::uint32_t>(faceSet.points.size() - ringSize);
    faceSet.points.insert(faceSet.points.end(), ring.begin(), ring.end());
    sweepSideFaces(loops, from, from + ringSize, faceSet);
    previous = corner;
  }
  auto const last = static_cast<std::uint32_t>(faceSet.points.size() - ringSize);
  if (closed) {
    // The first ring lies on the start's mitre plane: the sweep joins it.
    sweepSideFaces(loops, last, 0, faceSet);
    if (placement) placement->transformInPlace(faceSet.points);
    return faceSet;
  }
  Point const& end = at(count - 1);
  Vector const along = sweepUnit(sweepDifference(previous, end));
  auto moved = sweepProjectRing(ring, zol::math::_3d::Plane(end, along), along);
  if (!moved) return std::nullopt;
  faceSet.points.insert(faceSet.points.end(), moved->begin(), moved->end());
  sweepSideFaces(loops, last, last + ringSize, faceSet);
  sweepCap(loops, 0, true, faceSet);
  sweepCap(loops, last + ringSize, false, faceSet);
  if (placement) placement->transformInPlace(faceSet.points);
  return faceSet;
}

}  // namespace zol::kx::resource::geometricmodel::support
