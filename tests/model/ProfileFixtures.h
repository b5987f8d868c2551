#pragma once
// Small fixtures of the profile tests: the discretisation they share, a
// turned placement, makers of the plain parameterised profiles, kernel face
// areas, outline areas, recorded report texts and loop checks.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Face.hxx>

#include "KxParams.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Profile/KxCircleHollowProfileDef.h"
#include "Resource/Profile/KxCircleProfileDef.h"
#include "Resource/Profile/KxRectangleHollowProfileDef.h"
#include "Resource/Profile/KxRectangleProfileDef.h"
#include "Resource/Profile/KxRoundedRectangleProfileDef.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/2D/Bounding2D.h"
#include "zol/Core/Math/2D/Polygon2D.h"
#include "zol/Core/Math/CurveDiscretization.h"
#include "zol/Generate/Draw/Profile2D.h"

namespace profilefixtures {

using zol::kx::KxParams;
using zol::math::_2d::Point;
using Loop = std::vector<Point>;
namespace profiledefs = zol::kx::resource::profile;

/// Fine enough that arcs keep their areas within a few parts in ten thousand.
inline KxParams const& profileParams() {
  static zol::math::CurveDiscretization const discretization{0.001, 16, 256};
  static KxParams const params(discretization);
  return params;
}

/// A placement at `origin` whose x axis is turned by `degrees`.
inline std::shared_ptr<zol::kx::resource::geometry::KxAxis2Placement2D> placedAt(Point origin, double degrees) {
  double const a = degrees * std::numbers::pi / 180.0;
  auto placement = std::make_shared<zol::kx::resource::geometry::KxAxis2Placement2D>();
  placement->setLocation(std::make_shared<zol::kx::resource::geometry::KxCartesianPoint>(origin));
  placement->setRefDirection(
      std::make_shared<zol::kx::resource::geometry::KxDirection>(zol::math::_2d::Vector{std::cos(a), std::sin(a)}));
  return placement;
}

// --- Makers with the dimensions in schema order ----------------------------------

inline std::shared_ptr<profiledefs::KxRectangleProfileDef> rectangle(double x, double y) {
  auto p = std::make_shared<profiledefs::KxRectangleProfileDef>();
  p->setXDim(x);
  p->setYDim(y);
  return p;
}

inline std::shared_ptr<profiledefs::KxRoundedRectangleProfileDef> roundedRectangle(double x, double y, double r) {
  auto p = std::make_shared<profiledefs::KxRoundedRectangleProfileDef>();
  p->setXDim(x);
  p->setYDim(y);
  p->setRoundingRadius(r);
  return p;
}

inline std::shared_ptr<profiledefs::KxRectangleHollowProfileDef> hollowRectangle(
    double x, double y, double t, std::optional<double> inner = std::nullopt,
    std::optional<double> outer = std::nullopt) {
  auto p = std::make_shared<profiledefs::KxRectangleHollowProfileDef>();
  p->setXDim(x);
  p->setYDim(y);
  p->setWallThickness(t);
  p->setInnerFilletRadius(inner);
  p->setOuterFilletRadius(outer);
  return p;
}

inline std::shared_ptr<profiledefs::KxCircleProfileDef> circle(double r) {
  auto p = std::make_shared<profiledefs::KxCircleProfileDef>();
  p->setRadius(r);
  return p;
}

inline std::shared_ptr<profiledefs::KxCircleHollowProfileDef> hollowCircle(double r, double t) {
  auto p = std::make_shared<profiledefs::KxCircleHollowProfileDef>();
  p->setRadius(r);
  p->setWallThickness(t);
  return p;
}

// --- Measures ------------------------------------------------------------------------

inline double faceArea(TopoDS_Face const& face) {
  GProp_GProps props;
  BRepGProp::SurfaceProperties(face, props);
  return props.Mass();
}

/// The area of the profile's kernel face; none unless it gives exactly one.
inline std::optional<double> faceArea(profiledefs::KxProfileDef const& profile) {
  auto const faces = profile.ocProfile(profileParams());
  if (faces.size() != 1) return std::nullopt;
  return faceArea(faces.front());
}

/// The sum of the loops' signed areas: the enclosed area when the outer loop
/// runs counter-clockwise and the holes the other way.
inline double signedOutlineArea(zol::generate::draw::Profile2D const& outline) {
  double area = 0.0;
  for (auto const& loop : outline.loops) area += zol::math::_2d::Polygon::signedArea(loop);
  return area;
}

/// The area of an outline whatever its loops' senses: outer loop less its holes.
inline double enclosedArea(zol::generate::draw::Profile2D const& outline) {
  double area = 0.0;
  for (std::size_t i = 0; i < outline.loops.size(); ++i) {
    double const loopArea = std::abs(zol::math::_2d::Polygon::signedArea(outline.loops[i]));
    area += i == 0 ? loopArea : -loopArea;
  }
  return area;
}

/// The messages of every recorded report, in order.
inline std::vector<std::string> reportMessages(zol::assert::ScopedRecorder const& recorder) {
  std::vector<std::string> texts;
  for (auto const& report : recorder.reports()) texts.push_back(report.message);
  return texts;
}

// --- Loop checks ---------------------------------------------------------------------

/// The loop has the expected points, in order, each within `tolerance`.
inline void expectLoop(Loop const& actual, Loop const& expected, double tolerance = 1e-12) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << "point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << "point " << i;
  }
}

/// Every point of the loop lies in the box widened by `slack`.
inline void expectInsideBox(Loop const& loop, zol::math::_2d::Extent const& box, double slack) {
  for (Point const& p : loop) {
    EXPECT_GE(p.x, box.lowerLeft().x - slack);
    EXPECT_LE(p.x, box.upperRight().x + slack);
    EXPECT_GE(p.y, box.lowerLeft().y - slack);
    EXPECT_LE(p.y, box.upperRight().y + slack);
  }
}

}  // namespace profilefixtures
