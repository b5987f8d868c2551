// Openings given as prisms that reach beyond their wall (the kernel is handed
// them cut down to the wall's span along their axis): the real gable wall
// with its round window of two prisms whose caps lie on each other inside the
// wall, drawn by the processor's clipping task, and a family of walls turned
// and moved as exporters place them, cut by prisms of a few to many sides
// that pass through, end inside, stop flush or meet another inside; each
// volume against its closed form, with no report. Pieces of one prism given
// in any order are merged into one over their span, and prisms that are not
// pieces of it are left as they are. Openings of rounded meshes, trimmed to
// their wall or oblique through it, are cut to solids the kernel's checker
// accepts, with no report, and every tool made of their rounded corners is
// one it accepts.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <algorithm>

#include <TopTools_IndexedMapOfShape.hxx>
#include <TopExp.hxx>
#include <gp_Pln.hxx>
#include <gp_Vec.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Surface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include "FaceSetMeasures.h"
#include "GableWall.h"
#include "GeometryKernel/BooleanChecks.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "GeometryKernel/CutPrisms.h"
#include "GeometryKernel/EnclosedVolume.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/Sewing.h"
#include "JoinedPolygons.h"
#include "KxComplexGeometryTask.h"
#include "KxParams.h"
#include "MeshFixtures.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
using zol::assert::ScopedRecorder;
using Point = zol::math::_3d::Point;

/// The cut as asked, drawn to `left` within a rounding, valid, with no
/// report; the shape drawn.
TopoDS_Shape expectDrawnRight(kernel::CutOperands const& arguments, kernel::CutOperands const& tools, double left,
                              double bound = 2e-5) {
  ScopedRecorder recorder;
  TopoDS_Shape result = kernel::cut(arguments, tools, kernel::cutOptions(arguments, tools));
  EXPECT_TRUE(recorder.reports().empty()) << (recorder.reports().empty() ? "" : recorder.reports().front().message);
  if (result.IsNull()) {
    ADD_FAILURE() << "nothing drawn";
    return result;
  }
  EXPECT_TRUE(BRepCheck_Analyzer(result).IsValid());
  EXPECT_NEAR(testsupport::volumeOf(result), left, bound);
  return result;
}

TEST(GeometryKernelCutPrisms, TheGableWallWithItsRoundWindowIsDrawnToItsVolumeWithNoReport) {
  using testsupport::gable::Window;
  zol::kx::KxParams const params(zol::math::CurveDiscretization{0.001, 8, 256});
  for (Window const window : {Window::full, Window::onePrism, Window::thirtyTwoSides, Window::none}) {
    SCOPED_TRACE(static_cast<int>(window));
    auto const wall = testsupport::gable::wall(window);
    ScopedRecorder recorder;
    auto const runsBefore = kernel::booleanRunsApart();
    zol::kx::KxImplicitClippingTask const task(params, wall.body, wall.placement, wall.openings);
    auto const result = task.process();
    auto const* faceSets = dynamic_cast<zol::kx::KxPolygonalFaceSetResult const*>(result.get());
    ASSERT_NE(faceSets, nullptr);
    EXPECT_NEAR(testsupport::enclosedVolume(faceSets->faceSets), testsupport::gable::volume(window), 1e-8);
    EXPECT_TRUE(recorder.reports().empty());
    // The window's two prisms merged into one are a wall and one opening of
    // plane faces few enough to cut without a worker.
    EXPECT_EQ(kernel::booleanRunsApart(), runsBefore);
  }
}

/// A prism over a regular polygon of `sides` corners of radius `radius`
/// about (x, z) in the plane y = 0, from y0 to y1, its side edges along
/// (leanX, 1, leanZ), its faces facing outwards.
std::vector<kernel::PolygonLoops> prism(std::size_t sides, double radius, double x, double z, double y0, double y1,
                                        double turn, double leanX = 0.0, double leanZ = 0.0) {
  auto const corner = [&](std::size_t i, double y) {
    double const a = turn + 2.0 * std::numbers::pi * static_cast<double>(i % sides) / static_cast<double>(sides);
    return Point{x + radius * std::cos(a) + leanX * y, y, z + radius * std::sin(a) + leanZ * y};
  };
  std::vector<kernel::PolygonLoops> polygons;
  std::vector<Point> low, high;
  for (std::size_t i = 0; i < sides; ++i) {
    low.push_back(corner(i, y0));
    high.push_back(corner(sides - i, y1));
    polygons.push_back({{corner(i, y0), corner(i, y1), corner(i + 1, y1), corner(i + 1, y0)}});
  }
  polygons.push_back({low});
  polygons.push_back({high});
  return polygons;
}

/// The area of the regular polygon of `sides` corners of radius `radius`.
double regularArea(std::size_t sides, double radius) {
  double const n = static_cast<double>(sides);
  return 0.5 * n * radius * radius * std::sin(2.0 * std::numbers::pi / n);
}

/// The kernel shape of polygons joined as a face set joins them.
TopoDS_Shape joined(std::vector<kernel::PolygonLoops> const& polygons) {
  return kernel::shapeFromPolygons(polygons, zol::kx::reports::geometrychecks::tessellation);
}

/// The wall 4 x 0.3 x 3 (y from 0 to 0.3) as a mesh of its six sides.
std::vector<kernel::PolygonLoops> wallMesh() {
  std::vector<kernel::PolygonLoops> wall;
  for (auto const& quad : testsupport::boxQuads({0, 0, 0}, {4, 0.3, 3})) wall.push_back({quad});
  return wall;
}

TEST(GeometryKernelCutPrisms, PrismOpeningsReachingBeyondTheirWallCutWhatTheyHoldOfIt) {
  // A wall 4 x 0.3 x 3 (y from 0 to 0.3) as a mesh of its six sides, turned
  // and moved at random and rounded to nothing or 1e-9; an opening of one
  // prism over a polygon of 3 to 130 sides along y, through the wall (each
  // end beyond it, or flush with it), ending inside it, or of two prisms of
  // the same polygon meeting inside the wall, given in either order. The
  // wall keeps all but the polygon's area times the depth the opening
  // covers.
  std::uint64_t const seed = testsupport::testSeed(20261219);
  auto const only = testsupport::testCase();
  for (std::uint64_t index = 0; index < 48; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    auto const placement = testsupport::randomPlacement(draws, draws.coin() ? 1e3 : 10.0, draws.coin() ? 1e-9 : 0.0);
    std::size_t const sides = 3 + draws.below(128);
    double const radius = draws.between(0.1, 0.6), x = draws.between(1.0, 3.0), z = draws.between(0.8, 2.2);
    double const turn = draws.between(0.0, 1.0);
    auto const beyond = [&] { return draws.chance(0.2) ? 0.0 : draws.between(0.01, 0.5); };
    double const y0 = -beyond(), y1 = 0.3 + beyond();
    std::size_t const shape = draws.below(3);
    std::vector<std::vector<kernel::PolygonLoops>> openings;
    double depth = 0.3;
    if (shape == 0) {
      openings.push_back(prism(sides, radius, x, z, y0, y1, turn));
    } else if (shape == 1) {
      double const end = draws.between(0.05, 0.25);
      openings.push_back(prism(sides, radius, x, z, y0, end, turn));
      depth = end;
    } else {
      double const middle = draws.between(0.05, 0.25);
      openings.push_back(prism(sides, radius, x, z, y0, middle, turn));
      openings.push_back(prism(sides, radius, x, z, middle, y1, turn));
    }
    if (draws.coin()) std::reverse(openings.begin(), openings.end());
    std::string const name = placement.name + ", " + std::to_string(sides) + " sides, shape " + std::to_string(shape) +
                             ", case " + std::to_string(index) + " of seed " + std::to_string(seed);
    SCOPED_TRACE(name);
    kernel::CutOperands arguments, tools;
    ASSERT_TRUE(arguments.add(joined(testsupport::placed(wallMesh(), placement)), std::nullopt));
    for (auto const& opening : openings) ASSERT_TRUE(tools.add(joined(testsupport::placed(opening, placement)), std::nullopt));
    double const polygon = regularArea(sides, radius);
    ScopedRecorder recorder;
    TopoDS_Shape const result = kernel::cut(arguments, tools, kernel::cutOptions(arguments, tools));
    ASSERT_FALSE(result.IsNull());
    EXPECT_NEAR(testsupport::volumeOf(result), 3.6 - polygon * depth, 1e-6);
    EXPECT_TRUE(recorder.reports().empty());
  }
}


TEST(GeometryKernelCutPrisms, ABlindPrismCutDownKeepsItsBottomCapAmongTheFacesOnTheGivenPrism) {
  // The wall above less a prism of 8 to 130 sides from inside it (y0 0.05
  // to 0.25) to beyond its back face, turned, moved and rounded: cut down
  // to the wall, the prism keeps its bottom where it was (the niche's
  // bottom, which the wall keeps); the faces made on the given prism are
  // its sides and that cap, the cap's corners on the given bottom's plane,
  // and a cut by the prism cut down, judged against the prism as given
  // with those faces known for it, passes.
  std::uint64_t const seed = testsupport::testSeed(20261231);
  auto const only = testsupport::testCase();
  for (std::uint64_t index = 0; index < 12; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    auto const placement = testsupport::randomPlacement(draws, draws.coin() ? 1e3 : 10.0, draws.coin() ? 1e-9 : 0.0);
    std::size_t const sides = 8 + draws.below(123);
    double const radius = draws.between(0.1, 0.6), x = draws.between(1.0, 3.0), z = draws.between(0.8, 2.2);
    double const y0 = draws.between(0.05, 0.25), y1 = 0.3 + draws.between(0.01, 0.5);
    SCOPED_TRACE(placement.name + ", " + std::to_string(sides) + " sides, case " + std::to_string(index) +
                 " of seed " + std::to_string(seed));
    TopoDS_Shape const wall = joined(testsupport::placed(wallMesh(), placement));
    TopoDS_Shape const given = joined(testsupport::placed(prism(sides, radius, x, z, y0, y1, 0.0), placement));
    std::vector<TopoDS_Shape> made;
    std::vector<TopoDS_Shape> const within = kernel::prismsWithinArguments({wall}, {given}, 1e-5, &made);
    ASSERT_EQ(within.size(), 1u);
    ASSERT_EQ(made.size(), 1u);
    // The given bottom's plane: through the placed centre of the bottom,
    // across the placed axis.
    Point const bottom = placement({x, y0, z});
    gp_Vec const axis = gp_Vec(0, 1, 0).Transformed(placement.move);
    gp_Pln const bottomPlane(gp_Pnt(bottom.x, bottom.y, bottom.z), gp_Dir(axis));
    std::size_t faces = 0, onBottom = 0;
    for (TopExp_Explorer face(made.front(), TopAbs_FACE); face.More(); face.Next()) {
      ++faces;
      bool all = true;
      for (TopExp_Explorer corner(face.Current(), TopAbs_VERTEX); corner.More() && all; corner.Next())
        all = bottomPlane.Distance(BRep_Tool::Pnt(TopoDS::Vertex(corner.Current()))) <= 1e-6;
      onBottom += all ? 1 : 0;
    }
    EXPECT_EQ(faces, sides + 1);
    EXPECT_EQ(onBottom, 1u);
    kernel::BooleanRun run{kernel::BooleanKind::cut, 0.0, true, {wall}, within, kernel::resultLimits({wall, given}, 0.0)};
    kernel::KernelOutcome const outcome = kernel::performBoolean(run, kernel::BooleanClock::time_point::max());
    TopoDS_Shape const& result = outcome.shape;
    ASSERT_FALSE(result.IsNull());
    EXPECT_NEAR(testsupport::volumeOf(result), 3.6 - regularArea(sides, radius) * (0.3 - y0), 1e-6);
    kernel::ResultLimits limits = kernel::resultLimits({wall, given}, 0.0);
    limits.removed = {given};
    limits.unions.push_back({made.front(), {0}});
    EXPECT_EQ(kernel::resultFault(result, limits), kernel::ResultFault::none);
  }
}

TEST(GeometryKernelCutPrisms, PiecesOfOnePrismMergeIntoOneOverTheirSpanWhateverTheirOrder) {
  // An opening along y over a polygon of 8 to 130 sides given as two to
  // four prisms, each from one cut of its span to the next or overlapping
  // the next, each given either way up, beside prisms that are not pieces of
  // it: one of the same polygon a little beyond its end, one of the polygon
  // turned, one of the polygon moved across, one of a smaller polygon
  // within it. All turned and moved at random and rounded to nothing or
  // 1e-9, in an order drawn at random and again reversed: the pieces become
  // one solid of the polygon's area times the whole span, the others stay
  // as they were, the same whatever the order.
  std::uint64_t const seed = testsupport::testSeed(20261220);
  auto const only = testsupport::testCase();
  for (std::uint64_t index = 0; index < 48; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    auto const placement = testsupport::randomPlacement(draws, draws.coin() ? 1e3 : 10.0, draws.coin() ? 1e-9 : 0.0);
    std::size_t const sides = 8 + draws.below(123);
    double const radius = draws.between(0.1, 0.6), x = draws.between(1.0, 3.0), z = draws.between(0.8, 2.2);
    double const turn = draws.between(0.0, 1.0);
    std::size_t const pieces = 2 + draws.below(3);
    std::vector<double> cuts{draws.between(-0.5, 0.0)};
    for (std::size_t i = 0; i < pieces; ++i) cuts.push_back(cuts.back() + draws.between(0.05, 0.4));
    std::vector<std::vector<kernel::PolygonLoops>> openings;
    for (std::size_t i = 0; i < pieces; ++i) {
      double const low = cuts[i], high = cuts[i + 1] + (draws.chance(0.3) && i + 1 < pieces ? 0.03 : 0.0);
      openings.push_back(draws.coin() ? prism(sides, radius, x, z, low, high, turn)
                                      : testsupport::reversed(prism(sides, radius, x, z, high, low, turn)));
    }
    double const polygon = regularArea(sides, radius);
    double const span = cuts.back() - cuts.front();
    std::vector<double> others;
    auto const other = [&](std::vector<kernel::PolygonLoops> const& polygons, double volume) {
      openings.push_back(polygons);
      others.push_back(volume);
    };
    double const beyond = cuts.back() + 0.01;
    other(prism(sides, radius, x, z, beyond, beyond + 0.2, turn), polygon * 0.2);
    other(prism(sides, radius, x, z, cuts[0], cuts[1], turn + 0.5 * 2.0 * std::numbers::pi / static_cast<double>(sides)),
          polygon * (cuts[1] - cuts[0]));
    other(prism(sides, radius, x + 0.001, z, cuts[1], cuts[2], turn), polygon * (cuts[2] - cuts[1]));
    other(prism(sides, 0.5 * radius, x, z, cuts[0], cuts[2], turn), 0.25 * polygon * (cuts[2] - cuts[0]));
    std::string const name = placement.name + ", " + std::to_string(sides) + " sides, " + std::to_string(pieces) +
                             " pieces, case " + std::to_string(index) + " of seed " + std::to_string(seed);
    SCOPED_TRACE(name);
    std::vector<TopoDS_Shape> tools;
    for (auto const& opening : openings)
      tools.push_back(kernel::shapeFromPolygons(testsupport::placed(opening, placement),
                                                zol::kx::reports::geometrychecks::tessellation));
    for (auto const& tool : tools) ASSERT_FALSE(tool.IsNull());
    draws.shuffle(tools);
    std::vector<TopoDS_Shape> reversed(tools.rbegin(), tools.rend());
    std::vector<double> expected = others;
    expected.push_back(polygon * span);
    std::sort(expected.begin(), expected.end());
    for (auto const* given : {&tools, &reversed}) {
      std::vector<TopoDS_Shape> const merged = kernel::mergedPrisms(*given, 1e-6);
      ASSERT_EQ(merged.size(), expected.size());
      std::vector<double> volumes;
      for (auto const& shape : merged) volumes.push_back(testsupport::volumeOf(shape));
      std::sort(volumes.begin(), volumes.end());
      for (std::size_t i = 0; i < volumes.size(); ++i) EXPECT_NEAR(volumes[i], expected[i], 1e-8) << i;
    }
  }
}

/// A wall 4 long and 3 high whose face y = 0 is upright and whose other
/// face, y = 0.3 + slope x, leans: its volume is 3 (1.2 + 8 slope).
std::vector<kernel::PolygonLoops> leaningWall(double slope) {
  auto const p = [](double x, double z) { return Point{x, 0.0, z}; };
  auto const q = [slope](double x, double z) { return Point{x, 0.3 + slope * x, z}; };
  return {{{p(0, 0), p(4, 0), p(4, 3), p(0, 3)}}, {{q(0, 0), q(0, 3), q(4, 3), q(4, 0)}},
          {{p(0, 0), q(0, 0), q(4, 0), p(4, 0)}}, {{p(0, 3), p(4, 3), q(4, 3), q(0, 3)}},
          {{p(0, 0), p(0, 3), q(0, 3), q(0, 0)}}, {{p(4, 0), q(4, 0), q(4, 3), p(4, 3)}}};
}

TEST(GeometryKernelCutPrisms, PrismsThroughAWallArePunchedThroughItToTheVolumeTheyTake) {
  // A wall whose far face leans (slope up to 0.03, or none), turned and
  // moved at random and rounded to nothing or 1e-9, with one or two
  // openings apart, each a prism over a polygon of 8 to 130 sides whose side
  // edges lean along (a, 1, c), its caps beyond the wall or flush with its
  // upright face (and with the other where it does not lean). Each opening
  // takes its polygon's area A times the wall's depth over the polygon's
  // centre x0 along its edges: A (0.3 + slope x0) / (1 - slope a). The
  // punched solid is one the kernel's checker accepts, of the wall's six
  // faces and the openings' sides; the library's cut draws the same.
  std::uint64_t const seed = testsupport::testSeed(20261221);
  auto const only = testsupport::testCase();
  for (std::uint64_t index = 0; index < 48; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    auto const placement = testsupport::randomPlacement(draws, draws.coin() ? 1e3 : 10.0, draws.coin() ? 1e-9 : 0.0);
    double const slope = draws.chance(0.3) ? 0.0 : draws.between(-0.03, 0.03);
    std::size_t const openings = 1 + draws.below(2);
    double removed = 0.0;
    std::size_t sidesInAll = 0;
    std::vector<std::vector<kernel::PolygonLoops>> prisms;
    for (std::size_t k = 0; k < openings; ++k) {
      std::size_t const sides = 8 + draws.below(123);
      double const radius = draws.between(0.1, 0.6), x = (openings == 1 ? 2.0 : 1.0 + 2.0 * k) + draws.between(-0.1, 0.1);
      double const z = draws.between(0.9, 2.1), turn = draws.between(0.0, 1.0);
      bool const leans = draws.coin();
      double const a = leans ? draws.between(-0.3, 0.3) : 0.0, c = leans ? draws.between(-0.3, 0.3) : 0.0;
      double const y0 = draws.chance(0.3) ? 0.0 : -draws.between(0.01, 0.5);
      double const far = 0.3 + 4.0 * std::abs(slope);
      double const y1 = slope == 0.0 && !leans && draws.chance(0.3) ? 0.3 : far + draws.between(0.01, 0.5);
      prisms.push_back(prism(sides, radius, x, z, y0, y1, turn, a, c));
      removed += regularArea(sides, radius) * (0.3 + slope * x) / (1.0 - slope * a);
      sidesInAll += sides;
    }
    SCOPED_TRACE(placement.name + ", slope " + std::to_string(slope) + ", " + std::to_string(openings) +
                 " openings, case " + std::to_string(index) + " of seed " + std::to_string(seed));
    auto const join = [&](std::vector<kernel::PolygonLoops> const& polygons) {
      return kernel::shapeFromPolygons(testsupport::placed(polygons, placement),
                                       zol::kx::reports::geometrychecks::tessellation);
    };
    kernel::CutOperands arguments, tools;
    ASSERT_TRUE(arguments.add(join(leaningWall(slope)), std::nullopt));
    for (auto const& opening : prisms) ASSERT_TRUE(tools.add(join(opening), std::nullopt));
    double const expected = 3.0 * (1.2 + 8.0 * slope) - removed;
    for (bool const reversed : {false, true}) {
      std::vector<TopoDS_Shape> given = tools.shapes;
      if (reversed) std::reverse(given.begin(), given.end());
      auto const found = kernel::punchedThrough(arguments.shapes, given, 1e-6);
      ASSERT_TRUE(found.has_value());
      TopoDS_Shape const& punched = found->shape;
      EXPECT_TRUE(BRepCheck_Analyzer(punched).IsValid());
      // What checks a cut's result takes it: none of its faces lies inside an
      // opening (those on an opening's sides keep its planes), and the
      // faces it holes or makes pass the kernel's checker.
      kernel::ResultLimits limits = kernel::resultLimits({arguments.shapes.front(), given.front()}, 0.0);
      limits.removed = given;
      EXPECT_EQ(kernel::resultFault(punched, limits, found->kept), kernel::ResultFault::none);
      EXPECT_NEAR(testsupport::volumeOf(punched), expected, 1e-7);
      std::size_t faces = 0;
      for (TopExp_Explorer face(punched, TopAbs_FACE); face.More(); face.Next()) ++faces;
      EXPECT_EQ(faces, 6 + sidesInAll);
      // Of the wall's six faces, those that no opening passes through are
      // kept as they were: its two holed faces are not.
      EXPECT_EQ(found->kept.Extent(), 4);
    }
    ScopedRecorder recorder;
    TopoDS_Shape const result = kernel::cut(arguments, tools, kernel::cutOptions(arguments, tools));
    ASSERT_FALSE(result.IsNull());
    EXPECT_NEAR(testsupport::volumeOf(result), expected, 1e-7);
    EXPECT_TRUE(recorder.reports().empty());
  }
}

/// An opening of 64 sides through the wall 4 x 0.3 x 3 as exporters give
/// it, drawn from a seed: trimmed (along y, reaching 1 beyond both faces) or
/// oblique (its side edges 1 to 30 degrees off y, its caps across y beyond
/// the wall or flush with it), its sides quadrilaterals or triangles, the
/// wall of quadrilaterals or triangles, all turned about any axis, moved and
/// rounded to 1e-6. The shear leaves the volume the opening takes its
/// polygon's area times the wall's depth.
struct RoundedOpening {
  std::string name;
  TopoDS_Shape wall, opening;
  /// The opening as two prisms meeting at a drawn depth inside the wall.
  std::vector<TopoDS_Shape> pieces;
  double area = 0.0;  ///< of the opening's polygon, across y
  double y0 = 0.0, y1 = 0.0;  ///< where its caps lie
  double left = 0.0;  ///< of the wall cut by the opening
  /// How far the rounding of the corners may move a volume from its closed
  /// form: a face moves by up to the half diagonal of the rounding's step,
  /// over the wall's and the opening's surfaces (the wall alone, rounded,
  /// is 1e-5 off 3.6 under some seeds), and never less than 1e-5.
  double slack = 1e-5;
};

RoundedOpening roundedOpening(std::uint64_t seed, std::uint64_t index) {
  testsupport::Draws draws(seed, index);
  bool const oblique = index % 2 == 1;
  double const rounding = 1e-6;
  auto const placement = testsupport::randomPlacement(draws, draws.coin() ? 1e3 : 10.0, rounding);
  double const radius = draws.between(0.1, 0.6), x = draws.between(1.0, 3.0), z = draws.between(0.9, 2.1);
  double const turn = draws.between(0.0, 1.0);
  double a = 0.0, c = 0.0, y0 = -1.0, y1 = 1.3;
  std::string name = "trimmed";
  if (oblique) {
    double const degrees = draws.between(1.0, 30.0), towards = draws.between(0.0, 2.0 * std::numbers::pi);
    a = std::tan(degrees * std::numbers::pi / 180.0) * std::cos(towards);
    c = std::tan(degrees * std::numbers::pi / 180.0) * std::sin(towards);
    y0 = draws.chance(0.3) ? 0.0 : -draws.between(0.01, 1.0);
    y1 = draws.chance(0.3) ? 0.3 : 0.3 + draws.between(0.01, 1.0);
    name = "oblique by " + std::to_string(degrees) + " degrees, caps at y " + std::to_string(y0) + " and " +
           std::to_string(y1);
  }
  bool const triangles = draws.coin();
  double const middle = draws.between(0.05, 0.25);
  auto const mesh = [&](double from, double to) {
    auto polygons = prism(64, radius, x, z, from, to, turn, a, c);
    if (!triangles) return polygons;
    std::vector<kernel::PolygonLoops> split;
    for (auto const& polygon : polygons) {
      auto const& loop = polygon.front();
      if (loop.size() != 4) {
        split.push_back(polygon);
        continue;
      }
      split.push_back({{loop[0], loop[1], loop[2]}});
      split.push_back({{loop[0], loop[2], loop[3]}});
    }
    return split;
  };
  std::vector<kernel::PolygonLoops> wall;
  if (draws.coin()) {
    for (auto const& quad : testsupport::boxQuads({0, 0, 0}, {4, 0.3, 3})) wall.push_back({quad});
  } else {
    wall = testsupport::boxTriangles({0, 0, 0}, {4, 0.3, 3});
  }
  auto const join = [&](std::vector<kernel::PolygonLoops> const& polygons) {
    return kernel::shapeFromPolygons(testsupport::placed(polygons, placement),
                                     zol::kx::reports::geometrychecks::tessellation);
  };
  RoundedOpening drawn;
  drawn.name = name + (triangles ? ", sides of triangles, " : ", sides of quadrilaterals, ") + placement.name +
               ", case " + std::to_string(index) + " of seed " + std::to_string(seed);
  drawn.wall = join(wall);
  drawn.opening = join(mesh(y0, y1));
  drawn.pieces = {join(mesh(y0, middle)), join(mesh(middle, y1))};
  drawn.area = regularArea(64, radius);
  drawn.y0 = y0;
  drawn.y1 = y1;
  drawn.left = 3.6 - drawn.area * 0.3;
  double surface = 0.0;
  for (TopoDS_Shape const& shape : {drawn.wall, drawn.opening}) {
    GProp_GProps properties;
    BRepGProp::SurfaceProperties(shape, properties);
    surface += properties.Mass();
  }
  drawn.slack = std::max(drawn.slack, surface * std::sqrt(3.0) / 2.0 * rounding);
  return drawn;
}

TEST(GeometryKernelCutPrisms, TrimmedAndObliqueOpeningsOfRoundedMeshesCutToValidSolids) {
  // Each cut of a rounded wall by a rounded opening of 64 sides (as drawn
  // above) is a solid the kernel's checker accepts, of the volume the
  // opening leaves, with nothing reported: an opening straight through a
  // wall always has its cut, so no report stands in for it.
  std::uint64_t const seed = testsupport::testSeed(20261223);
  auto const only = testsupport::testCase();
  for (std::uint64_t index = 0; index < 96; ++index) {
    if (only && *only != index) continue;
    RoundedOpening const drawn = roundedOpening(seed, index);
    SCOPED_TRACE(drawn.name);
    kernel::CutOperands arguments, tools;
    ASSERT_TRUE(arguments.add(drawn.wall, std::nullopt));
    ASSERT_TRUE(tools.add(drawn.opening, std::nullopt));
    expectDrawnRight(arguments, tools, drawn.left, std::max(2e-5, drawn.slack));
  }
}

TEST(GeometryKernelCutPrisms, ToolsMadeOfRoundedCornersAreValidAsMade) {
  // The openings drawn above cut down to the wall's span, their two pieces
  // merged into one, and each punched through the wall, their prisms found
  // within the distance tolerance (1e-6) and within ten times it (which
  // finds every prism of corners rounded to 1e-6): every solid
  // made is one the kernel's checker accepts, of its volume in closed form,
  // the polygon's area times the depth along y it spans (a cap moved onto
  // the wall's face or left where it was, the pieces' whole span, the
  // wall's depth taken from the wall).
  std::uint64_t const seed = testsupport::testSeed(20261224);
  auto const only = testsupport::testCase();
  std::size_t trimmed = 0, merged = 0, punched = 0;
  for (std::uint64_t index = 0; index < 48; ++index) {
    if (only && *only != index) continue;
    RoundedOpening const drawn = roundedOpening(seed, index);
    for (double const tolerance : {1e-6, 1e-5}) {
      SCOPED_TRACE(drawn.name + ", prisms found within " + std::to_string(tolerance));
      std::vector<TopoDS_Shape> const within =
          kernel::prismsWithinArguments({drawn.wall}, {drawn.opening}, tolerance);
      if (!within.empty()) {
        ++trimmed;
        ASSERT_EQ(within.size(), 1u);
        EXPECT_TRUE(BRepCheck_Analyzer(within.front()).IsValid());
        double const volume = testsupport::volumeOf(within.front());
        double nearest = std::numeric_limits<double>::infinity();
        for (double const bottom : {0.0, drawn.y0})
          for (double const top : {0.3, drawn.y1})
            if (bottom != drawn.y0 || top != drawn.y1)
              nearest = std::min(nearest, std::abs(volume - drawn.area * (top - bottom)));
        EXPECT_LE(nearest, drawn.slack) << volume;
      }
      std::vector<TopoDS_Shape> const one = kernel::mergedPrisms(drawn.pieces, tolerance);
      if (!one.empty()) {
        ++merged;
        ASSERT_EQ(one.size(), 1u);
        EXPECT_TRUE(BRepCheck_Analyzer(one.front()).IsValid());
        EXPECT_NEAR(testsupport::volumeOf(one.front()), drawn.area * (drawn.y1 - drawn.y0), drawn.slack);
      }
      auto const holed =
          kernel::punchedThrough({drawn.wall}, within.empty() ? std::vector{drawn.opening} : within, tolerance);
      if (holed) {
        ++punched;
        EXPECT_TRUE(BRepCheck_Analyzer(holed->shape).IsValid());
        EXPECT_NEAR(testsupport::volumeOf(holed->shape), drawn.left, drawn.slack);
      }
    }
  }
  // Tools of each kind were made (under the fixed seed and every other
  // tried, some 30 trimmed, all merged and some 50 punched of 96).
  if (!only) {
    EXPECT_GT(trimmed, 0u);
    EXPECT_GT(merged, 0u);
    EXPECT_GT(punched, 0u);
  }
}

TEST(GeometryKernelCutPrisms, AWindowOfTwoPiecesSparesItsRevealsAcrossBothAndStillRefusesEitherPiecesMaterialKept) {
  // The openings drawn above as their two pieces meeting inside the wall,
  // merged and cut down to the wall, and punched through it: the reveals
  // lie on the sides of the prism cut down, which lie on the merged prism's
  // sides, across both pieces, on neither's own faces. Judged against the
  // pieces as given, with the merged prism and the sides cut down known for
  // their union, the punched wall passes; kept with either piece's material inside
  // the wall as a solid of its own (the common part of the wall and that
  // piece, a face of which lies inside the piece across the wall's face) it
  // is refused for reaching into a tool, here and through the gate of the
  // cut as asked.
  std::uint64_t const seed = testsupport::testSeed(20261225);
  auto const only = testsupport::testCase();
  std::size_t judged = 0, cutDown = 0;
  for (std::uint64_t index = 0; index < 48; ++index) {
    if (only && *only != index) continue;
    RoundedOpening const drawn = roundedOpening(seed, index);
    SCOPED_TRACE(drawn.name);
    // Only pieces reaching past both of the wall's faces leave each a face
    // of its material kept inside it; prisms of triangles are no prisms.
    if (!(drawn.y0 < 0.0 && drawn.y1 > 0.3)) continue;
    // Found within ten times the rounding, which finds every prism of
    // corners rounded to 1e-6.
    double const tolerance = 1e-5;
    kernel::MergedPrisms const merged = kernel::mergedPrismPieces(drawn.pieces, tolerance);
    if (merged.tools.empty()) continue;
    ASSERT_EQ(merged.tools.size(), 1u);
    ASSERT_EQ(merged.pieces.size(), 1u);
    EXPECT_EQ(merged.pieces.front(), (std::vector<std::size_t>{0, 1}));
    std::vector<TopoDS_Shape> sides;
    std::vector<TopoDS_Shape> within = kernel::prismsWithinArguments({drawn.wall}, merged.tools, tolerance, &sides);
    if (within.empty()) within = merged.tools;
    // Every side of the prism cut down is a face of it, and each of its
    // corners lies on a side's plane of the merged prism, within the
    // rounding the corners were placed with.
    TopTools_IndexedMapOfShape withinFaces;
    TopExp::MapShapes(within.front(), TopAbs_FACE, withinFaces);
    std::vector<gp_Pln> mergedPlanes;
    for (TopExp_Explorer face(merged.tools.front(), TopAbs_FACE); face.More(); face.Next())
      mergedPlanes.push_back(BRepAdaptor_Surface(TopoDS::Face(face.Current())).Plane());
    // (Where the merged prism lies within the wall already, it is cut by
    // as it is.)
    if (!sides.empty()) {
      ++cutDown;
      std::size_t onMerged = 0;
      ASSERT_EQ(sides.size(), 1u);
      for (TopExp_Explorer face(sides.front(), TopAbs_FACE); face.More(); face.Next()) {
        EXPECT_TRUE(withinFaces.Contains(face.Current()));
        bool on = false;
        for (gp_Pln const& plane : mergedPlanes) {
          bool all = true;
          for (TopExp_Explorer corner(face.Current(), TopAbs_VERTEX); corner.More() && all; corner.Next())
            all = plane.Distance(BRep_Tool::Pnt(TopoDS::Vertex(corner.Current()))) <= 10.0 * tolerance;
          on = on || all;
        }
        onMerged += on ? 1 : 0;
      }
      EXPECT_GE(onMerged, 64u);
    }
    // An oblique opening whose column meets the wall's faces too near their
    // edges is left to the kernel, not punched: nothing here to spare.
    auto const punched = kernel::punchedThrough({drawn.wall}, within, tolerance);
    if (!punched) continue;
    ++judged;
    EXPECT_NEAR(testsupport::volumeOf(punched->shape), drawn.left, drawn.slack);
    kernel::ResultLimits limits = kernel::resultLimits({drawn.wall, drawn.pieces[0], drawn.pieces[1]}, 0.0);
    limits.removed = drawn.pieces;
    limits.unions.push_back({merged.tools.front(), merged.pieces.front()});
    if (!sides.empty()) limits.unions.push_back({sides.front(), merged.pieces.front()});
    EXPECT_EQ(kernel::resultFault(punched->shape, limits, punched->kept), kernel::ResultFault::none);
    kernel::CutOperands arguments, tools;
    ASSERT_TRUE(arguments.add(drawn.wall, std::nullopt));
    for (auto const& piece : drawn.pieces) ASSERT_TRUE(tools.add(piece, std::nullopt));
    for (std::size_t kept = 0; kept < 2; ++kept) {
      SCOPED_TRACE("the material of piece " + std::to_string(kept) + " kept");
      BRepAlgoAPI_Common common(drawn.wall, drawn.pieces[kept]);
      ASSERT_TRUE(common.IsDone());
      ASSERT_GT(testsupport::volumeOf(common.Shape()), 0.01 * drawn.area * 0.3);
      BRep_Builder builder;
      TopoDS_Compound both;
      builder.MakeCompound(both);
      builder.Add(both, punched->shape);
      builder.Add(both, common.Shape());
      EXPECT_EQ(kernel::resultFault(both, limits, punched->kept), kernel::ResultFault::insideRemoved);
      ScopedRecorder recorder;
      EXPECT_FALSE(kernel::cutResultPasses(arguments, tools, both, 0.0));
    }
    // The cut as asked draws the punched wall, with no report.
    TopoDS_Shape const result = expectDrawnRight(arguments, tools, drawn.left, std::max(2e-5, drawn.slack));
    if (result.IsNull()) continue;
    EXPECT_TRUE(kernel::cutResultPasses(arguments, tools, result, 0.0));
  }
  if (!only) {
    EXPECT_GT(judged, 0u);
    EXPECT_GT(cutDown, 0u);
  }
}

TEST(GeometryKernelCutPrisms, PrismsThatDoNotPassCleanlyThroughAWallAreLeftToTheKernel) {
  // The wall 4 x 0.3 x 3 of upright faces, turned and moved. Each row's
  // openings do not pass through it so that a hole in two faces is the
  // cut: none is punched, and the library's cut takes the volume given
  // where the row knows it (a negative one where it does not).
  struct Row {
    char const* name;
    std::vector<std::vector<kernel::PolygonLoops>> openings;
    double removed;
  };
  double const a16 = regularArea(16, 0.4), a7 = regularArea(7, 0.4);
  std::vector<Row> const rows{
      {"ends inside the wall", {prism(16, 0.4, 2.0, 1.5, -0.2, 0.15, 0.1)}, a16 * 0.15},
      {"a cap a hair inside the wall", {prism(16, 0.4, 2.0, 1.5, 1e-4, 0.5, 0.1)}, a16 * (0.3 - 1e-4)},
      {"crosses the wall's top", {prism(16, 0.4, 2.0, 2.8, -0.2, 0.5, 0.1)}, -1.0},
      {"grazes the wall's top", {prism(16, 0.4, 2.0, 3.0 - 0.4 * std::cos(std::numbers::pi / 16.0), -0.2, 0.5,
                                       std::numbers::pi / 2.0 + std::numbers::pi / 16.0)}, a16 * 0.3},
      {"overlaps another", {prism(16, 0.4, 2.0, 1.5, -0.2, 0.5, 0.1), prism(16, 0.4, 2.5, 1.5, -0.2, 0.5, 0.1)}, -1.0},
      {"within another", {prism(16, 0.4, 2.0, 1.5, -0.2, 0.5, 0.1), prism(16, 0.2, 2.0, 1.5, -0.2, 0.5, 0.1)},
       a16 * 0.3},
      {"of seven sides", {prism(7, 0.4, 2.0, 1.5, -0.2, 0.5, 0.1)}, a7 * 0.3},
      {"misses the wall", {prism(16, 0.4, 5.0, 1.5, -0.2, 0.5, 0.1)}, 0.0},
  };
  testsupport::Draws draws(20261222, 0);
  auto const placement = testsupport::randomPlacement(draws, 10.0, 0.0);
  std::vector<kernel::PolygonLoops> wall;
  for (auto const& quad : testsupport::boxQuads({0, 0, 0}, {4, 0.3, 3})) wall.push_back({quad});
  auto const join = [&](std::vector<kernel::PolygonLoops> const& polygons) {
    return kernel::shapeFromPolygons(testsupport::placed(polygons, placement),
                                     zol::kx::reports::geometrychecks::tessellation);
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.name);
    kernel::CutOperands arguments, tools;
    ASSERT_TRUE(arguments.add(join(wall), std::nullopt));
    for (auto const& opening : row.openings) ASSERT_TRUE(tools.add(join(opening), std::nullopt));
    EXPECT_FALSE(kernel::punchedThrough(arguments.shapes, tools.shapes, 1e-6).has_value());
    if (row.removed < 0.0) continue;
    TopoDS_Shape const result = kernel::cut(arguments, tools, kernel::cutOptions(arguments, tools));
    ASSERT_FALSE(result.IsNull());
    EXPECT_NEAR(testsupport::volumeOf(result), 3.6 - row.removed, 1e-7);
  }
  // A solid with a curved face is not punched either.
  std::vector<TopoDS_Shape> const drum{BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(2, 0, 1.5), gp_Dir(0, 1, 0)), 1.0, 0.3).Shape()};
  EXPECT_FALSE(kernel::punchedThrough(drum, {join(prism(16, 0.4, 2.0, 1.5, -0.2, 0.5, 0.1))}, 1e-6).has_value());
}

}  // namespace
