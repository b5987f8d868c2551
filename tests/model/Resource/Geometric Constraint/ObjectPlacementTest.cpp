// Object placements: the absolute matrix of a product through its chain of
// placements, placing products by matrices, the inverse ends of the placement
// relations, and chains that loop or hold nothing evaluable.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Core/Product Extension/KxBuilding.h"
#include "Core/Product Extension/KxBuildingStorey.h"
#include "Core/Product Extension/KxRelContainedInSpatialStructure.h"
#include "Core/Product Extension/KxSite.h"
#include "Data.h"
#include "Resource/Geometric Constraint/KxGridPlacement.h"
#include "Resource/Geometric Constraint/KxLinearPlacement.h"
#include "Resource/Geometric Constraint/KxLocalPlacement.h"
#include "Resource/Geometry/KxAxis2Placement.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Shared/Building Elements/KxBuildingElementProxy.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/3D/Matrix3D.h"

using zol::assert::ScopedRecorder;
using zol::kx::Data;
using zol::kx::core::kernel::KxProduct;
using zol::kx::core::productextension::KxBuilding;
using zol::kx::core::productextension::KxBuildingStorey;
using zol::kx::core::productextension::KxRelContainedInSpatialStructure;
using zol::kx::core::productextension::KxSite;
using zol::kx::resource::geometricconstraint::KxGridPlacement;
using zol::kx::resource::geometricconstraint::KxLinearPlacement;
using zol::kx::resource::geometricconstraint::KxLocalPlacement;
using zol::kx::resource::geometricconstraint::KxObjectPlacement;
using zol::kx::resource::geometry::KxAxis2Placement;
using zol::kx::resource::geometry::KxAxis2Placement3D;
using zol::kx::resource::geometry::KxCartesianPoint;
using zol::kx::resource::geometry::KxDirection;
using zol::kx::shared::buildingelements::KxBuildingElementProxy;
namespace _3d = zol::math::_3d;

namespace {

using Values = std::array<double, 12>;
// The twelve numbers are the x axis, the y axis, the z axis and then the origin, three each.
// Entries 9 to 11 are therefore the position in all the expected matrices below.
Values const identity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

// Entries are compared with a tolerance because the products of several matrices are rounded. A
// mismatch does not stop the loop, so one run shows all the wrong entries with their index.
void expectMatrix(_3d::Matrix const& actual, Values const& expected, std::string const& name) {
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << name << " entry " << i;
}

// Reduces the reports to their texts in order. Comparing the whole list catches an extra or
// repeated report as well as a missing one.
std::vector<std::string> messagesOf(ScopedRecorder const& recorder) {
  std::vector<std::string> messages;
  for (auto const& report : recorder.reports()) messages.push_back(report.message);
  return messages;
}

/// A local placement at `origin`, x axis `x`, z axis (0, 0, 1).
std::shared_ptr<KxLocalPlacement> localAt(_3d::Point origin, _3d::Vector x) {
  auto placement = std::make_shared<KxLocalPlacement>();
  // The y axis is not given; it follows as z cross x. For x = (0,1,0) it is (-1,0,0), which is the
  // 0, 1, 0, -1, 0, 0 at the start of the quarter-turn matrices below.
  placement->setRelativePlacement(KxAxis2Placement(std::make_shared<KxAxis2Placement3D>(_3d::Matrix(origin, x, {0, 0, 1}))));
  return placement;
}

// The entries have to be locked before use. An expired entry locks to null and so matches no live
// object. Returning a count instead of a yes or no makes a duplicate entry visible.
template <typename Set, typename T>
std::size_t entriesFor(Set const& set, std::shared_ptr<T> const& object) {
  std::size_t count = 0;
  for (auto const& entry : set)
    if (entry.lock() == object) ++count;
  return count;
}

/// A site, a building, a storey and a proxy, each placed relative to the one before.
struct SpatialChain {
  std::shared_ptr<Data> model = std::make_shared<Data>();
  std::shared_ptr<KxSite> site = std::make_shared<KxSite>();
  std::shared_ptr<KxBuilding> building = std::make_shared<KxBuilding>();
  std::shared_ptr<KxBuildingStorey> storey = std::make_shared<KxBuildingStorey>();
  std::shared_ptr<KxBuildingElementProxy> proxy = std::make_shared<KxBuildingElementProxy>();

  SpatialChain() {
    // The products must be in the model before they are placed: setLocalPlacement reports an error
    // and places nothing for a product without one.
    for (std::shared_ptr<KxProduct> const product : {std::shared_ptr<KxProduct>(site), std::shared_ptr<KxProduct>(building),
                                                     std::shared_ptr<KxProduct>(storey), std::shared_ptr<KxProduct>(proxy)})
      model->entityAdd(product, false);
    // The order runs from the site down, since a product can serve as parent only once it has an
    // ObjectPlacement of its own. The site gets no parent and is the root of the chain.
    site->setLocalPlacement(_3d::Matrix({100, 0, 0}, {0, 1, 0}, {0, 0, 1}), nullptr);       // quarter turn
    building->setLocalPlacement(_3d::Matrix({0, 10, 0}, {1, 0, 0}, {0, 0, 1}), site);       // shifted
    storey->setLocalPlacement(_3d::Matrix({0, 0, 3}, {-1, 0, 0}, {0, 0, 1}), building);     // half turn, raised
    proxy->setLocalPlacement(_3d::Matrix({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), storey);         // quarter turn
  }
};

}  // namespace

TEST(ObjectPlacement, ProductInAStoreyInABuildingInASite) {
  // Declared before the chain, so that the check for an empty list also covers the placing done in
  // the chain's constructor.
  ScopedRecorder recorder;
  SpatialChain chain;
  // (1,0,0) by the storey: (-1,0,3); by the building: (-1,10,3); by the site:
  // -1*(0,1,0) + 10*(-1,0,0) + 3*(0,0,1) + (100,0,0) = (90,-1,3). The turns
  // add up to a full one.
  expectMatrix(chain.proxy->placementGet(false), {1, 0, 0, 0, 1, 0, 0, 0, 1, 90, -1, 3}, "world matrix");
  // With the flag set, the parents are left out and only the proxy's own quarter turn at (1,0,0)
  // remains.
  expectMatrix(chain.proxy->placementGet(true), {0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 0, 0}, "relative matrix");
  // The storey: its own half turn after the site's quarter turn.
  expectMatrix(chain.storey->placementGet(false), {0, -1, 0, 1, 0, 0, 0, 0, 1, 90, 0, 3}, "storey");

  // These getters read parts of the absolute matrix: location is its origin, refDirection its x
  // axis and axis its z axis.
  _3d::Point const location = chain.proxy->location();
  EXPECT_NEAR(location.x, 90, 1e-12);
  EXPECT_NEAR(location.y, -1, 1e-12);
  EXPECT_NEAR(chain.proxy->refDirection().x, 1, 1e-12);
  EXPECT_NEAR(chain.proxy->axis().z, 1, 1e-12);
  EXPECT_TRUE(recorder.reports().empty());

  // What was made on the products' behalf belongs to their model.
  EXPECT_EQ(chain.model->entitiesGet<KxLocalPlacement>(false).size(), 4u);
  // One frame for each of the four products, and below one origin point for each. The six
  // directions are two each, axis and refDirection, for the three turned products.
  EXPECT_EQ(chain.model->entitiesGet<KxAxis2Placement3D>(false).size(), 4u);
  EXPECT_EQ(chain.model->entitiesGet<KxDirection>(false).size(), 6u);  // the building's frame has no directions
  EXPECT_EQ(chain.model->entitiesGet<KxCartesianPoint>(false).size(), 4u);

  // Both ends of both relations.
  auto const sitePlacement = chain.site->ObjectPlacement();
  auto const buildingPlacement = chain.building->ObjectPlacement();
  EXPECT_EQ(buildingPlacement->PlacementRelTo(), sitePlacement);
  // The inverse set has to name the child exactly once, although the building only set the forward
  // link.
  EXPECT_EQ(entriesFor(sitePlacement->ReferencedByPlacements(), buildingPlacement), 1u);
  EXPECT_EQ(entriesFor(sitePlacement->PlacesObject(), chain.site), 1u);
}

TEST(ObjectPlacement, PlacementRelativeToTheStoreyTheProductStandsOn) {
  SpatialChain chain;
  // Not yet on a storey: the absolute placement.
  expectMatrix(chain.proxy->getPlacementRelativeToStorey(), {1, 0, 0, 0, 1, 0, 0, 0, 1, 90, -1, 3}, "on no storey");

  // The containment relation is what makes the storey count. The proxy was already placed relative
  // to the storey above, and yet got its absolute matrix.
  auto const containment = std::make_shared<KxRelContainedInSpatialStructure>();
  containment->setRelatingStructure(chain.storey);
  containment->setRelatedElements({chain.proxy});
  // Precondition for the last check: without a storey the method would fall back to the absolute
  // placement, as seen above.
  ASSERT_EQ(chain.proxy->getStoreyContainedIn(), chain.storey);
  // Seen from the storey it is placed relative to: its own relative matrix.
  expectMatrix(chain.proxy->getPlacementRelativeToStorey(), {0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 0, 0}, "on the storey");
}

// Reading a position needs neither a model nor a placement. A missing placement counts as the
// identity: origin (0,0,0), x axis (1,0,0), z axis (0,0,1).
TEST(ObjectPlacement, ProductWithoutPlacementStandsAtTheOrigin) {
  auto const proxy = std::make_shared<KxBuildingElementProxy>();
  expectMatrix(proxy->placementGet(false), identity, "no placement");
  EXPECT_EQ(proxy->location().x, 0.0);
  EXPECT_EQ(proxy->axis().z, 1.0);
  EXPECT_EQ(proxy->refDirection().x, 1.0);
}

TEST(ObjectPlacement, RepointingKeepsBothInverseEndsInStep) {
  // The two parents have different origins, so the result tells which one is in use: (1,0,0) plus
  // (0,5,0) gives (1,5,0), while the first would leave it at (1,0,0).
  auto const child = localAt({1, 0, 0}, {1, 0, 0});
  auto const first = localAt({0, 0, 0}, {1, 0, 0});
  auto const second = localAt({0, 5, 0}, {1, 0, 0});

  child->setPlacementRelTo(first);
  child->setPlacementRelTo(second);
  // Setting the same parent again must neither add a second inverse entry nor remove the only one,
  // hence the expected count of exactly 1.
  child->setPlacementRelTo(second);
  EXPECT_EQ(entriesFor(first->ReferencedByPlacements(), child), 0u);
  EXPECT_EQ(entriesFor(second->ReferencedByPlacements(), child), 1u);
  expectMatrix(child->placementGet(false), {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 5, 0}, "relative to the second");
  child->clearPlacementRelTo();
  EXPECT_TRUE(second->ReferencedByPlacements().empty());

  // A product moving from one placement to another, and a building re-placed relative to another site.
  SpatialChain chain;
  // Held here so that the old placement's inverse set can still be inspected after the proxy has
  // let go of it.
  auto const oldPlacement = chain.proxy->ObjectPlacement();
  chain.proxy->setObjectPlacement(first);
  EXPECT_EQ(entriesFor(oldPlacement->PlacesObject(), chain.proxy), 0u);
  EXPECT_EQ(entriesFor(first->PlacesObject(), chain.proxy), 1u);

  auto const otherSite = std::make_shared<KxSite>();
  chain.model->entityAdd(otherSite, false);
  // The new site needs a placement before the building can refer to it. A default matrix is the
  // identity, so this site adds no turn and no shift.
  otherSite->setLocalPlacement(_3d::Matrix(), nullptr);
  chain.building->setLocalPlacement(_3d::Matrix({0, 10, 0}, {1, 0, 0}, {0, 0, 1}), otherSite);
  auto const buildingPlacement = chain.building->ObjectPlacement();
  EXPECT_EQ(entriesFor(chain.site->ObjectPlacement()->ReferencedByPlacements(), buildingPlacement), 0u);
  EXPECT_EQ(entriesFor(otherSite->ObjectPlacement()->ReferencedByPlacements(), buildingPlacement), 1u);
  // The storey itself was not touched, but its absolute matrix follows its parent. The first
  // site's quarter turn is gone, which leaves the storey's half turn at (0,0,3) plus (0,10,0),
  // that is (0,10,3).
  expectMatrix(chain.storey->placementGet(false), {-1, 0, 0, 0, -1, 0, 0, 0, 1, 0, 10, 3}, "storey under the other site");

  // A product placed by a grid placement gets a local placement of its own.
  auto const grid = std::make_shared<KxGridPlacement>();
  chain.proxy->setObjectPlacement(grid);
  // A grid placement cannot take the matrix, so it is replaced and not altered. No parent is
  // passed and there is no earlier local placement to take one from, so the matrix becomes the
  // absolute position.
  chain.proxy->setLocalPlacement(_3d::Matrix({0, 0, 1}, {1, 0, 0}, {0, 0, 1}), nullptr);
  EXPECT_TRUE(grid->PlacesObject().empty());
  EXPECT_TRUE(chain.proxy->ObjectPlacement()->isOfClass<KxLocalPlacement>());
  expectMatrix(chain.proxy->placementGet(false), {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1}, "absolute local placement");
}

// A placement can serve several products. Changing it in place would move all of them, so
// setLocalPlacement has to give the product a new one when the old one is shared.
TEST(ObjectPlacement, PlacingOneProductDoesNotMoveAnotherSharingItsPlacement) {
  SpatialChain chain;
  auto const twin = std::make_shared<KxBuildingElementProxy>();
  chain.model->entityAdd(twin, false);
  auto const shared = chain.proxy->ObjectPlacement();
  twin->setObjectPlacement(shared);

  // A null parent does not detach a product that already has a local placement; it keeps the
  // current parent. From (-2,0,3) in the building's frame the building makes (-2,10,3), and the
  // site -2*(0,1,0) + 10*(-1,0,0) + 3*(0,0,1) + (100,0,0) = (90,-2,3).
  chain.proxy->setLocalPlacement(_3d::Matrix({2, 0, 0}, {1, 0, 0}, {0, 0, 1}), nullptr);

  expectMatrix(twin->placementGet(false), {1, 0, 0, 0, 1, 0, 0, 0, 1, 90, -1, 3}, "twin stays");
  // The proxy's new placement keeps the storey as parent: (2,0,0) by the storey is (-2,0,3).
  expectMatrix(chain.proxy->placementGet(false), {0, -1, 0, 1, 0, 0, 0, 0, 1, 90, -2, 3}, "proxy moved");
  // The proxy must have left the shared placement, and the inverse set must agree: it loses the
  // proxy and keeps the twin.
  EXPECT_NE(chain.proxy->ObjectPlacement(), shared);
  EXPECT_EQ(entriesFor(shared->PlacesObject(), std::shared_ptr<KxProduct>(chain.proxy)), 0u);
  EXPECT_EQ(entriesFor(shared->PlacesObject(), std::shared_ptr<KxProduct>(twin)), 1u);
}

TEST(ObjectPlacement, SetLocalPlacementReports) {
  ScopedRecorder recorder;
  // This proxy is in no model, so the call is refused: it leaves no placement behind and reports
  // once.
  auto const loose = std::make_shared<KxBuildingElementProxy>();
  loose->setLocalPlacement(_3d::Matrix(), nullptr);
  EXPECT_FALSE(loose->ObjectPlacement());
  EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{"Product not added to data"});

  // Drops the first message, so that the next comparison sees only what building the chain and the
  // call after it report.
  recorder.clear();
  SpatialChain chain;
  // The refused call above left loose without a placement, which is what makes it unusable as a
  // parent here. The error concerns the parent only, and the matrix is still applied.
  chain.proxy->setLocalPlacement(_3d::Matrix({7, 0, 0}, {1, 0, 0}, {0, 0, 1}), loose);
  EXPECT_EQ(messagesOf(recorder),
            std::vector<std::string>{"Cannot place this product relative to the other product, because the other product "
                                     "doesn't have a ObjectPlacement."});
  // Placed by the matrix all the same, still under the storey.
  expectMatrix(chain.proxy->placementGet(true), {1, 0, 0, 0, 1, 0, 0, 0, 1, 7, 0, 0}, "placed");
}

TEST(ObjectPlacement, ChainsThatCannotBeFullyEvaluatedAreReported) {
  // Two parents with different effects, one a shift and one a turn, so that the cases below show
  // whether the parent was applied when the child itself contributes nothing.
  auto const shifted = localAt({1, 0, 0}, {1, 0, 0});
  auto const turned = localAt({0, 0, 0}, {0, 1, 0});

  auto const looping = localAt({0, 2, 0}, {1, 0, 0});
  auto const partner = localAt({3, 0, 0}, {1, 0, 0});
  // Evaluation takes each placement once and stops when the next one is already on the path.
  // Starting at looping, (0,2,0) plus the partner's (3,0,0) gives (3,2,0).
  looping->setPlacementRelTo(partner);
  partner->setPlacementRelTo(looping);

  auto const self = localAt({0, 0, 4}, {1, 0, 0});
  self->setPlacementRelTo(self);

  auto const empty = std::make_shared<KxLocalPlacement>();
  // An alternative is chosen but holds no object. This is reported, the placement itself counts as
  // the identity, and the parent still applies, giving (1,0,0).
  empty->setRelativePlacement(KxAxis2Placement(KxAxis2Placement::Types::Axis2Placement3D));
  empty->setPlacementRelTo(shifted);

  // No alternative is chosen at all. The result is again the parent's matrix, but unlike the case
  // above this is not an error and nothing is reported.
  auto const unset = std::make_shared<KxLocalPlacement>();
  unset->setPlacementRelTo(turned);

  auto const linear = std::make_shared<KxLinearPlacement>();
  // The Cartesian position is taken as the matrix of the linear placement. A child at (1,0,0) on
  // it ends up at (1,0,6).
  linear->setCartesianPosition(std::make_shared<KxAxis2Placement3D>(_3d::Matrix({0, 0, 6}, {1, 0, 0}, {0, 0, 1})));
  auto const onLinear = localAt({1, 0, 0}, {1, 0, 0});
  onLinear->setPlacementRelTo(linear);
  auto const bareLinear = std::make_shared<KxLinearPlacement>();

  // A grid placement cannot be evaluated, so it contributes the identity and one report. The child
  // keeps its own (1,0,0) and evaluation does not fail.
  auto const grid = std::make_shared<KxGridPlacement>();
  auto const onGrid = localAt({1, 0, 0}, {1, 0, 0});
  onGrid->setPlacementRelTo(grid);

  // One row of the table: relativeOnly is passed to placementGet, and reports is the complete list
  // of expected messages, so an empty list demands silence.
  struct Case {
    char const* name;
    std::shared_ptr<KxObjectPlacement> placement;
    bool relativeOnly;
    Values expected;
    std::vector<std::string> reports;
  };
  char const* const loops = "PlacementRelTo chain loops back to a placement already on it";
  for (auto const& c : {
           Case{"loop of two, cut after the partner", looping, false, {1, 0, 0, 0, 1, 0, 0, 0, 1, 3, 2, 0}, {loops}},
           Case{"placement relative to itself", self, false, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 4}, {loops}},
           Case{"loop not followed with the flag", looping, true, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0}, {}},
           Case{"alternative without a placement", empty, false, {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0},
                {"RelativePlacement holds no placement"}},
           Case{"nothing chosen: placed as the parent", unset, false, {0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0}, {}},
           Case{"linear placement by its Cartesian position", onLinear, false, {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 6}, {}},
           Case{"linear placement without one", bareLinear, false, identity, {"Not implemented"}},
           Case{"grid placement in the chain", onGrid, false, {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0}, {"Not implemented"}},
           Case{"grid placement cut off by the flag", onGrid, true, {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0}, {}},
       }) {
    // A new recorder for each case keeps one case's messages out of the next comparison.
    ScopedRecorder recorder;
    expectMatrix(c.placement->placementGet(c.relativeOnly), c.expected, c.name);
    EXPECT_EQ(messagesOf(recorder), c.reports) << c.name;
  }
  // The loops would otherwise keep each other alive.
  looping->clearPlacementRelTo();
  // One cleared link is enough to break the loop of two, but this placement holds itself and has
  // to be cleared separately.
  self->clearPlacementRelTo();
}
