// The kernel's hand-written operations on small models: connecting objects
// through relationships, classification, property sets, type objects and
// predefined types, ports. Every relationship these operations make must be
// in the model with both ends in step, and must let go of both ends again.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Core/Kernel/KxGroup.h"
#include "Core/Kernel/KxProject.h"
#include "Core/Kernel/KxPropertySet.h"
#include "Core/Kernel/KxPropertySetDefinitionSet.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Kernel/KxRelAssignsToGroup.h"
#include "Core/Kernel/KxRelAssociatesClassification.h"
#include "Core/Kernel/KxRelDeclares.h"
#include "Core/Kernel/KxRelDefinesByProperties.h"
#include "Core/Kernel/KxRelDefinesByType.h"
#include "Core/Kernel/KxRelNests.h"
#include "Core/Product Extension/KxElementQuantity.h"
#include "Core/Product Extension/KxRelConnectsPorts.h"
#include "Core/Product Extension/Pset_BuildingCommon.h"
#include "Data.h"
#include "KxCopySettings.h"
#include "Domain/Architecture/KxDoorLiningProperties.h"
#include "Domain/Electrical/Pset_ElectricalDeviceCommon.h"
#include "PropertiesInterface.h"
#include "Resource/External Reference/KxClassification.h"
#include "Resource/External Reference/KxClassificationReference.h"
#include "Resource/Property/KxPropertySingleValue.h"
#include "Shared/Building Elements/KxBuildingElementProxy.h"
#include "Shared/Building Elements/KxWall.h"
#include "Shared/Building Elements/KxWallType.h"
#include "Shared/Building Service Elements/KxDistributionPort.h"
#include "zol/Classification/ClassificationInterface.h"
#include "zol/Core/Assert/Assert.h"

namespace {

using namespace zol::kx;
using namespace zol::kx::core::kernel;
using core::productextension::KxElementQuantity;
using core::productextension::KxRelConnectsPorts;
using resource::externalreference::KxClassification;
using resource::externalreference::KxClassificationReference;
using resource::property::KxProperty;
using resource::property::KxPropertySingleValue;
using shared::buildingelements::KxBuildingElementProxy;
using shared::buildingelements::KxWall;
using shared::buildingelements::KxWallType;
using shared::buildingelements::KxWallTypeEnum;
using shared::buildingserviceelements::KxDistributionPort;
using shared::buildingserviceelements::KxFlowDirectionEnum;
using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;

template <typename T>
std::shared_ptr<T> make(Data& data) {
  auto object = data.entityAddNew<T>();
  // The check is made at compile time because classes that do not derive from KxRoot, such as
  // property values or classifications, have no GlobalId to set.
  if constexpr (std::is_base_of_v<KxRoot, T>) object->setGlobalId(zol::Guid::generate());
  return object;
}

/// Whether the object names the target among its attributes, inverse ones included.
bool names(KxBase const& object, KxBase const& target) {
  bool found = false;
  // The comparison is by address, so an equal but different object does not count. The final true
  // takes in the inverse attributes, which lets the tests ask from either end of a relationship.
  object.forEachEntity([&](std::shared_ptr<KxBase> const& seen, zol::object::PropertyId const&) { found |= seen.get() == &target; },
                       true);
  return found;
}

/// Every link of the objects, inverse ones included.
std::multiset<std::tuple<KxBase const*, std::string, KxBase const*>> links(std::set<std::shared_ptr<KxBase>> const& objects) {
  // A multiset keeps repeated links: a part that a relationship lists twice appears twice, so
  // losing one of the two is noticed. The attribute name keeps links between the same two objects
  // through different attributes apart.
  std::multiset<std::tuple<KxBase const*, std::string, KxBase const*>> result;
  for (auto const& object : objects)
    object->forEachEntity(
        [&](std::shared_ptr<KxBase> const& target, zol::object::PropertyId const& id) {
          result.emplace(object.get(), id.name, target.get());
        },
        true);
  return result;
}

/// Both ends in step: rebuilding every inverse attribute from the forward
/// attributes around `start` changes nothing.
void expectInStep(std::shared_ptr<KxBase> const& start) {
  // Collects the objects reachable from start. The set owns them, so the raw addresses in the link
  // snapshots stay valid throughout.
  auto const objects = Data::getAllReferencedEntitiesNonConst(start);
  auto const before = links(objects);
  // Clearing and rebuilding must be two separate passes. Updating one object writes entries into
  // the inverse attributes of others, and clearing those afterwards in the same pass would remove
  // entries just made.
  for (auto const& object : objects) object->clearInverseAttributes();
  for (auto const& object : objects) object->updateInverseAttributes();
  EXPECT_EQ(links(objects), before);
}

// Gives the addresses in list order, so that a comparison checks the order of the related objects
// as well as their identity. The elements must hold entity pointers.
std::vector<KxBase const*> entitiesOf(LocalValue const& list) {
  std::vector<KxBase const*> result;
  for (auto const& element : list.get<LocalValue::List>()) result.push_back(element.get<std::shared_ptr<KxBase>>().get());
  return result;
}

// Builds the expected report from its three texts and leaves both numbers at 0, so a test can
// compare whole report lists with ==.
RecordedAssert kernelReport(std::string message, std::string function, std::string file) {
  return RecordedAssert{0, std::move(message), std::move(function), std::move(file), 0};
}

// --- Connecting objects --------------------------------------------------------

struct ConnectCase {
  char const* name;
  // Makes the object on the relating side inside the given model. Its class must match the cast in
  // connect, as the group and project rows show.
  std::function<std::shared_ptr<KxObjectDefinition>(Data&)> makeRelating;
  /// Connects the part, counting callbacks; returns the relationship.
  std::function<std::shared_ptr<KxRoot>(Data&, KxObjectDefinition&, std::shared_ptr<KxObjectDefinition> const&, int&)> connect;
  // Attribute names for getLocalValue and setLocalValue. They let one test body read and clear
  // relationships of different classes.
  char const* relatingAttribute;
  char const* relatedAttribute;
  bool listsTwice;  // a part connected again is listed again
  int callbacks;    // expected callbacks for two parts (only a new relationship has one)
};

// One row per connecting operation. The lambdas level out the differences between them: some
// operations take the part as a shared pointer, others by reference, and their callbacks receive
// the new relationship in either form. aggregatesConnect is called without a callback, so its
// expected count is 0.
std::vector<ConnectCase> connectCases() {
  return {
      {"aggregatesConnect", make<KxBuildingElementProxy>,
       [](Data& d, KxObjectDefinition& whole, auto const& part, int&) { return whole.aggregatesConnect(d, part); },
       "RelatingObject", "RelatedObjects", false, 0},
      {"decomposeConnect", make<KxBuildingElementProxy>,
       [](Data& d, KxObjectDefinition& whole, auto const& part, int& calls) {
         return whole.decomposeConnect(d, *part, [&](KxRelAggregates& relation) {
           // A new relationship is complete on the relating side, still empty on the other.
           EXPECT_NE(relation.GlobalId(), zol::Guid{});
           EXPECT_EQ(relation.RelatingObject().get(), &whole);
           EXPECT_TRUE(relation.RelatedObjects().empty());
           ++calls;
         });
       },
       "RelatingObject", "RelatedObjects", false, 1},
      {"nestConnect", make<KxBuildingElementProxy>,
       [](Data& d, KxObjectDefinition& host, auto const& part, int& calls) {
         return host.nestConnect(d, part, [&](std::shared_ptr<KxRelNests> const&) { ++calls; });
       },
       "RelatingObject", "RelatedObjects", true, 1},
      {"isGroupedByConnect", make<KxGroup>,
       [](Data& d, KxObjectDefinition& group, auto const& member, int& calls) {
         // The cast holds because makeRelating of this row makes a KxGroup. The project row relies
         // on the same pairing with KxContext.
         return static_cast<KxGroup&>(group).isGroupedByConnect(d, *member, [&](KxRelAssignsToGroup&) { ++calls; });
       },
       "RelatingGroup", "RelatedObjects", false, 1},
      {"hasContextConnect", make<KxProject>,
       [](Data& d, KxObjectDefinition& context, auto const& definition, int& calls) {
         return static_cast<KxContext&>(context).hasContextConnect(d, *definition, [&](KxRelDeclares&) { ++calls; });
       },
       "RelatingContext", "RelatedDefinitions", false, 1},
  };
}

// Runs the same life cycle for each operation: connect two parts, connect the first again, check
// that the ends agree, then take the relationship apart. Each round has a model of its own, so
// nothing from one operation is found by the next.
TEST(KernelCore, ConnectingPartsKeepsOneRelationshipWithBothEndsInStep) {
  for (auto const& c : connectCases()) {
    SCOPED_TRACE(c.name);
    auto data = std::make_shared<Data>();
    auto const relating = c.makeRelating(*data);
    auto const first = make<KxWall>(*data);
    auto const second = make<KxWallType>(*data);  // any object definition will do
    int calls = 0;

    auto const relation = c.connect(*data, *relating, first, calls);
    ASSERT_TRUE(relation);
    // The second part must join the relationship made for the first, so the callback count stays
    // where the first call left it.
    EXPECT_EQ(c.connect(*data, *relating, second, calls), relation);
    EXPECT_EQ(calls, c.callbacks);
    EXPECT_TRUE(data->hasEntity(*relation));
    EXPECT_NE(relation->GlobalId(), zol::Guid{});
    EXPECT_EQ(relation->getLocalValue(c.relatingAttribute).get<std::shared_ptr<KxBase>>(), relating);
    // The related objects are listed in the order in which they were connected.
    EXPECT_EQ(entitiesOf(relation->getLocalValue(c.relatedAttribute)), (std::vector<KxBase const*>{first.get(), second.get()}));
    EXPECT_TRUE(names(*relating, *relation));
    EXPECT_TRUE(names(*first, *relation));
    EXPECT_TRUE(names(*second, *relation));

    // Connecting a part again is ignored by four of the operations, leaving 2 entries. Nesting
    // lists it a second time and reaches 3.
    c.connect(*data, *relating, first, calls);
    EXPECT_EQ(entitiesOf(relation->getLocalValue(c.relatedAttribute)).size(), c.listsTwice ? 3u : 2u);
    EXPECT_EQ(calls, c.callbacks);
    expectInStep(relating);

    // Let go of both ends and delete it: nothing names it any more.
    ASSERT_TRUE(relation->setLocalValue(LocalValue(LocalValue::List{}), c.relatedAttribute));
    // The empty pointer is wrapped as a KxBase pointer, the type an entity attribute holds in a
    // LocalValue. Emptying both attributes before the deletion is what removes the inverse entries
    // on the relating object and the parts.
    ASSERT_TRUE(relation->setLocalValue(LocalValue(std::shared_ptr<KxBase>()), c.relatingAttribute));
    EXPECT_TRUE(data->entityDelete(relation));
    // The local variable still owns the relationship, so its address is valid for these
    // comparisons although the model has let it go.
    EXPECT_FALSE(names(*relating, *relation));
    EXPECT_FALSE(names(*first, *relation));
    EXPECT_FALSE(names(*second, *relation));
  }
}

// Covers two kinds of refusal. An empty pointer gives an empty result and leaves the whole without
// any relationship, while a part that no shared pointer owns ends in an exception.
TEST(KernelCore, ConnectRefusesWhatCannotBeLinked) {
  auto data = std::make_shared<Data>();
  auto const whole = make<KxBuildingElementProxy>(*data);
  EXPECT_FALSE(whole->aggregatesConnect(*data, nullptr));
  EXPECT_FALSE(whole->nestConnect(*data, nullptr, {}));
  EXPECT_TRUE(whole->IsDecomposedBy().empty());

  // A part not owned by a shared pointer fails before the model changes.
  KxWall loose;
  int calls = 0;
  // The part is passed by reference, so the operation has to obtain a shared pointer from the
  // object itself, and that throws for one on the stack. No callback and no relationship in the
  // model show that this happens before anything is created.
  EXPECT_THROW(whole->decomposeConnect(*data, loose, [&](KxRelAggregates&) { ++calls; }), std::bad_weak_ptr);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(data->entitiesGet<KxRelAggregates>(false).empty());
}

TEST(KernelCore, NestingWhoseFirstEntryIsGoneStartsANewOne) {
  auto data = std::make_shared<Data>();
  auto const host = make<KxBuildingElementProxy>(*data);
  auto const part = make<KxWall>(*data);
  // Not const, because the pointer has to be reset below for the relationship to be destroyed.
  auto old = host->nestConnect(*data, part, {});
  data->entityDelete(old);
  old.reset();  // gone without letting go: the host's entry expires
  // The host still has an entry for the old nesting, but it can no longer be locked. The operation
  // must not take it for a usable relationship and has to make a new one.
  auto const fresh = host->nestConnect(*data, part, {});
  EXPECT_TRUE(fresh);
  EXPECT_TRUE(data->hasEntity(*fresh));
  // The part's single link has moved from the expired nesting to the new one.
  EXPECT_EQ(part->Nests().lock(), fresh);
}

// --- Classification -------------------------------------------------------------

class CodeList : public zol::classification::ClassificationInterface {
public:
  // The map gives the name of each known code. Two instances can therefore list the same codes
  // under different names, which is what the tests on shared codes need.
  CodeList(std::string name, std::map<std::string, std::string> codeNames) : m_name(std::move(name)), m_codeNames(std::move(codeNames)) {}
  std::string getName() const override { return m_name; }
  std::string getDescription() const override { return m_name + " tables"; }
  std::string getSpecification() const override { return ""; }
  std::string getCodeDescription(std::string const&) const override { return ""; }
  std::string getCodeName(std::string const& code) const override {
    auto const found = m_codeNames.find(code);
    return found == m_codeNames.end() ? "" : found->second;
  }
  // The location depends on the code alone. Two systems with the same code give the same location,
  // so it cannot tell their references apart.
  std::string getCodeLocation(std::string const& code) const override { return "https://codes.example/" + code; }
  std::string getCodeSort(std::string const&) const override { return ""; }

private:
  std::string m_name;
  std::map<std::string, std::string> m_codeNames;
};

// Climbs from a reference through its parents to the classification at the top. The result is null
// if the chain ends in a reference without a source. The chain must have an end, since a circular
// one would recurse for ever.
std::shared_ptr<KxClassification> topOf(KxClassificationReference const& reference) {
  auto const& parent = reference.ReferencedSource();
  if (parent.type() == resource::externalreference::KxClassificationReferenceSelect::Types::ClassificationReference)
    return topOf(*parent.ClassificationReference());
  return parent.type() == resource::externalreference::KxClassificationReferenceSelect::Types::Classification
             ? parent.Classification()
             : nullptr;
}

// Both systems contain the codes EF and EF_25, so a search by code alone would mix up their
// references. The test classifies one object in each system, then the door in both, and finally
// takes the wall out again.
TEST(KernelCore, TwoSystemsSharingACodeKeepTheirOwnReferences) {
  auto data = std::make_shared<Data>();
  auto const wall = make<KxWall>(*data);
  auto const door = make<KxBuildingElementProxy>(*data);
  auto const uniclass = std::make_shared<CodeList>("Uniclass", std::map<std::string, std::string>{{"EF", "Elements"}, {"EF_25", "Walls"}});
  auto const other = std::make_shared<CodeList>("Other", std::map<std::string, std::string>{{"EF", "Envelope"}, {"EF_25", "Facades"}});

  // The path runs from the top code down. EF becomes the parent of EF_25, and the object is
  // associated with the last code.
  auto const uniclassSystem = wall->classify(uniclass, {"EF", "EF_25"});
  auto const otherSystem = door->classify(other, {"EF", "EF_25"});
  ASSERT_TRUE(uniclassSystem && otherSystem);
  EXPECT_NE(uniclassSystem, otherSystem);
  EXPECT_EQ(uniclassSystem->Description(), "Uniclass tables");
  EXPECT_FALSE(uniclassSystem->Specification());
  // Two codes in each of two systems make 2 x 2 references, so neither system has borrowed one
  // from the other.
  EXPECT_EQ(data->entitiesGet<KxClassificationReference>(false).size(), 4u);

  auto const wallCode = wall->getClassification(*uniclass);
  auto const doorCode = door->getClassification(*other);
  ASSERT_TRUE(wallCode && doorCode);
  EXPECT_NE(wallCode, doorCode);
  EXPECT_EQ(wallCode->Identification(), "EF_25");
  EXPECT_EQ(wallCode->Name(), "Walls");  // the other system did not rename it
  EXPECT_EQ(wallCode->Location(), "https://codes.example/EF_25");
  // The chain from EF_25 passes through EF before it reaches the system, so this also checks the
  // link between the two codes.
  EXPECT_EQ(topOf(*wallCode), uniclassSystem);
  EXPECT_EQ(topOf(*doorCode), otherSystem);
  // An object has a classification in a system only if its reference leads up to that system, even
  // when the codes are the same.
  EXPECT_FALSE(wall->getClassification(*other));
  EXPECT_FALSE(door->getClassification(*uniclass));

  // Classifying the door in the first system too finds its references and
  // its association: nothing new but the door's entry.
  EXPECT_EQ(door->classify(uniclass, {"EF", "EF_25"}), uniclassSystem);
  EXPECT_EQ(door->getClassification(*uniclass), wallCode);
  EXPECT_EQ(data->entitiesGet<KxClassification>(false).size(), 2u);
  EXPECT_EQ(data->entitiesGet<KxClassificationReference>(false).size(), 4u);
  auto const associations = data->entitiesGet<KxRelAssociatesClassification>(false);
  // Still one association per system, although three classifications have been made by now: the
  // door has joined the one that the wall started.
  ASSERT_EQ(associations.size(), 2u);
  for (auto const& relation : associations) EXPECT_NE(relation->GlobalId(), zol::Guid{});
  ASSERT_EQ(wallCode->ClassificationRefForObjects().size(), 1u);
  // The inverse attribute holds weak pointers, so the association has to be locked before use.
  // Keeping it here also lets the test ask about it after the wall has left.
  auto const shared = wallCode->ClassificationRefForObjects().begin()->lock();
  EXPECT_EQ(entitiesOf(shared->getLocalValue("RelatedObjects")), (std::vector<KxBase const*>{wall.get(), door.get()}));
  expectInStep(wall);

  // Taking the wall out leaves the door, the reference and the system.
  wall->removeClassification(*uniclass);
  EXPECT_FALSE(wall->getClassification(*uniclass));
  // The wall's inverse entry must go together with its place in the association's list. Otherwise
  // the two ends would disagree.
  EXPECT_FALSE(names(*wall, *shared));
  EXPECT_EQ(door->getClassification(*uniclass), wallCode);
  EXPECT_TRUE(data->hasEntity(*wallCode));
}

// Each refusal has to give an empty result, one exact report and an unchanged model. The
// successful call without codes comes last because it adds a classification, which would upset the
// check for an empty model.
TEST(KernelCore, ClassifyRefusesWithAReport) {
  auto data = std::make_shared<Data>();
  auto const system = std::make_shared<CodeList>("Uniclass", std::map<std::string, std::string>{});
  auto const inModel = make<KxWall>(*data);
  // Made without a model, unlike the wall above. Classifying needs the model to hold the new
  // objects.
  auto const outside = std::make_shared<KxWall>();
  struct Case {
    char const* name;
    KxObjectDefinition& object;
    std::shared_ptr<zol::classification::ClassificationInterface> system;
    std::vector<std::string> codes;
    char const* message;
  };
  // In the last row EF would be both above and below EF_25, which would close the chain of
  // references into a circle.
  Case const cases[] = {
      {"no system", *inModel, nullptr, {"EF"}, "Need classification interface"},
      {"no model", *outside, system, {"EF"}, "Cannot set external reference without KxData"},
      {"code twice", *inModel, system, {"EF", "EF_25", "EF"}, "Classification code path names a code twice"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // A new recorder for each row keeps the reports of earlier rows out of the comparison.
    ScopedRecorder recorder;
    EXPECT_FALSE(c.object.classify(c.system, c.codes));
    EXPECT_EQ(recorder.reports(), (std::vector<RecordedAssert>{kernelReport(
                                      c.message, "zol::kx::core::kernel::KxObjectDefinition::classify", "Core/Kernel/KxObjectDefinition")}));
    EXPECT_TRUE(data->entitiesGet<KxClassification>(false).empty());
  }
  // No codes: the system only, and no association.
  EXPECT_TRUE(inModel->classify(system, {}));
  EXPECT_TRUE(inModel->HasAssociations().empty());
}

TEST(KernelCore, ClassificationWalkEndsOnACircularChain) {
  auto data = std::make_shared<Data>();
  auto const wall = make<KxWall>(*data);
  // Creates the reference and also associates it with the wall, so the search for the wall's
  // classification is sure to come across it.
  auto const looping = wall->createExternalReference<KxClassificationReference>(std::nullopt, std::string("EF"), "loop");
  ASSERT_TRUE(looping);
  looping->setReferencedSource(looping);  // as a damaged file may have it
  // The chain leads back to itself and never reaches a classification. The search must notice this
  // and give up with an empty result instead of running on.
  EXPECT_FALSE(wall->getClassification(CodeList("Uniclass", {})));
  EXPECT_EQ(wall->HasAssociations().size(), 1u);
  looping->clearReferencedSource();  // a reference to itself would keep it alive for ever
}

// --- Property sets ---------------------------------------------------------------

std::shared_ptr<KxPropertySingleValue> property(Data& data, std::string name) {
  // The property is in the model before any set lists it, so the tests can tell whether deleting
  // it from a set also removed it from the model.
  auto result = data.entityAddNew<KxPropertySingleValue>();
  result->setName(std::move(name));
  return result;
}

// Asks for the same name again and again on a wall and on its type class, and checks what is
// found, what is created and where it is stored. An occurrence holds its sets through
// relationships, a type holds them directly.
TEST(KernelCore, PropertySetsFoundOnOccurrenceAndTypeAndCreatedOnce) {
  auto data = std::make_shared<Data>();
  auto const wall = make<KxWall>(*data);
  auto const type = make<KxWallType>(*data);
  int setCalls = 0;
  int relationCalls = 0;
  // Both calls make exactly the same request. The counters outside the lambda show whether the
  // second one created anything.
  auto const create = [&] {
    return wall->getOrCreatePropertySetDefinition<KxPropertySet>(
        *data, "Pset_WallCommon", [&](KxPropertySet&) { ++setCalls; },
        [&](KxRelDefinesByProperties& relation) {
          // For an occurrence, the new relationship already carries its property set when the
          // callback runs. The callback for a context, tested further below, comes earlier.
          EXPECT_EQ(relation.RelatingPropertyDefinition().type(), KxPropertySetDefinitionSelect::Types::PropertySetDefinition);
          ++relationCalls;
        });
  };
  auto const occurrenceSet = create();
  EXPECT_EQ(create(), occurrenceSet);
  EXPECT_EQ(setCalls, 1);
  EXPECT_EQ(relationCalls, 1);
  EXPECT_TRUE(data->hasEntity(*occurrenceSet));
  EXPECT_NE(occurrenceSet->GlobalId(), zol::Guid{});
  EXPECT_EQ(wall->getPropertySetDefinitionNonConst<KxPropertySet>("Pset_WallCommon"), occurrenceSet);
  // The name matches but the class does not, so nothing is found: the search goes by both.
  EXPECT_FALSE(wall->getPropertySetDefinitionNonConst<KxElementQuantity>("Pset_WallCommon"));
  ASSERT_EQ(wall->IsDefinedBy().size(), 1u);
  auto const relation = wall->IsDefinedBy().begin()->lock();
  EXPECT_TRUE(data->hasEntity(*relation));
  EXPECT_NE(relation->GlobalId(), zol::Guid{});

  // The type's set is its own, in HasPropertySets, and not seen on the occurrence.
  KxObjectDefinition& typeDefinition = *type;
  auto const typeSet = typeDefinition.getOrCreatePropertySetDefinition<KxPropertySet>(*data, "Pset_WallCommon");
  ASSERT_TRUE(typeSet);
  EXPECT_NE(typeSet, occurrenceSet);
  EXPECT_EQ(typeDefinition.getOrCreatePropertySetDefinition<KxPropertySet>(*data, "Pset_WallCommon"), typeSet);
  EXPECT_TRUE(data->hasEntity(*typeSet));
  // The set knows its type through an inverse attribute, which must have been entered when the set
  // was added to the type.
  EXPECT_TRUE(names(*typeSet, *type));
  EXPECT_EQ(type->getPropertySetDefinitions<KxPropertySet>().size(), 1u);

  // Names are exact: another spelling is another set.
  auto const lowerCase = wall->getOrCreatePropertySetDefinition<KxPropertySet>(*data, "pset_wallcommon");
  EXPECT_NE(lowerCase, occurrenceSet);
  EXPECT_EQ(wall->getPropertySetDefinitions<KxPropertySet>().size(), 2u);

  // A quantity set under a property set's name on a type is made, and reported.
  ScopedRecorder recorder;
  // The search by class finds no quantity set and so creates one. Adding it then meets the
  // property set of the same name, which causes the report but does not stop the addition.
  auto const quantities = typeDefinition.getOrCreatePropertySetDefinition<KxElementQuantity>(*data, "Pset_WallCommon");
  EXPECT_TRUE(quantities);
  EXPECT_EQ(recorder.reports(), (std::vector<RecordedAssert>{kernelReport(
                                    "Property set is already added", "zol::kx::core::kernel::KxTypeObject::addPropertySet",
                                    "Core/Kernel/KxTypeObject")}));
  expectInStep(wall);
  expectInStep(type);
}

// Adding a set to a second object can extend an existing relationship, because its related objects
// are a list. That is right only if the relationship carries this one set and nothing else.
// Otherwise the object would receive sets that nobody gave it.
TEST(KernelCore, PropertySetAddSharesOnlyARelationshipCarryingExactlyThatSet) {
  auto data = std::make_shared<Data>();
  auto const first = make<KxWall>(*data);
  auto const second = make<KxWall>(*data);
  auto const third = make<KxWall>(*data);
  auto const project = make<KxProject>(*data);
  auto const common = make<KxPropertySet>(*data);
  auto const other = make<KxPropertySet>(*data);

  // A relationship carrying a list of sets is never reused for one of them.
  auto const list = make<KxRelDefinesByProperties>(*data);
  // If this relationship were reused for common, the walls below would be given other as well.
  list->setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(KxPropertySetDefinitionSet({common, other})));
  list->insertRelatedObjects(third);

  first->propertySetAdd(*data, common);
  second->propertySetAdd(*data, common);
  ASSERT_EQ(first->IsDefinedBy().size(), 1u);
  auto const shared = first->IsDefinedBy().begin()->lock();
  EXPECT_NE(shared, list);
  // The second wall joins the relationship made for the first one, so one relationship serves
  // both.
  EXPECT_EQ(second->IsDefinedBy().begin()->lock(), shared);
  EXPECT_EQ(entitiesOf(shared->getLocalValue("RelatedObjects")), (std::vector<KxBase const*>{first.get(), second.get()}));
  EXPECT_EQ(entitiesOf(list->getLocalValue("RelatedObjects")), (std::vector<KxBase const*>{third.get()}));

  // A context gets a relationship of its own each time, the callback seeing it empty.
  int calls = 0;
  auto const callback = [&](KxRelDefinesByProperties& relation) {
    // For a context the callback runs before the property set is entered, so it must not expect to
    // read the set from the relationship.
    EXPECT_EQ(relation.RelatingPropertyDefinition().type(), KxPropertySetDefinitionSelect::Types::NotSet);
    ++calls;
  };
  project->propertySetAdd(*data, common, callback);
  project->propertySetAdd(*data, common, callback);
  // The same set was added twice and gave two relationships: nothing is searched for or shared on
  // a context.
  EXPECT_EQ(project->IsDefinedBy().size(), 2u);
  EXPECT_EQ(calls, 2);

  // An empty set is no set.
  first->propertySetAdd(*data, nullptr);
  project->propertySetAdd(*data, nullptr);
  // The four are the one with the list, the one shared by the two walls and two for the project.
  // The two calls with an empty pointer added none.
  EXPECT_EQ(data->entitiesGet<KxRelDefinesByProperties>(false).size(), 4u);
  expectInStep(common);
}

// Starts with one relationship that gives two sets to two walls and takes it apart step by step.
// Dropping a set from one wall must not change the other, and a property may leave the model only
// when no set lists it any more.
TEST(KernelCore, DeletingAPropertySetThatSharesItsRelationship) {
  auto data = std::make_shared<Data>();
  auto const first = make<KxWall>(*data);
  auto const second = make<KxWall>(*data);
  auto const thermal = make<KxPropertySet>(*data);
  thermal->setName("Thermal");
  auto const acoustic = make<KxPropertySet>(*data);
  acoustic->setName("Acoustic");
  // This value is listed in "Thermal" alone, the next one in both sets. They show the two outcomes
  // when properties are deleted.
  auto const uValue = property(*data, "U");
  auto const keptValue = property(*data, "Kept");
  thermal->addProperty(uValue);
  thermal->addProperty(keptValue);
  acoustic->addProperty(keptValue);  // also listed elsewhere: survives

  auto const both = make<KxRelDefinesByProperties>(*data);
  both->setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(KxPropertySetDefinitionSet({thermal, acoustic})));
  both->insertRelatedObjects(first);
  both->insertRelatedObjects(second);

  // The first wall drops "Thermal"; the second, sharing the relationship, keeps it.
  EXPECT_TRUE(first->deletePropertySetDefinition("Thermal"));
  // The first wall can no longer use the shared relationship, because that still carries "Thermal"
  // for the second. It leaves it and gets a new one with "Acoustic" alone.
  EXPECT_FALSE(first->getPropertySetDefinitionNonConst<KxPropertySet>("Thermal"));
  EXPECT_EQ(first->getPropertySetDefinitionNonConst<KxPropertySet>("Acoustic"), acoustic);
  EXPECT_EQ(second->getPropertySetDefinitionNonConst<KxPropertySet>("Thermal"), thermal);
  ASSERT_EQ(first->IsDefinedBy().size(), 1u);
  auto const own = first->IsDefinedBy().begin()->lock();
  EXPECT_NE(own, both);
  EXPECT_TRUE(data->hasEntity(*own));
  EXPECT_NE(own->GlobalId(), zol::Guid{});
  expectInStep(first);

  // Alone in the relationship, the second wall changes it in place.
  EXPECT_TRUE(second->deletePropertySetDefinition("Thermal"));
  // The set is already gone for this wall, so the result says that nothing was deleted.
  EXPECT_FALSE(second->deletePropertySetDefinition("Thermal"));
  EXPECT_FALSE(names(*thermal, *both));
  EXPECT_EQ(second->getPropertySetDefinitionNonConst<KxPropertySet>("Acoustic"), acoustic);

  // Deleting "Acoustic" everywhere empties and deletes both relationships.
  acoustic->deletePset(*data);
  // At this point each of the two relationships carries "Acoustic" and nothing else. Without it
  // they would define nothing, so they are removed from the model.
  EXPECT_FALSE(data->hasEntity(*both));
  EXPECT_FALSE(data->hasEntity(*own));
  EXPECT_EQ(first->IsDefinedBy().size(), 0u);
  EXPECT_EQ(second->IsDefinedBy().size(), 0u);
  EXPECT_EQ(acoustic->DefinesOccurrence().size(), 0u);
  // Deleting empties the set and detaches it, but the set object itself stays in the model.
  EXPECT_TRUE(data->hasEntity(*acoustic));
  EXPECT_TRUE(acoustic->HasProperties().empty());
  EXPECT_TRUE(data->hasEntity(*keptValue));  // still in "Thermal"

  // Now "Thermal" is the last set that lists either value, so both leave the model, including the
  // one that survived before.
  thermal->deleteAllProperties(*data);
  EXPECT_FALSE(data->hasEntity(*uValue));
  EXPECT_FALSE(data->hasEntity(*keptValue));
}

// A set of definitions copied under copy settings holds the copies in the
// same order: an empty element stays empty, a set held twice is copied once.
TEST(KernelCore, PropertySetDefinitionSetCopiesItsSetsUnderCopySettings) {
  auto const first = std::make_shared<KxPropertySet>();
  first->setName("First");
  auto const second = std::make_shared<KxPropertySet>();
  second->setName("Second");
  // The list covers three cases at once: an empty element at position 1, two different sets, and
  // the first set again at position 3.
  KxPropertySetDefinitionSet const source({first, nullptr, second, first});
  std::vector<std::shared_ptr<KxPropertySetDefinition>> copies;
  {
    KxCopySettings settings;
    // Only creates the copies and notes them for later. Their names are not there until the queue
    // is drained, so that step has to come before the checks. The vector is declared outside so
    // that the copies outlive the settings.
    copies = KxPropertySetDefinitionSet(source, settings).value();
    settings.drainQueue();  // the copies take their attributes as the copy protocol drains
  }
  ASSERT_EQ(copies.size(), 4u);
  EXPECT_FALSE(copies[1]);
  // Positions 0 and 2 hold the two different sets. Position 1 is empty, and position 3 is compared
  // with position 0 afterwards.
  for (std::size_t i : {0u, 2u}) {
    ASSERT_TRUE(copies[i]) << i;
    EXPECT_NE(copies[i], source.value()[i]) << i;
    EXPECT_EQ(copies[i]->Name(), source.value()[i]->Name()) << i;
  }
  EXPECT_EQ(copies[3], copies[0]);
}

// Property-set classes of their own, which hosts make, are found by name only
// as that class; a set of another class under the same name is passed over.
TEST(KernelCore, NamedPropertySetClassesAreFoundByTheirClass) {
  using core::productextension::Pset_BuildingCommon;
  using domain::electrical::Pset_ElectricalDeviceCommon;
  // The conversions to the common base in the loop below need this relation, and so does the
  // lookup by class.
  static_assert(std::is_base_of_v<KxPropertySetDefinition, Pset_BuildingCommon>);
  static_assert(std::is_base_of_v<KxPropertySetDefinition, Pset_ElectricalDeviceCommon>);
  auto data = std::make_shared<Data>();
  auto const proxy = make<KxBuildingElementProxy>(*data);
  auto const plain = make<KxPropertySet>(*data);
  plain->setName("Pset_BuildingCommon");
  // Made outside the model and without a GlobalId. The loop below enters it into the model before
  // it is attached to the proxy.
  auto const building = std::make_shared<Pset_BuildingCommon>();
  building->setName("Pset_BuildingCommon");
  auto const device = std::make_shared<Pset_ElectricalDeviceCommon>();
  device->setName("Pset_ElectricalDeviceCommon");
  for (std::shared_ptr<KxPropertySetDefinition> const& set : {std::shared_ptr<KxPropertySetDefinition>(plain),
                                                               std::shared_ptr<KxPropertySetDefinition>(building),
                                                               std::shared_ptr<KxPropertySetDefinition>(device)}) {
    data->entityAdd(set, false);
    // The plain set is attached first. A search for the building class under the same name
    // therefore meets the plain one before the right one and has to go on.
    proxy->propertySetAdd(*data, set);
  }
  EXPECT_EQ(proxy->getPropertySetDefinitionNonConst<Pset_BuildingCommon>("Pset_BuildingCommon"), building);
  EXPECT_EQ(proxy->getPropertySetDefinitionNonConst<KxPropertySet>("Pset_BuildingCommon"), plain);
  EXPECT_EQ(proxy->getPropertySetDefinitionNonConst<Pset_ElectricalDeviceCommon>("Pset_ElectricalDeviceCommon"), device);
  // The class is right for another set and the name is right for other classes, but no single set
  // matches both.
  EXPECT_FALSE(proxy->getPropertySetDefinitionNonConst<Pset_ElectricalDeviceCommon>("Pset_BuildingCommon"));
  EXPECT_FALSE(proxy->getPropertySetDefinitionNonConst<Pset_BuildingCommon>("pset_buildingcommon"));
}

TEST(KernelCore, DeletingPropertySetsFromTypesAndContexts) {
  auto data = std::make_shared<Data>();
  auto const type = make<KxWallType>(*data);
  auto const project = make<KxProject>(*data);
  EXPECT_FALSE(type->deletePropertySetDefinition("Pset_WallCommon"));  // no list at all
  auto const set = type->getOrCreatePropertySetDefinition<KxPropertySet>(*data, "Pset_WallCommon");
  // The set now belongs to the type and to the project at once, so that removing it from the type
  // can be seen to leave the project alone.
  project->propertySetAdd(*data, set);
  EXPECT_TRUE(type->deletePropertySetDefinition("Pset_WallCommon"));
  // The list attribute is still set after its last element has gone. An empty list differs from
  // the missing list at the start of the test.
  EXPECT_TRUE(type->HasPropertySets()->empty());
  EXPECT_EQ(set->DefinesType().size(), 0u);

  // Locked before the deletion, because afterwards the project no longer leads to the relationship
  // and the model could not be asked about it.
  auto const relation = project->IsDefinedBy().begin()->lock();
  set->deletePset(*data);
  EXPECT_FALSE(data->hasEntity(*relation));
  EXPECT_EQ(project->IsDefinedBy().size(), 0u);
  EXPECT_EQ(set->DefinesOccurrence().size(), 0u);

  // A context finds its sets through its own relationships, and lets go of them.
  auto const projectSet = project->getOrCreatePropertySetDefinition<KxPropertySet>(*data, "Pset_ProjectCommon");
  EXPECT_EQ(project->getOrCreatePropertySetDefinition<KxPropertySet>(*data, "Pset_ProjectCommon"), projectSet);
  // Asking for the base class accepts a set of a derived class, so callers need not know the exact
  // class.
  EXPECT_EQ(project->getPropertySetDefinitionNonConst<KxPropertySetDefinition>("Pset_ProjectCommon"), projectSet);
  EXPECT_TRUE(project->deletePropertySetDefinition("Pset_ProjectCommon"));
  EXPECT_FALSE(project->getPropertySetDefinitionNonConst<KxPropertySet>("Pset_ProjectCommon"));
  EXPECT_EQ(project->IsDefinedBy().size(), 0u);
}

// The copy protocol has to look inside the select value and the list in it. Copying the list as a
// plain value would leave the copied relationship pointing to the source's property sets.
TEST(KernelCore, ASetOfDefinitionsIsCopiedElementByElement) {
  auto data = std::make_shared<Data>();
  auto const wall = make<KxWall>(*data);
  auto const set = make<KxPropertySet>(*data);
  set->setName("Thermal");
  auto const relation = make<KxRelDefinesByProperties>(*data);
  relation->setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(KxPropertySetDefinitionSet({set, nullptr})));
  relation->insertRelatedObjects(wall);

  auto const copy = dynamicPointerCast<KxRelDefinesByProperties>(relation->deepCopy());
  ASSERT_TRUE(copy);
  auto const& copied = copy->RelatingPropertyDefinition().PropertySetDefinitionSet().value();
  // The empty element keeps its place, so the copied list has the same length and order as the
  // source.
  ASSERT_EQ(copied.size(), 2u);
  ASSERT_TRUE(copied[0]);
  EXPECT_NE(copied[0], set);
  EXPECT_EQ(copied[0]->Name(), "Thermal");
  EXPECT_FALSE(copied[1]);
  EXPECT_TRUE(names(*copied[0], *copy));  // the copy registers with its copied set
}

TEST(KernelCore, PropertiesOfASet) {
  auto data = std::make_shared<Data>();
  auto const set = make<KxPropertySet>(*data);
  struct Case {
    char const* name;
    std::vector<std::string> properties;
    std::string deleted;
    // The expected result of deleteProperty. It says whether the set is empty afterwards, not
    // whether something was deleted: an unknown name in a set with one property gives false, while
    // any name in an empty set gives true.
    bool emptyAfter;
    std::size_t left;
  };
  Case const cases[] = {
      {"the only property", {"A"}, "A", true, 0}, {"one of two", {"A", "B"}, "A", false, 1},
      {"unknown name", {"A"}, "C", false, 1},    {"other letter case", {"A"}, "a", false, 1},
      {"empty set", {}, "A", true, 0},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // One set serves all rows, so it is emptied first. Otherwise a property left over from the row
    // before would be counted.
    set->setHasProperties({});
    for (auto const& name : c.properties) set->addProperty(property(*data, name));
    EXPECT_EQ(set->deleteProperty(c.deleted), c.emptyAfter);
    EXPECT_EQ(set->getProperties().size(), c.left);
  }
  auto const a = property(*data, "Width");
  set->addProperty(a);
  set->addProperty(a);
  // Adding the same object again has no effect, in contrast to nesting, where a part connected
  // twice is listed twice.
  EXPECT_EQ(set->getProperties().size(), 1u);  // the same property once
  EXPECT_TRUE(set->hasPropertyOrQuantity("Width"));
  EXPECT_FALSE(set->hasPropertyOrQuantity("width"));
  EXPECT_EQ(set->getPropertyAsKxBase("Width"), a);
  EXPECT_TRUE(names(*a, *set));

  ScopedRecorder recorder;
  // A predefined set does not offer lookup by name, so both questions give an empty answer and a
  // report. The first report names the general base class, the second the class for predefined
  // sets, and they appear in the order of the calls.
  auto const lining = make<domain::architecture::KxDoorLiningProperties>(*data);
  EXPECT_FALSE(lining->hasPropertyOrQuantity("LiningDepth"));
  EXPECT_FALSE(lining->getPropertyAsKxBase("LiningDepth"));
  EXPECT_EQ(recorder.reports(),
            (std::vector<RecordedAssert>{
                kernelReport("hasPropertyOrQuantity is not implemented for this type.",
                             "zol::kx::core::kernel::KxPropertySetDefinition::hasPropertyOrQuantity",
                             "Core/Kernel/KxPropertySetDefinition"),
                kernelReport("KxPropertySetDefinition::getPropertyAsKxBase don't work for KxPreDefinedPropertySet",
                             "zol::kx::core::kernel::KxPreDefinedPropertySet::getPropertyAsKxBase",
                             "Core/Kernel/KxPreDefinedPropertySet")}));
}

/// A host's holder of property sets: a list of its own.
class SetHolder : public PropertiesInterface<KxPropertySet> {
public:
  void propertySetAdd(Data&, std::shared_ptr<KxPropertySet> set) override { m_sets.push_back(std::move(set)); }
  bool deletePropertySet(Data&, std::string const&) override { return false; }
  std::shared_ptr<KxPropertySet const> traversePropertySets(std::function<bool(KxPropertySet const&)> accept) const override {
    // Both traversals share one search. The cast removes const just to call the other overload,
    // which itself does not change the list.
    return const_cast<SetHolder*>(this)->traversePropertySetsNonConst(std::move(accept));
  }
  // Returns the first accepted set, or an empty pointer if none is accepted.
  // getOrCreatePropertySet relies on this answer to decide whether it has to make a new set.
  std::shared_ptr<KxPropertySet> traversePropertySetsNonConst(std::function<bool(KxPropertySet const&)> accept) override {
    for (auto const& set : m_sets)
      if (accept(*set)) return set;
    return {};
  }
  std::vector<std::shared_ptr<KxPropertySet>> m_sets;
};

TEST(KernelCore, GetOrCreatePropertySetOfAHolder) {
  auto data = std::make_shared<Data>();
  SetHolder holder;
  // The new set reaches the holder's list through propertySetAdd. It is also entered into the
  // model and given a GlobalId, which the holder itself does not do.
  auto const set = holder.getOrCreatePropertySet(*data, "Pset_Custom");
  EXPECT_EQ(holder.getOrCreatePropertySet(*data, "Pset_Custom"), set);
  EXPECT_NE(holder.getOrCreatePropertySet(*data, "PSET_CUSTOM"), set);
  // Three calls leave two sets: the repeated name was found, while the name in capitals counted as
  // another one.
  EXPECT_EQ(holder.m_sets.size(), 2u);
  EXPECT_TRUE(data->hasEntity(*set));
  EXPECT_NE(set->GlobalId(), zol::Guid{});
}

// --- Type objects and predefined types -------------------------------------------

TEST(KernelCore, TypingWithATypeObjectAndReadingThePredefinedTypeThroughIt) {
  auto data = std::make_shared<Data>();
  auto const first = make<KxWall>(*data);
  auto const second = make<KxWall>(*data);
  // The id is fixed before the creator is written, since typeSet looks for a type by this id and
  // expects the creator to deliver exactly this id. The refusal test below shows what happens
  // otherwise.
  zol::Guid const guid = zol::Guid::generate();
  int created = 0;
  auto const creator = [&]() -> std::shared_ptr<KxTypeObject> {
    ++created;
    auto type = std::make_shared<KxWallType>();
    type->setGlobalId(guid);
    type->setPredefinedType(KxWallTypeEnum::SHEAR);
    return type;
  };
  EXPECT_FALSE(first->typeBaseGet());
  auto const type = first->typeSet(*data, guid, creator);
  ASSERT_TRUE(type);
  // The type is found in the model by its GlobalId, so the creator does not run again and the
  // second wall joins the existing relationship.
  EXPECT_EQ(second->typeSet(*data, guid, creator), type);
  EXPECT_EQ(created, 1);
  EXPECT_TRUE(data->hasEntity(*type));
  auto const relation = type->Types().lock();
  ASSERT_TRUE(relation);
  EXPECT_TRUE(data->hasEntity(*relation));
  EXPECT_EQ(entitiesOf(relation->getLocalValue("RelatedObjects")), (std::vector<KxBase const*>{first.get(), second.get()}));
  EXPECT_EQ(first->typeBaseGet(), type);
  // The const view selects the const overload, which has to lead to the same type.
  EXPECT_EQ(std::as_const(*second).getTypeObject(), type);
  expectInStep(type);

  // The wall has no predefined type of its own, so the value is read from its type object.
  EXPECT_EQ(first->predefinedTypeDerived(), "SHEAR");
  second->setPredefinedType(KxWallTypeEnum::NOTDEFINED);  // its own value wins, also NOTDEFINED
  EXPECT_EQ(second->predefinedTypeDerived(), "NOTDEFINED");

  // By IFC class name: made by the factory and handed to the initialiser.
  auto const third = make<KxWall>(*data);
  int initialised = 0;
  // The caller names a class and fills in the details through a function, instead of making the
  // object itself as with the creator above.
  auto const byName = third->typeSet(*data, zol::StringHash("IfcWallType"), zol::Guid::generate(),
                                     [&](KxTypeObject& made) {
                                       made.setName("Made");
                                       ++initialised;
                                     });
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName->Name(), "Made");
  EXPECT_EQ(initialised, 1);
  EXPECT_TRUE(data->hasEntity(*byName));
}

// Three ways in which no usable type can be had. In each of them the wall must stay untyped, and
// neither a type object nor a typing relationship may remain in the model.
TEST(KernelCore, TypeSetRefusesWithAReport) {
  auto data = std::make_shared<Data>();
  auto const wall = make<KxWall>(*data);
  auto const other = make<KxWall>(*data);
  struct Case {
    char const* name;
    // The rows use different overloads of typeSet, so each call is packed into a function without
    // parameters and the loop can treat them alike.
    std::function<std::shared_ptr<KxTypeObject>()> call;
    char const* message;
  };
  Case const cases[] = {
      {"not a type class",
       [&] { return wall->typeSet(*data, zol::StringHash("IfcWall"), zol::Guid::generate(), [](KxTypeObject&) {}); },
       "Type not created correctly"},
      {"creator gives another GlobalId",
       [&] { return wall->typeSet(*data, zol::Guid::generate(), [] { return std::make_shared<KxWallType>(); }); },
       "Type not created correctly"},
      {"GlobalId of a wall",
       [&] {
         // The id belongs to another wall. This has to be noticed before the creator is asked, so
         // the creator fails the test if it runs.
         return wall->typeSet(*data, other->GlobalId(), [&] {
           ADD_FAILURE() << "no type is made under a GlobalId in use";
           return std::shared_ptr<KxTypeObject>();
         });
       },
       "GlobalId of the type is already used by an object that is no type object"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRecorder recorder;
    EXPECT_FALSE(c.call());
    auto const reports = recorder.reports();
    ASSERT_FALSE(reports.empty());
    // Compares the last report alone, because a refusal may be preceded by reports from the
    // functions that typeSet calls.
    EXPECT_EQ(reports.back(), kernelReport(c.message, "zol::kx::core::kernel::KxObject::typeSet", "Core/Kernel/KxObject"));
    EXPECT_FALSE(wall->typeBaseGet());
    EXPECT_TRUE(data->entitiesGet<KxTypeObject>(true).empty());
    EXPECT_TRUE(data->entitiesGet<KxRelDefinesByType>(false).empty());
  }
}

// Texts that match an enum value exactly are stored as that value. Other text is kept as the
// object type, with USERDEFINED as the predefined type. The second half reads the same information
// from the type object when the wall has none.
TEST(KernelCore, UserDefinedTypeWithAnObjectType) {
  struct Case {
    char const* text;
    char const* predefined;
    std::optional<std::string> objectType;
  };
  Case const cases[] = {
      {"SHEAR", "SHEAR", std::nullopt},
      {"Acoustic partition", "USERDEFINED", "Acoustic partition"},
      {"shear", "USERDEFINED", "shear"},  // names are exact
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.text);
    auto const wall = std::make_shared<KxWall>();
    // The call goes through the base class, where only the text is known. Matching it against the
    // wall's own enum has to happen in the derived class.
    KxObjectDefinition& definition = *wall;
    definition.setPredefinedTypeFromString(c.text);
    EXPECT_EQ(wall->predefinedTypeDerived(), c.predefined);
    EXPECT_EQ(wall->ObjectType(), c.objectType);
    EXPECT_EQ(wall->userDefinedTypeDerived(), c.objectType);
  }

  auto data = std::make_shared<Data>();
  auto const wall = make<KxWall>(*data);
  EXPECT_FALSE(wall->userDefinedTypeDerived());  // unset and untyped
  wall->setPredefinedType(KxWallTypeEnum::USERDEFINED);
  EXPECT_EQ(wall->userDefinedTypeDerived(), "");  // USERDEFINED without text
  // Clears the wall's own value. While it is set it takes precedence, and the type object would
  // not be asked.
  wall->setPredefinedType(std::nullopt);
  auto const type = wall->typeSet(*data, zol::StringHash("IfcWallType"), zol::Guid::generate(), [](KxTypeObject& made) {
    // The cast holds because the class requested in this call is the wall type.
    auto& wallType = static_cast<KxWallType&>(made);
    wallType.setPredefinedType(KxWallTypeEnum::USERDEFINED);
    // A type object keeps its user-defined text in ElementType, whereas an occurrence uses
    // ObjectType.
    wallType.setElementType("Gabion");
  });
  ASSERT_TRUE(type);
  EXPECT_EQ(wall->predefinedTypeDerived(), "USERDEFINED");
  EXPECT_EQ(wall->userDefinedTypeDerived(), "Gabion");
}

// --- Ports ------------------------------------------------------------------------

using TestPort = KxDistributionPort;

// Makes a port and nests it in its owner. The owner may be an occurrence or a type, since both are
// object definitions. Ports are found later in the order of these calls.
std::shared_ptr<TestPort> port(Data& data, KxObjectDefinition& owner, std::optional<KxFlowDirectionEnum> flow) {
  auto result = make<TestPort>(data);
  result->setFlowDirection(flow);
  owner.nestConnect(data, result, {});
  return result;
}

// The model holds the relationship after the local pointer has gone. The direction of flow is not
// stored here but comes from the ports themselves.
void connectPorts(Data& data, std::shared_ptr<TestPort> const& relating, std::shared_ptr<TestPort> const& related) {
  auto relation = make<KxRelConnectsPorts>(data);
  relation->setRelatingPort(relating);
  relation->setRelatedPort(related);
}

// Turns a list of pointers of some class into base addresses, so lists of ports and lists of
// elements can be compared in the same way.
std::vector<KxBase const*> addresses(auto const& objects) {
  std::vector<KxBase const*> result;
  for (auto const& object : objects) result.push_back(object.get());
  return result;
}

// Builds a small network in which the supply feeds the boiler and the boiler feeds the consumer.
// The boiler's neighbours are then asked for by direction, and the answer must follow the flow of
// the boiler's own ports.
TEST(KernelCore, PortsFoundThroughNesting) {
  auto data = std::make_shared<Data>();
  auto const boiler = make<KxBuildingElementProxy>(*data);
  auto const supply = make<KxBuildingElementProxy>(*data);
  auto const consumer = make<KxBuildingElementProxy>(*data);
  EXPECT_TRUE(boiler->getDistributionPorts().empty());
  EXPECT_TRUE(boiler->getPorts().empty());
  EXPECT_TRUE(boiler->PortConnectedObjects(ConnectionEnum::Sink).empty());

  auto const inlet = port(*data, *boiler, KxFlowDirectionEnum::SINK);
  auto const outlet = port(*data, *boiler, KxFlowDirectionEnum::SOURCE);
  auto const unknown = port(*data, *boiler, std::nullopt);  // no direction: never followed
  boiler->nestConnect(*data, make<KxWall>(*data), {});     // nested, but no port
  auto const fromSupply = port(*data, *supply, KxFlowDirectionEnum::SOURCE);
  auto const toConsumer = port(*data, *consumer, KxFlowDirectionEnum::SINK);
  // Joined below to the port without a direction. If that port were followed as a source, the
  // supply would wrongly appear next to the consumer in the second row.
  auto const spare = port(*data, *supply, KxFlowDirectionEnum::SOURCEANDSINK);
  connectPorts(*data, fromSupply, inlet);
  connectPorts(*data, outlet, toConsumer);
  connectPorts(*data, spare, unknown);

  EXPECT_EQ(addresses(boiler->getDistributionPorts()), (std::vector<KxBase const*>{inlet.get(), outlet.get(), unknown.get()}));
  auto const ports = boiler->getPorts();
  ASSERT_EQ(ports.size(), 3u);
  // The cast matters because a base class part can have another address than the whole object.
  // Both sides must be compared as PortInterface.
  EXPECT_EQ(&ports[0].get(), static_cast<PortInterface const*>(inlet.get()));

  struct Case {
    ConnectionEnum direction;
    std::vector<KxBase const*> expected;
  };
  // The sink port of the boiler leads to the supply, its source port to the consumer. The value 2
  // in the third row gives both, the sink side first.
  Case const cases[] = {
      {ConnectionEnum::Sink, {supply.get()}},
      {ConnectionEnum::Source, {consumer.get()}},
      {static_cast<ConnectionEnum>(2), {supply.get(), consumer.get()}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    EXPECT_EQ(addresses(boiler->PortConnectedObjects(c.direction)), c.expected);
    EXPECT_EQ(addresses(std::as_const(*boiler).PortConnectedObjects(c.direction)), c.expected);
  }

  // Two ports of one object joined to each other lead nowhere else.
  auto const loopA = port(*data, *consumer, KxFlowDirectionEnum::SOURCEANDSINK);
  auto const loopB = port(*data, *consumer, KxFlowDirectionEnum::SOURCEANDSINK);
  connectPorts(*data, loopA, loopB);
  // The two new ports serve as sources, but the other end belongs to the consumer itself and is
  // left out. Its older port is a sink and is not followed in this direction.
  EXPECT_EQ(addresses(consumer->PortConnectedObjects(ConnectionEnum::Source)), (std::vector<KxBase const*>{}));
  expectInStep(boiler);
}

// unused
TEST(KernelCore, DistributionPortsAnswerThePortInterface) {
  using shared::buildingserviceelements::KxDistributionPortTypeEnum;
  using shared::buildingserviceelements::KxDistributionSystemEnum;
  // Speaks to the port through the interface and checks the stored attributes on the object behind
  // it, so both views have to agree. An unset attribute comes back as an empty answer.
  auto data = std::make_shared<Data>();
  auto const inlet = make<KxDistributionPort>(*data);
  PortInterface& port = *inlet;
  EXPECT_FALSE(port.getPortName());
  EXPECT_FALSE(port.getPortPredefinedType());
  EXPECT_TRUE(port.getPortPropertySetNames().empty());
  EXPECT_EQ(port.getConnectedPort(), nullptr);

  EXPECT_TRUE(port.setPortName("inlet"));
  EXPECT_TRUE(port.setPortObjectType("flange"));
  EXPECT_TRUE(port.setPortSystemType(KxDistributionSystemEnum::HEATING));
  EXPECT_EQ(inlet->Name(), std::optional<std::string>("inlet"));
  EXPECT_EQ(port.getPortObjectType(), std::optional<std::string>("flange"));
  EXPECT_EQ(port.getPortSystemType(), KxDistributionSystemEnum(KxDistributionSystemEnum::HEATING));
  EXPECT_TRUE(port.setPortName(std::nullopt));
  EXPECT_FALSE(inlet->Name());

  // Without a PredefinedType the port type comes from a property set's name.
  auto const common = make<KxPropertySet>(*data);
  common->setName("Pset_Common");
  auto const pipe = make<KxPropertySet>(*data);
  // The end of this name selects PIPE. The other set, added before it, has no such ending and must
  // be passed over in the search.
  pipe->setName("Pset_DistributionPortTypePipe");
  inlet->propertySetAdd(*data, common);
  inlet->propertySetAdd(*data, pipe);
  EXPECT_EQ(port.getPortPredefinedType(), KxDistributionPortTypeEnum(KxDistributionPortTypeEnum::PIPE));
  auto names = port.getPortPropertySetNames();
  // Sorted because the order of the names is not part of what is checked.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Pset_Common", "Pset_DistributionPortTypePipe"}));
  EXPECT_EQ(port.getPortPropertySet("Pset_Common"), common);
  EXPECT_EQ(port.getPortPropertySet("pset_common"), nullptr);
  // Once set, the attribute wins over the property set, which is still attached and still says
  // PIPE.
  EXPECT_TRUE(port.setPortPredefinedType(KxDistributionPortTypeEnum::DUCT));
  EXPECT_EQ(port.getPortPredefinedType(), KxDistributionPortTypeEnum(KxDistributionPortTypeEnum::DUCT));

  // The other end of a connection, seen from either side.
  auto const outlet = make<KxDistributionPort>(*data);
  // The outlet is on the relating side and the inlet on the related side. Each must find the
  // other, so the search has to look at both kinds of inverse link.
  connectPorts(*data, outlet, inlet);
  EXPECT_EQ(inlet->getConnectedPort(), static_cast<PortInterface const*>(outlet.get()));
  EXPECT_EQ(outlet->getConnectedPort(), static_cast<PortInterface const*>(inlet.get()));
}

TEST(KernelCore, AnOccurrenceWithoutPortsOffersThoseOfItsType) {
  auto data = std::make_shared<Data>();
  auto const wall = make<KxWall>(*data);
  auto const type = wall->typeSet(*data, zol::StringHash("IfcWallType"), zol::Guid::generate(), [](KxTypeObject&) {});
  ASSERT_TRUE(type);
  port(*data, *type, KxFlowDirectionEnum::SINK);
  port(*data, *type, KxFlowDirectionEnum::SOURCE);
  // The fallback to the type applies to getPorts alone. getDistributionPorts looks at the wall's
  // own nesting and finds nothing there.
  EXPECT_EQ(wall->getPorts().size(), 2u);
  EXPECT_TRUE(wall->getDistributionPorts().empty());
  // Once it has a port of its own, only that one.
  port(*data, *wall, KxFlowDirectionEnum::SINK);
  // A single port of its own hides both ports of the type: the two lists are not joined.
  EXPECT_EQ(wall->getPorts().size(), 1u);
}

// --- External references ------------------------------------------------------------

TEST(KernelCore, ExternalReferencesAreNewEachTime) {
  auto data = std::make_shared<Data>();
  auto const wall = make<KxWall>(*data);
  // Creates a reference and its association without searching for an existing one, unlike
  // classify. Optional values that are not given stay unset.
  auto const first = wall->createExternalReference<KxClassificationReference>(std::nullopt, std::nullopt, "");
  auto const second = wall->createExternalReference<KxClassificationReference>(std::string("loc"), std::string("EF"), "Walls");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_FALSE(first->Location());
  EXPECT_FALSE(first->Identification());
  EXPECT_EQ(first->Name(), "");
  EXPECT_EQ(second->Identification(), "EF");
  EXPECT_EQ(wall->HasAssociations().size(), 2u);
  EXPECT_TRUE(data->hasEntity(*first));
  expectInStep(wall);

  ScopedRecorder recorder;
  // This wall is in no model, so there is nowhere to put the reference. The call gives an empty
  // result and a report.
  auto const outside = std::make_shared<KxWall>();
  EXPECT_FALSE(outside->createExternalReference<KxClassificationReference>(std::nullopt, std::nullopt, "x"));
  EXPECT_EQ(recorder.reports(),
            (std::vector<RecordedAssert>{kernelReport("Cannot set external reference without KxData",
                                                      "zol::kx::core::kernel::KxObjectDefinition::createExternalReference",
                                                      "Core/Kernel/KxObjectDefinition")}));
}

}  // namespace
