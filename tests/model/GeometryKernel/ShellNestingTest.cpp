// How a result's shells nest and which way its solids face, as the kernel
// reads them. A holder with a room and a part in the room's corner, less an
// opening into the room, is drawn valid to the kernel's checker or refused,
// here and in a worker alike; shells sharing a face are refused as the
// checker refuses them. Each solid of a result is read outward by the
// kernel's classifier (a point a metre outside its box told outside): a
// rounded mesh comb's eleven teeth and base less a slot along its gaps'
// floor, and a solid turned inside out, refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <BRepAlgoAPI_BuilderAlgo.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Compound.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Solid.hxx>

#include "CutCases.h"
#include "CutEndings.h"
#include "ElevationPrisms.h"
#include "GeometryKernel/BooleanChecks.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/FlatSolids.h"
#include "GeometryKernel/ResultSolids.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
namespace _3d = zol::math::_3d;
using testsupport::operator+;
using testsupport::placementOf;

/// A box as 12 triangles or 6 quadrilaterals.
testsupport::Polygons boxOf(_3d::Point const& low, _3d::Point const& high, bool quads) {
  return quads ? testsupport::polygonsOf(testsupport::boxQuads(low, high)) : testsupport::boxMesh(low, high);
}

/// The shell of `shape` (one shell).
TopoDS_Shape shellOf(TopoDS_Shape const& shape) {
  TopExp_Explorer shell(shape, TopAbs_SHELL);
  return shell.More() ? shell.Current() : TopoDS_Shape();
}

/// Whether the kernel's classifier tells the point a metre past the low
/// corner of the solid's box outside it.
bool toldOutside(TopoDS_Shape const& solid) {
  double low[3] = {1e300, 1e300, 1e300};
  for (TopExp_Explorer vertex(solid, TopAbs_VERTEX); vertex.More(); vertex.Next()) {
    gp_Pnt const point = BRep_Tool::Pnt(TopoDS::Vertex(vertex.Current()));
    for (int k = 0; k < 3; ++k) low[k] = std::min(low[k], point.Coord(k + 1));
  }
  BRepClass3d_SolidClassifier const classifier(solid, gp_Pnt(low[0] - 1.0, low[1] - 1.0, low[2] - 1.0), 1e-7);
  return classifier.State() == TopAbs_OUT;
}

}  // namespace

TEST(GeometryKernelShellNesting, AHolderWithAPartInItsRoomsCornerLessAnOpeningIntoTheRoomIsDrawnValidOrRefusedAlike) {
  // The mesh [0, 6]^3 about the room [1, 5]^3 (a void), and the part [1,
  // 2]^3 in the room's corner touching three of its faces, each solid an
  // argument, less the opening [3.5, 4.5] x [-1, 1.5] x [3.5, 4.5] through
  // the holder's wall into the room, missing the part: 216 - 64 - 1 + 1
  // left. Each mesh of triangles or quadrilaterals; turned about any axis,
  // moved up to 1e3 and rounded to 1e-5 (the first row as a hostile cut
  // gave it: drawn with the room kept as a void, the opening reaching it,
  // which the kernel's checker finds shells imbricated). Drawn valid to the
  // kernel's checker, within its closed form, or refused, in both places
  // alike.
  struct Row {
    testsupport::Placement placement;
    bool holderQuads, partQuads, openingQuads;
  };
  std::vector<Row> rows;
  testsupport::Placement const hostile = placementOf(gp_Dir(0.581692, -0.810158, -0.072651), 0.304609887,
                                                     gp_Vec(-555.391, 350.885, -102.317), 1e-5);
  for (int kinds = 0; kinds < 8; ++kinds) rows.push_back({hostile, (kinds & 1) != 0, (kinds & 2) != 0, (kinds & 4) != 0});
  rows.push_back({placementOf(gp_Dir(0.060285679265938578, -0.75688733006014264, -0.65075894651543065),
                              1.4282155829391379, gp_Vec(-165.51414257786823, 143.96355981848043, 22.265963506251918),
                              1e-5),
                  true, true, true});
  // Drawn under seed 72 as 153 for 152: the holder's solid wrapped round the
  // part besides the part's own solid, and closed by a face of two edges
  // lying on each other, which the checks did not read.
  rows.push_back({placementOf(gp_Dir(-0.20610756474178249, -0.95751150478387914, -0.20172106970448911),
                              3.6129128050330266, gp_Vec(-717.17878206114801, -56.195649871250048, 36.681021646252951),
                              1e-5),
                  false, false, true});
  std::uint64_t const seed = testsupport::testSeed(20271116);
  auto const only = testsupport::testCase();
  for (std::uint64_t index = 0; index < 8; ++index) {
    testsupport::Draws draws(seed, index);
    testsupport::Placement placement = testsupport::randomPlacement(draws, 1e3, 1e-5);
    placement.name = "case " + std::to_string(index) + ", seed " + std::to_string(seed) + ": " + placement.name;
    bool const holderQuads = draws.coin(), partQuads = draws.coin(), openingQuads = draws.coin();
    if (!only || *only == index) rows.push_back({placement, holderQuads, partQuads, openingQuads});
  }
  // The rounding moves each corner up to half the grid along each axis, and
  // the faces (the holder's 216 + 96, the part's 6, the opening's 12) with
  // them.
  double const within = 1e-7 + testsupport::roundingVolumeBound(1e-5, 216.0 + 96.0 + 6.0 + 12.0);
  for (Row const& row : rows) {
    SCOPED_TRACE(row.placement.name + (row.holderQuads ? ", holder of quadrilaterals" : ", holder of triangles") +
                 (row.partQuads ? ", part of quadrilaterals" : ", part of triangles") +
                 (row.openingQuads ? ", opening of quadrilaterals" : ", opening of triangles"));
    testsupport::Polygons const holder =
        boxOf({0, 0, 0}, {6, 6, 6}, row.holderQuads) + testsupport::reversed(boxOf({1, 1, 1}, {5, 5, 5}, row.holderQuads));
    kernel::CutOperands arguments, tools;
    ASSERT_TRUE(arguments.add(testsupport::joinedShape(testsupport::placed(holder, row.placement)), std::nullopt));
    ASSERT_TRUE(arguments.add(
        testsupport::joinedShape(testsupport::placed(boxOf({1, 1, 1}, {2, 2, 2}, row.partQuads), row.placement)),
        std::nullopt));
    ASSERT_TRUE(tools.add(testsupport::joinedShape(testsupport::placed(
                              boxOf({3.5, -1, 3.5}, {4.5, 1.5, 4.5}, row.openingQuads), row.placement)),
                          std::nullopt));
    testsupport::expectRightOrRefusedAlike(arguments, tools, 216.0 - 64.0 - 1.0 + 1.0, within);
  }
}

TEST(GeometryKernelShellNesting, AVoidSharingAFaceWithItsOuterShellIsRefusedAsTheKernelsCheckerRefusesIt) {
  // The cube [0, 6]^3 less a niche [3.5, 4.5] x [-1, 1] x [3.5, 4.5] whose
  // floor lies on the room [1, 5]^3's face, the two split together so that
  // they share that floor: a solid of the cube's shell about the room's,
  // 216 - 1 - 64 in volume, each shell closed, the floor in both, which the
  // kernel's checker finds shells imbricated. The same solid with the room
  // apart from the niche (its face at y = 1.5) is valid, and passes.
  for (double const roomFace : {1.0, 1.5}) {
    SCOPED_TRACE("the room's face at y = " + std::to_string(roomFace));
    TopoDS_Shape const cube = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(6, 6, 6)).Shape();
    TopoDS_Shape const niche = BRepPrimAPI_MakeBox(gp_Pnt(3.5, -1, 3.5), gp_Pnt(4.5, 1, 4.5)).Shape();
    TopoDS_Shape const holder = BRepAlgoAPI_Cut(cube, niche).Shape();
    TopoDS_Shape const room = BRepPrimAPI_MakeBox(gp_Pnt(1, roomFace, 1), gp_Pnt(5, 5, 5)).Shape();
    BRepAlgoAPI_BuilderAlgo split;
    TopTools_ListOfShape both;
    both.Append(holder);
    both.Append(room);
    split.SetArguments(both);
    split.Build();
    ASSERT_TRUE(split.IsDone());
    auto const image = [&](TopoDS_Shape const& shape) {
      TopTools_ListOfShape const& modified = split.Modified(shape);
      return shellOf(modified.IsEmpty() ? shape : modified.First());
    };
    TopoDS_Shape const outer = image(holder), inner = image(room);
    ASSERT_FALSE(outer.IsNull());
    ASSERT_FALSE(inner.IsNull());
    BRep_Builder builder;
    TopoDS_Solid solid;
    builder.MakeSolid(solid);
    builder.Add(solid, outer);
    builder.Add(solid, inner.Reversed());
    TopTools_IndexedMapOfShape outerFaces;
    TopExp::MapShapes(outer, TopAbs_FACE, outerFaces);
    int shared = 0;
    for (TopExp_Explorer face(inner, TopAbs_FACE); face.More(); face.Next()) shared += outerFaces.Contains(face.Current());
    double const left = 216.0 - 1.0 - 4.0 * (5.0 - roomFace) * 4.0;
    EXPECT_NEAR(testsupport::volumeOf(solid), left, 1e-9);
    bool const valid = BRepCheck_Analyzer(solid).IsValid();
    EXPECT_EQ(valid, roomFace != 1.0);
    EXPECT_EQ(shared, roomFace == 1.0 ? 1 : 0);
    kernel::ResultFault const fault = kernel::resultFault(solid, kernel::resultLimits({cube, niche}, 1e-6));
    EXPECT_EQ(fault == kernel::ResultFault::none, valid);
    EXPECT_EQ(kernel::solidsFault(solid, 1e-6) == kernel::ResultFault::none, valid);
  }
}

TEST(GeometryKernelShellNesting, EachSolidOfARoundedCombLessASlotIsReadOutwardOrTheCutRefused) {
  // A comb 4 x 2 of 20 teeth, the 19 gaps between them 0.5 deep and 1 mm
  // wide, 0.3 thick, a mesh of one polygon a face, less a slot mesh [0.5,
  // 3.5] x [-0.1, 0.4] x [1.2, 1.5] whose top lies along the gaps' floor:
  // the teeth over the slot stand apart on it, solids of their own. Turned
  // about any axis, moved up to 1e4 and rounded to 1e-5 (the first as a
  // hostile cut of a comb placed it, whose drawn result held a tooth the
  // kernel's classifier told inside from the infinite point and from points
  // a metre away). Drawn right, valid and each solid told outward by the
  // kernel's classifier from a metre outside its box, or refused, in both
  // places alike.
  int const teeth = 20;
  double const length = 4.0, depth = 0.5, gap = 1e-3;
  testsupport::Loop const comb = testsupport::combOutline(teeth, length, depth, gap);
  std::vector<testsupport::Placement> const placements = testsupport::fixedAndSeededPlacements(
      {placementOf(gp_Dir(-0.921253, -0.371992, 0.113641), 3.290474675, gp_Vec(-2064.760, -3710.053, 4888.111),
                   1e-5)},
      testsupport::testSeed(20271117), 4, 1e4, 1e-5);
  double const right = (length * 2 - (teeth - 1) * gap * depth) * 0.3 - (length - 1.0) * 0.3 * 0.3;
  // The rounding moves each corner up to half the grid along each axis, and
  // the faces of the comb and the slot (some 30 square metres) with them.
  double const within = testsupport::roundingVolumeBound(1e-5, 30.0);
  for (testsupport::Placement const& placement : placements) {
    SCOPED_TRACE(placement.name);
    kernel::CutOperands arguments, tools;
    ASSERT_TRUE(arguments.add(testsupport::joinedShape(testsupport::meshPrism({comb}, placement)), std::nullopt));
    ASSERT_TRUE(tools.add(testsupport::joinedShape(testsupport::placed(
                              testsupport::boxTriangles({0.5, -0.1, 1.2}, {length - 0.5, 0.4, 1.5}), placement)),
                          std::nullopt));
    testsupport::expectRightOrRefusedAlike(arguments, tools, right, within);
    kernel::BooleanOptions options = kernel::cutOptions(arguments, tools);
    options.budget = std::chrono::milliseconds::max();
    zol::assert::ScopedRecorder const recorder;
    TopoDS_Shape const drawn = kernel::cut(arguments, tools, options);
    if (drawn.IsNull()) continue;
    int solids = 0;
    for (TopExp_Explorer solid(drawn, TopAbs_SOLID); solid.More(); solid.Next(), ++solids)
      EXPECT_TRUE(toldOutside(solid.Current())) << "solid " << solids << " read inside out";
    EXPECT_GT(solids, 1);
  }
}

TEST(GeometryKernelShellNesting, ASolidTurnedInsideOutIsReadSoAndRefused) {
  // The box [0, 4] x [0, 0.3] x [0, 2] as the kernel makes it, and its shell
  // in a solid turned inside out (the shell reversed): the first is read
  // outward and passes, the second is told inside from a metre away and
  // refused; a compound of both is refused too. Turned about an axis and
  // moved far, as a result would lie.
  gp_Trsf const placed = testsupport::turnedAndMoved(gp_Dir(0.3, -0.5, 0.81), 1.1, gp_Vec(-5e4, 2e4, 7e4));
  TopoDS_Shape const box =
      BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(4, 0.3, 2)).Shape().Moved(TopLoc_Location(placed));
  BRep_Builder builder;
  TopoDS_Solid turned;
  builder.MakeSolid(turned);
  builder.Add(turned, shellOf(box).Reversed());
  TopoDS_Compound both;
  builder.MakeCompound(both);
  builder.Add(both, box);
  builder.Add(both, turned);
  auto const limits = kernel::resultLimits({box}, 1e-6);
  EXPECT_TRUE(kernel::solidsReadOutward(box));
  EXPECT_EQ(kernel::resultFault(box, limits), kernel::ResultFault::none);
  EXPECT_FALSE(kernel::solidsReadOutward(turned));
  EXPECT_FALSE(kernel::solidsReadOutward(both));
  EXPECT_NE(kernel::resultFault(turned, limits), kernel::ResultFault::none);
  EXPECT_NE(kernel::resultFault(both, limits), kernel::ResultFault::none);
  // Told alike where the solids come as the checks read them, boxed by what
  // they read, and where some are not among them (the one turned inside out,
  // which encloses no volume, is left out of the reading; none read at all),
  // those boxed by the kernel.
  auto const boxRead = kernel::classifiedSolids(box);
  auto const bothRead = kernel::classifiedSolids(both);
  ASSERT_EQ(boxRead.size(), 1u);
  ASSERT_FALSE(bothRead.empty());
  std::vector<kernel::ClassifiedSolid> const none;
  EXPECT_TRUE(kernel::solidsReadOutward(box, &boxRead));
  EXPECT_TRUE(kernel::solidsReadOutward(box, &none));
  EXPECT_FALSE(kernel::solidsReadOutward(turned, &none));
  EXPECT_FALSE(kernel::solidsReadOutward(both, &bothRead));
  EXPECT_FALSE(kernel::solidsReadOutward(both, &boxRead));
  // Faces and edges wider than asked spare the box read facing outwards the
  // classifier, never the solid turned inside out, which no reading holds;
  // a box narrower than asked (its 0.3 side) is classified as before.
  EXPECT_TRUE(kernel::solidsReadOutward(box, &boxRead, 0.1));
  EXPECT_TRUE(kernel::solidsReadOutward(box, &boxRead, 1.0));
  EXPECT_FALSE(kernel::solidsReadOutward(turned, &none, 0.1));
  EXPECT_FALSE(kernel::solidsReadOutward(both, &bothRead, 0.1));
}
