// The hand-written members of points, directions and 3D placements: points
// and directions made from math values and from lists of numbers, the
// questions a point answers about its position, the x axis of a placement made
// orthonormal to a z axis, and the exact order of coordinates that containers
// use.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KxCoordinateOrder.h"
#include "Resource/Geometric Model/KxCartesianPointList2D.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxPointOnCurve.h"
#include "Resource/Presentation Organization/KxPresentationLayerAssignment.h"
#include "Styles.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/Epsilon.h"

using namespace zol::kx;
using namespace zol::kx::resource::geometry;
using zol::assert::ScopedRecorder;
using zol::math::_3d::Vector;

namespace {

// Takes only as many numbers as the dimension says, so one comparison checks both dimension and
// numbers: a 2D point gives {1.5, -2}, which is not equal to the {1.5, -2, 0} of a 3D point.
std::vector<double> values(details::FixedPoint const& fixed) {
  return std::vector<double>(fixed.values.begin(), fixed.values.begin() + fixed.dimension);
}

std::vector<std::string> messages(ScopedRecorder const& recorder) {
  std::vector<std::string> texts;
  for (auto const& report : recorder.reports()) texts.push_back(report.message);
  return texts;
}

}  // namespace

TEST(GeometryPoints, MadeFromMathValues) {
  auto const flat = std::make_shared<KxCartesianPoint>(zol::math::_2d::Point{1.5, -2});
  EXPECT_EQ(values(flat->Coordinates()), (std::vector<double>{1.5, -2}));
  // The third slot lies beyond the dimension of a 2D point, where values() does not look, so it is
  // checked directly: it has to be 0.
  EXPECT_EQ(flat->Coordinates().values[2], 0.0);
  EXPECT_EQ(flat->getDimension(), 2);
  EXPECT_EQ(flat->getPoint().x, 1.5);
  EXPECT_EQ(flat->getPoint2d().y, -2.0);

  auto const solid = std::make_shared<KxCartesianPoint>(zol::math::_3d::Point{1, 2, 3});
  EXPECT_EQ(values(solid->Coordinates()), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(solid->getDimension(), 3);

  // A default point is a 3D point at the origin, not a point without coordinates.
  KxCartesianPoint const origin;
  EXPECT_EQ(values(origin.Coordinates()), (std::vector<double>{0, 0, 0}));

  // 2D directions keep their ratios as given: nothing normalises them.
  auto const flatRatios = std::make_shared<KxDirection>(zol::math::_2d::Vector{3, 4});
  EXPECT_EQ(values(flatRatios->DirectionRatios()), (std::vector<double>{3, 4}));
  EXPECT_EQ(flatRatios->vectorGet().z, 0.0);
  EXPECT_EQ(flatRatios->dimensionGet(), 2);
  auto const ratios = std::make_shared<KxDirection>(Vector{0, 0, -2});
  EXPECT_EQ(ratios->vectorGet().z, -2.0);
  // The 2D view of a 3D direction drops z, so (0, 0, -2) becomes a null vector there.
  EXPECT_EQ(ratios->vector2dGet().x, 0.0);
  EXPECT_EQ(ratios->dimensionGet(), 3);
  EXPECT_EQ(values(KxDirection().DirectionRatios()), (std::vector<double>{0, 0, 0}));
}

TEST(GeometryPoints, PointListFromMathPoints) {
  using resource::geometricmodel::KxCartesianPointList2D;
  auto const list = std::make_shared<KxCartesianPointList2D>(std::vector<zol::math::_2d::Point>{{0, 0}, {1, 2}});
  ASSERT_EQ(list->CoordList().size(), 2u);
  EXPECT_EQ(list->CoordList()[0].x, 0);
  EXPECT_EQ(list->CoordList()[0].y, 0);
  EXPECT_EQ(list->CoordList()[1].x, 1);
  EXPECT_EQ(list->CoordList()[1].y, 2);
  // Making a list from points leaves the tags unset, and the same holds for an empty list below.
  EXPECT_FALSE(list->TagList());
  auto const empty = std::make_shared<KxCartesianPointList2D>(std::vector<zol::math::_2d::Point>{});
  EXPECT_TRUE(empty->CoordList().empty());
  EXPECT_FALSE(empty->TagList());
}

TEST(GeometryPoints, ListSettersTakeTwoOrThreeNumbers) {
  struct Case {
    std::vector<double> list;
    bool taken;
    std::vector<double> after;  // starting from (4, 5, 6)
  };
  for (Case const& c : std::vector<Case>{{{1, 2}, true, {1, 2}},
                                         {{1, 2, 3}, true, {1, 2, 3}},
                                         {{}, false, {4, 5, 6}},
                                         {{1.5}, false, {4, 5, 6}},
                                         {{1, 2, 3, 4}, false, {4, 5, 6}}}) {
    // The length alone identifies a case, as no two lists have the same number of entries.
    SCOPED_TRACE(c.list.size());
    // Made anew for each case, and with a z other than 0, so that a leftover z or a partly written
    // list would show.
    KxCartesianPoint p(zol::math::_3d::Point{4, 5, 6});
    EXPECT_EQ(p.coordinatesSet(c.list), c.taken);
    EXPECT_EQ(values(p.Coordinates()), c.after);
    // Going from three numbers to two must also clear the unused slot: {1, 2} turns its 6 into 0.
    // A refused list leaves the 6 in place.
    EXPECT_EQ(p.Coordinates().values[2], c.after.size() == 2 ? 0.0 : c.after[2]);
    KxDirection d(Vector{4, 5, 6});
    EXPECT_EQ(d.directionRatiosSet(c.list), c.taken);
    EXPECT_EQ(values(d.DirectionRatios()), c.after);
  }
  KxCartesianPoint p(zol::math::_3d::Point{4, 5, 6});
  // A 2D value set on a 3D point lowers its dimension to 2 as well as replacing x and y.
  p.pointSet(zol::math::_2d::Point{7, 8});
  EXPECT_EQ(values(p.Coordinates()), (std::vector<double>{7, 8}));
  EXPECT_EQ(p.Coordinates().values[2], 0.0);
  KxDirection d;
  d.vectorSet(zol::math::_2d::Vector{0, 1});
  // The other way round: the direction is 2D after the first call, and the 3D value raises it to
  // three numbers again.
  d.vectorSet(Vector{1, 0, 0});
  EXPECT_EQ(values(d.DirectionRatios()), (std::vector<double>{1, 0, 0}));
}

TEST(GeometryPoints, Is2dByDimensionOrFlatZ) {
  // The tolerances are shared state, so this must come before setValues(); it puts the earlier
  // values back when the test ends, even after a failure.
  zol::math::EpsilonSave const restore;
  // The third value is the point tolerance, here 1e-3. A z of 5e-4 lies within it and counts as
  // flat, while 2e-3 does not.
  zol::math::Epsilon::current().setValues(1e-6, 1e-6, 1e-3);
  EXPECT_TRUE(KxCartesianPoint(zol::math::_2d::Point{1, 2}).is2d());
  EXPECT_TRUE(KxCartesianPoint(zol::math::_3d::Point{1, 2, 5e-4}).is2d());
  EXPECT_FALSE(KxCartesianPoint(zol::math::_3d::Point{1, 2, 2e-3}).is2d());
}

// A point class without coordinates of its own says so and answers neutrally.
TEST(GeometryPoints, PointsWithoutCoordinatesReport) {
  KxPointOnCurve const onCurve;
  ScopedRecorder recorder;
  EXPECT_FALSE(onCurve.is2d());
  EXPECT_EQ(onCurve.getPoint().z, 0.0);
  EXPECT_EQ(onCurve.getPoint2d().x, 0.0);
  // The neutral dimension is 3, not 0, and like the three calls before it this one leaves a
  // report. The messages below follow the order of the calls.
  EXPECT_EQ(onCurve.getDimension(), 3);
  EXPECT_EQ(messages(recorder), (std::vector<std::string>{"is2d() not implemented for class: zol::kx::resource::geometry::KxPointOnCurve",
                                                          "getPoint not implemented for: zol::kx::resource::geometry::KxPointOnCurve",
                                                          "getPoint2d not implemented for: zol::kx::resource::geometry::KxPointOnCurve",
                                                          "KxPoint::getDimension not implemented for: zol::kx::resource::geometry::KxPointOnCurve"}));
  // The function named is the one in KxPoint whose body ran, while the message names the class of
  // the object, KxPointOnCurve.
  EXPECT_EQ(recorder.reports()[0].function, "zol::kx::resource::geometry::KxPoint::is2d");
}

TEST(GeometryPlacements, ReferenceDirectionMadeOrthonormal) {
  constexpr char const* parallel = "RefDirection() must not to be parallel to Axis()";
  constexpr char const* crossNull =
      "Direction orthogonal to RefDirection() and zAxis is Null vector: this contradicts formal propositions (cross "
      "product of Axis() and RefDirection() must not be Null vector)";
  struct Case {
    char const* what;
    // No value leaves RefDirection unset, which is a different case from a null vector: the former
    // yields (1, 0, 0) with one report, the latter a null vector with two.
    std::optional<Vector> refDirection;
    Vector zAxis;
    Vector expected;
    std::vector<std::string> reports;
  };
  double const half = std::sqrt(0.5);
  // The result is the part of RefDirection at right angles to the z axis, at length 1. For the
  // slanted axis (1, 0, 1), (1, 0, 0) less half of the axis is (0.5, 0, -0.5), which normalised is
  // (half, 0, -half). Where no such part exists, the result is the null vector and two reports
  // come in order: the cause, then crossNull.
  for (Case const& c : std::vector<Case>{
           {"in the plane", Vector{1, 1, 0}, {0, 0, 1}, {half, half, 0}, {}},
           {"tilted out of the plane", Vector{1, 0, 1}, {0, 0, 1}, {1, 0, 0}, {}},
           {"a z axis of any length", Vector{1, 0, 0}, {0, 0, 2}, {1, 0, 0}, {}},
           {"a slanted z axis", Vector{1, 0, 0}, {1, 0, 1}, {half, 0, -half}, {}},
           {"parallel to the z axis", Vector{0, 0, 5}, {0, 0, 1}, {0, 0, 0}, {parallel, crossNull}},
           {"opposite to the z axis", Vector{0, 0, -1}, {0, 0, 1}, {0, 0, 0}, {parallel, crossNull}},
           {"a null RefDirection", Vector{0, 0, 0}, {0, 0, 1}, {0, 0, 0},
            {"Expect RefDirection() not to be Null Vector.", crossNull}},
           {"a null z axis", Vector{1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {"Expect zAxis not to be Null Vector.", crossNull}},
           {"no RefDirection: the x axis stands in", std::nullopt, {0, 1, 1}, {1, 0, 0},
            {"Expect RefDirection() to be given"}},
       }) {
    SCOPED_TRACE(c.what);
    KxAxis2Placement3D placement;
    if (c.refDirection) placement.setRefDirection(std::make_shared<KxDirection>(*c.refDirection));
    // Started after the placement is set up, so that it takes the reports of the call under test.
    ScopedRecorder recorder;
    Vector const x = placement.refDirectionAdjustedToBeOrthonormalTo(c.zAxis);
    EXPECT_NEAR(x.x, c.expected.x, 1e-12);
    EXPECT_NEAR(x.y, c.expected.y, 1e-12);
    EXPECT_NEAR(x.z, c.expected.z, 1e-12);
    EXPECT_EQ(messages(recorder), c.reports);
    for (auto const& report : recorder.reports()) {
      EXPECT_EQ(report.function, "zol::kx::resource::geometry::KxAxis2Placement3D::refDirectionAdjustedToBeOrthonormalTo");
      EXPECT_EQ(report.file, "Resource/Geometry/KxAxis2Placement3D");
    }
    if (c.refDirection) {  // RefDirection itself stays as it was
      EXPECT_EQ(placement.RefDirection()->vectorGet().x, c.refDirection->x);
      EXPECT_EQ(placement.RefDirection()->vectorGet().z, c.refDirection->z);
    }
  }
  // Without reports the result is the same.
  KxAxis2Placement3D placement;
  placement.setRefDirection(std::make_shared<KxDirection>(Vector{1, 1, 0}));
  EXPECT_NEAR(placement.refDirectionAdjustedToBeOrthonormalTo({0, 0, 1}).y, half, 1e-12);
}

TEST(GeometryPlacements, DirectionsCleared) {
  KxAxis2Placement3D placement;
  placement.setAxis(std::make_shared<KxDirection>(Vector{0, 0, 1}));
  placement.setRefDirection(std::make_shared<KxDirection>(Vector{1, 0, 0}));
  // The two directions are cleared independently: without its Axis the placement still keeps its
  // RefDirection.
  placement.clearAxis();
  EXPECT_EQ(placement.Axis(), nullptr);
  EXPECT_NE(placement.RefDirection(), nullptr);
  placement.clearRefDirection();
  EXPECT_EQ(placement.RefDirection(), nullptr);
}

// The same-direction test the evaluation uses compares within at most 1e-4
// and leaves the tolerance record as it was.
TEST(GeometryPlacements, SameDirectionWithinACappedTolerance) {
  zol::math::EpsilonSave const restore;
  // The point tolerance is deliberately coarser than the cap of 1e-4, so that the two can be told
  // apart below.
  zol::math::Epsilon::current().setValues(1e-6, 1e-6, 0.01);
  EXPECT_TRUE((Vector{0, 0, 2}.isSameDirection({0, 0, 5})));
  EXPECT_FALSE((Vector{0, 0, 1}.isSameDirection({0, 0, -1})));
  // The vectors differ by 1e-3, which is within the point tolerance of 0.01 but beyond the cap.
  // Without the cap they would count as the same direction.
  EXPECT_FALSE((Vector{1, 0, 0}.isSameDirection({1, 1e-3, 0})));
  EXPECT_EQ(zol::math::Epsilon::current().point(), 0.01);
}

// Within the tolerance, (0, 0, 0) ~ (6e-7, 0, 0) ~ (1.2e-6, 0, 0) but the
// first is before the last: no strict weak order. Containers order exactly.
TEST(GeometryPoints, ContainersOrderCoordinatesExactly) {
  auto const a = std::make_shared<KxCartesianPoint>(zol::math::_3d::Point{0, 0, 0});
  auto const b = std::make_shared<KxCartesianPoint>(zol::math::_3d::Point{6e-7, 0, 0});
  auto const c = std::make_shared<KxCartesianPoint>(zol::math::_3d::Point{1.2e-6, 0, 0});
  // No tolerance is set in this test, so these three checks rely on the current point tolerance
  // lying between 6e-7 and 1.2e-6.
  EXPECT_TRUE(a->areEqual(*b));
  EXPECT_TRUE(b->areEqual(*c));
  EXPECT_TRUE(a->isLessThan(*c));
  {
    // While this object lives, isLessThan() compares exactly, so a comes before b although the two
    // were equal within the tolerance just above.
    details::ExactCoordinateOrder const exact;
    EXPECT_TRUE(a->isLessThan(*b));
    EXPECT_TRUE(b->isLessThan(*c));
    {
      // Ends before the outer one does. Its end must not switch the exact order off while the
      // outer object still lives, so a plain reset to false would fail the next check.
      details::ExactCoordinateOrder const nested;
    }
    EXPECT_TRUE(details::ExactCoordinateOrder::active());
  }
  EXPECT_FALSE(details::ExactCoordinateOrder::active());
  // With the last scope gone, the comparison within the tolerance is back.
  EXPECT_TRUE(a->areEqual(*b));

  // The style pool tells layers apart by the exact points they assign.
  Styles pool;
  std::vector<std::shared_ptr<resource::presentationorganization::KxPresentationLayerAssignment>> pooled;
  // The point a comes twice, so the fourth layer repeats the first. All layers share the name "L"
  // and differ only in the point assigned.
  for (auto const& p : {a, b, c, a}) {
    auto layer = std::make_shared<resource::presentationorganization::KxPresentationLayerAssignment>();
    layer->setName("L");
    ASSERT_TRUE(layer->setLocalValue(LocalValue(LocalValue::List{LocalValue(p)}), "AssignedItems"));
    // No ExactCoordinateOrder is alive here, so the pool has to see to the exact comparison
    // itself. Within the tolerance, the layers of a and b would be taken for the same one.
    pooled.push_back(pool.pLayerGet(layer));
  }
  EXPECT_NE(pooled[0], pooled[1]);
  EXPECT_NE(pooled[1], pooled[2]);
  // A new layer object is made in each round, so equal pointers mean that the pool gave back the
  // layer it already held for a.
  EXPECT_EQ(pooled[3], pooled[0]);
}
