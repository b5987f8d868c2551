// Models of realistic size: objects that pay only for what they hold,
// comparisons that stay linear however deep and shared the references are,
// chains of any length dropped without deep recursion, and a model container
// that grows in linear time.

#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Product Extension/KxBuildingStorey.h"
#include "Data.h"
#include "Resource/Geometric Constraint/KxLocalPlacement.h"
#include "Resource/Geometric Model/KxBlock.h"
#include "Resource/Geometric Model/KxBooleanResult.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCompositeCurve.h"
#include "Resource/Geometry/KxCompositeCurveSegment.h"
#include "Shared/Building Elements/KxWall.h"

using namespace zol::kx;
using core::kernel::KxRelAggregates;
using core::productextension::KxBuildingStorey;
using resource::geometricconstraint::KxLocalPlacement;
using resource::geometricmodel::KxBlock;
using resource::geometricmodel::KxBooleanOperand;
using resource::geometricmodel::KxBooleanResult;
using resource::geometry::KxAxis2Placement3D;
using resource::geometry::KxCartesianPoint;
using resource::geometry::KxCompositeCurve;
using resource::geometry::KxCompositeCurveSegment;
using shared::buildingelements::KxWall;

namespace {

std::shared_ptr<KxCartesianPoint> point(double x) {
  auto p = std::make_shared<KxCartesianPoint>();
  p->setCoordinates({{x, 0.0, 0.0}, 3});
  return p;
}

/// A chain of placements, each relative to the next; the last has an origin
/// at x = `lastX`. The head is first.
std::vector<std::shared_ptr<KxLocalPlacement>> placementChain(std::size_t length, double lastX = 0.0) {
  std::vector<std::shared_ptr<KxLocalPlacement>> chain(length);
  for (std::size_t i = length; i-- > 0;) {
    auto placement = std::make_shared<KxLocalPlacement>();
    auto axes = std::make_shared<KxAxis2Placement3D>();
    axes->setLocation(point(i + 1 == length ? lastX : 1.0));
    placement->setRelativePlacement(axes);
    if (i + 1 < length) placement->setPlacementRelTo(chain[i + 1]);
    chain[i] = std::move(placement);
  }
  return chain;
}

/// Boolean results, each using the next one as both of its operands, so that
/// a comparison that does not remember what it compared doubles its work
/// with every level. The head is returned.
std::shared_ptr<KxBooleanResult> sharedOperandTower(std::size_t height, double blockSize) {
  auto block = std::make_shared<KxBlock>();
  block->setXLength(blockSize);
  KxBooleanOperand below(std::static_pointer_cast<resource::geometricmodel::KxCsgPrimitive3D>(block));
  std::shared_ptr<KxBooleanResult> top;
  for (std::size_t i = 0; i < height; ++i) {
    top = std::make_shared<KxBooleanResult>();
    top->setFirstOperand(below);
    top->setSecondOperand(below);
    below = KxBooleanOperand(top);
  }
  return top;
}

/// Composite curves, each holding one segment twice whose parent curve is the
/// next curve down. The head is returned.
std::shared_ptr<KxCompositeCurve> sharedSegmentTower(std::size_t height) {
  auto top = std::make_shared<KxCompositeCurve>();
  for (std::size_t i = 0; i < height; ++i) {
    auto segment = std::make_shared<KxCompositeCurveSegment>();
    segment->setParentCurve(top);
    auto curve = std::make_shared<KxCompositeCurve>();
    curve->setSegments({segment, segment});
    top = std::move(curve);
  }
  return top;
}

}  // namespace

// Equal chains compare equal, and a difference at the far end orders them,
// however long the chain: each pair of placements is compared once.
TEST(LinearComparison, LongPlacementChains) {
  auto const a = placementChain(200);
  auto const b = placementChain(200);
  auto const c = placementChain(200, 5.0);
  EXPECT_TRUE(a.front()->areEqual(*b.front()));
  EXPECT_FALSE(a.front()->isLessThan(*b.front()));
  EXPECT_TRUE(a.front()->isLessThan(*c.front()));
  EXPECT_FALSE(c.front()->isLessThan(*a.front()));
  EXPECT_FALSE(a.front()->areEqual(*c.front()));
}

// A structure that references the same object from several places is
// compared once per pair of objects, not once per path to them.
TEST(LinearComparison, SharedReferencesAreComparedOncePerPair) {
  std::size_t const height = 60;  // 2^60 paths to the bottom
  auto const a = sharedOperandTower(height, 1.0);
  auto const b = sharedOperandTower(height, 1.0);
  auto const c = sharedOperandTower(height, 2.0);
  EXPECT_TRUE(a->areEqual(*b));
  EXPECT_TRUE(a->isLessThan(*c));
  EXPECT_FALSE(c->isLessThan(*a));

  // The predicate, which reaches every object behind a reference, is asked
  // once per attribute of each pair compared: per level the two attributes of
  // the curve and the three of its segment, which the curve holds twice; at
  // the bottom those of the last curve. areEqualSkipAttributes compares in
  // both directions.
  std::size_t asked = 0;
  SkipPredicate const counting = [&asked](SkipAttributeParams const&) { return ++asked, false; };
  auto const x = sharedSegmentTower(height);
  auto const y = sharedSegmentTower(height);
  EXPECT_TRUE(x->areEqualSkipAttributes(*y, counting));
  EXPECT_EQ(asked, 2 * (height * (2 + 3) + 2));
}

// Dropping the last owner of the head of a very long chain lets go of the
// chain link by link, not by recursion; so does dropping a model that holds
// the chain.
TEST(Teardown, MillionPlacementChainAlone) {
  auto chain = placementChain(1000000);
  std::weak_ptr<KxLocalPlacement> const tail = chain.back();
  auto head = chain.front();
  chain = {};
  EXPECT_FALSE(tail.expired());
  head.reset();
  EXPECT_TRUE(tail.expired());
}

TEST(Teardown, MillionPlacementChainInModel) {
  auto model = std::make_shared<Data>();
  std::weak_ptr<KxLocalPlacement> tail;
  {
    auto chain = placementChain(1000000);
    tail = chain.back();
    // Head last in the list, so that the model's own release order does not
    // happen to take the chain from its tail.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) model->entityAdd(*it, false);
  }
  model.reset();
  EXPECT_TRUE(tail.expired());
}

TEST(Teardown, NestedBooleanOperands) {
  std::shared_ptr<KxBooleanResult> head;
  std::shared_ptr<KxBooleanResult> below;
  for (std::size_t i = 0; i < 1000000; ++i) {
    auto result = std::make_shared<KxBooleanResult>();
    if (below) result->setFirstOperand(KxBooleanOperand(below));
    below = result;
  }
  std::weak_ptr<KxBooleanResult> const top = below;
  below.reset();
  EXPECT_TRUE(top.expired());
}

// Objects held by a static are dropped at exit, after the thread's own
// storage: they still let go of what they hold, without the release queue that
// is already gone. (Under the sanitizers this catches a use after free.)
TEST(Teardown, ChainHeldByAStaticIsDroppedAtExit) {
  EXPECT_EXIT(
      {
        static auto const kept = placementChain(3).front();
        placementChain(2);  // dropping a chain puts this thread's queue to work first
        std::exit(kept ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Inverse attributes are kept out of line: an object without relationships
// is small, an inverse reads as empty until something names the object, and
// a copy of an object is named by nothing.
TEST(LeanObjects, InverseAttributesLiveOutOfLine) {
  EXPECT_LT(sizeof(KxWall), 400u - 16u);  // 16: the control block of std::make_shared

  auto const wall = std::make_shared<KxWall>();
  auto const storey = std::make_shared<KxBuildingStorey>();
  EXPECT_TRUE(wall->Decomposes().expired());
  EXPECT_TRUE(storey->IsDecomposedBy().empty());

  auto const aggregation = std::make_shared<KxRelAggregates>();
  aggregation->setRelatingObject(storey);
  aggregation->setRelatedObjects({wall});
  EXPECT_EQ(wall->Decomposes().lock(), aggregation);
  ASSERT_EQ(storey->IsDecomposedBy().size(), 1u);
  EXPECT_EQ(storey->IsDecomposedBy().begin()->lock(), aggregation);
  EXPECT_TRUE(wall->IsDecomposedBy().empty());

  KxWall const copy(*wall);
  EXPECT_TRUE(copy.Decomposes().expired());

  aggregation->eraseRelatedObjects(wall);
  EXPECT_TRUE(wall->Decomposes().expired());
}

// An element of the list itself can be erased: the setter works on its own
// copy of the element while the list changes under it.
TEST(LeanObjects, EraseAnElementOfTheSameList) {
  auto const aggregation = std::make_shared<KxRelAggregates>();
  auto const first = std::make_shared<KxWall>();
  auto const second = std::make_shared<KxWall>();
  aggregation->setRelatedObjects({first, second});
  aggregation->eraseRelatedObjects(aggregation->RelatedObjects().front());
  ASSERT_EQ(aggregation->RelatedObjects().size(), 1u);
  EXPECT_EQ(aggregation->RelatedObjects().front(), second);
  EXPECT_TRUE(first->Decomposes().expired());
  EXPECT_EQ(second->Decomposes().lock(), aggregation);
}

// Adding with "skip if present" keeps working after deletes and between
// adds without it; the class ranges stay right after every batch of adds.
TEST(ModelGrowth, SkipIfPresentAndIncrementalSorting) {
  auto model = std::make_shared<Data>();
  std::vector<std::shared_ptr<KxBase>> walls, points;
  auto const expectCounts = [&] {
    EXPECT_EQ(model->entitiesGet<KxWall>(false).size(), walls.size());
    EXPECT_EQ(model->entitiesGet<KxCartesianPoint>(false).size(), points.size());
  };
  for (int batch = 0; batch < 4; ++batch) {
    for (int i = 0; i < 50; ++i) {
      walls.push_back(std::make_shared<KxWall>());
      points.push_back(point(i));
      model->entityAdd(walls.back(), batch % 2 == 1);
      model->entityAdd(points.back(), batch % 2 == 0);
    }
    model->entityAdd(walls.front(), true);
    model->entityAdd(points.back(), true);
    expectCounts();
  }
  ASSERT_TRUE(model->entityDelete(walls.front()));
  model->entityAdd(walls.front(), true);  // re-enters after its delete
  model->entityAdd(walls.front(), true);
  expectCounts();
}
