// The per-class rules of the external-reference and date-time classes that a
// reader would not guess from an attribute's kind alone: which attributes
// are listed, optional, read-only, how an empty one reads, which have a text
// and which report that they have none, which enumerations a class answers
// for, which numbers are presented as quantities. One row per rule, checked
// through the generic object interface only. Then the failed writes, which
// change nothing, and the values that stay the texts they were given.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Data.h"
#include "HelperFunctions.h"
#include "KxFactory.h"
#include "KxReportTexts.h"
#include "Property.h"
#include "Resource/DateTime/KxTimeOrRatioSelect.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Unit/QuantityPresentation.h"
#include "zol/Resource/Localization/Localization.h"

#include "DepartureRules.h"

using namespace zol::kx;
using details::Unset;
using resource::datetime::KxTimeOrRatioSelect;
using zol::assert::ScopedRecorder;
using namespace departures;

namespace {

// Shared by the DataOrigin rows of IfcTaskTime, IfcWorkTime and IfcRegularTimeSeries, so a change
// here changes the expectation for all three. It is a namespace-scope object that ruleCases()
// copies from on its first call. That call happens inside a running test, after this vector has
// been initialized.
std::vector<std::string> const dataOrigins{"MEASURED", "PREDICTED", "SIMULATED", "USERDEFINED", "NOTDEFINED"};

// Builds the table on the first call and hands out a reference to the same static vector
// afterwards. One attribute may take several rows, because each row states a single rule:
// IfcClassification.HasReferences is listed three times, as read-only, as required and as reading
// an empty list.
std::vector<RuleCase> const& ruleCases() {
  using R = Rule;
  // The braces at the end of a row carry expected texts and appear only with the Text and
  // Enumerated rules: one text for Text, the full set of names for Enumerated. A Text row with ""
  // expects an empty text, which is not the same as having no text. For links, compare the
  // optional ReferencedSource, which an unset value clears, with the required RelatingDocument,
  // which refuses an unset value and reads as an entity even when empty.
  static std::vector<RuleCase> const cases = {
      // Classifications
      {"IfcClassification", "Name", R::Required},
      {"IfcClassification", "Name", R::Listed},
      {"IfcClassification", "EditionDate", R::Optional},
      {"IfcClassification", "ReferenceTokens", R::Listed},
      {"IfcClassification", "ReferenceTokens", R::EmptyReadsUnset},
      {"IfcClassification", "HasReferences", R::ReadOnly},
      {"IfcClassification", "HasReferences", R::Required},
      {"IfcClassification", "HasReferences", R::EmptyReadsList},
      {"IfcClassification", "ClassificationForObjects", R::NotListed},
      {"IfcClassificationReference", "ReferencedSource", R::Optional},
      {"IfcClassificationReference", "ReferencedSource", R::NotListed},
      {"IfcClassificationReference", "ReferencedSource", R::EmptyReadsUnset},
      {"IfcClassificationReference", "ReferencedSource", R::UnsetClears},
      {"IfcClassificationReference", "ReferencedSource", R::SilentNoText},
      {"IfcClassificationReference", "Location", R::Listed},
      {"IfcClassificationReference", "Location", R::Optional},
      {"IfcClassificationReference", "ExternalReferenceForResources", R::ReadOnly},
      // Documents
      {"IfcDocumentInformation", "Identification", R::Required},
      {"IfcDocumentInformation", "Identification", R::UnsetRefused},
      {"IfcDocumentInformation", "DocumentOwner", R::NotListed},
      {"IfcDocumentInformation", "DocumentOwner", R::EmptyReadsUnset},
      {"IfcDocumentInformation", "DocumentOwner", R::UnsetClears},
      {"IfcDocumentInformation", "DocumentOwner", R::SilentNoText},
      {"IfcDocumentInformation", "Editors", R::NotListed},
      {"IfcDocumentInformation", "Editors", R::Optional},
      {"IfcDocumentInformation", "Editors", R::EmptyReadsUnset},
      {"IfcDocumentInformation", "ValidUntil", R::Listed},
      {"IfcDocumentInformation", "Confidentiality", R::Listed},
      {"IfcDocumentInformation", "Confidentiality", R::EmptyReadsUnset},
      {"IfcDocumentInformation", "Confidentiality", R::Enumerated,
       {"CONFIDENTIAL", "PERSONAL", "PUBLIC", "RESTRICTED", "USERDEFINED", "NOTDEFINED"}},
      {"IfcDocumentInformation", "Status", R::Enumerated, {"DRAFT", "FINAL", "FINALDRAFT", "REVISION", "NOTDEFINED"}},
      {"IfcDocumentInformation", "IsPointer", R::Required},
      {"IfcDocumentInformation", "IsPointer", R::EmptyReadsUnset},
      {"IfcDocumentInformation", "IsPointer", R::ReadOnly},
      {"IfcDocumentInformation", "HasDocumentReferences", R::EmptyReadsList},
      {"IfcDocumentReference", "ReferencedDocument", R::Optional},
      {"IfcDocumentReference", "ReferencedDocument", R::NotListed},
      {"IfcDocumentReference", "ReferencedDocument", R::EmptyReadsUnset},
      {"IfcDocumentReference", "ReferencedDocument", R::UnsetClears},
      {"IfcDocumentReference", "ReferencedDocument", R::ReportedNoText},
      {"IfcDocumentInformationRelationship", "RelatingDocument", R::Required},
      {"IfcDocumentInformationRelationship", "RelatingDocument", R::EmptyReadsEntity},
      {"IfcDocumentInformationRelationship", "RelatingDocument", R::UnsetRefused},
      {"IfcDocumentInformationRelationship", "RelatingDocument", R::ReportedNoText},
      {"IfcDocumentInformationRelationship", "RelatedDocuments", R::EmptyReadsList},
      {"IfcDocumentInformationRelationship", "RelatedDocuments", R::ReportedNoText},
      {"IfcDocumentInformationRelationship", "RelationshipType", R::Optional},
      {"IfcDocumentInformationRelationship", "Name", R::Optional},
      {"IfcDocumentInformationRelationship", "Name", R::Listed},
      // Libraries
      {"IfcLibraryInformation", "Name", R::Required},
      {"IfcLibraryInformation", "Publisher", R::Optional},
      {"IfcLibraryInformation", "Publisher", R::NotListed},
      {"IfcLibraryInformation", "Publisher", R::UnsetClears},
      {"IfcLibraryInformation", "Publisher", R::SilentNoText},
      {"IfcLibraryInformation", "VersionDate", R::Listed},
      {"IfcLibraryReference", "ReferencedLibrary", R::EmptyReadsUnset},
      {"IfcLibraryReference", "ReferencedLibrary", R::UnsetClears},
      {"IfcLibraryReference", "ReferencedLibrary", R::ReportedNoText},
      {"IfcLibraryReference", "Language", R::Listed},
      {"IfcLibraryReference", "Language", R::SilentNoText},
      // External reference relationships
      {"IfcExternalReferenceRelationship", "RelatingReference", R::Required},
      {"IfcExternalReferenceRelationship", "RelatingReference", R::NotListed},
      {"IfcExternalReferenceRelationship", "RelatingReference", R::EmptyReadsEntity},
      {"IfcExternalReferenceRelationship", "RelatingReference", R::UnsetRefused},
      {"IfcExternalReferenceRelationship", "RelatingReference", R::ReportedNoText},
      {"IfcExternalReferenceRelationship", "RelatedResourceObjects", R::Required},
      {"IfcExternalReferenceRelationship", "RelatedResourceObjects", R::NotListed},
      {"IfcExternalReferenceRelationship", "RelatedResourceObjects", R::EmptyReadsList},
      {"IfcExternalReferenceRelationship", "RelatedResourceObjects", R::Text, {"()"}},
      {"IfcExternalReferenceRelationship", "Description", R::Optional},
      // Task times, work times, periods
      {"IfcTaskTime", "DurationType", R::Optional},
      {"IfcTaskTime", "DurationType", R::EmptyReadsUnset},
      {"IfcTaskTime", "DurationType", R::Enumerated, {"ELAPSEDTIME", "WORKTIME", "NOTDEFINED"}},
      {"IfcTaskTime", "DataOrigin", R::Enumerated, dataOrigins},
      {"IfcTaskTime", "IsCritical", R::Listed},
      {"IfcTaskTime", "IsCritical", R::SilentNoText},
      {"IfcTaskTime", "Completion", R::Listed},
      {"IfcTaskTime", "Completion", R::NumberNotPresented},
      {"IfcTaskTime", "RemainingTime", R::UnsetClears},
      {"IfcTaskTimeRecurring", "Recurrence", R::Required},
      {"IfcTaskTimeRecurring", "Recurrence", R::NotListed},
      {"IfcTaskTimeRecurring", "Recurrence", R::EmptyReadsEntity},
      {"IfcTaskTimeRecurring", "Recurrence", R::UnsetRefused},
      {"IfcTaskTimeRecurring", "Recurrence", R::ReportedNoText},
      {"IfcTaskTimeRecurring", "ScheduleStart", R::Listed},
      {"IfcTaskTimeRecurring", "DurationType", R::Enumerated, {"ELAPSEDTIME", "WORKTIME", "NOTDEFINED"}},
      {"IfcWorkTime", "RecurrencePattern", R::Optional},
      {"IfcWorkTime", "RecurrencePattern", R::EmptyReadsUnset},
      {"IfcWorkTime", "RecurrencePattern", R::UnsetClears},
      {"IfcWorkTime", "RecurrencePattern", R::ReportedNoText},
      {"IfcWorkTime", "DataOrigin", R::Enumerated, dataOrigins},
      {"IfcWorkTime", "FinishDate", R::Listed},
      {"IfcTimePeriod", "StartTime", R::Required},
      {"IfcTimePeriod", "StartTime", R::Text, {""}},
      {"IfcTimePeriod", "EndTime", R::UnsetRefused},
      // Time series (through a creatable subclass) and their values
      {"IfcRegularTimeSeries", "TimeSeriesDataType", R::Required},
      {"IfcRegularTimeSeries", "TimeSeriesDataType", R::Listed},
      {"IfcRegularTimeSeries", "TimeSeriesDataType", R::Text, {"NOTDEFINED"}},
      {"IfcRegularTimeSeries", "TimeSeriesDataType", R::Enumerated,
       {"CONTINUOUS", "DISCRETE", "DISCRETEBINARY", "PIECEWISEBINARY", "PIECEWISECONSTANT", "PIECEWISECONTINUOUS",
        "NOTDEFINED"}},
      {"IfcRegularTimeSeries", "DataOrigin", R::Text, {"NOTDEFINED"}},
      {"IfcRegularTimeSeries", "DataOrigin", R::Enumerated, dataOrigins},
      {"IfcRegularTimeSeries", "Unit", R::Optional},
      {"IfcRegularTimeSeries", "Unit", R::NotListed},
      {"IfcRegularTimeSeries", "Unit", R::EmptyReadsUnset},
      {"IfcRegularTimeSeries", "Unit", R::UnsetClears},
      {"IfcRegularTimeSeries", "Unit", R::SilentNoText},
      {"IfcRegularTimeSeries", "Description", R::EmptyReadsUnset},
      {"IfcRegularTimeSeries", "HasExternalReference", R::ReadOnly},
      {"IfcRegularTimeSeries", "HasExternalReference", R::EmptyReadsList},
      {"IfcRegularTimeSeries", "HasExternalReference", R::NotListed},
      {"IfcTimeSeriesValue", "ListValues", R::Required},
      {"IfcTimeSeriesValue", "ListValues", R::NotListed},
      {"IfcTimeSeriesValue", "ListValues", R::EmptyReadsList},
      {"IfcTimeSeriesValue", "ListValues", R::Text, {"()"}},
  };
  return cases;
}

}  // namespace

// The whole table goes through one test, so a new rule needs a new row and no new test. A row has
// to name a class that can be created, which is why the time series rules are stated for
// IfcRegularTimeSeries.
TEST(ExternalReferenceDepartures, EachRuleHoldsThroughTheGenericInterface) { checkRules(ruleCases()); }

// Names and descriptions are looked up under the class that declares the
// attribute, inverse attributes included.
TEST(ExternalReferenceDepartures, NamesUseTheKeyOfTheDeclaringClass) {
  // The third column is the key expected for the attribute in the second. IfcLibraryReference
  // inherits Location and is looked up under IfcExternalReference, while IfcLibraryInformation has
  // a Location of its own and uses its own name. IfcTaskTimeRecurring shows both cases in one
  // class: Recurrence under itself, ScheduleStart under IfcTaskTime. Moving an attribute to
  // another class in the hierarchy therefore changes its key.
  expectNamesUnderKeys("externalreference",
                       {
                           {"IfcLibraryReference", "Location", "IfcExternalReference.Location"},
                           {"IfcLibraryInformation", "Location", "IfcLibraryInformation.Location"},
                           {"IfcClassificationReference", "HasReferences", "IfcClassificationReference.HasReferences"},
                           {"IfcClassification", "HasReferences", "IfcClassification.HasReferences"},
                           {"IfcDocumentInformationRelationship", "Name", "IfcResourceLevelRelationship.Name"},
                           {"IfcDocumentInformation", "IsPointer", "IfcDocumentInformation.IsPointer"},
                           {"IfcExternalReferenceRelationship", "RelatedResourceObjects",
                            "IfcExternalReferenceRelationship.RelatedResourceObjects"},
                           {"IfcRegularTimeSeries", "HasExternalReference", "IfcTimeSeries.HasExternalReference"},
                           {"IfcTaskTimeRecurring", "Recurrence", "IfcTaskTimeRecurring.Recurrence"},
                           {"IfcTaskTimeRecurring", "ScheduleStart", "IfcTaskTime.ScheduleStart"},
                           {"IfcTimeSeriesValue", "ListValues", "IfcTimeSeriesValue.ListValues"},
                       });
}

// --- Failed writes change nothing ------------------------------------------------------

namespace {

// One write that has to be refused, with the state the object is in beforehand. The names are
// plain pointers to string literals, so a row owns nothing but the value it tries to write.
struct FailedWrite {
  char const* ifcName;
  char const* attribute;
  // With a prepared text the test can tell a refused write from one that empties the attribute.
  // With null the object stays as created, and the test shows that nothing was filled in by the
  // attempt.
  char const* prepared;  // a text written first (true expected), or none
  // The alternative held decides which setter is used: a string goes to setAttributeFromString, a
  // LocalValue to setLocalValue. A LocalValue that wraps a string therefore still takes the value
  // path, where no text is parsed.
  std::variant<std::string, LocalValue> write;  // a text, or a value, that is refused
};

// Returned by value and built anew on each call, because several rows hold freshly made objects of
// a wrong class. The rows cover different reasons for refusal. Enumeration names are
// case-sensitive, so "worktime" fails where "WORKTIME" is accepted. Completion takes the text
// "0.25" but refuses a string value "0.5", since the value path wants a number. A list with one
// bad element, such as "A" followed by 1.0, is refused as a whole.
std::vector<FailedWrite> failedWrites() {
  return {
      {"IfcTaskTime", "DurationType", nullptr, std::string("worktime")},
      {"IfcTaskTime", "DurationType", "WORKTIME", LocalValue(std::string("SOMETIME"))},
      {"IfcTaskTime", "IsCritical", nullptr, std::string("yes")},
      {"IfcTaskTime", "Completion", nullptr, std::string("half")},
      {"IfcTaskTime", "Completion", "0.25", LocalValue(std::string("0.5"))},
      {"IfcTaskTime", "ScheduleStart", "2024-01-01T08:00:00", LocalValue(1.0)},
      {"IfcTaskTimeRecurring", "Recurrence", nullptr, LocalValue(std::shared_ptr<KxBase>(make("IfcTimePeriod")))},
      {"IfcWorkTime", "RecurrencePattern", nullptr, LocalValue(std::shared_ptr<KxBase>(make("IfcTimePeriod")))},
      {"IfcTimePeriod", "StartTime", "08:00", LocalValue(Unset{})},
      {"IfcRegularTimeSeries", "TimeSeriesDataType", "DISCRETE", std::string("discrete")},
      {"IfcRegularTimeSeries", "TimeSeriesDataType", "DISCRETE", LocalValue(std::string("SOMETIMES"))},
      {"IfcRegularTimeSeries", "DataOrigin", "MEASURED", LocalValue(std::string("GUESSED"))},
      {"IfcTimeSeriesValue", "ListValues", nullptr, std::string("(1.0)")},
      {"IfcTimeSeriesValue", "ListValues", nullptr, LocalValue(LocalValue::List{LocalValue(Unset{})})},
      {"IfcDocumentInformation", "Confidentiality", nullptr, std::string("public")},
      {"IfcDocumentInformation", "Confidentiality", "PUBLIC", std::string("SECRET")},
      {"IfcDocumentInformation", "Confidentiality", "PUBLIC", LocalValue(std::string("SECRET"))},
      {"IfcDocumentInformation", "Status", nullptr, LocalValue(std::string("draft"))},
      {"IfcDocumentInformation", "Editors", nullptr, std::string("(#1)")},
      {"IfcDocumentInformation", "DocumentOwner", nullptr, std::string("Person(#1)")},
      {"IfcDocumentInformation", "Name", "Plan", LocalValue(Unset{})},
      {"IfcDocumentReference", "ReferencedDocument", nullptr, std::string("#1")},
      {"IfcClassification", "ReferenceTokens", nullptr, std::string("(A, B)")},
      {"IfcClassification", "ReferenceTokens", nullptr, LocalValue(LocalValue::List{LocalValue(std::string("A")), LocalValue(1.0)})},
      {"IfcClassificationReference", "ReferencedSource", nullptr, std::string("Classification(#1)")},
      {"IfcLibraryInformation", "Publisher", nullptr, std::string("Organization(#2)")},
      {"IfcLibraryReference", "ReferencedLibrary", nullptr, LocalValue(std::shared_ptr<KxBase>(make("IfcClassification")))},
      {"IfcExternalReferenceRelationship", "RelatingReference", nullptr, LocalValue(std::shared_ptr<KxBase>(make("IfcApproval")))},
      {"IfcExternalReferenceRelationship", "RelatedResourceObjects", nullptr, std::string("()")},
  };
}

}  // namespace

// Each row runs on a new object, so no row depends on what an earlier one left behind. The steps
// are prepare, remember, attempt, compare, and the order matters: the remembered value has to
// include the prepared text.
TEST(ExternalReferenceDepartures, FailedWritesChangeNothing) {
  for (FailedWrite const& c : failedWrites()) {
    // Read once here and used twice below, for the trace and for the choice of setter, so that the
    // failure message names the path that was really taken.
    bool const asText = std::holds_alternative<std::string>(c.write);
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute + (asText ? " from text" : " from a value"));
    auto const object = make(c.ifcName);
    ASSERT_TRUE(object);
    // Fatal when it fails, because without the prepared value the comparison at the end would pass
    // for the wrong reason: an attribute that was never filled is also unchanged.
    if (c.prepared) ASSERT_TRUE(object->setAttributeFromString(c.attribute, c.prepared));
    // A copy taken through the generic interface, whatever the attribute's kind. An attribute that
    // is unset gives an unset value, which compares equal to itself later, so the same check
    // serves rows with and without a prepared text.
    LocalValue const before = object->getLocalValue(c.attribute);
    // Created after the preparation, so it covers just the refused write and the read that
    // follows. What it collects is not compared here; the exact reports are the subject of
    // TextReadsWithoutATextFormReportTheirSite.
    ScopedRecorder recorder;  // lists and references report that they have no text form
    bool const written = asText ? object->setAttributeFromString(c.attribute, std::get<std::string>(c.write))
                                : object->setLocalValue(std::get<LocalValue>(c.write), c.attribute);
    // The return value and the state are checked separately. A setter that returned false after
    // storing half of a list would pass this line and fail the next.
    EXPECT_FALSE(written);
    EXPECT_TRUE(object->getLocalValue(c.attribute) == before);
  }
}

// --- Attributes without a text form say where the report comes from ---------------------

TEST(ExternalReferenceDepartures, TextReadsWithoutATextFormReportTheirSite) {
  // Pairs an attribute with the one report that writing a text to it has to produce. The kind of
  // report does not follow from whether the attribute holds one object or many: Editors and
  // ReferenceTokens give listFromText, while RelatedDocuments, also a list, gives
  // referenceFromText.
  struct Case {
    char const* ifcName;
    char const* attribute;
    // A reference to the report defined in the reports header, so the table follows any change of
    // its message or site without being edited.
    reports::FixedReport const& expected;
  } const cases[] = {
      {"IfcExternalReferenceRelationship", "RelatingReference", reports::helper::referenceFromText},
      {"IfcExternalReferenceRelationship", "RelatedResourceObjects", reports::helper::listFromText},
      {"IfcClassification", "ReferenceTokens", reports::helper::listFromText},
      {"IfcDocumentInformation", "Editors", reports::helper::listFromText},
      {"IfcDocumentReference", "ReferencedDocument", reports::helper::referenceFromText},
      {"IfcDocumentInformationRelationship", "RelatingDocument", reports::helper::referenceFromText},
      {"IfcDocumentInformationRelationship", "RelatedDocuments", reports::helper::referenceFromText},
      {"IfcLibraryReference", "ReferencedLibrary", reports::helper::referenceFromText},
      {"IfcTaskTimeRecurring", "Recurrence", reports::helper::referenceFromText},
      {"IfcWorkTime", "RecurrencePattern", reports::helper::referenceFromText},
      {"IfcTimeSeriesValue", "ListValues", reports::helper::listFromText},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute);
    auto const object = make(c.ifcName);
    // A new recorder for each row, made after the object, so that neither creation nor an earlier
    // row can add to what is counted below.
    ScopedRecorder recorder;
    // The same text serves every row, because these attributes have no text form at all. The write
    // fails on account of the attribute, not because of what "(x)" contains.
    EXPECT_FALSE(object->setAttributeFromString(c.attribute, "(x)"));
    // Compares the complete list, so exactly one report is required. A missing report, a second
    // one, or one from a different site all fail here.
    EXPECT_EQ(recorder.reports(), std::vector<zol::assert::RecordedAssert>{recorded(c.expected)});
  }
}

// --- Dates, times and durations stay the texts given ----------------------------------------

TEST(DateTimeTexts, AreStoredAndComparedAsTheTextsGiven) {
  // One task serves both loops below. This works because the attributes written are all different,
  // so no write disturbs what another one reads back.
  auto const task = make("IfcTaskTime");
  // A date, a duration and a float time, all given a text that is none of these. The write still
  // succeeds, which shows that these attributes do not parse their input; code that needs a real
  // date has to check the text itself.
  for (char const* attribute : {"ScheduleStart", "ScheduleDuration", "FreeFloat"}) {
    EXPECT_TRUE(task->setAttributeFromString(attribute, "next tuesday-ish"));
    EXPECT_EQ(task->getAttributeAsString(attribute), "next tuesday-ish");
    // The generic value is a plain string equal to the input, so nothing was normalized on the way
    // in that the text getter might have hidden.
    EXPECT_TRUE(task->getLocalValue(attribute) == LocalValue(std::string("next tuesday-ish")));
  }
  // The other kinds read back in their own text forms.
  for (auto const& [attribute, text] : {std::pair{"IsCritical", "true"}, std::pair{"DurationType", "WORKTIME"},
                                        std::pair{"Completion", "0.750000"}, std::pair{"DataOrigin", "SIMULATED"}}) {
    // The texts are written in the form the getter produces, because these kinds are parsed and
    // formatted again. A Completion of 0.75 comes back with six decimals, so the row has to say
    // "0.750000" for the comparison to hold.
    EXPECT_TRUE(task->setAttributeFromString(attribute, text)) << attribute;
    EXPECT_EQ(task->getAttributeAsString(attribute), text) << attribute;
  }
  // Text order, not time order: "PT10H" before "PT9H", "10:00" before "9:00".
  struct Pair {
    // Two texts for the same attribute whose order as text is the reverse of their order in time.
    // "PT10H" sorts below "PT9H" since '1' comes before '9', and "2024-10-01" sorts below
    // "2024-9-01" for the same reason at the sixth character.
    char const* ifcName;
    char const* attribute;
    char const* lower;
    char const* higher;
  } const pairs[] = {
      {"IfcTaskTime", "ActualDuration", "PT10H", "PT9H"},
      {"IfcTimePeriod", "StartTime", "10:00", "9:00"},
      {"IfcWorkTime", "StartDate", "2024-10-01", "2024-9-01"},
  };
  for (Pair const& p : pairs) {
    SCOPED_TRACE(p.ifcName);
    // Two objects of one class that differ in nothing but the attribute under test, so the sign of
    // the comparison can come only from that attribute.
    auto const a = make(p.ifcName);
    auto const b = make(p.ifcName);
    ASSERT_TRUE(a->setAttributeFromString(p.attribute, p.lower));
    ASSERT_TRUE(b->setAttributeFromString(p.attribute, p.higher));
    // Checked in both directions: the result has to change sign when the operands are swapped. A
    // comparison that did not look at the attribute would give zero and fail both lines.
    EXPECT_LT(details::compareObjects(*a, *b, nullptr), 0);
    EXPECT_GT(details::compareObjects(*b, *a, nullptr), 0);
  }
}

// Follows two selects through reading, writing, refusal and moving. The steps build on each other:
// the value set in duration has to survive both refused writes, and ratio has to be untouched
// until it is moved from near the end.
TEST(TimeOrRatioSelect, TextsValuesAndMoves) {
  KxTimeOrRatioSelect ratio(resource::measure::KxRatioMeasure(0.25));
  // The argument decides whether the type name is added. With false the bare value comes back,
  // with true it is wrapped, as in RatioMeasure(0.250000). Only the wrapped form says which
  // alternative was held.
  EXPECT_EQ(ratio.getAsString(false), "0.250000");
  EXPECT_EQ(ratio.getAsString(true), "RatioMeasure(0.250000)");
  // With nothing held there is no type to name and no value to print, so the result is an absent
  // text and not an empty one.
  EXPECT_EQ(KxTimeOrRatioSelect().getAsString(true), std::nullopt);

  KxTimeOrRatioSelect duration;
  // Reads the wrapped form, where the name before the parenthesis picks the alternative and the
  // rest is the value. The duration is kept as its text, so the bare form read next is exactly
  // what stood between the parentheses.
  EXPECT_TRUE(duration.setFromString("Duration(P1DT2H)"));
  EXPECT_EQ(duration.getAsString(false), "P1DT2H");
  // A value that does not read leaves the select as it was.
  EXPECT_FALSE(duration.setFromString("RatioMeasure(a lot)"));
  // Read with the type name this time. The refused text named a different alternative, so this
  // also shows that the select did not switch its type before failing on the value.
  EXPECT_EQ(duration.getAsString(true), "Duration(P1DT2H)");
  // A value of the wrong kind under a known type name is refused, not thrown.
  LocalValue text(std::string("0.5"));
  // The generic value names its type with the Ifc prefix, unlike the text form used above. The
  // name matches a known alternative, but the content is a string where a number is needed, and
  // that mismatch is what makes the write fail.
  text.setTypeName("IfcRatioMeasure");
  EXPECT_FALSE(duration.setLocalValue(text));
  EXPECT_EQ(duration.getAsString(false), "P1DT2H");

  // A moved-from select keeps a number held in place; a text moves out.
  KxTimeOrRatioSelect const movedRatio(std::move(ratio));
  // The type tag stays with the number, so the moved-from select still reads as a complete 0.25.
  // Code must not take a moved-from select to be empty in general: for the duration below the tag
  // becomes NotSet.
  EXPECT_EQ(ratio.type(), KxTimeOrRatioSelect::Types::RatioMeasure);
  EXPECT_EQ(ratio.getAsString(false), "0.250000");
  KxTimeOrRatioSelect const movedDuration(std::move(duration));
  EXPECT_EQ(duration.type(), KxTimeOrRatioSelect::Types::NotSet);
  // The text has to arrive intact in the new select. Together with the NotSet check above it shows
  // that the move hands the value over and does not merely reset the source.
  EXPECT_EQ(movedDuration.getAsString(false), "P1DT2H");
}

// --- What a walk over an object reports, in order ------------------------------------

namespace {

/// Links `holder`.attribute to `target` through the generic interface.
std::shared_ptr<KxBase> linked(std::shared_ptr<KxBase> holder, char const* attribute, std::shared_ptr<KxBase> const& target) {
  // A non-fatal check, since the fatal gtest macros cannot be used in a function that returns a
  // value. A failed link therefore shows up here and again as a missing name in the walk. The
  // holder is returned so that creating and linking fit in one expression.
  EXPECT_TRUE(holder->setLocalValue(entity(target), attribute)) << holder->className() << "." << attribute;
  return holder;
}

// One object graph together with the names a walk over its subject should report. A name appears
// once per object reached, not once per attribute, so a document with two editors expects
// "Editors" twice.
struct Walk {
  std::shared_ptr<KxBase> subject;
  // The inverse attributes of the subject do not keep these objects alive. If a setup left them
  // out, they would die when it returns, and their names would be missing from the walk that
  // includes inverses.
  std::vector<std::shared_ptr<KxBase>> keep;  // partners held only weakly
  std::vector<std::string> direct;            // attribute names reported without inverses
  std::vector<std::string> withInverse;       // ... and with them
};

// Returns functions rather than finished graphs, so each graph is built when the test reaches it
// and released before the next one. The checks inside a setup then count towards the running test.
std::vector<std::function<Walk()>> walks() {
  return {
      [] {
        // The publisher is a temporary that only the library refers to afterwards, so it needs no
        // place in the keep list. The association and the two references point the other way,
        // towards the library, and do need one.
        auto library = linked(make("IfcLibraryInformation"), "Publisher", make("IfcPerson"));
        auto association = linked(make("IfcRelAssociatesLibrary"), "RelatingLibrary", library);
        auto first = linked(make("IfcLibraryReference"), "ReferencedLibrary", library);
        auto second = linked(make("IfcLibraryReference"), "ReferencedLibrary", library);
        // Two references to the same library give HasLibraryReferences twice. The forward
        // reference comes first here, because the library's inverses are declared in its own class
        // and not in a base.
        return Walk{library, {association, first, second}, {"Publisher"},
                    {"Publisher", "LibraryInfoForObjects", "HasLibraryReferences", "HasLibraryReferences"}};
      },
      [] {
        // Shows where inherited inverses go. ExternalReferenceForResources belongs to the base
        // class and is reported before the class's own ReferencedLibrary, while the inverse
        // LibraryRefForObjects, declared by the class itself, comes last.
        auto reference = linked(make("IfcLibraryReference"), "ReferencedLibrary", make("IfcLibraryInformation"));
        auto relationship = linked(make("IfcExternalReferenceRelationship"), "RelatingReference", reference);
        auto association = linked(make("IfcRelAssociatesLibrary"), "RelatingLibrary", reference);
        return Walk{reference, {relationship, association}, {"ReferencedLibrary"},
                    {"ExternalReferenceForResources", "ReferencedLibrary", "LibraryRefForObjects"}};
      },
      [] {
        auto document = linked(make("IfcDocumentInformation"), "DocumentOwner", make("IfcOrganization"));
        // Lists are written whole as a LocalValue list of entities. The two persons have no other
        // owner, so the document's list is what keeps them available for the walk.
        EXPECT_TRUE(document->setLocalValue(
            LocalValue(LocalValue::List{entity(make("IfcPerson")), entity(make("IfcPerson"))}), "Editors"));
        auto reference = linked(make("IfcDocumentReference"), "ReferencedDocument", document);
        // IsPointer holds a single relationship rather than a set, yet a walk reports it in the
        // same way, after the set HasDocumentReferences.
        auto pointer = linked(make("IfcDocumentInformationRelationship"), "RelatingDocument", document);
        return Walk{document, {reference, pointer}, {"DocumentOwner", "Editors", "Editors"},
                    {"DocumentOwner", "Editors", "Editors", "HasDocumentReferences", "IsPointer"}};
      },
      [] {
        auto relationship = linked(make("IfcExternalReferenceRelationship"), "RelatingReference", make("IfcDocumentReference"));
        EXPECT_TRUE(relationship->setLocalValue(
            LocalValue(LocalValue::List{entity(make("IfcPerson")), entity(make("IfcApproval"))}),
            "RelatedResourceObjects"));
        // One list serves both expectations, because the relationship is not the target of any
        // inverse here. Asking for inverses must then add nothing.
        std::vector<std::string> const names{"RelatingReference", "RelatedResourceObjects", "RelatedResourceObjects"};
        return Walk{relationship, {}, names, names};
      },
      [] {
        auto series = linked(make("IfcRegularTimeSeries"), "Unit", make("IfcSIUnit"));
        auto relationship = make("IfcExternalReferenceRelationship");
        // The series is an element of a list in the relationship, not a single reference. The
        // inverse HasExternalReference has to be filled from list membership just the same.
        EXPECT_TRUE(relationship->setLocalValue(LocalValue(LocalValue::List{entity(series)}), "RelatedResourceObjects"));
        return Walk{series, {relationship}, {"Unit"}, {"Unit", "HasExternalReference"}};
      },
      [] {
        auto reference = linked(make("IfcClassificationReference"), "ReferencedSource", make("IfcClassification"));
        // The same attribute links at both levels: the reference points up to a classification,
        // and the child points up to the reference. Just the child's link turns up as
        // HasReferences on the subject; the subject's own link is a forward reference.
        auto child = linked(make("IfcClassificationReference"), "ReferencedSource", reference);
        auto relationship = linked(make("IfcExternalReferenceRelationship"), "RelatingReference", reference);
        return Walk{reference, {child, relationship}, {"ReferencedSource"},
                    {"ExternalReferenceForResources", "ReferencedSource", "HasReferences"}};
      },
      [] {
        // A required reference that is filled. The recurrence pattern is owned by the task time
        // alone, and with no inverses present both walks give the same single name.
        auto recurring = linked(make("IfcTaskTimeRecurring"), "Recurrence", make("IfcRecurrencePattern"));
        return Walk{recurring, {}, {"Recurrence"}, {"Recurrence"}};
      },
      [] {
        auto work = linked(make("IfcWorkTime"), "RecurrencePattern", make("IfcRecurrencePattern"));
        return Walk{work, {}, {"RecurrencePattern"}, {"RecurrencePattern"}};
      },
  };
}

}  // namespace

TEST(ExternalReferenceDepartures, WalksReportReferencesBeforeOwnInversesBaseFirst) {
  for (auto const& setUp : walks()) {
    // Has to stay alive through both walks, since it owns the partners that the inverses refer to.
    // Reading a member from a temporary result would let them expire before the names are
    // collected.
    Walk const walk = setUp();
    SCOPED_TRACE(walk.subject->className());
    // The flag switches inverse attributes on. The same graph is walked without and with them, so
    // any difference between the two lists is due to the flag alone.
    EXPECT_EQ(namesReported(*walk.subject, false), walk.direct);
    EXPECT_EQ(namesReported(*walk.subject, true), walk.withInverse);
  }
}
