#pragma once
// Helpers shared by the profile classes: contour reversal that keeps each
// edge's arc flag on the same edge, the switch to per-point flags, and the
// dimension rules, applied radii, outline steps and boxes of the shaped
// profiles.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "GeometryKernel/Lengths.h"
#include "KxReportSite.h"
#include "zol/Core/Math/2D/Bounding2D.h"
#include "zol/Core/Math/2D/Matrix2D.h"
#include "zol/Core/Math/Epsilon.h"
#include "zol/Generate/Draw/Profile2D.h"

namespace zol::kx::resource::profile::support {

/// Reverses the point order of contour `index` of `profile`. A flag marks the
/// edge ending at its point, so after reversal the flag of new point j is the
/// old flag of point (n - j) mod n: the same edge, walked the other way.
inline void reverseContour(zol::generate::draw::Profile2D& profile, std::size_t index) {
  auto& loop = profile.loops[index];
  std::reverse(loop.begin(), loop.end());
  if (auto* perLoop = std::get_if<std::vector<std::vector<bool>>>(&profile.edgeInformation)) {
    if (index < perLoop->size()) {
      auto& flags = (*perLoop)[index];
      std::size_t const n = flags.size();
      if (n > 1) {
        std::vector<bool> turned(n);
        for (std::size_t j = 0; j < n; ++j) turned[j] = flags[(n - j) % n];
        flags = std::move(turned);
      }
    }
  }
}

/// Switches a profile with one flag for every edge to one flag per point of
/// every contour, each holding the former single flag. Per-point flags stay.
inline void edgeFlagsPerContour(zol::generate::draw::Profile2D& profile) {
  if (std::holds_alternative<std::vector<std::vector<bool>>>(profile.edgeInformation)) return;
  bool const single = std::holds_alternative<bool>(profile.edgeInformation) && std::get<bool>(profile.edgeInformation);
  std::vector<std::vector<bool>> perLoop;
  perLoop.reserve(profile.loops.size());
  for (auto const& loop : profile.loops) perLoop.emplace_back(loop.size(), single);
  profile.edgeInformation = std::move(perLoop);
}

/// Whether the loop runs clockwise (its reverse runs counter-clockwise).
inline bool isClockwisePolygon(std::vector<zol::math::_2d::Point> loop) {
  std::reverse(loop.begin(), loop.end());
  return zol::generate::draw::isCounterClockwisePolygon(loop);
}

/// Whether a value is positive against a tolerance: not negative and above it.
using geometrykernel::isPositiveLength;

/// Whether the matrix changes lengths along its x or its y axis (beyond the
/// point tolerance).
inline bool scalesLengths(zol::math::_2d::Matrix const& matrix) {
  double const tolerance = zol::math::Epsilon::current().point();
  return !(std::abs(matrix.xAxis().length() - 1.0) <= tolerance) ||
         !(std::abs(matrix.yAxis().length() - 1.0) <= tolerance);
}

/// Whether the matrix scales its x and its y axis by different factors
/// (beyond the point tolerance): a circle would come out as an ellipse.
inline bool scalesUnevenly(zol::math::_2d::Matrix const& matrix) {
  return !(std::abs(matrix.xAxis().length() - matrix.yAxis().length()) <= zol::math::Epsilon::current().point());
}

// --- Dimension rules of the shaped profiles --------------------------------------
// A shaped profile draws its outline from the dimensions as they are; only its
// face is refused when a rule is broken, since a face of an outline that runs
// back over itself has a meaningless area.

/// One rule on a profile's dimensions: whether it holds and the text telling
/// that it does not.
struct DimensionRule {
  bool holds;
  std::string_view message;
};

/// A dimension that must be a positive distance.
inline DimensionRule positiveDimension(double value, std::string_view message) {
  return {isPositiveLength(value, zol::math::Epsilon::current().distance()), message};
}
/// An optional radius that must not be negative when set.
inline DimensionRule notNegativeRadius(std::optional<double> const& value, std::string_view message) {
  return {!value || *value >= -zol::math::Epsilon::current().point(), message};
}
/// `smaller` must stay below `larger` by more than the point tolerance.
inline DimensionRule strictlySmaller(double smaller, double larger, std::string_view message) {
  return {larger - smaller > zol::math::Epsilon::current().point(), message};
}
/// A straight piece of the outline must not run backwards.
inline DimensionRule notBackwards(double length, std::string_view message) {
  return {length >= -zol::math::Epsilon::current().point(), message};
}

/// Reports every rule that does not hold from `site`, in order; whether any
/// rule was broken (and the face is to be refused).
inline bool brokenDimensionRules(zol::kx::reports::ReportSite const& site, std::initializer_list<DimensionRule> rules) {
  bool broken = false;
  for (DimensionRule const& rule : rules) {
    if (rule.holds) continue;
    zol::kx::reports::report(site, rule.message);
    broken = true;
  }
  return broken;
}

/// A radius that counts: its value when above the point tolerance, else 0.
inline double effectiveRadius(std::optional<double> const& radius) {
  return radius && *radius > zol::math::Epsilon::current().point() ? *radius : 0.0;
}

/// A radius the outline applies: effectiveRadius, and 0 as well when it is
/// above `limit` by more than the point tolerance.
inline double radiusWithin(std::optional<double> const& radius, double limit) {
  double const r = effectiveRadius(radius);
  return r <= limit + zol::math::Epsilon::current().point() ? r : 0.0;
}

/// The fillet and edge radii a flanged section (channel, Z) applies: each 0
/// when unset, not above the point tolerance or (the edge) above the flange
/// thickness.
struct FilletAndEdgeRadii {
  double fillet;
  double edge;
};
inline FilletAndEdgeRadii filletAndEdgeRadii(std::optional<double> const& fillet, std::optional<double> const& edge,
                                             double flangeThickness) {
  double const e = radiusWithin(edge, flangeThickness);
  return {effectiveRadius(fillet), e};
}

// --- Outline steps of the shaped profiles -----------------------------------------
// `along` and `turn` are unit directions of the profile's axes, so that the
// steps have exactly the lengths the dimensions give.

inline zol::math::_2d::Vector scaledDirection(zol::math::_2d::Vector const& direction, double length) {
  return {direction.x * length, direction.y * length};
}

/// A run of `length` along `along` ending in a counter-clockwise rounding of
/// `radius` that turns the outline toward `turn`. The straight part is left
/// out when the rounding leaves no more than `minimumStraight` of the run;
/// without a radius the plain run.
template <class Curve>
void straightThenRounding(Curve& curve, zol::math::_2d::Vector const& along, zol::math::_2d::Vector const& turn,
                          double length, double radius, double minimumStraight) {
  if (radius > 0.0) {
    if (length - radius > minimumStraight) curve.lineTo(scaledDirection(along, length - radius));
    curve.arcTo(zol::math::_2d::Vector{(along.x + turn.x) * radius, (along.y + turn.y) * radius}, radius, true);
  } else {
    curve.lineTo(scaledDirection(along, length));
  }
}

/// The outline heading along `from` turns by a counter-clockwise rounding of
/// `radius` into a run of `length` along `along`; the straight part left out
/// as in straightThenRounding, the plain run without a radius.
template <class Curve>
void roundingThenStraight(Curve& curve, zol::math::_2d::Vector const& from, zol::math::_2d::Vector const& along,
                          double length, double radius, double minimumStraight) {
  if (radius > 0.0) {
    curve.arcTo(zol::math::_2d::Vector{(from.x + along.x) * radius, (from.y + along.y) * radius}, radius, true);
    if (length - radius > minimumStraight) curve.lineTo(scaledDirection(along, length - radius));
  } else {
    curve.lineTo(scaledDirection(along, length));
  }
}

/// The lower flange of a channel or Z, from the outer corner of its underside:
/// along the underside (`width`), up the toe (`thickness`, rounded by the
/// edge radius) and back along its top to the web of thickness `web`, ending
/// in the clockwise root fillet that turns the outline up the web.
template <class Curve>
void lowerFlangeToWeb(Curve& curve, double width, double thickness, double web, FilletAndEdgeRadii const& radii,
                      double minimumStraight) {
  double const f = radii.fillet;
  double const e = radii.edge;
  curve.lineTo(zol::math::_2d::Vector{width, 0.0});
  straightThenRounding(curve, zol::math::_2d::Vector{0.0, 1.0}, zol::math::_2d::Vector{-1.0, 0.0}, thickness, e,
                       minimumStraight);
  curve.lineTo(zol::math::_2d::Vector{web - width + e + f, 0.0});
  if (f > 0.0) curve.arcTo(zol::math::_2d::Vector{-f, f}, f, false);
}

/// The axis-aligned box of the rectangle [x0, x1] x [y0, y1] of a profile's
/// own axes placed by `position`: all four corners are mapped, so the box
/// holds the outline also under a turned position.
inline zol::math::_2d::Extent placedRectangleBox(zol::math::_2d::Matrix const& position, double x0, double y0,
                                                 double x1, double y1) {
  zol::math::_2d::Extent box;
  for (zol::math::_2d::Point const& corner : {zol::math::_2d::Point{x0, y0}, zol::math::_2d::Point{x1, y0},
                                              zol::math::_2d::Point{x1, y1}, zol::math::_2d::Point{x0, y1}})
    box.uniteWith(position.transform(corner));
  return box;
}

/// placedRectangleBox of the rectangle centred on the profile's origin.
inline zol::math::_2d::Extent placedCentredBox(zol::math::_2d::Matrix const& position, double halfWidth,
                                               double halfDepth) {
  return placedRectangleBox(position, -halfWidth, -halfDepth, halfWidth, halfDepth);
}

}  // namespace zol::kx::resource::profile::support
