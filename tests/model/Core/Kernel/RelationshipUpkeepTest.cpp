// Both ends of the kernel relationships stay in step: each relationship is
// built, re-pointed and taken apart through its typed setters, and after every
// step the forward attribute and the inverse attributes of every object
// involved are checked. A relationship that lets go of an object never
// breaks the link that another relationship holds to it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/Control Extension/KxPerformanceHistory.h"
#include "Core/Kernel/KxActor.h"
#include "Core/Kernel/KxComplexPropertyTemplate.h"
#include "Core/Kernel/KxGroup.h"
#include "Core/Kernel/KxProject.h"
#include "Core/Kernel/KxProjectLibrary.h"
#include "Core/Kernel/KxPropertySet.h"
#include "Core/Kernel/KxPropertySetDefinitionSet.h"
#include "Core/Kernel/KxPropertySetTemplate.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Kernel/KxRelAssignsToActor.h"
#include "Core/Kernel/KxRelAssignsToControl.h"
#include "Core/Kernel/KxRelAssignsToGroup.h"
#include "Core/Kernel/KxRelAssignsToGroupByFactor.h"
#include "Core/Kernel/KxRelAssignsToProcess.h"
#include "Core/Kernel/KxRelAssignsToProduct.h"
#include "Core/Kernel/KxRelAssignsToResource.h"
#include "Core/Kernel/KxRelAssociatesClassification.h"
#include "Core/Kernel/KxRelDeclares.h"
#include "Core/Kernel/KxRelDefinesByObject.h"
#include "Core/Kernel/KxRelDefinesByProperties.h"
#include "Core/Kernel/KxRelDefinesByTemplate.h"
#include "Core/Kernel/KxRelDefinesByType.h"
#include "Core/Kernel/KxRelNests.h"
#include "Core/Kernel/KxSimplePropertyTemplate.h"
#include "Core/Process Extension/KxTask.h"
#include "Core/Process Extension/KxTaskType.h"
#include "Core/Product Extension/KxZone.h"
#include "Domain/Construction Management/KxLaborResource.h"
#include "Domain/Construction Management/KxLaborResourceType.h"
#include "InverseReads.h"
#include "DepartureRules.h"
#include "LocalValues.h"
#include "Resource/External Reference/KxClassification.h"
#include "Resource/External Reference/KxClassificationReference.h"
#include "Resource/Geometric Constraint/KxLocalPlacement.h"
#include "Resource/Property/KxPropertySingleValue.h"
#include "Resource/Representation/KxMaterialDefinitionRepresentation.h"
#include "Resource/Representation/KxProductDefinitionShape.h"
#include "Shared/Building Elements/KxWall.h"
#include "Shared/Building Elements/KxWallType.h"
#include "Shared/Facilities Elements/KxOccupant.h"

using namespace zol::kx;
using namespace zol::kx::core::kernel;
using resource::externalreference::KxClassification;
using resource::externalreference::KxClassificationReference;
using resource::externalreference::KxClassificationSelect;
using shared::buildingelements::KxWall;
using shared::buildingelements::KxWallType;

using testsupport::entities;
using testsupport::entity;
using testsupport::heldObjects;
using testsupport::inverse;
using testsupport::list;
using testsupport::objects;

// The two ends differ in kind. IsDecomposedBy on the whole gathers every aggregation that points
// at it, while Decomposes on a part names a single one, so a later aggregation replaces the
// earlier entry there.
TEST(RelationshipUpkeep, Aggregation) {
  auto const whole = std::make_shared<KxProject>();
  auto const other = std::make_shared<KxWall>();
  auto const a = std::make_shared<KxWall>();
  auto const b = std::make_shared<KxWall>();
  auto const first = std::make_shared<KxRelAggregates>();
  auto const second = std::make_shared<KxRelAggregates>();

  // Built.
  first->setRelatingObject(whole);
  first->insertRelatedObjects(a);
  first->insertRelatedObjects(b);
  EXPECT_EQ(heldObjects(first->RelatedObjects()), list(a, b));
  EXPECT_EQ(inverse(*whole, "IsDecomposedBy"), objects(first));
  EXPECT_EQ(inverse(*a, "Decomposes"), objects(first));
  EXPECT_EQ(inverse(*b, "Decomposes"), objects(first));

  // Inserting what is held, or a second empty element, adds nothing.
  first->insertRelatedObjects(a);
  first->insertRelatedObjects(nullptr);
  first->insertRelatedObjects(nullptr);
  // The first null is kept as an element: five insertions of a, b, a, null and null give a, b,
  // null. Code that walks the related objects must therefore expect a null.
  EXPECT_EQ(heldObjects(first->RelatedObjects()), (std::vector<KxBase const*>{a.get(), b.get(), nullptr}));
  EXPECT_EQ(inverse(*a, "Decomposes"), objects(first));

  // Re-pointed: the old whole lets go; pointing twice leaves one entry.
  first->setRelatingObject(other);
  first->setRelatingObject(other);
  EXPECT_EQ(first->RelatingObject(), other);
  EXPECT_TRUE(inverse(*whole, "IsDecomposedBy").empty());
  // The count of stored entries is checked next to the entries themselves, so that pointing twice
  // at the same whole cannot leave a duplicate behind.
  EXPECT_EQ(other->IsDecomposedBy().size(), 1u);
  EXPECT_EQ(inverse(*other, "IsDecomposedBy"), objects(first));

  // A second aggregation takes a part: the part names the newest one, and the
  // first letting go of it leaves that link alone.
  second->setRelatingObject(other);
  // From here both aggregations hold a in their forward lists, but a names only the second.
  second->insertRelatedObjects(a);
  EXPECT_EQ(inverse(*a, "Decomposes"), objects(second));
  EXPECT_EQ(inverse(*other, "IsDecomposedBy"), objects(first, second));
  // Erasing has to compare the part's entry with the erasing relationship before clearing it.
  // Clearing without that check would cut the link to the second aggregation.
  first->eraseRelatedObjects(a);
  EXPECT_EQ(heldObjects(first->RelatedObjects()), (std::vector<KxBase const*>{b.get(), nullptr}));
  EXPECT_EQ(inverse(*a, "Decomposes"), objects(second));
  first->eraseRelatedObjects(a);  // not held: nothing happens
  EXPECT_EQ(inverse(*a, "Decomposes"), objects(second));
  // The new list replaces b and null. The null goes, and b, being in both the old and the new
  // list, must still name the first aggregation, which is checked further down.
  first->setRelatedObjects({b});
  EXPECT_EQ(inverse(*a, "Decomposes"), objects(second));

  // Taken again by the first, the part names it; the second lets go without
  // touching that.
  first->setRelatedObjects({a, b});
  // Both aggregations hold a again at this point, and the latest to take it is the one named. It
  // is the order of the calls that decides, not which relationship was created first.
  EXPECT_EQ(inverse(*a, "Decomposes"), objects(first));
  second->setRelatedObjects({});
  EXPECT_EQ(inverse(*a, "Decomposes"), objects(first));
  EXPECT_TRUE(second->RelatedObjects().empty());

  // Erased and let go.
  first->eraseRelatedObjects(a);
  // The first aggregation is the one a names this time, so erasing does clear the entry. The
  // second gave a up just before and so has no claim left.
  EXPECT_TRUE(inverse(*a, "Decomposes").empty());
  EXPECT_EQ(inverse(*b, "Decomposes"), objects(first));
  // Letting go of the whole removes only this aggregation's entry there; the second one stays
  // listed. The parts are a separate matter and are released by the empty list that follows.
  first->setRelatingObject(nullptr);
  EXPECT_EQ(inverse(*other, "IsDecomposedBy"), objects(second));
  first->setRelatedObjects({});
  EXPECT_TRUE(inverse(*b, "Decomposes").empty());
}

// Related objects form a list here, so insertion is by pushing back and position and repeats
// count. The inverse side does not repeat: an object held twice still has one Nests entry.
TEST(RelationshipUpkeep, NestingKeepsListOrderAndRepeats) {
  auto const host = std::make_shared<KxWall>();
  auto const other = std::make_shared<KxWall>();
  auto const a = std::make_shared<KxActor>();
  auto const b = std::make_shared<KxActor>();
  auto const first = std::make_shared<KxRelNests>();
  auto const second = std::make_shared<KxRelNests>();

  first->setRelatingObject(host);
  first->pushBackRelatedObjects(a);
  first->pushBackRelatedObjects(b);
  first->pushBackRelatedObjects(a);  // a list keeps repeats
  EXPECT_EQ(heldObjects(first->RelatedObjects()), list(a, b, a));
  EXPECT_EQ(inverse(*host, "IsNestedBy"), objects(first));
  EXPECT_EQ(inverse(*a, "Nests"), objects(first));
  EXPECT_EQ(inverse(*b, "Nests"), objects(first));

  // Erasing goes by object, not by position: a, b, a becomes b. Because no occurrence of a is
  // left, its inverse entry has to go as well.
  first->eraseRelatedObjects(a);  // every occurrence
  EXPECT_EQ(heldObjects(first->RelatedObjects()), list(b));
  EXPECT_TRUE(inverse(*a, "Nests").empty());

  // The first nesting still holds b when the second takes it, so the erase that follows finds b
  // naming another relationship and must leave that entry alone.
  second->pushBackRelatedObjects(b);
  EXPECT_EQ(inverse(*b, "Nests"), objects(second));
  first->eraseRelatedObjects(b);
  EXPECT_TRUE(first->RelatedObjects().empty());
  EXPECT_EQ(inverse(*b, "Nests"), objects(second));

  first->setRelatingObject(other);
  EXPECT_TRUE(inverse(*host, "IsNestedBy").empty());
  EXPECT_EQ(inverse(*other, "IsNestedBy"), objects(first));
  // Replacing the whole list keeps repeats just as pushing back does, and the two occurrences of a
  // still produce one entry, which the empty list then removes.
  first->setRelatedObjects({a, a});
  EXPECT_EQ(heldObjects(first->RelatedObjects()), list(a, a));
  EXPECT_EQ(inverse(*a, "Nests"), objects(first));
  first->setRelatedObjects({});
  EXPECT_TRUE(inverse(*a, "Nests").empty());
}

// Both inverses are single here: a type names one typing in Types, and an occurrence names one in
// IsTypedBy. Each side therefore needs the check that an entry belongs to the relationship letting
// go.
TEST(RelationshipUpkeep, Typing) {
  auto const type1 = std::make_shared<KxWallType>();
  auto const type2 = std::make_shared<KxWallType>();
  auto const w1 = std::make_shared<KxWall>();
  auto const w2 = std::make_shared<KxWall>();
  auto const first = std::make_shared<KxRelDefinesByType>();
  auto const second = std::make_shared<KxRelDefinesByType>();

  first->setRelatingType(type1);
  first->insertRelatedObjects(w1);
  first->insertRelatedObjects(w2);
  EXPECT_EQ(inverse(*type1, "Types"), objects(first));
  EXPECT_EQ(inverse(*w1, "IsTypedBy"), objects(first));
  EXPECT_EQ(inverse(*w2, "IsTypedBy"), objects(first));

  // The type's single inverse names the newest typing; the first re-pointed
  // elsewhere does not clear it.
  second->setRelatingType(type1);
  // The first typing still points at type1 in its forward attribute; only the inverse has moved on
  // to the second.
  EXPECT_EQ(inverse(*type1, "Types"), objects(second));
  // Re-pointing does two things that must not be mixed up: it leaves type1 alone, since that names
  // the second typing, and enters the first typing on type2.
  first->setRelatingType(type2);
  EXPECT_EQ(inverse(*type1, "Types"), objects(second));
  EXPECT_EQ(inverse(*type2, "Types"), objects(first));

  // An occurrence re-typed by the second.
  second->insertRelatedObjects(w1);
  EXPECT_EQ(inverse(*w1, "IsTypedBy"), objects(second));
  // w1 leaves the first typing's forward list although its inverse already names the second, so
  // the forward removal must not depend on whether the inverse entry matches.
  first->eraseRelatedObjects(w1);
  EXPECT_EQ(heldObjects(first->RelatedObjects()), list(w2));
  EXPECT_EQ(inverse(*w1, "IsTypedBy"), objects(second));

  first->setRelatedObjects({});
  EXPECT_TRUE(inverse(*w2, "IsTypedBy").empty());
  // The second typing is the one type1 names, so pointing it at nothing empties Types there. The
  // entry on type2 belongs to the first typing and is untouched.
  second->setRelatingType(nullptr);
  EXPECT_TRUE(inverse(*type1, "Types").empty());
  EXPECT_EQ(inverse(*type2, "Types"), objects(first));
}

TEST(RelationshipUpkeep, PropertyDefinitionSingleAndSet) {
  auto const project = std::make_shared<KxProject>();
  auto const wall = std::make_shared<KxWall>();
  auto const wallType = std::make_shared<KxWallType>();
  auto const single = std::make_shared<KxPropertySet>();
  auto const a = std::make_shared<KxPropertySet>();
  auto const b = std::make_shared<KxPropertySet>();
  auto const c = std::make_shared<KxPropertySet>();
  auto const relation = std::make_shared<KxRelDefinesByProperties>();
  auto const other = std::make_shared<KxRelDefinesByProperties>();
  using Definitions = std::vector<std::shared_ptr<KxPropertySetDefinition>>;
  // Wraps twice: the vector becomes a definition set, and the set becomes one alternative of the
  // select. The other alternative is a single definition, passed to the select directly.
  auto const setOf = [](Definitions definitions) {
    return KxPropertySetDefinitionSelect(KxPropertySetDefinitionSet(std::move(definitions)));
  };

  // A context and an object each list it; a type object has no such inverse.
  relation->setRelatedObjects({project, wall, wallType});
  EXPECT_EQ(inverse(*project, "IsDefinedBy"), objects(relation));
  EXPECT_EQ(inverse(*wall, "IsDefinedBy"), objects(relation));
  // Asking for an attribute that the object does not have yields the Nothing alternative instead
  // of an error, which is how its absence is tested.
  EXPECT_EQ(wallType->getLocalValue("IsDefinedBy").index(), LocalValue::NothingIndex);

  // One definition, then a set of them, then one again.
  relation->setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(single));
  EXPECT_EQ(inverse(*single, "DefinesOccurrence"), objects(relation));
  // Changing the alternative must release what the old one named and enter the relationship on
  // each member of the new set. The null member is passed over.
  relation->setRelatingPropertyDefinition(setOf({a, b, nullptr}));
  EXPECT_TRUE(inverse(*single, "DefinesOccurrence").empty());
  EXPECT_EQ(inverse(*a, "DefinesOccurrence"), objects(relation));
  EXPECT_EQ(inverse(*b, "DefinesOccurrence"), objects(relation));
  // DefinesOccurrence gathers several relationships, so a lists both, unlike the single inverses
  // of aggregation and typing.
  other->setRelatingPropertyDefinition(setOf({a, c}));
  EXPECT_EQ(inverse(*a, "DefinesOccurrence"), objects(relation, other));
  // From the set a, b to c alone: a keeps only the other relationship's entry, b keeps none, and c
  // gains this one beside the entry it already had.
  relation->setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(c));
  EXPECT_EQ(inverse(*a, "DefinesOccurrence"), objects(other));
  EXPECT_TRUE(inverse(*b, "DefinesOccurrence").empty());
  EXPECT_EQ(inverse(*c, "DefinesOccurrence"), objects(relation, other));

  // The set through the typed value interface.
  LocalValue set = entities({a, b});
  // The type name marks the value as the set alternative of the select; the entities alone are
  // only a list.
  set.setTypeName("IfcPropertySetDefinitionSet");
  ASSERT_TRUE(relation->setLocalValue(set, "RelatingPropertyDefinition"));
  EXPECT_EQ(inverse(*c, "DefinesOccurrence"), objects(other));
  EXPECT_EQ(inverse(*a, "DefinesOccurrence"), objects(relation, other));
  // Setting the typed value has to have the same effect as the typed setter: c is released, and a
  // and b are entered again.
  EXPECT_EQ(inverse(*b, "DefinesOccurrence"), objects(relation));

  // Let go of.
  relation->setRelatingPropertyDefinition(KxPropertySetDefinitionSelect());
  // An unset select releases every member of the set at once. The other relationship still names
  // a, so only its entry remains there.
  EXPECT_EQ(inverse(*a, "DefinesOccurrence"), objects(other));
  EXPECT_TRUE(inverse(*b, "DefinesOccurrence").empty());
  relation->eraseRelatedObjects(wall);
  EXPECT_TRUE(inverse(*wall, "IsDefinedBy").empty());
  EXPECT_EQ(inverse(*project, "IsDefinedBy"), objects(relation));
  // The type object stays in the forward list although it has no inverse to match it, so upkeep
  // must accept related objects on which there is nothing to enter.
  EXPECT_EQ(heldObjects(relation->RelatedObjects()), list(project, wallType));
}

TEST(RelationshipUpkeep, ClassificationAssociation) {
  auto const classification = std::make_shared<KxClassification>();
  auto const reference = std::make_shared<KxClassificationReference>();
  auto const wall = std::make_shared<KxWall>();
  auto const pset = std::make_shared<KxPropertySet>();
  auto const first = std::make_shared<KxRelAssociatesClassification>();
  auto const second = std::make_shared<KxRelAssociatesClassification>();

  first->setRelatingClassification(KxClassificationSelect(classification));
  first->insertRelatedObjects(KxDefinitionSelect(wall));
  first->insertRelatedObjects(KxDefinitionSelect(pset));
  // This select is a new object around the same wall. It adds nothing, so repeats are recognised
  // by the entity held and not by the select itself.
  first->insertRelatedObjects(KxDefinitionSelect(wall));
  EXPECT_EQ(heldObjects(first->RelatedObjects()), list(wall, pset));
  EXPECT_EQ(inverse(*classification, "ClassificationForObjects"), objects(first));
  EXPECT_EQ(inverse(*wall, "HasAssociations"), objects(first));  // an object definition
  EXPECT_EQ(inverse(*pset, "HasAssociations"), objects(first));  // a property definition

  // Switched to the other alternative: the entry moves to the reference's inverse.
  first->setRelatingClassification(KxClassificationSelect(reference));
  EXPECT_TRUE(inverse(*classification, "ClassificationForObjects").empty());
  EXPECT_EQ(inverse(*reference, "ClassificationRefForObjects"), objects(first));

  second->setRelatingClassification(KxClassificationSelect(reference));
  second->setRelatedObjects({KxDefinitionSelect(wall)});
  EXPECT_EQ(inverse(*wall, "HasAssociations"), objects(first, second));
  EXPECT_EQ(inverse(*reference, "ClassificationRefForObjects"), objects(first, second));
  // A freshly built select is enough to erase with, because the match is on the wall it names. The
  // wall gathers associations, so the second one's entry remains.
  first->eraseRelatedObjects(KxDefinitionSelect(wall));
  EXPECT_EQ(heldObjects(first->RelatedObjects()), list(pset));
  EXPECT_EQ(inverse(*wall, "HasAssociations"), objects(second));

  // Through typed values: taken and moved, or refused and left alone.
  ASSERT_TRUE(first->setLocalValue(entity(classification), "RelatingClassification"));
  EXPECT_EQ(inverse(*classification, "ClassificationForObjects"), objects(first));
  EXPECT_EQ(inverse(*reference, "ClassificationRefForObjects"), objects(second));
  // A wall fits neither alternative. The call reports this by returning false, and the
  // classification must still be set and still list the association, so nothing may be released
  // before the value has been accepted.
  EXPECT_FALSE(first->setLocalValue(entity(wall), "RelatingClassification"));
  EXPECT_EQ(first->RelatingClassification().getEntity(), classification.get());
  EXPECT_EQ(inverse(*classification, "ClassificationForObjects"), objects(first));

  // An unset select names nothing.
  first->setRelatingClassification(KxClassificationSelect());
  // The unset select releases the classification but not the related objects: pset still lists the
  // association until the empty list below takes it out.
  EXPECT_TRUE(inverse(*classification, "ClassificationForObjects").empty());
  first->setRelatedObjects({});
  EXPECT_TRUE(inverse(*pset, "HasAssociations").empty());
  EXPECT_EQ(inverse(*wall, "HasAssociations"), objects(second));
}

namespace {

/// Picks the alternative of select S that fits the object; an empty pointer
/// gives the unset select.
template <typename S, typename A, typename B>
S selectOf(std::shared_ptr<KxBase> const& object) {
  // The alternatives are tried in order, A before B. An object that fits neither also ends in the
  // unset select, so a wrong type in a test case shows as a missing relating object and not as a
  // failed cast.
  if (auto typed = dynamicPointerCast<A>(object)) return S(typed);
  if (auto typed = dynamicPointerCast<B>(object)) return S(typed);
  return S();
}

// One row of the table that drives the assignment test. The setter casts to the concrete
// relationship without a check, so make and setRelating in a row must belong together.
struct AssignmentCase {
  std::function<std::shared_ptr<KxRelAssigns>()> make;
  // Accepts an empty pointer too, which lets go of the relating object.
  std::function<void(KxRelAssigns&, std::shared_ptr<KxBase> const&)> setRelating;
  char const* relating;  // the relating attribute's name
  // The two relating objects must be distinct, since the test moves the relationship from one to
  // the other. In the process, product and resource rows they are the two alternatives of a
  // select.
  std::shared_ptr<KxBase> first, second;
  char const* inverse;  // on both relating objects
};

// Returns a function that makes a new relationship on each call, so one row can supply both the
// relationship under test and its rival. The shared pointer converts to the common base on return.
template <typename R>
std::function<std::shared_ptr<KxRelAssigns>()> relationship() {
  return [] { return std::make_shared<R>(); };
}

}  // namespace

// Every assignment: the related objects list it in HasAssignments, the
// relating object (or the selected one) in its own inverse.
TEST(RelationshipUpkeep, Assignments) {
  using core::processextension::KxTask;
  using core::processextension::KxTaskType;
  using domain::constructionmanagement::KxLaborResource;
  using domain::constructionmanagement::KxLaborResourceType;
  // The row for KxRelAssignsToGroupByFactor uses the setter of KxRelAssignsToGroup, so it checks
  // that the derived relationship enters itself in the same IsGroupedBy inverse.
  std::vector<AssignmentCase> const cases = {
      {relationship<KxRelAssignsToGroup>(),
       [](KxRelAssigns& r, auto const& o) { static_cast<KxRelAssignsToGroup&>(r).setRelatingGroup(dynamicPointerCast<KxGroup>(o)); },
       "RelatingGroup", std::make_shared<KxGroup>(), std::make_shared<core::productextension::KxZone>(), "IsGroupedBy"},
      {relationship<KxRelAssignsToGroupByFactor>(),
       [](KxRelAssigns& r, auto const& o) { static_cast<KxRelAssignsToGroup&>(r).setRelatingGroup(dynamicPointerCast<KxGroup>(o)); },
       "RelatingGroup", std::make_shared<KxGroup>(), std::make_shared<KxGroup>(), "IsGroupedBy"},
      {relationship<KxRelAssignsToActor>(),
       [](KxRelAssigns& r, auto const& o) { static_cast<KxRelAssignsToActor&>(r).setRelatingActor(dynamicPointerCast<KxActor>(o)); },
       "RelatingActor", std::make_shared<KxActor>(), std::make_shared<shared::facilitieselements::KxOccupant>(),
       "IsActingUpon"},
      {relationship<KxRelAssignsToControl>(),
       [](KxRelAssigns& r, auto const& o) {
         // The row carries its objects as KxBase pointers, so each setter casts down first. An
         // empty pointer stays empty through the cast and reaches the setter as null.
         static_cast<KxRelAssignsToControl&>(r).setRelatingControl(dynamicPointerCast<KxControl>(o));
       },
       "RelatingControl", std::make_shared<core::controlextension::KxPerformanceHistory>(),
       std::make_shared<core::controlextension::KxPerformanceHistory>(), "Controls"},
      {relationship<KxRelAssignsToProcess>(),
       [](KxRelAssigns& r, auto const& o) {
         // A task is taken as the KxProcess alternative and a task type as KxTypeProcess. Moving
         // from first to second thus changes the alternative, while the inverse keeps the name
         // OperatesOn on both.
         static_cast<KxRelAssignsToProcess&>(r).setRelatingProcess(selectOf<KxProcessSelect, KxProcess, KxTypeProcess>(o));
       },
       "RelatingProcess", std::make_shared<KxTask>(), std::make_shared<KxTaskType>(), "OperatesOn"},
      {relationship<KxRelAssignsToProduct>(),
       [](KxRelAssigns& r, auto const& o) {
         static_cast<KxRelAssignsToProduct&>(r).setRelatingProduct(selectOf<KxProductSelect, KxProduct, KxTypeProduct>(o));
       },
       "RelatingProduct", std::make_shared<KxWall>(), std::make_shared<KxWallType>(), "ReferencedBy"},
      {relationship<KxRelAssignsToResource>(),
       [](KxRelAssigns& r, auto const& o) {
         static_cast<KxRelAssignsToResource&>(r).setRelatingResource(selectOf<KxResourceSelect, KxResource, KxTypeResource>(o));
       },
       "RelatingResource", std::make_shared<KxLaborResource>(), std::make_shared<KxLaborResourceType>(), "ResourceOf"},
  };
  for (AssignmentCase const& c : cases) {
    auto const relation = c.make();
    // A second relationship of the same kind, used to show that upkeep removes only its own entry
    // where both are listed.
    auto const rival = c.make();
    // The same assertions run for every row, so the class name in the trace is what tells which
    // relationship failed.
    SCOPED_TRACE(relation->className());
    auto const x = std::make_shared<KxWall>();
    auto const y = std::make_shared<KxActor>();

    // The related objects: a set attribute kept as given, one entry each.
    relation->setRelatedObjects({x, y, x});
    EXPECT_EQ(heldObjects(relation->RelatedObjects()), list(x, y, x));
    EXPECT_EQ(inverse(*x, "HasAssignments"), objects(relation));
    // x appears twice in the forward list but has one stored entry. Entering must look for an
    // existing entry first.
    EXPECT_EQ(x->HasAssignments().size(), 1u);
    EXPECT_EQ(inverse(*y, "HasAssignments"), objects(relation));

    // The relating side, set twice, then shared with a rival, then re-pointed.
    c.setRelating(*relation, c.first);
    c.setRelating(*relation, c.first);
    // The attribute read back by name must hold the same object, which for the select rows means
    // the entity inside the select.
    EXPECT_TRUE(relation->getLocalValue(c.relating) == entity(c.first));
    EXPECT_EQ(inverse(*c.first, c.inverse), objects(relation));
    c.setRelating(*rival, c.first);
    EXPECT_EQ(inverse(*c.first, c.inverse), objects(relation, rival));
    // Only the relationship moves: the rival stays listed on the first object, and the second
    // object gains the single new entry.
    c.setRelating(*relation, c.second);
    EXPECT_EQ(inverse(*c.first, c.inverse), objects(rival));
    EXPECT_EQ(inverse(*c.second, c.inverse), objects(relation));
    c.setRelating(*relation, nullptr);
    EXPECT_TRUE(inverse(*c.second, c.inverse).empty());
    EXPECT_EQ(inverse(*c.first, c.inverse), objects(rival));

    // Related objects erased (every occurrence) and shared.
    relation->eraseRelatedObjects(x);
    // x, y, x becomes y: both occurrences go with one erase, and with them the one entry on x.
    EXPECT_EQ(heldObjects(relation->RelatedObjects()), list(y));
    EXPECT_TRUE(inverse(*x, "HasAssignments").empty());
    // Inserting refuses an object already held, although the setter above kept a repeat. The two
    // ways of filling the attribute differ in this.
    relation->insertRelatedObjects(y);
    EXPECT_EQ(heldObjects(relation->RelatedObjects()), list(y));
    rival->insertRelatedObjects(y);
    EXPECT_EQ(inverse(*y, "HasAssignments"), objects(relation, rival));
    // Emptying the list removes this relationship from y but not the rival, since HasAssignments
    // gathers entries instead of naming one.
    relation->setRelatedObjects({});
    EXPECT_EQ(inverse(*y, "HasAssignments"), objects(rival));
  }
}

// HasContext names one declaration, while Declares on a context gathers several. Related
// definitions are selects, and an object and a property set must both be entered through them.
TEST(RelationshipUpkeep, Declarations) {
  auto const project = std::make_shared<KxProject>();
  auto const library = std::make_shared<KxProjectLibrary>();
  auto const wall = std::make_shared<KxWall>();
  auto const pset = std::make_shared<KxPropertySet>();
  auto const first = std::make_shared<KxRelDeclares>();
  auto const second = std::make_shared<KxRelDeclares>();

  first->setRelatingContext(project);
  first->setRelatedDefinitions({KxDefinitionSelect(wall), KxDefinitionSelect(pset)});
  EXPECT_EQ(inverse(*project, "Declares"), objects(first));
  EXPECT_EQ(inverse(*wall, "HasContext"), objects(first));
  EXPECT_EQ(inverse(*pset, "HasContext"), objects(first));

  // A second declaration takes the wall; the first's new list does not clear it.
  second->setRelatingContext(library);
  second->insertRelatedDefinitions(KxDefinitionSelect(wall));
  EXPECT_EQ(inverse(*wall, "HasContext"), objects(second));
  // The old list was wall and pset, the new one is pset. The wall drops out while it names the
  // second declaration, and pset, present in both lists, must keep its entry.
  first->setRelatedDefinitions({KxDefinitionSelect(pset)});
  EXPECT_EQ(inverse(*wall, "HasContext"), objects(second));
  EXPECT_EQ(inverse(*pset, "HasContext"), objects(first));
  first->eraseRelatedDefinitions(KxDefinitionSelect(wall));  // not held
  EXPECT_EQ(inverse(*wall, "HasContext"), objects(second));

  // The library already lists the second declaration, so the first is added beside it, and the
  // project is left with no entry.
  first->setRelatingContext(library);
  EXPECT_TRUE(inverse(*project, "Declares").empty());
  EXPECT_EQ(inverse(*library, "Declares"), objects(first, second));
  first->eraseRelatedDefinitions(KxDefinitionSelect(pset));
  EXPECT_TRUE(first->RelatedDefinitions().empty());
  EXPECT_TRUE(inverse(*pset, "HasContext").empty());
}

// One object may be the relating object of several definitions, gathered in Declares, while a
// defined object names one in IsDeclaredBy, so taking and letting go follow the same rules as
// aggregation.
TEST(RelationshipUpkeep, DefinitionByObject) {
  auto const master = std::make_shared<KxActor>();
  auto const other = std::make_shared<KxActor>();
  auto const a = std::make_shared<KxWall>();
  auto const first = std::make_shared<KxRelDefinesByObject>();
  auto const second = std::make_shared<KxRelDefinesByObject>();

  first->setRelatingObject(master);
  first->insertRelatedObjects(a);
  EXPECT_EQ(inverse(*master, "Declares"), objects(first));
  EXPECT_EQ(inverse(*a, "IsDeclaredBy"), objects(first));
  second->setRelatingObject(other);
  second->insertRelatedObjects(a);
  EXPECT_EQ(inverse(*a, "IsDeclaredBy"), objects(second));
  // The first relationship still holds a here, but a names the second, so emptying the list must
  // not touch the entry.
  first->setRelatedObjects({});
  EXPECT_EQ(inverse(*a, "IsDeclaredBy"), objects(second));
  first->setRelatingObject(other);
  EXPECT_TRUE(inverse(*master, "Declares").empty());
  EXPECT_EQ(inverse(*other, "Declares"), objects(first, second));
  // Now the relationship that a names is the one letting go, and the entry is cleared.
  second->eraseRelatedObjects(a);
  EXPECT_TRUE(inverse(*a, "IsDeclaredBy").empty());
}

TEST(RelationshipUpkeep, PropertySetsAndTemplates) {
  auto const property = std::make_shared<resource::property::KxPropertySingleValue>();
  auto const pset = std::make_shared<KxPropertySet>();
  auto const otherPset = std::make_shared<KxPropertySet>();
  pset->insertHasProperties(property);
  // Setting the whole collection and inserting one property must feed the same inverse. A property
  // can belong to several sets, so PartOfPset lists both.
  otherPset->setHasProperties({property});
  EXPECT_EQ(inverse(*property, "PartOfPset"), objects(pset, otherPset));
  pset->eraseHasProperties(property);
  EXPECT_EQ(inverse(*property, "PartOfPset"), objects(otherPset));

  auto const simple = std::make_shared<KxSimplePropertyTemplate>();
  auto const setTemplate = std::make_shared<KxPropertySetTemplate>();
  setTemplate->insertHasPropertyTemplates(simple);
  EXPECT_EQ(inverse(*simple, "PartOfPsetTemplate"), objects(setTemplate));

  auto const defines = std::make_shared<KxRelDefinesByTemplate>();
  defines->setRelatingTemplate(setTemplate);
  defines->insertRelatedPropertySets(pset);
  EXPECT_EQ(inverse(*setTemplate, "Defines"), objects(defines));
  EXPECT_EQ(inverse(*pset, "IsDefinedBy"), objects(defines));
  // Replacing the collection releases pset and enters otherPset in one call, with the template
  // itself unchanged.
  defines->setRelatedPropertySets({otherPset});
  EXPECT_TRUE(inverse(*pset, "IsDefinedBy").empty());
  EXPECT_EQ(inverse(*otherPset, "IsDefinedBy"), objects(defines));
  defines->setRelatingTemplate(nullptr);
  EXPECT_TRUE(inverse(*setTemplate, "Defines").empty());

  // The optional list of a complex template: absent until something is put in.
  auto const complex = std::make_shared<KxComplexPropertyTemplate>();
  complex->clearHasPropertyTemplates();
  EXPECT_EQ(complex->HasPropertyTemplates(), std::nullopt);
  // Erasing from an absent list must not create an empty one: absent and empty are different
  // states of this attribute, and the checks below tell them apart.
  complex->eraseHasPropertyTemplates(simple);
  EXPECT_EQ(complex->HasPropertyTemplates(), std::nullopt);
  complex->insertHasPropertyTemplates(simple);
  ASSERT_TRUE(complex->HasPropertyTemplates());
  EXPECT_EQ(heldObjects(*complex->HasPropertyTemplates()), list(simple));
  EXPECT_EQ(inverse(*simple, "PartOfComplexTemplate"), objects(complex));
  // Erasing the last template leaves a present, empty list. Only clearing, or an Unset value,
  // makes the attribute absent again.
  complex->eraseHasPropertyTemplates(simple);
  ASSERT_TRUE(complex->HasPropertyTemplates());  // emptied, still present
  EXPECT_TRUE(complex->HasPropertyTemplates()->empty());
  EXPECT_TRUE(inverse(*simple, "PartOfComplexTemplate").empty());
  complex->setHasPropertyTemplates({simple});
  // Clearing drops the whole list at once, so each template in it has to be released before the
  // list is gone.
  complex->clearHasPropertyTemplates();
  EXPECT_EQ(complex->HasPropertyTemplates(), std::nullopt);
  EXPECT_TRUE(inverse(*simple, "PartOfComplexTemplate").empty());
  ASSERT_TRUE(complex->setLocalValue(entities({simple}), "HasPropertyTemplates"));
  EXPECT_EQ(inverse(*simple, "PartOfComplexTemplate"), objects(complex));
  // An Unset value is accepted for this optional attribute and acts like the clear call, including
  // the release of the template.
  ASSERT_TRUE(complex->setLocalValue(LocalValue(details::Unset{}), "HasPropertyTemplates"));
  EXPECT_EQ(complex->HasPropertyTemplates(), std::nullopt);
  EXPECT_TRUE(inverse(*simple, "PartOfComplexTemplate").empty());
  // The same template also belongs to a property set template. That membership has an inverse of
  // its own, and none of the changes to the complex template may disturb it.
  EXPECT_EQ(inverse(*simple, "PartOfPsetTemplate"), objects(setTemplate));
}

TEST(RelationshipUpkeep, ProductPlacementAndRepresentation) {
  auto const wall = std::make_shared<KxWall>();
  auto const p1 = std::make_shared<resource::geometricconstraint::KxLocalPlacement>();
  auto const p2 = std::make_shared<resource::geometricconstraint::KxLocalPlacement>();
  wall->setObjectPlacement(p1);
  EXPECT_EQ(inverse(*p1, "PlacesObject"), objects(wall));
  // Setting the placement by name must also release the previous one, not just enter the wall on
  // p2.
  ASSERT_TRUE(wall->setLocalValue(entity(p2), "ObjectPlacement"));
  EXPECT_TRUE(inverse(*p1, "PlacesObject").empty());
  EXPECT_EQ(inverse(*p2, "PlacesObject"), objects(wall));
  wall->clearObjectPlacement();
  EXPECT_TRUE(inverse(*p2, "PlacesObject").empty());

  // Only a product definition shape knows the products it shapes.
  auto const shape = std::make_shared<resource::representation::KxProductDefinitionShape>();
  auto const material = std::make_shared<resource::representation::KxMaterialDefinitionRepresentation>();
  wall->setRepresentation(shape);
  EXPECT_EQ(inverse(*shape, "ShapeOfProduct"), objects(wall));
  // The new representation is accepted although it has no inverse for the wall to be entered in.
  // The old shape must be released all the same.
  wall->setRepresentation(material);
  EXPECT_EQ(wall->Representation(), material);
  EXPECT_TRUE(inverse(*shape, "ShapeOfProduct").empty());
  ASSERT_TRUE(wall->setLocalValue(entity(shape), "Representation"));
  EXPECT_EQ(inverse(*shape, "ShapeOfProduct"), objects(wall));
  // An Unset value leaves a null representation and releases the shape, as clearing does for the
  // placement above.
  ASSERT_TRUE(wall->setLocalValue(LocalValue(details::Unset{}), "Representation"));
  EXPECT_EQ(wall->Representation(), nullptr);
  EXPECT_TRUE(inverse(*shape, "ShapeOfProduct").empty());
}

// updateInverseAttributes enters what the forward attributes name, however
// often it runs; clearInverseAttributes empties only the object's own
// inverses; the two over every object rebuild exactly what the forward
// attributes imply, without the entries of relationships that are gone.
TEST(RelationshipUpkeep, UpdateClearAndRebuild) {
  auto const whole = std::make_shared<KxProject>();
  auto const part = std::make_shared<KxWall>();
  auto const group = std::make_shared<KxGroup>();
  auto const aggregation = std::make_shared<KxRelAggregates>();
  aggregation->setRelatingObject(whole);
  aggregation->setRelatedObjects({part});
  // Not const, unlike its neighbours, because the test later resets it to destroy the
  // relationship.
  auto assignment = std::make_shared<KxRelAssignsToGroup>();
  assignment->setRelatingGroup(group);
  assignment->setRelatedObjects({part});

  // Forward attributes written without upkeep (as a copy or a reader does)
  // are registered only by updateInverseAttributes.
  for (auto const& object : std::vector<std::shared_ptr<KxBase>>{whole, part, group}) object->clearInverseAttributes();
  // The setters had made these entries. Clearing the three objects removes them while both
  // relationships still name the objects in their forward attributes.
  EXPECT_TRUE(inverse(*whole, "IsDecomposedBy").empty());
  EXPECT_TRUE(inverse(*part, "Decomposes").empty());
  EXPECT_TRUE(inverse(*part, "HasAssignments").empty());
  EXPECT_EQ(heldObjects(aggregation->RelatedObjects()), list(part));  // forward attributes stay
  aggregation->clearInverseAttributes();  // a relationship has no inverses: nothing changes
  aggregation->updateInverseAttributes();
  aggregation->updateInverseAttributes();
  // Two updates in a row leave one stored entry, so updating may be repeated without first
  // clearing.
  EXPECT_EQ(whole->IsDecomposedBy().size(), 1u);
  EXPECT_EQ(inverse(*whole, "IsDecomposedBy"), objects(aggregation));
  EXPECT_EQ(inverse(*part, "Decomposes"), objects(aggregation));
  // An update registers only the relationship it is called on, so the assignment remains unlisted
  // until its own update runs.
  EXPECT_TRUE(inverse(*part, "HasAssignments").empty());
  assignment->updateInverseAttributes();
  EXPECT_EQ(inverse(*part, "HasAssignments"), objects(assignment));
  EXPECT_EQ(inverse(*group, "IsGroupedBy"), objects(assignment));

  // A second aggregation registered later is the one the part names.
  auto const newer = std::make_shared<KxRelAggregates>();
  // This aggregation has no relating object, so the rebuild below also covers an update with one
  // end empty.
  newer->setRelatedObjects({part});
  EXPECT_EQ(inverse(*part, "Decomposes"), objects(newer));
  aggregation->updateInverseAttributes();
  // Running the update on the older aggregation makes the part name it again: the last
  // registration wins, whatever the age of the relationship.
  EXPECT_EQ(inverse(*part, "Decomposes"), objects(aggregation));

  // A relationship that is gone leaves an entry no one can read, until rebuilt.
  assignment.reset();
  // The inverse entry did not keep the assignment alive. Its slot still counts as one stored
  // entry, but reading it yields no object, which is why the count and the readable entries differ
  // here.
  EXPECT_EQ(group->IsGroupedBy().size(), 1u);
  EXPECT_TRUE(inverse(*group, "IsGroupedBy").empty());
  EXPECT_TRUE(inverse(*part, "HasAssignments").empty());
  // The order matters for the result: newer stands after aggregation and both hold the part, so
  // newer registers last and is the one the part names.
  std::vector<std::shared_ptr<KxBase>> const model{whole, part, group, aggregation, newer};
  // All clearing comes before any updating. Were both done object by object, an object standing
  // after a relationship in the list would wipe the entry that relationship had just made.
  for (auto const& object : model) object->clearInverseAttributes();
  for (auto const& object : model) object->updateInverseAttributes();
  EXPECT_TRUE(group->IsGroupedBy().empty());
  EXPECT_TRUE(part->HasAssignments().empty());
  EXPECT_EQ(inverse(*whole, "IsDecomposedBy"), objects(aggregation));
  EXPECT_EQ(inverse(*part, "Decomposes"), objects(newer));  // the last one registered
}

// A relationship that is not owned by a shared pointer cannot enter itself
// anywhere: the setters throw before they change either end.
TEST(RelationshipUpkeep, UnownedRelationshipsChangeNothing) {
  auto const actor = std::make_shared<KxActor>();
  auto const wall = std::make_shared<KxWall>();
  // Lives on the stack, so no shared pointer owns it and it has no owning pointer to itself to
  // hand to an inverse.
  KxRelAssignsToActor relation;
  EXPECT_THROW(relation.setRelatingActor(actor), std::bad_weak_ptr);
  // The exception alone is not enough: the forward attribute and the actor's inverse must both be
  // as before, so the owner has to be obtained ahead of the first change.
  EXPECT_EQ(relation.RelatingActor(), nullptr);
  EXPECT_TRUE(actor->IsActingUpon().empty());
  EXPECT_THROW(relation.setRelatedObjects({wall}), std::bad_weak_ptr);
  EXPECT_THROW(relation.insertRelatedObjects(wall), std::bad_weak_ptr);
  EXPECT_TRUE(relation.RelatedObjects().empty());
  EXPECT_TRUE(wall->HasAssignments().empty());
  // The typed value itself fits the attribute, so this is not a refusal that returns false; the
  // missing owner surfaces as the same exception as with the typed setter.
  EXPECT_THROW(relation.setLocalValue(entity(actor), "RelatingActor"), std::bad_weak_ptr);
  EXPECT_EQ(relation.RelatingActor(), nullptr);
  EXPECT_TRUE(actor->IsActingUpon().empty());

  KxRelAggregates aggregation;
  // Listing the local properties needs the owning pointer as well, even though it is a read.
  EXPECT_THROW(aggregation.getLocalProperties(), std::bad_weak_ptr);
}

// A typed value that is refused changes neither end of the relationship: not
// the forward list, and not the inverse of an object that another, newer
// relationship has taken since.
TEST(RelationshipUpkeep, RefusedValuesLeaveBothEndsAlone) {
  auto const part = std::make_shared<KxWall>();
  auto const pset = std::make_shared<KxPropertySet>();
  auto const older = std::make_shared<KxRelAggregates>();
  auto const newer = std::make_shared<KxRelAggregates>();
  older->insertRelatedObjects(part);
  // Both aggregations now hold the part and it names the newer one, which makes any stray release
  // or re-entry by the older one visible.
  newer->insertRelatedObjects(part);
  ASSERT_EQ(inverse(*part, "Decomposes"), objects(newer));
  // The first element would be acceptable on its own, but one unsuitable element refuses the whole
  // list. Entering part before reaching pset would make it name the older aggregation, so every
  // element must be converted before anything changes.
  EXPECT_FALSE(older->setLocalValue(entities({part, pset}), "RelatedObjects"));  // a property set is no object definition
  EXPECT_EQ(heldObjects(older->RelatedObjects()), list(part));
  EXPECT_EQ(inverse(*part, "Decomposes"), objects(newer));

  auto const declared = std::make_shared<KxRelDeclares>();
  auto const declaring = std::make_shared<KxRelDeclares>();
  // The same check for a list of selects, where each element must fit an alternative of the
  // definition select instead of a single class.
  declared->insertRelatedDefinitions(KxDefinitionSelect(part));
  declaring->insertRelatedDefinitions(KxDefinitionSelect(part));
  ASSERT_EQ(inverse(*part, "HasContext"), objects(declaring));
  EXPECT_FALSE(declared->setLocalValue(entities({part, older}), "RelatedDefinitions"));  // a relationship is no definition
  EXPECT_EQ(heldObjects(declared->RelatedDefinitions()), list(part));
  EXPECT_EQ(inverse(*part, "HasContext"), objects(declaring));
}
