/*
 * Lets a test write a whole face or loop as one nested expression: each builder makes one object,
 * sets it from its arguments and returns it. Points go into a loop, a bound and then a face;
 * vertices go into edges, oriented edges and then an edge loop. The builders check nothing
 * themselves, and they store the pointers they are given, so a vertex passed twice is shared. The
 * two geometry classes answer without any stored attributes, so that results can be compared with
 * exact values.
 */
#pragma once
// Builders of small topological models for the topology tests, and two
// stand-ins with a known geometry: a unit circle about the origin in the
// plane z = 0 (counter-clockwise) and the plane z = 0.

#include <Geom_Circle.hxx>
#include <Geom_Plane.hxx>
#include <gp.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "HelperFunctionsOC.h"
#include "Resource/Geometry/KxShapeMemoizer.h"
#include "KxParams.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCircle.h"
#include "Resource/Geometry/KxPlane.h"
#include "Resource/Geometry/KxTrimmingSelect.h"
#include "Resource/Topology/KxEdge.h"
#include "Resource/Topology/KxEdgeCurve.h"
#include "Resource/Topology/KxEdgeLoop.h"
#include "Resource/Topology/KxFace.h"
#include "Resource/Topology/KxFaceBound.h"
#include "Resource/Topology/KxFaceOuterBound.h"
#include "Resource/Topology/KxOrientedEdge.h"
#include "Resource/Topology/KxPolyLoop.h"
#include "Resource/Topology/KxVertexPoint.h"
#include "zol/Core/Math/CurveDiscretization.h"

namespace topologytest {

using namespace zol::kx::resource::topology;
using zol::kx::KxParams;
using zol::kx::ocMemoizer;
using zol::kx::resource::geometry::KxCartesianPoint;
using zol::kx::resource::geometry::KxTrimmingSelect;
namespace _2d = zol::math::_2d;
namespace _3d = zol::math::_3d;
using Points = std::vector<std::shared_ptr<KxCartesianPoint>>;

inline KxParams params() { return KxParams(zol::math::CurveDiscretization{0.01, 8, 64}); }

// The number of coordinates picks the kind of point: `at(1, 0, 0)` is made from a 3D point, `at(1,
// 0)` from a 2D one, not from a 3D point with z = 0.
inline std::shared_ptr<KxCartesianPoint> at(double x, double y, double z) {
  return std::make_shared<KxCartesianPoint>(_3d::Point{x, y, z});
}
inline std::shared_ptr<KxCartesianPoint> at(double x, double y) {
  return std::make_shared<KxCartesianPoint>(_2d::Point{x, y});
}

// Passes the points on as given; the first one is not repeated here to close the polygon.
inline std::shared_ptr<KxPolyLoop> polyLoop(Points points) {
  auto loop = std::make_shared<KxPolyLoop>();
  loop->setPolygon(std::move(points));
  return loop;
}

/// A bound of the given class over a loop.
template <typename Bound = KxFaceBound>
std::shared_ptr<KxFaceBound> bound(std::shared_ptr<KxLoop> loop, bool orientation = true) {
  // Made as `Bound` but returned as the base class, so outer and plain bounds fit into the one
  // vector that `face` takes.
  auto made = std::make_shared<Bound>();
  made->setBound(std::move(loop));
  made->setOrientation(orientation);
  return made;
}

template <typename Face = KxFace>
std::shared_ptr<Face> face(std::vector<std::shared_ptr<KxFaceBound>> bounds) {
  auto made = std::make_shared<Face>();
  made->setBounds(std::move(bounds));
  return made;
}

/// A plain face with one outer poly-loop bound.
inline std::shared_ptr<KxFace> polygonFace(Points points, bool orientation = true) {
  // The orientation belongs to the bound, not to the face.
  return face({bound<KxFaceOuterBound>(polyLoop(std::move(points)), orientation)});
}

inline std::shared_ptr<KxVertexPoint> vertex(std::shared_ptr<KxCartesianPoint> point) {
  auto made = std::make_shared<KxVertexPoint>();
  made->setVertexGeometry(std::move(point));
  return made;
}

// Returned as its own class, so a caller asking for a derived edge can go on to set what that
// class adds.
template <typename Edge = KxEdge>
std::shared_ptr<Edge> edge(std::shared_ptr<KxVertex> start, std::shared_ptr<KxVertex> end) {
  auto made = std::make_shared<Edge>();
  made->setEdgeStart(std::move(start));
  made->setEdgeEnd(std::move(end));
  return made;
}

// The direction flag sits on the wrapper and the edge itself stays as it is, so two loops can run
// through one shared edge in opposite directions.
inline std::shared_ptr<KxOrientedEdge> oriented(std::shared_ptr<KxEdge> element, bool orientation) {
  auto made = std::make_shared<KxOrientedEdge>();
  made->setEdgeElement(std::move(element));
  made->setOrientation(orientation);
  return made;
}

inline std::shared_ptr<KxEdgeLoop> edgeLoop(std::vector<std::shared_ptr<KxOrientedEdge>> edges) {
  auto made = std::make_shared<KxEdgeLoop>();
  made->setEdgeList(std::move(edges));
  return made;
}

/// The closed edge loop through straight edges between consecutive vertices.
inline std::shared_ptr<KxEdgeLoop> edgeLoopThrough(std::vector<std::shared_ptr<KxVertex>> const& vertices) {
  std::vector<std::shared_ptr<KxOrientedEdge>> edges;
  // The modulo leads the last edge back to the first vertex: four vertices give 0-1, 1-2, 2-3 and
  // 3-0. Without vertices the body never runs, so there is no modulo by zero and the loop is
  // empty. Every call makes new edges, even over the same vertices.
  for (std::size_t i = 0; i < vertices.size(); ++i)
    edges.push_back(oriented(edge(vertices[i], vertices[(i + 1) % vertices.size()]), true));
  return edgeLoop(std::move(edges));
}

/// The unit circle about the origin in z = 0, counter-clockwise. Trimmed at
/// points on it; reversed, it runs from the first trim to the second clockwise.
class UnitCircle : public zol::kx::resource::geometry::KxCircle {
public:
  bool is2d() const override { return true; }
  std::vector<_3d::Point> curveGet(KxParams const&, std::optional<KxTrimmingSelect> trim1,
                                   std::optional<KxTrimmingSelect> trim2, bool reverse) const override {
    double const from = trim1 ? angleOf(*trim1) : 0.0;
    // Without trims the range is 0 to 2π, one full turn.
    double to = trim2 ? angleOf(*trim2) : 2 * std::numbers::pi;
    // atan2 yields angles from -π to π, so the end may lie on the wrong side of the start. From
    // (0, 1) to (1, 0) the angles are π/2 and 0: forwards the end becomes 2π, an arc of 3π/2;
    // reversed it stays 0, a quarter turn clockwise. Equal angles also shift, so equal trims give
    // a full turn and not an empty arc.
    if (!reverse)
      while (to <= from) to += 2 * std::numbers::pi;
    else
      while (to >= from) to -= 2 * std::numbers::pi;
    std::vector<_3d::Point> points;
    // Gives 17 points with both ends included, whatever discretization the parameters ask for.
    int const steps = 16;
    for (int i = 0; i <= steps; ++i) {
      // Multiplying before dividing keeps this in floating point; `i / steps` on its own would be
      // an integer division.
      double const angle = from + (to - from) * i / steps;
      points.push_back({std::cos(angle), std::sin(angle), 0.0});
    }
    return points;
  }
  std::optional<std::vector<_2d::Point>> curve2d(KxParams const& params, std::optional<KxTrimmingSelect> trim1,
                                                 std::optional<KxTrimmingSelect> trim2, bool reverse) const override {
    std::vector<_2d::Point> points;
    for (auto const& p : curveGet(params, std::move(trim1), std::move(trim2), reverse)) points.push_back({p.x, p.y});
    return points;
  }
  std::shared_ptr<opencascade::handle<Geom_Curve>> ocCurve(ocMemoizer&) const override {
    // XOY has its main axis along +z and its x direction along +x, so the kernel curve's parameter
    // is the same angle that `curveGet` uses.
    return std::make_shared<opencascade::handle<Geom_Curve>>(new Geom_Circle(gp::XOY(), 1.0));
  }

private:
  static double angleOf(KxTrimmingSelect const& trim) {
    // The trim must hold a Cartesian point. Only its direction from the origin counts: (2, 0)
    // gives the angle 0, just as (1, 0) does.
    auto const p = trim.CartesianPoint()->getPoint();
    return std::atan2(p.y, p.x);
  }
};

/// The plane z = 0 with its normal along +z.
class GroundPlane : public zol::kx::resource::geometry::KxPlane {
public:
  std::shared_ptr<opencascade::handle<Geom_Surface>> ocSurface(ocMemoizer&) const override {
    return std::make_shared<opencascade::handle<Geom_Surface>>(new Geom_Plane(gp_Pln(gp::XOY())));
  }
};

}  // namespace topologytest
