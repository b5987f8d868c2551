// The per-class rules of the root, type, nesting, resource, process, sequence,
// work-control, alignment, annotation, bridge and building classes that differ
// from what a reader would guess from the attribute's kind alone: which
// attributes are listed, optional, read-only, how an empty one reads, which
// enumerations a class answers for through its base, which are presented as
// quantities and which are reached by traversal. One row per rule, checked
// through the generic object interface only. Then the neighbouring-storey
// search, typing through a type object, and a small model that is built,
// deep-copied, compared and walked.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Kernel/KxObject.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Kernel/KxRelDefinesByType.h"
#include "Core/Kernel/KxRelNests.h"
#include "Core/Kernel/KxPropertySet.h"
#include "Core/Kernel/KxRoot.h"
#include "Core/Kernel/KxSimplePropertyTemplate.h"
#include "Core/Kernel/KxTypeObject.h"
#include "Core/Process Extension/KxEvent.h"
#include "Core/Process Extension/KxRelSequence.h"
#include "Core/Process Extension/KxTask.h"
#include "Core/Process Extension/KxTaskType.h"
#include "Core/Process Extension/KxWorkCalendar.h"
#include "Core/Process Extension/KxWorkPlan.h"
#include "Core/Product Extension/KxAlignmentCant.h"
#include "Core/Product Extension/KxAlignmentSegment.h"
#include "Core/Product Extension/KxAnnotation.h"
#include "Core/Product Extension/KxBridge.h"
#include "Core/Product Extension/KxBridgePart.h"
#include "Core/Product Extension/KxBuilding.h"
#include "Core/Product Extension/KxBuildingStorey.h"
#include "Core/Product Extension/KxBuiltSystem.h"
#include "Core/Product Extension/KxRelContainedInSpatialStructure.h"
#include "Data.h"
#include "Domain/Construction Management/KxConstructionProductResourceType.h"
#include "Domain/Construction Management/KxLaborResource.h"
#include "KxFactory.h"
#include "Property.h"
#include "Resource/Actor/KxPerson.h"
#include "Resource/DateTime/KxTaskTime.h"
#include "Resource/DateTime/KxWorkTime.h"
#include "Resource/Geometric Constraint/KxAlignmentHorizontalSegment.h"
#include "Resource/Geometric Constraint/KxLocalPlacement.h"
#include "Resource/Geometry/KxAxis2Placement.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Shared/Building Elements/KxWall.h"
#include "Shared/Building Elements/KxWallType.h"
#include "zol/Core/Assert/Assert.h"

#include "DepartureRules.h"

using namespace zol::kx;
using namespace zol::kx::core::kernel;
using namespace zol::kx::core::productextension;
using namespace zol::kx::core::processextension;
using namespace departures;

namespace {

// --- Rules on fresh objects ------------------------------------------------------

std::vector<RuleCase> const& ruleCases() {
  using R = Rule;
  // The table is built on the first call and kept for the whole run, so the returned reference
  // stays valid. A row names a class, an attribute and one rule, and an Enumerated row adds the
  // expected names. One attribute may take several rows, because each rule is stated on its own:
  // OwnerHistory is both NotListed and EmptyReadsUnset. Enumeration names stand in alphabetical
  // order, with USERDEFINED and NOTDEFINED last where a class has them.
  static std::vector<RuleCase> const cases = {
      // Root (inherited by every class here)
      {"IfcTask", "GlobalId", R::Listed},
      {"IfcTask", "GlobalId", R::Required},
      {"IfcTask", "OwnerHistory", R::NotListed},
      {"IfcTask", "OwnerHistory", R::EmptyReadsUnset},
      // Type objects and typing
      {"IfcTaskType", "ApplicableOccurrence", R::Listed},
      {"IfcTaskType", "HasPropertySets", R::NotListed},
      {"IfcTaskType", "HasPropertySets", R::Optional},
      {"IfcTaskType", "Types", R::ReadOnly},
      {"IfcTaskType", "Types", R::EmptyReadsUnset},
      {"IfcTaskType", "ProcessType", R::Listed},
      {"IfcTaskType", "OperatesOn", R::NotListed},
      {"IfcWallType", "RepresentationMaps", R::NotListed},
      {"IfcWallType", "Tag", R::Listed},
      {"IfcWallType", "ReferencedBy", R::ReadOnly},
      {"IfcConstructionProductResourceType", "ResourceType", R::Listed},
      {"IfcConstructionProductResourceType", "ResourceOf", R::NotListed},
      {"IfcRelDefinesByType", "RelatedObjects", R::NotListed},
      {"IfcRelDefinesByType", "RelatingType", R::Required},
      {"IfcRelDefinesByType", "RelatingType", R::EmptyReadsEntity},
      // Nesting, resources, property templates
      {"IfcRelNests", "RelatedObjects", R::NotListed},
      {"IfcRelNests", "RelatingObject", R::EmptyReadsEntity},
      {"IfcLaborResource", "ResourceOf", R::ReadOnly},
      {"IfcLaborResource", "Identification", R::Listed},
      {"IfcSimplePropertyTemplate", "TemplateType", R::Enumerated,
       {"P_BOUNDEDVALUE", "P_ENUMERATEDVALUE", "P_LISTVALUE", "P_REFERENCEVALUE", "P_SINGLEVALUE", "P_TABLEVALUE",
        "Q_AREA", "Q_COUNT", "Q_LENGTH", "Q_NUMBER", "Q_TIME", "Q_VOLUME", "Q_WEIGHT"}},
      {"IfcSimplePropertyTemplate", "AccessState", R::Enumerated,
       {"LOCKED", "READONLY", "READONLYLOCKED", "READWRITE", "READWRITELOCKED"}},
      {"IfcSimplePropertyTemplate", "Enumerators", R::NotListed},
      {"IfcSimplePropertyTemplate", "PrimaryUnit", R::NotListed},
      {"IfcSimplePropertyTemplate", "PrimaryUnit", R::SilentNoText},
      {"IfcSimplePropertyTemplate", "SecondaryUnit", R::NotListed},
      {"IfcSimplePropertyTemplate", "SecondaryUnit", R::SilentNoText},
      {"IfcSimplePropertyTemplate", "AccessState", R::Listed},
      // Processes
      {"IfcTask", "TaskTime", R::NotListed},
      {"IfcTask", "TaskTime", R::Optional},
      {"IfcTask", "IsMilestone", R::Listed},
      {"IfcTask", "IsMilestone", R::Required},
      {"IfcEvent", "EventOccurenceTime", R::NotListed},
      {"IfcEvent", "EventTriggerType", R::Enumerated,
       {"EVENTCOMPLEX", "EVENTMESSAGE", "EVENTRULE", "EVENTTIME", "USERDEFINED", "NOTDEFINED"}},
      {"IfcTaskType", "PredefinedType", R::Required},
      // Sequences and work controls
      {"IfcRelSequence", "RelatingProcess", R::Required},
      {"IfcRelSequence", "RelatedProcess", R::Required},
      {"IfcRelSequence", "TimeLag", R::Optional},
      {"IfcRelSequence", "RelatingProcess", R::NotListed},
      {"IfcRelSequence", "TimeLag", R::NotListed},
      {"IfcRelSequence", "SequenceType", R::Listed},
      {"IfcRelSequence", "SequenceType", R::Enumerated,
       {"FINISH_FINISH", "FINISH_START", "START_FINISH", "START_START", "USERDEFINED", "NOTDEFINED"}},
      {"IfcWorkPlan", "Creators", R::NotListed},
      {"IfcWorkPlan", "Creators", R::Optional},
      {"IfcWorkPlan", "CreationDate", R::Required},
      {"IfcWorkPlan", "CreationDate", R::Listed},
      {"IfcWorkCalendar", "WorkingTimes", R::NotListed},
      // Alignments
      {"IfcAlignment", "PredefinedType", R::Enumerated, {"USERDEFINED", "NOTDEFINED"}},
      {"IfcAlignmentCant", "RailHeadDistance", R::Required},
      {"IfcAlignmentCant", "RailHeadDistance", R::Listed},
      {"IfcAlignmentCant", "RailHeadDistance", R::QuantityPresented},
      {"IfcAlignmentSegment", "DesignParameters", R::Required},
      {"IfcAlignmentSegment", "DesignParameters", R::NotListed},
      {"IfcAlignmentSegment", "DesignParameters", R::EmptyReadsEntity},
      // Annotations and bridges
      {"IfcAnnotation", "ContainedInStructure", R::Required},
      {"IfcAnnotation", "ContainedInStructure", R::NotListed},
      {"IfcAnnotation", "ContainedInStructure", R::ReadOnly},
      {"IfcAnnotation", "ContainedInStructure", R::EmptyReadsUnset},
      {"IfcAnnotation", "ContainedInStructure", R::NotEnumerated},
      {"IfcAnnotation", "PredefinedType", R::Optional},
      {"IfcBridge", "CompositionType", R::Enumerated, {"COMPLEX", "ELEMENT", "PARTIAL"}},
      {"IfcBridgePart", "CompositionType", R::Enumerated, {"COMPLEX", "ELEMENT", "PARTIAL"}},
      {"IfcBridgePart", "UsageType", R::Enumerated,
       {"LATERAL", "LONGITUDINAL", "REGION", "VERTICAL", "USERDEFINED", "NOTDEFINED"}},
      {"IfcBridgePart", "UsageType", R::Required},
      // Buildings, storeys and built systems
      {"IfcBuilding", "BuildingAddress", R::NotListed},
      {"IfcBuilding", "ElevationOfRefHeight", R::Listed},
      {"IfcBuilding", "ElevationOfTerrain", R::QuantityPresented},
      {"IfcBuilding", "CompositionType", R::Enumerated, {"COMPLEX", "ELEMENT", "PARTIAL"}},
      {"IfcBuilding", "ElevationOfTerrain", R::NotEnumerated},
      {"IfcBuildingStorey", "Elevation", R::Optional},
      {"IfcBuildingStorey", "Elevation", R::QuantityPresented},
      {"IfcBuiltSystem", "LongName", R::Listed},
      // Product and process bases reached through a leaf
      {"IfcWall", "ObjectPlacement", R::NotListed},
      {"IfcWall", "ObjectPlacement", R::EmptyReadsUnset},
      {"IfcWall", "Tag", R::Listed},
      {"IfcTask", "Identification", R::Listed},
      {"IfcTask", "OperatesOn", R::ReadOnly},
  };
  return cases;
}

}  // namespace

// Classes are looked up by name, so a further rule of a kind the table already uses needs a new
// row and no new test code.
TEST(KernelDepartures, EachRuleHoldsThroughTheGenericInterface) { checkRules(ruleCases()); }

// A class without the attribute answers neutrally: the rows above are not
// satisfied by accident of an unknown name.
TEST(KernelDepartures, AlignmentHorizontalHasNoPredefinedType) {
  checkRule({"IfcAlignmentHorizontal", "PredefinedType", Rule::Unknown});
}

// --- Traversal rules --------------------------------------------------------------

namespace {

// Each row gives a class, an attribute, a flag and a builder. The flag is true for attributes that
// are reached only as inverses (ContainedInStructure, Types) and false for those the object holds
// itself. The builder returns the object to walk, the entities that must stay alive during the
// check, and the raw pointers the traversal should report.
std::vector<TraversalCase> traversalCases() {
  return {
      {"IfcAnnotation", "ContainedInStructure", true,
       [] {
         auto annotation = std::make_shared<KxAnnotation>();
         auto relation = std::make_shared<KxRelContainedInSpatialStructure>();
         relation->insertRelatedElements(annotation);
         // The relation has to travel in the keep-alive list. An annotation does not own its
         // containment, so if the local shared pointer were the last one, the inverse would read
         // as unset before the traversal was checked.
         return Prepared{annotation, {relation}, {relation.get()}};
       }},
      {"IfcTaskType", "Types", true,
       [] {
         auto type = std::make_shared<KxTaskType>();
         auto relation = std::make_shared<KxRelDefinesByType>();
         // Setting the relating type is enough to fill the inverse Types on the type object. The
         // relation needs no related objects for this.
         relation->setRelatingType(type);
         return Prepared{type, {relation}, {relation.get()}};
       }},
      {"IfcTaskType", "HasPropertySets", false,
       [] {
         auto type = std::make_shared<KxTaskType>();
         auto set = std::make_shared<KxPropertySet>();
         // Inserting into the unset optional set also makes it set. The property set is then
         // reached forward from the type, which is why this row has the flag false while Types on
         // the same class has it true.
         type->insertHasPropertySets(set);
         return Prepared{type, {set}, {set.get()}};
       }},
      {"IfcRelDefinesByType", "RelatedObjects", false,
       [] {
         auto relation = std::make_shared<KxRelDefinesByType>();
         auto first = std::make_shared<KxTask>();
         auto second = std::make_shared<KxTask>();
         // Two distinct tasks show that a collection is reported member by member, not as one
         // value or only its first element.
         relation->setRelatedObjects({first, second});
         return Prepared{relation, {first, second}, {first.get(), second.get()}};
       }},
      {"IfcRelNests", "RelatedObjects", false,
       [] {
         // A nesting is a list: the same part pushed twice is reported twice.
         auto relation = std::make_shared<KxRelNests>();
         // The keep-alive list names the part once, since one owner is enough, while the expected
         // pointers name it twice, once for each push. Reducing the expectation to one entry would
         // turn the list rule into a set rule.
         auto part = std::make_shared<KxTask>();
         relation->pushBackRelatedObjects(part);
         relation->pushBackRelatedObjects(part);
         return Prepared{relation, {part}, {part.get(), part.get()}};
       }},
      {"IfcTask", "TaskTime", false,
       [] {
         auto task = std::make_shared<KxTask>();
         auto time = std::make_shared<resource::datetime::KxTaskTime>();
         task->setTaskTime(time);
         return Prepared{task, {time}, {time.get()}};
       }},
      {"IfcWorkPlan", "Creators", false,
       [] {
         // A list with an element of a foreign class is refused whole (a
         // failed setter changes nothing); a fitting list is taken.
         auto plan = std::make_shared<KxWorkPlan>();
         // The same person goes into both lists, first as the fitting element of the refused one
         // and then alone in the accepted one. The refusal is therefore due to the other element
         // and not to the person.
         auto person = std::make_shared<resource::actor::KxPerson>();
         LocalValue::List mixed;
         // The fitting element comes first and the foreign one second. A setter that stored
         // elements while checking them would already have taken the person when it met the work
         // time, and the unset check below would catch that.
         mixed.emplace_back(std::shared_ptr<KxBase>(person));
         mixed.emplace_back(std::shared_ptr<KxBase>(std::make_shared<resource::datetime::KxWorkTime>()));
         EXPECT_FALSE(plan->setLocalValue(LocalValue(std::move(mixed)), "Creators"));
         // Creators was never set before, so the refused write must leave it unset. An empty list
         // left behind would read as ListIndex and fail here.
         EXPECT_EQ(plan->getLocalValue("Creators").index(), LocalValue::UnsetIndex);
         // A new list is needed because the first one was moved into its LocalValue and its
         // contents can no longer be relied on.
         LocalValue::List fitting;
         fitting.emplace_back(std::shared_ptr<KxBase>(person));
         EXPECT_TRUE(plan->setLocalValue(LocalValue(std::move(fitting)), "Creators"));
         return Prepared{plan, {person}, {person.get()}};
       }},
      {"IfcAlignmentSegment", "DesignParameters", false,
       [] {
         auto segment = std::make_shared<KxAlignmentSegment>();
         auto parameters = std::make_shared<resource::geometricconstraint::KxAlignmentHorizontalSegment>();
         // An unset DesignParameters also reads as an entity, by the EmptyReadsEntity row above.
         // The traversal is therefore checked with a real horizontal segment, whose address can be
         // compared.
         segment->setDesignParameters(parameters);
         return Prepared{segment, {parameters}, {parameters.get()}};
       }},
  };
}

}  // namespace

TEST(KernelDepartures, TraversalReportsEachAttributeUnderItsRule) {
  expectTraversals(traversalCases());
}

// Once the relationship is gone, the annotation's inverse reads as unset and
// is no longer reported.
TEST(KernelDepartures, ContainedInStructureFollowsItsRelationship) {
  auto annotation = std::make_shared<KxAnnotation>();
  auto relation = std::make_shared<KxRelContainedInSpatialStructure>();
  relation->insertRelatedElements(annotation);
  {
    // The inner scope matters. The value holds a shared pointer to the relation, so if it lived on
    // to the end of the test, the later reset would not destroy the relation and the inverse would
    // still be set. The ASSERT on the index comes first so that the value is read as an entity
    // only when it is one.
    LocalValue const value = annotation->getLocalValue("ContainedInStructure");
    ASSERT_EQ(value.index(), LocalValue::EntityIndex);
    EXPECT_EQ(value.get<std::shared_ptr<KxBase>>(), relation);
  }
  // The relation is connected at this point, yet the number of local properties equals that of a
  // freshly made annotation. A filled inverse must not turn into a listed property.
  EXPECT_TRUE(annotation->getLocalProperties().size() == listed(*make("IfcAnnotation")).size());
  // The link can end in two ways, and both are tried: the element is taken out of a living
  // relation, and then the relation itself is destroyed.
  relation->eraseRelatedElements(annotation);
  EXPECT_EQ(annotation->getLocalValue("ContainedInStructure").index(), LocalValue::UnsetIndex);
  // The annotation is inserted again so that the destruction below starts from a set inverse.
  // Without this step the last two checks would pass on the state left by the erase.
  relation->insertRelatedElements(annotation);
  relation.reset();
  EXPECT_EQ(annotation->getLocalValue("ContainedInStructure").index(), LocalValue::UnsetIndex);
  // The inverse is asked for explicitly here, so the empty result comes from the missing relation
  // and not from inverses being left out of the walk.
  EXPECT_TRUE(reported(*annotation, "ContainedInStructure", true).empty());
}

// --- Setters that relationships get -----------------------------------------------

// HasPropertySets is an optional set: erasing its last member leaves it set
// and empty, clearing unsets it.
TEST(KernelDepartures, OptionalPropertySetListKeepsEmptyAfterEraseAndUnsetsOnClear) {
  auto type = std::make_shared<KxTaskType>();
  auto set = std::make_shared<KxPropertySet>();
  type->insertHasPropertySets(set);
  type->eraseHasPropertySets(set);
  // This is an ASSERT because the next line dereferences the optional. Set but empty and unset are
  // different states, and they also read differently through the generic interface: ListIndex for
  // the first, UnsetIndex for the second.
  ASSERT_TRUE(type->HasPropertySets().has_value());
  EXPECT_TRUE(type->HasPropertySets()->empty());
  EXPECT_EQ(type->getLocalValue("HasPropertySets").index(), LocalValue::ListIndex);
  // The set is filled again so that clearing is tested on a set with a member, the same start the
  // erase had.
  type->insertHasPropertySets(set);
  type->clearHasPropertySets();
  EXPECT_FALSE(type->HasPropertySets().has_value());
  EXPECT_EQ(type->getLocalValue("HasPropertySets").index(), LocalValue::UnsetIndex);
}

// Type processes keep the object definition's predefined-type reader, which
// changes nothing; occurrences fall back to USERDEFINED with the text kept.
TEST(KernelDepartures, PredefinedTypeFromTextOnTypesAndOccurrences) {
  // Both expected values are optional texts. A missing objectType means that the attribute must
  // read as unset, but it is compared only for occurrences; in the rows of type objects that
  // column is not looked at.
  struct Case {
    char const* ifcName;
    char const* text;
    std::optional<std::string> predefined;
    std::optional<std::string> objectType;
  };
  // The same text gives different results by class. "CONSTRUCTION" on IfcTask is stored as
  // CONSTRUCTION with no ObjectType, while on IfcTaskType the value stays NOTDEFINED. "no such
  // type" on IfcTask gives USERDEFINED and ObjectType "no such type", so the unknown text is not
  // lost.
  std::vector<Case> const cases = {
      {"IfcTaskType", "CONSTRUCTION", "NOTDEFINED", std::nullopt},
      {"IfcTaskType", "no such type", "NOTDEFINED", std::nullopt},
      {"IfcConstructionProductResourceType", "FORMWORK", "NOTDEFINED", std::nullopt},
      {"IfcTask", "CONSTRUCTION", "CONSTRUCTION", std::nullopt},
      {"IfcTask", "no such type", "USERDEFINED", "no such type"},
      {"IfcWorkCalendar", "FIRSTSHIFT", "FIRSTSHIFT", std::nullopt},
      {"IfcWorkCalendar", "late", "USERDEFINED", "late"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.ifcName) + " " + c.text);
    auto const definition = std::dynamic_pointer_cast<KxObjectDefinition>(make(c.ifcName));
    // A null result means that the name could not be made or is not an object definition. The
    // ASSERT then ends the whole test, not just this row, because the loop runs in the test body.
    ASSERT_TRUE(definition);
    definition->setPredefinedTypeFromString(c.text);
    EXPECT_EQ(definition->getAttributeAsString("PredefinedType"), c.predefined);
    // The attribute is read only where the class derives from KxObject, which the type objects in
    // the table do not.
    if (definition->isOfClass<KxObject>()) EXPECT_EQ(definition->getAttributeAsString("ObjectType"), c.objectType);
  }
}

// --- Typing through a type object -------------------------------------------------

TEST(KernelDepartures, IsTypedByConnectMakesOneRelationshipPerType) {
  Data data;
  auto type = data.entityAddNew<KxTaskType>();
  auto first = data.entityAddNew<KxTask>();
  auto second = data.entityAddNew<KxTask>();
  int created = 0;
  // The callback counts relationships that are made, not calls to connect. The second task joins
  // the relationship of the first, so the count stays at 1 although connect has run twice with it.
  auto const onCreate = [&created](KxRelDefinesByType&) { ++created; };
  auto const relation = type->IsTypedByConnect(data, *first, onCreate);
  ASSERT_TRUE(relation);
  EXPECT_EQ(type->IsTypedByConnect(data, *second, onCreate), relation);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(relation->RelatingType(), type);
  EXPECT_EQ(relation->RelatedObjects().size(), 2u);
  // Both ends are checked: the relation lists two objects, and each task and the type lead back to
  // it. The back links are weak, so they must be locked before they can be compared.
  EXPECT_EQ(first->IsTypedBy().lock(), relation);
  EXPECT_EQ(second->IsTypedBy().lock(), relation);
  EXPECT_EQ(type->Types().lock(), relation);
  // A relationship made by connect must already have an identifier of its own, different from the
  // default-constructed one.
  EXPECT_NE(relation->GlobalId(), zol::Guid());
  // Typing the same object again keeps one entry: the list is a set.
  type->IsTypedByConnect(data, *first, {});
  // The first task was already a member, so the count stays at 2 and does not become 3. The call
  // also shows that an empty callback is accepted.
  EXPECT_EQ(relation->RelatedObjects().size(), 2u);
}

// Connect takes the object by reference but has to store a shared pointer to it. An object on the
// stack has no shared owner to take that from, which the standard library reports as
// std::bad_weak_ptr.
TEST(KernelDepartures, IsTypedByConnectNeedsSharedOwnership) {
  Data data;
  auto type = data.entityAddNew<KxTaskType>();
  KxTask loose;
  EXPECT_THROW(type->IsTypedByConnect(data, loose, {}), std::bad_weak_ptr);
  // The failed call must leave nothing behind: the type has no relationship afterwards, not one
  // with an empty list of objects.
  EXPECT_FALSE(type->Types().lock());
}

// --- Neighbouring storeys ---------------------------------------------------------

namespace {

// Builds a local placement whose origin is (0, 0, z). Without relativeTo the reference placement
// stays unset and z is the absolute height; with it, z counts from that placement. No axis
// directions are set, so only the offset is given.
std::shared_ptr<resource::geometricconstraint::KxLocalPlacement> placementAt(
    double z, std::shared_ptr<resource::geometricconstraint::KxObjectPlacement> relativeTo = {}) {
  auto point = std::make_shared<resource::geometry::KxCartesianPoint>();
  point->setCoordinates(details::FixedPoint{{0.0, 0.0, z}, 3});
  auto axes = std::make_shared<resource::geometry::KxAxis2Placement3D>();
  axes->setLocation(point);
  auto placement = std::make_shared<resource::geometricconstraint::KxLocalPlacement>();
  placement->setRelativePlacement(resource::geometry::KxAxis2Placement(axes));
  if (relativeTo) placement->setPlacementRelTo(relativeTo);
  return placement;
}

struct StoreyModel {
  Data data;
  // This member must stay below data. Members are initialised in the order of their declaration,
  // and this initialiser already calls into data.
  std::shared_ptr<KxBuilding> building = data.entityAddNew<KxBuilding>();
  std::vector<std::shared_ptr<KxBuildingStorey>> storeys;

  /// A storey at each elevation (none: no placement), aggregated in order.
  explicit StoreyModel(std::vector<std::optional<double>> const& elevations) {
    for (auto const& elevation : elevations) {
      auto storey = data.entityAddNew<KxBuildingStorey>();
      if (elevation) storey->setObjectPlacement(placementAt(*elevation));
      // The order of connection is the order in which the search meets the storeys, which decides
      // ties. The vector is filled in the same order, so an index in the test table means the same
      // storey as its place in the elevations.
      building->aggregatesConnect(data, storey);
      storeys.push_back(storey);
    }
  }
};

// Compares by identity, not by content, since two storeys at the same elevation must be told
// apart. A null pointer matches no entry and gives -1, which lets the table use -1 for "no such
// storey".
int indexOf(StoreyModel const& model, std::shared_ptr<KxBuildingStorey const> const& storey) {
  for (std::size_t i = 0; i < model.storeys.size(); ++i)
    if (model.storeys[i] == storey) return static_cast<int>(i);
  return -1;
}

}  // namespace

TEST(KernelDepartures, StoreySearchFindsTheNearestOnEachSide) {
  struct Case {
    char const* what;
    std::vector<std::optional<double>> elevations;
    int from;
    int above, below;  // -1: none
  };
  // In the row "a farther storey listed first" the search starts at 3.0. Below it lie -3.0 and
  // 0.0; the first is met earlier, but the second is nearer, so index 1 is expected. In the tie
  // row both candidates stand at 6.0, and index 1 wins over index 2 because it was connected
  // first.
  std::vector<Case> const cases = {
      {"middle of three", {0.0, 3.0, 6.0}, 1, 2, 0},
      {"top of three", {0.0, 3.0, 6.0}, 2, -1, 1},
      {"bottom of three", {0.0, 3.0, 6.0}, 0, 1, -1},
      {"a farther storey listed first", {-3.0, 0.0, 3.0, 6.0}, 2, 3, 1},
      {"same elevation is neither", {3.0, 3.0}, 0, -1, -1},
      {"no placement counts as zero", {std::nullopt, 3.0}, 1, -1, 0},
      {"first met wins a tie", {3.0, 6.0, 6.0}, 0, 1, -1},
      {"alone", {3.0}, 0, -1, -1},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets a model of its own, so storeys from one row cannot become neighbours in the
    // next.
    StoreyModel model(c.elevations);
    auto const& from = *model.storeys[static_cast<std::size_t>(c.from)];
    EXPECT_EQ(indexOf(model, from.getStoreyAbove()), c.above);
    EXPECT_EQ(indexOf(model, from.getStoreyBelow()), c.below);
  }
}

// A storey that is part of no building has no siblings to search. Both directions must then give
// null and must not fail on the missing relationship.
TEST(KernelDepartures, StoreySearchOutsideAnAggregationIsEmpty) {
  auto storey = std::make_shared<KxBuildingStorey>();
  EXPECT_FALSE(storey->getStoreyAbove());
  EXPECT_FALSE(storey->getStoreyBelow());
}

// Only exact storeys count, other parts of the same parent are passed over,
// and elevations are taken from the composed placement chain.
TEST(KernelDepartures, StoreySearchSkipsOtherClassesAndComposesPlacements) {
  Data data;
  auto building = data.entityAddNew<KxBuilding>();
  auto const base = placementAt(10.0);
  building->setObjectPlacement(base);
  auto low = data.entityAddNew<KxBuildingStorey>();
  low->setObjectPlacement(placementAt(0.0, base));  // absolute 10
  auto high = data.entityAddNew<KxBuildingStorey>();
  high->setObjectPlacement(placementAt(12.0));  // absolute 12, no parent frame
  auto wall = data.entityAddNew<zol::kx::shared::buildingelements::KxWall>();
  // At 11 the wall lies between the two storeys, nearer to each than they are to one another. If
  // the search took in other classes, it would be met as the neighbour above the low storey and
  // below the high one.
  wall->setObjectPlacement(placementAt(11.0));
  building->aggregatesConnect(data, low);
  building->aggregatesConnect(data, wall);
  building->aggregatesConnect(data, high);
  // This line is what proves the composition: 10 from the base plus 0 from the storey itself. The
  // neighbour checks alone would also pass if the base were ignored, since 0 is below 12 just as
  // 10 is.
  EXPECT_DOUBLE_EQ(low->absoluteElevation(), 10.0);
  EXPECT_EQ(low->getStoreyAbove(), high);
  EXPECT_EQ(high->getStoreyBelow(), low);
  EXPECT_FALSE(low->getStoreyBelow());
}

// --- A small model: built, copied, compared and walked ----------------------------

TEST(KernelDepartures, SmallModelCopiesCompareAndWalk) {
  Data data;
  auto building = data.entityAddNew<KxBuilding>();
  building->setName(std::string("House"));
  building->setElevationOfRefHeight(1.5);
  auto ground = data.entityAddNew<KxBuildingStorey>();
  ground->setName(std::string("Ground"));
  ground->setObjectPlacement(placementAt(0.0));
  auto first = data.entityAddNew<KxBuildingStorey>();
  first->setName(std::string("First"));
  first->setObjectPlacement(placementAt(3.0));
  building->aggregatesConnect(data, ground);
  building->aggregatesConnect(data, first);
  auto wallType = data.entityAddNew<zol::kx::shared::buildingelements::KxWallType>();
  auto wall = data.entityAddNew<zol::kx::shared::buildingelements::KxWall>();
  wallType->IsTypedByConnect(data, *wall, {});
  auto containment = data.entityAddNew<KxRelContainedInSpatialStructure>();
  containment->setRelatingStructure(ground);
  // The wall goes in before the annotation. The checks on the copy below rely on this order when
  // they read element 0 as the wall and element 1 as the annotation.
  containment->insertRelatedElements(wall);
  auto annotation = data.entityAddNew<KxAnnotation>();
  containment->insertRelatedElements(annotation);

  // Walked: the storey reaches its placement forward and its containment and
  // aggregation only as inverses.
  EXPECT_EQ(reported(*ground, "ObjectPlacement", false).size(), 1u);
  // The same attribute is asked for twice. Without inverses the walk must give nothing, and with
  // them exactly the one aggregation that holds the storey.
  EXPECT_TRUE(reported(*ground, "Decomposes", false).empty());
  EXPECT_EQ(reported(*ground, "Decomposes", true).size(), 1u);
  EXPECT_EQ(reported(*annotation, "ContainedInStructure", true),
            std::vector<KxBase const*>{containment.get()});
  EXPECT_EQ(ground->getStoreyAbove(), first);

  // Copied: the copy of the containment brings copies of its storey and
  // elements, with the inverses restored on the copies.
  auto const copy = std::dynamic_pointer_cast<KxRelContainedInSpatialStructure>(containment->deepCopy());
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->areEqual(*containment));
  // The size is asserted because the lines below index into the list.
  ASSERT_EQ(copy->RelatedElements().size(), 2u);
  // The copy must own a new wall. Getting the same pointer back would mean that source and copy
  // share an element, and a change to one would show in the other.
  EXPECT_NE(copy->RelatedElements()[0], wall);
  auto const copiedAnnotation = std::dynamic_pointer_cast<KxAnnotation>(copy->RelatedElements()[1]);
  ASSERT_TRUE(copiedAnnotation);
  EXPECT_TRUE(copiedAnnotation->areEqual(*annotation));
  // Each annotation must lead back to its own containment. Copying must neither point the new
  // annotation at the source relation nor move the link of the source annotation to the copy.
  EXPECT_EQ(copiedAnnotation->ContainedInStructure().lock(), copy);
  EXPECT_EQ(annotation->ContainedInStructure().lock(), containment);

  // Compared: a changed copy no longer equals its source, and the order is
  // strict one way only.
  auto const storeyCopy = std::dynamic_pointer_cast<KxBuildingStorey>(first->deepCopy());
  ASSERT_TRUE(storeyCopy);
  EXPECT_TRUE(storeyCopy->areEqual(*first));
  // The source storey has a placement at 3.0, but its Elevation attribute was never set. Writing
  // "3.0" to the copy is therefore a real difference, although both stand at the same height.
  EXPECT_TRUE(storeyCopy->setAttributeFromString("Elevation", "3.0"));
  EXPECT_FALSE(storeyCopy->areEqual(*first));
  // Exactly one of the two directions may be true. Both false would make unequal objects
  // equivalent to a sorted container, and both true would break its ordering.
  EXPECT_NE(first->isLessThan(*storeyCopy), storeyCopy->isLessThan(*first));
  // The copy of a storey belongs to no building. The aggregation is known to the storey only as an
  // inverse, so copying from the storey does not bring it along, whereas copying the containment
  // brought its storey and elements.
  EXPECT_FALSE(storeyCopy->Decomposes().lock());
  // The order must also hold between objects of different classes, so a mixed collection can be
  // sorted.
  EXPECT_NE(first->isLessThan(*building), building->isLessThan(*first));
  EXPECT_FALSE(first->areEqual(*building));

  // Typed in the copy as in the source.
  auto const wallCopy = std::dynamic_pointer_cast<zol::kx::shared::buildingelements::KxWall>(wall->deepCopy());
  ASSERT_TRUE(wallCopy);
  EXPECT_TRUE(wallCopy->areEqual(*wall));
  EXPECT_EQ(wall->IsTypedBy().lock()->RelatingType(), wallType);
}

// Text writes of the enumerations and measures of these classes: a name of
// another class's enumeration, or a name spelled differently, is refused and
// changes nothing; measures are read as numbers and their SI value is the
// stored number.
TEST(KernelDepartures, TextWritesAndSiValues) {
  // The field after is what a read gives once the write has been tried, also when it was refused.
  // The field si is unset for enumerations and for a measure that has no value.
  struct Case {
    char const* ifcName;
    char const* attribute;
    char const* text;
    bool accepted;
    std::optional<std::string> after;
    std::optional<double> si;
  };
  // "DECK" is a value for IfcBridgePart but is refused by IfcBridge, and "CABLE STAYED" with a
  // space is not CABLE_STAYED. Measures read back with six decimals, so "6" becomes "6.000000",
  // and a negative one such as "-1.5" is accepted. The refused UsageType still reads NOTDEFINED,
  // the value it had from the start, while a refused optional attribute stays unset.
  std::vector<Case> const cases = {
      {"IfcAnnotation", "PredefinedType", "TEXT", true, "TEXT", std::nullopt},
      {"IfcBridge", "PredefinedType", "DECK", false, std::nullopt, std::nullopt},
      {"IfcBridgePart", "PredefinedType", "DECK", true, "DECK", std::nullopt},
      {"IfcBridge", "PredefinedType", "CABLE_STAYED", true, "CABLE_STAYED", std::nullopt},
      {"IfcBridge", "PredefinedType", "CABLE STAYED", false, std::nullopt, std::nullopt},
      {"IfcBridgePart", "UsageType", "bogus", false, "NOTDEFINED", std::nullopt},
      {"IfcAlignment", "PredefinedType", "USERDEFINED", true, "USERDEFINED", std::nullopt},
      {"IfcAlignmentCant", "RailHeadDistance", "-1.5", true, "-1.500000", -1.5},
      {"IfcBuilding", "ElevationOfRefHeight", "3.5", true, "3.500000", 3.5},
      {"IfcBuilding", "ElevationOfTerrain", "high", false, std::nullopt, std::nullopt},
      {"IfcBuildingStorey", "Elevation", "6", true, "6.000000", 6.0},
      {"IfcRelSequence", "SequenceType", "FINISH_START", true, "FINISH_START", std::nullopt},
  };
  // Nothing is added to this model, so it declares no units and the SI value comes out as the
  // number that was written: 3.5 stays 3.5.
  Data const data;
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute + " <- " + c.text);
    auto const object = make(c.ifcName);
    ASSERT_TRUE(object);
    // Read before the write, so that a refusal can be checked against the state the object really
    // had.
    std::optional<std::string> const before = object->getAttributeAsString(c.attribute);
    EXPECT_EQ(object->setAttributeFromString(c.attribute, c.text), c.accepted);
    EXPECT_EQ(object->getAttributeAsString(c.attribute), c.accepted ? c.after : before);
    if (!c.accepted) {
      // A refused row is also compared with the table. The check above shows that nothing changed,
      // and this one fixes what the untouched value is.
      EXPECT_EQ(object->getAttributeAsString(c.attribute), c.after);
    }
    EXPECT_EQ(object->getAttributeAsSiUnit(data, c.attribute), c.si);
  }
}
