// The limits of the kernel booleans: operands refused before the kernel
// starts, operations remembered as failed, and results whose volumes their
// operands rule out.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include <sys/wait.h>

#include "CutCases.h"
#include "CutFamilies.h"
#include "FaceSetMeasures.h"
#include "GeometryKernel/BooleanChecks.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanRun.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "GeometryKernel/CutWitnesses.h"
#include "GeometryKernel/EnclosedVolume.h"
#include "GeometryKernel/FailedBooleans.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/OperandSurvey.h"
#include "GeometryKernel/ScopedBooleanBudget.h"
#include "GeometryKernel/Sewing.h"
#include "MeshFixtures.h"
#include "SeededDraws.h"
#include "JoinedPolygons.h"
#include "zol/Core/Assert/Assert.h"
#include "ShapeMeasures.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
namespace _3d = zol::math::_3d;
using testsupport::operator+;
using testsupport::placed;
using testsupport::ScopedBooleanBudget;
using testsupport::shoelaceArea;
using zol::assert::ScopedRecorder;

using testsupport::volumeOf;

std::vector<std::string> messagesOf(ScopedRecorder const& recorder) {
  std::vector<std::string> messages;
  for (auto const& report : recorder.reports()) messages.push_back(report.message);
  return messages;
}

/// How many faces the shapes hold, each once.
std::size_t faceCount(std::vector<TopoDS_Shape> const& shapes) {
  TopTools_IndexedMapOfShape faces;
  for (auto const& shape : shapes) TopExp::MapShapes(shape, TopAbs_FACE, faces);
  return static_cast<std::size_t>(faces.Extent());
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

/// `count` triangles that all have the centre of the box from the origin to
/// `size` as one corner, their two others strewn at random (a fixed seed)
/// across the box.
std::vector<kernel::PolygonLoops> sharedCornerTriangles(std::size_t count, _3d::Vector const& size) {
  _3d::Point const centre{size.x / 2, size.y / 2, size.z / 2};
  std::vector<kernel::PolygonLoops> triangles;
  for (auto strewn : strewnTriangles(count, size)) {
    strewn[0][0] = centre;
    triangles.push_back(std::move(strewn));
  }
  return triangles;
}

/// The sides of a regular pyramid of `sides` sides around the z axis,
/// `radius` to its base's corners, its apex `height` above the base at
/// z = 0: an open fan of triangles round the apex, facing outwards.
std::vector<kernel::PolygonLoops> fan(std::size_t sides, double radius, double height) {
  std::vector<kernel::PolygonLoops> triangles;
  for (std::size_t i = 0; i < sides; ++i) {
    auto const corner = [&](std::size_t k) {
      double const angle = 2.0 * std::numbers::pi * static_cast<double>(k % sides) / static_cast<double>(sides);
      return _3d::Point{radius * std::cos(angle), radius * std::sin(angle), 0.0};
    };
    triangles.push_back({{corner(i), corner(i + 1), {0.0, 0.0, height}}});
  }
  return triangles;
}

/// The fan closed by its base: a cone of `sides` sides as a mesh.
std::vector<kernel::PolygonLoops> cone(std::size_t sides, double radius, double height) {
  auto polygons = fan(sides, radius, height);
  std::vector<_3d::Point> base;
  for (auto it = polygons.rbegin(); it != polygons.rend(); ++it) base.push_back((*it)[0][1]);
  polygons.push_back({base});
  return polygons;
}

/// A cone of `sides` sides whose base corners lie alternately `radius` and
/// 0.99 `radius` from the z axis, so that no two sides lie in one plane.
std::vector<kernel::PolygonLoops> jaggedCone(std::size_t sides, double radius, double height) {
  auto polygons = cone(sides, radius, height);
  for (auto& polygon : polygons)
    for (auto& p : polygon[0]) {
      auto const i = static_cast<std::size_t>(std::lround(std::atan2(p.y, p.x) / (2.0 * std::numbers::pi) *
                                                           static_cast<double>(sides)) + static_cast<long>(sides)) % sides;
      if (p.z == 0.0 && i % 2 == 1) p = {0.99 * p.x, 0.99 * p.y, 0.0};
    }
  return polygons;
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
  // A closed cone of 600 sides cut at half its height: the frustum left is
  // 7/8 of it. Its sides are apart enough that joining keeps each one a face
  // of its own, all meeting at the apex.
  std::size_t const coneSides = 600;
  auto const closedCone = cone(coneSides, r, 0.4);
  double const frustum = 7.0 / 8.0 * shoelaceArea(closedCone.back()[0]) * 0.4 / 3.0;
  // An open fan whose triangles all overlap at the apex counts n (n - 1) / 2
  // pairs of loose faces: 447 triangles 99,681, 448 triangles 100,128, just
  // past the limit of 100,000. The tool box lies beside it and adds none.
  auto const besideFan = axisBox({3, -0.5, -0.5}, 1, 1, 1);

  // What the cut must end in: a result, a refusal before the kernel, or (run
  // under no budget at all) a stop at the kernel's first question, which
  // shows that the operands were not refused.
  enum class Ending { cut, refused, stopped };
  struct Case {
    char const* name;
    kernel::CutOperands arguments, tools;
    Ending ending;
    double volume = 0.0;  // left after the cut
    double tolerance = 1e-9 * 30 * 0.3 * 10;
    std::size_t faces = 0;  // the faces the arguments hand the kernel, when given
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
       operands({openingShape}, {opening}), Ending::refused},
      {"1,000 triangles strewn across a wall", operands({joined(strewnTriangles(1'000, {4, 0.3, 3}))}),
       operands({openingShape}, {opening}), Ending::refused},
      {"12,000 small triangles apart", operands({joined(scatteredSmallTriangles(12'000))}),
       operands({openingShape}, {opening}), Ending::refused},
      {"1,000 triangles sharing one corner, strewn across a wall",
       operands({joined(sharedCornerTriangles(1'000, {4, 0.2, 3}))}), operands({openingShape}, {opening}), Ending::refused},
      {"an open fan of 1,000 triangles round one apex", operands({joined(fan(1'000, 1.4, 0.4))}),
       operands({kernel::makeBox(axisBox({-w, -2, -1}, 2 * w, 4, 2))}), Ending::refused},
      // Every side's box holds the apex: the kernel would list 32 million pairs.
      {"a jagged cone of 4,000 sides as a mesh", operands({joined(jaggedCone(4'000, r, 0.4))}),
       operands({kernel::makeBox(axisBox({-w, -2, -1}, 2 * w, 4, 1.2))}), Ending::refused},
      // Every side's box holds the apex, so counted whatever they share the
      // sides would make 180,000 pairs of faces; but the faces of a closed
      // solid round one apex share its vertex, and so are not counted.
      {"a closed cone of 600 sides, all meeting at its apex, is cut", operands({joined(closedCone)}),
       operands({kernel::makeBox(axisBox({-2, -2, 0.2}, 4, 4, 1))}), Ending::cut, frustum, 1e-6 * frustum,
       coneSides + 1},
      {"an open fan of 447 triangles round one apex is not refused", operands({joined(fan(447, 1.4, 0.4))}),
       operands({kernel::makeBox(besideFan)}, {besideFan}), Ending::stopped, 0.0, 0.0, 447},
      {"an open fan of 448 triangles round one apex is refused", operands({joined(fan(448, 1.4, 0.4))}),
       operands({kernel::makeBox(besideFan)}, {besideFan}), Ending::refused, 0.0, 0.0, 448},
      {"a column of 1,000 sides as a mesh", operands({joined(polygons)}),
       operands({kernel::makeBox(axisBox({-w, -2, -1}, 2 * w, 4, 2))}), Ending::cut, columnLeft},
      {"a facade cut by 100 windows at once", operands({kernel::makeBox(facade)}, {facade}),
       operands(windows, windowBoxes), Ending::cut, 30 * 0.3 * 10 - 100 * 0.9 * 0.3 * 1.2},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.arguments.empty());
    if (c.faces != 0) EXPECT_EQ(faceCount(c.arguments.shapes), c.faces);
    auto options = kernel::cutOptions(c.arguments, c.tools, 1e-6);
    // A refusal comes before the kernel runs, within the whole default budget,
    // which holds the checks of the operands (a walk over their faces) many
    // times over on a starved machine, while a kernel run instead, on
    // operands it would grind through for minutes and gigabytes, is stopped
    // and fails the case. A cut that must be drawn has no budget, so that no
    // machine's load stops it (the facade's hundred windows take a minute in
    // a sanitizer's build on a loaded machine); a budget of nothing stops
    // even the checks.
    switch (c.ending) {
      case Ending::refused: options.budget = kernel::defaultBooleanBudget * testsupport::slowdown; break;
      case Ending::cut: options.budget = std::chrono::milliseconds::max(); break;
      case Ending::stopped: options.budget = std::chrono::milliseconds(0); break;
    }
    ScopedRecorder recorder;
    TopoDS_Shape result;
    ASSERT_NO_THROW(result = kernel::cut(c.arguments, c.tools, options));
    if (c.ending == Ending::stopped) {
      EXPECT_TRUE(result.IsNull());
      EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{std::string(kernel::texts::booleanStopped)});
      continue;
    }
    if (c.ending == Ending::cut) {
      ASSERT_FALSE(result.IsNull());
      EXPECT_NEAR(volumeOf(result), c.volume, c.tolerance);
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
    ScopedBooleanBudget const none(std::chrono::milliseconds(0));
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
  // where they cross, and leaves nothing, or less than the first, as the
  // union. Where the kernel also
  // widened its tolerances far beyond the distance tolerance to get there,
  // that check, which runs first, tells.
  TopoDS_Shape const small = circleExtrusion({0, 0, 0}, 4e7, {0, 0, 1}, 5e7);
  TopoDS_Shape const large = circleExtrusion({1.2e8, 0, 0}, 1.6e8, {std::sin(1e-8), 0, std::cos(1e-8)}, 4.7e7);
  TopoDS_Shape const cylinder = circleExtrusion({0, 0, 0}, 100, {0, 0, 1}, 100);
  auto const tilted = [](double angle) {
    return circleExtrusion({0, 0, 0}, 100 - 1e-10, {std::sin(angle), 0, std::cos(angle)}, 100);
  };
  using Run = std::function<TopoDS_Shape(TopoDS_Shape const&, TopoDS_Shape const&)>;
  kernel::BooleanOptions const options{0.0, true, std::chrono::milliseconds::max()};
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
    std::string_view report = kernel::texts::booleanVolumeImpossible;
  };
  Case const cases[] = {
      {"large extrusions, union", fuse, small, large, kernel::texts::booleanResultTolerance},
      {"large extrusions, common part", common, small, large},
      {"near-tangent cylinders tilted 1e-8, union", fuse, cylinder, tilted(1e-8)},
      {"near-tangent cylinders tilted 1e-7, union", fuse, cylinder, tilted(1e-7), kernel::texts::booleanResultTolerance},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRecorder recorder;
    TopoDS_Shape result;
    ASSERT_NO_THROW(result = c.run(c.first, c.second));
    EXPECT_TRUE(result.IsNull());
    EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{std::string(c.report)});
  }
  {
    // The difference of the near-tangent cylinders tilted 1e-8 is a
    // crescent no wider than 1e-6 at the top, 0.01 in all: the kernel's
    // whole first cylinder, as given, is refused for its volume, and
    // another try (the distance tolerance as fuzzy value) gives nothing,
    // which is the difference within the tolerance.
    SCOPED_TRACE("near-tangent cylinders tilted 1e-8, difference");
    ScopedRecorder recorder;
    TopoDS_Shape const result = difference(cylinder, tilted(1e-8));
    ASSERT_FALSE(result.IsNull());
    EXPECT_LE(volumeOf(result), 0.011);
    EXPECT_TRUE(recorder.reports().empty());
  }
}

TEST(GeometryKernelBooleanLimits, ASmallOperandsRightResultIsNotRuledOutByTheLargerOnesSlack) {
  // A wall 4 x 0.2 x 3 with a small cube at its centre: the common part is
  // the cube, the difference the wall less the cube.
  TopoDS_Shape const wall = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 4, 0.2, 3).Solid();
  auto const cube = [](double edge) {
    return BRepPrimAPI_MakeBox(gp_Pnt(2 - edge / 2, 0.1 - edge / 2, 1.5 - edge / 2), edge, edge, edge).Solid();
  };
  kernel::BooleanOptions const options{1e-6, true, std::chrono::milliseconds::max()};
  struct Case {
    char const* name;
    bool common;  // or the difference
    double edge;
  };
  Case const cases[] = {
      {"common part, 1 cm cube", true, 0.01},
      {"common part, 2 mm cube", true, 0.002},
      {"difference, 1 cm cube", false, 0.01},
      {"difference, 2 mm cube", false, 0.002},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRecorder recorder;
    double const cubeVolume = c.edge * c.edge * c.edge;
    TopoDS_Shape result;
    double expected = 0.0;
    if (c.common) {
      result = kernel::common(wall, cube(c.edge), options, "failed", "null");
      expected = cubeVolume;
    } else {
      kernel::CutOperands arguments, tools;
      arguments.add(wall, std::nullopt);
      tools.add(cube(c.edge), std::nullopt);
      result = kernel::cut(arguments, tools, options);
      expected = 2.4 - cubeVolume;
    }
    ASSERT_FALSE(result.IsNull()) << messagesOf(recorder).size() << " reports";
    EXPECT_NEAR(volumeOf(result), expected, 1e-6 * expected);
    EXPECT_TRUE(recorder.reports().empty());
  }
}

/// A face over the unit square at z = 0, bounded by the square's sides, its
/// inside bulging to `bulge` at the middle: a B-spline surface of degree 2
/// whose one inner pole is lifted.
TopoDS_Face bulgingFace(double bulge) {
  TColgp_Array2OfPnt poles(1, 3, 1, 3);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) poles(i, j) = gp_Pnt(0.5 * (i - 1), 0.5 * (j - 1), i == 2 && j == 2 ? 2 * bulge : 0);
  TColStd_Array1OfReal knots(1, 2);
  knots(1) = 0;
  knots(2) = 1;
  TColStd_Array1OfInteger multiplicities(1, 2);
  multiplicities(1) = multiplicities(2) = 3;
  Handle(Geom_BSplineSurface) const surface =
      new Geom_BSplineSurface(poles, knots, knots, multiplicities, multiplicities, 2, 2);
  return BRepBuilderAPI_MakeFace(surface, Precision::Confusion()).Face();
}

TEST(GeometryKernelBooleanLimits, OperandsThatDifferOnlyInsideTheirFacesAreRememberedApart) {
  // The two faces share their boundary, edges and vertices alike; one
  // bulges up, the other down.
  TopoDS_Shape const tool = BRepPrimAPI_MakeBox(gp_Pnt(0.25, 0.25, -2), 0.5, 0.5, 4).Solid();
  auto const operands = [&](TopoDS_Shape const& face) {
    std::pair<kernel::CutOperands, kernel::CutOperands> result;
    result.first.add(face, std::nullopt);
    result.second.add(tool, std::nullopt);
    return result;
  };
  auto const [up, upTools] = operands(bulgingFace(0.3));
  auto const [down, downTools] = operands(bulgingFace(-0.3));
  ScopedRecorder recorder;
  {
    ScopedBooleanBudget const none(std::chrono::milliseconds(0));
    auto const options = kernel::cutOptions(up, upTools, 1e-6);
    EXPECT_TRUE(kernel::cut(up, upTools, options).IsNull());
    EXPECT_TRUE(kernel::cutIsRemembered(up, upTools, options));
    EXPECT_FALSE(kernel::cutIsRemembered(down, downTools, options)) << "the other face never ran";
  }
  EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{std::string(kernel::texts::booleanStopped)});
  EXPECT_FALSE(kernel::cut(down, downTools, kernel::cutOptions(down, downTools, 1e-6)).IsNull());
}

TEST(GeometryKernelBooleanLimits, ARefusalIsRememberedUnderAnyBudgetAStopOnlyUnderTheBudgetItRanUnder) {
  // The operands make a refusal: asked again under a larger budget, even
  // none at all, the cut still fails at once with the same report. A stop
  // says only that the budget was short: under a larger one the cut is tried
  // again and computed. Operands no other test cuts with these options, so
  // that nothing else has left them in the table.
  auto const besideFan = axisBox({3, -0.5, -0.5}, 1, 1, 1);
  auto const wall = axisBox({0.5, 0, 0}, 4.375, 0.25, 2.8125);
  auto const door = axisBox({1, -0.1, 0}, 0.875, 0.45, 2.0625);
  struct Case {
    char const* name;
    TopoDS_Shape argument;
    kernel::KernelBox tool;
    std::chrono::milliseconds budget;  // the first time
    std::string_view report;
    bool rememberedUnderLarger;
    double volume = 0.0;  // when computed under a larger budget
  };
  Case const cases[] = {
      // Refused by the checks of its faces before the kernel runs, which
      // take milliseconds: half the default budget, still short of the
      // larger ones asked after, is never run out by them.
      {"an open fan of 448 triangles, refused", joined(fan(448, 1.4, 0.4)), besideFan,
       kernel::defaultBooleanBudget / 2, kernel::texts::booleanTooComplex, true},
      {"a wall and a door, stopped", kernel::makeBox(wall), door, std::chrono::milliseconds(0),
       kernel::texts::booleanStopped, false, 4.375 * 0.25 * 2.8125 - 0.875 * 0.25 * 2.0625},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    kernel::CutOperands arguments, tools;
    arguments.add(c.argument, std::nullopt);
    tools.add(kernel::makeBox(c.tool), c.tool);
    auto options = kernel::cutOptions(arguments, tools, 3e-6);
    options.budget = c.budget;
    ScopedRecorder recorder;
    std::vector<std::string> const once{std::string(c.report)};
    EXPECT_FALSE(kernel::cutIsRemembered(arguments, tools, options));
    EXPECT_TRUE(kernel::cut(arguments, tools, options).IsNull());
    EXPECT_EQ(messagesOf(recorder), once);
    // Asked again under the same budget, it fails at once with the same report.
    EXPECT_TRUE(kernel::cutIsRemembered(arguments, tools, options));
    EXPECT_TRUE(kernel::cut(arguments, tools, options).IsNull());
    EXPECT_EQ(messagesOf(recorder), std::vector<std::string>(2, std::string(c.report)));

    for (auto const larger : {kernel::defaultBooleanBudget, std::chrono::milliseconds::max()}) {
      auto more = options;
      more.budget = larger;
      EXPECT_EQ(kernel::cutIsRemembered(arguments, tools, more), c.rememberedUnderLarger) << larger.count();
    }
    auto more = options;
    more.budget = std::chrono::milliseconds::max();
    TopoDS_Shape const again = kernel::cut(arguments, tools, more);
    if (c.rememberedUnderLarger) {
      EXPECT_TRUE(again.IsNull());
      EXPECT_EQ(messagesOf(recorder), std::vector<std::string>(3, std::string(c.report)));
    } else {
      ASSERT_FALSE(again.IsNull());
      EXPECT_NEAR(volumeOf(again), c.volume, 1e-9);
      EXPECT_EQ(recorder.reports().size(), 2u);
      // Computed, it is no longer remembered under any budget.
      EXPECT_FALSE(kernel::cutIsRemembered(arguments, tools, options));
    }
  }
}

TEST(GeometryKernelBooleanLimits, AHostForgetsRememberedStopsAndKeepsRefusals) {
  // A stop says as much of the machine's load as of the operands: once the
  // host forgets the stops, the same cut under the same budget runs again.
  // A refusal, which the operands alone make, stays remembered. Operands no
  // other test cuts with these options.
  auto const wall = axisBox({0.75, 0, 0}, 4.625, 0.25, 2.6875);
  auto const door = axisBox({1.25, -0.1, 0}, 0.8125, 0.45, 2.0625);
  kernel::CutOperands arguments, tools, fanArguments, fanTools;
  arguments.add(kernel::makeBox(wall), std::nullopt);
  tools.add(kernel::makeBox(door), door);
  fanArguments.add(joined(fan(452, 1.4, 0.4)), std::nullopt);
  fanTools.add(kernel::makeBox(axisBox({3, -0.5, -0.5}, 1, 1, 1)), std::nullopt);
  auto stopping = kernel::cutOptions(arguments, tools, 5e-6);
  stopping.apart = false;
  stopping.budget = std::chrono::milliseconds(0);
  auto const fanOptions = kernel::cutOptions(fanArguments, fanTools, 5e-6);
  ScopedRecorder recorder;
  EXPECT_TRUE(kernel::cut(arguments, tools, stopping).IsNull());
  EXPECT_TRUE(kernel::cut(fanArguments, fanTools, fanOptions).IsNull());
  EXPECT_EQ(messagesOf(recorder), (std::vector<std::string>{std::string(kernel::texts::booleanStopped),
                                                            std::string(kernel::texts::booleanTooComplex)}));
  ASSERT_TRUE(kernel::cutIsRemembered(arguments, tools, stopping));
  ASSERT_TRUE(kernel::cutIsRemembered(fanArguments, fanTools, fanOptions));

  // Remembered, the kernel is not asked again: the memory answers.
  int runs = 0;
  auto const cutOnce = [&] {
    return kernel::unlessRemembered([&] { return kernel::cutKey(arguments, tools, stopping); }, stopping, [&] {
      ++runs;
      return kernel::makeBox(wall);
    });
  };
  EXPECT_TRUE(cutOnce().IsNull());
  EXPECT_EQ(runs, 0);

  kernel::forgetBooleanStops();
  EXPECT_FALSE(kernel::cutIsRemembered(arguments, tools, stopping));
  EXPECT_TRUE(kernel::cutIsRemembered(fanArguments, fanTools, fanOptions));
  // The same cut under the same budget runs, on a machine that now finishes
  // it in time (here: the operation stands in for the kernel).
  EXPECT_FALSE(cutOnce().IsNull());
  EXPECT_EQ(runs, 1);
  // Run for real it stops again under no budget, and is remembered again.
  EXPECT_TRUE(kernel::cut(arguments, tools, stopping).IsNull());
  EXPECT_TRUE(kernel::cutIsRemembered(arguments, tools, stopping));
  kernel::forgetBooleanStops();
  EXPECT_FALSE(kernel::cutIsRemembered(arguments, tools, stopping));
}

TEST(GeometryKernelBooleanLimits, RunningOutOfMemoryIsReportedButNotRemembered) {
  // Memory running out inside the kernel says nothing of the operands: asked
  // again, when memory may be free, the kernel runs again. The operation
  // reports as the kernel's cut does when memory runs out in it.
  auto const wall = axisBox({0.75, 0, 0}, 4.625, 0.25, 2.6875);
  auto const door = axisBox({1.25, -0.1, 0}, 0.8125, 0.45, 2.0625);
  kernel::CutOperands arguments, tools;
  arguments.add(kernel::makeBox(wall), wall);
  tools.add(kernel::makeBox(door), door);
  auto const options = kernel::cutOptions(arguments, tools, 3e-6);
  auto const key = kernel::cutKey(arguments, tools, options);
  int runs = 0;
  auto const outOfMemory = [&] {
    ++runs;
    kernel::reportBoolean(kernel::texts::cutFailed, kernel::BooleanEnding::exhausted);
    return TopoDS_Shape();
  };
  ScopedRecorder recorder;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    EXPECT_TRUE(kernel::unlessRemembered([&] { return key; }, options, outOfMemory).IsNull());
    EXPECT_EQ(runs, attempt) << "the kernel runs on every try";
    EXPECT_FALSE(kernel::cutIsRemembered(arguments, tools, options));
  }
  EXPECT_EQ(messagesOf(recorder), std::vector<std::string>(2, std::string(kernel::texts::cutFailed)));
}

// --- Results checked before anything keeps them ----------------------------------------

using testsupport::boxTriangles;

/// A prism 0.5 high on a star of `points` points of radius 1 drawn in one
/// stroke, each line to the point `step` on, its outline crossing itself
/// (hostile input).
TopoDS_Shape starPrism(int points = 5, int step = 2) {
  BRepBuilderAPI_MakePolygon polygon;
  for (int k = 0; k < points; ++k) {
    double const angle = std::numbers::pi / 2 + 2 * std::numbers::pi * (step * k % points) / points;
    polygon.Add(gp_Pnt(std::cos(angle), std::sin(angle), 0));
  }
  polygon.Close();
  TopoDS_Face const face = BRepBuilderAPI_MakeFace(polygon.Wire(), true).Face();
  return BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, 0.5)).Shape();
}

TEST(GeometryKernelBooleanLimits, ACutIsRightOrReportedAsTheCheckItFailed) {
  // What the kernel gives is checked before the caller sees it: a wrong
  // result is kept from it with the report of the check that caught it and
  // remembered like any failed cut; right ones pass every check unreported,
  // also of meshes turned and rounded as exporters write them.
  double const pi = std::numbers::pi;
  testsupport::Placement const turned{"turned 17 degrees about (1, 1, 1), rounded to 1e-6",
                                      testsupport::turnedAndMoved(gp_Dir(1, 1, 1), 17 * pi / 180), 1e-6};
  // Two 12-triangle boxes sharing a face, an opening through that face: 2.4
  // less 0.4.
  auto const twoBoxes = boxTriangles({0, 0, 0}, {1, 1, 1.2}) + boxTriangles({1, 0, 0}, {2, 1, 1.2});
  auto const throughShared = boxTriangles({0.5, -0.1, 0.4}, {1.5, 1.1, 0.8});
  // A box under an opening flush with its end face: 2 less 0.8.
  auto const box = boxTriangles({0, 0, 0}, {2, 1, 1});
  auto const flush = boxTriangles({1.2, -0.1, -0.1}, {2, 1.1, 1.1});
  struct Case {
    std::string name;
    TopoDS_Shape argument, tool;
    std::optional<double> volume;  // left by a right cut
    std::string_view report;       // of the check that catches a wrong one
  };
  std::vector<Case> const cases{
      {"two boxes sharing a face", joined(twoBoxes), joined(throughShared), 2.0, {}},
      {"two boxes sharing a face, turned", joined(placed(twoBoxes, turned)), joined(placed(throughShared, turned)),
       2.0, {}},
      {"a box under an opening flush with its end", joined(box), joined(flush), 1.2, {}},
      {"a box under an opening flush with its end, turned", joined(placed(box, turned)),
       joined(placed(flush, turned)), 1.2, {}},
      // The kernel removes nothing of the stars: of the seven-pointed one it
      // gives faces its own checker refuses, of the five-pointed one a shape
      // whose top lies inside the slab.
      {"a prism on a seven-pointed star crossing itself, cut through its middle", starPrism(7, 3),
       BRepPrimAPI_MakeBox(gp_Pnt(-0.2, -2, -1), 0.4, 4, 3).Solid(), std::nullopt,
       kernel::texts::booleanResultInvalid},
      {"a prism on a five-pointed star crossing itself, its top cut off", starPrism(),
       BRepPrimAPI_MakeBox(gp_Pnt(-2, -2, 0.2), 4, 4, 1).Solid(), std::nullopt, kernel::texts::cutResultInsideTool},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    kernel::CutOperands arguments, tools;
    ASSERT_TRUE(arguments.add(c.argument, std::nullopt));
    ASSERT_TRUE(tools.add(c.tool, std::nullopt));
    auto const options = kernel::cutOptions(arguments, tools, 1e-6);
    ScopedRecorder recorder;
    TopoDS_Shape const result = kernel::cut(arguments, tools, options);
    if (c.volume) {
      ASSERT_FALSE(result.IsNull()) << ::testing::PrintToString(messagesOf(recorder));
      EXPECT_NEAR(volumeOf(result), *c.volume, 1e-5);
      EXPECT_TRUE(recorder.reports().empty());
      continue;
    }
    EXPECT_TRUE(result.IsNull()) << volumeOf(result);
    EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{std::string(c.report)});
    // Remembered like any failed cut: asked again, the same report at once.
    EXPECT_TRUE(kernel::cutIsRemembered(arguments, tools, options));
    EXPECT_TRUE(kernel::cut(arguments, tools, options).IsNull());
    EXPECT_EQ(messagesOf(recorder), std::vector<std::string>(2, std::string(c.report)));
  }
}

TEST(GeometryKernelBooleanLimits, AResultIsRefusedForLooseTolerancesOrWhatTheCheckerFindsInvalid) {
  // The checks themselves, on shapes given as results: the bound on
  // tolerances is 1,000 distance tolerances (1 mm at 1e-6), or what an
  // operand held already; the checker looks at the faces that are not the
  // operands' as they were, every shell of a solid must close, and no face
  // may lie inside a tool of the cut.
  TopoDS_Shape const box = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 2, 1, 1).Solid();
  auto const widened = [](double tolerance) {
    TopoDS_Shape shape = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 2, 1, 1).Solid();
    TopExp_Explorer vertex(shape, TopAbs_VERTEX);
    BRep_Builder().UpdateVertex(TopoDS::Vertex(vertex.Current()), tolerance);
    return shape;
  };
  // The box's solid with five of its faces: a face lost.
  auto const open = [&] {
    BRep_Builder builder;
    TopoDS_Shell shell;
    builder.MakeShell(shell);
    int kept = 0;
    for (TopExp_Explorer face(box, TopAbs_FACE); face.More() && kept < 5; face.Next(), ++kept)
      builder.Add(shell, face.Current());
    TopoDS_Solid solid;
    builder.MakeSolid(solid);
    builder.Add(solid, shell);
    return TopoDS_Shape(solid);
  };
  // The box less a slab through its middle: its two ends, and with them the
  // slab's piece left standing; the slab inside out.
  TopoDS_Shape const slab = BRepPrimAPI_MakeBox(gp_Pnt(0.8, -0.5, -0.5), 0.4, 2, 2).Solid();
  auto const pieces = [](std::vector<std::array<double, 2>> const& spans) {
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (auto const& [from, to] : spans)
      builder.Add(compound, BRepPrimAPI_MakeBox(gp_Pnt(from, 0, 0), to - from, 1, 1).Solid());
    return TopoDS_Shape(compound);
  };
  TopoDS_Shape const ends = pieces({{0, 0.8}, {1.2, 2}});
  // A second slab overlapping the first, and the first's face at x = 1.2,
  // which lies inside the second, left beside the ends the two leave.
  TopoDS_Shape const overlapping = BRepPrimAPI_MakeBox(gp_Pnt(1.0, -0.5, -0.5), 0.6, 2, 2).Solid();
  TopoDS_Shape const faceInSecond = [&] {
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    builder.Add(compound, pieces({{0, 0.8}, {1.6, 2}}));
    for (TopExp_Explorer face(slab, TopAbs_FACE); face.More(); face.Next())
      if (std::abs(kernel::boxOfShape(face.Current(), true).CornerMin().X() - 1.2) < 1e-6)
        builder.Add(compound, face.Current());
    return TopoDS_Shape(compound);
  }();
  // The ends with a loose edge (a cut curve) beside them: inside the slab,
  // or lying on its face.
  auto const withEdge = [&](gp_Pnt const& from, gp_Pnt const& to) {
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    builder.Add(compound, ends);
    builder.Add(compound, BRepBuilderAPI_MakeEdge(from, to).Edge());
    return TopoDS_Shape(compound);
  };
  struct Case {
    char const* name;
    TopoDS_Shape result;
    std::vector<TopoDS_Shape> operands;
    kernel::ResultFault fault;
    std::vector<TopoDS_Shape> removed = {};
  };
  Case const cases[] = {
      {"a box", box, {box}, kernel::ResultFault::none},
      {"a box cut by a slab", ends, {box, slab}, kernel::ResultFault::none, {slab}},
      {"a box cut by a slab, the slab's piece left", pieces({{0, 0.8}, {0.8, 1.2}, {1.2, 2}}), {box, slab},
       kernel::ResultFault::insideRemoved, {slab}},
      {"a box left whole by a slab", box, {box, slab}, kernel::ResultFault::insideRemoved, {slab}},
      {"a box cut by a slab inside out", ends, {box, slab}, kernel::ResultFault::none, {slab.Reversed()}},
      {"a box cut by two slabs, a face of one left inside the other", faceInSecond, {box, slab, overlapping},
       kernel::ResultFault::insideRemoved, {slab, overlapping}},
      {"a box cut by a slab, a curve left inside the slab", withEdge(gp_Pnt(0.9, 0.5, 0.5), gp_Pnt(1.1, 0.5, 0.5)),
       {box, slab}, kernel::ResultFault::insideRemoved, {slab}},
      {"a box cut by a slab, a curve left on the slab's face", withEdge(gp_Pnt(0.8, 0.2, 0.5), gp_Pnt(0.8, 0.8, 0.5)),
       {box, slab}, kernel::ResultFault::none, {slab}},
      {"a vertex widened to 0.9 mm", widened(0.9e-3), {box}, kernel::ResultFault::none},
      {"a vertex widened to 1 m", widened(1.0), {box}, kernel::ResultFault::looseTolerance},
      {"a vertex widened to 2 mm", widened(2e-3), {box}, kernel::ResultFault::looseTolerance},
      {"a vertex of 2 mm kept from an operand", widened(2e-3), {box, widened(2e-3)}, kernel::ResultFault::none},
      {"a star crossing itself", starPrism(), {box}, kernel::ResultFault::invalid},
      {"the box's faces, one lost", open(), {box}, kernel::ResultFault::invalid},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    auto limits = kernel::resultLimits(c.operands, 1e-6);
    limits.removed = c.removed;
    EXPECT_EQ(kernel::resultFault(c.result, limits), c.fault);
  }
  EXPECT_DOUBLE_EQ(kernel::resultToleranceBound({box}, 1e-6), 1e-3);
  EXPECT_DOUBLE_EQ(kernel::resultToleranceBound({box}, 1e-5), 1e-2);
}

TEST(GeometryKernelBooleanLimits, AnOperandOfSeveralSolidsBoundsTheVolumeOfItsCut) {
  // A door's frame and leaf as one mesh are two solids; bounds are found from
  // their sum and the least they fill together, so that a result no cut can
  // give (less than nothing, more than the door) is ruled out; and from what
  // the opening must take of each (of the leaf, which fills its box, the
  // 0.003 of the opening's box inside the leaf's; of the frame, whose box
  // the leaf lies in, nothing told), so that the door left whole, or less
  // the jamb's part alone, is ruled out too.
  auto const door = testsupport::door();
  std::vector<kernel::PolygonLoops> mesh;
  for (auto const& loop : door.frame) mesh.push_back({loop});
  for (auto const& loop : door.leaf) mesh.push_back({loop});
  TopoDS_Shape const joinedDoor = joined(mesh);
  TopTools_IndexedMapOfShape solids;
  TopExp::MapShapes(joinedDoor, TopAbs_SOLID, solids);
  ASSERT_EQ(solids.Extent(), 2);
  // An opening through a jamb and the leaf removes 0.0055.
  TopoDS_Shape const opening = BRepPrimAPI_MakeBox(gp_Pnt(-0.1, -0.1, 1.0), 0.3, 0.3, 0.5).Solid();
  // Two boxes side by side, in one shape, the tool inside the first.
  TopoDS_Shape const pair = joined(boxTriangles({0, 0, 0}, {1, 1, 1}) + boxTriangles({1, 0, 0}, {2, 1, 1}));
  TopoDS_Shape const inside = BRepPrimAPI_MakeBox(gp_Pnt(0.25, 0.25, 0.25), 0.5, 0.5, 0.5).Solid();
  struct Case {
    char const* name;
    TopoDS_Shape argument, tool;
    double volume;
    bool ruledOut;
  };
  double const doorLeft = door.volume - (0.05 * 0.1 + 0.15 * 0.04) * 0.5;
  Case const cases[] = {
      {"the door cut right", joinedDoor, opening, doorLeft, false},
      {"the door left whole", joinedDoor, opening, door.volume, true},
      {"the door less the jamb's part alone", joinedDoor, opening, door.volume - 0.05 * 0.1 * 0.5, true},
      {"the door less the leaf's part alone, which the bounds cannot tell", joinedDoor, opening,
       door.volume - 0.15 * 0.04 * 0.5, false},
      {"the door less than nothing", joinedDoor, opening, -1.97, true},
      {"the door more than the door", joinedDoor, opening, 2.28, true},
      {"two boxes less a cube inside", pair, inside, 2.0 - 0.125, false},
      {"two boxes less more than the cube", pair, inside, 1.5, true},
      {"two boxes grown", pair, inside, 2.1, true},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    kernel::CutOperands arguments, tools;
    ASSERT_TRUE(arguments.add(c.argument, std::nullopt));
    ASSERT_TRUE(tools.add(c.tool, std::nullopt));
    EXPECT_EQ(kernel::cutVolumeRuledOut(arguments, tools, 1e-6, c.volume), c.ruledOut);
  }
}

TEST(GeometryKernelBooleanLimits, CurvedSolidsCavitiesAndSolidsSideBySideBoundTheVolumeOfACutByWhatTheyEnclose) {
  // Operands whose solids are curved, hold a cavity, or lie side by side
  // in one shape, each a tool inside the argument, so that the right cut
  // leaves exactly the argument less the tool: the bounds admit that volume
  // and rule out less (the tool taken twice), more than the argument (for
  // the box with a cavity, the cavity counted as filled) and less than
  // nothing. An operand with a solid inside out, or with a face outside its
  // solids, sets no bounds: nothing is ruled out. Each case as given, then
  // turned about an axis, moved far and its meshes rounded, from a fixed seed.
  std::uint64_t const seed = testsupport::testSeed(20261224);
  double const pi = std::numbers::pi;
  TopoDS_Shape const cylinder = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 0.5, 2.0).Solid();
  TopoDS_Shape const cube = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 1, 1, 1).Solid();
  TopoDS_Shape const sideCylinder =
      BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(6, 0.5, 0), gp_Dir(0, 0, 1)), 0.5, 1.0).Solid();
  TopoDS_Shape const block = BRepPrimAPI_MakeBox(gp_Pnt(-1, -1, 0), 2, 2, 2).Solid();
  TopoDS_Shape const thinBox = BRepPrimAPI_MakeBox(gp_Pnt(-0.1, -0.1, 0.5), 0.2, 0.2, 0.5).Solid();
  TopoDS_Shape const smallCube = BRepPrimAPI_MakeBox(gp_Pnt(0.25, 0.25, 0.25), 0.5, 0.5, 0.5).Solid();
  TopoDS_Shape const innerCylinder =
      BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0, 0, 0.5), gp_Dir(0, 0, 1)), 0.5, 1.0).Solid();
  TopoDS_Shape const looseFace = BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(5, 5, 5), gp_Dir(0, 0, 1)), 0, 1, 0, 1).Face();
  testsupport::Polygons const hollowMesh = boxTriangles({0, 0, 0}, {3, 3, 3}) + testsupport::reversed(boxTriangles({1, 1, 1}, {2, 2, 2}));
  struct Case {
    char const* name;
    TopoDS_Shape argument, tool;
    double argumentVolume, toolVolume;
    bool bounded = true;
    /// A mesh placed and rounded as the case is (the argument where given).
    std::optional<testsupport::Polygons> mesh = std::nullopt;
  };
  std::vector<Case> const cases = {
      {"a cylinder less a box inside it", cylinder, thinBox, pi / 2, 0.02},
      {"a box less a cylinder inside it", block, innerCylinder, 8.0, pi / 4},
      {"a cube and a cylinder side by side less a cube in the first", testsupport::compoundOf({cube, sideCylinder}),
       smallCube, 1.0 + pi / 4, 0.125},
      {"a box with a cavity less a cube in its wall", {}, smallCube, 26.0, 0.125, true, hollowMesh},
      {"an inside-out cylinder", cylinder.Reversed(), thinBox, pi / 2, 0.02, false},
      {"a cube less an inside-out cube", cube, smallCube.Reversed(), 1.0, 0.125, false},
      {"a cube beside a loose face", testsupport::compoundOf({cube, looseFace}), smallCube, 1.0, 0.125, false},
  };
  std::vector<testsupport::Placement> placements{{"as given", gp_Trsf(), 0.0}};
  for (std::uint64_t index = 0; index < 8; ++index) {
    testsupport::Draws draws(seed, index);
    placements.push_back(testsupport::randomPlacement(draws, 1e4, 1e-9));
  }
  for (auto const& placement : placements) {
    SCOPED_TRACE(placement.name);
    auto const place = [&](TopoDS_Shape const& shape) {
      return BRepBuilderAPI_Transform(shape, placement.move, true).Shape();
    };
    for (auto const& c : cases) {
      SCOPED_TRACE(c.name);
      kernel::CutOperands arguments, tools;
      ASSERT_TRUE(arguments.add(c.mesh ? joined(testsupport::placed(*c.mesh, placement)) : place(c.argument),
                                std::nullopt));
      ASSERT_TRUE(tools.add(place(c.tool), std::nullopt));
      double const left = c.argumentVolume - c.toolVolume;
      struct Volume {
        char const* name;
        double volume;
        bool ruledOut;
      };
      Volume const volumes[] = {
          {"the argument less the tool", left, false},
          {"less than that", left - 0.01, c.bounded},
          {"the tool taken twice", left - c.toolVolume, c.bounded},
          {"more than the argument", c.argumentVolume + 0.01, c.bounded},
          {"less than nothing", -0.01, c.bounded},
      };
      for (auto const& v : volumes)
        EXPECT_EQ(kernel::cutVolumeRuledOut(arguments, tools, 1e-6, v.volume), v.ruledOut) << v.name;
    }
  }
  // Counted as filled, the cavity is more than the box holds.
  kernel::CutOperands arguments, tools;
  ASSERT_TRUE(arguments.add(joined(hollowMesh), std::nullopt));
  ASSERT_TRUE(tools.add(smallCube, std::nullopt));
  EXPECT_TRUE(kernel::cutVolumeRuledOut(arguments, tools, 1e-6, 27.0 - 0.125));
}

/// An operation of `kind` whose first argument is `first`.
kernel::BooleanRun runOf(kernel::BooleanKind kind, TopoDS_Shape const& first) {
  kernel::BooleanRun run;
  run.kind = kind;
  if (!first.IsNull()) run.arguments.push_back(first);
  run.limits.toleranceBound = 1e-3;
  return run;
}

TEST(GeometryKernelBooleanLimits, AKernelOperationReturnsWithinItsBudgetWhateverItDoes) {
  // The operation runs in a worker: one that never asks whether to go on is
  // stopped at its budget, one that crashes or throws fails; the caller goes
  // on each time with the report, and no worker is left unreaped. A shape
  // that fails the checks is a failure as well.
  TopoDS_Shape const box = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 2, 1, 1).Solid();
  using Kind = kernel::BooleanKind;
  struct Case {
    char const* name;
    kernel::BooleanRun run;
    std::chrono::milliseconds budget;
    std::optional<std::string_view> report;  // none: the box comes back
  };
  // Only the operation that never asks is held to a budget: the others end
  // as they do however long a loaded machine takes to start their worker.
  auto const none = std::chrono::milliseconds::max();
  Case const cases[] = {
      {"gives a box", runOf(Kind::giveFirstForTest, box), none, std::nullopt},
      {"gives nothing", runOf(Kind::giveFirstForTest, {}), none, "null"},
      {"never asks whether to go on", runOf(Kind::spinForTest, box), std::chrono::milliseconds(300),
       kernel::texts::booleanStopped},
      {"crashes", runOf(Kind::crashForTest, box), none, "failed"},
      {"throws", runOf(Kind::throwForTest, box), none, "failed"},
      {"gives a star crossing itself", runOf(Kind::giveFirstForTest, starPrism()), none,
       kernel::texts::booleanResultInvalid},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    kernel::BooleanOptions options;
    options.budget = c.budget;
    ScopedRecorder recorder;
    auto const runsBefore = kernel::booleanRunsApart();
    TopoDS_Shape const result = kernel::runKernelOperation(c.run, options, "failed", "null");
    // Under a budget, one spent before a worker takes the operation up (on
    // a loaded machine) stops it unstarted, in no worker, with the same
    // report.
    if (c.budget == none) EXPECT_EQ(kernel::booleanRunsApart(), runsBefore + 1);
    else EXPECT_LE(kernel::booleanRunsApart(), runsBefore + 1);
    if (c.report) {
      EXPECT_TRUE(result.IsNull());
      EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{std::string(*c.report)});
    } else {
      ASSERT_FALSE(result.IsNull());
      EXPECT_NEAR(volumeOf(result), 2.0, 1e-12);
      EXPECT_TRUE(recorder.reports().empty());
    }
    // No worker is left ended and unreaped.
    EXPECT_LE(::waitpid(-1, nullptr, WNOHANG), 0);
  }
}

TEST(GeometryKernelBooleanLimits, AnOperationIsAnsweredWhileAnotherThreadsOperationRunsOn) {
  // Another thread's operation never asks whether to go on and is killed at
  // its budget of 5 s; meanwhile this thread's operation is answered by a
  // worker of its own, under no budget, so that however long a loaded
  // machine takes to start that worker it is answered, never stopped.
  TopoDS_Shape const box = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 2, 1, 1).Solid();
  kernel::BooleanOptions quick, slow;
  quick.budget = std::chrono::milliseconds::max();
  slow.budget = std::chrono::milliseconds(5'000);
  std::atomic<bool> started{false};
  // One recorder for both threads: recorders are undone in the order they
  // were made, which two threads' recorders would not keep.
  ScopedRecorder recorder;
  std::thread other([&] {
    started.store(true);
    kernel::runKernelOperation(runOf(kernel::BooleanKind::spinForTest, box), slow, "failed", "null");
  });
  while (!started.load()) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  TopoDS_Shape const result =
      kernel::runKernelOperation(runOf(kernel::BooleanKind::giveFirstForTest, box), quick, "failed", "null");
  other.join();
  ASSERT_FALSE(result.IsNull()) << ::testing::PrintToString(messagesOf(recorder));
  EXPECT_NEAR(volumeOf(result), 2.0, 1e-12);
}


TEST(GeometryKernelBooleanLimits, AnOpeningOfTwoPrismsMeetingInMismatchedCapsIsCutRightOrReportedWithinItsBudget) {
  // A wall's box mesh cut by an opening of two prism meshes meeting in caps
  // triangulated differently, under a budget of a few seconds: the cut is
  // right or reported, and returns within its budget. Where the
  // cap's corners lie off its plane by ten tolerances, or the whole is
  // turned and rounded to 1e-5, the kernel gives up at once; rounded to
  // 3e-6, it grinds through vertices lying on faces of the other prism and
  // can run well past the budget where it alone is asked to stop: the cut
  // returns within the budget, stopped and reported, or with a result the
  // kernel's checker finds invalid, reported (in a worker fast enough, or with
  // the caps each one face in the plane fitted through their triangles), or
  // cut right.
  double const pi = std::numbers::pi;
  double const prism = 0.5 * 128 * 0.25 * std::sin(2 * pi / 128);  // the 128-gon's area, 1 deep in the wall
  auto const turned = [&](double grid) {
    return testsupport::Placement{"", testsupport::turnedAndMoved(gp_Dir(1, 1, 1), 17 * pi / 180), grid};
  };
  struct Row {
    char const* name;
    testsupport::Placement placement;
    double lift;
    std::string_view report;  // when the cut gives nothing
    bool mayBeCut;
  };
  Row const rows[] = {
      // With the cap in one plane the kernel takes out the first prism only,
      // leaving the wall's faces inside the second.
      {"the cap in one plane", {"", gp_Trsf(), 0.0}, 0.0, kernel::texts::cutResultInsideTool, false},
      {"the cap's corners off its plane by 1e-5", {"", gp_Trsf(), 0.0}, 1e-5, kernel::texts::cutNull, false},
      {"turned 17 degrees about (1, 1, 1), rounded to 1e-5", turned(1e-5), 0.0, kernel::texts::cutNull, false},
      {"turned 17 degrees about (1, 1, 1), rounded to 3e-6", turned(3e-6), 0.0, kernel::texts::booleanResultInvalid,
       true},
  };
  for (auto const& row : rows) {
    SCOPED_TRACE(row.name);
    kernel::CutOperands arguments, tools;
    ASSERT_TRUE(arguments.add(joined(placed(boxTriangles({0, 0, 0}, {4, 1, 3}), row.placement)), std::nullopt));
    ASSERT_TRUE(tools.add(joined(placed(testsupport::twoPrismsMeetingInCaps(128, row.lift), row.placement)), std::nullopt));
    auto options = kernel::cutOptions(arguments, tools, 1e-6);
    options.budget = std::chrono::milliseconds(3'000) * testsupport::slowdown;
    ScopedRecorder recorder;
    TopoDS_Shape const result = kernel::cut(arguments, tools, options);
    if (result.IsNull()) {
      // On a machine loaded enough the kernel may not reach its answer within
      // the budget: stopped is then the report.
      auto const messages = messagesOf(recorder);
      EXPECT_TRUE(messages == std::vector<std::string>{std::string(row.report)} ||
                  messages == std::vector<std::string>{std::string(kernel::texts::booleanStopped)})
          << ::testing::PrintToString(messages);
      EXPECT_TRUE(kernel::cutIsRemembered(arguments, tools, options));
    } else {
      EXPECT_TRUE(row.mayBeCut);
      EXPECT_NEAR(volumeOf(result), 12.0 - prism, 1e-4);
      EXPECT_TRUE(recorder.reports().empty());
    }
  }
}

}  // namespace

namespace {

/// The texts of the checks that refuse a kernel's result.
bool refusalText(std::string const& message) {
  for (std::string_view const text :
       {kernel::texts::booleanResultInvalid, kernel::texts::booleanResultTolerance, kernel::texts::booleanVolumeImpossible,
        kernel::texts::cutResultInsideTool, kernel::texts::cutResultKeepsTool, kernel::texts::cutEmptyUnexplained,
        kernel::texts::cutFailed, kernel::texts::cutNull})
    if (message == text) return true;
  return false;
}

/// Expects the library's cut of the operands right (leaving `left`) where
/// the kernel's own plain cut of them is right and valid; where it is not,
/// the library's cut is right or refused with one report of a check.
void expectRightWhereTheKernelIsRight(kernel::CutOperands const& arguments, kernel::CutOperands const& tools,
                                      double left) {
  ScopedRecorder recorder;
  TopoDS_Shape const result = kernel::cut(arguments, tools, kernel::cutOptions(arguments, tools));
  if (!result.IsNull()) {
    EXPECT_NEAR(volumeOf(result), left, 1e-5);
    EXPECT_TRUE(recorder.reports().empty());
    return;
  }
  testsupport::FamilyCut const given{"", arguments, tools, left};
  EXPECT_FALSE(testsupport::plainCutRight(given))
      << "refused where the kernel's plain cut is right: " << ::testing::PrintToString(messagesOf(recorder));
  ASSERT_EQ(recorder.reports().size(), 1u);
  EXPECT_TRUE(refusalText(recorder.reports().front().message)) << recorder.reports().front().message;
}

}  // namespace

TEST(GeometryKernelBooleanLimits, PartsSharingFacesPlacedAsExportersPlaceThemAreCutRightOrReported) {
  // Meshes of parts that share faces, turned, moved and rounded to the
  // tolerance, the opening placed alike: the cut leaves the parts less what
  // the opening holds of each, wherever the kernel's own cut of them is
  // right; where it is not, the cut is right (another way) or refused with
  // the text of the check that caught it, never wrong in silence (a piece of
  // the opening left standing, which the checker and the volumes let
  // through, is refused).
  // The door of touching parts in its four windings, as polygons or with its
  // quadrilaterals split along a drawn diagonal, under an opening through a
  // jamb and the leaf; stacks of two to four boxes, each on the one below,
  // under an opening through some of them.
  std::uint64_t const seed = testsupport::testSeed(20261216);
  auto const door = testsupport::door();
  auto const doorCase = [&](testsupport::Draws& draws, std::uint64_t index) {
    auto const given = [&](std::vector<testsupport::MeshLoop> const& loops) {
      std::vector<kernel::PolygonLoops> out;
      for (auto const& loop : loops)
        if (loop.size() != 4 || index % 8 < 4)
          out.push_back({loop});
        else
          testsupport::addQuad(out, {loop[0], loop[1], loop[2], loop[3]}, testsupport::Style::triangles, draws);
      return out;
    };
    auto frame = given(door.frame), leaf = given(door.leaf);
    if (index % 4 == 1 || index % 4 == 2) frame = testsupport::reversed(frame);
    if (index % 4 == 1 || index % 4 == 3) leaf = testsupport::reversed(leaf);
    double const left = door.volume - (0.05 * 0.1 + 0.15 * 0.04) * 0.5;
    return std::tuple(frame + leaf, boxTriangles({-0.1, -0.1, 1.0}, {0.2, 0.2, 1.5}), left);
  };
  auto const stackCase = [](testsupport::Draws& draws, std::uint64_t) { return testsupport::stackOfBoxes(draws); };
  struct Family {
    char const* name;
    std::uint64_t first, cases;
    std::function<std::tuple<std::vector<kernel::PolygonLoops>, std::vector<kernel::PolygonLoops>, double>(
        testsupport::Draws&, std::uint64_t)>
        draw;
  };
  // Stack case 1046 of the fixed seed is one the kernel cut wrong, a piece
  // of the opening left standing, which only the faces inside it told.
  Family const families[] = {{"the door", 0, 40, doorCase}, {"a stack of boxes", 1000, 200, stackCase}};
  for (auto const& family : families) {
    for (std::uint64_t index = family.first; index < family.first + family.cases; ++index) {
      testsupport::Draws draws(seed, index);
      auto const [mesh, opening, left] = family.draw(draws, index);
      testsupport::Placement const placement = testsupport::seededCutPlacement(draws, index);
      SCOPED_TRACE(std::string(family.name) + ", seed " + std::to_string(seed) + ", case " + std::to_string(index) +
                   ": " + placement.name);
      kernel::CutOperands arguments, tools;
      ASSERT_TRUE(arguments.add(joined(placed(mesh, placement)), std::nullopt));
      ASSERT_TRUE(tools.add(joined(placed(opening, placement)), std::nullopt));
      expectRightWhereTheKernelIsRight(arguments, tools, left);
    }
  }
}

TEST(GeometryKernelBooleanLimits, AStackOfBoxesTheKernelCutWithAPieceLeftStandingIsCutRightOrReported) {
  // A stack of four boxes, each on the one below, under an opening through
  // the middle two, turned 0.3 rad about (1, 2, 3) and rounded to 1e-6, as
  // the draws of stacks once gave it: the kernel cut it leaving a piece of
  // the opening standing, which only the faces inside the opening told. Its
  // coordinates written out, so that no change to the draws loses it.
  struct Box {
    _3d::Point l, h;
    bool triangles;
  };
  Box const boxes[] = {
      {{0x1.5b2710395fe22p-4, 0x1.ae0e76f2486p-10, 0.0}, {0x1.959a509c91a1ap-1, 0x1.a844d3e15a15cp-1, 0x1.7d67f498189ddp-2}, true},
      {{0x1.eb9053b81e6b6p-3, 0x1.3301aab191568p-2, 0x1.7d67f498189ddp-2},
       {0x1.a89b620224124p-1, 0x1.f8bed99cff8d1p-1, 0x1.90904ff197126p-1},
       false},
      {{0x1.3302c8010c125p-3, 0x1.beb831d29bba9p-4, 0x1.90904ff197126p-1},
       {0x1.f0df28a461d48p-1, 0x1.d2a733884204p-1, 0x1.837e072e372bdp+0},
       false},
      {{0x1.9e8526b6b638ep-5, 0x1.924bf6dce2d56p-6, 0x1.837e072e372bdp+0},
       {0x1.80dfd61945d5ap-1, 0x1.a199806ba749bp-1, 0x1.bce52fae78913p+0},
       true}};
  _3d::Point const ol{0x1.e50151b7b8b1fp-2, -0.1, 0x1.4a4dbe14ed0c7p-2}, oh{0x1.60b997f341885p-1, 1.1, 0x1.d84a410dce9eap-1};
  std::vector<kernel::PolygonLoops> mesh;
  double left = 0.0;
  for (auto const& [l, h, triangles] : boxes) {
    mesh = mesh + (triangles ? boxTriangles(l, h) : testsupport::polygonsOf(testsupport::boxQuads(l, h)));
    auto const overlap = [](double a0, double a1, double b0, double b1) {
      return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
    };
    left += (h.x - l.x) * (h.y - l.y) * (h.z - l.z) -
            overlap(l.x, h.x, ol.x, oh.x) * overlap(l.y, h.y, ol.y, oh.y) * overlap(l.z, h.z, ol.z, oh.z);
  }
  testsupport::Placement const placement{"", testsupport::turnedAndMoved(gp_Dir(1, 2, 3), 0.3), 1e-6};
  kernel::CutOperands arguments, tools;
  ASSERT_TRUE(arguments.add(joined(placed(mesh, placement)), std::nullopt));
  ASSERT_TRUE(tools.add(joined(placed(boxTriangles(ol, oh), placement)), std::nullopt));
  expectRightWhereTheKernelIsRight(arguments, tools, left);
}

TEST(GeometryKernelBooleanLimits, BooleansOfFewFlatPartsNeedNoWorkerAnyOtherRunsInOne) {
  // Operands of at most 150 faces, all planes, and 450 edges, all lines, are
  // cut, joined or shared on the calling thread, where a worker would cost
  // more than the operation; curved faces, or more faces (where the kernel's
  // steps that never ask whether to go on can run away), go to a worker. A
  // chain of unions of boxes, each union taking the last one's result, needs
  // no worker while it holds few parts.
  auto const wall = joined(boxTriangles({0, 0, 0}, {4, 0.2, 3}));
  // `count` openings 0.1 wide through the wall, each of 6 faces and 12 edges.
  auto const openings = [](int count) {
    std::vector<kernel::PolygonLoops> polygons;
    for (int i = 0; i < count; ++i) polygons = polygons + boxTriangles({0.1 + 0.15 * i, -0.1, 1}, {0.2 + 0.15 * i, 0.3, 2});
    return joined(polygons);
  };
  TopoDS_Shape const cylinder =
      BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(2, -0.1, 1.5), gp_Dir(0, 1, 0)), 0.5, 0.4).Solid();
  struct Row {
    char const* name;
    TopoDS_Shape argument, tool;
    double volume;
    bool apart;
  };
  Row const rows[] = {
      {"a wall mesh and an opening mesh", wall, joined(boxTriangles({1, -0.1, 0}, {2, 0.3, 2.1})), 2.4 - 0.42, false},
      {"a wall mesh and 24 openings (150 faces)", wall, openings(24), 2.4 - 24 * 0.02, false},
      {"a wall mesh and 25 openings (156 faces)", wall, openings(25), 2.4 - 25 * 0.02, true},
      {"a wall mesh and a round opening", wall, cylinder, 2.4 - std::numbers::pi * 0.25 * 0.2, true},
  };
  for (auto const& row : rows) {
    SCOPED_TRACE(row.name);
    kernel::CutOperands arguments, tools;
    ASSERT_TRUE(arguments.add(row.argument, std::nullopt));
    ASSERT_TRUE(tools.add(row.tool, std::nullopt));
    auto const runsBefore = kernel::booleanRunsApart();
    TopoDS_Shape const result = kernel::cut(arguments, tools, kernel::cutOptions(arguments, tools, 1e-6));
    ASSERT_FALSE(result.IsNull());
    EXPECT_NEAR(volumeOf(result), row.volume, 1e-6);
    EXPECT_EQ(kernel::booleanRunsApart() - runsBefore, row.apart ? 1u : 0u);
  }
  {
    // A box whose every face is a grid of 40x40 squares (19,200 triangles):
    // exact, its triangles join into six plane faces, cut here; turned, moved
    // about 1e5 and rounded to 1e-5, they stay thousands of faces, where the
    // kernel's steps that never ask whether to go on run for seconds, and
    // every operation of the cut, whichever way made it, runs in a worker.
    // Under no budget, so that where it runs never hangs on the clock.
    testsupport::Placement const far{
        "", testsupport::turnedAndMoved(gp_Dir(-0.006595, 0.883292, -0.468777), 4.937489227,
                                        gp_Vec(9772.055, 87128.796, -94564.831)),
        1e-5};
    testsupport::Placement const exact{"", gp_Trsf(), 0.0};
    for (auto const* placement : {&exact, &far}) {
      SCOPED_TRACE(placement == &exact ? "a wall of 40x40 squares a face" : "the same turned, moved and rounded");
      bool const apart = placement == &far;
      TopoDS_Shape const grid = joined(placed(testsupport::boxGrid({0, 0, 0}, {4, 0.3, 2}, 40), *placement));
      EXPECT_EQ(faceCount({grid}) > kernel::largestFlatFaceCountHere, apart);
      kernel::CutOperands arguments, tools;
      ASSERT_TRUE(arguments.add(grid, std::nullopt));
      ASSERT_TRUE(tools.add(joined(placed(boxTriangles({1, -0.1, 0.5}, {2, 0.4, 1.5}), *placement)), std::nullopt));
      kernel::BooleanOptions options = kernel::cutOptions(arguments, tools);
      EXPECT_EQ(options.apart, apart);
      options.budget = std::chrono::milliseconds::max();
      auto const operations = kernel::kernelOperations();
      auto const runsBefore = kernel::booleanRunsApart();
      TopoDS_Shape const result = kernel::cut(arguments, tools, options);
      ASSERT_FALSE(result.IsNull());
      // Rounding moves each face by at most sqrt(3)/2 of the grid.
      EXPECT_NEAR(volumeOf(result), 2.4 - 0.3, 1e-9 + testsupport::roundingVolumeBound(placement->grid, 19.6 + 4.0));
      auto const ran = kernel::kernelOperations() - operations;
      EXPECT_GE(ran, 1u);
      EXPECT_EQ(kernel::booleanRunsApart() - runsBefore, apart ? ran : 0u);
    }
  }
  {
    SCOPED_TRACE("a chain of unions of six boxes, each overlapping the last");
    auto const runsBefore = kernel::booleanRunsApart();
    TopoDS_Shape chain = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 1, 1, 1).Solid();
    for (int i = 1; i < 6; ++i) {
      TopoDS_Shape const next = BRepPrimAPI_MakeBox(gp_Pnt(0.5 * i, 0.25 * i, 0), 1, 1, 1).Solid();
      chain = kernel::fuse(chain, next, kernel::pairOptions(chain, next), "failed", "null");
      ASSERT_FALSE(chain.IsNull());
    }
    EXPECT_NEAR(volumeOf(chain), 6 - 5 * 0.5 * 0.75, 1e-9);
    EXPECT_EQ(kernel::booleanRunsApart(), runsBefore);
  }
  {
    SCOPED_TRACE("the union of a box and a cylinder");
    auto const runsBefore = kernel::booleanRunsApart();
    TopoDS_Shape const box = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 4, 0.2, 3).Solid();
    TopoDS_Shape const both = kernel::fuse(box, cylinder, kernel::pairOptions(box, cylinder), "failed", "null");
    ASSERT_FALSE(both.IsNull());
    EXPECT_NEAR(volumeOf(both), 2.4 + std::numbers::pi * 0.25 * 0.2, 1e-6);
    EXPECT_EQ(kernel::booleanRunsApart(), runsBefore + 1);
  }
}

namespace {

/// A sphere of radius 1 as a closed mesh of `bands` bands of `segments`
/// triangles' pairs (fans at the poles): 2 segments (bands - 1) triangles,
/// no two in one plane.
std::vector<kernel::PolygonLoops> sphereMesh(std::size_t bands, std::size_t segments) {
  auto const at = [&](std::size_t band, std::size_t i) {
    double const polar = std::numbers::pi * static_cast<double>(band) / static_cast<double>(bands);
    // Every other ring turned half a segment, so that no two triangles
    // lie in one plane and joining keeps each a face of its own.
    double const around =
        2 * std::numbers::pi * (static_cast<double>(i % segments) + 0.5 * static_cast<double>(band % 2)) /
        static_cast<double>(segments);
    return _3d::Point{std::sin(polar) * std::cos(around), std::sin(polar) * std::sin(around), std::cos(polar)};
  };
  std::vector<kernel::PolygonLoops> polygons;
  for (std::size_t band = 0; band < bands; ++band)
    for (std::size_t i = 0; i < segments; ++i) {
      if (band + 1 < bands) polygons.push_back({{at(band, i), at(band + 1, i), at(band + 1, i + 1)}});
      if (band > 0) polygons.push_back({{at(band, i), at(band + 1, i + 1), at(band, i + 1)}});
    }
  return polygons;
}

/// A sphere mesh of 109,312 triangles, joined once for the tests below.
TopoDS_Shape const& largeSphere() {
  static TopoDS_Shape const sphere = joined(sphereMesh(245, 224));
  return sphere;
}

}  // namespace

TEST(GeometryKernelBooleanLimits, TheChecksBeforeAndAfterTheKernelGiveUpAtTheDeadlineOfTheOperationTheyServe) {
  // Each walk over a mesh of 100,000 triangles that the checks of a cut make
  // before the kernel runs (the bounds of the result's volume) and after
  // (its volume, the points a right cut keeps and takes, the result's
  // faces) gives up once the deadline its thread runs under has passed.
  TopoDS_Shape const& sphere = largeSphere();
  ASSERT_GE(faceCount({sphere}), 100'000u);
  kernel::CutOperands arguments, tools;
  arguments.add(sphere, std::nullopt);
  tools.add(kernel::makeBox(axisBox({-0.2, -2, -0.2}, 0.4, 4, 0.4)), std::nullopt);
  auto const sphereRead = testsupport::operandsRead({sphere}), toolsRead = testsupport::operandsRead(tools.shapes);
  auto const witnesses = kernel::cutWitnesses(sphereRead, toolsRead, 1e-6);
  auto const limits = kernel::resultLimits({sphere, tools.shapes.front()}, 0.0);
  struct Walk {
    char const* name;
    std::function<void()> walk;
  };
  Walk const walks[] = {
      {"the bounds of a cut's volume", [&] { kernel::cutVolumeRuledOut(arguments, tools, 0.0, 1.0); }},
      {"a result's volume", [&] { kernel::enclosedVolume(sphere); }},
      {"the operands read for the checks of a cut", [&] { testsupport::operandsRead({sphere}); }},
      {"the points a right cut keeps and takes", [&] { kernel::cutWitnesses(sphereRead, toolsRead, 1e-6); }},
      {"whether a result keeps and takes them", [&] { kernel::witnessFault(sphere, witnesses, 1e-6); }},
      {"a result's faces", [&] { kernel::resultFault(sphere, limits); }},
  };
  for (auto const& w : walks) {
    SCOPED_TRACE(w.name);
    EXPECT_NO_THROW(w.walk());
    kernel::WalkDeadline const passed(kernel::BooleanClock::now() - std::chrono::seconds(1));
    EXPECT_THROW(w.walk(), kernel::DeadlinePassed);
  }
}

TEST(GeometryKernelBooleanLimits, ACutOfAMeshOfAHundredThousandTrianglesUnderAShortBudgetIsReportedStopped) {
  // The budget counts from the call to the return: the checks before and
  // after the kernel walk under it, in a worker or on the calling thread.
  // What is held is the stop and its report; how far past the budget the
  // call returns is a figure of the machine and its load, for a bench.
  TopoDS_Shape const& sphere = largeSphere();
  kernel::CutOperands arguments, tools;
  arguments.add(sphere, std::nullopt);
  tools.add(kernel::makeBox(axisBox({-0.2, -2, -0.2}, 0.4, 4, 0.4)), std::nullopt);
  for (bool const apart : {true, false}) {
    SCOPED_TRACE(apart ? "in a worker" : "on the calling thread");
    kernel::forgetBooleanStops();
    kernel::BooleanOptions options = kernel::cutOptions(arguments, tools);
    options.apart = apart;
    options.budget = std::chrono::milliseconds(100);
    ScopedRecorder recorder;
    TopoDS_Shape const result = kernel::cut(arguments, tools, options);
    EXPECT_TRUE(result.IsNull());
    EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{std::string(kernel::texts::booleanStopped)});
  }
}
