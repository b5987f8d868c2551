// Axis placements as matrices and back: hand-computed frames, the reports of
// broken formal propositions, and writing a matrix without moving placements
// that share the old point or directions.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Resource/Geometry/KxAxis1Placement.h"
#include "Resource/Geometry/KxAxis2Placement.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/2D/Matrix2D.h"
#include "zol/Core/Math/3D/Matrix3D.h"

using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;
using zol::kx::resource::geometry::KxAxis1Placement;
using zol::kx::resource::geometry::KxAxis2Placement;
using zol::kx::resource::geometry::KxAxis2Placement2D;
using zol::kx::resource::geometry::KxAxis2Placement3D;
using zol::kx::resource::geometry::KxCartesianPoint;
using zol::kx::resource::geometry::KxDirection;
namespace _2d = zol::math::_2d;
namespace _3d = zol::math::_3d;

namespace {

using Values = std::array<double, 12>;

/// A matrix from its origin, x axis and z axis; y completes them.
_3d::Matrix frame(_3d::Point origin, _3d::Vector x, _3d::Vector z) { return {origin, x, z}; }

// The entries are x axis, y axis, z axis and origin, three numbers each, so entries 9 to 11 are
// the location.
void expectMatrix(_3d::Matrix const& actual, Values const& expected, std::string const& name) {
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << name << " entry " << i;
}

// Keeps the order of the reports, so the comparisons below fix their sequence as well as their
// texts.
std::vector<std::string> messagesOf(ScopedRecorder const& recorder) {
  std::vector<std::string> messages;
  for (auto const& report : recorder.reports()) messages.push_back(report.message);
  return messages;
}

std::shared_ptr<KxDirection> direction(_3d::Vector v) { return std::make_shared<KxDirection>(v); }

// Null directions are passed on as they are, which gives the cases with one or both of them
// missing.
std::shared_ptr<KxAxis2Placement3D> placement3d(_3d::Point location, std::shared_ptr<KxDirection> axis,
                                                std::shared_ptr<KxDirection> refDirection) {
  auto placement = std::make_shared<KxAxis2Placement3D>();
  placement->setLocation(std::make_shared<KxCartesianPoint>(location));
  placement->setAxis(std::move(axis));
  placement->setRefDirection(std::move(refDirection));
  return placement;
}

// Compared letter for letter with the reported message, so it has to change together with that
// text.
char const* const bothOrNeither =
    "Assertion failed: by formal propositions either both, Axis and RefDirection must be given, or neither of them.";

}  // namespace

TEST(PlacementMatrix3D, FramesFromLocationAxisAndRefDirection) {
  struct Case {
    char const* name;
    std::shared_ptr<KxAxis2Placement3D> placement;
    Values expected;  // x axis, y axis, z axis, origin
    std::vector<std::string> reports;
  };
  // Axis gives z, RefDirection less its part along z gives x, and y is z cross x. Axis (0, 0, 2)
  // with RefDirection (2, 0, 1): z is (0, 0, 1), x is (2, 0, 0) shortened to (1, 0, 0), y is (0,
  // 1, 0). With Axis (-1, 0, 0) alone, x is taken as (0, 1, 0) and y becomes (0, 0, -1).
  for (auto const& c : {
           // Broken input still gives a usable frame at the location. A null Axis falls back to
           // the identity axes silently, and a parallel RefDirection does so with three reports.
           Case{"location only", placement3d({1, 2, 3}, nullptr, nullptr), {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3}, {}},
           Case{"quarter turn about z",
                placement3d({5, 0, 0}, direction({0, 0, 1}), direction({0, 1, 0})),
                {0, 1, 0, -1, 0, 0, 0, 0, 1, 5, 0, 0},
                {}},
           Case{"axes of any length, RefDirection off the plane",
                placement3d({0, 0, 0}, direction({0, 0, 2}), direction({2, 0, 1})),
                {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0},
                {}},
           Case{"Axis (1,0,0) alone: x axis (0,1,0), location kept",
                placement3d({4, 5, 6}, direction({1, 0, 0}), nullptr),
                {0, 1, 0, 0, 0, 1, 1, 0, 0, 4, 5, 6},
                {bothOrNeither}},
           Case{"Axis (-1,0,0) alone",
                placement3d({0, 0, 0}, direction({-1, 0, 0}), nullptr),
                {0, 1, 0, 0, 0, -1, -1, 0, 0, 0, 0, 0},
                {bothOrNeither}},
           Case{"null Axis keeps the location",
                placement3d({7, 8, 9}, direction({0, 0, 0}), direction({1, 0, 0})),
                {1, 0, 0, 0, 1, 0, 0, 0, 1, 7, 8, 9},
                {}},
           Case{"RefDirection parallel to Axis: identity axes at the location",
                placement3d({1, 1, 1}, direction({0, 0, 1}), direction({0, 0, 3})),
                {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1},
                {"RefDirection() must not to be parallel to Axis()",
                 "Direction orthogonal to RefDirection() and zAxis is Null vector: this contradicts formal propositions "
                 "(cross product of Axis() and RefDirection() must not be Null vector)",
                 "xAxis and zAxis should be perpendicular"}},
           Case{"two-dimensional Axis is reported and used",
                placement3d({0, 0, 0}, std::make_shared<KxDirection>(_2d::Vector{0, 1}), direction({1, 0, 0})),
                {1, 0, 0, 0, 0, -1, 0, 1, 0, 0, 0, 0},
                {"Assertion failed: by formal propositions Axis must reference a three-dimensional direction"}},
       }) {
    ScopedRecorder recorder;
    expectMatrix(c.placement->placementGet(), c.expected, c.name);
    // Both getters have to give the same matrix, also for the broken placements.
    expectMatrix(c.placement->transformationGet(), c.expected, c.name);
    // The two reads above may both have reported. Clearing and reading once more leaves the
    // reports of a single call.
    recorder.clear();
    c.placement->placementGet();
    EXPECT_EQ(messagesOf(recorder), c.reports) << c.name;
  }
}

TEST(PlacementMatrix3D, SetPlacementWritesTheMatrixAndReadsBack) {
  // A third of a turn about (1, 1, 1) carries x to y, y to z and z to x, so the axes are (0, 1,
  // 0), (0, 0, 1) and (1, 0, 0). The axis is passed without being normalised.
  _3d::Matrix const turned = _3d::Matrix::createRotate({1, 1, 1}, 2 * std::numbers::pi / 3);
  _3d::Matrix moved = turned;
  moved.setOrigin({3, -2, 7});
  Values const movedValues{0, 1, 0, 0, 0, 1, 1, 0, 0, 3, -2, 7};

  // Spans the whole test: none of the writes and reads below may report anything.
  ScopedRecorder recorder;
  auto placement = placement3d({1, 1, 1}, direction({0, 0, 1}), direction({1, 0, 0}));
  placement->setPlacement(moved);
  expectMatrix(placement->placementGet(), movedValues, "rotation about (1,1,1) with a translation");
  ASSERT_TRUE(placement->Axis() && placement->RefDirection());
  EXPECT_EQ(placement->Location()->getDimension(), 3);

  // The default axes clear both directions.
  _3d::Matrix located;
  located.setOrigin({4, 5, 6});
  placement->setPlacement(located);
  // With neither direction set, the placement is a bare location, which reads back as the identity
  // axes without the report that a single missing direction causes.
  EXPECT_FALSE(placement->Axis());
  EXPECT_FALSE(placement->RefDirection());
  expectMatrix(placement->placementGet(), {1, 0, 0, 0, 1, 0, 0, 0, 1, 4, 5, 6}, "location only");

  // Axes are stored as the matrix has them and normalised when read.
  placement->setPlacement(frame({0, 0, 0}, {2, 0, 0}, {0, 0, 1}));
  // An x axis of length 2 differs from the default one, so the directions are stored and not
  // cleared.
  ASSERT_TRUE(placement->RefDirection());
  EXPECT_EQ(placement->RefDirection()->vectorGet().x, 2.0);
  expectMatrix(placement->placementGet(), {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "x axis of length 2");

  // The matrix constructor gives the same placement.
  expectMatrix(KxAxis2Placement3D(moved).placementGet(), movedValues, "constructed from the matrix");
  EXPECT_TRUE(recorder.reports().empty());
}

TEST(PlacementMatrix3D, SetPlacementLeavesPlacementsSharingPointAndDirectionsInPlace) {
  auto const sharedPoint = std::make_shared<KxCartesianPoint>(_3d::Point{1, 2, 3});
  auto const sharedAxis = direction({0, 0, 1});
  auto const sharedRef = direction({0, 1, 0});
  auto first = placement3d({0, 0, 0}, sharedAxis, sharedRef);
  // Replaces the point made by placement3d, so that both placements hold the same point and the
  // same two directions.
  first->setLocation(sharedPoint);
  auto second = placement3d({0, 0, 0}, sharedAxis, sharedRef);
  second->setLocation(sharedPoint);
  Values const before{0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3};

  // The y axis of the new frame is z cross x, (1, 0, 0) x (0, 0, 1) = (0, -1, 0).
  first->setPlacement(frame({9, 9, 9}, {0, 0, 1}, {1, 0, 0}));

  expectMatrix(first->placementGet(), {0, 0, 1, 0, -1, 0, 1, 0, 0, 9, 9, 9}, "written placement");
  // Holds only if setPlacement gives the first placement new objects; writing into the old ones
  // would move the second as well.
  expectMatrix(second->placementGet(), before, "placement sharing the old objects");
  EXPECT_EQ(sharedPoint->getPoint().x, 1.0);
  EXPECT_EQ(sharedAxis->vectorGet().z, 1.0);
}

TEST(PlacementMatrix3D, MirrorsAreReportedAndStoredRightHanded) {
  // Given by all twelve values, because frame() completes y right-handed and so cannot express a
  // mirror. Here z cross x is (0, -1, 0), but y is (0, 1, 0).
  _3d::Matrix const mirror(Values{-1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
  ScopedRecorder recorder;
  // One construction reports twice, first from the constructor and then from the vPlacementSet it
  // goes through.
  KxAxis2Placement3D const placement(mirror);
  EXPECT_EQ(messagesOf(recorder),
            (std::vector<std::string>{
                "Assertion failed in Constructor KxAxis2Placement3D: by formal propositions, placements must not allow "
                "mirroring",
                "Assertion failed in vPlacementSet: by formal propositions, placements must not allow mirroring"}));
  // Only z and x are kept, and y is worked out again as z cross x = (0, -1, 0). The mirror in x
  // therefore reads back as a half turn about z.
  expectMatrix(placement.placementGet(), {-1, 0, 0, 0, -1, 0, 0, 0, 1, 0, 0, 0}, "right-handed reading");
}

TEST(PlacementMatrix2D, MatricesOfATwoDimensionalPlacement) {
  // The direction (0, 2) is normalised to the x axis (0, 1), y follows as (-1, 0), and the 3D
  // matrix gets z = 0 for the origin.
  KxAxis2Placement2D turned(_2d::Point{1, 2}, _2d::Vector{0, 2});
  expectMatrix(turned.placementGet(), {0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 0}, "quarter turn");
  expectMatrix(turned.transformationGet(), {0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 0}, "quarter turn");
  // Six numbers: x axis, y axis, origin. The comparison is exact, unlike expectMatrix.
  EXPECT_TRUE(turned.transformation2dGet() == _2d::MatrixFactory::fromDoubles(0, 1, -1, 0, 1, 2));

  // A zero vector stands for no direction: RefDirection stays null and the axes are the default
  // ones.
  KxAxis2Placement2D const plain(_2d::Point{3, 4}, _2d::Vector{0, 0});
  EXPECT_FALSE(plain.RefDirection());
  expectMatrix(plain.placementGet(), {1, 0, 0, 0, 1, 0, 0, 0, 1, 3, 4, 0}, "no direction");

  // Written from a matrix: three-dimensional point and direction; the default x axis clears the direction.
  turned.placementSet(frame({5, 6, 0}, {-1, 0, 0}, {0, 0, 1}));
  ASSERT_TRUE(turned.RefDirection());
  // After placementSet the 2D placement holds three-dimensional objects, and it must still read
  // back correctly from them.
  EXPECT_EQ(turned.RefDirection()->dimensionGet(), 3);
  EXPECT_EQ(turned.Location()->getDimension(), 3);
  expectMatrix(turned.placementGet(), {-1, 0, 0, 0, -1, 0, 0, 0, 1, 5, 6, 0}, "half turn");
  turned.placementSet(frame({0, 0, 0}, {1, 0, 0}, {0, 0, 1}));
  EXPECT_FALSE(turned.RefDirection());
}

TEST(PlacementMatrix, LocationOnlyPlacementsAndTheirReports) {
  // Takes null as well, which gives the case without a location.
  auto const withLocation = [](std::shared_ptr<KxCartesianPoint> point) {
    auto placement = std::make_shared<KxAxis1Placement>();
    placement->setLocation(std::move(point));
    placement->setAxis(direction({1, 0, 0}));  // plays no part in the matrix
    return placement;
  };
  struct Case {
    char const* name;
    std::shared_ptr<KxAxis1Placement> placement;
    Values expected;
    std::vector<std::string> reports;
  };
  // A 2D location is read with z = 0 and a missing one as the origin, each with one report; the
  // axes are the identity in all three cases.
  for (auto const& c : {
           Case{"3D location", withLocation(std::make_shared<KxCartesianPoint>(_3d::Point{1, 2, 3})),
                {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3}, {}},
           Case{"2D location", withLocation(std::make_shared<KxCartesianPoint>(_2d::Point{1, 2})),
                {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 0}, {"Should have three dimensions"}},
           Case{"no location", withLocation(nullptr), {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, {"Should have location"}},
       }) {
    // Made anew for each case, and the matrix is read once, so the messages are those of a single
    // call.
    ScopedRecorder recorder;
    expectMatrix(c.placement->transformationGet(), c.expected, c.name);
    EXPECT_EQ(messagesOf(recorder), c.reports) << c.name;
  }

  ScopedRecorder recorder;
  auto const raised = withLocation(std::make_shared<KxCartesianPoint>(_3d::Point{1, 2, 3}));
  // The other way round, a 3D location read as a 2D matrix loses its z, (1, 2, 3) giving a move by
  // (1, 2), and that is reported.
  EXPECT_TRUE(raised->transformation2dGet() == _2d::MatrixFactory::createTranslate(_2d::Point{1, 2}));
  EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{"Should have two dimension"});
}

TEST(PlacementMatrixSelect, MatrixOfTheHeldPlacement) {
  auto const held3d = placement3d({1, 0, 0}, direction({0, 0, 1}), direction({0, 1, 0}));
  struct Case {
    char const* name;
    KxAxis2Placement select;
    Values expected;
  };
  // An empty select and one with a type but no placement both give the identity without a report,
  // so callers get a matrix in either case. The 2D direction (-1, 0) gives y = (0, -1), a half
  // turn at (2, 3, 0).
  for (auto const& c : {
           Case{"nothing", KxAxis2Placement{}, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
           Case{"3D alternative without a placement", KxAxis2Placement(KxAxis2Placement::Types::Axis2Placement3D),
                {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
           Case{"3D placement", KxAxis2Placement(held3d), {0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 0, 0}},
           Case{"2D placement",
                KxAxis2Placement(std::make_shared<KxAxis2Placement2D>(_2d::Point{2, 3}, _2d::Vector{-1, 0})),
                {-1, 0, 0, 0, -1, 0, 0, 0, 1, 2, 3, 0}},
       }) {
    ScopedRecorder recorder;
    expectMatrix(c.select.transformationGet(), c.expected, c.name);
    EXPECT_TRUE(recorder.reports().empty()) << c.name;
  }

  // Setting a matrix holds a new placement; the one held before stays.
  KxAxis2Placement select(held3d);
  select.setTransformation(frame({0, 0, 5}, {0, 0, 1}, {1, 0, 0}));
  ASSERT_EQ(select.type(), KxAxis2Placement::Types::Axis2Placement3D);
  // Compares pointers: the matrix went into a new placement, not into the one passed in.
  EXPECT_NE(select.Axis2Placement3D(), held3d);
  expectMatrix(select.transformationGet(), {0, 0, 1, 0, -1, 0, 1, 0, 0, 0, 0, 5}, "set from a matrix");
  // Others may share the placement held before, so its quarter turn at (1, 0, 0) has to be
  // unchanged.
  expectMatrix(held3d->placementGet(), {0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 0, 0}, "placement held before");
}
