// The limits of the kernel booleans: operands refused before the kernel
// starts, operations remembered as failed, and results whose volumes their
// operands rule out.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <functional>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <GProp_GProps.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/Sewing.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
namespace _3d = zol::math::_3d;
using zol::assert::ScopedRecorder;

double volumeOf(TopoDS_Shape const& shape) {
  GProp_GProps properties;
  BRepGProp::VolumeProperties(shape, properties);
  return properties.Mass();
}

std::vector<std::string> messagesOf(ScopedRecorder const& recorder) {
  std::vector<std::string> messages;
  for (auto const& report : recorder.reports()) messages.push_back(report.message);
  return messages;
}

/// The kernel shape of triangles joined as a face set joins them.
TopoDS_Shape joined(std::vector<kernel::PolygonLoops> const& polygons) {
  return kernel::shapeFromPolygons(polygons, zol::kx::reports::geometrychecks::tessellation);
}

/// `count` triangles whose corners are strewn at random (a fixed seed) across
/// the box from the origin to `size`.
std::vector<kernel::PolygonLoops> strewnTriangles(std::size_t count, _3d::Vector const& size) {
  std::mt19937 random(20261215);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<kernel::PolygonLoops> triangles;
  for (std::size_t i = 0; i < count; ++i) {
    std::vector<_3d::Point> corners;
    for (int k = 0; k < 3; ++k) corners.push_back({unit(random) * size.x, unit(random) * size.y, unit(random) * size.z});
    triangles.push_back({corners});
  }
  return triangles;
}

/// Small triangles on a grid across a wall 4 x 0.3 x 3, none touching another.
std::vector<kernel::PolygonLoops> scatteredSmallTriangles(std::size_t count) {
  std::vector<kernel::PolygonLoops> triangles;
  for (std::size_t i = 0; triangles.size() < count; ++i) {
    double const x = 0.04 * static_cast<double>(i % 100);
    double const z = 0.04 * static_cast<double>((i / 100) % 75);
    double const y = 0.1 * static_cast<double>(i / 7500);
    triangles.push_back({{{x, y, z}, {x + 0.02, y, z}, {x, y + 0.02, z + 0.02}}});
  }
  return triangles;
}

/// A regular prism of `sides` sides around the z axis, `radius` to its
/// corners, from z = 0 to `height`, as polygons: a column as a mesh.
std::vector<kernel::PolygonLoops> column(std::size_t sides, double radius, double height) {
  std::vector<_3d::Point> bottom, top;
  for (std::size_t i = 0; i < sides; ++i) {
    double const angle = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(sides);
    bottom.push_back({radius * std::cos(angle), radius * std::sin(angle), 0.0});
    top.push_back({radius * std::cos(angle), radius * std::sin(angle), height});
  }
  std::vector<kernel::PolygonLoops> polygons;
  polygons.push_back({std::vector<_3d::Point>(bottom.rbegin(), bottom.rend())});
  polygons.push_back({top});
  for (std::size_t i = 0; i < sides; ++i) {
    std::size_t const j = (i + 1) % sides;
    polygons.push_back({{bottom[i], bottom[j], top[j], top[i]}});
  }
  return polygons;
}

/// The area of a polygon in the xy plane.
double shoelaceArea(std::vector<_3d::Point> const& polygon) {
  double twice = 0.0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    auto const& a = polygon[i];
    auto const& b = polygon[(i + 1) % polygon.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return 0.5 * std::abs(twice);
}

/// The part of a convex polygon in the xy plane with |x| <= w.
std::vector<_3d::Point> withinSlab(std::vector<_3d::Point> polygon, double w) {
  for (double const side : {1.0, -1.0}) {
    std::vector<_3d::Point> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      auto const& a = polygon[i];
      auto const& b = polygon[(i + 1) % polygon.size()];
      double const da = w - side * a.x, db = w - side * b.x;
      if (da >= 0.0) kept.push_back(a);
      if ((da >= 0.0) != (db >= 0.0)) {
        double const t = da / (da - db);
        kept.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z});
      }
    }
    polygon = kept;
  }
  return polygon;
}

kernel::KernelBox axisBox(_3d::Point const& corner, double x, double y, double z) {
  return {_3d::Matrix(corner, {1, 0, 0}, {0, 0, 1}), x, y, z};
}

TEST(GeometryKernelBooleanLimits, SoupsOfTrianglesAreRefusedBeforeTheKernelWhileCleanSolidsAreCut) {
  // A column 2.8 across and 0.4 thick, its caps one face each, cut through
  // by a slab |x| <= 0.5: what is left is the cap's area outside the slab.
  double const r = 1.4, w = 0.5;
  std::size_t const sides = 1000;
  auto const polygons = column(sides, r, 0.4);
  double const columnLeft = 0.4 * (shoelaceArea(polygons[1][0]) - shoelaceArea(withinSlab(polygons[1][0], w)));

  struct Case {
    char const* name;
    kernel::CutOperands arguments, tools;
    bool refused;
    double volume;  // left after the cut
  };
  auto const operands = [](std::vector<TopoDS_Shape> const& shapes, std::vector<std::optional<kernel::KernelBox>> boxes = {}) {
    kernel::CutOperands result;
    boxes.resize(shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) result.add(shapes[i], boxes[i]);
    return result;
  };
  auto const opening = axisBox({1.5, -0.1, 0.8}, 1.0, 0.5, 1.2);
  TopoDS_Shape const openingShape = kernel::makeBox(opening);
  // A facade 30 x 0.3 x 10 cut by 100 windows at once.
  auto const facade = axisBox({0, 0, 0}, 30, 0.3, 10);
  std::vector<TopoDS_Shape> windows;
  std::vector<std::optional<kernel::KernelBox>> windowBoxes;
  for (int i = 0; i < 25; ++i)
    for (int j = 0; j < 4; ++j) {
      windowBoxes.push_back(axisBox({1.2 * i + 0.2, -0.1, 2.5 * j + 0.5}, 0.9, 0.5, 1.2));
      windows.push_back(kernel::makeBox(*windowBoxes.back()));
    }
  Case const cases[] = {
      {"20,000 triangles strewn across a wall", operands({joined(strewnTriangles(20'000, {4, 0.3, 3}))}),
       operands({openingShape}, {opening}), true, 0.0},
      {"1,000 triangles strewn across a wall", operands({joined(strewnTriangles(1'000, {4, 0.3, 3}))}),
       operands({openingShape}, {opening}), true, 0.0},
      {"12,000 small triangles apart", operands({joined(scatteredSmallTriangles(12'000))}),
       operands({openingShape}, {opening}), true, 0.0},
      {"a column of 1,000 sides as a mesh", operands({joined(polygons)}),
       operands({kernel::makeBox(axisBox({-w, -2, -1}, 2 * w, 4, 2))}), false, columnLeft},
      {"a facade cut by 100 windows at once", operands({kernel::makeBox(facade)}, {facade}),
       operands(windows, windowBoxes), false, 30 * 0.3 * 10 - 100 * 0.9 * 0.3 * 1.2},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.arguments.empty());
    auto const options = kernel::cutOptions(c.arguments, c.tools, 1e-6);
    ScopedRecorder recorder;
    TopoDS_Shape result;
    ASSERT_NO_THROW(result = kernel::cut(c.arguments, c.tools, options));
    if (!c.refused) {
      ASSERT_FALSE(result.IsNull());
      EXPECT_NEAR(volumeOf(result), c.volume, 1e-9 * 30 * 0.3 * 10);
      EXPECT_TRUE(recorder.reports().empty());
      EXPECT_FALSE(kernel::cutIsRemembered(c.arguments, c.tools, options));
      continue;
    }
    EXPECT_TRUE(result.IsNull());
    EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{std::string(kernel::texts::booleanTooComplex)});
    // Asked again, the refusal is remembered and reported alike.
    EXPECT_TRUE(kernel::cutIsRemembered(c.arguments, c.tools, options));
    EXPECT_TRUE(kernel::cut(c.arguments, c.tools, options).IsNull());
    ASSERT_EQ(recorder.reports().size(), 2u);
    EXPECT_EQ(recorder.reports()[1].message, kernel::texts::booleanTooComplex);
  }
}

/// Sets the process's boolean budget and gives the previous one back when the
/// scope ends.
class ScopedBudget {
public:
  explicit ScopedBudget(std::chrono::milliseconds budget) : m_previous(kernel::booleanBudget()) {
    kernel::setBooleanBudget(budget);
  }
  ~ScopedBudget() { kernel::setBooleanBudget(m_previous); }
  ScopedBudget(ScopedBudget const&) = delete;
  ScopedBudget& operator=(ScopedBudget const&) = delete;

private:
  std::chrono::milliseconds m_previous;
};

TEST(GeometryKernelBooleanLimits, AStoppedCutIsRememberedForItsBudgetAndComputedUnderALargerOne) {
  // A wall of lengths no other test cuts, so that nothing else has left its
  // cut in the table.
  TopoDS_Shape const wall = BRepPrimAPI_MakeBox(gp_Pnt(0.25, 0, 0), 5.125, 0.25, 3.0625).Solid();
  TopoDS_Shape const door = BRepPrimAPI_MakeBox(gp_Pnt(1, -0.1, 0), 1, 0.45, 2.125).Solid();
  kernel::CutOperands arguments, tools;
  arguments.add(wall, std::nullopt);
  tools.add(door, std::nullopt);
  double const cutVolume = 5.125 * 0.25 * 3.0625 - 1 * 0.25 * 2.125;
  ScopedRecorder recorder;
  {
    ScopedBudget const none(std::chrono::milliseconds(0));
    auto const options = kernel::cutOptions(arguments, tools, 1e-6);
    EXPECT_FALSE(kernel::cutIsRemembered(arguments, tools, options));
    EXPECT_TRUE(kernel::cut(arguments, tools, options).IsNull());
    EXPECT_TRUE(kernel::cutIsRemembered(arguments, tools, options));
    // The same cut again fails at once with the same report.
    EXPECT_TRUE(kernel::cut(arguments, tools, options).IsNull());
    EXPECT_EQ(messagesOf(recorder), (std::vector<std::string>(2, std::string(kernel::texts::booleanStopped))));
    // Other options make another operation.
    EXPECT_FALSE(kernel::cutIsRemembered(arguments, tools, kernel::cutOptions(arguments, tools, 2e-6)));
  }
  // A larger budget tries again, and the cut it then computes is not
  // remembered as failed under any budget.
  auto const options = kernel::cutOptions(arguments, tools, 1e-6);
  EXPECT_FALSE(kernel::cutIsRemembered(arguments, tools, options));
  TopoDS_Shape const result = kernel::cut(arguments, tools, options);
  ASSERT_FALSE(result.IsNull());
  EXPECT_NEAR(volumeOf(result), cutVolume, 1e-9);
  kernel::BooleanOptions none = options;
  none.budget = std::chrono::milliseconds(0);
  EXPECT_FALSE(kernel::cutIsRemembered(arguments, tools, none));
  EXPECT_EQ(recorder.reports().size(), 2u);
}

/// A circle of radius `radius` about `centre`, extruded `length` along its
/// axis `direction`: a right cylinder.
TopoDS_Shape circleExtrusion(gp_Pnt const& centre, double radius, gp_Dir const& direction, double length) {
  TopoDS_Edge const edge = BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(centre, direction), radius)).Edge();
  TopoDS_Face const face = BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakeWire(edge).Wire(), true).Face();
  return BRepPrimAPI_MakePrism(face, gp_Vec(direction) * length).Shape();
}

TEST(GeometryKernelBooleanLimits, ResultsWhoseVolumesTheOperandsRuleOutAreFailures) {
  // Two large extrusions, the second's side touching the first's from
  // outside along a line, tilted by 1e-8: the kernel loses the second (the
  // union is the first alone, the common part empty). Two cylinders of radius
  // 100 and 100 - 1e-10, the second tilted by 1e-8 or 1e-7: the kernel misses
  // where they cross, and leaves the whole first as the difference and
  // nothing, or less than the first, as the union.
  TopoDS_Shape const small = circleExtrusion({0, 0, 0}, 4e7, {0, 0, 1}, 5e7);
  TopoDS_Shape const large = circleExtrusion({1.2e8, 0, 0}, 1.6e8, {std::sin(1e-8), 0, std::cos(1e-8)}, 4.7e7);
  TopoDS_Shape const cylinder = circleExtrusion({0, 0, 0}, 100, {0, 0, 1}, 100);
  auto const tilted = [](double angle) {
    return circleExtrusion({0, 0, 0}, 100 - 1e-10, {std::sin(angle), 0, std::cos(angle)}, 100);
  };
  using Run = std::function<TopoDS_Shape(TopoDS_Shape const&, TopoDS_Shape const&)>;
  kernel::BooleanOptions const options{0.0, true, kernel::defaultBooleanBudget};
  Run const difference = [&](TopoDS_Shape const& a, TopoDS_Shape const& b) {
    kernel::CutOperands arguments, tools;
    arguments.add(a, std::nullopt);
    tools.add(b, std::nullopt);
    return kernel::cut(arguments, tools, options);
  };
  Run const common = [&](TopoDS_Shape const& a, TopoDS_Shape const& b) {
    return kernel::common(a, b, options, "failed", "null");
  };
  Run const fuse = [&](TopoDS_Shape const& a, TopoDS_Shape const& b) {
    return kernel::fuse(a, b, options, "failed", "null");
  };
  struct Case {
    char const* name;
    Run run;
    TopoDS_Shape first, second;
  };
  Case const cases[] = {
      {"large extrusions, union", fuse, small, large},
      {"large extrusions, common part", common, small, large},
      {"near-tangent cylinders tilted 1e-8, difference", difference, cylinder, tilted(1e-8)},
      {"near-tangent cylinders tilted 1e-8, union", fuse, cylinder, tilted(1e-8)},
      {"near-tangent cylinders tilted 1e-7, union", fuse, cylinder, tilted(1e-7)},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRecorder recorder;
    TopoDS_Shape result;
    ASSERT_NO_THROW(result = c.run(c.first, c.second));
    EXPECT_TRUE(result.IsNull());
    EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{std::string(kernel::texts::booleanVolumeImpossible)});
  }
}

}  // namespace
