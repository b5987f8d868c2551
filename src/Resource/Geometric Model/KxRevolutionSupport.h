#pragma once
// What the revolved solids share: their axis in the profile plane and the
// face set of a profile turned about it ring by ring, optionally blending
// into an end profile on the way.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxRevolvedAreaSolid.h"
#include "Resource/Geometric Model/KxSweepSupport.h"
#include "Resource/Geometry/KxAxis1Placement.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxPoint.h"
#include "zol/Core/Math/CurveDiscretization.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/Epsilon.h"
#include "zol/Core/Math/StraightLine.h"

namespace zol::kx::resource::geometricmodel::support {

/// The axis in the profile plane: its point and unit direction.
struct RevolutionAxis {
  Point point;
  Vector direction;
};

/// The solid's axis; none, with the report from `site`, when Axis is missing
/// or leaves the profile plane.
template <typename Solid>
std::optional<RevolutionAxis> revolutionAxisOf(Solid const& solid, reports::ReportSite const& site) {
  namespace texts = reports::booleans;
  auto const& axis = solid.Axis();
  if (!axis) {
    reports::report(site, texts::axisMissing);
    return std::nullopt;
  }
  double const tolerance = zol::math::Epsilon::current().distance();
  Point location{0.0, 0.0, 0.0};
  if (axis->Location()) location = axis->Location()->getPoint();
  if (std::abs(location.z) > tolerance) {
    reports::report(site, texts::axisLocationNotInPlane);
    return std::nullopt;
  }
  if (!axis->Axis()) {
    reports::report(site, texts::axisDirectionMissing);
    return std::nullopt;
  }
  Vector const ratios = axis->Axis()->vectorGet();
  if (std::abs(ratios.z) > tolerance) {
    reports::report(site, texts::axisDirectionNotInPlane);
    return std::nullopt;
  }
  return RevolutionAxis{{location.x, location.y, 0.0}, ratios.tryNormalized().value_or(ratios)};
}

/// `point` turned by `angle` about the line through `axisPoint` along the
/// unit `axisDirection`, right-handed.
inline Point revolutionTurned(Point const& point, Point const& axisPoint, Vector const& axisDirection, double angle) {
  Vector const v{point.x - axisPoint.x, point.y - axisPoint.y, point.z - axisPoint.z};
  Vector const across = axisDirection.cross(v);
  double const c = std::cos(angle), s = std::sin(angle);
  double const along = axisDirection.dot(v) * (1.0 - c);
  return {axisPoint.x + v.x * c + across.x * s + axisDirection.x * along,
          axisPoint.y + v.y * c + across.y * s + axisDirection.y * along,
          axisPoint.z + v.z * c + across.z * s + axisDirection.z * along};
}

/// The profile turned ring by ring about the axis, in the steps the
/// discretisation gives for the point furthest from the axis. With an end
/// profile (of the same loop and point counts) each ring blends from the
/// start to the end profile and both ends are capped; without, a full turn
/// closes on itself. None, with a report from `site`, when the outer loop
/// lies on the axis; an axis through the inside of the (end) profile's outer
/// loop is reported and the face set made all the same.
inline std::optional<PolygonalFaceSetOpenGL> revolutionFaceSet(zol::math::CurveDiscretization const& discretization,
                                                               Profile2D const& profile, Profile2D const* endProfile,
                                                               RevolutionAxis const& axis, double angle,
                                                               reports::ReportSite const& site) {
  if (profile.loops.empty() || profile.loops.front().empty()) return std::nullopt;
  zol::math::_2d::Point const origin{axis.point.x, axis.point.y};
  zol::math::_2d::Vector const direction{axis.direction.x, axis.direction.y};
  // The furthest point from the axis decides the steps; the first point off
  // it decides which way the profile turns out of its plane.
  double radius = 0.0;
  std::optional<double> side;
  for (auto const* outer : {&profile.loops.front(), endProfile ? &endProfile->loops.front() : nullptr}) {
    if (!outer) continue;
    for (auto const& p : *outer) {
      double const across = direction.cross(zol::math::_2d::Vector{p.x - origin.x, p.y - origin.y});
      radius = std::max(radius, std::abs(across));
      if (!side && std::abs(across) > zol::math::Epsilon::current().point()) side = across;
    }
  }
  if (radius <= zol::math::Epsilon::current().point() || !side) {
    reports::report(site, reports::booleans::profileOnAxis);
    return std::nullopt;
  }
  std::size_t const segments = std::max<std::size_t>(discretization.numberOfArcSegments(radius, std::abs(angle)), 1);
  // Only a check for the model's author: the solid is made all the same.
  if (zol::assert::Assert::isEnabled() &&
      KxRevolvedAreaSolid::axisCrossesPolygon(zol::math::_2d::StraightLine(origin, direction.normalized()),
                                              endProfile ? endProfile->loops.front() : profile.loops.front()))
    reports::report(site, reports::booleans::axisCrossesProfile);
  bool const closesOnItself =
      !endProfile && std::abs(angle - 2.0 * std::numbers::pi) <= zol::math::Epsilon::current().angle();
  // The side faces are built for loops that run counter-clockwise seen along
  // the way the profile moves; a profile on the right of the axis moves
  // against the plane's normal.
  bool const reverse = (*side > 0.0) != (angle >= 0.0);
  SweepRings rings(sweepRingProfile(profile, reverse));
  std::vector<Point> const first = rings.lastRing();
  std::vector<Point> const last =
      endProfile ? KxPolygonalFaceSet::getPointsInProfileForGeneratingFaceSet(sweepRingProfile(*endProfile, reverse), 0, false)
                 : first;
  std::size_t const ringCount = closesOnItself ? segments : segments + 1;
  for (std::size_t i = 1; i < ringCount; ++i) {
    double const t = static_cast<double>(i) / static_cast<double>(segments);
    std::vector<Point> ring;
    ring.reserve(first.size());
    for (std::size_t k = 0; k < first.size(); ++k) {
      Point const& a = first[k];
      Point const& b = k < last.size() ? last[k] : a;
      ring.push_back(revolutionTurned({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0.0}, axis.point,
                                      axis.direction, angle * t));
    }
    rings.addRing(ring);
  }
  if (closesOnItself)
    rings.closeOnFirstRing();
  else
    rings.addCaps();
  return rings.take();
}

}  // namespace zol::kx::resource::geometricmodel::support
