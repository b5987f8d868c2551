// The per-class rules of the actor, approval, constraint, cost and date-time
// classes that a reader would not guess from an attribute's kind alone: which
// attributes are listed, optional or read-only, how a fresh one reads, which
// enumerations a class answers for through its base, which numbers are
// presented as quantities and which are plain. One row per rule, checked
// through the generic object interface only. Then the lists of whole classes,
// the enumeration readers and the text setters that must leave an attribute
// as it was when they fail.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Data.h"
#include "HelperFunctions.h"
#include "KxBase.h"
#include "Resource/Actor/KxActorRole.h"
#include "Resource/Actor/KxActorSelect.h"
#include "Resource/Actor/KxOrganization.h"
#include "Resource/Actor/KxPerson.h"
#include "Resource/Actor/KxPostalAddress.h"
#include "Resource/Approval/KxApproval.h"
#include "Resource/Approval/KxApprovalRelationship.h"
#include "Resource/Constraint/KxMetric.h"
#include "Resource/Constraint/KxMetricValueSelect.h"
#include "Resource/Constraint/KxObjective.h"
#include "Resource/Constraint/KxResourceConstraintRelationship.h"
#include "Resource/Cost/KxAppliedValue.h"
#include "Resource/DateTime/KxIrregularTimeSeries.h"
#include "Resource/DateTime/KxIrregularTimeSeriesValue.h"
#include "Resource/DateTime/KxRecurrencePattern.h"
#include "Resource/DateTime/KxRegularTimeSeries.h"
#include "Resource/DateTime/KxResourceTime.h"
#include "Resource/DateTime/KxTimePeriod.h"
#include "Resource/Measure/KxSimpleValue.h"
#include "Resource/Measure/KxValue.h"
#include "Resource/Actor/KxAddressTypeEnum.h"
#include "Resource/Actor/KxPersonAndOrganization.h"
#include "Resource/Actor/KxRoleEnum.h"
#include "Resource/Approval/KxResourceApprovalRelationship.h"
#include "Resource/Constraint/KxBenchmarkEnum.h"
#include "Resource/Constraint/KxConstraintEnum.h"
#include "Resource/Constraint/KxObjectiveEnum.h"
#include "Resource/Cost/KxArithmeticOperatorEnum.h"
#include "Resource/Cost/KxCostValue.h"
#include "Resource/DateTime/KxDataOriginEnum.h"
#include "Resource/DateTime/KxRecurrenceTypeEnum.h"
#include "zol/Core/Assert/Assert.h"

#include "DepartureRules.h"

using namespace zol::kx;
using namespace departures;

namespace {

// NOTDEFINED is missing on purpose from this list, and the reader test further down expects an
// address type of that name to be refused. The postal and the telecom rows share the list because
// both classes answer for the same inherited Purpose.
std::vector<std::string> const addressTypes = {"DISTRIBUTIONPOINT", "HOME", "OFFICE", "SITE", "USERDEFINED"};
// USERDEFINED stands before NOTDEFINED here, and the order test relies on the same sequence when
// it expects a USERDEFINED grade to come before a NOTDEFINED one. The metric and the objective
// rows both use this list, since the grade is declared on their common base.
std::vector<std::string> const constraintGrades = {"ADVISORY", "HARD", "SOFT", "USERDEFINED", "NOTDEFINED"};
std::vector<std::string> const dataOrigins = {"MEASURED", "PREDICTED", "SIMULATED", "USERDEFINED", "NOTDEFINED"};

// The last member of a row is read according to its rule: the expected text for Text, inputs to be
// turned down for TextRefused, the full set of names for Enumerated, a kind of number for
// NumberRefused and a class name for ForeignRefused. The table is a function-local static, so it
// is built at the first call from a running test, when the name lists above have been initialised,
// and the returned reference stays valid afterwards.
std::vector<RuleCase> const& ruleCases() {
  using R = Rule;
  // An attribute may have several rows, one for each rule, and they complement each other.
  // IfcCurrencyRelationship.ExchangeRate, for example, starts as "0.000000", is listed, refuses an
  // integer and the text "rate", and is a plain number. IfcRegularTimeSeries.TimeStep starts with
  // the same text but is presented as a quantity. Rules that need no argument leave the last
  // member out.
  static std::vector<RuleCase> const cases = {
      // Roles and addresses
      {"IfcActorRole", "Role", R::Text, {"USERDEFINED"}},
      {"IfcActorRole", "Role", R::UnsetRefused},
      {"IfcActorRole", "HasExternalReference", R::ReadOnly},
      {"IfcActorRole", "HasExternalReference", R::EmptyReadsList},
      {"IfcActorRole", "HasExternalReference", R::Required},
      {"IfcPostalAddress", "Purpose", R::Enumerated, addressTypes},
      {"IfcPostalAddress", "Purpose", R::EmptyReadsUnsetSilently},
      {"IfcPostalAddress", "Purpose", R::TextRefused, {"home"}},
      {"IfcPostalAddress", "AddressLines", R::Listed},
      {"IfcPostalAddress", "OfPerson", R::ReadOnly},
      {"IfcTelecomAddress", "Purpose", R::Enumerated, addressTypes},
      {"IfcTelecomAddress", "Country", R::Unknown},
      {"IfcTelecomAddress", "MessagingIDs", R::Listed},
      // Organisations, persons and their relationships
      {"IfcOrganization", "Name", R::Text, {""}},
      {"IfcOrganization", "Name", R::Required},
      {"IfcOrganization", "Name", R::UnsetRefused},
      {"IfcOrganization", "Identification", R::EmptyReadsUnset},
      {"IfcOrganization", "Roles", R::ReportedNoText},
      {"IfcOrganization", "Roles", R::NotListed},
      {"IfcOrganizationRelationship", "RelatedOrganizations", R::ForeignRefused, {"IfcPerson"}},
      {"IfcOrganization", "Engages", R::ReadOnly},
      {"IfcPerson", "MiddleNames", R::Listed},
      {"IfcPerson", "Addresses", R::UnsetClears},
      {"IfcPerson", "EngagedIn", R::EmptyReadsList},
      {"IfcPersonAndOrganization", "ThePerson", R::EmptyReadsEntity},
      {"IfcPersonAndOrganization", "ThePerson", R::UnsetRefused},
      {"IfcPersonAndOrganization", "ThePerson", R::ForeignRefused, {"IfcOrganization"}},
      {"IfcPersonAndOrganization", "TheOrganization", R::ReportedNoText},
      {"IfcOrganizationRelationship", "RelatedOrganizations", R::EmptyReadsList},
      {"IfcOrganizationRelationship", "RelatedOrganizations", R::UnsetRefused},
      {"IfcOrganizationRelationship", "Name", R::Listed},
      // Approvals
      {"IfcApproval", "RequestingApproval", R::EmptyReadsUnsetSilently},
      {"IfcApproval", "RequestingApproval", R::Optional},
      {"IfcApproval", "RequestingApproval", R::NotListed},
      {"IfcApproval", "GivingApproval", R::UnsetClears},
      {"IfcApproval", "TimeOfApproval", R::Listed},
      {"IfcApproval", "Relates", R::ReadOnly},
      {"IfcApproval", "ApprovedObjects", R::EmptyReadsList},
      {"IfcApprovalRelationship", "RelatingApproval", R::EmptyReadsEntity},
      {"IfcApprovalRelationship", "RelatingApproval", R::ForeignRefused, {"IfcPerson"}},
      {"IfcResourceApprovalRelationship", "RelatedResourceObjects", R::Text, {"()"}},
      {"IfcResourceApprovalRelationship", "RelatedResourceObjects", R::EmptyReadsList},
      {"IfcResourceApprovalRelationship", "RelatedResourceObjects", R::NotListed},
      {"IfcResourceApprovalRelationship", "RelatedResourceObjects", R::UnsetRefused},
      // Constraints
      {"IfcMetric", "Benchmark", R::Text, {"NOTINCLUDES"}},
      {"IfcMetric", "Benchmark", R::TextRefused, {"equalto"}},
      {"IfcMetric", "ConstraintGrade", R::Text, {"NOTDEFINED"}},
      {"IfcMetric", "ConstraintGrade", R::Enumerated, constraintGrades},
      {"IfcMetric", "DataValue", R::EmptyReadsUnsetSilently},
      {"IfcMetric", "DataValue", R::NotListed},
      {"IfcMetric", "DataValue", R::UnsetClears},
      {"IfcMetric", "ReferencePath", R::ReportedNoText},
      {"IfcMetric", "ReferencePath", R::EmptyReadsUnset},
      {"IfcMetric", "PropertiesForConstraint", R::ReadOnly},
      {"IfcObjective", "LogicalAggregator", R::Enumerated,
       {"LOGICALAND", "LOGICALNOTAND", "LOGICALNOTOR", "LOGICALOR", "LOGICALXOR"}},
      {"IfcObjective", "LogicalAggregator", R::TextRefused, {"AND"}},
      {"IfcObjective", "ConstraintGrade", R::Enumerated, constraintGrades},
      {"IfcObjective", "Benchmark", R::Unknown},
      {"IfcObjective", "BenchmarkValues", R::ReportedNoText},
      {"IfcObjective", "BenchmarkValues", R::EmptyReadsUnset},
      {"IfcReference", "ListPositions", R::Listed},
      {"IfcReference", "ListPositions", R::NumberRefused, {"real"}},
      {"IfcReference", "InnerReference", R::ReportedNoText},
      {"IfcResourceConstraintRelationship", "RelatedResourceObjects", R::Text, {"()"}},
      {"IfcResourceConstraintRelationship", "RelatingConstraint", R::EmptyReadsEntity},
      // Costs
      {"IfcAppliedValue", "AppliedValue", R::EmptyReadsUnsetSilently},
      {"IfcAppliedValue", "AppliedValue", R::NotListed},
      {"IfcAppliedValue", "UnitBasis", R::ReportedNoText},
      {"IfcAppliedValue", "Components", R::ReportedNoText},
      {"IfcAppliedValue", "ArithmeticOperator", R::TextRefused, {"multiply"}},
      {"IfcCostValue", "ArithmeticOperator", R::Enumerated, {"ADD", "DIVIDE", "MODULO", "MULTIPLY", "SUBTRACT"}},
      {"IfcCostValue", "Name", R::Listed},
      {"IfcCostValue", "HasExternalReference", R::EmptyReadsList},
      {"IfcCurrencyRelationship", "ExchangeRate", R::Text, {"0.000000"}},
      {"IfcCurrencyRelationship", "ExchangeRate", R::NumberNotPresented},
      {"IfcCurrencyRelationship", "ExchangeRate", R::NumberRefused, {"integer"}},
      {"IfcCurrencyRelationship", "ExchangeRate", R::TextRefused, {"rate"}},
      {"IfcCurrencyRelationship", "ExchangeRate", R::Listed},
      {"IfcCurrencyRelationship", "RateSource", R::ReportedNoText},
      // Date and time
      {"IfcEventTime", "DataOrigin", R::Enumerated, dataOrigins},
      {"IfcEventTime", "DataOrigin", R::TextRefused, {"measured"}},
      {"IfcLagTime", "DurationType", R::Text, {"NOTDEFINED"}},
      {"IfcLagTime", "DurationType", R::Enumerated, {"ELAPSEDTIME", "WORKTIME", "NOTDEFINED"}},
      {"IfcLagTime", "DataOrigin", R::Enumerated, dataOrigins},
      {"IfcLagTime", "LagValue", R::EmptyReadsUnsetSilently},
      {"IfcLagTime", "LagValue", R::NotListed},
      {"IfcLagTime", "LagValue", R::UnsetRefused},
      {"IfcResourceTime", "Completion", R::NumberNotPresented},
      {"IfcResourceTime", "ScheduleUsage", R::NumberNotPresented},
      {"IfcResourceTime", "IsOverAllocated", R::TextRefused, {"TRUE"}},
      {"IfcRecurrencePattern", "RecurrenceType", R::Text, {"YEARLY_BY_POSITION"}},
      {"IfcRecurrencePattern", "Position", R::NumberRefused, {"real"}},
      {"IfcRecurrencePattern", "Occurrences", R::TextRefused, {"2147483648"}},
      {"IfcRecurrencePattern", "TimePeriods", R::ReportedNoText},
      {"IfcRecurrencePattern", "TimePeriods", R::NotListed},
      {"IfcRegularTimeSeries", "TimeStep", R::Text, {"0.000000"}},
      {"IfcRegularTimeSeries", "TimeStep", R::QuantityPresented},
      {"IfcRegularTimeSeries", "TimeStep", R::Listed},
      {"IfcRegularTimeSeries", "Values", R::ReportedNoText},
      {"IfcRegularTimeSeries", "StartTime", R::Listed},
      {"IfcIrregularTimeSeries", "Values", R::EmptyReadsList},
      {"IfcIrregularTimeSeriesValue", "TimeStamp", R::Text, {""}},
      {"IfcIrregularTimeSeriesValue", "TimeStamp", R::Required},
      {"IfcIrregularTimeSeriesValue", "ListValues", R::Text, {"()"}},
      {"IfcIrregularTimeSeriesValue", "ListValues", R::NotListed},
      {"IfcIrregularTimeSeriesValue", "ListValues", R::UnsetRefused},
  };
  return cases;
}

}  // namespace

// The whole table runs as one test, so a gtest filter cannot select a single row. A new rule needs
// just a new row above.
TEST(ActorDepartures, EachRuleHoldsThroughTheGenericInterface) { checkRules(ruleCases()); }

// The expected order puts inherited attributes before a class's own. For IfcMetric the six names
// from Name to UserDefinedGrade come first, then its own Benchmark and ValueSource. Attributes
// that hold references or selects, such as DataValue, do not appear in the list.
TEST(ActorDepartures, ClassesListTheirValueAttributesBaseFirst) {
  // Three relationship classes share this list because what they add to their base are references
  // to other objects, which are not listed. IfcCurrencyRelationship also begins with these two
  // names but adds value attributes of its own, so its row is written out in full.
  std::vector<std::string> const relationship = {"Name", "Description"};
  // Used for both IfcAppliedValue and IfcCostValue: the derived class adds no listed attribute, so
  // the two must give the same names in the same order. AppliedValue, UnitBasis and Components are
  // left out because they hold a select or references.
  std::vector<std::string> const appliedValue = {"Name",     "Description", "ApplicableDate",    "FixedUntilDate",
                                                 "Category", "Condition",   "ArithmeticOperator"};
  // The sequence is part of the check as well as the names. An attribute added to a base class
  // therefore changes the expected list of each class derived from it, and it has to be inserted
  // at the base's position and not at the end.
  expectListedInOrder({
      {"IfcTelecomAddress",
       {"Purpose", "Description", "UserDefinedPurpose", "TelephoneNumbers", "FacsimileNumbers", "PagerNumber",
        "ElectronicMailAddresses", "WWWHomePageURL", "MessagingIDs"}},
      {"IfcPerson", {"Identification", "FamilyName", "GivenName", "MiddleNames", "PrefixTitles", "SuffixTitles"}},
      {"IfcPersonAndOrganization", {}},
      {"IfcOrganizationRelationship", relationship},
      {"IfcResourceApprovalRelationship", relationship},
      {"IfcResourceConstraintRelationship", relationship},
      {"IfcApproval", {"Identifier", "Name", "Description", "TimeOfApproval", "Status", "Level", "Qualifier"}},
      {"IfcMetric",
       {"Name", "Description", "ConstraintGrade", "ConstraintSource", "CreationTime", "UserDefinedGrade", "Benchmark",
        "ValueSource"}},
      {"IfcAppliedValue", appliedValue},
      {"IfcCostValue", appliedValue},
      {"IfcCurrencyRelationship", {"Name", "Description", "ExchangeRate", "RateDateTime"}},
      {"IfcLagTime", {"Name", "DataOrigin", "UserDefinedDataOrigin", "DurationType"}},
      {"IfcRecurrencePattern",
       {"RecurrenceType", "DayComponent", "WeekdayComponent", "MonthComponent", "Position", "Interval", "Occurrences"}},
      {"IfcRegularTimeSeries",
       {"Name", "Description", "StartTime", "EndTime", "TimeSeriesDataType", "DataOrigin", "UserDefinedDataOrigin",
        "TimeStep"}},
      {"IfcIrregularTimeSeriesValue", {"TimeStamp"}},
  });
}

// A person in an organisation lists nothing, so it needs no owner to do so.
TEST(ActorDepartures, PersonAndOrganizationListsNothingWithoutAnOwner) {
  // Built directly on the stack and not with make_shared, so no shared_ptr owns it. The const also
  // requires that getLocalProperties can be called on a constant object.
  resource::actor::KxPersonAndOrganization const unowned;
  EXPECT_TRUE(unowned.getLocalProperties().empty());
}

// --- Traversal rules ---------------------------------------------------------------

namespace {

// Each row gives a class, an attribute, a flag and a function that builds the objects. The flag is
// true in the rows where the link is set from the other object and read back through the inverse
// attribute. The function returns the object to traverse, the shared pointers that keep its
// partners alive after the local variables are gone, and the raw pointers expected in the report.
// Those raw pointers own nothing, so a partner left out of the second member could be destroyed
// before the check.
std::vector<TraversalCase> traversalCases() {
  using namespace resource::actor;
  using namespace resource::approval;
  using namespace resource::constraint;
  using namespace resource::cost;
  using namespace resource::datetime;
  return {
      {"IfcPerson", "Roles", false,
       [] {  // empty elements are passed over, repeated ones reported again
         auto person = std::make_shared<KxPerson>();
         auto role = std::make_shared<KxActorRole>();
         // Three elements go in and two reports must come out. A traversal that stopped at the
         // null element would give one report, and so would one that removed duplicates.
         person->setRoles(std::vector<std::shared_ptr<KxActorRole>>{role, nullptr, role});
         // The role appears once among the owners, where one shared pointer is enough to keep it
         // alive, but twice among the expected reports.
         return Prepared{person, {role}, {role.get(), role.get()}};
       }},
      {"IfcPerson", "EngagedIn", true,
       [] {
         auto person = std::make_shared<KxPerson>();
         auto engagement = std::make_shared<KxPersonAndOrganization>();
         // Nothing is written to the person itself. EngagedIn has to follow from this setter on
         // the engagement, which is why the inverse attribute can be read-only in the rule table.
         engagement->setThePerson(person);
         return Prepared{person, {engagement}, {engagement.get()}};
       }},
      {"IfcOrganization", "Engages", true,
       [] {
         auto firm = std::make_shared<KxOrganization>();
         auto engagement = std::make_shared<KxPersonAndOrganization>();
         // ThePerson stays unset on this engagement, so the inverse on the organisation must
         // appear without the other end being filled in.
         engagement->setTheOrganization(firm);
         return Prepared{firm, {engagement}, {engagement.get()}};
       }},
      {"IfcPostalAddress", "OfOrganization", true,
       [] {
         auto address = std::make_shared<KxPostalAddress>();
         auto firm = std::make_shared<KxOrganization>();
         // The address is appended singly instead of being set as part of a whole list, so this
         // row checks that the appending call also keeps the inverse OfOrganization up to date.
         firm->pushBackAddresses(address);
         return Prepared{address, {firm}, {firm.get()}};
       }},
      {"IfcApproval", "RequestingApproval", false,
       [] {  // a select passes the object it holds
         auto approval = std::make_shared<KxApproval>();
         auto person = std::make_shared<KxPerson>();
         // The person is wrapped in a select for the setter, yet the expected pointer is that of
         // the person and not of the wrapper.
         approval->setRequestingApproval(KxActorSelect(person));
         return Prepared{approval, {person}, {person.get()}};
       }},
      {"IfcApproval", "IsRelatedWith", true,
       [] {
         auto approval = std::make_shared<KxApproval>();
         auto relation = std::make_shared<KxApprovalRelationship>();
         // The approval is placed on the related side and RelatingApproval stays empty, so the
         // report under IsRelatedWith has to come from the related set.
         relation->insertRelatedApprovals(approval);
         return Prepared{approval, {relation}, {relation.get()}};
       }},
      {"IfcMetric", "PropertiesForConstraint", true,
       [] {
         auto metric = std::make_shared<KxMetric>();
         auto relation = std::make_shared<KxResourceConstraintRelationship>();
         // The metric's PropertiesForConstraint is filled by this setter on the relationship. The
         // metric is not touched directly.
         relation->setRelatingConstraint(metric);
         return Prepared{metric, {relation}, {relation.get()}};
       }},
      {"IfcMetric", "DataValue", false,
       [] {
         auto metric = std::make_shared<KxMetric>();
         auto series = std::make_shared<KxRegularTimeSeries>();
         metric->setDataValue(KxMetricValueSelect(series));
         return Prepared{metric, {series}, {series.get()}};
       }},
      {"IfcObjective", "BenchmarkValues", false,
       [] {
         auto objective = std::make_shared<KxObjective>();
         auto metric = std::make_shared<KxMetric>();
         // The vector is spelled with the base type because a vector of shared pointers to
         // KxMetric does not convert to one of shared pointers to KxConstraint, although each
         // single pointer does.
         objective->setBenchmarkValues(std::vector<std::shared_ptr<KxConstraint>>{metric});
         return Prepared{objective, {metric}, {metric.get()}};
       }},
      {"IfcCostValue", "Components", false,
       [] {
         auto cost = std::make_shared<KxCostValue>();
         auto part = std::make_shared<KxAppliedValue>();
         // Components is declared on the applied value, as the name lookup test also shows.
         // Setting it on a cost value checks that the traversal of a derived class reaches
         // inherited references.
         cost->setComponents(std::vector<std::shared_ptr<KxAppliedValue>>{part});
         return Prepared{cost, {part}, {part.get()}};
       }},
      {"IfcRecurrencePattern", "TimePeriods", false,
       [] {
         auto pattern = std::make_shared<KxRecurrencePattern>();
         auto period = std::make_shared<KxTimePeriod>();
         pattern->setTimePeriods(std::vector<std::shared_ptr<KxTimePeriod>>{period});
         return Prepared{pattern, {period}, {period.get()}};
       }},
      {"IfcIrregularTimeSeries", "Values", false,
       [] {
         auto series = std::make_shared<KxIrregularTimeSeries>();
         auto value = std::make_shared<KxIrregularTimeSeriesValue>();
         series->setValues({value});
         return Prepared{series, {value}, {value.get()}};
       }},
  };
}

}  // namespace

TEST(ActorDepartures, TraversalReportsEachAttributeUnderItsRule) {
  expectTraversals(traversalCases());
}

// --- Texts and names ------------------------------------------------------------------

TEST(ActorDepartures, ValuesAreWrittenInTheirTextForms) {
  using namespace resource::datetime;
  using resource::measure::KxLabel;
  using resource::measure::KxSimpleValue;
  using resource::measure::KxValue;
  KxRecurrencePattern pattern;
  // The list attributes are put into three different states: filled, set but empty, and untouched.
  // The expected texts keep them apart as "(1, 2, 3)", "()" and no text at all.
  pattern.setDayComponent(std::vector<std::int64_t>{1, 2, 3});
  // An empty vector is still a value. If it were treated like an attribute that was never set, the
  // text would be missing instead of "()".
  pattern.setWeekdayComponent(std::vector<std::int64_t>{});
  // A negative position is legal input and keeps its sign in the text. The order test uses -1 and
  // 1 on the same attribute.
  pattern.setPosition(-1);
  EXPECT_EQ(pattern.getAttributeAsString("DayComponent"), "(1, 2, 3)");
  EXPECT_EQ(pattern.getAttributeAsString("WeekdayComponent"), "()");
  EXPECT_EQ(pattern.getAttributeAsString("MonthComponent"), std::nullopt);
  EXPECT_EQ(pattern.getAttributeAsString("Position"), "-1");

  KxResourceTime time;
  // A stored false must not be mistaken for an unset attribute, so the text has to be "false" and
  // not missing. Logical texts are in lower case, and the rule table has "TRUE" refused for this
  // attribute.
  time.setIsOverAllocated(false);
  time.setCompletion(0.5);
  EXPECT_EQ(time.getAttributeAsString("IsOverAllocated"), "false");
  // Reals are written with six decimals, so 0.5 becomes "0.500000". This is the same form as the
  // "0.000000" expected of a fresh exchange rate.
  EXPECT_EQ(time.getAttributeAsString("Completion"), "0.500000");
  // Completion has a value here and still gives no SI presentation, because it is a plain number
  // and not a quantity. That is what the NumberNotPresented row states for it.
  EXPECT_EQ(time.getAttributeAsSiUnit(Data(), "Completion"), std::nullopt);

  KxIrregularTimeSeriesValue row;
  // Each label is wrapped twice, first as a simple value and then as a value. The text shows
  // neither wrapper nor type name, just the contents, as "(a, b)".
  row.setListValues({KxValue(KxSimpleValue(KxLabel("a"))), KxValue(KxSimpleValue(KxLabel("b")))});
  EXPECT_EQ(row.getAttributeAsString("ListValues"), "(a, b)");
  // The second element is a default-built value that holds nothing. One such element takes away
  // the text of the whole list, so the result is no text and not a shortened "(a)".
  row.setListValues({KxValue(KxSimpleValue(KxLabel("a"))), KxValue()});
  EXPECT_EQ(row.getAttributeAsString("ListValues"), std::nullopt);  // an element without text
}

// Names and descriptions are looked up under the class that declares the attribute.
TEST(ActorDepartures, NamesAreLookedUpUnderTheDeclaringClass) {
  // The last column is the key under which the texts are found, made from the declaring class and
  // the attribute. IfcPostalAddress.Purpose is therefore looked up as IfcAddress.Purpose. When an
  // attribute moves to another class in the hierarchy, its key has to move with it.
  expectNamesUnderKeys("actors", {
                                     {"IfcPostalAddress", "Purpose", "IfcAddress.Purpose"},
                                     {"IfcTelecomAddress", "OfPerson", "IfcAddress.OfPerson"},
                                     {"IfcCostValue", "Components", "IfcAppliedValue.Components"},
                                     {"IfcObjective", "ConstraintGrade", "IfcConstraint.ConstraintGrade"},
                                     {"IfcLagTime", "DataOrigin", "IfcSchedulingTime.DataOrigin"},
                                     {"IfcApprovalRelationship", "Name", "IfcResourceLevelRelationship.Name"},
                                 });
}

// --- Order ------------------------------------------------------------------------

// Two objects of a class that differ in one attribute, set through the
// generic interface (nothing means: left as a fresh object has it). Texts and
// lists of texts or numbers order lexicographically, lists of references by
// length first, enumerators by position, unset before set, NaN after numbers.
TEST(ActorDepartures, ObjectsOrderByTheFirstAttributeThatDiffers) {
  // Both values belong to the same attribute of two otherwise fresh objects, so this attribute
  // alone can decide the order. The first value must make its object the smaller one.
  struct Case {
    char const* ifcName;
    char const* attribute;
    LocalValue lower, higher;
  };
  // This role and the next serve as list elements in the Roles rows. The assertion stops the test
  // if the enumerator is not accepted, since the role would then stay at its default and the two
  // would no longer differ.
  auto const architect = make("IfcActorRole");
  ASSERT_TRUE(architect->setLocalValue(LocalValue("ARCHITECT"), "Role"));
  // Left untouched, because a fresh role already reads USERDEFINED, as the first row of the rule
  // table states.
  auto const userDefined = make("IfcActorRole");
  // Nothing is a marker for this test and is not passed to a setter. It differs from Unset, which
  // is a value that a setter can be given and that a required attribute refuses.
  LocalValue const fresh{details::Nothing{}};
  // Each ordinary comparison with NaN, such as 1.5 < NaN or NaN < 1.5, is false. A comparison
  // built on the operator alone would call the two equal, so NaN needs a fixed place of its own in
  // the order.
  LocalValue const nan(std::numeric_limits<double>::quiet_NaN());
  // In the Roles row one USERDEFINED role comes before two ARCHITECT roles, because the length 1
  // against 2 decides before any element is looked at. Numbers work the other way: {1, 31} comes
  // before {2} although it is longer, because 1 is less than 2. An unset text comes before an
  // empty one, so the two are distinct. Selects differ from optional attributes: an organisation
  // comes before a person, and a select that holds nothing comes after both.
  Case const cases[] = {
      {"IfcPerson", "MiddleNames", strings({"Anne"}), strings({"Anne", "Lee"})},
      {"IfcPerson", "MiddleNames", strings({"Anne", "Lee"}), strings({"Bob"})},
      {"IfcPerson", "FamilyName", fresh, LocalValue("")},
      {"IfcOrganization", "Roles", listOf({entity(userDefined)}), listOf({entity(architect), entity(architect)})},
      {"IfcOrganization", "Roles", fresh, listOf({})},
      {"IfcActorRole", "Role", LocalValue("ARCHITECT"), LocalValue("BUILDINGOWNER")},
      {"IfcMetric", "ConstraintGrade", LocalValue("USERDEFINED"), LocalValue("NOTDEFINED")},
      {"IfcRecurrencePattern", "Position", LocalValue(std::int64_t{-1}), LocalValue(std::int64_t{1})},
      {"IfcRecurrencePattern", "DayComponent", integers({1, 31}), integers({2})},
      {"IfcResourceTime", "ScheduleUsage", fresh, LocalValue(1.0)},
      {"IfcResourceTime", "ScheduleUsage", LocalValue(1.0), LocalValue(2.0)},
      {"IfcCurrencyRelationship", "ExchangeRate", LocalValue(1.5), nan},
      {"IfcApprovalRelationship", "RelatingApproval", fresh, entity(make("IfcApproval"))},
      {"IfcApproval", "RequestingApproval", entity(make("IfcOrganization")), entity(make("IfcPerson"))},
      {"IfcApproval", "RequestingApproval", entity(make("IfcPerson")), fresh},
      {"IfcIrregularTimeSeriesValue", "TimeStamp", LocalValue(""), LocalValue("2024")},
  };
  for (Case const& c : cases) {
    // Names the row in failure messages, which matters because all rows share the same assertions.
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute);
    auto const lower = make(c.ifcName);
    auto const higher = make(c.ifcName);
    // Setting is skipped for the marker, so the object keeps its fresh state. This also covers
    // attributes such as RelatingApproval that have a fresh state but may refuse to be unset. A
    // failed assertion leaves the whole test, so the rows after it do not run.
    if (c.lower.index() != LocalValue::NothingIndex) ASSERT_TRUE(lower->setLocalValue(c.lower, c.attribute));
    if (c.higher.index() != LocalValue::NothingIndex) ASSERT_TRUE(higher->setLocalValue(c.higher, c.attribute));
    // Both directions are checked, because a comparison that gave a negative result for every pair
    // would pass the first line alone.
    EXPECT_LT(details::compareObjects(*lower, *higher, nullptr), 0);
    EXPECT_GT(details::compareObjects(*higher, *lower, nullptr), 0);
  }
}

// --- Enumeration readers -----------------------------------------------------------

TEST(ActorDepartures, EnumerationsReadExactNamesOnly) {
  using resource::actor::KxAddressTypeEnum;
  using resource::actor::KxRoleEnum;
  using resource::constraint::KxBenchmarkEnum;
  using resource::constraint::KxConstraintEnum;
  using resource::constraint::KxObjectiveEnum;
  using resource::cost::KxArithmeticOperatorEnum;
  using resource::datetime::KxDataOriginEnum;
  using resource::datetime::KxRecurrenceTypeEnum;

  EXPECT_EQ(KxRoleEnum::enumFromName("ARCHITECT"), KxRoleEnum::Enum::ARCHITECT);
  // Matching depends on case: the same word that was accepted in capitals is refused here.
  EXPECT_EQ(KxRoleEnum::enumFromName("architect"), std::nullopt);
  // A null pointer is allowed input and gives no enumerator, just like an unknown name.
  EXPECT_EQ(KxRoleEnum::enumFromName(nullptr), std::nullopt);
  EXPECT_EQ(KxRoleEnum::enumNames().size(), 23u);
  // EXPECT_STREQ compares the characters. Comparing two C strings with EXPECT_EQ would compare
  // their addresses.
  EXPECT_STREQ(KxRoleEnum::nameFromEnum(KxRoleEnum::Enum::USERDEFINED), "USERDEFINED");
  // Whether NOTDEFINED exists differs between the enumerations. Address type, benchmark,
  // arithmetic operator and recurrence type refuse it, while the objective has it as its last
  // name. Code that falls back on NOTDEFINED therefore cannot be written for all of them alike.
  EXPECT_EQ(KxAddressTypeEnum::enumFromName("NOTDEFINED"), std::nullopt);
  EXPECT_EQ(KxBenchmarkEnum::enumFromName("NOTDEFINED"), std::nullopt);
  EXPECT_EQ(KxConstraintEnum::enumFromName("hard"), std::nullopt);
  EXPECT_EQ(KxObjectiveEnum::enumNames().size(), 13u);
  EXPECT_EQ(KxObjectiveEnum::enumNames().back(), "NOTDEFINED");
  EXPECT_EQ(KxArithmeticOperatorEnum::enumFromName("MULTIPLY"), KxArithmeticOperatorEnum::Enum::MULTIPLY);
  EXPECT_EQ(KxArithmeticOperatorEnum::enumFromName("NOTDEFINED"), std::nullopt);
  EXPECT_EQ(KxRecurrenceTypeEnum::enumFromName("NOTDEFINED"), std::nullopt);
  EXPECT_EQ(KxDataOriginEnum::enumFromName("USERDEFINED"), KxDataOriginEnum::Enum::USERDEFINED);

  KxAddressTypeEnum purpose;
  // The explicit length 6 covers HOME, the NUL and the x. Without it the string would be built
  // from the literal only up to the NUL, and the part behind it would never reach the reader.
  EXPECT_TRUE(purpose.setFromString(std::string("HOME\0x", 6)));  // read up to the first NUL
  EXPECT_EQ(purpose.getLocalValue(), LocalValue("HOME"));
  // The refused text differs from the stored one just in case, and the next line checks that the
  // earlier HOME survives the failed call.
  EXPECT_FALSE(purpose.setFromString("Home"));
  EXPECT_EQ(purpose.getLocalValue(), LocalValue("HOME"));
}

// --- Text setters ---------------------------------------------------------------------

// Optional attributes, lists and selects that a text cannot be read into stay
// as they were (a failed read changes nothing); what can be read is stored.
TEST(ActorDepartures, TextThatCannotBeReadLeavesTheAttributeAsItWas) {
  // A row states both what the setter returns and what the attribute holds afterwards, so a setter
  // that reports failure but has already changed the value is caught.
  struct Case {
    char const* ifcName;
    char const* attribute;
    char const* text;
    bool taken;
    LocalValue after;  // the attribute's value afterwards, on a fresh object
  };
  // Unset means that the attribute exists and has no value. An unknown attribute name reads as
  // Nothing instead, as a row of the next table shows.
  LocalValue const unset{details::Unset{}};
  // Written forms are not always readable again: a list of texts is written with parentheses, yet
  // "(Anne)" is refused for MiddleNames. Integers are read up to the first character that does not
  // fit, so "7 days" gives 7. The text 2147483648 is one more than the largest signed 32-bit
  // integer and is refused, not cut down. For TimeStamp the empty text is a proper value; it
  // equals the fresh state, so only the return value shows that it was taken.
  Case const cases[] = {
      {"IfcPostalAddress", "Purpose", "HOME", true, LocalValue("HOME")},
      {"IfcPerson", "MiddleNames", "(Anne)", false, unset},
      {"IfcApproval", "RequestingApproval", "Person(#5)", false, unset},
      {"IfcApproval", "RequestingApproval", "Robot(x)", false, unset},
      {"IfcAppliedValue", "AppliedValue", "Reference(x)", false, unset},
      {"IfcAppliedValue", "AppliedValue", "MeasureValue(2.5)", false, unset},
      {"IfcMetric", "DataValue", "LengthMeasure(2.5)", false, unset},
      {"IfcMetric", "ConstraintGrade", "HARD", true, LocalValue("HARD")},
      {"IfcLagTime", "DurationType", "WORKTIME", true, LocalValue("WORKTIME")},
      {"IfcLagTime", "DataOrigin", "MEASURED", true, LocalValue("MEASURED")},
      {"IfcResourceTime", "IsOverAllocated", "true", true, LocalValue(true)},
      {"IfcRecurrencePattern", "Interval", "7 days", true, LocalValue(std::int64_t{7})},
      {"IfcRecurrencePattern", "Occurrences", "2147483648", false, unset},
      {"IfcIrregularTimeSeriesValue", "TimeStamp", "", true, LocalValue("")},
      {"IfcApprovalRelationship", "Name", "board", true, LocalValue("board")},
      {"IfcCostValue", "Category", "labour", true, LocalValue("labour")},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute + " <- " + c.text);
    auto const object = make(c.ifcName);
    ASSERT_TRUE(object);
    // Declared inside the loop, so each row has a recorder of its own that lives through both
    // checks and ends with the row.
    zol::assert::ScopedRecorder recorder;
    // The name comes first and the text second here, while setLocalValue takes the value first and
    // the name second.
    EXPECT_EQ(object->setAttributeFromString(c.attribute, c.text), c.taken);
    EXPECT_TRUE(object->getLocalValue(c.attribute) == c.after);
  }
}

// --- Values by identifier -------------------------------------------------------------

// Each kind takes exactly its own alternative; what it refuses (an unknown
// enumerator, an object of another class, an element of another kind)
// leaves the attribute as it was.
TEST(ActorDepartures, ValuesAreTakenOnlyInTheirOwnAlternative) {
  struct Case {
    char const* ifcName;
    char const* attribute;
    LocalValue value;
    bool taken;
    LocalValue after;  // on a fresh object
  };
  LocalValue const unset{details::Unset{}};
  // Made once and kept in a variable because the accepted Components row needs the same object as
  // input and as expected result.
  auto const cost = make("IfcCostValue");
  // A real that carries the name of its measure type. ListValues holds selects, and the plain 2.0
  // without such a name is refused there although the number is the same.
  LocalValue const typedReal = withTypeName(LocalValue(2.0), "IfcLengthMeasure");
  // Lists are taken whole or not at all: a cost value followed by a person leaves Components unset
  // instead of storing the first element. Numbers are not converted, so the integer 2 is refused
  // for a real and the rate stays 0.0, and a logical true is not a boolean true. The kind is
  // checked but not the range, which is why day 40 is taken. Names depend on case, so
  // "description" is unknown and reads as Nothing. Inverse attributes refuse even an empty list.
  Case const cases[] = {
      {"IfcActorRole", "Role", LocalValue("ARCHITECT"), true, LocalValue("ARCHITECT")},
      {"IfcActorRole", "Role", LocalValue("Architect"), false, LocalValue("USERDEFINED")},
      {"IfcAppliedValue", "ArithmeticOperator", LocalValue("MODULO"), true, LocalValue("MODULO")},
      {"IfcAppliedValue", "ArithmeticOperator", LocalValue("POWER"), false, unset},
      {"IfcAppliedValue", "ArithmeticOperator", unset, true, unset},
      {"IfcAppliedValue", "Components", listOf({entity(cost), entity(make("IfcPerson"))}), false, unset},
      {"IfcAppliedValue", "Components", listOf({entity(cost)}), true, listOf({entity(cost)})},
      {"IfcCurrencyRelationship", "ExchangeRate", LocalValue(std::int64_t{2}), false, LocalValue(0.0)},
      {"IfcCurrencyRelationship", "ExchangeRate", LocalValue(-1.5), true, LocalValue(-1.5)},
      {"IfcRecurrencePattern", "DayComponent", integers({1, 15, 40}), true, integers({1, 15, 40})},
      {"IfcRecurrencePattern", "DayComponent", listOf({LocalValue(std::int64_t{1}), LocalValue(2.0)}), false, unset},
      {"IfcPerson", "MiddleNames", listOf({}), true, listOf({})},
      {"IfcPostalAddress", "Description", LocalValue("front"), true, LocalValue("front")},
      {"IfcPostalAddress", "description", LocalValue("front"), false, LocalValue(details::Nothing{})},
      {"IfcCostValue", "Name", LocalValue("fee"), true, LocalValue("fee")},
      {"IfcOrganizationRelationship", "Name", LocalValue("owns"), true, LocalValue("owns")},
      {"IfcResourceTime", "IsOverAllocated", LocalValue(zol::LogicalValue::True), false, unset},
      {"IfcResourceTime", "IsOverAllocated", LocalValue(true), true, LocalValue(true)},
      {"IfcIrregularTimeSeriesValue", "ListValues", listOf({typedReal, LocalValue(2.0)}), false, listOf({})},
      {"IfcIrregularTimeSeriesValue", "ListValues", listOf({typedReal}), true, listOf({typedReal})},
      {"IfcLagTime", "DurationType", LocalValue("ELAPSEDTIME"), true, LocalValue("ELAPSEDTIME")},
      {"IfcPostalAddress", "OfPerson", listOf({}), false, listOf({})},
      {"IfcApproval", "Relates", listOf({}), false, listOf({})},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute);
    // A new object for each row keeps the rows independent, and the expected value of a refused
    // row is then simply the fresh state.
    auto const object = make(c.ifcName);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->setLocalValue(c.value, c.attribute), c.taken);
    EXPECT_TRUE(object->getLocalValue(c.attribute) == c.after);
  }
}

// --- Comparison with skipped attributes -------------------------------------------

TEST(ActorDepartures, SkippedAttributesAreLeftOutOfTheComparison) {
  using resource::approval::KxResourceApprovalRelationship;
  using resource::cost::KxCostValue;
  auto const a = std::make_shared<KxCostValue>();
  auto const b = std::make_shared<KxCostValue>();
  // The two cost values differ in Name and in nothing else, so leaving out that one attribute must
  // make them equal.
  a->setName("fee");
  b->setName("tax");
  auto const skipName = skipping("Name");
  // A predicate that returns false skips nothing, so this is the full comparison and finds the
  // different names.
  EXPECT_FALSE(a->areEqualSkipAttributes(*b, [](SkipAttributeParams const&) { return false; }));
  EXPECT_TRUE(a->areEqualSkipAttributes(*b, skipName));
  // With nothing skipped, "fee" comes before "tax" because f is less than t.
  EXPECT_TRUE(a->isLessThanSkipAttributes(*b, [](SkipAttributeParams const&) { return false; }));

  // The predicate is asked about each attribute once, base part first, in
  // schema order (RelatedResourceObjects before RelatingApproval here).
  auto const left = std::make_shared<KxResourceApprovalRelationship>();
  // Both relationships are left fresh and therefore equal. No attribute can end the comparison
  // early, so the predicate is asked about the last one too, and the result of "less than" is
  // false.
  auto const right = std::make_shared<KxResourceApprovalRelationship>();
  using Asked = std::vector<std::pair<KxBase const*, std::string>>;
  Asked asked;
  EXPECT_FALSE(left->isLessThanSkipAttributes(*right, [&](SkipAttributeParams const& p) {
    // The name is copied into a string of its own, so the record does not depend on the parameter
    // object after the call. The object is recorded as well, to show that the one reported is the
    // left side, on which the comparison was called.
    asked.emplace_back(p.comparedObject, std::string(p.attributeName));
    return false;
  }));
  // The extra parentheses are needed because the preprocessor would otherwise split the braced
  // list at its commas into several macro arguments. Comparing the complete list also catches an
  // attribute that is asked about twice or left out.
  EXPECT_EQ(asked, (Asked{{left.get(), "Name"},
                          {left.get(), "Description"},
                          {left.get(), "RelatedResourceObjects"},
                          {left.get(), "RelatingApproval"}}));
}
