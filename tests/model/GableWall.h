#pragma once
// A real gable wall with its round window, as an exporter of a public house
// model wrote it, for the tests and the benches: an extruded trapezoid
// (10 x 0.3 in plan, 3.5 high) clipped by two polygonal bounded half
// spaces (the roof's planes, 30 degrees, the eaves 0.5 high), voided by a
// round window given as two extruded prisms over 128-sided polygons: one
// 0.485 deep towards +y, one 0.415 towards -y, both starting at y = -0.185,
// so that their caps lie on each other inside the wall. Every number below
// is the file's; the window's corners are the file's too: (0.5 cos a,
// -+0.5 + 0.5 sin a), a = 2 pi k / 128, written to 12 significant digits.
// The variants time the cut's growth with the window: one prism alone (a
// blind hole 0.185 deep), both prisms cut down to every fourth corner (32
// sides), no window.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

#include "KxComplexGeometryTask.h"
#include "Resource/Geometric Model/KxBooleanClippingResult.h"
#include "Resource/Geometric Model/KxPolygonalBoundedHalfSpace.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxPlane.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Resource/Profile/KxArbitraryClosedProfileDef.h"
#include "ExtrudedItems.h"

namespace testsupport::gable {

namespace gm = zol::kx::resource::geometricmodel;
namespace geo = zol::kx::resource::geometry;
using zol::math::_3d::Matrix;

enum class Window { full, onePrism, thirtyTwoSides, none };

/// A placement as the file gives it: location, axis (z) and reference
/// direction (x).
inline Matrix axes(zol::math::_3d::Point location, zol::math::_3d::Vector axis, zol::math::_3d::Vector ref) {
  return Matrix(location, ref, axis);
}

inline std::shared_ptr<geo::KxPolyline> closedPolyline(std::vector<zol::math::_2d::Point> const& points) {
  auto line = std::make_shared<geo::KxPolyline>();
  line->setPoints(points, true);
  return line;
}

inline std::shared_ptr<zol::kx::resource::profile::KxArbitraryClosedProfileDef> polygonProfile(
    std::vector<zol::math::_2d::Point> const& points) {
  auto profile = std::make_shared<zol::kx::resource::profile::KxArbitraryClosedProfileDef>();
  profile->setOuterCurve(closedPolyline(points));
  return profile;
}

/// A roof plane bounding the material above it: the plane placed as given,
/// its boundary the rectangle x0..x1 by -0.31..0.01 of the wall's plan.
inline std::shared_ptr<gm::KxPolygonalBoundedHalfSpace> roof(Matrix const& plane, double x0, double x1) {
  auto surface = std::make_shared<geo::KxPlane>();
  surface->setPosition(std::make_shared<geo::KxAxis2Placement3D>(plane));
  auto half = std::make_shared<gm::KxPolygonalBoundedHalfSpace>();
  half->setBaseSurface(surface);
  half->setAgreementFlag(true);
  half->setPosition(std::make_shared<geo::KxAxis2Placement3D>(Matrix()));
  half->setPolygonalBoundary(closedPolyline({{x0, -0.31}, {x1, -0.31}, {x1, 0.01}, {x0, 0.01}}));
  return half;
}

/// The wall's body in its own coordinates: the trapezoid extruded 3.5 up,
/// less the material above each roof plane.
inline std::shared_ptr<gm::KxBooleanResult> body() {
  auto const extruded =
      extrusion(polygonProfile({{0.3, -0.3}, {9.7, -0.3}, {10, 0}, {0, 0}}), {0, 0, 1}, 3.5, Matrix());
  auto const left = testsupport::clippedBy(gm::KxBooleanOperand(std::shared_ptr<gm::KxSolidModel>(extruded)),
                         roof(axes({-0.216506350946, 0, 0.375}, {0.5, 0, -0.866025403784}, {0, 1, 0}), -0.01, 5));
  return testsupport::clippedBy(gm::KxBooleanOperand(std::shared_ptr<gm::KxBooleanResult>(left)),
              roof(axes({2.71650635095, 0, 4.70512701892}, {-0.5, 0, -0.866025403784}, {0, 1, 0}), 5, 10.01));
}

/// A number as the file writes it: to 12 significant digits.
inline double asWritten(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.12g", value);
  double const read = std::strtod(text, nullptr);
  return read == 0.0 ? 0.0 : read;
}

/// A window's profile: the circle of radius 0.5 about (0, `centre`) as a
/// polygon of `sides` corners (every 128 / sides-th corner of the file's).
inline std::vector<zol::math::_2d::Point> windowCorners(double centre, int sides) {
  std::vector<zol::math::_2d::Point> corners;
  for (int k = 0; k < 128; k += 128 / sides) {
    double const a = 2.0 * std::numbers::pi * k / 128.0;
    corners.push_back({asWritten(0.5 * std::cos(a)), asWritten(centre + 0.5 * std::sin(a))});
  }
  return corners;
}

/// The wall as the processor is given it: its body and placement (in the
/// storey, which stands 2.7 up), and each of its window's prisms with the
/// window's placement, as clip objects.
struct Wall {
  std::shared_ptr<gm::KxBooleanResult> body;
  Matrix placement;
  std::vector<zol::kx::KxImplicitClippingTask::ClipObject> openings;
};

inline Wall wall(Window window) {
  Wall made{body(), axes({0, 0, 2.7}, {0, 0, 1}, {0, 1, 0}), {}};
  if (window == Window::none) return made;
  int const sides = window == Window::thirtyTwoSides ? 32 : 128;
  // The window's placement in the wall, then in the storey.
  Matrix const opening = axes({5, 0, 0.8}, {0, 0, 1}, {1, 0, 0}) * made.placement;
  made.openings.emplace_back(extrusion(polygonProfile(windowCorners(-0.5, sides)), {0, 0, -1}, 0.485,
                                       axes({0, -0.185, 0}, {0, -1, 0}, {-1, 0, 0})),
                             opening);
  if (window == Window::onePrism) return made;
  made.openings.emplace_back(extrusion(polygonProfile(windowCorners(0.5, sides)), {0, 0, -1}, 0.415,
                                       axes({0, -0.185, 0}, {0, 1, 0}, {-1, 0, 0})),
                             opening);
  return made;
}

/// The wall's volume in closed form: at depth t into the plan (x from t to
/// 10 - t) the height 0.5 + s min(x, 10 - x), s the roof's slope, which
/// integrates to 0.5 (3 - 0.3^2) + s (25 0.3 - 0.3^3 / 3); less the window's
/// polygon (n sides of radius 0.5) times the depth it takes of the wall
/// (0.3 through it, 0.185 for the one prism).
inline double volume(Window window) {
  double const slope = 0.5 / 0.866025403784;
  double const whole = 0.5 * (3.0 - 0.09) + slope * (25.0 * 0.3 - 0.027 / 3.0);
  if (window == Window::none) return whole;
  double const sides = window == Window::thirtyTwoSides ? 32.0 : 128.0;
  double const polygon = 0.5 * sides * 0.25 * std::sin(2.0 * std::numbers::pi / sides);
  return whole - (window == Window::onePrism ? 0.185 : 0.3) * polygon;
}

}  // namespace testsupport::gable
