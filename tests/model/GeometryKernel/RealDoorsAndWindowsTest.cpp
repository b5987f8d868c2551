// Doors and windows of real models given as one closed face set of touching
// parts: each is joined into its parts whatever the winding of its faces,
// turned and rounded as exported, and its lower half is cut away as an
// opening cuts it, with nothing reported, for nothing is wrong with them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <gp_Lin.hxx>
#include <gp_Vec.hxx>

#include "CutCases.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/EnclosedVolume.h"
#include "JoinedPolygons.h"
#include "RealDoorAndWindow.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
using testsupport::Polygons;

/// The volume the polygons enclose, each loop a fan about its first corner
/// (the divergence theorem; holes run against their outline): the sum of
/// the parts' volumes where they touch and wind alike.
double enclosedVolume(Polygons const& polygons) {
  double volume = 0.0;
  for (auto const& polygon : polygons)
    for (auto const& loop : polygon)
      for (std::size_t i = 1; i + 1 < loop.size(); ++i) {
        auto const& a = loop[0];
        auto const& b = loop[i];
        auto const& c = loop[i + 1];
        volume += (a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x)) / 6.0;
      }
  return volume;
}

struct RealCase {
  std::string name;
  Polygons polygons;
  gp_Trsf placement;
  testsupport::Opening opening;
  double whole, cut, tolerance;
  /// Whether the kernel's checker is asked too: not where rounding left
  /// corners off their faces' planes by up to ten times the distance
  /// tolerance (the checker holds every vertex to its own).
  bool checked;
};

std::vector<RealCase> realCases() {
  using namespace testsupport;
  Polygons const door = door2740.polygonsOf();
  Polygons const window = window23024.polygonsOf();
  // Turned by 17 degrees and rounded to 1e-5, the window's corners moved by
  // up to 0.87e-5 across faces of about 3 m2 in all.
  return {{"the door as given", door, door2740Placement, door2740Opening, enclosedVolume(door), door2740CutVolume, 1e-8, true},
          {"the door wound the other way", door2740.polygonsOf(true), door2740Placement, door2740Opening,
           enclosedVolume(door), door2740CutVolume, 1e-8, true},
          {"the window turned 17 degrees and rounded to 1e-5", window, window23024Placement, window23024Opening,
           enclosedVolume(window), window23024CutVolume, 3e-5, false},
          {"the window wound the other way", window23024.polygonsOf(true), window23024Placement, window23024Opening,
           enclosedVolume(window), window23024CutVolume, 3e-5, false}};
}

TEST(RealDoorsAndWindows, TouchingPartsOfOneFaceSetAreJoinedIntoSolidsWithNothingReported) {
  for (auto const& c : realCases()) {
    SCOPED_TRACE(c.name);
    auto const joined = testsupport::join(c.polygons, c.checked);
    EXPECT_GE(joined.solids, 2);
    EXPECT_EQ(joined.shells, 0);
    if (c.checked) EXPECT_TRUE(joined.valid);
    EXPECT_NEAR(joined.volume, c.whole, c.tolerance);
    EXPECT_TRUE(joined.reports.empty()) << ::testing::PrintToString(joined.reports);
  }
}

TEST(RealDoorsAndWindows, TheOpeningCutsTheLowerHalfAwayWithNothingReported) {
  for (auto const& c : realCases()) {
    SCOPED_TRACE(c.name);
    zol::assert::ScopedRecorder const recorder;
    TopoDS_Shape const joined = testsupport::joinedShape(c.polygons);
    ASSERT_FALSE(joined.IsNull());
    // The opening is given in the model's coordinates: it is brought into
    // the face set's, where the mesh is joined and cut.
    auto const& [l, h] = c.opening;
    TopoDS_Shape const box = BRepPrimAPI_MakeBox(gp_Pnt(l[0], l[1], l[2]), gp_Pnt(h[0], h[1], h[2])).Solid();
    TopoDS_Shape const opening = BRepBuilderAPI_Transform(box, c.placement.Inverted(), true).Shape();
    kernel::CutOperands arguments, tools;
    ASSERT_TRUE(arguments.add(joined, std::nullopt));
    ASSERT_TRUE(tools.add(opening, std::nullopt));
    TopoDS_Shape const cut = kernel::cut(arguments, tools, kernel::cutOptions(arguments, tools));
    ASSERT_FALSE(cut.IsNull());
    EXPECT_NEAR(testsupport::volumeOf(cut), c.cut, c.tolerance);
    std::vector<std::string> messages;
    for (auto const& report : recorder.reports()) messages.push_back(report.message);
    EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
  }
}

TEST(RealDoorsAndWindows, TheWallTurnedAndRoundedIsCutByItsDoorsOpeningValidWithNothingReported) {
  // The wall as its file gives it, and the two boxes of its door's opening
  // moved from their placement into the wall's, as the geometry processor
  // moves an opening: the kernel's cut leaves an edge whose tolerance does
  // not cover how far its line lies off its face's plane, which is mended,
  // so that the cut is drawn, valid to the kernel's checker, in a worker and
  // on the calling thread alike.
  using namespace testsupport;
  TopoDS_Shape const wall = joinedShape(wall17040.polygonsOf());
  gp_Trsf const toWall = wall17040Placement.Inverted() * wall17040OpeningPlacement;
  std::vector<TopoDS_Shape> const opening{joinedShape(wall17040OpeningFront.polygonsOf()).Moved(toWall),
                                          joinedShape(wall17040OpeningBack.polygonsOf()).Moved(toWall)};
  ASSERT_FALSE(wall.IsNull());
  EXPECT_NEAR(testsupport::volumeOf(wall), enclosedVolume(wall17040.polygonsOf()), 1e-9);
  // A line along the opening's depth through its middle, 1 m up, from its
  // front's face to its back's (0.24 either side of the face the two boxes
  // share, the wall between): a right cut holds no face across it.
  gp_Dir const depth(0.07017, -0.22951, 0.0);
  gp_Pnt const middle(-0.019335, 0.129375, 1.0);
  gp_Lin const through = gp_Lin(middle.Translated(-0.24 * gp_Vec(depth)), depth).Transformed(toWall);
  struct Place {
    char const* name;
    kernel::BooleanPlace place;
  };
  for (Place const place : {Place{"in a worker", kernel::BooleanPlace::workers},
                            Place{"on the calling thread", kernel::BooleanPlace::callingThread}}) {
    SCOPED_TRACE(place.name);
    kernel::setBooleanPlace(place.place);
    kernel::CutOperands arguments, tools;
    ASSERT_TRUE(arguments.add(wall, std::nullopt));
    for (auto const& part : opening) ASSERT_TRUE(tools.add(part, std::nullopt));
    zol::assert::ScopedRecorder const recorder;
    TopoDS_Shape const cut = kernel::cut(arguments, tools, kernel::cutOptions(arguments, tools));
    kernel::setBooleanPlace(kernel::BooleanPlace::workers);
    std::vector<std::string> messages;
    for (auto const& report : recorder.reports()) messages.push_back(report.message);
    ASSERT_FALSE(cut.IsNull()) << ::testing::PrintToString(messages);
    EXPECT_TRUE(BRepCheck_Analyzer(cut).IsValid());
    EXPECT_NEAR(testsupport::volumeOf(cut), wall17040CutVolume, 1e-4);
    EXPECT_NEAR(testsupport::areaOf(cut), wall17040CutArea, 5e-3) << "a mouth drawn shut";
    IntCurvesFace_ShapeIntersector hits;
    hits.Load(cut, 1e-7);
    hits.Perform(through, 0.0, 0.48);
    EXPECT_TRUE(hits.IsDone() && hits.NbPnt() == 0) << "a face across the opening";
    EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
  }
}

}  // namespace
