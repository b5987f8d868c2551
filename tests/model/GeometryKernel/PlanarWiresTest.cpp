// The plane of a closed wire found from its points: its normal turns the
// wire counter-clockwise, as the kernel's fit of a surface turns it, for
// loops of lines and arcs turned about any axis and moved far; the face made
// in it encloses the loop's area. Wires that leave their plane, enclose
// nothing or do not close have none.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepGProp.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>

#include "GeometryKernel/PlanarWires.h"
#include "SeededDraws.h"

namespace {

namespace kernel = zol::kx::geometrykernel;

/// The area of the circular segment between a chord of length `chord` and
/// an arc that bulges `sagitta` from its middle.
double segmentArea(double chord, double sagitta) {
  double const radius = (chord * chord / 4.0 + sagitta * sagitta) / (2.0 * sagitta);
  double const angle = 2.0 * std::asin(chord / (2.0 * radius));
  return 0.5 * radius * radius * (angle - std::sin(angle));
}

TEST(PlanarWires, AClosedWireOfLinesAndArcsHasThePlaneItLiesInTurnedAsItRuns) {
  // A star-shaped loop of 3 to 60 corners about the origin of a plane, its
  // sides straight or arcs bulging outwards, run either way, turned about a
  // random axis and moved up to 1e3. The plane's normal is the plane's own,
  // signed as the loop turns; the face in it has the loop's area: the
  // polygon's by the shoelace, and each arc's segment.
  std::uint64_t const seed = testsupport::testSeed(20261223);
  for (std::uint64_t index = 0; index < 64; ++index) {
    testsupport::Draws draws(seed, index);
    gp_Trsf turn, move;
    turn.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), draws.direction()), draws.between(0.0, 2.0 * std::numbers::pi));
    move.SetTranslation(gp_Vec(draws.direction()) * draws.between(0.0, 1e3));
    gp_Trsf const place = move * turn;
    std::size_t const corners = 3 + draws.below(58);
    bool const counterClockwise = draws.coin();
    std::vector<gp_Pnt2d> flat;
    for (std::size_t i = 0; i < corners; ++i) {
      double const angle = 2.0 * std::numbers::pi * (static_cast<double>(i) + draws.between(0.1, 0.9)) /
                           static_cast<double>(corners);
      double const radius = draws.between(0.5, 2.0);
      flat.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    if (!counterClockwise) std::reverse(flat.begin(), flat.end());
    double area = 0.0;
    for (std::size_t i = 0; i < corners; ++i) area += flat[i].XY().Crossed(flat[(i + 1) % corners].XY());
    area = 0.5 * std::abs(area);
    BRepBuilderAPI_MakeWire wire;
    auto const at = [&](gp_Pnt2d const& p) { return gp_Pnt(p.X(), p.Y(), 0.0).Transformed(place); };
    std::size_t arcs = 0;
    for (std::size_t i = 0; i < corners; ++i) {
      gp_Pnt2d const a = flat[i], b = flat[(i + 1) % corners];
      if (corners > 3 && draws.chance(0.3)) {
        // Outwards is to the right of a side walked counter-clockwise.
        gp_XY const along = b.XY() - a.XY();
        gp_XY out(along.Y(), -along.X());
        out.Normalize();
        if (!counterClockwise) out.Reverse();
        double const sagitta = 0.1 * along.Modulus();
        gp_Pnt2d const middle(0.5 * (a.XY() + b.XY()) + sagitta * out);
        wire.Add(BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(at(a), at(middle), at(b)).Value()).Edge());
        area += segmentArea(along.Modulus(), sagitta);
        ++arcs;
      } else {
        wire.Add(BRepBuilderAPI_MakeEdge(at(a), at(b)).Edge());
      }
    }
    ASSERT_TRUE(wire.IsDone());
    SCOPED_TRACE("case " + std::to_string(index) + " of seed " + std::to_string(seed) + ", " +
                 std::to_string(corners) + " corners, " + std::to_string(arcs) + " arcs");
    auto const plane = kernel::planeOfClosedWire(wire.Wire(), 1e-7);
    ASSERT_TRUE(plane.has_value());
    gp_Dir const normal = gp_Dir(0, 0, counterClockwise ? 1 : -1).Transformed(place);
    EXPECT_GT(plane->Axis().Direction().Dot(normal), 1.0 - 1e-12);
    EXPECT_LT(plane->Distance(gp_Pnt(0, 0, 0).Transformed(place)), 1e-9);
    GProp_GProps properties;
    BRepGProp::SurfaceProperties(BRepBuilderAPI_MakeFace(*plane, wire.Wire(), false).Face(), properties);
    EXPECT_NEAR(properties.Mass(), area, 1e-9 * area);
  }
}

TEST(PlanarWires, WiresThatLeaveTheirPlaneEncloseNothingOrStayOpenHaveNone) {
  auto const polygon = [](std::vector<gp_Pnt> const& points, bool close) {
    BRepBuilderAPI_MakePolygon made;
    for (auto const& p : points) made.Add(p);
    if (close) made.Close();
    return made.Wire();
  };
  struct Row {
    char const* name;
    TopoDS_Wire wire;
  };
  std::vector<Row> const rows{
      {"a corner lifted 1e-4", polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 1e-4}, {0, 1, 0}}, true)},
      {"corners on one line", polygon({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, true)},
      {"not closed", polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, false)},
  };
  for (auto const& row : rows) EXPECT_FALSE(kernel::planeOfClosedWire(row.wire, 1e-7).has_value()) << row.name;
  // Within the tolerance, the lifted corner lies in the plane.
  EXPECT_TRUE(kernel::planeOfClosedWire(rows.front().wire, 1e-4).has_value());
}

}  // namespace
