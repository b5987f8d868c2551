// A distribution port's own placement: what it answers relative to the
// placement it stands on, and moving it, which changes only the port and
// leaves nothing it made outside the model.

#include <gtest/gtest.h>

#include <memory>

#include "Data.h"
#include "Resource/Geometric Constraint/KxGridPlacement.h"
#include "Resource/Geometric Constraint/KxLocalPlacement.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Shared/Building Service Elements/KxDistributionPort.h"

namespace {

using namespace zol::kx;
using resource::geometricconstraint::KxLocalPlacement;
using resource::geometry::KxAxis2Placement;
using resource::geometry::KxAxis2Placement3D;
using shared::buildingserviceelements::KxDistributionPort;
using zol::math::_3d::Matrix;
using zol::math::_3d::Point;
using zol::math::_3d::Vector;

std::shared_ptr<KxLocalPlacement> localPlacement(Data& data, Matrix const& matrix,
                                                 std::shared_ptr<KxLocalPlacement> const& relTo = nullptr) {
  auto const placement = data.entityAddNew<KxLocalPlacement>();
  placement->setRelativePlacement(KxAxis2Placement(data.entityAddNew<KxAxis2Placement3D>(matrix)));
  placement->setPlacementRelTo(relTo);
  data.entityAddReachable(*placement);
  return placement;
}

/// Directions as points, which compare within the point tolerance.
Point tip(Vector const& v) { return Point{} + v; }

}  // namespace

TEST(DistributionPort, AnswersItsOwnPlacementAndMovesOnlyItself) {
  auto const model = std::make_shared<Data>();
  Data& data = *model;
  auto const element = localPlacement(data, Matrix({10, 0, 0}, {1, 0, 0}, {0, 0, 1}));
  auto const port = data.entityAddNew<KxDistributionPort>();
  // Turned a quarter about z, one metre along the element's x axis.
  port->setObjectPlacement(localPlacement(data, Matrix({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), element));

  EXPECT_EQ(port->location(), (Point{1, 0, 0})) << "relative to the element, not absolute";
  EXPECT_EQ(tip(port->refDirection()), (Point{0, 1, 0}));
  EXPECT_EQ(tip(port->axis()), (Point{0, 0, 1}));

  auto const before = data.entitiesGet<resource::geometry::KxRepresentationItem>(true).size();
  port->transform(Matrix({0, 2, 0}, {1, 0, 0}, {0, 0, 1}));
  EXPECT_EQ(port->location(), (Point{1, 2, 0}));
  EXPECT_EQ(tip(port->refDirection()), (Point{0, 1, 0})) << "a translation keeps the turn";
  EXPECT_EQ(port->placementGet(false).origin(), (Point{11, 2, 0}));
  EXPECT_EQ(element->RelativePlacement().transformationGet().origin(), (Point{10, 0, 0})) << "the element stays";
  // The new axis placement, its point and its directions joined the model.
  EXPECT_GT(data.entitiesGet<resource::geometry::KxRepresentationItem>(true).size(), before);
  auto const& moved = port->ObjectPlacement();
  auto const& axes = std::dynamic_pointer_cast<KxLocalPlacement>(moved)->RelativePlacement().Axis2Placement3D();
  ASSERT_TRUE(axes);
  EXPECT_TRUE(data.hasEntity(*axes));
  EXPECT_TRUE(data.hasEntity(*axes->Location()));
}

TEST(DistributionPort, WithoutALocalPlacementAnswersTheIdentityAndDoesNotMove) {
  auto const model = std::make_shared<Data>();
  Data& data = *model;
  auto const port = data.entityAddNew<KxDistributionPort>();
  port->transform(Matrix({1, 0, 0}, {1, 0, 0}, {0, 0, 1}));
  EXPECT_FALSE(port->ObjectPlacement());
  EXPECT_EQ(port->location(), (Point{0, 0, 0}));
  EXPECT_EQ(tip(port->axis()), (Point{0, 0, 1}));
  EXPECT_EQ(tip(port->refDirection()), (Point{1, 0, 0}));

  auto const grid = data.entityAddNew<resource::geometricconstraint::KxGridPlacement>();
  port->setObjectPlacement(grid);
  auto const before = data.entitiesGet<resource::geometry::KxRepresentationItem>(true).size();
  port->transform(Matrix({1, 0, 0}, {1, 0, 0}, {0, 0, 1}));
  EXPECT_EQ(port->ObjectPlacement(), grid);
  EXPECT_EQ(data.entitiesGet<resource::geometry::KxRepresentationItem>(true).size(), before);
}
