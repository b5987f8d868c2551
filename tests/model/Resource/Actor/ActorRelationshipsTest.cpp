// People, organisations, approvals, constraints and costs as a model records
// them: a person's display name, addresses shared between owners, actor,
// approval and constraint relationships whose inverse sides follow every
// change of their forward side (typed setters, generic setters, erase,
// clear, copies), and what is left after they are erased again.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Control Extension/KxRelAssociatesApproval.h"
#include "Core/Control Extension/KxRelAssociatesConstraint.h"
#include "Core/Kernel/KxDefinitionSelect.h"
#include "KxBase.h"
#include "Resource/Actor/KxOrganization.h"
#include "Resource/Actor/KxOrganizationRelationship.h"
#include "Resource/Actor/KxPerson.h"
#include "Resource/Actor/KxPersonAndOrganization.h"
#include "Resource/Actor/KxPostalAddress.h"
#include "Resource/Actor/KxTelecomAddress.h"
#include "Resource/Approval/KxApproval.h"
#include "Resource/Approval/KxApprovalRelationship.h"
#include "Resource/Approval/KxApprovalSupport.h"
#include "Resource/Approval/KxResourceApprovalRelationship.h"
#include "Resource/Constraint/KxMetric.h"
#include "Resource/Constraint/KxObjective.h"
#include "Resource/Constraint/KxResourceConstraintRelationship.h"
#include "Resource/Cost/KxCostValue.h"
#include "Resource/DateTime/KxIrregularTimeSeriesValue.h"
#include "Resource/DateTime/KxRecurrencePattern.h"
#include "Resource/External Reference/KxExternalReferenceRelationship.h"
#include "Resource/External Reference/KxResourceObjectSelect.h"
#include "Resource/Property/KxPropertySingleValue.h"
#include "Shared/Building Elements/KxWall.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Id/Guid.h"

using namespace zol::kx;
using namespace zol::kx::resource::actor;
using namespace zol::kx::resource::approval;
using namespace zol::kx::resource::constraint;
using core::controlextension::KxRelAssociatesApproval;
using core::controlextension::KxRelAssociatesConstraint;
using core::kernel::KxDefinitionSelect;
using core::kernel::KxObjectDefinition;
using resource::cost::KxCostValue;
using resource::externalreference::KxResourceObjectSelect;
using resource::property::KxPropertyAbstraction;
using resource::property::KxPropertySingleValue;
using shared::buildingelements::KxWall;

namespace {

/// The live members of an inverse set, in set order.
template <typename R>
std::vector<KxBase const*> members(InverseSet<R> const& set) {
  // An entry is a weak reference, so lock() gives null once its owner is gone. Such entries are
  // skipped, which is why a size taken from this result counts living owners and not stored
  // entries.
  std::vector<KxBase const*> alive;
  for (auto const& entry : set)
    if (auto const owner = entry.lock()) alive.push_back(owner.get());
  return alive;
}

// Looks for one owner by identity, not by equal content: two persons with the same names are
// different owners here. An expired entry locks to null, which cannot equal the address of a
// living object, so it does not match.
template <typename R>
bool holds(InverseSet<R> const& set, KxBase const& owner) {
  for (auto const& entry : set)
    if (entry.lock().get() == &owner) return true;
  return false;
}

using Names = std::optional<std::vector<std::string>>;

// The property is first converted to a pointer to its base class, the type this select is built
// from here. Each call wraps the same object in a new select, so the tests that insert or erase
// with a second call also show that selects are matched by the object they hold.
KxResourceObjectSelect propertySelect(std::shared_ptr<KxPropertySingleValue> property) {
  return KxResourceObjectSelect(std::shared_ptr<KxPropertyAbstraction>(std::move(property)));
}

}  // namespace

// --- Names ------------------------------------------------------------------------

TEST(ActorRelationships, FullNameJoinsTheNamePartsWithBlanks) {
  // The optional parts keep "absent" apart from "present but empty", because the two give
  // different blanks in the joined name.
  struct Case {
    std::optional<std::string> given, family;
    Names middle;
    std::string withMiddle, withoutMiddle;
  };
  // A present middle or family name brings its own leading blank, whether or not anything stands
  // before it. With no given name, "Smith" therefore becomes " Smith". With given "", middle {""}
  // and family "Smith" the result is "" + " " + "" + " Smith", two blanks, and one blank without
  // the middle part. A missing family name adds no blank, so "John" ends cleanly.
  Case const cases[] = {
      {"John", "Smith", Names({"Paul", "George"}), "John Paul George Smith", "John Smith"},
      {std::nullopt, "Smith", std::nullopt, " Smith", " Smith"},
      {std::nullopt, std::nullopt, std::nullopt, "", ""},
      {"John", std::nullopt, Names(std::vector<std::string>{}), "John", "John"},
      {"", "Smith", Names({""}), "  Smith", " Smith"},  // empty parts are parts
  };
  for (Case const& c : cases) {
    KxPerson person;
    person.setGivenName(c.given);
    person.setFamilyName(c.family);
    person.setMiddleNames(c.middle);
    person.setPrefixTitles(std::vector<std::string>{"Dr."});  // titles never take part
    person.setIdentification("id-7");
    // Both forms are read from the same person, so the flag alone decides whether the middle names
    // take part.
    EXPECT_EQ(person.getFullName(true), c.withMiddle);
    EXPECT_EQ(person.getFullName(false), c.withoutMiddle);
  }
}

TEST(ActorRelationships, AddressLinesAreReadByPosition) {
  KxPostalAddress address;
  // A list that was not set, an empty list and a position past the end all read as no value. A
  // caller cannot tell them apart through getAddressLine.
  EXPECT_EQ(address.getAddressLine(0), std::nullopt);
  address.setAddressLines(std::vector<std::string>{});
  EXPECT_EQ(address.getAddressLine(0), std::nullopt);
  // The text form does show an empty list: it is "()", while an absent attribute elsewhere in
  // these tests has no text at all.
  EXPECT_EQ(address.getAttributeAsString("AddressLines"), "()");
  address.setAddressLines(std::vector<std::string>{"Main Street 1", "Back door"});
  EXPECT_EQ(address.getAddressLine(1), "Back door");
  // Positions count from zero, so two lines end at position 1 and 2 is the first one outside.
  EXPECT_EQ(address.getAddressLine(2), std::nullopt);
  EXPECT_EQ(address.getAttributeAsString("AddressLines"), "(Main Street 1, Back door)");
}

// --- Addresses ----------------------------------------------------------------------

TEST(ActorRelationships, AnAddressSharedByTwoPeopleKeepsTheOneItIsNotErasedFrom) {
  auto const home = std::make_shared<KxPostalAddress>();
  auto const anne = std::make_shared<KxPerson>();
  auto const bob = std::make_shared<KxPerson>();
  auto const firm = std::make_shared<KxOrganization>();
  // Three ways into the same upkeep: a person's whole list, one address appended to a list that is
  // still absent, and an organisation's list.
  anne->setAddresses({home});
  bob->pushBackAddresses(home);
  firm->setAddresses({home});
  // Two and not three, because organisations are recorded in a separate inverse set,
  // OfOrganization.
  EXPECT_EQ(members(home->OfPerson()).size(), 2u);
  EXPECT_TRUE(holds(home->OfOrganization(), *firm));

  // Erasing removes only the entry of the owner it is called on. The address object is shared, so
  // the entries of the other person and the organisation have to survive.
  anne->eraseAddresses(home);
  EXPECT_FALSE(holds(home->OfPerson(), *anne));
  EXPECT_TRUE(holds(home->OfPerson(), *bob));
  EXPECT_TRUE(holds(home->OfOrganization(), *firm));
  ASSERT_TRUE(anne->Addresses());  // erasing the last one leaves the list, empty
  EXPECT_TRUE(anne->Addresses()->empty());

  bob->clearAddresses();  // clearing makes it absent
  EXPECT_FALSE(bob->Addresses());
  EXPECT_TRUE(members(home->OfPerson()).empty());
  EXPECT_TRUE(holds(home->OfOrganization(), *firm));
}

// Setting a list works on the difference to the old one: owners dropped from it lose their inverse
// entry, new ones gain one, and an address in both lists keeps its entry.
TEST(ActorRelationships, ReplacingAddressesMovesTheInverseEntries) {
  auto const a = std::make_shared<KxPostalAddress>();
  auto const b = std::make_shared<KxTelecomAddress>();
  auto const c = std::make_shared<KxPostalAddress>();
  auto const person = std::make_shared<KxPerson>();
  person->setAddresses({a, b});
  // From {a, b} to {b, c}: a is released, b stays and c is claimed. The addresses are of two
  // classes, and the inverse works the same for both.
  person->setAddresses({b, c});
  EXPECT_FALSE(holds(a->OfPerson(), *person));
  EXPECT_TRUE(holds(b->OfPerson(), *person));
  EXPECT_TRUE(holds(c->OfPerson(), *person));

  person->setAddresses({c, c, nullptr});  // stored as given; one inverse entry
  // The forward list keeps both mentions of c and the null, hence 3, while the inverse side is a
  // set and names the person once.
  EXPECT_EQ(person->Addresses()->size(), 3u);
  EXPECT_EQ(members(c->OfPerson()).size(), 1u);
  EXPECT_FALSE(holds(b->OfPerson(), *person));
  person->eraseAddresses(c);  // every occurrence goes
  // Erasing c takes out both of its entries but not the null, so the list {c, c, null} becomes
  // {null}. The inverse entry may go only because no mention of c is left.
  EXPECT_EQ(*person->Addresses(), (std::vector<std::shared_ptr<KxAddress>>{nullptr}));
  EXPECT_TRUE(members(c->OfPerson()).empty());

  // The generic setter goes through the same upkeep; a list it refuses changes nothing.
  EXPECT_TRUE(person->setLocalValue(LocalValue(LocalValue::List{LocalValue(a)}), "Addresses"));
  // The list was {null} before, so this entry can only come from the generic setter.
  EXPECT_TRUE(holds(a->OfPerson(), *person));
  // The list is refused as a whole because of its second element. The valid address b comes first,
  // yet it must not gain an inverse entry, which would name a person that does not list it.
  EXPECT_FALSE(person->setLocalValue(LocalValue(LocalValue::List{LocalValue(b), LocalValue("text")}), "Addresses"));
  EXPECT_EQ(*person->Addresses(), (std::vector<std::shared_ptr<KxAddress>>{a}));
  EXPECT_TRUE(members(b->OfPerson()).empty());
  // Addresses is optional, so the unset value is accepted and makes the list absent, with the same
  // release of inverse entries as clearAddresses.
  EXPECT_TRUE(person->setLocalValue(LocalValue(details::Unset{}), "Addresses"));
  EXPECT_FALSE(person->Addresses());
  EXPECT_TRUE(members(a->OfPerson()).empty());
}

// An inverse entry is a weak reference to the owner, which can only be made when a shared_ptr
// already owns it. Objects on the stack have none, so the setters throw std::bad_weak_ptr.
TEST(ActorRelationships, InverseUpkeepNeedsASharedOwnerAndChangesNothingWithout) {
  auto const address = std::make_shared<KxPostalAddress>();
  KxPerson unowned;
  EXPECT_THROW(unowned.setAddresses({address}), std::bad_weak_ptr);
  // The throw must not leave a half-made change: neither the forward list nor the inverse set of
  // the address has been touched.
  EXPECT_FALSE(unowned.Addresses());
  EXPECT_TRUE(members(address->OfPerson()).empty());
  KxPersonAndOrganization engagement;
  // The generic setter lets the same exception through instead of returning false, so false stands
  // for a refused value and not for a missing owner.
  EXPECT_THROW(engagement.setLocalValue(LocalValue(std::make_shared<KxPerson>()), "ThePerson"), std::bad_weak_ptr);
  EXPECT_EQ(engagement.ThePerson(), nullptr);
}

// --- Actor relationships ----------------------------------------------------------

TEST(ActorRelationships, RepointingAnActorRelationshipKeepsBothEndsInStep) {
  // Two organisations take turns as the relating end while the child stays the related one, so a
  // change at one end can be told from a change at the other.
  auto const parent = std::make_shared<KxOrganization>();
  auto const other = std::make_shared<KxOrganization>();
  auto const child = std::make_shared<KxOrganization>();
  auto const relation = std::make_shared<KxOrganizationRelationship>();
  relation->setRelatingOrganization(parent);
  relation->insertRelatedOrganizations(child);
  relation->insertRelatedOrganizations(child);  // a set: once
  EXPECT_EQ(relation->RelatedOrganizations().size(), 1u);
  // The two ends use different inverse sets: Relates on the relating organisation, IsRelatedBy on
  // the related one.
  EXPECT_TRUE(holds(parent->Relates(), *relation));
  EXPECT_TRUE(holds(child->IsRelatedBy(), *relation));

  // Repointing has to release the old end as well as claim the new one. Without the release,
  // parent would still name a relationship that points to other.
  relation->setRelatingOrganization(other);
  EXPECT_TRUE(members(parent->Relates()).empty());
  EXPECT_TRUE(holds(other->Relates(), *relation));

  // Through the generic setter: an object of another class is refused and
  // nothing moves; the unset value cannot empty a required reference.
  EXPECT_FALSE(relation->setLocalValue(LocalValue(std::make_shared<KxPerson>()), "RelatingOrganization"));
  EXPECT_FALSE(relation->setLocalValue(LocalValue(details::Unset{}), "RelatingOrganization"));
  // Both refusals above leave the reference on the organisation set before them, not on null.
  EXPECT_EQ(relation->RelatingOrganization(), other);
  EXPECT_TRUE(relation->setLocalValue(LocalValue(parent), "RelatingOrganization"));
  EXPECT_TRUE(holds(parent->Relates(), *relation));
  EXPECT_TRUE(members(other->Relates()).empty());
  // The typed setter does accept null, although the generic one refuses the unset value. It
  // releases the old end and claims nothing.
  relation->setRelatingOrganization(nullptr);
  EXPECT_TRUE(members(parent->Relates()).empty());

  // Takes the child out of the related set and removes its inverse entry. The relating end plays
  // no part; it is null by now.
  relation->eraseRelatedOrganizations(child);
  EXPECT_TRUE(relation->RelatedOrganizations().empty());
  EXPECT_TRUE(members(child->IsRelatedBy()).empty());

  // A person in an organisation moves between people the same way.
  auto const anne = std::make_shared<KxPerson>();
  // Only the person changes below. The engagement must move from anne to bob while its entry at
  // the organisation, made before the move, stays.
  auto const bob = std::make_shared<KxPerson>();
  auto const engagement = std::make_shared<KxPersonAndOrganization>();
  engagement->setThePerson(anne);
  engagement->setTheOrganization(parent);
  engagement->setThePerson(bob);
  EXPECT_TRUE(members(anne->EngagedIn()).empty());
  EXPECT_TRUE(holds(bob->EngagedIn(), *engagement));
  EXPECT_TRUE(holds(parent->Engages(), *engagement));
}

// Inverse entries are derived data. They can be thrown away and built again from the forward
// references, and building them twice must give the same set as building them once.
TEST(ActorRelationships, InversesAreRebuiltFromCopiesAndRepeatedUpdatesAddNothing) {
  auto const address = std::make_shared<KxPostalAddress>();
  auto const person = std::make_shared<KxPerson>();
  auto const firm = std::make_shared<KxOrganization>();
  auto const engagement = std::make_shared<KxPersonAndOrganization>();
  person->setAddresses({address});
  engagement->setThePerson(person);
  engagement->setTheOrganization(firm);

  // The static cast does no check at run time; it relies on deepCopy giving an object of the class
  // it was called on.
  auto const copy = std::static_pointer_cast<KxPersonAndOrganization>(engagement->deepCopy());
  ASSERT_TRUE(copy->ThePerson());
  // The copy goes through the references: the person is a new object, and so is the address it
  // lists, checked below.
  EXPECT_NE(copy->ThePerson(), person);
  EXPECT_TRUE(holds(copy->ThePerson()->EngagedIn(), *copy));
  EXPECT_TRUE(holds(copy->TheOrganization()->Engages(), *copy));
  ASSERT_TRUE(copy->ThePerson()->Addresses());
  auto const copiedAddress = copy->ThePerson()->Addresses()->front();
  EXPECT_NE(copiedAddress, address);
  // The comparison is with a whole list, so it also proves that the copied address does not name
  // the source person as an owner.
  EXPECT_EQ(members(copiedAddress->OfPerson()), (std::vector<KxBase const*>{copy->ThePerson().get()}));
  EXPECT_EQ(members(person->EngagedIn()), (std::vector<KxBase const*>{engagement.get()}));  // the source keeps its own

  // Clears only the person's inverse side. The engagement still points to the person, and that
  // forward reference is what the next calls rebuild the entry from.
  person->clearInverseAttributes();
  EXPECT_TRUE(members(person->EngagedIn()).empty());
  engagement->updateInverseAttributes();
  // The second call finds the entry present and adds nothing, so the size stays 1.
  engagement->updateInverseAttributes();
  EXPECT_EQ(members(person->EngagedIn()).size(), 1u);
}

// --- Approvals, constraints and costs ---------------------------------------------

TEST(ActorRelationships, ApprovalsAttachToObjectsAndPropertiesAndLeaveNoTraceWhenErased) {
  // Two relationships hang on one approval: one for objects, here the wall, and one for resources,
  // here a property and a person. Each has its own inverse set on the approval.
  auto const approval = std::make_shared<KxApproval>();
  auto const wall = std::make_shared<KxWall>();
  auto const property = std::make_shared<KxPropertySingleValue>();
  auto const person = std::make_shared<KxPerson>();

  auto const associates = std::make_shared<KxRelAssociatesApproval>();
  giveFreshGlobalId(associates);
  // A default-constructed Guid is the value to differ from, so this shows that an id was really
  // assigned.
  EXPECT_NE(associates->GlobalId(), zol::Guid());
  associates->setRelatingApproval(approval);
  // The wall is converted to its base class KxObjectDefinition because the select is built from
  // that pointer. The object stays the same, so wall->HasAssociations() sees the relationship.
  associates->insertRelatedObjects(KxDefinitionSelect(std::shared_ptr<KxObjectDefinition>(wall)));
  EXPECT_TRUE(holds(approval->ApprovedObjects(), *associates));
  EXPECT_TRUE(holds(wall->HasAssociations(), *associates));

  auto const resources = std::make_shared<KxResourceApprovalRelationship>();
  resources->setRelatingApproval(approval);
  resources->insertRelatedResourceObjects(propertySelect(property));
  resources->insertRelatedResourceObjects(KxResourceObjectSelect(person));  // no inverse partner
  resources->insertRelatedResourceObjects(propertySelect(property));        // held already
  // Three inserts give two entries, the property and the person. The last insert brings a new
  // select around a property that is already held.
  EXPECT_EQ(resources->RelatedResourceObjects().size(), 2u);
  EXPECT_EQ(members(property->HasApprovals()), (std::vector<KxBase const*>{resources.get()}));
  // A property has one inverse set for approvals and another for constraints. An approval
  // relationship must reach only the first.
  EXPECT_TRUE(members(property->HasConstraints()).empty());
  EXPECT_TRUE(holds(approval->ApprovedResources(), *resources));

  // Erased again: no inverse names a relationship that no longer names it.
  resources->eraseRelatedResourceObjects(KxResourceObjectSelect(person));
  EXPECT_EQ(resources->RelatedResourceObjects().size(), 1u);
  // Erasing the person leaves the property's entry alone.
  EXPECT_EQ(members(property->HasApprovals()).size(), 1u);
  // The argument is a newly built select, so the entry is found by the object it holds.
  resources->eraseRelatedResourceObjects(propertySelect(property));
  EXPECT_TRUE(resources->RelatedResourceObjects().empty());
  EXPECT_TRUE(members(property->HasApprovals()).empty());
  // The relating side is released by setting null. Emptying the list of related resources does not
  // touch it.
  resources->setRelatingApproval(nullptr);
  EXPECT_TRUE(members(approval->ApprovedResources()).empty());
  associates->eraseRelatedObjects(KxDefinitionSelect(std::shared_ptr<KxObjectDefinition>(wall)));
  associates->setRelatingApproval(nullptr);
  EXPECT_TRUE(members(wall->HasAssociations()).empty());
  EXPECT_TRUE(members(approval->ApprovedObjects()).empty());
}

// Setting a list and inserting into it follow different rules: insert skips what is held already,
// while the setter stores duplicates and nulls as given. Inverse entries have to be right after
// both.
TEST(ActorRelationships, ApprovalRelationshipsFollowTheirListsAndErasures) {
  auto const a = std::make_shared<KxApproval>();
  auto const b = std::make_shared<KxApproval>();
  auto const relating = std::make_shared<KxApproval>();
  auto const relation = std::make_shared<KxApprovalRelationship>();
  relation->setRelatingApproval(relating);
  relation->setRelatedApprovals({a, b});
  // Going from {a, b} to {b} must release a and keep b, although b is part of both lists.
  relation->setRelatedApprovals({b});
  EXPECT_TRUE(members(a->IsRelatedWith()).empty());
  EXPECT_TRUE(holds(b->IsRelatedWith(), *relation));
  relation->insertRelatedApprovals(b);
  EXPECT_EQ(relation->RelatedApprovals().size(), 1u);

  relation->setRelatedApprovals({a, nullptr, a});
  // The list reads back in order with both mentions of a, and the null comes back as a null
  // object, not as a gap or an unset value.
  EXPECT_EQ(relation->getLocalValue("RelatedApprovals"),
            LocalValue(LocalValue::List{LocalValue(a), LocalValue(std::shared_ptr<KxApproval>()), LocalValue(a)}));
  relation->eraseRelatedApprovals(a);  // both occurrences
  // {a, null, a} without a is {null}; nulls are not swept out along the way.
  EXPECT_EQ(relation->RelatedApprovals(), (std::vector<std::shared_ptr<KxApproval>>{nullptr}));
  EXPECT_TRUE(members(a->IsRelatedWith()).empty());

  // A person is an object of the wrong class for this reference. The refusal leaves the relating
  // approval and its inverse entry in place.
  EXPECT_FALSE(relation->setLocalValue(LocalValue(std::make_shared<KxPerson>()), "RelatingApproval"));
  EXPECT_TRUE(holds(relating->Relates(), *relation));
  EXPECT_TRUE(relation->setLocalValue(LocalValue(a), "RelatingApproval"));
  EXPECT_TRUE(members(relating->Relates()).empty());
  // The approval a has left the related list by now and serves as the relating end, so its entry
  // appears in Relates, not in IsRelatedWith.
  EXPECT_TRUE(holds(a->Relates(), *relation));
}

TEST(ActorRelationships, ConstraintsAttachToObjectsAndPropertiesAndLeaveNoTraceWhenErased) {
  // A metric and an objective are both accepted as constraints, so the relationship can be moved
  // between objects of two different classes below.
  auto const first = std::make_shared<KxMetric>();
  auto const second = std::make_shared<KxObjective>();
  auto const property = std::make_shared<KxPropertySingleValue>();
  auto const cost = std::make_shared<KxCostValue>();
  auto const wall = std::make_shared<KxWall>();

  auto const associates = std::make_shared<KxRelAssociatesConstraint>();
  giveFreshGlobalId(associates);
  associates->setRelatingConstraint(first);
  associates->insertRelatedObjects(KxDefinitionSelect(std::shared_ptr<KxObjectDefinition>(wall)));
  EXPECT_TRUE(holds(wall->HasAssociations(), *associates));

  auto const relation = std::make_shared<KxResourceConstraintRelationship>();
  relation->setRelatingConstraint(first);
  // The property is listed twice with a cost between. The list keeps three entries, but the
  // property names the relationship once.
  relation->setRelatedResourceObjects({propertySelect(property), KxResourceObjectSelect(cost), propertySelect(property)});
  EXPECT_EQ(members(property->HasConstraints()), (std::vector<KxBase const*>{relation.get()}));
  EXPECT_TRUE(members(property->HasApprovals()).empty());
  EXPECT_TRUE(members(cost->HasExternalReference()).empty());  // a cost has no partner here
  {
    // The recorder collects assertion reports within this block, so an empty list shows that
    // asking for text was handled quietly and not just answered with no value.
    zol::assert::ScopedRecorder recorder;  // objects have no text, and that is no fault
    EXPECT_EQ(relation->getAttributeAsString("RelatedResourceObjects"), std::nullopt);
    EXPECT_TRUE(recorder.reports().empty());
  }

  // Only the relating end moves from first to second. The listed objects keep their entries.
  relation->setRelatingConstraint(second);
  EXPECT_TRUE(members(first->PropertiesForConstraint()).empty());
  EXPECT_TRUE(holds(second->PropertiesForConstraint(), *relation));

  // The walk reports the relating constraint and every listed object.
  std::vector<KxBase const*> walked;
  // The callback stores raw pointers only for comparison. The objects outlive the vector's use
  // because the test's own shared pointers hold them.
  relation->forEachEntity([&](std::shared_ptr<KxBase> const& o, zol::object::PropertyId const&) { walked.push_back(o.get()); },
                          true);
  // Order matters in this comparison: the relating constraint first, then the list as stored, with
  // the property reported for each of its two entries.
  EXPECT_EQ(walked, (std::vector<KxBase const*>{second.get(), property.get(), cost.get(), property.get()}));

  relation->eraseRelatedResourceObjects(propertySelect(property));  // both entries
  // Three entries minus both mentions of the property leave the cost alone.
  EXPECT_EQ(relation->RelatedResourceObjects().size(), 1u);
  EXPECT_TRUE(members(property->HasConstraints()).empty());
  relation->eraseRelatedResourceObjects(KxResourceObjectSelect(cost));
  EXPECT_TRUE(relation->RelatedResourceObjects().empty());
  // A null object is accepted for the required reference and empties it, unlike the unset value,
  // which the organisation test shows being refused. The old constraint is released as with the
  // typed setter.
  EXPECT_TRUE(relation->setLocalValue(LocalValue(std::shared_ptr<KxBase>()), "RelatingConstraint"));
  EXPECT_TRUE(members(second->PropertiesForConstraint()).empty());
  // The wall's entry belongs to the other relationship, associates, so it is still there until it
  // is erased through that one.
  associates->eraseRelatedObjects(KxDefinitionSelect(std::shared_ptr<KxObjectDefinition>(wall)));
  EXPECT_TRUE(members(wall->HasAssociations()).empty());
}

// Plain objects in a value list have to be turned into selects on the way in and back into plain
// objects on the way out, with the property's inverse entry kept right.
TEST(ActorRelationships, ResourceListsSetThroughValuesKeepPropertiesInStep) {
  auto const property = std::make_shared<KxPropertySingleValue>();
  auto const person = std::make_shared<KxPerson>();
  auto const relation = std::make_shared<KxResourceApprovalRelationship>();
  LocalValue const list(LocalValue::List{LocalValue(property), LocalValue(person)});
  ASSERT_TRUE(relation->setLocalValue(list, "RelatedResourceObjects"));
  // The list read back equals the one written, in the same order and without traces of the selects
  // between.
  EXPECT_EQ(relation->getLocalValue("RelatedResourceObjects"), list);
  EXPECT_TRUE(holds(property->HasApprovals(), *relation));
  EXPECT_FALSE(relation->setLocalValue(LocalValue(LocalValue::List{LocalValue("x")}), "RelatedResourceObjects"));
  // The refused list replaces nothing; the property and the person are both still held.
  EXPECT_EQ(relation->RelatedResourceObjects().size(), 2u);
  // An empty list is a valid value, unlike the one refused above. It empties the attribute and so
  // releases the property.
  ASSERT_TRUE(relation->setLocalValue(LocalValue(LocalValue::List{}), "RelatedResourceObjects"));
  EXPECT_TRUE(members(property->HasApprovals()).empty());
}

TEST(ActorRelationships, FreshGlobalIdsDifferAndAnEmptyPointerIsLeftAlone) {
  auto const first = std::make_shared<KxRelAssociatesApproval>();
  auto const second = std::make_shared<KxRelAssociatesApproval>();
  giveFreshGlobalId(first);
  giveFreshGlobalId(second);
  EXPECT_NE(first->GlobalId(), zol::Guid());
  // Differing from the default id is not enough: a constant would pass that check, so the two ids
  // are compared with each other too.
  EXPECT_NE(first->GlobalId(), second->GlobalId());
  // Passes when the call returns; a null pointer must not be dereferenced.
  giveFreshGlobalId(nullptr);
}

// Deep copies keep unset lists unset, copy values element by element and
// leave inverse sets empty until the copy's relationships claim them.
TEST(ActorRelationships, DeepCopiesKeepWhatIsUnsetAndCopyValuesByElement) {
  auto const objective = std::make_shared<KxObjective>();
  auto const relation = std::make_shared<KxResourceConstraintRelationship>();
  relation->setRelatingConstraint(objective);
  auto const copiedObjective = std::static_pointer_cast<KxObjective>(objective->deepCopy());
  // BenchmarkValues was not set on the source, and it must not turn into an empty list in the
  // copy.
  EXPECT_FALSE(copiedObjective->BenchmarkValues());
  // The source objective is named by the relationship above, but its copy was made alone. An entry
  // carried over would name a relationship that points to the source and not to the copy.
  EXPECT_TRUE(members(copiedObjective->PropertiesForConstraint()).empty());

  // A copied relationship claims the copies of what it lists, properties
  // held in selects included; the originals keep only the original.
  auto const approval = std::make_shared<KxApproval>();
  auto const property = std::make_shared<KxPropertySingleValue>();
  auto const approves = std::make_shared<KxResourceApprovalRelationship>();
  approves->setRelatingApproval(approval);
  approves->insertRelatedResourceObjects(propertySelect(property));
  auto const copiedApproves = std::static_pointer_cast<KxResourceApprovalRelationship>(approves->deepCopy());
  ASSERT_EQ(copiedApproves->RelatedResourceObjects().size(), 1u);
  // getEntity() gives a plain pointer without ownership; the copied relationship keeps the
  // property alive. The dynamic cast checks that the copy has the class of the source.
  auto const* copiedProperty =
      dynamic_cast<KxPropertySingleValue const*>(copiedApproves->RelatedResourceObjects().front().getEntity());
  ASSERT_NE(copiedProperty, nullptr);
  EXPECT_NE(copiedProperty, property.get());
  EXPECT_EQ(members(copiedProperty->HasApprovals()), (std::vector<KxBase const*>{copiedApproves.get()}));
  EXPECT_EQ(members(copiedApproves->RelatingApproval()->ApprovedResources()),
            (std::vector<KxBase const*>{copiedApproves.get()}));
  // The list holds exactly the original relationship, so copying has not added the copy to the
  // source property.
  EXPECT_EQ(members(property->HasApprovals()), (std::vector<KxBase const*>{approves.get()}));

  auto const pattern = std::make_shared<resource::datetime::KxRecurrencePattern>();
  pattern->setDayComponent(std::vector<std::int64_t>{1, 31});
  auto const copiedPattern = std::static_pointer_cast<resource::datetime::KxRecurrencePattern>(pattern->deepCopy());
  // TimePeriods was left unset and stays so, while the day list that was set is copied with its
  // values.
  EXPECT_FALSE(copiedPattern->TimePeriods());
  EXPECT_EQ(copiedPattern->DayComponent(), pattern->DayComponent());

  auto const row = std::make_shared<resource::datetime::KxIrregularTimeSeriesValue>();
  // The lambda is called on the spot to build one value that carries a type name. The name is set
  // so that the comparison below covers a named value and not just a bare number.
  ASSERT_TRUE(row->setLocalValue(LocalValue(LocalValue::List{[] {
                                   LocalValue v(2.5);
                                   v.setTypeName(std::string("IfcLengthMeasure"));
                                   return v;
                                 }()}),
                                 "ListValues"));
  row->setTimeStamp("2024-01-01T00:00:00");
  auto const copiedRow = std::static_pointer_cast<resource::datetime::KxIrregularTimeSeriesValue>(row->deepCopy());
  EXPECT_EQ(copiedRow->getLocalValue("ListValues"), row->getLocalValue("ListValues"));
  EXPECT_EQ(copiedRow->TimeStamp(), "2024-01-01T00:00:00");
  // Equality goes by content here, since the row and its copy are two objects.
  EXPECT_TRUE(copiedRow->areEqual(*row));
}

// An owner that is gone leaves an expired entry, which reads as nothing.
TEST(ActorRelationships, InverseSetsReadOnlyOwnersThatStillExist) {
  auto const address = std::make_shared<KxPostalAddress>();
  auto const kept = std::make_shared<KxPerson>();
  // This owner outlives the block below and serves as the entry that must still be read
  // afterwards.
  kept->setAddresses({address});
  {
    auto const gone = std::make_shared<KxPerson>();
    gone->setAddresses({address});
    // Both persons are alive at this point, so the expired entry later comes from the end of the
    // block and not from a failed insert.
    EXPECT_EQ(members(address->OfPerson()).size(), 2u);
  }
  // The attribute value leaves out the expired entry altogether; it does not put a null object in
  // its place.
  EXPECT_EQ(address->getLocalValue("OfPerson"), LocalValue(LocalValue::List{LocalValue(kept)}));
  std::vector<KxBase const*> walked;
  address->forEachEntity([&](std::shared_ptr<KxBase> const& o, zol::object::PropertyId const&) { walked.push_back(o.get()); },
                         true);
  // The walk passes over the expired entry too, so the callback can use its argument without a
  // null check in this case.
  EXPECT_EQ(walked, (std::vector<KxBase const*>{kept.get()}));
  kept->eraseAddresses(address);
  // With the last living owner erased, the inverse reads as an empty list and not as the unset
  // value.
  EXPECT_EQ(address->getLocalValue("OfPerson"), LocalValue(LocalValue::List{}));
}
