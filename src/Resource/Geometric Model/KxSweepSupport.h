#pragma once
// The sweep of a section along a directrix, shared by the swept disks and the
// fixed-reference sweeps: the section is laid out square to the first
// segment with its x axis towards a reference direction, carried from corner
// to corner by projecting it along the segment onto the corner's mitre plane,
// and closed by caps at the ends of an open directrix. One face set of
// outward faces (counter-clockwise seen from outside).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "GeometryKernel/PointTolerance.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometric Model/KxSolidModelSupport.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/3D/Plane.h"
#include "zol/Core/Math/Epsilon.h"
#include "zol/Core/Math/Vector.h"
#include "zol/Generate/Draw/FaceSetMerge.h"
#include "zol/Generate/Draw/FaceSets.h"
#include "zol/Generate/Draw/Profile2D.h"

namespace zol::kx::resource::geometricmodel::support {

using zol::generate::draw::PolygonalFaceSetOpenGL;
using zol::generate::draw::Profile2D;
using zol::math::_3d::Matrix;
using zol::math::_3d::Point;
using zol::math::_3d::Vector;

inline Vector sweepDifference(Point const& to, Point const& from) { return {to.x - from.x, to.y - from.y, to.z - from.z}; }

inline Vector sweepUnit(Vector const& v) { return v.tryNormalized().value_or(v); }

using geometrykernel::withinPointTolerance;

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

/// The section as the rings lay it out: empty loops (which add no point)
/// left out, and with `reverse` every loop reversed, its per-point flags
/// with it.
inline Profile2D sweepRingProfile(Profile2D profile, bool reverse) {
  auto* flags = std::get_if<std::vector<std::vector<bool>>>(&profile.edgeInformation);
  for (std::size_t k = profile.loops.size(); k > 0; --k) {
    if (!profile.loops[k - 1].empty()) continue;
    profile.loops.erase(profile.loops.begin() + static_cast<std::ptrdiff_t>(k - 1));
    if (flags && k - 1 < flags->size()) flags->erase(flags->begin() + static_cast<std::ptrdiff_t>(k - 1));
  }
  if (reverse) {
    for (auto& loop : profile.loops) std::reverse(loop.begin(), loop.end());
    reverseEdgeInformation(profile);
  }
  return profile;
}

/// A face set built ring by ring with the polygonal face set's builders: the
/// first ring is the section at z = 0, every further ring repeats its points
/// in the same order and is joined to the ring before it. Side faces of a
/// section with soft edges are kept apart from the caps and merged after
/// them, over the one point list both share.
class SweepRings {
 public:
  /// `profile` as laid out by sweepRingProfile.
  explicit SweepRings(Profile2D profile)
      : m_profile(std::move(profile)), m_soft(KxPolygonalFaceSet::profileHasSoftEdges(m_profile)) {
    m_sharp.points = KxPolygonalFaceSet::getPointsInProfileForGeneratingFaceSet(m_profile, 0, false);
    m_ringSize = m_sharp.points.size();
  }

  std::size_t ringSize() const { return m_ringSize; }
  std::vector<Point> const& points() const { return m_sharp.points; }
  /// The ring last added, the first ring before any other.
  std::vector<Point> lastRing() const {
    return std::vector<Point>(m_sharp.points.end() - static_cast<std::ptrdiff_t>(m_ringSize), m_sharp.points.end());
  }

  /// Puts the first ring where the sweep starts (before any other ring).
  void placeFirstRing(std::vector<Point> const& ring) { m_sharp.points = ring; }

  /// Appends a ring of ringSize points and the side faces from the ring before.
  void addRing(std::vector<Point> const& ring) {
    m_sharp.points.insert(m_sharp.points.end(), ring.begin(), ring.end());
    std::size_t index = m_sharp.points.size() - m_ringSize - 1;
    KxPolygonalFaceSet::addIndexedFacesForSides(m_profile, m_ringSize, index, sides(), nullptr);
  }

  /// The side faces from the last ring back to the first, which closes a
  /// sweep that returns to its start.
  void closeOnFirstRing() {
    auto const last = static_cast<std::uint32_t>(m_sharp.points.size() - m_ringSize);
    std::uint32_t offset = 0;
    for (auto const& loop : m_profile.loops) {
      auto const n = static_cast<std::uint32_t>(loop.size());
      for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t const j = (i + 1) % n;
        sides().push_back({{last + offset + i, last + offset + j, offset + j, offset + i}, {}});
      }
      offset += n;
    }
  }

  /// The start cap on the first ring, facing back along the sweep, and the
  /// end cap on the last ring.
  void addCaps() {
    auto bottom = KxPolygonalFaceSet::generateBottomFace(m_profile);
    auto top = KxPolygonalFaceSet::generateTopFace(bottom, m_sharp.points.size() - m_ringSize, m_profile.loops.size() > 1);
    m_sharp.faces.push_back(std::move(bottom));
    m_sharp.faces.push_back(std::move(top));
  }

  /// The face set: the caps, then the soft side faces merged in.
  PolygonalFaceSetOpenGL take() {
    if (!m_softSet.faces.empty()) {
      m_softSet.points = m_sharp.points;
      zol::generate::draw::mergeSharpAndSoftEdgeFaceSet(m_sharp, std::move(m_softSet));
    }
    return std::move(m_sharp);
  }

 private:
  std::vector<PolygonalFaceSetOpenGL::Face>& sides() { return m_soft ? m_softSet.faces : m_sharp.faces; }

  Profile2D m_profile;
  bool m_soft;
  std::size_t m_ringSize = 0;
  PolygonalFaceSetOpenGL m_sharp;
  PolygonalFaceSetOpenGL m_softSet;
};

/// The section swept along the directrix points, its x axis kept towards
/// `reference`, then placed by `placement`; none, with a report, for a
/// directrix of fewer than two distinct points.
inline std::optional<PolygonalFaceSetOpenGL> sweepFaceSet(Profile2D const& profile, std::vector<Point> const& given,
                                                          Vector const& reference,
                                                          std::optional<Matrix> const& placement, bool closed) {
  if (given.size() <= 1) {
    reports::report(reports::booleans::sweep, reports::booleans::directrixTooShort);
    return std::nullopt;
  }
  // Repeated points carry no direction.
  std::vector<Point> directrix;
  for (auto const& point : given)
    if (directrix.empty() || !withinPointTolerance(directrix.back(), point)) directrix.push_back(point);
  if (closed && directrix.size() > 1 && withinPointTolerance(directrix.front(), directrix.back())) directrix.pop_back();
  if (directrix.size() < (closed ? 3u : 2u)) {
    reports::report(reports::booleans::sweep, reports::booleans::directrixDegenerate);
    return std::nullopt;
  }

  // The first ring is laid out in place, then each ring is the one before
  // it carried on to the next corner.
  SweepRings rings(sweepRingProfile(profile, false));
  std::size_t const count = directrix.size();
  auto const at = [&](std::size_t i) -> Point const& { return directrix[i % count]; };
  std::vector<Point> ring = rings.lastRing();
  sweepFirstFrame(at(0), at(1), reference).transformInPlace(ring);
  if (closed)
    if (auto const plane = sweepMitrePlane(at(count - 1), at(0), at(1)))
      if (auto moved = sweepProjectRing(ring, *plane, sweepDifference(at(1), at(0)))) ring = std::move(*moved);
  rings.placeFirstRing(ring);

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
    rings.addRing(ring);
    previous = corner;
  }
  if (closed) {
    // The first ring lies on the start's mitre plane: the sweep joins it.
    rings.closeOnFirstRing();
  } else {
    Point const& end = at(count - 1);
    Vector const along = sweepUnit(sweepDifference(previous, end));
    auto moved = sweepProjectRing(ring, zol::math::_3d::Plane(end, along), along);
    if (!moved) return std::nullopt;
    rings.addRing(*moved);
    rings.addCaps();
  }
  auto faceSet = rings.take();
  if (placement) placement->transformInPlace(faceSet.points);
  return faceSet;
}

}  // namespace zol::kx::resource::geometricmodel::support
