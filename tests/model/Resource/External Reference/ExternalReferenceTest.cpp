// Classifications, documents, libraries and the external reference
// relationship keep both ends of their links in step: every reference is
// attached, moved and let go through its setters (typed and generic), and
// after each step the inverse attributes of every object involved are read
// back. Also the classification operations written by hand: the name at the
// top of a chain of references, a classification created for a reference,
// and the edition date as a calendar date.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Data.h"
#include "KxFactory.h"
#include "KxReportTexts.h"
#include "LocalValues.h"
#include "Resource/External Reference/KxClassification.h"
#include "Resource/External Reference/KxClassificationReference.h"
#include "Resource/External Reference/KxDocumentInformation.h"
#include "Resource/External Reference/KxDocumentInformationRelationship.h"
#include "Resource/External Reference/KxDocumentReference.h"
#include "Resource/External Reference/KxExternalReferenceRelationship.h"
#include "Resource/External Reference/KxLibraryInformation.h"
#include "Resource/External Reference/KxLibraryReference.h"
#include "Resource/External Reference/KxResourceObjectSelect.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/DateTime/DateTime.h"

using namespace zol::kx;
using namespace zol::kx::resource::externalreference;
using details::Unset;
using zol::assert::ScopedRecorder;
using zol::datetime::DateTime;

namespace {

using Objects = std::set<KxBase const*>;

using testsupport::entity;
using testsupport::make;

/// The live objects an inverse attribute names, read through the generic value.
Objects inverse(KxBase const& holder, char const* attribute) {
  // An inverse attribute may read in three ways, and all of them end up as a set of addresses: a
  // single entity for one that holds one object, such as IsPointer, a list for sets, and unset
  // when there is nothing to name. The addresses own nothing, so callers keep the objects alive
  // while comparing.
  LocalValue const value = holder.getLocalValue(attribute);
  Objects result;
  if (value.index() == LocalValue::EntityIndex) {
    result.insert(value.get<std::shared_ptr<KxBase>>().get());
  } else if (value.index() == LocalValue::ListIndex) {
    // Collecting into a set makes the comparison independent of order. It also merges repeated
    // entries, so callers learn who is named but not how often.
    for (LocalValue const& element : value.get<LocalValue::List>()) result.insert(element.get<std::shared_ptr<KxBase>>().get());
  } else {
    // A value of another kind fails the running test with the attribute's name, and the helper
    // then returns an empty set.
    EXPECT_EQ(value.index(), LocalValue::UnsetIndex) << attribute;
  }
  return result;
}

// The two overloads wrap either kind of parent in the select that the typed setter expects, so a
// test can write sourceOf(x) without saying whether x is a classification or another reference.
KxClassificationReferenceSelect sourceOf(std::shared_ptr<KxClassification> const& c) { return KxClassificationReferenceSelect(c); }
KxClassificationReferenceSelect sourceOf(std::shared_ptr<KxClassificationReference> const& r) {
  return KxClassificationReferenceSelect(r);
}

}  // namespace

// --- Classification references ----------------------------------------------------

TEST(ClassificationReferences, SourcesMoveBetweenParentsWithoutLeavingEntriesBehind) {
  // Two classifications and two references, enough to move a child between parents of different
  // kinds. After each move both the old and the new parent are read, since an entry left behind on
  // the old side is the likely mistake.
  auto const system = std::make_shared<KxClassification>();
  auto const other = std::make_shared<KxClassification>();
  auto const parent = std::make_shared<KxClassificationReference>();
  auto const child = std::make_shared<KxClassificationReference>();

  parent->setReferencedSource(sourceOf(system));
  child->setReferencedSource(sourceOf(parent));
  EXPECT_EQ(inverse(*system, "HasReferences"), Objects{parent.get()});
  EXPECT_EQ(inverse(*parent, "HasReferences"), Objects{child.get()});

  // Through the generic interface: the child moves from its parent item to the system.
  EXPECT_TRUE(child->setLocalValue(entity(system), "ReferencedSource"));
  // The old parent has to forget the child in the same step in which the new one learns of it. The
  // caller does not clear the source first.
  EXPECT_EQ(inverse(*parent, "HasReferences"), Objects{});
  // The extra parentheses keep the comma inside the braces from being taken as a separator of
  // macro arguments.
  EXPECT_EQ(inverse(*system, "HasReferences"), (Objects{parent.get(), child.get()}));

  // An object of another class is refused and changes nothing.
  EXPECT_FALSE(child->setLocalValue(entity(std::make_shared<KxDocumentInformation>()), "ReferencedSource"));
  // The source is still the system, so the class of the new value is checked before the old link
  // is let go.
  EXPECT_EQ(child->ReferencedSource().getEntity(), system.get());
  // Unset clears the source, and the source no longer names the child.
  EXPECT_TRUE(child->setLocalValue(LocalValue(Unset{}), "ReferencedSource"));
  EXPECT_EQ(child->ReferencedSource().getEntity(), nullptr);
  EXPECT_EQ(inverse(*system, "HasReferences"), Objects{parent.get()});
  // Puts the child back below the system so that the next step starts from a filled source. It is
  // fatal because the move to the other classification would prove nothing otherwise.
  ASSERT_TRUE(child->setLocalValue(entity(system), "ReferencedSource"));

  child->setReferencedSource(sourceOf(other));
  EXPECT_EQ(inverse(*system, "HasReferences"), Objects{parent.get()});
  // The system keeps its other reference while the child goes to the new classification: leaving
  // removes one entry, not the whole set.
  EXPECT_EQ(inverse(*other, "HasReferences"), Objects{child.get()});

  child->clearReferencedSource();
  EXPECT_EQ(child->ReferencedSource().type(), KxClassificationReferenceSelect::Types::NotSet);
  EXPECT_EQ(inverse(*other, "HasReferences"), Objects{});
  EXPECT_EQ(inverse(*system, "HasReferences"), Objects{parent.get()});

  // A reference that dies leaves an expired entry that readers skip.
  {
    // Owned by this block alone. The classification's inverse does not count as an owner, so the
    // reference is destroyed at the closing brace although the system still has an entry for it.
    auto const transient = std::make_shared<KxClassificationReference>();
    transient->setReferencedSource(sourceOf(system));
  }
  EXPECT_EQ(inverse(*system, "HasReferences"), Objects{parent.get()});
}

TEST(ClassificationReferences, AnAlternativeWithoutObjectIsNoSource) {
  using Types = KxClassificationReferenceSelect::Types;
  auto const a = std::make_shared<KxClassificationReference>();
  auto const b = std::make_shared<KxClassificationReference>();
  // Selects an alternative but gives no object, so the type reads Classification while there is
  // nothing to point to. Code that checks just the type and then follows the pointer would fail on
  // this state.
  a->setReferencedSource(KxClassificationReferenceSelect(Types::Classification));
  b->setReferencedSource(KxClassificationReferenceSelect(Types::Classification));
  EXPECT_EQ(a->getClassificationName(), "");
  // Neither is less than the other, which makes the two equivalent in an ordering. The comparison
  // has to manage without an object on either side, and areEqual below has to agree with it.
  EXPECT_FALSE(a->ReferencedSource() < b->ReferencedSource());
  EXPECT_FALSE(b->ReferencedSource() < a->ReferencedSource());
  EXPECT_TRUE(a->areEqual(*b));
  a->clearReferencedSource();
  // Clearing resets the type as well, although there was no object and so no inverse entry to
  // remove.
  EXPECT_EQ(a->ReferencedSource().type(), Types::NotSet);
}

TEST(ClassificationReferences, AnUnownedReferenceFailsBeforeChangingAnything) {
  auto const system = std::make_shared<KxClassification>();
  // Lives on the stack, so no shared pointer owns it. Setting a source has to register the
  // reference with its parent through a pointer to itself, and that cannot be obtained here.
  KxClassificationReference unowned;
  EXPECT_THROW(unowned.setReferencedSource(sourceOf(system)), std::bad_weak_ptr);
  // The exception comes before the attribute is written. Were the order reversed, the reference
  // would name a source that does not list it.
  EXPECT_EQ(unowned.ReferencedSource().type(), KxClassificationReferenceSelect::Types::NotSet);
  EXPECT_EQ(inverse(*system, "HasReferences"), Objects{});
}

// The chains are middle to top to system, and orphan to orphanTop to nothing. The walk goes
// upwards until it meets a classification and takes the name from there; if it runs out of
// sources, the name is empty.
TEST(ClassificationReferences, TheNameComesFromTheClassificationAtTheTopOfTheChain) {
  auto const system = std::make_shared<KxClassification>();
  system->setName("Uniclass");
  auto const top = std::make_shared<KxClassificationReference>();
  auto const middle = std::make_shared<KxClassificationReference>();
  auto const orphanTop = std::make_shared<KxClassificationReference>();
  auto const orphan = std::make_shared<KxClassificationReference>();
  top->setReferencedSource(sourceOf(system));
  middle->setReferencedSource(sourceOf(top));
  orphan->setReferencedSource(sourceOf(orphanTop));
  // A name on the way up that must not be returned. A lookup that stopped at the first object with
  // a name would give this text for middle instead of "Uniclass".
  top->setName("not the answer");

  struct Case {
    char const* what;
    std::shared_ptr<KxClassificationReference> reference;
    std::string name;
  } const cases[] = {
      {"directly below the classification", top, "Uniclass"},
      {"two levels below", middle, "Uniclass"},
      {"without a source", orphanTop, ""},
      {"below a reference without a source", orphan, ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // A missing source is an ordinary state and must not be reported, unlike a chain that loops.
    // One recorder per row keeps the check tied to its own case.
    ScopedRecorder recorder;
    EXPECT_EQ(c.reference->getClassificationName(), c.name);
    EXPECT_TRUE(recorder.reports().empty());
  }
}

TEST(ClassificationReferences, AChainThatLoopsIsReportedAndEnds) {
  auto const a = std::make_shared<KxClassificationReference>();
  auto const b = std::make_shared<KxClassificationReference>();
  // The setters accept a cycle without complaint: a points to b and b back to a. It is the reader
  // of the chain that has to notice it and stop.
  a->setReferencedSource(sourceOf(b));
  b->setReferencedSource(sourceOf(a));
  ScopedRecorder recorder;
  EXPECT_EQ(a->getClassificationName(), "");
  // Fatal, because the lines below index the first report. It also requires that one lookup gives
  // one report, not one per turn around the loop.
  ASSERT_EQ(recorder.reports().size(), 1u);
  EXPECT_EQ(recorder.reports()[0].message, reports::externalreference::classificationChainCircular.message);
  EXPECT_EQ(recorder.reports()[0].function, reports::externalreference::classificationChainCircular.site.function);
  // Break the cycle so that both objects are released.
  a->clearReferencedSource();
}

TEST(ClassificationReferences, CreateClassificationReplacesTheSourceInTheModel) {
  auto const data = std::make_shared<Data>();
  // Created inside the model, so the classification belongs to it from the start. It remains there
  // when the reference stops using it, which the count below relies on.
  auto const old = data->entityAddNew<KxClassification>();
  auto const reference = data->entityAddNew<KxClassificationReference>();
  reference->setReferencedSource(sourceOf(old));
  std::size_t const before = data->entitiesGet<KxClassification>(true).size();

  // Does three things in one call: creates a classification with the given name, adds it to the
  // model, and makes it the source of the reference in place of the old one.
  auto const created = reference->createClassification(*data, "OmniClass");
  ASSERT_TRUE(created);
  EXPECT_EQ(created->Name(), "OmniClass");
  // One more than before, so the old classification was detached but not removed. Here the count
  // goes from 1 to 2.
  EXPECT_EQ(data->entitiesGet<KxClassification>(true).size(), before + 1);
  EXPECT_TRUE(data->hasEntity(*created));
  EXPECT_EQ(reference->ReferencedSource().getEntity(), created.get());
  // Both ends follow the replacement, as they do with the typed setter: the old classification no
  // longer names the reference, the new one does.
  EXPECT_EQ(inverse(*old, "HasReferences"), Objects{});
  EXPECT_EQ(inverse(*created, "HasReferences"), Objects{reference.get()});
  EXPECT_EQ(reference->getClassificationName(), "OmniClass");
}

TEST(ClassificationReferences, CreateClassificationOnAnUnownedReferenceLeavesTheModelAlone) {
  auto const data = std::make_shared<Data>();
  KxClassificationReference unowned;
  std::size_t const before = data->entitiesGet<KxClassification>(true).size();
  // The operation both adds to the model and links the reference, and the link is bound to fail
  // for an object without an owner. The failure has to come before the addition.
  EXPECT_THROW(unowned.createClassification(*data, "X"), std::bad_weak_ptr);
  // An unchanged count shows that no classification without a user stays in the model after the
  // exception.
  EXPECT_EQ(data->entitiesGet<KxClassification>(true).size(), before);
  EXPECT_EQ(unowned.ReferencedSource().type(), KxClassificationReferenceSelect::Types::NotSet);
}

// --- Edition date -------------------------------------------------------------------

TEST(ClassificationEditionDate, IsWrittenAndReadBackAsADate) {
  // A stack object is enough here, because a date is a plain attribute with no inverse and so
  // needs no owner.
  KxClassification classification;
  EXPECT_EQ(classification.getEditionDate(), std::nullopt);

  // A leap day, valid in 2024. The unreadable texts in the next test include the same day in 2023,
  // which does not exist.
  classification.setEditionDate(DateTime(2024, 2, 29));
  ASSERT_TRUE(classification.EditionDate());
  EXPECT_EQ(classification.getEditionDate(), DateTime(2024, 2, 29));
  // The text is the attribute's: the generic interface sees what was written.
  EXPECT_EQ(classification.getAttributeAsString("EditionDate"), classification.EditionDate());

  // A date without a text form changes nothing, set or unset.
  classification.setEditionDate(DateTime());
  // The previous date survives, so the new text is examined before the old one is replaced. The
  // unset object that follows has to stay unset in the same way and must not end up with an empty
  // text.
  EXPECT_EQ(classification.getEditionDate(), DateTime(2024, 2, 29));
  KxClassification unset;
  unset.setEditionDate(DateTime());
  EXPECT_FALSE(unset.EditionDate());
}

TEST(ClassificationEditionDate, AnUnreadableTextGivesNoValue) {
  // Each text fails for its own reason: a word, a day missing from the calendar because 2023 is no
  // leap year, a month and day without leading zeros, and an empty text.
  for (char const* text : {"yesterday", "2023-02-29", "2024-1-5", ""}) {
    SCOPED_TRACE(text);
    KxClassification classification;
    // Any text is stored as given...
    EXPECT_TRUE(classification.setAttributeFromString("EditionDate", text));
    // For the last row this is an optional that holds an empty string. The attribute then counts
    // as set, even though no date can be read from it.
    EXPECT_EQ(classification.EditionDate(), std::optional<std::string>(text));
    // ...and one that is no date reads as no date.
    EXPECT_EQ(classification.getEditionDate(), std::nullopt);
  }
}

// The tokens are joined in their given order with a comma and a space, and without a separator at
// the end. This form is for reading only: writing such a text back is refused, so lists have to be
// set through the generic value as done here.
TEST(ClassificationReferenceTokens, TextIsTheTokensInParentheses) {
  struct Case {
    std::vector<std::string> tokens;
    char const* text;
  } const cases[] = {
      {{"A", "B", "C"}, "(A, B, C)"},
      {{"Ss_25"}, "(Ss_25)"},
      {{}, "()"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    KxClassification classification;
    LocalValue::List list;
    // Each token becomes a generic string value. A list that mixed in a number would be refused
    // whole.
    for (std::string const& token : c.tokens) list.emplace_back(token);
    EXPECT_TRUE(classification.setLocalValue(LocalValue(list), "ReferenceTokens"));
    EXPECT_EQ(classification.getAttributeAsString("ReferenceTokens"), std::optional<std::string>(c.text));
  }
  // An attribute that was never set has no text, while one set to an empty list reads "()". The
  // two states have to stay distinguishable.
  EXPECT_EQ(KxClassification().getAttributeAsString("ReferenceTokens"), std::nullopt);
}

// --- Documents ---------------------------------------------------------------------

TEST(DocumentReferences, ReferencesFollowTheirDocument) {
  // The two references take different routes to the same document, one through the typed setter
  // and one through the generic one, and the document has to list them alike.
  auto const first = std::make_shared<KxDocumentInformation>();
  auto const second = std::make_shared<KxDocumentInformation>();
  auto const a = std::make_shared<KxDocumentReference>();
  auto const b = std::make_shared<KxDocumentReference>();
  a->setReferencedDocument(first);
  EXPECT_TRUE(b->setLocalValue(entity(first), "ReferencedDocument"));
  EXPECT_EQ(inverse(*first, "HasDocumentReferences"), (Objects{a.get(), b.get()}));

  a->setReferencedDocument(second);
  // Moving one reference away leaves the other in place, so upkeep removes the entry of the mover
  // and does not rebuild or empty the set.
  EXPECT_EQ(inverse(*first, "HasDocumentReferences"), Objects{b.get()});
  EXPECT_EQ(inverse(*second, "HasDocumentReferences"), Objects{a.get()});

  // A document reference is no document: refused, nothing changes.
  EXPECT_FALSE(b->setLocalValue(entity(a), "ReferencedDocument"));
  EXPECT_EQ(b->ReferencedDocument(), first);

  // Unset clears with upkeep, as the typed clear does.
  EXPECT_TRUE(b->setLocalValue(LocalValue(Unset{}), "ReferencedDocument"));
  // One reference was cleared through the generic interface and this one through the typed call.
  // They were attached to different documents, so both inverse sets have to be empty afterwards.
  a->clearReferencedDocument();
  EXPECT_EQ(a->ReferencedDocument(), nullptr);
  EXPECT_EQ(b->ReferencedDocument(), nullptr);
  EXPECT_EQ(inverse(*first, "HasDocumentReferences"), Objects{});
  EXPECT_EQ(inverse(*second, "HasDocumentReferences"), Objects{});
}

// IsPointer has room for one relationship, while any number of relationships may refer to the same
// document. The inverse can thus be out of step with the forward links, and the test fixes what
// happens then.
TEST(DocumentRelationships, TheRelatingDocumentNamesTheNewestRelationshipOnly) {
  auto const d = std::make_shared<KxDocumentInformation>();
  auto const e = std::make_shared<KxDocumentInformation>();
  auto const r1 = std::make_shared<KxDocumentInformationRelationship>();
  auto const r2 = std::make_shared<KxDocumentInformationRelationship>();

  r1->setRelatingDocument(d);
  EXPECT_EQ(inverse(*d, "IsPointer"), Objects{r1.get()});
  // The newer relationship takes the place of the older one in d, but r1 still refers to d. From
  // now on d no longer names everyone who points to it.
  r2->setRelatingDocument(d);
  EXPECT_EQ(inverse(*d, "IsPointer"), Objects{r2.get()});

  // r1 lets go of d: d still names r2, which still names d.
  r1->setRelatingDocument(e);
  // Letting go may empty the inverse only if it still names the one that leaves. Clearing it
  // without that check would drop r2, which has not changed.
  EXPECT_EQ(inverse(*d, "IsPointer"), Objects{r2.get()});
  EXPECT_EQ(inverse(*e, "IsPointer"), Objects{r1.get()});

  // The typed setter accepts null for this required reference and detaches the document. The
  // generic setter does not offer that, as it refuses an unset value for RelatingDocument.
  r2->setRelatingDocument(nullptr);
  EXPECT_EQ(inverse(*d, "IsPointer"), Objects{});
}

TEST(DocumentRelationships, RelatedDocumentsKeepRepeatsAndLeaveNoEntryBehind) {
  auto const a = std::make_shared<KxDocumentInformation>();
  auto const b = std::make_shared<KxDocumentInformation>();
  auto const relationship = std::make_shared<KxDocumentInformationRelationship>();

  // The setter stores the list as given, repeats included, so a counts twice among the three
  // elements. The document's inverse check below only asks whether the relationship is named.
  relationship->setRelatedDocuments({a, b, a});
  EXPECT_EQ(relationship->RelatedDocuments().size(), 3u);
  EXPECT_EQ(inverse(*a, "IsPointedTo"), Objects{relationship.get()});

  // Inserting behaves differently from setting: b is in the list already, so the size stays at
  // three.
  relationship->insertRelatedDocuments(b);
  EXPECT_EQ(relationship->RelatedDocuments().size(), 3u);

  // Removes both occurrences of a, turning {a, b, a} into {b}. Removing just the first would leave
  // a in the list while its inverse no longer named the relationship.
  relationship->eraseRelatedDocuments(a);
  EXPECT_EQ(relationship->RelatedDocuments(), std::vector<std::shared_ptr<KxDocumentInformation>>{b});
  EXPECT_EQ(inverse(*a, "IsPointedTo"), Objects{});

  // A list with an element of another class is refused whole.
  LocalValue::List mixed{entity(a), entity(std::make_shared<KxDocumentReference>())};
  EXPECT_FALSE(relationship->setLocalValue(LocalValue(mixed), "RelatedDocuments"));
  EXPECT_EQ(relationship->RelatedDocuments(), std::vector<std::shared_ptr<KxDocumentInformation>>{b});
  // The refused list began with a, which is a valid element. That a is still not named shows that
  // the elements are all checked before any inverse is written.
  EXPECT_EQ(inverse(*a, "IsPointedTo"), Objects{});

  // Replacing with an empty list detaches what was left, so b has to forget the relationship too.
  relationship->setRelatedDocuments({});
  EXPECT_EQ(inverse(*b, "IsPointedTo"), Objects{});
}

// --- Libraries ---------------------------------------------------------------------

TEST(LibraryReferences, ReferencesFollowTheirLibrary) {
  auto const first = std::make_shared<KxLibraryInformation>();
  auto const second = std::make_shared<KxLibraryInformation>();
  auto const a = std::make_shared<KxLibraryReference>();
  auto const b = std::make_shared<KxLibraryReference>();
  a->setReferencedLibrary(first);
  b->setReferencedLibrary(first);
  // Two references share the library, and the first lets go. The library has to keep the second
  // one's entry.
  a->clearReferencedLibrary();
  EXPECT_EQ(inverse(*first, "HasLibraryReferences"), Objects{b.get()});

  EXPECT_TRUE(b->setLocalValue(entity(second), "ReferencedLibrary"));
  EXPECT_EQ(inverse(*first, "HasLibraryReferences"), Objects{});
  EXPECT_EQ(inverse(*second, "HasLibraryReferences"), Objects{b.get()});

  EXPECT_FALSE(b->setLocalValue(entity(std::make_shared<KxClassification>()), "ReferencedLibrary"));
  // The refused object is a classification, a class that belongs to a different kind of link. The
  // reference keeps the library it had, along with the entry on the other side.
  EXPECT_EQ(b->ReferencedLibrary(), second);

  EXPECT_TRUE(b->setLocalValue(LocalValue(Unset{}), "ReferencedLibrary"));
  EXPECT_EQ(b->ReferencedLibrary(), nullptr);
  EXPECT_EQ(inverse(*second, "HasLibraryReferences"), Objects{});
}

// --- Emptying without ownership -------------------------------------------------------

TEST(ReferenceClearing, AttributesAreClearedWithoutOwnership) {
  // Nothing to leave: no inverse is written, so no owner is needed.
  KxClassificationReference classificationReference;
  // Setting a source on an unowned reference throws, but clearing an empty one does not. Upkeep is
  // needed only when there is an object to leave.
  classificationReference.clearReferencedSource();
  EXPECT_EQ(classificationReference.ReferencedSource().type(), KxClassificationReferenceSelect::Types::NotSet);
  KxDocumentReference documentReference;
  documentReference.clearReferencedDocument();
  EXPECT_EQ(documentReference.ReferencedDocument(), nullptr);
  KxLibraryReference libraryReference;
  libraryReference.clearReferencedLibrary();
  EXPECT_EQ(libraryReference.ReferencedLibrary(), nullptr);

  // A set attribute of an object no longer owned: the inverse naming it has
  // expired already, so clearing needs no owner either. The attribute is
  // filled while a shared pointer owns the object, which is then let go of
  // without destroying the object.
  auto const library = std::make_shared<KxLibraryInformation>();
  // The object's memory belongs to this pointer for the whole test. The shared pointer below owns
  // it in name only, so its end does not destroy the object.
  std::unique_ptr<KxLibraryReference> const formerlyOwned(new KxLibraryReference);
  {
    // The deleter does nothing. While this owner exists the object can obtain a shared pointer to
    // itself, which the setter needs; at the closing brace the count drops to zero and weak
    // pointers to the object expire, although the object lives on.
    std::shared_ptr<KxLibraryReference> const owner(formerlyOwned.get(), [](KxLibraryReference*) {});
    owner->setReferencedLibrary(library);
  }
  formerlyOwned->clearReferencedLibrary();
  EXPECT_EQ(formerlyOwned->ReferencedLibrary(), nullptr);
  // The library may still hold an expired entry. Readers skip it, so the library names nobody,
  // whichever way the clearing was done.
  EXPECT_EQ(inverse(*library, "HasLibraryReferences"), Objects{});
}

// --- External reference relationships --------------------------------------------------

namespace {

// Describes one alternative of the select: an object to create, the type the select should then
// report, and where the object lists the relationships that refer to it.
struct ResourceKind {
  char const* ifcName;                   // a creatable class of the alternative
  KxResourceObjectSelect::Types type;    // the alternative it selects
  // Null means there is no such set to look at. The test then still checks the relationship's own
  // list for that kind, but no inverse.
  char const* inverseName;               // the set that lists the relationship, or none
};

std::vector<ResourceKind> const& resourceKinds() {
  using T = KxResourceObjectSelect::Types;
  // The name of the inverse is not uniform: some classes use HasExternalReference, others
  // HasExternalReferences, so it has to be given per row. The alternative can be a more general
  // class than the object, as with IfcMetric for Constraint or IfcCostValue for AppliedValue.
  static std::vector<ResourceKind> const kinds = {
      {"IfcActorRole", T::ActorRole, "HasExternalReference"},
      {"IfcCostValue", T::AppliedValue, "HasExternalReference"},
      {"IfcApproval", T::Approval, "HasExternalReferences"},
      {"IfcMetric", T::Constraint, "HasExternalReferences"},
      {"IfcContextDependentUnit", T::ContextDependentUnit, "HasExternalReference"},
      {"IfcConversionBasedUnit", T::ConversionBasedUnit, "HasExternalReference"},
      {"IfcDocumentInformation", T::ExternalInformation, nullptr},
      {"IfcLibraryReference", T::ExternalReference, nullptr},
      {"IfcMaterial", T::MaterialDefinition, "HasExternalReferences"},
      {"IfcOrganization", T::Organization, nullptr},
      {"IfcPerson", T::Person, nullptr},
      {"IfcPersonAndOrganization", T::PersonAndOrganization, nullptr},
      {"IfcQuantityLength", T::PhysicalQuantity, "HasExternalReferences"},
      {"IfcRectangleProfileDef", T::ProfileDef, "HasExternalReference"},
      {"IfcPropertySingleValue", T::PropertyAbstraction, "HasExternalReferences"},
      {"IfcShapeAspect", T::ShapeAspect, "HasExternalReferences"},
      {"IfcRegularTimeSeries", T::TimeSeries, "HasExternalReference"},
  };
  return kinds;
}

// Lets the select find its alternative from the object's class, instead of having the caller name
// it. The check is non-fatal, so an object that is not accepted yields a select with nothing in
// it.
KxResourceObjectSelect selectOf(std::shared_ptr<KxBase> const& object) {
  KxResourceObjectSelect select;
  EXPECT_TRUE(select.setLocalValue(entity(object)));
  return select;
}

}  // namespace

// Runs the same sequence for each alternative, because the upkeep of the inverse has to reach a
// different class each time. Every step starts from the state the previous one left, so steps
// cannot be reordered freely.
TEST(ExternalReferenceRelationships, ReachEachKindOfRelatedObject) {
  for (ResourceKind const& kind : resourceKinds()) {
    SCOPED_TRACE(kind.ifcName);
    auto const object = make(kind.ifcName);
    ASSERT_TRUE(object);
    auto const relationship = std::make_shared<KxExternalReferenceRelationship>();
    // A second relationship to the same object. It shows that changes made by the first one remove
    // its own entry and leave others alone.
    auto const bystander = std::make_shared<KxExternalReferenceRelationship>();
    // A second element for the list, of a kind that has no inverse to check. In the IfcPerson row
    // the list then holds two separate persons, so elements have to be matched by object and not
    // by class.
    auto const person = make("IfcPerson");

    KxResourceObjectSelect const select = selectOf(object);
    EXPECT_EQ(select.type(), kind.type);

    // Inserted twice, listed once.
    relationship->insertRelatedResourceObjects(select);
    relationship->insertRelatedResourceObjects(select);
    relationship->insertRelatedResourceObjects(selectOf(person));
    bystander->insertRelatedResourceObjects(select);
    // Three insertions give two elements, since the repeated select is ignored. This is fatal
    // because the steps that follow count on that size.
    ASSERT_EQ(relationship->RelatedResourceObjects().size(), 2u);
    if (kind.inverseName) EXPECT_EQ(inverse(*object, kind.inverseName), (Objects{relationship.get(), bystander.get()}));

    // Erased: gone from the list and from the object's set; the other
    // relationship's entry stays, and so does the rest of the list.
    relationship->eraseRelatedResourceObjects(select);
    ASSERT_EQ(relationship->RelatedResourceObjects().size(), 1u);
    // The remaining element is the person, which has moved to the front. Erasing therefore took
    // out the matching element and not simply the last one.
    EXPECT_EQ(relationship->RelatedResourceObjects()[0].getEntity(), person.get());
    if (kind.inverseName) EXPECT_EQ(inverse(*object, kind.inverseName), Objects{bystander.get()});

    // Erasing what the list does not hold touches no inverse.
    relationship->eraseRelatedResourceObjects(select);
    // The relationship no longer holds the object, so a second erase has nothing to undo. The
    // bystander's entry has to survive that call as well.
    if (kind.inverseName) EXPECT_EQ(inverse(*object, kind.inverseName), Objects{bystander.get()});

    // Whole lists, through the typed and the generic setter.
    relationship->setRelatedResourceObjects({select, select});
    if (kind.inverseName) EXPECT_EQ(inverse(*object, kind.inverseName), (Objects{relationship.get(), bystander.get()}));
    // Replaces the whole list through the generic setter. The object is not in the new list, so
    // its entry for this relationship has to go while the person's link is made.
    EXPECT_TRUE(relationship->setLocalValue(LocalValue(LocalValue::List{entity(person)}), "RelatedResourceObjects"));
    if (kind.inverseName) EXPECT_EQ(inverse(*object, kind.inverseName), Objects{bystander.get()});

    // A deep copy's inverses come from its own updateInverseAttributes.
    relationship->setRelatedResourceObjects({select});
    bystander->setRelatedResourceObjects({});
    if (kind.inverseName) EXPECT_EQ(inverse(*object, kind.inverseName), Objects{relationship.get()});
    // Empties the object's side only. The relationship still holds the object in its list, which
    // is the state of a link whose inverse has not been written yet.
    if (kind.inverseName) object->clearInverseAttributes();
    // Writes the inverses from the relationship's own forward links, so the object names the
    // relationship again without any setter being called.
    relationship->updateInverseAttributes();
    if (kind.inverseName) EXPECT_EQ(inverse(*object, kind.inverseName), Objects{relationship.get()});
  }
}

// The two references are of different classes, since the relationship accepts any external
// reference. The inverse belongs to their common base and has to work the same for both.
TEST(ExternalReferenceRelationships, TheRelatingReferenceListsItsRelationships) {
  auto const first = std::make_shared<KxDocumentReference>();
  auto const second = std::make_shared<KxClassificationReference>();
  auto const relationship = std::make_shared<KxExternalReferenceRelationship>();
  relationship->setRelatingReference(first);
  EXPECT_EQ(inverse(*first, "ExternalReferenceForResources"), Objects{relationship.get()});

  EXPECT_TRUE(relationship->setLocalValue(entity(second), "RelatingReference"));
  EXPECT_EQ(inverse(*first, "ExternalReferenceForResources"), Objects{});
  EXPECT_EQ(inverse(*second, "ExternalReferenceForResources"), Objects{relationship.get()});

  // No reference, or unset: refused, the reference and its inverse stay.
  EXPECT_FALSE(relationship->setLocalValue(entity(make("IfcApproval")), "RelatingReference"));
  EXPECT_FALSE(relationship->setLocalValue(LocalValue(Unset{}), "RelatingReference"));
  EXPECT_EQ(relationship->RelatingReference(), second);
  // Two refused writes in a row, and the inverse still names the relationship. The old link must
  // not be let go before the new value has been accepted.
  EXPECT_EQ(inverse(*second, "ExternalReferenceForResources"), Objects{relationship.get()});

  // clearInverseAttributes of the reference empties its own set only.
  second->clearInverseAttributes();
  EXPECT_EQ(inverse(*second, "ExternalReferenceForResources"), Objects{});
  // The forward link is unaffected by clearing the inverse, so the two ends now disagree. Whoever
  // clears inverses has to restore them, for example with updateInverseAttributes.
  EXPECT_EQ(relationship->RelatingReference(), second);
}

TEST(ExternalReferenceRelationships, ARefusedListChangesNoSet) {
  auto const approval = make("IfcApproval");
  auto const relationship = std::make_shared<KxExternalReferenceRelationship>();
  relationship->setRelatedResourceObjects({selectOf(approval)});
  // The first element would be accepted on its own; the owner history and the string are not.
  // Starting with a good element shows that the list is not applied step by step until one fails.
  LocalValue::List const refused{entity(make("IfcPerson")), entity(make("IfcOwnerHistory")), LocalValue(std::string("x"))};
  EXPECT_FALSE(relationship->setLocalValue(LocalValue(refused), "RelatedResourceObjects"));
  ASSERT_EQ(relationship->RelatedResourceObjects().size(), 1u);
  EXPECT_EQ(relationship->RelatedResourceObjects()[0].getEntity(), approval.get());
  // The object held before the attempt keeps its entry, so the old list was not detached ahead of
  // the check.
  EXPECT_EQ(inverse(*approval, "HasExternalReferences"), Objects{relationship.get()});
}

TEST(ExternalReferenceRelationships, AnUnownedRelationshipFailsBeforeChangingAnything) {
  auto const approval = make("IfcApproval");
  KxExternalReferenceRelationship unowned;
  // Inserting has to enter the relationship in the approval's set, which takes a shared pointer to
  // the relationship. A stack object has none, so the call throws.
  EXPECT_THROW(unowned.insertRelatedResourceObjects(selectOf(approval)), std::bad_weak_ptr);
  // Both sides are checked after the exception: the list is still empty, and the approval names
  // nobody. An element stored before the failure would have no matching inverse.
  EXPECT_TRUE(unowned.RelatedResourceObjects().empty());
  EXPECT_EQ(inverse(*approval, "HasExternalReferences"), Objects{});
}

// Copies a relationship with everything it refers to and then checks two separate graphs. A copy
// that registered itself with the original objects, or copies that named the original
// relationship, would tie the two together.
TEST(ExternalReferenceRelationships, ADeepCopyLinksTheCopiesOnly) {
  auto const reference = std::make_shared<KxDocumentReference>();
  auto const approval = make("IfcApproval");
  auto const person = make("IfcPerson");
  auto const relationship = std::make_shared<KxExternalReferenceRelationship>();
  relationship->setRelatingReference(reference);
  relationship->setRelatedResourceObjects({selectOf(approval), selectOf(person)});

  // The copy comes back through a more general pointer, so it is cast to reach the typed getters.
  // A copy of the wrong class gives null and ends the test at the next line.
  auto const copy = std::dynamic_pointer_cast<KxExternalReferenceRelationship>(relationship->deepCopy());
  ASSERT_TRUE(copy);
  ASSERT_TRUE(copy->RelatingReference());
  EXPECT_NE(copy->RelatingReference(), reference);
  // A reference into the copy, valid as long as the copy lives and its list is not changed.
  auto const& related = copy->RelatedResourceObjects();
  ASSERT_EQ(related.size(), 2u);
  // The types and their order carry over, so each position can be compared with the original at
  // the same position.
  EXPECT_EQ(related[0].type(), KxResourceObjectSelect::Types::Approval);
  EXPECT_EQ(related[1].type(), KxResourceObjectSelect::Types::Person);
  ASSERT_TRUE(related[0].getEntity());
  // A different address means that the related object was copied as well and is not shared with
  // the original.
  EXPECT_NE(related[0].getEntity(), approval.get());
  EXPECT_NE(related[1].getEntity(), person.get());

  // The inverses of the copied objects name the copied relationship and nothing else. Duplicating
  // the original sets would have left the original relationship in here.
  EXPECT_EQ(inverse(*copy->RelatingReference(), "ExternalReferenceForResources"), Objects{copy.get()});
  EXPECT_EQ(inverse(*related[0].getEntity(), "HasExternalReferences"), Objects{copy.get()});
  // The originals still name just the original relationship, so making the copy added no entry on
  // their side.
  EXPECT_EQ(inverse(*reference, "ExternalReferenceForResources"), Objects{relationship.get()});
  EXPECT_EQ(inverse(*approval, "HasExternalReferences"), Objects{relationship.get()});
}
