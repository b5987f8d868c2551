/*
 * Turns circles and arcs into point lists whose density follows from the length tolerance. The
 * full-circle count is the basis: arcs take a proportional share of it, spheres half. A 3D
 * three-point arc is flattened into its plane, solved as a 2D three-point arc, sampled by centre,
 * radius and sweep, then mapped back. The count methods are virtual, so an override in a derived
 * class changes the sampling too.
 */
#include "zol/Core/Math/CurveDiscretization.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "zol/Core/Math/2D/Arc.h"
#include "zol/Core/Math/3D/Matrix3D.h"

namespace zol::math {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

_2d::Point onCircle(_2d::Point const& centre, double r, double angle) {
  return {centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)};
}

}  // namespace

// Arguments are stored unchecked; numberOfCircleSegments copes with a bad tolerance or min above
// max at each call.
CurveDiscretization::CurveDiscretization(double lengthTolerance, std::size_t minSegmentsOfFullCircle,
                                         std::size_t maxSegmentsOfFullCircle)
    : m_lengthTolerance(lengthTolerance), m_min(minSegmentsOfFullCircle), m_max(maxSegmentsOfFullCircle) {}

std::size_t CurveDiscretization::numberOfCircleSegments(double radius) const {
  std::size_t const least = std::max<std::size_t>(m_min, 3);
  double const tol = m_lengthTolerance;
  // The negated comparisons also catch NaN. Past this line tol / radius is below 1, so acos gets
  // an argument between 0 and 1.
  if (!(tol > 0.0) || !std::isfinite(tol) || !std::isfinite(radius) || !(radius > tol)) return least;
  // With tol 0.01 and radius 1, acos(0.99) is about 0.1415, pi over that about 22.2, hence 23
  // segments.
  double const wanted = std::ceil(std::numbers::pi / std::acos(1.0 - tol / radius));
  // Compared as doubles before the cast: a tiny tol / radius makes acos 0 and the quotient
  // infinite, which no integer can hold.
  std::size_t n = wanted >= static_cast<double>(m_max) ? m_max : static_cast<std::size_t>(wanted);
  n = std::max(n, m_min);
  n = std::min(n, m_max);
  return std::max<std::size_t>(n, 3);
}

std::size_t CurveDiscretization::numberOfArcSegments(double radius, double angle) const {
  std::size_t const circle = numberOfCircleSegments(radius);
  if (!std::isfinite(angle)) return 1;
  // A quarter turn of a 23-segment circle needs 5.75, so 6; the sign of the sweep has no effect on
  // the count.
  double const k = std::ceil(static_cast<double>(circle) * std::abs(angle) / kTwoPi);
  return std::max<std::size_t>(1, static_cast<std::size_t>(k));
}

std::size_t CurveDiscretization::numberOfCircleSegmentsForSphere(double radius) const {
  return std::max<std::size_t>(2, (numberOfCircleSegments(radius) + 1) / 2);
}

// Builds a plain CurveDiscretization, so a derived class has to override this to keep its own type
// and state.
std::unique_ptr<CurveDiscretization> CurveDiscretization::copy() const {
  return std::make_unique<CurveDiscretization>(*this);
}

void CurveDiscretization::setMinMaxSegmentsOfFullCircle(std::size_t min, std::size_t max) {
  m_min = min;
  m_max = max;
}

std::vector<_2d::Point> CurveDiscretization::discretizeCircle(_2d::Point const& centre, double r,
                                                              double startAngle) const {
  std::size_t const n = numberOfCircleSegments(r);
  std::vector<_2d::Point> points;
  points.reserve(n);
  // Each angle is computed from i, not from a running sum, so rounding does not build up around
  // the circle.
  for (std::size_t i = 0; i < n; ++i)
    points.push_back(onCircle(centre, r, startAngle + kTwoPi * static_cast<double>(i) / static_cast<double>(n)));
  return points;
}

std::vector<_3d::Point> CurveDiscretization::discretizeCircle(_3d::Matrix const& plane, double r,
                                                              double startAngle) const {
  // The count is chosen from r before the mapping, so it takes no account of any scaling in the
  // matrix.
  return plane.transform(discretizeCircle(_2d::Point{}, r, startAngle));
}

std::vector<_2d::Point> CurveDiscretization::discretizeCircularArc(_2d::Point const& centre, double r,
                                                                   double startAngle, double sweep) const {
  std::size_t const k = numberOfArcSegments(r, sweep);
  std::vector<_2d::Point> points;
  points.reserve(k + 1);
  for (std::size_t i = 0; i < k; ++i)
    points.push_back(onCircle(centre, r, startAngle + sweep * static_cast<double>(i) / static_cast<double>(k)));
  points.push_back(onCircle(centre, r, startAngle + sweep));
  return points;
}

std::optional<std::vector<_2d::Point>> CurveDiscretization::discretizeCircularArc(_2d::Point const& start,
                                                                                  _2d::Point const& through,
                                                                                  _2d::Point const& end) const {
  auto const arc = _2d::ArcFactory::fromThreePoints(start, through, end);
  if (!arc) return std::nullopt;
  auto points = discretizeCircularArc(arc->centre(), arc->radius(), arc->startAngle(), arc->sweepAngle());
  // Sine and cosine reproduce the ends only approximately; writing the given points back lets
  // neighbouring pieces meet exactly.
  points.front() = start;
  points.back() = end;
  return points;
}

std::optional<std::vector<_3d::Point>> CurveDiscretization::discretizeCircularArc(_3d::Point const& start,
                                                                                  _3d::Point const& through,
                                                                                  _3d::Point const& end) const {
  auto const plane = _3d::MatrixFactory::fromPoints({start, through, end});
  if (!plane) return std::nullopt;
  auto const flat = plane->convert({start, through, end});
  auto const arc = discretizeCircularArc(flat[0], flat[1], flat[2]);
  if (!arc) return std::nullopt;
  auto points = plane->transform(*arc);
  // The trip into the plane and back rounds as well, so the 3D ends need restoring again.
  points.front() = start;
  points.back() = end;
  return points;
}

}  // namespace zol::math
