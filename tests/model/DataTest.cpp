// The model container: adding, deleting, the class-index order, finding by
// class and by GlobalId, creating by name, the closure and the rebuild.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Core/Kernel/KxProject.h"
#include "Core/Kernel/KxPropertySet.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Kernel/KxRelDefinesByProperties.h"
#include "Core/Kernel/KxRoot.h"
#include "Core/Product Extension/KxBuilding.h"
#include "Core/Product Extension/KxElement.h"
#include "Core/Product Extension/KxSite.h"
#include "Data.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Representation/KxGeometricRepresentationContext.h"
#include "Resource/Representation/KxGeometricRepresentationSubContext.h"
#include "Shared/Building Elements/KxSlab.h"
#include "Shared/Building Elements/KxWall.h"
#include "zol/Core/Assert/Assert.h"

namespace {

using namespace zol::kx;
using core::kernel::KxProject;
using core::kernel::KxPropertySet;
using core::kernel::KxRelAggregates;
using core::kernel::KxRelDefinesByProperties;
using core::kernel::KxRoot;
using core::productextension::KxBuilding;
using core::productextension::KxElement;
using core::productextension::KxSite;
using resource::geometry::KxCartesianPoint;
using resource::representation::KxGeometricRepresentationContext;
using resource::representation::KxGeometricRepresentationSubContext;
using shared::buildingelements::KxSlab;
using shared::buildingelements::KxWall;

// Gives Data's protected operations to the tests.
struct TestData : Data {
  using Data::guidUpdate;
  using Data::idFromName;
  using Data::rangeFromId;
  using Data::sortEntities;
};

// Sets data1 alone and leaves the other fields at their defaults, so two ids differ exactly when
// their n differ.
zol::Guid guid(std::uint32_t n) {
  zol::Guid g;
  g.data1 = n;
  return g;
}

// The GlobalId is set before the object reaches a model, unlike the tests that add a root first
// and name it later. T must have setGlobalId, so a KxCartesianPoint cannot be made this way.
template <typename T>
std::shared_ptr<T> rootWith(zol::Guid const& id) {
  auto object = std::make_shared<T>();
  object->setGlobalId(id);
  return object;
}

TEST(Data, AddingKeepsDuplicatesUnlessAskedAndSetsBackPointers) {
  auto data = std::make_shared<TestData>();
  auto wall = std::make_shared<KxWall>();
  data->entityAdd(wall, false);
  // With false the same pointer is stored a second time, so one wall counts as two entries.
  data->entityAdd(wall, false);
  EXPECT_EQ(data->entitiesGet<KxWall>(false).size(), 2u);
  // With true the wall is found to be present already and nothing is stored: the count stays at 2.
  data->entityAdd(wall, true);
  EXPECT_EQ(data->entitiesGet<KxWall>(false).size(), 2u);
  // A null pointer is ignored rather than stored, so the count over all roots is still the two
  // wall entries.
  data->entityAdd(nullptr, false);
  EXPECT_EQ(data->entitiesGet<KxRoot>(true).size(), 2u);

  EXPECT_EQ(wall->data(), data);
  // The back pointer is not limited to roots: a representation sub-context gets one too.
  auto subContext = std::make_shared<KxGeometricRepresentationSubContext>();
  data->entityAdd(subContext, false);
  EXPECT_EQ(subContext->data(), data);
}

TEST(Data, RootAddedToAnUnsharedModelIsReported) {
  zol::assert::ScopedRecorder recorder;
  // A model on the stack has no shared_ptr owner, so no shared back pointer to it can be handed to
  // the wall. The add reports this but still stores the wall, whose data() stays null.
  Data data;
  auto wall = std::make_shared<KxWall>();
  data.entityAdd(wall, false);
  ASSERT_EQ(recorder.reports().size(), 1u);
  // The whole record is compared, the source line included, so moving the assert inside entityAdd
  // changes this expectation.
  EXPECT_EQ(recorder.reports()[0], (zol::assert::RecordedAssert{0, "This should be created with std::make_shared",
                                                                 "zol::kx::Data::entityAdd", "Data", 123}));
  EXPECT_TRUE(data.hasEntity(*wall));
  EXPECT_EQ(wall->data(), nullptr);
}

TEST(Data, FindsObjectsByClassAndSubtree) {
  auto data = std::make_shared<TestData>();
  auto wall = std::make_shared<KxWall>();
  auto slab = std::make_shared<KxSlab>();
  auto point = std::make_shared<KxCartesianPoint>();
  // The element type is spelled out because the braces mix three pointer types from which none
  // could be deduced.
  for (auto const& object : std::vector<std::shared_ptr<KxBase>>{point, slab, wall}) data->entityAdd(object, false);

  EXPECT_EQ(data->entitiesGet<KxWall>(false), std::vector<std::shared_ptr<KxWall>>{wall});
  // False asks for the exact class. The wall and the slab are elements only by derivation, so the
  // exact query finds 0 and the subtree query finds 2; the point belongs to neither.
  EXPECT_EQ(data->entitiesGet<KxElement>(false).size(), 0u);
  EXPECT_EQ(data->entitiesGet<KxElement>(true).size(), 2u);
  EXPECT_EQ(data->entityFind<KxElement>([](KxElement const& e) { return e.isOfClass<KxSlab>(); }, true), slab);
  EXPECT_EQ(data->entityFind<KxWall>([](KxWall const&) { return false; }, true), nullptr);

  int visits = 0;
  // Walks the wall and the slab while the callback deletes each one. Two visits show that no entry
  // is skipped when the container shrinks; iterating over the live container directly would not
  // give that.
  data->entitiesForEach<KxRoot>(
      [&](std::shared_ptr<KxRoot> const& root) {
        ++visits;
        data->entityDelete(root);  // changing the model does not disturb the walk
      },
      true);
  EXPECT_EQ(visits, 2);
  EXPECT_TRUE(data->entitiesGet<KxRoot>(true).empty());

  // Bounds in reverse order, first 5 and last 4, give an empty range whose two ends are equal.
  auto const empty = data->rangeFromId(5, 4);
  EXPECT_EQ(empty.first, empty.second);
  // The pair spans the class and its subclasses, which is what makes a subtree query one
  // contiguous range. An unknown name gives the pair 0, 0.
  EXPECT_EQ(TestData::idFromName("IfcWall"), std::make_pair(KxWall::classIndexFirst, KxWall::classIndexLast));
  EXPECT_EQ(TestData::idFromName("IfcNothing"), std::make_pair(0u, 0u));
}

TEST(Data, ManyObjectsSortAndIndexCorrectly) {
  auto data = std::make_shared<TestData>();
  std::vector<std::shared_ptr<KxBase>> objects;
  // The remainder of i by 3 gives 1000 objects of each class. Walls take ids 1, 4, 7 up to 2998,
  // slabs 2, 5, 8 up to 2999, and the points have no GlobalId.
  for (std::uint32_t i = 0; i < 3000; ++i) {
    switch (i % 3) {
      case 0: objects.push_back(rootWith<KxWall>(guid(i + 1))); break;
      case 1: objects.push_back(rootWith<KxSlab>(guid(i + 1))); break;
      default: objects.push_back(std::make_shared<KxCartesianPoint>()); break;
    }
  }
  // The fixed seed makes a run repeatable. The checks below hold for any insertion order, so they
  // do not depend on how the library shuffles.
  std::shuffle(objects.begin(), objects.end(), std::mt19937(7));
  for (auto const& object : objects) data->entityAdd(object, false);

  // The widest 32-bit bounds select every stored object, which exposes the container's own order
  // to the sort check. Objects of one class share an index and may stand in any order among
  // themselves.
  auto const [begin, end] = data->rangeFromId(0, 0xffffffffu);
  ASSERT_EQ(end - begin, 3000);
  EXPECT_TRUE(std::is_sorted(begin, end, [](auto const& a, auto const& b) { return a->sortIndexFirst() < b->sortIndexFirst(); }));
  EXPECT_EQ(data->entitiesGet<KxWall>(false).size(), 1000u);
  EXPECT_EQ(data->entitiesGet<KxSlab>(false).size(), 1000u);
  EXPECT_EQ(data->entitiesGet<KxCartesianPoint>(false).size(), 1000u);
  // Steps of 3 meet just the walls, whose ids are i + 1. The lookup returns a base pointer, hence
  // the cast, and the assertion before it stops a null from being dereferenced.
  for (std::uint32_t i = 0; i < 3000; i += 3) {
    auto const found = data->entityFromGuid(guid(i + 1));
    ASSERT_TRUE(found);
    EXPECT_EQ(std::static_pointer_cast<KxRoot>(found)->GlobalId(), guid(i + 1));
  }
  for (auto const& object : objects) EXPECT_TRUE(data->hasEntity(*object));
}

TEST(Data, GlobalIdIndex) {
  zol::assert::ScopedRecorder recorder;
  auto data = std::make_shared<TestData>();
  auto first = rootWith<KxWall>(guid(1));
  auto second = rootWith<KxSlab>(guid(1));
  auto unnamed = std::make_shared<KxWall>();
  data->entityAdd(first, false);
  data->entityAdd(second, false);
  data->entityAdd(unnamed, false);

  // Two roots with one GlobalId: the first keeps it, the second is reported once.
  EXPECT_EQ(data->entityFromGuid(guid(1)), first);
  ASSERT_EQ(recorder.reports().size(), 1u);
  // The message names IfcWall, the class of the object that already holds the id, not the slab
  // that was turned away.
  EXPECT_EQ(recorder.reports()[0].message,
            "Guid with id '" + guid(1).toString(false) + "' already exist in m_guidEntityMap on object 'IfcWall'");
  EXPECT_EQ(recorder.reports()[0].line, 250);
  // Another update does not try the slab again, so the conflict is not reported a second time.
  data->guidUpdate();
  EXPECT_EQ(recorder.reports().size(), 1u);

  // A root added without GlobalId is indexed once it has one.
  EXPECT_EQ(data->entityFromGuid(zol::Guid{}), nullptr);
  // No explicit guidUpdate follows: the lookup itself has to notice that the waiting root now has
  // an id.
  unnamed->setGlobalId(guid(2));
  EXPECT_EQ(data->entityFromGuid(guid(2)), unnamed);

  // An indexed root that changes its GlobalId stays under the old one.
  unnamed->setGlobalId(guid(3));
  EXPECT_EQ(data->entityFromGuid(guid(2)), unnamed);
  EXPECT_EQ(data->entityFromGuid(guid(3)), nullptr);
}

TEST(Data, DeletingKeepsTheIndexTrue) {
  auto data = std::make_shared<TestData>();
  auto first = rootWith<KxWall>(guid(1));
  auto second = rootWith<KxSlab>(guid(1));
  auto pending = std::make_shared<KxWall>();
  for (auto const& object : std::vector<std::shared_ptr<KxBase>>{first, second, pending}) data->entityAdd(object, false);
  {
    // Keeps the expected report about the shared GlobalId out of the log while this lookup runs.
    zol::assert::ScopedRecorder quiet;
    EXPECT_EQ(data->entityFromGuid(guid(1)), first);
  }

  // The second shares the GlobalId but is not indexed: deleting it leaves the first's entry.
  EXPECT_TRUE(data->entityDelete(second));
  EXPECT_EQ(data->entityFromGuid(guid(1)), first);
  // Deleting an object that is no longer in the model, or a null pointer, returns false and
  // changes nothing.
  EXPECT_FALSE(data->entityDelete(second));
  EXPECT_FALSE(data->entityDelete(nullptr));

  // A deleted root whose GlobalId is set later never enters the index.
  EXPECT_TRUE(data->entityDelete(pending));
  pending->setGlobalId(guid(5));
  EXPECT_EQ(data->entityFromGuid(guid(5)), nullptr);

  EXPECT_TRUE(data->entityDelete(first));
  EXPECT_EQ(data->entityFromGuid(guid(1)), nullptr);
  EXPECT_TRUE(data->entitiesGet<KxRoot>(true).empty());
}

TEST(Data, RemembersTheProject) {
  auto data = std::make_shared<Data>();
  EXPECT_EQ(data->project(), nullptr);
  auto first = std::make_shared<KxProject>();
  auto second = std::make_shared<KxProject>();
  data->entityAdd(first, false);
  EXPECT_EQ(data->project(), first);
  data->entityAdd(second, false);
  // The project added last wins, although the first is still stored.
  EXPECT_EQ(data->project(), second);
  data->entityDelete(second);
  EXPECT_EQ(data->project(), first);  // found by scanning
  // Goes through the const overload, which must give the same answer.
  std::shared_ptr<Data const> const constData = data;
  EXPECT_EQ(constData->project(), first);
  data->entityDelete(first);
  EXPECT_EQ(data->project(), nullptr);
}

TEST(Data, CreatesByIfcName) {
  zol::assert::ScopedRecorder recorder;
  auto data = std::make_shared<Data>();
  auto wall = data->entityCreate("IfcWall");
  ASSERT_TRUE(wall);
  EXPECT_STREQ(wall->className(), "IfcWall");
  EXPECT_TRUE(data->hasEntity(*wall));
  // KxRoot exists as a class, yet its name yields no object. Nothing is stored either, so the root
  // count remains 1, the wall.
  EXPECT_EQ(data->entityCreate("IfcRoot"), nullptr);
  EXPECT_EQ(data->entitiesGet<KxRoot>(true).size(), 1u);
  auto project = data->entityAddNew<KxProject>();
  EXPECT_EQ(data->project(), project);
}

TEST(Data, ClosureAndRebuild) {
  auto data = std::make_shared<Data>();
  auto project = data->entityAddNew<KxProject>();
  auto site = data->entityAddNew<KxSite>();
  auto building = data->entityAddNew<KxBuilding>();
  auto lonely = data->entityAddNew<KxWall>();
  auto aggregates = data->entityAddNew<KxRelAggregates>();
  // Builds the chain project, aggregates, site, siteParts, building. The relation holds the
  // forward references; updateInverseAttributes gives the objects at its ends their way back to
  // it, without which a walk from the project could not reach the relation.
  aggregates->setRelatingObject(project);
  aggregates->setRelatedObjects({site});
  aggregates->updateInverseAttributes();
  auto siteParts = data->entityAddNew<KxRelAggregates>();
  siteParts->setRelatingObject(site);
  siteParts->setRelatedObjects({building});
  siteParts->updateInverseAttributes();

  auto const closure = Data::getAllReferencedEntitiesNonConst(project);
  // The start object counts too: three spatial objects and two relations make 5. Starting from the
  // building gives the same 5, since links are followed in both directions.
  EXPECT_EQ(closure.size(), 5u);
  EXPECT_FALSE(closure.count(lonely));
  EXPECT_EQ(Data::getAllReferencedEntities(std::shared_ptr<KxBase const>(building)).size(), 5u);

  // Breadth first, each object once; a refused reference stops the walk
  // there while nothing else leads on.
  auto const walk = Data::reach(project);
  ASSERT_EQ(walk.objects.size(), 5u);
  EXPECT_EQ(walk.objects.front(), project);
  EXPECT_EQ(walk.objects[1], aggregates);
  EXPECT_TRUE(walk.contains(building.get()));
  // Refuses each reference held by the site. The walk goes from project to aggregates to site and
  // ends with 3 objects, because siteParts can be reached through the site alone.
  auto const upToSite = Data::reach(project, [&](KxBase const& holder, auto const&, KxBase const&) {
    return &holder != site.get();
  });
  EXPECT_EQ(upToSite.objects.size(), 3u);
  EXPECT_TRUE(upToSite.contains(site.get()));
  EXPECT_FALSE(upToSite.contains(siteParts.get()));

  // Keeps what the project reaches and drops the rest. The local pointer keeps the dropped wall
  // alive, so it can still be passed to hasEntity.
  data->rebuildEntityList();
  EXPECT_FALSE(data->hasEntity(*lonely));
  EXPECT_TRUE(data->hasEntity(*siteParts));  // reached through the site's inverse attributes
  EXPECT_EQ(data->project(), project);

  zol::assert::ScopedRecorder recorder;
  auto empty = std::make_shared<Data>();
  empty->entityAddNew<KxWall>();
  // Without a project there is no starting point: the call reports it and leaves the list as it
  // was, so the wall is still there.
  empty->rebuildEntityList();
  ASSERT_EQ(recorder.reports().size(), 1u);
  EXPECT_EQ(recorder.reports()[0], (zol::assert::RecordedAssert{0, "kx::Data::rebuildEntityList can only be used if data contains a project",
                                                                 "zol::kx::Data::rebuildEntityList", "Data", 170}));
  EXPECT_EQ(empty->entitiesGet<KxWall>(true).size(), 1u);
}

TEST(Data, ClearEmptiesEverything) {
  auto data = std::make_shared<Data>();
  auto project = rootWith<KxProject>(guid(9));
  data->entityAdd(project, false);
  // Clearing must reset the remembered project and the GlobalId lookup along with the list. Id 9
  // was not looked up beforehand, so the null below also shows that it is not indexed late.
  data->clear();
  EXPECT_EQ(data->project(), nullptr);
  EXPECT_EQ(data->entityFromGuid(guid(9)), nullptr);
  EXPECT_FALSE(data->hasEntity(*project));
}

}  // namespace
