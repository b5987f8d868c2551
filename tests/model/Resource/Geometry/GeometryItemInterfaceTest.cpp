// The operations every representation item answers: the reports of the base
// bodies, the curve-wide drawing, boxes and wire, the volume of items of
// several solids, and the geometry parameters.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <TopoDS_Wire.hxx>
#include <TopExp_Explorer.hxx>

#include "ExtrudedItems.h"
#include "HostileGeometry.h"
#include "KxParams.h"
#include "RecordingSink.h"
#include "Resource/Geometry/KxBSplineCurveWithKnots.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxGeometricRepresentationItem.h"
#include "Resource/Geometry/KxPolynomialCurve.h"
#include "Resource/Geometry/KxVector.h"
#include "zol/Core/Assert/Assert.h"

namespace {

using namespace zol::kx;
using namespace zol::kx::resource::geometry;

// Copies the message texts in the order they were reported, so comparing the result with a list
// checks wording, order and number of reports at once. Comparing with an empty list states that
// nothing was reported.
std::vector<std::string> messagesOf(zol::assert::ScopedRecorder const& recorder) {
  std::vector<std::string> result;
  for (auto const& entry : recorder.reports()) result.push_back(entry.message);
  return result;
}

TEST(GeometryItemInterface, BaseBodiesReportWithTheReadableClassName) {
  auto direction = std::make_shared<KxDirection>();
  auto spline = std::make_shared<KxBSplineCurveWithKnots>();
  KxParams params(zol::math::CurveDiscretization{0.01, 8, 64});
  testsupport::RecordingSink sink;
  KxDrawParams drawParams(sink);
  zol::assert::ScopedRecorder recorder;
  // These calls run in the same order as the messages expected below, so moving one means moving
  // its message too. representationGet() is the exception: it answers with a default
  // Representation and adds no message.
  EXPECT_FALSE(direction->boundingBox(params));
  EXPECT_FALSE(direction->planarBox(params));
  EXPECT_TRUE(direction->ocRepresentation(params).empty());
  direction->draw(drawParams);
  direction->transform(zol::math::_3d::Matrix::identity());
  EXPECT_FALSE(spline->isClosed(params));
  EXPECT_EQ(direction->representationGet(), zol::generate::draw::Representation{});
  std::string const directionName = "zol::kx::resource::geometry::KxDirection";
  // The comparison is exact, and the wording differs between bodies: some say "not implemented for
  // class:", others "is not implemented for:". The class named is that of the object, KxDirection
  // or KxBSplineCurveWithKnots.
  EXPECT_EQ(messagesOf(recorder),
            (std::vector<std::string>{
                "boundingBox() not implemented for class: " + directionName,
                "planarBox(const zol::kx::KxParams&) not implemented for class: " + directionName,
                "ocRepresentation(const zol::kx::KxCurveParams&) not implemented for class: " + directionName,
                "draw(const zol::kx::KxDrawParams&) is not implemented for: " + directionName,
                "transform(const zol::math::_3d::Matrix&) is not implemented for: " + directionName,
                "isClosed() not implemented for class: zol::kx::resource::geometry::KxBSplineCurveWithKnots"}));
  EXPECT_TRUE(sink.polylines.empty());
}

TEST(GeometryItemInterface, ItemsWithoutShapesHaveNoAreaOrVolume) {
  auto vector = std::make_shared<KxVector>();
  KxParams params(zol::math::CurveDiscretization{0.01, 8, 64});
  zol::assert::ScopedRecorder recorder;
  EXPECT_FALSE(vector->getNetArea(params));
  // The volume is optional, so false here means that there is no value at all, which is different
  // from a volume of 0.
  EXPECT_FALSE(vector->getVolume(params));
}

namespace _3d = zol::math::_3d;

/// Boxes from their lower and upper corners as one point list (eight corners
/// each), and each box's faces over it, 1-based, counter-clockwise seen from
/// outside: as quadrilaterals and as triangles.
struct Boxes {
  std::vector<_3d::Point> points;
  std::vector<std::vector<std::int64_t>> quads;
  std::vector<std::array<std::int64_t, 3>> triangles;

  // Each pair must hold the lower corner first. Swapping the two on one axis would mirror the box
  // and turn its faces inward.
  explicit Boxes(std::vector<std::pair<_3d::Point, _3d::Point>> const& corners) {
    for (auto const& [l, h] : corners) {
      // Taken before this box's corners are added, so it counts only the points of earlier boxes:
      // 0 for the first box, 8 for the second, 16 for the third.
      auto const o = static_cast<std::int64_t>(points.size());
      // Corners 1 to 4 run round the bottom, counter-clockwise seen from above, and 5 to 8 lie
      // directly over them. The face table below depends on this order.
      points.insert(points.end(), {{l.x, l.y, l.z}, {h.x, l.y, l.z}, {h.x, h.y, l.z}, {l.x, h.y, l.z},
                                   {l.x, l.y, h.z}, {h.x, l.y, h.z}, {h.x, h.y, h.z}, {l.x, h.y, h.z}});
      // Bottom, top, then the four sides. The bottom runs 1, 4, 3, 2 because it is seen from
      // below: from 1 to 4 is +y, from 4 to 3 is +x, and so its normal points to -z.
      static constexpr std::int64_t faces[6][4] = {{1, 4, 3, 2}, {5, 6, 7, 8}, {1, 2, 6, 5},
                                                   {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};
      for (auto const& face : faces) {
        // The table is already 1-based, so adding the offset is enough. For the second box the
        // bottom face becomes 9, 12, 11, 10.
        std::vector<std::int64_t> const q{face[0] + o, face[1] + o, face[2] + o, face[3] + o};
        // The quadrilateral is cut along the diagonal from its first to its third corner, and both
        // halves keep its winding. The face 9, 12, 11, 10 gives 9, 12, 11 and 9, 11, 10, so a box
        // has twelve triangles.
        triangles.push_back({q[0], q[1], q[2]});
        triangles.push_back({q[0], q[2], q[3]});
        quads.push_back(q);
      }
    }
  }
};

TEST(GeometryItemInterface, TheVolumeOfAnItemOfSeveralSolidsIsTheSumOfTheirs) {
  using testsupport::boxSolid;
  double const pi = std::numbers::pi;
  // A cylinder of radius 1 and height 1 standing on the origin.
  hostile::ExtrusionNumbers cylinder;
  cylinder.profile.size = 1.0;
  cylinder.depth = 1.0;
  // Two boxes of 1 x 0.2 x 3 (0.6 each) apart, and a third of 1 x 1 x 1.
  Boxes const two({{{0, 0, 0}, {1, 0.2, 3}}, {{2, 0, 0}, {3, 0.2, 3}}});
  Boxes const three({{{0, 0, 0}, {1, 0.2, 3}}, {{2, 0, 0}, {3, 0.2, 3}}, {{5, 5, 5}, {6, 6, 6}}});
  struct Case {
    char const* name;
    std::shared_ptr<KxGeometricRepresentationItem> item;
    int solids;
    double volume;
  };
  // The slabs reach past the body on every side, so each cut goes right through and leaves
  // separate pieces. In the first case the slab covers z from 1 to 2 and leaves 2 x (2 x 1 x 1) =
  // 4. In the second it covers z from 0.25 to 0.75 and leaves two discs of pi / 4 each.
  Case const cases[] = {
      // A slab 1 high through the middle of a box 2 x 1 x 3 leaves two of 2 x 1 x 1.
      {"box less a slab through it",
       hostile::difference(boxSolid({0, 0, 0, 2, 1, 3}), boxSolid({-1, -1, 1, 4, 3, 1})), 2, 4.0},
      // A slab 0.5 high through its middle leaves two discs 0.25 high.
      {"cylinder less a slab through it",
       hostile::difference(hostile::makeExtrusion(hostile::ProfileKind::Circle, cylinder),
                           boxSolid({-2, -2, 0.25, 4, 4, 0.5})),
       2, pi / 2},
      {"triangle mesh of two boxes apart", hostile::triangulatedFaceSet(two.points, two.triangles, std::nullopt), 2,
       1.2},
      {"polygon mesh of three boxes apart", hostile::polygonalFaceSet(three.points, three.quads, std::nullopt), 3,
       2.2},
  };
  KxParams params(zol::math::CurveDiscretization{0.01, 8, 64});
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    zol::assert::ScopedRecorder recorder;
    int solids = 0;
    // Solids are counted inside each returned shape, so the count does not depend on whether the
    // item gives one compound or several separate shapes.
    for (auto const& shape : c.item->ocRepresentation(params))
      for (TopExp_Explorer each(shape, TopAbs_SOLID); each.More(); each.Next()) ++solids;
    // Makes sure that the item really consists of several solids; otherwise the volume check would
    // say nothing about adding them up.
    EXPECT_EQ(solids, c.solids);
    auto const volume = c.item->getVolume(params);
    // An empty optional must not be dereferenced below. A failure here ends the whole test, so
    // later cases do not run.
    ASSERT_TRUE(volume);
    // Tight enough to tell a true circle from a faceted one: with 64 segments the two discs would
    // come to about 1.5683 instead of pi / 2, about 1.5708.
    EXPECT_NEAR(*volume, c.volume, 1e-6);
    EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{});
  }
}

TEST(GeometryItemInterface, CurveWithoutPointsDrawsNothingAndHasNoBox) {
  // A polynomial curve cannot be evaluated: curveGet reports and is empty.
  auto curve = std::make_shared<KxPolynomialCurve>();
  KxParams params(zol::math::CurveDiscretization{0.01, 8, 64});
  testsupport::RecordingSink sink;
  zol::assert::ScopedRecorder recorder;
  curve->draw(KxDrawParams(sink));
  EXPECT_TRUE(sink.polylines.empty());
  EXPECT_FALSE(curve->boundingBox(params));
  auto const shapes = curve->ocRepresentation(params);
  // The list is not empty even though the curve has no points: it holds one null shape, so testing
  // the list for emptiness does not reveal the failure.
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_TRUE(shapes.front().IsNull());
  // The kind of representation does not depend on the points: a curve that cannot be evaluated
  // still answers Annotation and Curve, unlike the direction above with its default value.
  EXPECT_EQ(curve->representationGet(),
            (zol::generate::draw::Representation{zol::generate::draw::Representation::Identifier::Annotation,
                                                 zol::generate::draw::Representation::Type::Curve}));
}

TEST(GeometryItemInterface, ParametersCopyTheirDiscretisationAndSwitch) {
  // Three different numbers, so that a mixed-up minimum (5) and maximum (7) would show in the
  // checks below.
  zol::math::CurveDiscretization discretization{0.5, 5, 7};
  KxParams params(discretization);
  EXPECT_FALSE(params.skipFaceSetAndBrepClipObjects);
  params.skipFaceSetAndBrepClipObjects = true;
  KxParams copy(params);
  EXPECT_TRUE(copy.skipFaceSetAndBrepClipObjects);
  // The copy must hold a discretisation of its own with the same numbers, not refer to that of the
  // params it was made from.
  EXPECT_NE(&copy.curveDiscretization(), &params.curveDiscretization());
  EXPECT_EQ(copy.curveDiscretization().maxSegmentsOfFullCircle(), 7u);

  testsupport::RecordingSink sink(discretization);
  KxDrawParams drawParams(sink);
  drawParams.skipFaceSetAndBrepClipObjects = true;
  KxParams fromDraw(drawParams);
  EXPECT_TRUE(fromDraw.skipFaceSetAndBrepClipObjects);
  EXPECT_EQ(fromDraw.curveDiscretization().minSegmentsOfFullCircle(), 5u);
  // Made from the sink itself, the params start with the switch off. Setting it on drawParams
  // above changed that object only, not the sink beneath it.
  EXPECT_FALSE(KxParams(static_cast<zol::generate::draw::DrawInterfaceBase const&>(sink)).skipFaceSetAndBrepClipObjects);
}

}  // namespace
