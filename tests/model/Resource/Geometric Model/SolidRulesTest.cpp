// The rules of the solids beyond their volumes: the index layout of face sets
// built from profiles, the primitives an extrusion is drawn as, refused
// lengths and depths, transformations that keep shared objects unchanged and
// take scale into lengths, polygonal face sets to and from drawing face sets
// and the kernel, the tessellation of kernel shapes, bounding-box items and
// the tapered discretisation.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>

#include "ExtrudedItems.h"
#include "KxParams.h"
#include "KxTaperedCurveDiscretization.h"
#include "LocalValues.h"
#include "FaceSetMeasures.h"
#include "RecordingSink.h"
#include "Resource/Geometric Model/KxBlock.h"
#include "Resource/Geometric Model/KxBoundingBox.h"
#include "Resource/Geometric Model/KxCartesianPointList2D.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometric Model/KxCsgSolid.h"
#include "Resource/Geometric Model/KxExtrudedAreaSolid.h"
#include "Resource/Geometric Model/KxExtrudedAreaSolidTapered.h"
#include "Resource/Geometric Model/KxIndexedPolygonalFace.h"
#include "Resource/Geometric Model/KxIndexedPolygonalFaceWithVoids.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometric Model/KxRectangularPyramid.h"
#include "Resource/Geometric Model/KxRightCircularCone.h"
#include "Resource/Geometric Model/KxRightCircularCylinder.h"
#include "Resource/Geometric Model/KxSphere.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Presentation Appearance/KxColourRgbList.h"
#include "Resource/Presentation Appearance/KxIndexedColourMap.h"
#include "Resource/Profile/KxCircleHollowProfileDef.h"
#include "Resource/Profile/KxCircleProfileDef.h"
#include "Resource/Profile/KxRectangleHollowProfileDef.h"
#include "Resource/Profile/KxRectangleProfileDef.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/CurveDiscretization.h"
#include "zol/Core/Math/Epsilon.h"
#include "ShapeMeasures.h"

using namespace zol::kx;
using namespace zol::kx::resource::geometricmodel;
using zol::assert::ScopedRecorder;
namespace _3d = zol::math::_3d;
namespace _2d = zol::math::_2d;
namespace draw = zol::generate::draw;
using Face = draw::PolygonalFaceSetOpenGL::Face;
using Loop = std::vector<std::uint32_t>;

namespace {

// One static instance serves the whole run, so a reference taken from it stays valid for as long
// as the tests do.
zol::math::CurveDiscretization const& ruleDiscretization() {
  static zol::math::CurveDiscretization const discretization{0.001, 16, 128};
  return discretization;
}

// Built on the first call, and it calls ruleDiscretization() while doing so. The discretization
// therefore exists before these parameters need it, whichever test runs first.
KxParams const& ruleParams() {
  static KxParams const params(ruleDiscretization());
  return params;
}

// Copies the texts in the order they were reported. The tests compare the whole list, so an extra,
// missing or reordered report fails just as a wrong text does.
std::vector<std::string> messages(ScopedRecorder const& recorder) {
  std::vector<std::string> texts;
  for (auto const& r : recorder.reports()) texts.push_back(r.message);
  return texts;
}

using testsupport::volumeOf;

// The two vectors after the origin are the x and z directions. With (1,0,0) and (0,0,1) the
// placement is a pure shift to the origin given, with no turn.
std::shared_ptr<resource::geometry::KxAxis2Placement3D> placementAt(_3d::Point origin) {
  return std::make_shared<resource::geometry::KxAxis2Placement3D>(_3d::Matrix(origin, {1, 0, 0}, {0, 0, 1}));
}

using testsupport::extrusion;

// Only the two dimensions are set. The profile then lies centred on its own origin, which is why a
// 2 by 1 rectangle gives a block starting at (-1, -0.5) further down.
std::shared_ptr<resource::profile::KxRectangleProfileDef> rectangleProfile(double x, double y) {
  auto profile = std::make_shared<resource::profile::KxRectangleProfileDef>();
  profile->setXDim(x);
  profile->setYDim(y);
  return profile;
}

// The corners run counter-clockwise seen from +z and the first is not repeated at the end. The
// expected index loops below depend on this order: corner i is point i of the lower ring.
draw::Profile2D squareProfile() {
  return draw::Profile2D({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false);
}

// --- Face sets from profiles -----------------------------------------------------------

TEST(FaceSetsFromProfiles, SquareAndHoleLayouts) {
  // A named variable rather than a temporary, because faceSetFromExtruded works on the caller's
  // profile and may turn its loops, as the downward extrusion shows.
  auto square = squareProfile();
  auto const set = KxExtrudedAreaSolid::faceSetFromExtruded(square, {0, 0, 1});
  EXPECT_EQ(set.points.size(), 8u);
  std::vector<Loop> outers;
  for (auto const& face : set.faces) outers.push_back(face.outer);
  // Points 0 to 3 are the lower ring and 4 to 7 the upper one. The bottom comes first, reversed to
  // face down, and the top last. Between them, edge i gives the side {i, i+1, i+5, i+4}; edge 1
  // gives {1, 2, 6, 5}. The last edge wraps round to corner 0 and gives {3, 0, 4, 7}.
  EXPECT_EQ(outers, (std::vector<Loop>{{3, 2, 1, 0}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}, {4, 5, 6, 7}}));

  draw::Profile2D holed = squareProfile();
  holed.loops.front() = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  // The hole runs clockwise, against the outer loop. Its points are numbered on from the outer
  // ones, so they are 4, 5 and 6, and the bottom face lists them reversed like its outer loop.
  holed.addInnerContour({{1, 1}, {1, 2}, {2, 1}});
  Face const bottom = KxPolygonalFaceSet::generateBottomFace(holed);
  EXPECT_EQ(bottom.outer, (Loop{3, 2, 1, 0}));
  EXPECT_EQ(bottom.inners, (std::vector<Loop>{{6, 5, 4}}));
  // The top is derived from the bottom: the loop is turned round and moved up by the number of
  // points in one ring, here 4 + 3 = 7. So {3, 2, 1, 0} becomes {7, 8, 9, 10}, and the hole {6, 5,
  // 4} becomes {11, 12, 13}.
  Face const top = KxPolygonalFaceSet::generateTopFace(bottom, 7, true);
  EXPECT_EQ(top.outer, (Loop{7, 8, 9, 10}));
  EXPECT_EQ(top.inners, (std::vector<Loop>{{11, 12, 13}}));

  ScopedRecorder recorder;
  // The last argument announces voids. A bottom face without any is reported, yet a top face is
  // still returned, just without inner loops.
  EXPECT_TRUE(KxPolygonalFaceSet::generateTopFace(Face{{3, 2, 1, 0}, {}}, 4, true).inners.empty());
  EXPECT_EQ(messages(recorder), std::vector<std::string>{"Expect bottom face to have voids"});
}

TEST(FaceSetsFromProfiles, SoftSidesFollowTheFlags) {
  // The flags hold either one list of booleans per loop or a single boolean for the whole profile;
  // both forms are tried here.
  struct Case {
    draw::Profile2D::EdgeInformation flags;
    bool withSoftList;
    std::vector<Loop> soft;
  };
  // A flag belongs to a point, not to an edge, and makes both sides meeting there soft. Flagging
  // point 2 thus picks the edges 1-2 and 2-3. A plain true makes the four sides soft, unless the
  // caller passes no soft list, in which case they are kept among the sharp ones.
  std::vector<Case> const cases{
      {std::vector<std::vector<bool>>{{false, false, true, false}}, true, {{1, 2, 6, 5}, {2, 3, 7, 6}}},
      {true, true, {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}}},
      {true, false, {}},
  };
  for (auto const& c : cases) {
    auto profile = squareProfile();
    profile.edgeInformation = c.flags;
    std::vector<Face> sharp, soft;
    // The counter moves on by one for each side, soft or sharp, so it must end at 3 + 4 = 7 in the
    // three cases.
    std::size_t index = 3;
    // The 4 is the distance from a point of the lower ring to the one above it. A null soft list
    // is allowed and means that the caller doesn't separate soft sides.
    KxPolygonalFaceSet::addIndexedFacesForSides(profile, 4, index, sharp, c.withSoftList ? &soft : nullptr);
    std::vector<Loop> softLoops;
    for (auto const& face : soft) softLoops.push_back(face.outer);
    EXPECT_EQ(softLoops, c.soft);
    // No side may be lost or entered in both lists, however the flags divide them.
    EXPECT_EQ(sharp.size() + soft.size(), 4u);
    EXPECT_EQ(index, 7u);
  }
}

TEST(FaceSetsFromProfiles, DownwardExtrusionKeepsFacesOutwardAndFlagsWithTheirPoints) {
  auto profile = squareProfile();
  // The flag sits on corner (0, 0), the first point of the loop before the call.
  profile.edgeInformation = std::vector<std::vector<bool>>{{true, false, false, false}};
  // Going down swaps which cap is the upper one, so a counter-clockwise loop would give faces
  // pointing inwards. The profile passed in is itself turned round to prevent that, and the caller
  // sees the change.
  auto const set = KxExtrudedAreaSolid::faceSetFromExtruded(profile, {0, 0, -1});
  // The loop and its flags were reversed together: the first point keeps its flag.
  EXPECT_EQ(profile.loops.front().back().x, 0.0);
  // The flag was at index 0 and is now at index 3, the place where (0, 0) stands after the
  // reversal. Turning the loop alone would have moved the soft edge to corner (0, 1).
  EXPECT_EQ(std::get<std::vector<std::vector<bool>>>(profile.edgeInformation).front(),
            (std::vector<bool>{false, false, false, true}));
  // Two caps and four sides. One flagged point makes two sides soft, which leaves four sharp faces
  // at indices 0 to 3. It must hold before faces 4 and 5 are read.
  ASSERT_EQ(set.faces.size(), 6u);
  // Caps first and last among the sharp faces; the two soft sides come after.
  auto const& soft1 = set.faces[4].outer;
  auto const& soft2 = set.faces[5].outer;
  // Only x and y are compared, since the flagged corner occurs in both rings, once at z = 0 and
  // once at z = -1.
  auto touchesFirstPoint = [&](Loop const& loop) {
    for (auto i : loop)
      if (set.points[i].x == 0.0 && set.points[i].y == 0.0) return true;
    return false;
  };
  EXPECT_TRUE(touchesFirstPoint(soft1));
  EXPECT_TRUE(touchesFirstPoint(soft2));
  // The bottom cap (first face) lies on the upper ring now and faces +z.
  auto const& bottom = set.faces.front().outer;
  auto const& a = set.points[bottom[0]];
  auto const& b = set.points[bottom[1]];
  auto const& c = set.points[bottom[2]];
  EXPECT_EQ(a.z, 0.0);
  // With the reversed ring the loop {3, 2, 1, 0} visits (0,0), (1,0), (1,1). The two differences
  // are (1,0) and (1,1), whose cross product has z = 1, so the normal points up and away from the
  // body below it.
  EXPECT_GT((b - a).cross(c - a).z, 0.0);
}

// --- Extrusions drawn as primitives and refused ---------------------------------------

TEST(ExtrusionRules, RectangleAndCircleAlongTheirNormalAreDrawnAsPrimitives) {
  auto up = extrusion(rectangleProfile(2, 1), {0, 0, 1}, 3);
  auto block = up->asKxBlock();
  ASSERT_TRUE(block);
  EXPECT_EQ(block->XLength(), 2.0);
  EXPECT_EQ(block->YLength(), 1.0);
  EXPECT_EQ(block->ZLength(), 3.0);
  // A block is placed by its corner while the profile is centred, so the position moves back by
  // half of each dimension: -2/2 = -1 and -1/2 = -0.5.
  auto const origin = block->Position()->placementGet().origin();
  EXPECT_NEAR(origin.x, -1.0, 1e-12);
  EXPECT_NEAR(origin.y, -0.5, 1e-12);
  EXPECT_NEAR(origin.z, 0.0, 1e-12);
  auto down = extrusion(rectangleProfile(2, 1), {0, 0, -1}, 3);
  // The block's height stays positive. A downward extrusion is expressed by starting the block at
  // the far end, 3 below the profile plane.
  EXPECT_NEAR(down->asKxBlock()->Position()->placementGet().origin().z, -3.0, 1e-12);

  auto circle = std::make_shared<resource::profile::KxCircleProfileDef>();
  circle->setRadius(0.5);
  // The direction (0, 0, 2) is twice as long as a unit vector, yet the height is 4 and not 8: only
  // where it points counts, and the depth alone gives the length.
  auto cylinder = extrusion(circle, {0, 0, 2}, 4)->asEquivalentRightCircularCylinder();
  ASSERT_TRUE(cylinder);
  EXPECT_EQ(cylinder->Height(), 4.0);
  EXPECT_EQ(cylinder->Radius(), 0.5);
  auto hollow = std::make_shared<resource::profile::KxCircleHollowProfileDef>();
  hollow->setRadius(1.0);
  hollow->setWallThickness(0.2);
  // The two refusals return null, so callers have to test the result before using it. A hollow
  // circle is no plain cylinder, and a direction leaning to (1, 0, 1) leaves the normal of the
  // profile, so the body is no upright block.
  EXPECT_FALSE(extrusion(hollow, {0, 0, 1}, 1)->asEquivalentRightCircularCylinder());
  EXPECT_FALSE(extrusion(rectangleProfile(2, 1), {1, 0, 1}, 1)->asKxBlock());
}

TEST(ExtrusionRules, RefusedDepthsAndMissingParts) {
  // Drawing and shape building check the solid separately and may word the same refusal
  // differently, hence two expected texts per row.
  struct Case {
    std::shared_ptr<KxExtrudedAreaSolid> solid;
    std::string draw, shape;
  };
  auto noArea = extrusion(nullptr, {0, 0, 1}, 1);
  // The direction is taken away afterwards because the helper asks for one when it builds the
  // solid.
  auto noDirection = extrusion(rectangleProfile(1, 1), {0, 0, 1}, 1);
  noDirection->setExtrudedDirection(nullptr);
  std::vector<Case> const cases{
      {extrusion(rectangleProfile(1, 1), {0, 0, 1}, 0), "Depth should be a positive value",
       "Depth should be a positive distance"},
      {noArea, "Swept area should exist", "Swept area should exist"},
      {noDirection, "Extrude direction should exist", "Extrude direction should exist"},
  };
  for (auto const& c : cases) {
    testsupport::RecordingSink sink;
    ScopedRecorder recorder;
    // The order of the calls matters: the first report is compared with the drawing text and the
    // second with the shape text.
    c.solid->draw(KxDrawParams(sink));
    EXPECT_TRUE(c.solid->ocRepresentation(ruleParams()).empty());
    EXPECT_FALSE(c.solid->boundingBox(ruleParams()));
    EXPECT_TRUE(sink.polygonSets.empty());
    auto const texts = messages(recorder);
    // At least two, not exactly two, since the bounding box call may report as well. The check
    // also guards the two index accesses after it.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], c.draw);
    EXPECT_EQ(texts[1], c.shape);
  }
}

TEST(ExtrusionRules, TaperedProfilesOfDifferentLoopCountsDrawNothing) {
  auto solid = std::make_shared<KxExtrudedAreaSolidTapered>();
  solid->setSweptArea(rectangleProfile(2, 2));
  // The rectangle has one loop and the frame has two, an outer and an inner one. The sides of a
  // tapered solid join loop to loop, so the inner one would have no partner at the start.
  auto frame = std::make_shared<resource::profile::KxRectangleHollowProfileDef>();
  frame->setXDim(2.0);
  frame->setYDim(2.0);
  frame->setWallThickness(0.2);
  solid->setEndSweptArea(frame);
  solid->setExtrudedDirection(std::make_shared<resource::geometry::KxDirection>(_3d::Vector{0, 0, 1}));
  solid->setDepth(1);
  testsupport::RecordingSink sink;
  ScopedRecorder recorder;
  solid->draw(KxDrawParams(sink));
  EXPECT_TRUE(sink.polygonSets.empty());
  EXPECT_EQ(messages(recorder), std::vector<std::string>{"Number of polygons in top and bottom profile should be equal"});
}

// --- Transformations ----------------------------------------------------------------------

TEST(SolidTransforms, ScaleGoesIntoLengthsAndSharedObjectsStay) {
  _3d::Matrix const scale2 = _3d::Matrix::createScale(2, 2, 2);
  // Block and cylinder are both given this one placement, to show that transforming either leaves
  // the other's position alone.
  auto const shared = placementAt({1, 0, 0});

  auto block = std::make_shared<KxBlock>();
  block->setPosition(shared);
  block->setXLength(1);
  block->setYLength(2);
  block->setZLength(3);
  block->transform(scale2);
  // The volume grows with the cube of the scale: 1 * 2 * 3 = 6, times 8 is 48. The origin is
  // scaled too, from x = 1 to x = 2, but in a placement that belongs to the block.
  EXPECT_NEAR(volumeOf(block->ocRepresentation(ruleParams()).at(0)), 48.0, 1e-9);
  EXPECT_NEAR(block->Position()->placementGet().origin().x, 2.0, 1e-12);

  auto cylinder = std::make_shared<KxRightCircularCylinder>();
  cylinder->setPosition(shared);
  cylinder->setRadius(1);
  cylinder->setHeight(1);
  // A cylinder has one radius, so x and y must scale alike, while z may differ because it goes
  // into the height: radius 1 * 2 and height 1 * 3.
  cylinder->transform(_3d::Matrix::createScale(2, 2, 3));
  EXPECT_EQ(cylinder->Radius(), 2.0);
  EXPECT_EQ(cylinder->Height(), 3.0);
  EXPECT_NEAR(shared->placementGet().origin().x, 1.0, 1e-12) << "the shared placement is not moved";

  auto sphere = std::make_shared<KxSphere>();
  sphere->setRadius(1);
  sphere->transform(scale2);
  EXPECT_EQ(sphere->Radius(), 2.0);
  {
    ScopedRecorder recorder;
    // Stretching along x alone would give an ellipsoid, which one radius can't describe. The
    // transformation is reported and the radius keeps the 2 from the step before.
    sphere->transform(_3d::Matrix::createScale(2, 1, 1));
    EXPECT_EQ(sphere->Radius(), 2.0);
    EXPECT_EQ(messages(recorder), std::vector<std::string>{"Non uniform scale"});
  }

  auto cone = std::make_shared<KxRightCircularCone>();
  cone->setBottomRadius(1);
  cone->setHeight(1);
  cone->transform(_3d::Matrix::createScale(2, 2, 3));
  EXPECT_EQ(cone->BottomRadius(), 2.0);
  EXPECT_EQ(cone->Height(), 3.0);
  {
    ScopedRecorder recorder;
    // Factors 2 and 3 across the base would turn the circle into an ellipse. The bottom radius
    // stays at 2; a different factor along the axis was accepted just above.
    cone->transform(_3d::Matrix::createScale(2, 3, 1));
    EXPECT_EQ(cone->BottomRadius(), 2.0);
    EXPECT_EQ(messages(recorder), std::vector<std::string>{"Can only have uniform scale in 2d plane"});
  }

  auto profile = rectangleProfile(2, 1);
  auto solid = extrusion(profile, {0, 0, 1}, 3);
  // The scale reaches the depth (3 to 6) and the swept area (2 to 8), so the volume is 8 * 6 = 48.
  // Since other solids may use the same profile object, its own XDim has to stay 2.
  solid->transform(scale2);
  EXPECT_NEAR(solid->Depth(), 6.0, 1e-12);
  EXPECT_NEAR(volumeOf(solid->ocRepresentation(ruleParams()).at(0)), 48.0, 1e-9);
  EXPECT_EQ(profile->XDim(), 2.0) << "the shared profile keeps its size";
}

TEST(SolidTransforms, BlockMovedBackByItsOwnInverseStaysAsItWas) {
  auto block = std::make_shared<KxBlock>();
  auto const placement = placementAt({1, 2, 3});
  block->setPosition(placement);
  block->setXLength(1);
  block->setYLength(1);
  block->setZLength(1);
  block->transform(placement->placementGet().inverse());
  // Two shared pointers are compared here, not two matrices: the block must still hold the very
  // placement object it was given.
  EXPECT_EQ(block->Position(), placement);
}

// --- Refused primitives ----------------------------------------------------------------

TEST(PrimitiveRules, RefusedLengthsAndMissingRoots) {
  auto block = std::make_shared<KxBlock>();
  block->setXLength(0);
  block->setYLength(1);
  block->setZLength(1);
  ScopedRecorder recorder;
  EXPECT_TRUE(block->ocRepresentation(ruleParams()).empty());
  EXPECT_FALSE(block->boundingBox(ruleParams()));
  // Two equal reports, one for the shape and one for the box, because both calls check the
  // lengths. Zero counts as refused, and neither call returns a result.
  EXPECT_EQ(messages(recorder),
            std::vector<std::string>(2, "Assertion failed in KxBlock::ValidXYZLengths: XLength must be strictly positive"));
  // The recorder keeps collecting for the whole test. Without this, the next comparison would find
  // the block's reports too.
  recorder.clear();

  auto cone = std::make_shared<KxRightCircularCone>();
  // The cone doesn't check its radius itself; the kernel operation fails instead. The result is
  // then a list holding one null shape, not an empty list, so testing for empty is not enough
  // before using a shape.
  cone->setBottomRadius(-1);
  cone->setHeight(2);
  auto const shapes = cone->ocRepresentation(ruleParams());
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_TRUE(shapes[0].IsNull());
  // The box is computed without the kernel and still comes out in the right order, from -1 to 1,
  // for the radius -1. It adds no report, so a single one is expected below.
  auto const box = cone->boundingBox(ruleParams());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->lowerLeft().x, -1.0);
  EXPECT_EQ(box->upperRight().x, 1.0);
  EXPECT_EQ(messages(recorder),
            std::vector<std::string>{"OpenCascade extrusion operation failed or result is no solid."});
  recorder.clear();

  // A solid without a tree root refuses drawing, shape and box alike. Each of the three calls
  // reports once and none of them throws.
  KxCsgSolid solid;
  testsupport::RecordingSink sink;
  solid.draw(KxDrawParams(sink));
  EXPECT_TRUE(solid.ocRepresentation(ruleParams()).empty());
  EXPECT_FALSE(solid.boundingBox(ruleParams()));
  EXPECT_EQ(messages(recorder),
            std::vector<std::string>(3, "KxCsgSolid::TreeRootExpression is required, but was not set."));

  // A missing Position: the block stands in the standard coordinate system.
  recorder.clear();
  auto free = std::make_shared<KxBlock>();
  free->setXLength(2);
  free->setYLength(3);
  free->setZLength(4);
  // Unlike the cases above, a missing position is reported but not refused: the shape is built and
  // has the volume 2 * 3 * 4 = 24.
  EXPECT_NEAR(volumeOf(free->ocRepresentation(ruleParams()).at(0)), 24.0, 1e-9);
  EXPECT_EQ(messages(recorder), std::vector<std::string>{
                                    "Position() of KxCsgPrimitive3D is not given. Will assume standard coordinate system now"});
}

// --- Point lists -----------------------------------------------------------------------

TEST(PointLists, FlatnessBoxesAndPlanarMoves) {
  struct FlatCase {
    std::vector<_3d::Point> points;
    bool flat;
  };
  // An empty list is not flat, although no point in it contradicts that. One z of 0.5 is enough to
  // make a list spatial.
  for (auto const& c : std::vector<FlatCase>{{{{0, 0, 0}, {1, 2, 0}}, true}, {{{0, 0, 0}, {1, 2, 0.5}}, false}, {{}, false}})
    EXPECT_EQ(KxCartesianPointList3D(c.points).is2d(), c.flat);

  KxCartesianPointList2D list(std::vector<_2d::Point>{{1, 5}, {-2, 3}});
  // The box takes the smallest and largest value per axis, not per point: x = -2 comes from the
  // second point and y = 5 from the first. Its z is 0 because the list has none. An empty list
  // gives no box.
  auto const box = list.boundingBox(ruleParams());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->lowerLeft().x, -2.0);
  EXPECT_EQ(box->upperRight().y, 5.0);
  EXPECT_EQ(box->upperRight().z, 0.0);
  EXPECT_FALSE(KxCartesianPointList2D(std::vector<_2d::Point>{}).boundingBox(ruleParams()));

  ScopedRecorder recorder;
  // A turn about z stays within the plane, so nothing is reported: (1, 5) becomes (-5, 1).
  list.transform(_3d::Matrix::createZRotate(std::numbers::pi / 2));
  EXPECT_TRUE(recorder.reports().empty());
  EXPECT_NEAR(list.CoordList()[0].x, -5.0, 1e-12);
  EXPECT_NEAR(list.CoordList()[0].y, 1.0, 1e-12);
  // A turn about x lifts (-5, 1, 0) to (-5, 0, 1). The list can't hold the 1, so it warns and
  // still applies the rest, leaving (-5, 0).
  list.transform(_3d::Matrix::createXRotate(std::numbers::pi / 2));
  EXPECT_EQ(messages(recorder),
            std::vector<std::string>{"transformation is not purely 2d, may lose information when applying it"});
  EXPECT_NEAR(list.CoordList()[0].x, -5.0, 1e-12);
  EXPECT_NEAR(list.CoordList()[0].y, 0.0, 1e-12) << "z is dropped";
}

TEST(PointLists, APointWrittenThroughTheViewIsTheListsPointAtOnce) {
  using testsupport::listOf;
  // The views are CoordList itself, not copies of it.
  KxCartesianPointList2D flat(std::vector<_2d::Point>{{1, 5}, {-2, 3}});
  // The list converts to its point vector by itself. This reference is kept through the whole
  // test, and comparing addresses proves that the accessors hand out that same vector.
  std::vector<_2d::Point> const& converted = flat;
  EXPECT_EQ(&flat.CoordListAsPoints(), &converted);
  EXPECT_EQ(&flat.CoordListAsPointsNonConst(), &converted);
  // No call tells the list about this write. The attribute value, its text and the box below must
  // show it all the same, so none of them may rest on a copy made earlier.
  flat.CoordListAsPointsNonConst()[1] = {7, -4};
  EXPECT_EQ(flat.CoordListAsPoints()[1].x, 7.0);
  EXPECT_EQ(flat.CoordListAsPoints()[1].y, -4.0);
  EXPECT_EQ(flat.getLocalValue("CoordList"),
            listOf({LocalValue(details::CoordinatePair{1, 5}), LocalValue(details::CoordinatePair{7, -4})}));
  EXPECT_EQ(flat.getAttributeAsString("CoordList"), "((1.000000, 5.000000), (7.000000, -4.000000))");
  auto box = flat.boundingBox(ruleParams());
  ASSERT_TRUE(box);
  // Exact comparison is fine here since the box only picks coordinates and computes nothing: x
  // runs from 1 to 7 and y from -4 to 5.
  EXPECT_EQ(box->lowerLeft(), (_3d::Point{1, -4, 0}));
  EXPECT_EQ(box->upperRight(), (_3d::Point{7, 5, 0}));
  // ... and a list written through the attribute interface is what they show.
  ASSERT_TRUE(flat.setLocalValue(listOf({LocalValue(details::CoordinatePair{0.5, 0.25})}), "CoordList"));
  // The reference was taken before the list was replaced. It now shows one point instead of two,
  // so the setter has to fill the existing vector and not put another in its place.
  ASSERT_EQ(converted.size(), 1u);
  EXPECT_EQ(converted[0].x, 0.5);
  EXPECT_EQ(converted[0].y, 0.25);

  KxCartesianPointList3D space(std::vector<_3d::Point>{{1, 2, 3}, {-1, 0, 1}});
  std::vector<_3d::Point> const& spaceConverted = space;
  EXPECT_EQ(&space.CoordListAsPoints(), &spaceConverted);
  EXPECT_EQ(&space.CoordListAsPointsNonConst(), &spaceConverted);
  // Only z of the first point is written, which checks that the third coordinate travels the same
  // way. It becomes the upper z of the box.
  space.CoordListAsPointsNonConst()[0].z = 9;
  EXPECT_EQ(space.CoordListAsPoints()[0].z, 9.0);
  EXPECT_EQ(space.getLocalValue("CoordList"),
            listOf({LocalValue(details::CoordinateTriple{1, 2, 9}), LocalValue(details::CoordinateTriple{-1, 0, 1})}));
  EXPECT_EQ(space.getAttributeAsString("CoordList"), "((1.000000, 2.000000, 9.000000), (-1.000000, 0.000000, 1.000000))");
  box = space.boundingBox(ruleParams());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->lowerLeft(), (_3d::Point{-1, 0, 1}));
  EXPECT_EQ(box->upperRight(), (_3d::Point{1, 2, 9}));
}

TEST(PrimitiveRules, SphereBandsGiveTheirPointAndTriangleCounts) {
  KxSphere sphere;
  sphere.setRadius(1.0);
  for (std::size_t segments : {4u, 8u, 16u}) {
    zol::math::CurveDiscretization const discretization{1.0, segments, segments};
    // The count is asked from the discretization and not assumed, so the formulas hold for
    // whatever it returns. For n = 4 they give 2 * 4 * 5 = 40 points and 2 * 4 * 3 = 24 triangles.
    std::size_t const n = discretization.numberOfCircleSegmentsForSphere(1.0);
    auto const set = sphere.getFaceSet(discretization);
    EXPECT_EQ(set.points.size(), 2 * n * (n + 1));
    EXPECT_EQ(set.triangles.size(), 2 * n * (n - 1));
  }
}

// --- Polygonal face sets ------------------------------------------------------------------

std::shared_ptr<KxPolygonalFaceSet> unitCubeFaceSet() {
  // The cube has the layout an extruded unit square gets: lower ring 0 to 3, upper ring 4 to 7,
  // and loops that face outwards. Its drawing indices start at 0.
  draw::PolygonalFaceSetOpenGL cube;
  cube.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  cube.faces = {{{3, 2, 1, 0}, {}}, {{0, 1, 5, 4}, {}}, {{1, 2, 6, 5}, {}},
                {{2, 3, 7, 6}, {}}, {{3, 0, 4, 7}, {}}, {{4, 5, 6, 7}, {}}};
  return KxPolygonalFaceSet::fromZolPolygonalFaceSet(cube).first;
}

TEST(PolygonalFaceSets, RoundTripKernelSolidAndMirror) {
  auto const cube = unitCubeFaceSet();
  ASSERT_EQ(cube->Faces().size(), 6u);
  // The model counts points from 1, the drawing face set from 0. The conversion adds 1 to {3, 2,
  // 1, 0}, and createZolPolygonalFaceSet takes it off again.
  EXPECT_EQ(cube->Faces()[0]->CoordIndex(), (std::vector<std::int64_t>{4, 3, 2, 1}));
  auto const shapes = cube->ocRepresentation(ruleParams());
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].ShapeType(), TopAbs_SOLID);
  EXPECT_NEAR(volumeOf(shapes[0]), 1.0, 1e-9);
  auto const back = cube->createZolPolygonalFaceSet();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->faces[1].outer, (Loop{0, 1, 5, 4}));

  // A mirror moves the points into a new list and turns every loop round.
  auto const points = cube->Coordinates();
  // Mirroring reverses the sense of a loop seen from outside. If only the points moved, the faces
  // would point inwards; turning {4, 3, 2, 1} into {1, 2, 3, 4} makes up for it, and the volume
  // stays +1.
  cube->transform(_3d::Matrix::createScale(-1, 1, 1));
  EXPECT_NE(cube->Coordinates(), points);
  EXPECT_EQ(points->CoordList()[1].x, 1.0);
  EXPECT_EQ(cube->Faces()[0]->CoordIndex(), (std::vector<std::int64_t>{1, 2, 3, 4}));
  EXPECT_NEAR(volumeOf(cube->ocRepresentation(ruleParams()).at(0)), 1.0, 1e-9);
}

TEST(PolygonalFaceSets, IndexRulesAndVoids) {
  auto set = std::make_shared<KxPolygonalFaceSet>();
  set->setCoordinates(std::make_shared<KxCartesianPointList3D>(
      std::vector<_3d::Point>{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {1, 1, 0}, {2, 1, 0}, {1, 2, 0}}));
  auto good = std::make_shared<KxIndexedPolygonalFaceWithVoids>();
  good->setCoordIndex({1, 2, 3, 4});
  // Inner loops count from 1 like outer ones and keep their order: {5, 7, 6} is read as {4, 6, 5}.
  good->setInnerCoordIndices({{5, 7, 6}});
  auto bad = std::make_shared<KxIndexedPolygonalFace>();
  // There are seven points, so 9 leads nowhere. Only the face with the bad index is left out, with
  // a report; the good one is still converted.
  bad->setCoordIndex({1, 2, 9});
  set->setFaces({good, bad});
  ScopedRecorder recorder;
  auto const faceSet = set->createZolPolygonalFaceSet();
  ASSERT_TRUE(faceSet);
  ASSERT_EQ(faceSet->faces.size(), 1u);
  EXPECT_EQ(faceSet->faces[0].inners, (std::vector<Loop>{{4, 6, 5}}));
  EXPECT_EQ(messages(recorder), std::vector<std::string>{"Illegal index in face"});

  // With a PnIndex set, a face index is looked up there before it reaches a point. The loop {1, 2,
  // 3, 4} picks the entries 3, 1, 2, 4, and less 1 these are the points 2, 0, 1, 3.
  set->setPnIndex(std::vector<std::int64_t>{3, 1, 2, 4, 5, 6, 7});
  set->setFaces({good});
  EXPECT_EQ(set->createZolPolygonalFaceSet()->faces[0].outer, (Loop{2, 0, 1, 3}));

  // addPoint returns an index counted from 1 and reuses a point that is already there. A point
  // 1e-12 away is not taken for the same one: it is appended as number 8, and asking again finds
  // it.
  EXPECT_EQ(set->addPoint({0, 0, 0}), 1);
  EXPECT_EQ(set->addPoint({0, 0, 1e-12}), 8);
  EXPECT_EQ(set->addPoint({0, 0, 1e-12}), 8);
}

TEST(PolygonalFaceSets, ColourSplitKeepsUsedColoursAndFallsBackOnBadMaps) {
  struct Case {
    std::vector<std::int64_t> colourIndex;
    std::vector<float> reds;  // one per face set, in order; -1: no material
    std::vector<std::size_t> points;
    std::vector<std::string> reports;
  };
  // Colour indices count from 1, one per face. Two faces of colour 2 stay one set of four points,
  // and the unused colour 1 yields no set. Two colours give two sets with only their own three
  // points. One bad index, or a list of the wrong length, leaves the whole face set together
  // without material.
  std::vector<Case> const cases{
      {{2, 2}, {0.5f}, {4}, {}},
      {{1, 2}, {1.0f, 0.5f}, {3, 3}, {}},
      {{3, 1}, {-1.0f}, {4}, {"Invalid colour index in KxIndexedColourMap."}},
      {{1}, {-1.0f}, {4}, {"Mismatch between number of faces in PolygonalFaceSetOpenGL and IndexedColourMap"}},
  };
  for (auto const& c : cases) {
    auto set = std::make_shared<KxPolygonalFaceSet>();
    set->setCoordinates(std::make_shared<KxCartesianPointList3D>(
        std::vector<_3d::Point>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    auto first = std::make_shared<KxIndexedPolygonalFace>();
    first->setCoordIndex({1, 2, 3});
    auto second = std::make_shared<KxIndexedPolygonalFace>();
    second->setCoordIndex({1, 3, 4});
    set->setFaces({first, second});
    auto colours = std::make_shared<resource::presentationappearance::KxColourRgbList>();
    colours->setColourList({{1.0, 0.0, 0.0}, {0.5, 0.5, 0.5}});
    auto map = std::make_shared<resource::presentationappearance::KxIndexedColourMap>();
    map->setColours(colours);
    map->setColourIndex(c.colourIndex);
    // The face set is not handed the map anywhere; this link from the map is how it comes to its
    // colours.
    map->setMappedTo(set);
    ScopedRecorder recorder;
    auto const split = set->createFaceSetsWithMaterials();
    // Must hold before the loop, which reads the expected reds and point counts by the same index.
    ASSERT_EQ(split.size(), c.reds.size());
    for (std::size_t i = 0; i < split.size(); ++i) {
      if (c.reds[i] < 0)
        EXPECT_FALSE(split[i].material);
      else
        EXPECT_EQ(split[i].material->getSurfaceColor().r, c.reds[i]);
      EXPECT_EQ(split[i].faceSet.points.size(), c.points[i]);
    }
    EXPECT_EQ(messages(recorder), c.reports);
  }
}

// --- Tessellation of kernel shapes ------------------------------------------------------

TEST(ShapeTessellation, PlanarFacesArePolygonsAndHoleWallsFaceOutwards) {
  auto const box = BRepPrimAPI_MakeBox(1, 2, 3).Solid();
  TopoDS_Compound empty;
  BRep_Builder().MakeCompound(empty);
  // A null shape and an empty compound give no set, not an empty one. The result may thus be
  // shorter than the input, and its indices can't be used to look up the shape they came from.
  auto sets = KxPolygonalFaceSet::getFaceSetsFromShapes({box, TopoDS_Shape(), empty}, ruleDiscretization());
  ASSERT_EQ(sets.size(), 1u);
  // Eight points for six faces means that neighbouring faces share their corners, and four indices
  // per loop mean that a flat face isn't cut into triangles.
  EXPECT_EQ(sets[0].points.size(), 8u);
  EXPECT_EQ(sets[0].faces.size(), 6u);
  for (auto const& face : sets[0].faces) EXPECT_EQ(face.outer.size(), 4u);

  // A block drilled through: the top and bottom faces carry the hole as an
  // inner loop; the cut's hole wall is used reversed and must face into the
  // hole, so that the faces still enclose the drilled volume.
  TopoDS_Shape const drilled =
      BRepAlgoAPI_Cut(BRepPrimAPI_MakeBox(4, 4, 1).Shape(),
                      BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(2, 2, -1), gp_Dir(0, 0, 1)), 1.0, 3.0).Shape())
          .Shape();
  // The cylinder reaches from z = -1 to z = 2, past the block on both sides, so the cut goes clean
  // through and two faces get an inner loop.
  sets = KxPolygonalFaceSet::getFaceSetsFromShapes({drilled, box}, ruleDiscretization());
  ASSERT_EQ(sets.size(), 2u);
  std::size_t holed = 0;
  for (auto const& face : sets[0].faces) holed += face.inners.empty() ? 0 : 1;
  double const volume = testsupport::enclosedVolume(sets[0]);
  EXPECT_EQ(holed, 2u);
  // The block holds 16 and the hole takes pi, leaving about 12.858. The margin is needed because
  // the round hole becomes a polygon: with 32 sides, for instance, its area would be about 3.121,
  // some 0.020 less than pi.
  EXPECT_NEAR(volume, 16.0 - std::numbers::pi, 0.05);
}

// --- Bounding-box items -----------------------------------------------------------------

TEST(BoundingBoxItems, FromExtentCornersSolidAndFlatBoxes) {
  // The sizes are differences of the two corners: 4 - 1 = 3, 6 - 2 = 4 and 8 - 3 = 5, which also
  // gives the volume of 60.
  KxBoundingBox box(_3d::Extent({1, 2, 3}, {4, 6, 8}));
  EXPECT_EQ(box.XDim(), 3.0);
  EXPECT_EQ(box.YDim(), 4.0);
  EXPECT_EQ(box.ZDim(), 5.0);
  auto const corners = box.getCornerPoints();
  ASSERT_TRUE(corners);
  EXPECT_EQ((*corners)[6].x, 4.0);
  EXPECT_EQ((*corners)[6].z, 8.0);
  EXPECT_NEAR(volumeOf(box.ocRepresentation(ruleParams()).at(0)), 60.0, 1e-9);
  // Kept from before the turn, to see that the box takes a new corner point and leaves this one to
  // others who may hold it.
  auto const corner = box.Corner();
  box.transform(_3d::Matrix({0, 0, 0}, {0, 1, 0}, {0, 0, 1}));  // a quarter turn about z
  EXPECT_EQ(corner->getPoint().x, 1.0) << "the old corner point is not moved";
  // The turn takes (x, y) to (-y, x), so y from 2 to 6 becomes x from -6 to -2. The new corner is
  // the lowest one of the turned box, not the image of the old corner, which would be at x = -2.
  // XDim takes over the former YDim of 4.
  EXPECT_NEAR(box.Corner()->getPoint().x, -6.0, 1e-12);
  EXPECT_NEAR(box.XDim(), 4.0, 1e-12);

  ScopedRecorder recorder;
  // An extent without height can be stored, but it counts as not initialized: asking for the box
  // reports and returns none.
  KxBoundingBox flat(_3d::Extent({0, 0, 0}, {1, 1, 0}));
  EXPECT_FALSE(flat.boundingBox(ruleParams()));
  EXPECT_EQ(messages(recorder),
            std::vector<std::string>{
                "Assertion failed in KxBoundingBox::getCornerPoints: bounding box was not yet initialized validly"});
}

// --- Tapered discretisation -------------------------------------------------------------

TEST(TaperedDiscretization, RecordsReplaysAndCopiesItsPosition) {
  zol::math::CurveDiscretization const base{0.01, 4, 256};
  KxTaperedCurveDiscretization tapered(base);
  // While collecting, a call answers for the radius it is given and also notes it. Order and
  // number of the calls matter, as the replay goes through the notes in that order.
  tapered.collectRadii = true;
  auto const big = tapered.numberOfCircleSegments(10.0);
  auto const small = tapered.numberOfCircleSegments(0.1);
  EXPECT_EQ(tapered.radii, (std::vector<double>{10.0, 0.1}));
  tapered.collectRadii = false;
  tapered.replayIndex = 0;
  // In replay the radius asked for is ignored: 1.0 gets the count of the first recorded radius,
  // 10.0. A second run can so have the same number of segments as the first, although its radii
  // differ.
  EXPECT_EQ(tapered.numberOfCircleSegments(1.0), big);
  KxParams const params(tapered);
  // Copying must carry the replay position along. The copy answers for the second radius, 0.1, and
  // moves only its own position, so the original still gives the same count afterwards.
  KxParams copy(params);
  EXPECT_EQ(copy.curveDiscretization().numberOfCircleSegments(1.0), small) << "the copy replays where it was";
  EXPECT_EQ(tapered.numberOfCircleSegments(1.0), small);
  ScopedRecorder recorder;
  // Both radii are used up. The call reports that and falls back to the radius it was given, so it
  // agrees with the plain discretization.
  EXPECT_EQ(tapered.numberOfCircleSegments(1.0), base.numberOfCircleSegments(1.0));
  ASSERT_EQ(recorder.reports().size(), 1u);
  EXPECT_EQ(recorder.reports()[0].message, "Number of collected radii is lower than radii used in seconds run");
  // The report's source line is part of the expectation, so moving the reporting statement within
  // its file means adapting this number.
  EXPECT_EQ(recorder.reports()[0].line, 43);
}

}  // namespace
