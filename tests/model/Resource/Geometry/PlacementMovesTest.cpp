// Moving placements and transformation operators by matrices: nested
// placements against a hand computation, the operators' matrices and how they
// are made from and moved by matrices, and the rule that a move replaces the
// points and directions it changes, so their other owners stay put and every
// object is moved exactly once.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "Resource/Geometry/KxAxis1Placement.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCartesianTransformationOperator2D.h"
#include "Resource/Geometry/KxCartesianTransformationOperator2DnonUniform.h"
#include "Resource/Geometry/KxCartesianTransformationOperator3D.h"
#include "Resource/Geometry/KxCartesianTransformationOperator3DnonUniform.h"
#include "Resource/Geometry/KxDirection.h"
#include "TestShapeItem.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/2D/Matrix2D.h"
#include "zol/Core/Math/3D/Matrix3D.h"

namespace {

using namespace zol::kx::resource::geometry;
using zol::assert::ScopedRecorder;
namespace _2d = zol::math::_2d;
namespace _3d = zol::math::_3d;
using testsupport::translation;
using Values = std::array<double, 12>;

// Entries 0 to 2, 3 to 5 and 6 to 8 are the images of the x, y and z axes, and 9 to 11 are the
// translation. A quarter turn about z followed by a shift of (0, 0, 2) is thus {0, 1, 0, -1, 0, 0,
// 0, 0, 1, 0, 0, 2}.
void expectMatrix(_3d::Matrix const& actual, Values const& expected, std::string const& name) {
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << name << " entry " << i;
}

void expectPoint(_3d::Point const& actual, _3d::Point const& expected, std::string const& name) {
  EXPECT_NEAR(actual.x, expected.x, 1e-12) << name;
  EXPECT_NEAR(actual.y, expected.y, 1e-12) << name;
  EXPECT_NEAR(actual.z, expected.z, 1e-12) << name;
}

// Keeps the text alone, in the order of the reports, so comparing with an expected list checks
// their number and order as well as the wording.
std::vector<std::string> messagesOf(ScopedRecorder const& recorder) {
  std::vector<std::string> messages;
  for (auto const& report : recorder.reports()) messages.push_back(report.message);
  return messages;
}

std::shared_ptr<KxDirection> direction(_3d::Vector v) { return std::make_shared<KxDirection>(v); }
std::shared_ptr<KxCartesianPoint> point(_3d::Point p) { return std::make_shared<KxCartesianPoint>(p); }

// Either direction may be null, which leaves that attribute unset; the mirror test uses this to
// start from the default axes.
std::shared_ptr<KxAxis2Placement3D> placement3d(std::shared_ptr<KxCartesianPoint> location,
                                                std::shared_ptr<KxDirection> axis,
                                                std::shared_ptr<KxDirection> refDirection) {
  auto placement = std::make_shared<KxAxis2Placement3D>();
  placement->setLocation(std::move(location));
  placement->setAxis(std::move(axis));
  placement->setRefDirection(std::move(refDirection));
  return placement;
}

}  // namespace

TEST(PlacementMoves, NestedPlacementsPlaceAPointAsComputedByHand) {
  // Inner: a quarter turn about z, then (1, 0, 0). Outer: x kept, z along -y
  // (so y along z), then (0, 0, 5). The inner one applies first: A * B.
  auto const inner = placement3d(point({1, 0, 0}), direction({0, 0, 1}), direction({0, 1, 0}));
  // The y axis is not given but follows as z cross x: here (0, -1, 0) x (1, 0, 0) = (0, 0, 1), and
  // for the inner placement (0, 0, 1) x (0, 1, 0) = (-1, 0, 0).
  auto const outer = placement3d(point({0, 0, 5}), direction({0, -1, 0}), direction({1, 0, 0}));
  // (1, 2, 3) -> inner: 1*(0,1,0) + 2*(-1,0,0) + 3*(0,0,1) + (1,0,0) = (-1, 1, 3)
  //           -> outer: -1*(1,0,0) + 1*(0,0,1) + 3*(0,-1,0) + (0,0,5) = (-1, -3, 6)
  _3d::Point const world{-1, -3, 6};
  // Points are row vectors, so the left factor acts first. With the factors swapped the same point
  // would land at (4, 1, 7), so this check fixes the order too.
  expectPoint((inner->placementGet() * outer->placementGet()).transform(_3d::Point{1, 2, 3}), world, "product");

  // Moving the inner placement by the outer one's matrix gives the same frame.
  inner->transform(outer->placementGet());
  // transform multiplies its matrix onto the right of the placement's own, so moving A by B has to
  // agree with A * B.
  expectPoint(inner->placementGet().transform(_3d::Point{1, 2, 3}), world, "moved placement");

  // A 2D placement turned by 90 degrees about (0, 0) and moved by (1, 1):
  // (2, 0) at a location (1, 0) with a half-turned x axis lands at (-1, 0) first.
  KxAxis2Placement2D flat(_2d::Point{1, 0}, _2d::Vector{-1, 0});
  std::vector<_2d::Point> points{{2, 0}};
  // The vector is overwritten in place: 2 * (-1, 0) + (1, 0) = (-1, 0).
  flat.transformPoints(points);
  EXPECT_NEAR(points[0].x, -1.0, 1e-12);
  EXPECT_NEAR(points[0].y, 0.0, 1e-12);
  // The six numbers are the image of x, the image of y and the shift. The location goes from (1,
  // 0) to (0, 1) + (1, 1) = (1, 2), and the x axis from (-1, 0) to (0, -1).
  flat.transform2d(_2d::MatrixFactory::fromDoubles(0, 1, -1, 0, 1, 1));
  // The list starts afresh because the first call left (-1, 0) in it.
  points = {{2, 0}};
  flat.transformPoints(points);
  // (-1, 0) turned by 90 degrees is (0, -1), moved by (1, 1): (1, 0).
  EXPECT_NEAR(points[0].x, 1.0, 1e-12);
  EXPECT_NEAR(points[0].y, 0.0, 1e-12);
}

TEST(PlacementMoves, MovingPlacementsByMatrices) {
  _3d::Matrix const quarterZ = _3d::Matrix::createZRotate(std::numbers::pi / 2);

  // A location-only placement moves its Location; the identity changes nothing.
  auto axis1 = std::make_shared<KxAxis1Placement>();
  auto const original = point({1, 0, 0});
  axis1->setLocation(original);
  axis1->transform(_3d::Matrix::identity());
  // Compares pointers: after a move by the identity the placement still holds the very object it
  // was given.
  EXPECT_EQ(axis1->Location(), original);
  // The turn comes first and takes (1, 0, 0) to (0, 1, 0); the shift then raises it to (0, 1, 2).
  axis1->transform(quarterZ * translation({0, 0, 2}));
  expectPoint(axis1->Location()->getPoint(), {0, 1, 2}, "moved location");
  EXPECT_EQ(axis1->Location()->getDimension(), 3);

  // A 2D placement turned by 90 degrees gets RefDirection (0, 1); turned back, none.
  KxAxis2Placement2D flat(_2d::Point{1, 0});
  flat.transform2d(_2d::MatrixFactory::fromDoubles(0, 1, -1, 0, 0, 0));
  // An ASSERT, because the next lines dereference the direction.
  ASSERT_TRUE(flat.RefDirection());
  EXPECT_NEAR(flat.RefDirection()->vector2dGet().x, 0.0, 1e-12);
  EXPECT_NEAR(flat.RefDirection()->vector2dGet().y, 1.0, 1e-12);
  // The objects that a 2D move puts in place stay two-dimensional, although the point is read back
  // as a 3D point with z = 0 below.
  EXPECT_EQ(flat.RefDirection()->dimensionGet(), 2);
  EXPECT_EQ(flat.Location()->getDimension(), 2);
  expectPoint(flat.Location()->getPoint(), {0, 1, 0}, "turned 2D location");
  // The opposite turn brings the x axis back to (1, 0), which is what applies when no direction is
  // set, so the attribute is cleared instead of stored.
  flat.transform2d(_2d::MatrixFactory::fromDoubles(0, -1, 1, 0, 0, 0));
  EXPECT_FALSE(flat.RefDirection());
  // Moved by a 3D matrix it becomes placementGet() * M.
  flat.transform(translation({0, 0, 4}));
  // The two turns cancel, so the location is back at (1, 0) and the lift adds 4 along z.
  expectMatrix(flat.placementGet(), {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 4}, "2D placement lifted");

  // A mirror is reported and carried out as its right-handed counterpart.
  auto const placement = placement3d(point({0, 0, 0}), nullptr, nullptr);
  ScopedRecorder recorder;
  // The x axis is flipped while y and z stay, which makes the frame left-handed.
  placement->transform(_3d::Matrix(Values{-1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
  // Two reports are expected for the one move, the one from transform before the one from
  // vPlacementSet.
  EXPECT_EQ(messagesOf(recorder),
            (std::vector<std::string>{
                "Assertion failed in transform: by formal propositions, placements must not allow mirroring",
                "Assertion failed in vPlacementSet: by formal propositions, placements must not allow mirroring"}));
  // The flipped x axis and the z axis are kept and y is derived from them: (0, 0, 1) x (-1, 0, 0)
  // = (0, -1, 0). The mirror thus ends up as a half turn about z.
  expectMatrix(placement->placementGet(), {-1, 0, 0, 0, -1, 0, 0, 0, 1, 0, 0, 0}, "mirrored placement");
}

TEST(PlacementMoves, SharedPointsAndDirectionsStayWithTheirOtherOwners) {
  _3d::Matrix const moveBy = _3d::Matrix::createZRotate(std::numbers::pi / 2) * translation({0, 0, 1});
  auto const sharedPoint = point({1, 0, 0});
  auto const sharedAxis = direction({0, 0, 1});
  auto const sharedRef = direction({1, 0, 0});

  auto moved = placement3d(sharedPoint, sharedAxis, sharedRef);
  auto const bystander = placement3d(sharedPoint, sharedAxis, sharedRef);
  // Has to put new objects into this placement. Written into the shared ones, the move would also
  // shift the bystander, and the operator further down would start from a point already moved.
  moved->transform(moveBy);
  // Moved once: (1, 0, 0) turned to (0, 1, 0), raised to z = 1.
  expectMatrix(moved->placementGet(), {0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 1, 1}, "moved placement");
  // Still the frame from before the move: default axes and the origin at (1, 0, 0).
  expectMatrix(bystander->placementGet(), {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0}, "placement sharing the objects");

  auto flatMoved = std::make_shared<KxAxis2Placement2D>(_2d::Point{0, 0}, _2d::Vector{0, 1});
  auto const flatBystander = std::make_shared<KxAxis2Placement2D>();
  // Takes over the same two objects, so both placements start with the location (0, 0) and the x
  // direction (0, 1).
  flatBystander->setLocation(flatMoved->Location());
  flatBystander->setRefDirection(flatMoved->RefDirection());
  // The direction (0, 1) turns to (-1, 0) and ignores the shift, while the location goes from (0,
  // 0) to (3, 0). The bystander must keep y = 1 and x = 0.
  flatMoved->transform2d(_2d::MatrixFactory::fromDoubles(0, 1, -1, 0, 3, 0));
  EXPECT_NEAR(flatMoved->RefDirection()->vector2dGet().x, -1.0, 1e-12);
  EXPECT_NEAR(flatBystander->RefDirection()->vector2dGet().y, 1.0, 1e-12);
  EXPECT_NEAR(flatBystander->Location()->getPoint().x, 0.0, 1e-12);

  // Built from the shared objects after the first move, so the expected matrix, equal to the
  // placement's, holds only if they kept their values. Axis2 is left unset and follows from the
  // other two.
  auto operatorMoved = std::make_shared<KxCartesianTransformationOperator3D>();
  operatorMoved->setLocalOrigin(sharedPoint);
  operatorMoved->setAxis1(sharedRef);
  operatorMoved->setAxis3(sharedAxis);
  operatorMoved->transform(moveBy);
  expectMatrix(operatorMoved->getTransformation(), {0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 1, 1}, "moved operator");

  // None of the shared objects moved.
  expectPoint(sharedPoint->getPoint(), {1, 0, 0}, "shared point");
  // The direction is copied into a point component by component because the helper compares
  // points.
  expectPoint(_3d::Point{sharedRef->vectorGet().x, sharedRef->vectorGet().y, sharedRef->vectorGet().z}, {1, 0, 0},
              "shared direction");
  EXPECT_EQ(sharedAxis->vectorGet().z, 1.0);
}

TEST(TransformationOperators, MatricesOfTheOperators) {
  // Returns the pointer with its own type, so setters of the derived kinds, such as setScale2,
  // remain available to the caller.
  auto withOrigin = [](auto op, _3d::Point origin) {
    op->setLocalOrigin(point(origin));
    return op;
  };
  auto const scaled2d = withOrigin(std::make_shared<KxCartesianTransformationOperator2D>(), {1, 2, 0});
  scaled2d->setScale(2.0);
  auto const stretched2d = withOrigin(std::make_shared<KxCartesianTransformationOperator2DnonUniform>(), {0, 0, 0});
  // Scale stays unset and counts as 1, so y alone is stretched.
  stretched2d->setScale2(3.0);
  auto const scaled3d = withOrigin(std::make_shared<KxCartesianTransformationOperator3DnonUniform>(), {0, 0, 0});
  // With Scale2 and Scale3 unset, y and z follow Scale, giving 2 on all three axes.
  scaled3d->setScale(2.0);
  auto const alongX = withOrigin(std::make_shared<KxCartesianTransformationOperator3D>(), {0, 0, 0});
  // The default x direction is parallel to this Axis3 and cannot serve as x axis. The expected
  // frame has x along (0, 1, 0) and y along (0, 0, 1), whose cross product is again (1, 0, 0).
  alongX->setAxis3(direction({1, 0, 0}));
  auto const tiltedY = withOrigin(std::make_shared<KxCartesianTransformationOperator3D>(), {0, 0, 0});
  tiltedY->setAxis3(direction({0, 0, 1}));
  // The part of (0, 1, 1) along Axis3 is dropped, which leaves (0, 1, 0) as the y axis.
  tiltedY->setAxis2(direction({0, 1, 1}));

  struct Case {
    char const* name;
    std::shared_ptr<KxCartesianTransformationOperator> op;
    Values expected;
  };
  // In the 2D cases the z entry follows Scale: it is 2 for the scaled operator and 1 for the
  // stretched one, which has no Scale.
  for (auto const& c : {
           Case{"2D, Scale 2 before the origin", scaled2d, {2, 0, 0, 0, 2, 0, 0, 0, 2, 1, 2, 0}},
           Case{"2D non-uniform, only Scale2", stretched2d, {1, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0}},
           Case{"3D non-uniform, only Scale", scaled3d, {2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0}},
           Case{"3D, Axis3 along x", alongX, {0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}},
           Case{"3D, Axis2 tilted out of the plane", tiltedY, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
       }) {
    expectMatrix(c.op->getTransformation(), c.expected, c.name);
  }
  // The point (1, 0) of the scaled 2D operator lands at (3, 2): the origin is not scaled.
  _2d::Point const mapped = scaled2d->getTransformation2d().transform(_2d::Point{1, 0});
  // 1 * (2, 0) + (1, 2) = (3, 2); a scaled origin would give (4, 4).
  EXPECT_NEAR(mapped.x, 3.0, 1e-12);
  EXPECT_NEAR(mapped.y, 2.0, 1e-12);
  EXPECT_TRUE(stretched2d->getTransformation2d() == _2d::MatrixFactory::fromDoubles(1, 0, 0, 3, 0, 0));
}

TEST(TransformationOperators, MadeFromTwoDimensionalMatrices) {
  // An empty scale means that the attribute must stay unset, which differs from a stored 1. The
  // flag axes stands for Axis1 and Axis2 together, as they are either both set or both absent.
  struct Case {
    char const* name;
    _2d::Matrix matrix;
    bool nonUniform;
    std::optional<double> scale;
    std::optional<double> scale2;
    bool axes;
  };
  // The scales are the lengths of the matrix's first two rows: 2 and 3 differ and call for the
  // non-uniform kind. The quarter turn and the mirror have lengths of 1, so their effect has to be
  // carried by the axes and no scale is set.
  for (auto const& c : {
           Case{"uniform scale 2", _2d::MatrixFactory::fromDoubles(2, 0, 0, 2, 0, 0), false, 2.0, std::nullopt, false},
           Case{"scales 2 and 3", _2d::MatrixFactory::fromDoubles(2, 0, 0, 3, 0, 0), true, 2.0, 3.0, false},
           Case{"translation only", _2d::MatrixFactory::fromDoubles(1, 0, 0, 1, 5, 6), false, std::nullopt,
                std::nullopt, false},
           Case{"quarter turn", _2d::MatrixFactory::fromDoubles(0, 1, -1, 0, 5, 6), false, std::nullopt, std::nullopt,
                true},
           Case{"mirror in y", _2d::MatrixFactory::fromDoubles(1, 0, 0, -1, 0, 0), false, std::nullopt, std::nullopt,
                true},
       }) {
    auto const op = KxCartesianTransformationOperator2D::createTransformation(c.matrix);
    // Null for the uniform kind, which is how the kind made is told apart.
    auto const* nonUniform = dynamic_cast<KxCartesianTransformationOperator2DnonUniform const*>(op.get());
    EXPECT_EQ(nonUniform != nullptr, c.nonUniform) << c.name;
    EXPECT_EQ(op->Scale(), c.scale) << c.name;
    if (nonUniform) EXPECT_EQ(nonUniform->Scale2(), c.scale2) << c.name;
    EXPECT_EQ(static_cast<bool>(op->Axis1()), c.axes) << c.name;
    EXPECT_EQ(static_cast<bool>(op->Axis2()), c.axes) << c.name;
    // Set for each matrix, also where the translation is zero.
    ASSERT_TRUE(op->LocalOrigin()) << c.name;
    EXPECT_EQ(op->LocalOrigin()->getDimension(), 2) << c.name;
    // Every operator reproduces its matrix.
    EXPECT_TRUE(op->getTransformation2d() == c.matrix) << c.name;
  }
}

TEST(TransformationOperators, MovingAThreeDimensionalOperator) {
  // Each case gets an operator of its own, since transform changes it; an empty scale leaves Scale
  // unset.
  auto const fresh = [](std::optional<double> scale) {
    auto op = std::make_shared<KxCartesianTransformationOperator3D>();
    op->setLocalOrigin(point({1, 0, 0}));
    op->setScale(scale);
    return op;
  };
  char const* const uniformOnly =
      "KxCartesianTransformationOperator3D can only be uniform. You can use KxCartesianTransformationOperator3DNonUniform";
  struct Case {
    char const* name;
    std::optional<double> scaleBefore;
    _3d::Matrix matrix;
    std::optional<double> scaleAfter;
    std::vector<std::string> reports;
  };
  // Scales multiply: 2 * 3 = 6 and 2 * 0.5 = 1. That last 1 is stored, while an operator without a
  // scale that is merely rotated stays without one. For (2, 1, 1) the scale of the first axis is
  // taken and the loss reported.
  for (auto const& c : {
           Case{"rotation", std::nullopt, _3d::Matrix::createZRotate(0.5), std::nullopt, {}},
           Case{"uniform scale 3", std::nullopt, _3d::Matrix::createScale(3, 3, 3), 3.0, {}},
           Case{"scale (2, 1, 1)", std::nullopt, _3d::Matrix::createScale(2, 1, 1), 2.0, {uniformOnly}},
           Case{"scaled operator scaled again", 2.0, _3d::Matrix::createScale(3, 3, 3), 6.0, {}},
           Case{"scaled operator scaled back to 1", 2.0, _3d::Matrix::createScale(0.5, 0.5, 0.5), 1.0, {}},
       }) {
    auto const op = fresh(c.scaleBefore);
    // Has to be computed before the move, which changes the operator.
    _3d::Matrix const expected = op->getTransformation() * c.matrix;
    ScopedRecorder recorder;
    op->transform(c.matrix);
    EXPECT_EQ(messagesOf(recorder), c.reports) << c.name;
    // Once presence agrees, the dereference below is reached only with a scale on both sides.
    ASSERT_TRUE(op->Scale().has_value() == c.scaleAfter.has_value()) << c.name;
    if (c.scaleAfter) EXPECT_NEAR(*op->Scale(), *c.scaleAfter, 1e-12) << c.name;
    // After a report the operator cannot reproduce the product, as one scale cannot stand for (2,
    // 1, 1), so the matrices are compared in the other cases only.
    if (c.reports.empty()) {
      Values values;
      for (std::size_t i = 0; i < values.size(); ++i) values[i] = expected[i];
      expectMatrix(op->getTransformation(), values, c.name);
    }
  }

  // The non-uniform kind keeps the three scales apart.
  auto const stretched = std::make_shared<KxCartesianTransformationOperator3DnonUniform>();
  // Stays in use to the end of the test, so the single message expected for the 2D operator also
  // shows that the stretched one added none.
  ScopedRecorder recorder;
  stretched->transform(_3d::Matrix::createScale(2, 1, 1));
  EXPECT_TRUE(recorder.reports().empty());
  expectMatrix(stretched->getTransformation(), {2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "non-uniform moved");

  // A 2D operator is not moved.
  auto const flat = std::make_shared<KxCartesianTransformationOperator2D>();
  flat->transform(translation({1, 0, 0}));
  EXPECT_EQ(messagesOf(recorder),
            (std::vector<std::string>{"transform(const zol::math::_3d::Matrix&) is not implemented for: "
                                      "zol::kx::resource::geometry::KxCartesianTransformationOperator2D"}));
  // No origin has been created, so the refused move left the operator as it was.
  EXPECT_FALSE(flat->LocalOrigin());
}
