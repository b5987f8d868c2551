#pragma once
// How finely circles and arcs become polylines.
//
// Open -> choices:
// - The two counts are the least and the most segments of a full circle.
// - numberOfCircleSegments(r) = ceil(pi / acos(1 - tol / r)), so that no chord
//   strays more than the length tolerance from the circle, clamped to
//   [min, max] (max wins when min > max) and at least 3; a radius not above the
//   tolerance, not positive or not finite, or a tolerance that is not positive,
//   gives max(min, 3).
// - numberOfArcSegments(r, angle) = max(1, ceil(circle segments * |angle| / 2pi));
//   a non-finite angle gives 1.
// - numberOfCircleSegmentsForSphere(r) = max(2, ceil(circle segments / 2)).
// - discretizeCircle gives n points and does not repeat its start point; arcs
//   include both ends. Every discretize call asks numberOfCircleSegments exactly
//   once, so a derived class sees one radius per circle or arc.
// - Three-point arcs: the circle through the points (3D: in the plane of
//   _3d::MatrixFactory::fromPoints), the sweep chosen so that the middle point
//   lies on the arc; first and last points are exactly the given ones.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "zol/Core/Math/Vector.h"

namespace zol::math {

namespace _3d {
class Matrix;
}

class CurveDiscretizationInterface {
public:
  virtual ~CurveDiscretizationInterface() = default;
  virtual std::size_t numberOfArcSegments(double radius, double angle) const = 0;
  virtual std::size_t numberOfCircleSegments(double radius) const = 0;
  virtual std::size_t numberOfCircleSegmentsForSphere(double radius) const = 0;
};

class CurveDiscretization : public CurveDiscretizationInterface {
public:
  CurveDiscretization(double lengthTolerance, std::size_t minSegmentsOfFullCircle, std::size_t maxSegmentsOfFullCircle);

  std::size_t numberOfArcSegments(double radius, double angle) const override;
  std::size_t numberOfCircleSegments(double radius) const override;
  std::size_t numberOfCircleSegmentsForSphere(double radius) const override;
  // A copy of the most-derived object, never sliced.
  virtual std::unique_ptr<CurveDiscretization> copy() const;

  void setMinMaxSegmentsOfFullCircle(std::size_t min, std::size_t max);
  std::size_t minSegmentsOfFullCircle() const { return m_min; }
  std::size_t maxSegmentsOfFullCircle() const { return m_max; }
  double lengthTolerance() const { return m_lengthTolerance; }

  // n points counter-clockwise from the start angle.
  std::vector<_2d::Point> discretizeCircle(_2d::Point const& centre, double r, double startAngle) const;
  // The same about (0, 0), mapped by `plane`.
  std::vector<_3d::Point> discretizeCircle(_3d::Matrix const& plane, double r, double startAngle) const;
  // k + 1 points from the start angle through the signed sweep, both ends included.
  std::vector<_2d::Point> discretizeCircularArc(_2d::Point const& centre, double r, double startAngle,
                                                double sweep) const;
  std::optional<std::vector<_2d::Point>> discretizeCircularArc(_2d::Point const& start, _2d::Point const& through,
                                                               _2d::Point const& end) const;
  std::optional<std::vector<_3d::Point>> discretizeCircularArc(_3d::Point const& start, _3d::Point const& through,
                                                               _3d::Point const& end) const;

private:
  double m_lengthTolerance;
  std::size_t m_min;
  std::size_t m_max;
};

}  // namespace zol::math
