// The actor, applied-value and metric-value selects: every alternative
// written and read back as an attribute value, the names they answer to, what
// a move leaves in the source, their order, and the same selects seen through
// the attributes that hold them (values, text, walks, order and copies).

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KxBase.h"
#include "LocalValues.h"
#include "Resource/Actor/KxActorSelect.h"
#include "Resource/Actor/KxOrganization.h"
#include "Resource/Actor/KxPerson.h"
#include "Resource/Actor/KxPersonAndOrganization.h"
#include "Resource/Approval/KxApproval.h"
#include "Resource/Constraint/KxMetric.h"
#include "Resource/Constraint/KxMetricValueSelect.h"
#include "Resource/Constraint/KxReference.h"
#include "Resource/Cost/KxAppliedValue.h"
#include "Resource/Cost/KxAppliedValueSelect.h"
#include "Resource/Cost/KxCostValue.h"
#include "Resource/DateTime/KxRegularTimeSeries.h"
#include "Resource/Measure/KxMeasureValue.h"
#include "Resource/Measure/KxMeasureWithUnit.h"
#include "Resource/Measure/KxValue.h"
#include "Resource/Utility/KxTable.h"
#include "zol/Core/Exception.h"

using namespace zol::kx;
using resource::actor::KxActorSelect;
using resource::actor::KxOrganization;
using resource::actor::KxPerson;
using resource::actor::KxPersonAndOrganization;
using resource::approval::KxApproval;
using resource::constraint::KxMetric;
using resource::constraint::KxMetricValueSelect;
using resource::constraint::KxReference;
using resource::cost::KxAppliedValue;
using resource::cost::KxAppliedValueSelect;
using resource::cost::KxCostValue;
using resource::datetime::KxRegularTimeSeries;
using resource::measure::KxLengthMeasure;
using resource::measure::KxMeasureValue;
using resource::measure::KxMeasureWithUnit;
using resource::measure::KxValue;
using resource::utility::KxTable;

namespace {

using testsupport::withTypeName;

// Used in two roles below: as input that should clear or be refused, and as the expected reading
// of a select that holds nothing.
LocalValue const unset{details::Unset{}};

// A length sits two levels deep: the measure is wrapped in a KxMeasureValue and that in a KxValue.
// The selects under test add a further level around it.
KxValue length(double metres) { return KxValue(KxMeasureValue(KxLengthMeasure(metres))); }

// Checks both directions, since an operator< that returned true for any pair would pass the first
// line alone.
template <typename S>
void expectOrderedBefore(S const& lower, S const& higher) {
  EXPECT_TRUE(lower < higher);
  EXPECT_FALSE(higher < lower);
}

/// Each object value is taken into the alternative of its class and read
/// back as the same object without type name; the select's name for that
/// alternative is given.
template <typename S>
void expectObjectAlternatives(std::vector<std::pair<std::shared_ptr<KxBase>, char const*>> const& objects) {
  // A new select is made for each object, so no alternative can be left over from the object
  // before. The trace adds the expected name to a failure message.
  for (auto const& [object, name] : objects) {
    SCOPED_TRACE(name);
    S select;
    ASSERT_TRUE(select.setLocalValue(LocalValue(object)));
    EXPECT_STREQ(S::nameFromEnum(select.type()), name);
    // Compares addresses, so a select that held a copy of the object would fail.
    EXPECT_EQ(select.getEntity(), object.get());
    LocalValue const read = select.getLocalValue();
    EXPECT_EQ(read, LocalValue(object));
    EXPECT_EQ(read.typeName(), std::nullopt);
    EXPECT_EQ(select.getAsString(true), std::nullopt);  // objects have no text
  }
}

/// Values a select refuses leave it as it was.
template <typename S>
void expectRefused(S select, std::vector<LocalValue> const& values) {
  // The select is taken by value, so the caller's own is untouched. It is checked after each
  // refusal, which ties a change to the value that caused it.
  for (LocalValue const& value : values) {
    S const before = select;
    EXPECT_FALSE(select.setLocalValue(value));
    // Neither being less than the other stands in for equality, which covers the held object or
    // value as well as the alternative.
    EXPECT_FALSE(select < before || before < select);
    EXPECT_EQ(select.type(), before.type());
  }
}

}  // namespace

// --- The actor select ---------------------------------------------------------------

TEST(ActorSelects, ActorSelectHoldsEachActorAndNothingElse) {
  expectObjectAlternatives<KxActorSelect>({{std::make_shared<KxOrganization>(), "Organization"},
                                           {std::make_shared<KxPerson>(), "Person"},
                                           {std::make_shared<KxPersonAndOrganization>(), "PersonAndOrganization"}});
  // Four kinds of misfit: no value, an object of another class, a null object, and a number whose
  // type name belongs to a measure. The select starts out holding a person, so an unwanted reset
  // would show.
  expectRefused(KxActorSelect(std::make_shared<KxPerson>()),
                {unset, LocalValue(std::make_shared<KxApproval>()), LocalValue(std::shared_ptr<KxBase>()),
                 withTypeName(LocalValue(2.5), "IfcLengthMeasure")});
  EXPECT_EQ(KxActorSelect().getLocalValue(), unset);
  EXPECT_STREQ(KxActorSelect::nameFromEnum(KxActorSelect::Types::NotSet), "NotSet");
  EXPECT_EQ(KxActorSelect::enumFromName("NotSet"), KxActorSelect::Types::NotSet);
  // The names are the bare ones, without the "Ifc" prefix that value type names carry.
  EXPECT_EQ(KxActorSelect::enumFromName("IfcPerson"), std::nullopt);
  // A null name is answered like an unknown one.
  EXPECT_EQ(KxActorSelect::enumFromName(nullptr), std::nullopt);
}

// Actors are objects, and text cannot name one. Reading from text therefore fails for each form
// tried here, while choosing an alternative by name works and drops what was held.
TEST(ActorSelects, ActorSelectNamesAnAlternativeButReadsNoValueFromText) {
  auto const firm = std::make_shared<KxOrganization>();
  KxActorSelect select(firm);
  // Names are matched with their case, so "person" is unknown, and the organisation held before is
  // kept.
  EXPECT_FALSE(select.setTypeFromString("person"));
  EXPECT_EQ(select.getEntity(), firm.get());
  // A failed read leaves the select as it was.
  for (char const* text : {"Person(#12)", "Person", "Robot(x)", "Person(#12"}) {
    EXPECT_FALSE(select.setFromString(text)) << text;
    EXPECT_EQ(select.getEntity(), firm.get()) << text;
  }
  // Refused even without an alternative's name in front of it.
  EXPECT_FALSE(select.setValueOnTypeFromString("#12"));
  // Naming an alternative is what setTypeFromString is for: it switches.
  EXPECT_TRUE(select.setTypeFromString("Person"));
  // The switch keeps nothing of the organisation: the alternative is Person, but without an
  // object.
  EXPECT_EQ(select.type(), KxActorSelect::Types::Person);
  EXPECT_EQ(select.getEntity(), nullptr);
  // A chosen alternative without an object reads as a null object. That differs from the unset
  // value, which is what a select with no alternative gives.
  EXPECT_EQ(select.getLocalValue(), LocalValue(std::shared_ptr<KxBase>()));
}

// Move construction empties the source; move assignment leaves it on its
// alternative with an empty object, for all three selects.
TEST(ActorSelects, MovesLeaveTheSourceAsTheirKindSays) {
  {
    KxActorSelect source(std::make_shared<KxPerson>());
    // The sources are looked at after being moved from on purpose; what they hold then is a
    // promised result here, not an accident. The new select is const so that later uses have to
    // copy from it.
    KxActorSelect const built(std::move(source));
    EXPECT_EQ(source.type(), KxActorSelect::Types::NotSet);
    KxActorSelect assigned;
    assigned = KxActorSelect(built);
    KxActorSelect from(built);
    assigned = std::move(from);
    // After move assignment the source still says Person but has no object, unlike the
    // move-constructed case above, where it says NotSet.
    EXPECT_EQ(from.type(), KxActorSelect::Types::Person);
    EXPECT_EQ(from.getEntity(), nullptr);
    // Copies of a select share the object: built, the copy made from it and the target of the move
    // all refer to the same person.
    EXPECT_EQ(assigned.getEntity(), built.getEntity());
  }
  {
    KxAppliedValueSelect source(std::make_shared<KxReference>());
    KxAppliedValueSelect const built(std::move(source));
    EXPECT_EQ(source.type(), KxAppliedValueSelect::Types::NotSet);
    KxAppliedValueSelect from(built), assigned;
    // The same two outcomes as for the actor select, with the source left on Reference.
    assigned = std::move(from);
    EXPECT_EQ(from.type(), KxAppliedValueSelect::Types::Reference);
    EXPECT_EQ(from.getEntity(), nullptr);
    KxAppliedValueSelect value(length(2.0));
    assigned = std::move(value);
    EXPECT_EQ(value.type(), KxAppliedValueSelect::Types::Value);
    // For a value alternative the emptiness lies one level further in: the outer select remains on
    // Value, and the KxValue inside has become NotSet.
    EXPECT_EQ(value.Value().type(), KxValue::Types::NotSet);
    EXPECT_EQ(assigned.getAsString(false), "2.000000");
  }
  {
    KxMetricValueSelect source(std::make_shared<KxTable>());
    KxMetricValueSelect const built(std::move(source));
    EXPECT_EQ(source.type(), KxMetricValueSelect::Types::NotSet);
    KxMetricValueSelect from(built), assigned;
    assigned = std::move(from);
    // A table shows the same rule for the third select: the alternative stays and the object goes
    // to the target.
    EXPECT_EQ(from.type(), KxMetricValueSelect::Types::Table);
    EXPECT_EQ(from.getEntity(), nullptr);
    EXPECT_EQ(assigned.getEntity(), built.getEntity());
  }
}

// --- Value-bearing selects ---------------------------------------------------------

TEST(ActorSelects, AppliedValueSelectReadsAndWritesEveryAlternative) {
  expectObjectAlternatives<KxAppliedValueSelect>(
      {{std::make_shared<KxMeasureWithUnit>(), "MeasureWithUnit"}, {std::make_shared<KxReference>(), "Reference"}});
  KxAppliedValueSelect select;
  // The type name decides which alternative a plain number goes into, so it has to be set; the
  // bare 2.5 is refused further down.
  ASSERT_TRUE(select.setLocalValue(withTypeName(LocalValue(2.5), "IfcLengthMeasure")));
  EXPECT_EQ(select.type(), KxAppliedValueSelect::Types::Value);
  EXPECT_EQ(select.getLocalValue(), withTypeName(LocalValue(2.5), "IfcLengthMeasure"));
  EXPECT_EQ(select.getAsString(false), "2.500000");
  // The flag asks for the type in front of the text. It appears as LengthMeasure, without the
  // prefix that the value's type name has.
  EXPECT_EQ(select.getAsString(true), "LengthMeasure(2.500000)");
  // A table is refused here although the metric value select has an alternative for it, so the two
  // selects cannot be fed from the same set of objects.
  expectRefused(select, {unset, LocalValue(2.5), LocalValue(std::make_shared<KxPerson>()),
                         LocalValue(std::make_shared<KxTable>())});

  EXPECT_EQ(KxAppliedValueSelect::enumFromName("Value"), KxAppliedValueSelect::Types::Value);
  EXPECT_EQ(KxAppliedValueSelect::enumFromName("IfcValue"), std::nullopt);
  // The names of the value's own alternatives choose the Value alternative.
  EXPECT_TRUE(select.setTypeFromString("MeasureValue"));
  // The name reached through the outer select into the inner value, which now stands on
  // MeasureValue.
  EXPECT_EQ(select.Value().type(), KxValue::Types::MeasureValue);
  // LengthMeasure lies one level deeper than the value's own alternatives. It is not searched for
  // there, and the failed call leaves the earlier choice in place.
  EXPECT_FALSE(select.setTypeFromString("LengthMeasure"));
  EXPECT_EQ(select.Value().type(), KxValue::Types::MeasureValue);
  select.set(KxAppliedValueSelect::Types::Reference);
  // Reading the value while the select stands on Reference must throw. ADD_FAILURE catches the
  // case where it returns, since the handler would then be skipped and the test would pass.
  try {
    (void)select.Value();
    ADD_FAILURE() << "Value() of a reference";
  } catch (zol::exception const& e) {
    EXPECT_STREQ(e.what(), "Not of correct type");
  }
}

TEST(ActorSelects, MetricValueSelectReadsAndWritesEveryAlternative) {
  // Objects of derived classes go to the alternative of their base: a cost value is held as
  // AppliedValue and a regular time series as TimeSeries.
  expectObjectAlternatives<KxMetricValueSelect>({{std::make_shared<KxCostValue>(), "AppliedValue"},
                                                 {std::make_shared<KxMeasureWithUnit>(), "MeasureWithUnit"},
                                                 {std::make_shared<KxReference>(), "Reference"},
                                                 {std::make_shared<KxTable>(), "Table"},
                                                 {std::make_shared<KxRegularTimeSeries>(), "TimeSeries"}});
  KxMetricValueSelect select;
  // Text with a type name takes the same way into the value alternative as a number does.
  ASSERT_TRUE(select.setLocalValue(withTypeName(LocalValue("ok"), "IfcLabel")));
  EXPECT_STREQ(KxMetricValueSelect::nameFromEnum(select.type()), "Value");
  EXPECT_EQ(select.getLocalValue().typeName(), "IfcLabel");
  EXPECT_EQ(select.getAsString(true), "Label(ok)");
  // This select has no alternative for a person, and a null object is refused too, so the label is
  // still held afterwards.
  expectRefused(select, {unset, LocalValue(std::make_shared<KxPerson>()), LocalValue(std::shared_ptr<KxBase>())});
  EXPECT_EQ(KxMetricValueSelect::enumFromName("TimeSeries"), KxMetricValueSelect::Types::TimeSeries);
  EXPECT_EQ(KxMetricValueSelect::enumFromName("IfcTimeSeries"), std::nullopt);
  EXPECT_STREQ(KxMetricValueSelect::nameFromEnum(KxMetricValueSelect::Types::Table), "Table");
}

// Alternatives order as listed, NotSet last; an alternative without its
// object before one with it; values by their own order.
TEST(ActorSelects, SelectsOrderByAlternativeThenHeldObjectOrValue) {
  expectOrderedBefore(KxActorSelect(std::make_shared<KxOrganization>()), KxActorSelect(std::make_shared<KxPerson>()));
  expectOrderedBefore(KxActorSelect(std::make_shared<KxPerson>()),
                      KxActorSelect(std::make_shared<KxPersonAndOrganization>()));
  // An empty select comes after the last alternative, so sorting puts empty ones at the end.
  expectOrderedBefore(KxActorSelect(std::make_shared<KxPersonAndOrganization>()), KxActorSelect());
  // Both sides are on Person, so the missing object decides.
  expectOrderedBefore(KxActorSelect(KxActorSelect::Types::Person), KxActorSelect(std::make_shared<KxPerson>()));
  // Two empty selects are equivalent; a strict order must not put either first.
  EXPECT_FALSE(KxActorSelect() < KxActorSelect());

  expectOrderedBefore(KxAppliedValueSelect(std::make_shared<KxMeasureWithUnit>()),
                      KxAppliedValueSelect(std::make_shared<KxReference>()));
  // The alternative outweighs the content: any two different alternatives compared here are
  // ordered without a look at what they hold, and only two lengths, 1.0 and 2.0, are ordered by
  // value.
  expectOrderedBefore(KxAppliedValueSelect(std::make_shared<KxReference>()), KxAppliedValueSelect(length(1.0)));
  expectOrderedBefore(KxAppliedValueSelect(length(1.0)), KxAppliedValueSelect(length(2.0)));
  expectOrderedBefore(KxAppliedValueSelect(length(1.0)), KxAppliedValueSelect());

  expectOrderedBefore(KxMetricValueSelect(std::make_shared<KxAppliedValue>()), KxMetricValueSelect(length(1.0)));
  expectOrderedBefore(KxMetricValueSelect(length(1.0)), KxMetricValueSelect());
}

// --- Through the attributes that hold them ----------------------------------------

TEST(ActorSelects, AttributesHoldingSelectsReadWriteWalkAndCopy) {
  auto const metric = std::make_shared<KxMetric>();
  // The attribute was absent before, so the setter has to create the select as well as fill it.
  ASSERT_TRUE(metric->setLocalValue(withTypeName(LocalValue(2.5), "IfcLengthMeasure"), "DataValue"));
  EXPECT_EQ(metric->getLocalValue("DataValue").typeName(), "IfcLengthMeasure");
  EXPECT_EQ(metric->getAttributeAsString("DataValue"), "2.500000");
  EXPECT_TRUE(metric->setLocalValue(unset, "DataValue"));  // an optional select is cleared
  // No value rather than an empty string, so a reader can tell a cleared attribute from empty
  // text.
  EXPECT_EQ(metric->getAttributeAsString("DataValue"), std::nullopt);

  auto const reference = std::make_shared<KxReference>();
  ASSERT_TRUE(metric->setLocalValue(LocalValue(reference), "DataValue"));
  // The attribute is set but holds an object, and objects have no text. No text alone therefore
  // does not mean that the attribute is absent.
  EXPECT_EQ(metric->getAttributeAsString("DataValue"), std::nullopt);
  std::vector<std::string> walked;
  // The walk looks inside the select and reports the object under the name of the attribute that
  // holds it, not under the name of the select's alternative.
  metric->forEachEntity([&](std::shared_ptr<KxBase> const& o, zol::object::PropertyId const& id) {
    EXPECT_EQ(o, reference);
    walked.push_back(id.name);
  }, false);
  // One entry means that the reference is reported once and that no other attribute of this metric
  // leads to an object.
  EXPECT_EQ(walked, (std::vector<std::string>{"DataValue"}));

  // Two metrics that differ only in DataValue order by its alternative.
  auto const byApplied = std::make_shared<KxMetric>();
  byApplied->setDataValue(KxMetricValueSelect(std::make_shared<KxAppliedValue>()));
  auto const byValue = std::make_shared<KxMetric>();
  byValue->setDataValue(KxMetricValueSelect(length(1.0)));
  auto const unsetValue = std::make_shared<KxMetric>();
  EXPECT_TRUE(byApplied->isLessThan(*byValue));
  // A metric without a DataValue comes after one that has it, in line with NotSet being last among
  // the alternatives.
  EXPECT_TRUE(byValue->isLessThan(*unsetValue));
  EXPECT_FALSE(unsetValue->isLessThan(*byValue));

  // Approvals: the requesting actor decides by its alternative; a deep copy
  // copies the actor it holds.
  auto const person = std::make_shared<KxPerson>();
  person->setFamilyName("Smith");
  auto const byPerson = std::make_shared<KxApproval>();
  ASSERT_TRUE(byPerson->setLocalValue(LocalValue(person), "RequestingApproval"));
  auto const byFirm = std::make_shared<KxApproval>();
  byFirm->setRequestingApproval(KxActorSelect(std::make_shared<KxOrganization>()));
  auto const byNobody = std::make_shared<KxApproval>();
  // The order is Organization, Person, then nobody. The firm comes first by its alternative,
  // although the person has a family name and the firm has nothing set.
  EXPECT_TRUE(byFirm->isLessThan(*byPerson));
  EXPECT_TRUE(byPerson->isLessThan(*byNobody));
  EXPECT_EQ(byPerson->getAttributeAsString("RequestingApproval"), std::nullopt);

  auto const copy = std::static_pointer_cast<KxApproval>(byPerson->deepCopy());
  // A plain pointer into the copy, valid as long as copy lives. The cast also confirms that the
  // actor kept its class.
  auto const* copiedPerson = dynamic_cast<KxPerson const*>(copy->RequestingApproval().getEntity());
  ASSERT_NE(copiedPerson, nullptr);
  EXPECT_NE(copiedPerson, person.get());
  EXPECT_EQ(copiedPerson->FamilyName(), "Smith");
  // The two approvals hold different person objects, so equality must compare what the actors
  // contain and not their addresses.
  EXPECT_TRUE(copy->areEqual(*byPerson));

  // An applied value: the value's bare text; an object alternative has none.
  auto const applied = std::make_shared<KxCostValue>();
  applied->setAppliedValue(KxAppliedValueSelect(length(3.0)));
  EXPECT_EQ(applied->getAttributeAsString("AppliedValue"), "3.000000");
  // Replacing the length with an object also takes away the text, so nothing of "3.000000" may be
  // left behind.
  applied->setAppliedValue(KxAppliedValueSelect(std::make_shared<KxMeasureWithUnit>()));
  EXPECT_EQ(applied->getAttributeAsString("AppliedValue"), std::nullopt);
}
