#pragma once
// Shapes the tests and the bench of the checks of where a cut's result lies
// share: a comb wall's elevation of many teeth, a result unified as a
// fuse's is and copied onto fresh planes, and a jagged prism of many sides
// as a mesh with the area of its outline and of the part of it a slot
// across it takes, in closed form.

#include <algorithm>
#include <cmath>
#include <numbers>

#include <BRepBuilderAPI_Copy.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_XY.hxx>

#include "ElevationPrisms.h"
#include "JoinedPolygons.h"

namespace testsupport {

/// A comb 4 x 2 in the elevation: `teeth` teeth up to its head, they and the
/// gaps between them each 4 / (2 teeth - 1) wide, the gaps 0.5 deep.
inline Loop combOutline(int teeth) {
  double const width = 4.0 / (2.0 * teeth - 1.0);
  Loop comb{{0, 0}, {4, 0}};
  for (int k = teeth - 1; k >= 0; --k) {
    double const right = k == teeth - 1 ? 4.0 : (2.0 * k + 1.0) * width, left = 2.0 * k * width;
    comb.push_back({right, 2});
    comb.push_back({left, 2});
    if (k > 0) {
      comb.push_back({left, 1.5});
      comb.push_back({left - width, 1.5});
    }
  }
  return comb;
}

/// The volume of the comb wall 0.3 thick over combOutline(teeth).
inline double combVolume(int teeth) {
  double const width = 4.0 / (2.0 * teeth - 1.0);
  return (8.0 - (teeth - 1) * width * 0.5) * 0.3;
}

/// The shape unified as a fuse's result is (faces of one plane merged,
/// edges of one line), then copied onto surfaces of its own: a result whose
/// faces lie on fresh planes along the operands'.
inline TopoDS_Shape unifiedOnFreshPlanes(TopoDS_Shape const& shape) {
  ShapeUpgrade_UnifySameDomain unify(shape, true, true, false);
  unify.SetLinearTolerance(1e-5);
  unify.SetAngularTolerance(1e-4);
  unify.Build();
  return BRepBuilderAPI_Copy(unify.Shape(), true).Shape();
}

/// The corners of a regular polygon of `sides` sides (even) of radius 1
/// about the z axis, every other corner `inset` nearer the axis, so that no
/// two sides lie on one line.
inline Loop jaggedOutline(int sides, double inset) {
  Loop outline;
  for (int i = 0; i < sides; ++i) {
    double const angle = 2.0 * std::numbers::pi * i / sides, radius = i % 2 ? 1.0 - inset : 1.0;
    outline.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return outline;
}

/// The prism from z 0 to `height` over jaggedOutline as a mesh: each side
/// one quadrilateral, each cap one polygon.
inline Polygons jaggedPrism(int sides, double inset, double height) {
  Loop const outline = jaggedOutline(sides, inset);
  Polygons faces;
  std::vector<zol::math::_3d::Point> bottom, top;
  for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
    gp_XY const& a = outline[i];
    gp_XY const& b = outline[(i + 1) % n];
    faces.push_back({{{a.X(), a.Y(), 0.0}, {a.X(), a.Y(), height}, {b.X(), b.Y(), height}, {b.X(), b.Y(), 0.0}}});
    bottom.insert(bottom.begin(), {a.X(), a.Y(), 0.0});
    top.push_back({a.X(), a.Y(), height});
  }
  faces.push_back({bottom});
  faces.push_back({top});
  return faces;
}

/// The area of jaggedOutline: a triangle from the axis to each side.
inline double jaggedArea(int sides, double inset) {
  return 0.5 * sides * (1.0 - inset) * std::sin(2.0 * std::numbers::pi / sides);
}

/// The area of a loop (counter-clockwise) between y = low and y = high: the
/// integral of x dy along its edges, each taken over the part of it within
/// the strip (the strip's own sides, along x, add nothing to it).
inline double areaWithinStrip(Loop const& loop, double low, double high) {
  double area = 0.0;
  for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
    gp_XY const& a = loop[i];
    gp_XY const& b = loop[(i + 1) % n];
    if (a.Y() == b.Y()) continue;
    double const from = std::clamp(a.Y(), low, high), to = std::clamp(b.Y(), low, high);
    if (from == to) continue;
    // x along the edge is linear in y: the integral is the middle x times
    // the rise.
    auto const x = [&](double y) { return a.X() + (y - a.Y()) * (b.X() - a.X()) / (b.Y() - a.Y()); };
    area += 0.5 * (x(from) + x(to)) * (to - from);
  }
  return area;
}

}  // namespace testsupport
