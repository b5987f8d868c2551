// Generation of a whole project through a host's drawing interface: every
// product in a host object of its own and in the spatial order, walls cut by
// their openings with outward faces, styles reaching the host also for cut
// items, axis lines never cut, ports with their symbols, boundaries under
// their spaces; and what happens with broken input.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <gp_Trsf.hxx>
#include <BRepBuilderAPI_Transform.hxx>

#include "Core/Kernel/KxRelAggregates.h"
#include "Document.h"
#include "GenerationFixtures.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "KxDrawInterfaceWrapper.h"
#include "KxGenerateParam.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Generate/Draw/Material.h"

namespace {

using namespace testsupport::generation;
using zol::kx::DrawStatus;
using zol::kx::KxDrawInterfaceWrapper;
using zol::kx::KxGenerateParams;

/// A kernel box given by its lower corner and sizes, moved by a matrix.
TopoDS_Shape kernelBox(Box const& b, _3d::Matrix const& placement = _3d::Matrix()) {
  TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(b.x, b.y, b.z), b.dx, b.dy, b.dz).Shape();
  gp_Trsf move;
  auto const x = placement.xAxis(), y = placement.yAxis(), z = placement.zAxis();
  auto const o = placement.origin();
  move.SetValues(x.x, y.x, z.x, o.x, x.y, y.y, z.y, o.y, x.z, y.z, z.z, o.z);
  return BRepBuilderAPI_Transform(box, move, true).Shape();
}

/// A wall with its openings cut out, as the kernel makes it directly.
TopoDS_Shape cutWall(_3d::Matrix const& placement, std::vector<Box> const& openings) {
  TopoDS_Shape wall = kernelBox(Building::wallBox, placement);
  for (auto const& opening : openings) wall = BRepAlgoAPI_Cut(wall, kernelBox(opening, placement)).Shape();
  return wall;
}

class Generation : public ::testing::Test {
protected:
  CurrentProcessor const processor;

  /// Generates the building's project through a wrapper around the host.
  void generate(bool portSymbols = true) { generate(model, host, portSymbols); }
  void generate(Building& building, RecordingHost& target, bool portSymbols = true) {
    KxDrawInterfaceWrapper wrapper(target);
    KxGenerateParams params(wrapper, handles, status, *building.data, nullptr, nullptr, nullptr);
    params.drawPortSymbols = portSymbols;
    building.project->generate(params);
  }

  Building model;
  RecordingHost host;
  Handles handles;
  DrawStatus status;
};

}  // namespace

TEST_F(Generation, EveryProductIsBegunAndEndedOnceInTheSpatialOrder) {
  generate();
  // Contained elements before their storey, an element's openings before the
  // element, its ports after it; aggregated parts after their whole, a
  // space's boundaries before the space.
  std::vector<std::string> expected;
  for (char const* name : {"site", "building", "opening A", "wall A", "window", "opening B1", "opening B2", "wall B",
                           "slab", "element", "port", "storey", "boundary", "space"}) {
    expected.push_back(std::string("start ") + name);
    expected.push_back(std::string("stop ") + name);
  }
  EXPECT_EQ(host.log, expected);
}

TEST_F(Generation, WallsAreCutByTheirOpeningsWithOutwardFaces) {
  generate();
  struct Case {
    char const* wall;
    _3d::Matrix placement;
    std::vector<Box> openings;
  };
  _3d::Matrix const storey = translation(0, 0, 3);
  for (auto const& c : {Case{"wall A", storey, {Building::openingBoxes[0]}},
                        Case{"wall B", _3d::Matrix({8, 0, 3}, {0, 1, 0}, {0, 0, 1}),
                             {Building::openingBoxes[1], Building::openingBoxes[2]}}}) {
    auto const& drawn = host.drawn[c.wall];
    ASSERT_FALSE(drawn.faceSets.empty()) << c.wall;
    double const expected = Building::wallBox.volume() - Building::openingVolumeInWall() * c.openings.size();
    EXPECT_NEAR(enclosedVolume(drawn.faceSets), expected, 1e-6) << c.wall;
    EXPECT_EQ(facesNotPointingOut(drawn.faceSets, cutWall(c.placement, c.openings)), 0) << c.wall;
  }
  // The other bodies are whole and in place.
  EXPECT_NEAR(enclosedVolume(host.drawn["slab"].faceSets), Building::slabBox.volume(), 1e-6);
  EXPECT_NEAR(enclosedVolume(host.drawn["window"].faceSets), 0.2, 1e-6);
  EXPECT_NEAR(enclosedVolume(host.drawn["space"].faceSets), Building::spaceBox.volume(), 1e-6);
  EXPECT_EQ(facesNotPointingOut(host.drawn["slab"].faceSets, kernelBox(Building::slabBox, storey)), 0);
}

TEST_F(Generation, TheWindowIsDrawnInsideItsOpening) {
  generate();
  auto const window = boundsOf(host.drawn["window"]);
  // Opening A in model coordinates: x 1..2, y -0.1..0.4, z 3.5..5.5.
  std::array<double, 6> const opening{1, -0.1, 3.5, 2, 0.4, 5.5};
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(window[i], opening[i] - 1e-9) << i;
    EXPECT_LE(window[i + 3], opening[i + 3] + 1e-9) << i;
  }
}

TEST_F(Generation, StylesReachTheHostAlsoForCutItems) {
  generate();
  auto const& wall = host.drawn["wall A"];
  ASSERT_FALSE(wall.materials.empty());
  for (auto const& material : wall.materials) {
    ASSERT_TRUE(material);
    EXPECT_EQ(material->getSurfaceColor(), (draw::Color{1.0f, 0.0f, 0.0f}));
  }
}

TEST_F(Generation, AxisLinesAreNeverCut) {
  generate();
  auto const& lines = host.drawn["wall A"].lines;
  ASSERT_EQ(lines.size(), 1u) << "the axis of a wall with an opening is drawn as it is";
  EXPECT_EQ(lines.front().front(), (_3d::Point{0, 0.15, 3}));
  EXPECT_EQ(lines.front().back(), (_3d::Point{5, 0.15, 3}));
}

TEST_F(Generation, ThePortSymbolStandsAtThePortInsideItsObject) {
  generate();
  auto const& port = host.drawn["port"];
  ASSERT_FALSE(port.faceSets.empty()) << "the symbol is drawn inside the port's own object";
  auto const bounds = boundsOf(port);
  // The port stands at (2.5, 4.25, 3.25); the cone is 0.05 high along z with radius 0.02.
  EXPECT_NEAR(bounds[0], 2.48, 1e-3);
  EXPECT_NEAR(bounds[3], 2.52, 1e-3);
  EXPECT_NEAR(bounds[1], 4.23, 1e-3);
  EXPECT_NEAR(bounds[4], 4.27, 1e-3);
  EXPECT_NEAR(bounds[2], 3.25, 1e-9);
  EXPECT_NEAR(bounds[5], 3.30, 1e-9);
  ASSERT_TRUE(port.materials.back());
  EXPECT_EQ(port.materials.back()->getSurfaceColor(), (draw::Color{0.0f, 0.0f, 1.0f})) << "a pipe port is blue";

  Building plain;
  RecordingHost without;
  generate(plain, without, false);
  EXPECT_TRUE(without.drawn["port"].faceSets.empty()) << "no symbol unless asked for";
  EXPECT_EQ(std::count(without.log.begin(), without.log.end(), std::string("start port")), 1);
}

TEST_F(Generation, TheSpaceBoundaryIsDrawnUnderItsSpace) {
  generate();
  auto const& lines = host.drawn["boundary"].lines;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines.front().front(), (_3d::Point{0, 1, 3}));
  EXPECT_EQ(lines.front().back(), (_3d::Point{4, 1, 3}));
}

TEST_F(Generation, NothingIsDrawnTwiceAndADecompositionCycleEnds) {
  // The slab is also a part of the building and of the wall; the wall is a
  // part of its own part.
  model.aggregate(model.building, model.slab);
  model.aggregate(model.wallA, model.slab);
  model.aggregate(model.slab, model.wallA);
  generate();
  for (char const* name : {"slab", "wall A"})
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), std::string("start ") + name), 1) << name;
  EXPECT_NEAR(enclosedVolume(host.drawn["slab"].faceSets), Building::slabBox.volume(), 1e-6);
}

TEST_F(Generation, TheDocumentDrawsTheProjectThroughAWrappedHost) {
  zol::kx::document::Document const document(model.data);
  document.generate(host);
  EXPECT_EQ(std::count_if(host.log.begin(), host.log.end(), [](auto const& e) { return e.rfind("start", 0) == 0; }), 14);
  EXPECT_TRUE(host.open.empty());
  EXPECT_NEAR(enclosedVolume(host.drawn["wall B"].faceSets),
              Building::wallBox.volume() - 2 * Building::openingVolumeInWall(), 1e-6);
  EXPECT_TRUE(host.drawn["port"].faceSets.empty()) << "the document draws no port symbols";
}

TEST_F(Generation, BrokenInputDrawsWhatCanBeDrawnAndNeverCrashes) {
  struct Case {
    char const* name;
    void (*spoil)(Building&);
    // What wall A then encloses.
    double wallVolume;
    std::vector<std::string> reported;
  };
  double const whole = Building::wallBox.volume();
  double const cut = whole - Building::openingVolumeInWall();
  Case const cases[] = {
      {"an opening without representation", [](Building& b) { b.openingA->clearRepresentation(); }, whole, {}},
      {"an opening whose cut fails",
       [](Building& b) {
         auto const solid = std::dynamic_pointer_cast<zol::kx::resource::geometricmodel::KxExtrudedAreaSolid>(
             Building::bodyItem(*b.openingA));
         solid->setDepth(0.0);
       },
       whole,
       {}},
      {"a representation without context",
       [](Building& b) { b.wallA->Representation()->Representations().front()->setContextOfItems(nullptr); }, cut, {}},
      // Drawn where the caller stands; the opening stays where the wall was, so nothing is cut.
      {"a wall without placement", [](Building& b) { b.wallA->clearObjectPlacement(); }, whole, {}},
  };
  for (auto const& c : cases) {
    Building model;
    RecordingHost host;
    c.spoil(model);
    zol::assert::ScopedRecorder const recorder;
    generate(model, host);
    EXPECT_TRUE(host.open.empty()) << c.name;
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), std::string("start wall A")), 1) << c.name;
    EXPECT_NEAR(enclosedVolume(host.drawn["wall A"].faceSets), c.wallVolume, 1e-6) << c.name;
    EXPECT_NEAR(enclosedVolume(host.drawn["wall B"].faceSets), whole - 2 * Building::openingVolumeInWall(), 1e-6)
        << c.name << ": the rest is drawn";
    std::vector<std::string> messages;
    for (auto const& report : recorder.reports()) messages.push_back(report.message);
    for (auto const& expected : c.reported)
      EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                              [&](std::string const& m) { return m.rfind(expected, 0) == 0; }))
          << c.name << ": " << expected;
  }
}

TEST_F(Generation, EmptyModelsAndModelsWithoutProjectDrawNothing) {
  auto const empty = std::make_shared<zol::kx::Data>();
  auto const withoutProject = std::make_shared<zol::kx::Data>();
  withoutProject->entityAddNew<zol::kx::shared::buildingelements::KxWall>();
  for (auto const& data : {empty, withoutProject}) {
    RecordingHost plain;
    zol::kx::document::Document const document(data);
    document.generate(plain);
    EXPECT_TRUE(plain.log.empty());
    EXPECT_TRUE(plain.drawn.empty());
  }
}
