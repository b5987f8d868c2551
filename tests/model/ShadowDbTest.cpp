// The shadow database: additions prepared around stand-ins of real objects
// are merged into the real model all or nothing.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "Core/Kernel/KxPropertySet.h"
#include "Core/Kernel/KxRelDefinesByProperties.h"
#include "Data.h"
#include "KxShadowDb.h"
#include "Shared/Building Elements/KxSlab.h"
#include "Shared/Building Elements/KxWall.h"

namespace {

using namespace zol::kx;
using core::kernel::KxPropertySet;
using core::kernel::KxRelDefinesByProperties;
using core::kernel::KxRoot;
using shared::buildingelements::KxSlab;
using shared::buildingelements::KxWall;

struct Models {
  std::shared_ptr<Data> target = std::make_shared<Data>();
  std::shared_ptr<KxWall> wall = std::make_shared<KxWall>();
  std::shared_ptr<KxWall> shadowWall = std::make_shared<KxWall>();
  std::shared_ptr<KxPropertySet> set = std::make_shared<KxPropertySet>();
  std::shared_ptr<KxRelDefinesByProperties> relation = std::make_shared<KxRelDefinesByProperties>();

  Models() {
    wall->setGlobalId(zol::Guid::generate());
    target->entityAdd(wall, false);
    shadowWall->setGlobalId(wall->GlobalId());
    set->setGlobalId(zol::Guid::generate());
    relation->setGlobalId(zol::Guid::generate());
    relation->setRelatingPropertyDefinition(core::kernel::KxPropertySetDefinitionSelect(set));
    relation->setRelatedObjects({shadowWall});
    relation->updateInverseAttributes();
  }

  std::set<KxBase const*> targetObjects() const {
    std::set<KxBase const*> objects;
    for (auto const& root : target->entitiesGet<KxRoot>(true)) objects.insert(root.get());
    return objects;
  }
};

TEST(ShadowDb, MergeReplacesShadowsByTheRealObjects) {
  Models models;
  KxShadowDb const shadow({models.shadowWall}, {models.set, models.relation});
  ASSERT_TRUE(shadow.mergeInto(*models.target));

  auto const relations = models.target->entitiesGet<KxRelDefinesByProperties>(false);
  ASSERT_EQ(relations.size(), 1u);
  auto const& copy = relations[0];
  EXPECT_NE(copy, models.relation);
  EXPECT_EQ(copy->RelatedObjects(), (std::vector<std::shared_ptr<core::kernel::KxObjectDefinition>>{models.wall}));
  auto const sets = models.target->entitiesGet<KxPropertySet>(false);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(copy->RelatingPropertyDefinition().getEntity(), sets[0].get());
  ASSERT_EQ(models.wall->IsDefinedBy().size(), 1u);
  EXPECT_EQ(models.wall->IsDefinedBy().begin()->lock(), copy);
  EXPECT_FALSE(models.target->hasEntity(*models.shadowWall));
  // The shadow database is unchanged and can be merged again.
  EXPECT_EQ(models.shadowWall->IsDefinedBy().size(), 1u);
  EXPECT_TRUE(shadow.mergeInto(*models.target));
  EXPECT_EQ(models.target->entitiesGet<KxRelDefinesByProperties>(false).size(), 2u);
}

TEST(ShadowDb, AMissingCounterpartMergesNothing) {
  Models models;
  auto stranger = std::make_shared<KxSlab>();
  stranger->setGlobalId(zol::Guid::generate());
  KxShadowDb const shadow({models.shadowWall, stranger}, {models.set, models.relation});
  auto const before = models.targetObjects();
  EXPECT_FALSE(shadow.mergeInto(*models.target));
  EXPECT_EQ(models.targetObjects(), before);
  EXPECT_TRUE(models.wall->IsDefinedBy().empty());
}

TEST(ShadowDb, WithoutShadowsNothingIsCopiedAndPendingRootsAreFound) {
  Models models;
  EXPECT_TRUE(KxShadowDb().mergeInto(*models.target));
  EXPECT_EQ(models.targetObjects().size(), 1u);

  // A root added last is not indexed yet: the merge indexes it first.
  auto late = std::make_shared<KxWall>();
  late->setGlobalId(zol::Guid::generate());
  models.target->entityAdd(late, false);
  auto lateShadow = std::make_shared<KxWall>();
  lateShadow->setGlobalId(late->GlobalId());
  auto unreached = std::make_shared<KxPropertySet>();
  KxShadowDb const shadow({lateShadow}, {unreached});
  EXPECT_TRUE(shadow.mergeInto(*models.target));
  EXPECT_TRUE(models.target->entitiesGet<KxPropertySet>(false).empty());  // nothing reaches it
}

TEST(ShadowDb, ObjectsInTwoClosuresAreCopiedOnce) {
  Models models;
  auto second = std::make_shared<KxWall>();
  second->setGlobalId(zol::Guid::generate());
  models.target->entityAdd(second, false);
  auto secondShadow = std::make_shared<KxWall>();
  secondShadow->setGlobalId(second->GlobalId());
  models.relation->setRelatedObjects({models.shadowWall, secondShadow});
  models.relation->updateInverseAttributes();

  KxShadowDb const shadow({models.shadowWall, secondShadow}, {models.set, models.relation});
  ASSERT_TRUE(shadow.mergeInto(*models.target));
  EXPECT_EQ(models.target->entitiesGet<KxRelDefinesByProperties>(false).size(), 1u);
  EXPECT_EQ(models.target->entitiesGet<KxPropertySet>(false).size(), 1u);
  EXPECT_EQ(second->IsDefinedBy().size(), 1u);
}

TEST(ShadowDb, ATargetWithoutSharedOwnerThrows) {
  Models models;
  Data unshared;
  KxShadowDb const shadow({models.shadowWall}, {});
  EXPECT_THROW(shadow.mergeInto(unshared), std::bad_weak_ptr);
}

}  // namespace
