// Ordering and equality of objects by their attributes, with and without a
// skip predicate, and the order of selects.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ContainedWalls.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "DepartureRules.h"
#include "Resource/Geometric Model/KxBlock.h"
#include "Resource/Geometry/KxBSplineCurveWithKnots.h"
#include "Resource/Geometry/KxCircle.h"
#include "Resource/Geometry/KxCompositeCurve.h"
#include "Resource/Geometry/KxCompositeCurveSegment.h"
#include "Resource/Measure/KxMeasureValue.h"
#include "Resource/Measure/KxSimpleValue.h"
#include "Resource/Measure/KxValue.h"
#include "Resource/Presentation Appearance/KxCurveStyle.h"
#include "Shared/Building Elements/KxDoor.h"
#include "Shared/Building Elements/KxWall.h"
#include "Shared/Building Elements/KxWallType.h"

using namespace zol::kx;
using core::kernel::KxRelAggregates;
using core::kernel::KxRoot;
using resource::geometry::KxRepresentationItem;
using shared::buildingelements::KxWall;

namespace {

double const kNaN = std::numeric_limits<double>::quiet_NaN();
double const kInfinity = std::numeric_limits<double>::infinity();

/// -1 when a comes first, 1 when b does, 0 when they are equal; checks that
/// both directions and areEqual agree.
template <typename Root>
int order(Root const& a, Root const& b) {
  bool const less = a.isLessThan(b);
  bool const greater = b.isLessThan(a);
  EXPECT_FALSE(less && greater);
  EXPECT_EQ(a.areEqual(b), !less && !greater);
  EXPECT_EQ(b.areEqual(a), !less && !greater);
  return less ? -1 : greater ? 1 : 0;
}

template <typename Root>
int orderSkipping(Root const& a, Root const& b, SkipPredicate const& skip) {
  bool const less = a.isLessThanSkipAttributes(b, skip);
  bool const greater = b.isLessThanSkipAttributes(a, skip);
  EXPECT_FALSE(less && greater);
  EXPECT_EQ(a.areEqualSkipAttributes(b, skip), !less && !greater);
  return less ? -1 : greater ? 1 : 0;
}

template <typename S>
int selectOrder(S const& a, S const& b) {
  bool const less = a < b;
  bool const greater = b < a;
  EXPECT_FALSE(less && greater);
  return less ? -1 : greater ? 1 : 0;
}

using departures::skipping;

zol::Guid guid(std::uint32_t data1, std::uint8_t lastByte = 0) {
  zol::Guid id;
  id.data1 = data1;
  id.data4[7] = lastByte;
  return id;
}

std::shared_ptr<KxWall> wall(zol::Guid id, std::optional<std::string> name = std::nullopt) {
  auto object = std::make_shared<KxWall>();
  object->setGlobalId(id);
  object->setName(std::move(name));
  return object;
}

}  // namespace

// Objects of different classes order by their IFC class names, byte by byte,
// whatever their attributes hold, and are never equal.
TEST(Ordering, DifferentClassesOrderByClassName) {
  auto const door = std::make_shared<shared::buildingelements::KxDoor>();
  door->setGlobalId(guid(9));
  auto const wallObject = wall(guid(1));
  auto const wallType = std::make_shared<shared::buildingelements::KxWallType>();
  struct RootCase {
    std::shared_ptr<KxRoot> first, second;
  };
  SkipPredicate const skipAll = [](SkipAttributeParams const&) { return true; };
  for (RootCase const& c : {RootCase{door, wallObject}, RootCase{wallObject, wallType}, RootCase{door, wallType}}) {
    SCOPED_TRACE(std::string(c.first->className()) + " < " + c.second->className());
    EXPECT_EQ(order<KxRoot>(*c.first, *c.second), -1);
    EXPECT_EQ(orderSkipping<KxRoot>(*c.first, *c.second, skipAll), -1);
  }
  // "IfcBSplineCurveWithKnots" before "IfcBlock": upper-case letters come before lower-case ones.
  auto const curve = std::make_shared<resource::geometry::KxBSplineCurveWithKnots>();
  curve->setDegree(100);
  auto const block = std::make_shared<resource::geometricmodel::KxBlock>();
  EXPECT_EQ(order<KxRepresentationItem>(*curve, *block), -1);
}

// GlobalIds compare field by field as unsigned numbers; the root class's
// attributes decide before those of the subclasses.
TEST(Ordering, GlobalIdsDecideAndCanBeSkipped) {
  struct Case {
    zol::Guid first, second;
  };
  zol::Guid high = guid(7);
  high.data2 = 0x8000;
  for (Case const& c : {Case{guid(1), guid(2)}, Case{guid(0x7fffffff), guid(0x80000000)}, Case{guid(5, 0x01), guid(5, 0x80)},
                        Case{guid(7), high}}) {
    auto const a = wall(c.first);
    auto const b = wall(c.second);
    a->setPredefinedType(shared::buildingelements::KxWallTypeEnum::USERDEFINED);  // after every other name
    b->setPredefinedType(shared::buildingelements::KxWallTypeEnum::MOVABLE);
    EXPECT_EQ(order<KxRoot>(*a, *b), -1);
    EXPECT_EQ(orderSkipping<KxRoot>(*a, *b, skipping("GlobalId")), 1);  // then PredefinedType decides
    b->setPredefinedType(shared::buildingelements::KxWallTypeEnum::USERDEFINED);
    EXPECT_EQ(orderSkipping<KxRoot>(*a, *b, skipping("GlobalId")), 0);
  }
}

// The predicate reaches the objects behind references, at every depth.
TEST(Ordering, SkipPredicateActsThroughReferences) {
  auto const relation = [](std::shared_ptr<KxWall> relating, std::shared_ptr<KxWall> related) {
    auto object = std::make_shared<KxRelAggregates>();
    object->setGlobalId(guid(3));
    object->setRelatingObject(std::move(relating));
    object->setRelatedObjects({std::move(related)});
    return object;
  };
  auto const a = relation(wall(guid(1), "w"), wall(guid(4), "x"));
  auto const b = relation(wall(guid(2), "w"), wall(guid(4), "x"));
  auto const c = relation(wall(guid(1), "w"), wall(guid(5), "x"));
  EXPECT_EQ(order<KxRoot>(*a, *b), -1);
  EXPECT_EQ(order<KxRoot>(*a, *c), -1);
  EXPECT_EQ(orderSkipping<KxRoot>(*a, *b, skipping("GlobalId")), 0);
  EXPECT_EQ(orderSkipping<KxRoot>(*a, *c, skipping("GlobalId")), 0);
  EXPECT_EQ(orderSkipping<KxRoot>(*a, *b, skipping("Name")), -1);

  // The predicate is asked with the object whose attribute is next: the left
  // one, and the referenced objects on the way down.
  std::vector<std::pair<KxBase const*, std::string>> asked;
  SkipPredicate const record = [&asked](SkipAttributeParams const& params) {
    asked.emplace_back(params.comparedObject, std::string(params.attributeName));
    return false;
  };
  EXPECT_TRUE(a->isLessThanSkipAttributes(*b, record));
  std::vector<std::pair<KxBase const*, std::string>> const expected = {
      {a.get(), "GlobalId"}, {a.get(), "OwnerHistory"}, {a.get(), "Name"}, {a.get(), "Description"},
      {a.get(), "RelatingObject"}, {a->RelatingObject().get(), "GlobalId"}};
  EXPECT_EQ(asked, expected);
}

// Each attribute is asked about once per direction, from the root class down.
TEST(Ordering, SkipPredicateIsAskedOncePerAttributeAndDirection) {
  auto const a = wall(guid(1));
  auto const b = wall(guid(1));
  std::vector<std::pair<KxBase const*, std::string>> asked;
  SkipPredicate const record = [&asked](SkipAttributeParams const& params) {
    asked.emplace_back(params.comparedObject, std::string(params.attributeName));
    return false;
  };
  std::vector<std::string> const attributes = {"GlobalId", "OwnerHistory", "Name",           "Description", "ObjectType",
                                               "ObjectPlacement", "Representation", "Tag", "PredefinedType"};
  EXPECT_FALSE(a->isLessThanSkipAttributes(*b, record));
  std::vector<std::pair<KxBase const*, std::string>> expected;
  for (auto const& name : attributes) expected.emplace_back(a.get(), name);
  EXPECT_EQ(asked, expected);

  asked.clear();
  EXPECT_TRUE(a->areEqualSkipAttributes(*b, record));
  for (auto const& name : attributes) expected.emplace_back(b.get(), name);
  EXPECT_EQ(asked, expected);
}

TEST(Ordering, EmptyPredicateSkipsNothing) {
  auto const base = wall(guid(1), "a");
  for (auto const& other : {wall(guid(1), "a"), wall(guid(2), "a"), wall(guid(1), "b"), wall(guid(0), std::nullopt)}) {
    EXPECT_EQ(orderSkipping<KxRoot>(*base, *other, SkipPredicate()), order<KxRoot>(*base, *other));
  }
}

// Lists of references: the shorter list first whatever it holds, then element
// by element, an empty reference before an object.
TEST(Ordering, ReferenceListsCompareLengthFirst) {
  using Objects = std::vector<std::shared_ptr<core::kernel::KxObjectDefinition>>;
  auto const small = wall(guid(1));
  auto const big = wall(guid(9));
  struct Case {
    Objects first, second;
    int expected;
  };
  for (Case const& c : {Case{{big}, {small, small}, -1}, Case{{nullptr}, {small}, -1}, Case{{nullptr, nullptr}, {nullptr, nullptr}, 0},
                        Case{{small, big}, {small, small}, 1}, Case{{}, {nullptr}, -1}, Case{{small}, {wall(guid(1))}, 0}}) {
    auto const a = std::make_shared<KxRelAggregates>();
    auto const b = std::make_shared<KxRelAggregates>();
    a->setRelatedObjects(c.first);
    b->setRelatedObjects(c.second);
    EXPECT_EQ(order<KxRoot>(*a, *b), c.expected) << c.first.size() << " against " << c.second.size();
  }
}

// Optional values: unset before every set value. Texts compare as unsigned
// bytes, the shorter first.
TEST(Ordering, UnsetOptionalsComeFirstAndTextsCompareAsBytes) {
  struct Case {
    std::optional<std::string> first, second;
    int expected;
  };
  for (Case const& c : {Case{std::nullopt, "", -1}, Case{std::nullopt, std::nullopt, 0}, Case{"", "", 0}, Case{"B", "a", -1},
                        Case{"a", "ab", -1}, Case{"z", "\x80", -1}, Case{"ab", "b", -1}}) {
    EXPECT_EQ(order<KxRoot>(*wall(guid(1), c.first), *wall(guid(1), c.second)), c.expected)
        << c.first.value_or("<unset>") << " against " << c.second.value_or("<unset>");
  }
}

// Selects order by alternative first, NotSet after every alternative.
TEST(Ordering, SelectsOrderByAlternativeThenValue) {
  using resource::presentationappearance::KxCurveStyle;
  using resource::presentationappearance::KxSizeSelect;
  using resource::measure::KxLengthMeasure;
  struct Case {
    KxSizeSelect first, second;
    int expected;
  };
  std::vector<Case> const cases = {
      {KxSizeSelect(KxLengthMeasure(1e9)), KxSizeSelect(), -1},
      {KxSizeSelect(resource::measure::KxDescriptiveMeasure("z")), KxSizeSelect(KxLengthMeasure(-1.0)), -1},
      {KxSizeSelect(KxLengthMeasure(1.0)), KxSizeSelect(KxLengthMeasure(2.0)), -1},
      {KxSizeSelect(KxLengthMeasure(1.0)), KxSizeSelect(KxLengthMeasure(kNaN)), -1},
      {KxSizeSelect(KxLengthMeasure(kNaN)), KxSizeSelect(KxLengthMeasure(kNaN)), 0},
      {KxSizeSelect(), KxSizeSelect(), 0},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(selectOrder(cases[i].first, cases[i].second), cases[i].expected) << i;
    // The same through an attribute: an unset optional select is NotSet and comes last.
    auto const a = std::make_shared<KxCurveStyle>();
    auto const b = std::make_shared<KxCurveStyle>();
    a->setCurveWidth(cases[i].first);
    b->setCurveWidth(cases[i].second);
    EXPECT_EQ(order<resource::presentationappearance::KxPresentationStyle>(*a, *b), cases[i].expected) << i;
  }
}

// A value select orders by its nested alternative first: measures before
// simple values, whatever they hold.
TEST(Ordering, ValueSelectsOrderByNestedAlternative) {
  using resource::measure::KxLabel;
  using resource::measure::KxMeasureValue;
  using resource::measure::KxSimpleValue;
  using resource::measure::KxValue;
  KxValue const length(KxMeasureValue(resource::measure::KxLengthMeasure(1e9)));
  KxValue const upper(KxSimpleValue(KxLabel("B")));
  KxValue const lower(KxSimpleValue(KxLabel("a")));
  EXPECT_EQ(selectOrder(length, upper), -1);
  EXPECT_EQ(selectOrder(upper, lower), -1);
  EXPECT_EQ(selectOrder(lower, KxValue()), -1);
  EXPECT_EQ(selectOrder(lower, KxValue(KxSimpleValue(KxLabel("a")))), 0);
}

// Reals order NaN after every number and equal to NaN, so the order stays a
// strict weak order.
TEST(Ordering, NaNComesAfterEveryNumber) {
  struct Case {
    double first, second;
    int expected;
  };
  for (Case const& c : {Case{1.0, kNaN, -1}, Case{kInfinity, kNaN, -1}, Case{-kInfinity, kNaN, -1}, Case{kNaN, kNaN, 0},
                        Case{-0.0, 0.0, 0}, Case{1.0, 2.0, -1}}) {
    auto const a = std::make_shared<resource::geometry::KxCircle>();
    auto const b = std::make_shared<resource::geometry::KxCircle>();
    a->setRadius(c.first);
    b->setRadius(c.second);
    EXPECT_EQ(order<KxRepresentationItem>(*a, *b), c.expected) << c.first << " against " << c.second;
    // Lists of reals compare element by element with the same rule.
    auto const x = std::make_shared<resource::geometry::KxBSplineCurveWithKnots>();
    auto const y = std::make_shared<resource::geometry::KxBSplineCurveWithKnots>();
    x->setKnots({0.0, c.first});
    y->setKnots({0.0, c.second});
    EXPECT_EQ(order<KxRepresentationItem>(*x, *y), c.expected) << c.first << " against " << c.second;
  }
}

TEST(Ordering, AnObjectEqualsItself) {
  auto const circle = std::make_shared<resource::geometry::KxCircle>();
  circle->setRadius(kNaN);
  EXPECT_TRUE(circle->areEqual(*circle));
  EXPECT_FALSE(circle->isLessThan(*circle));
  int calls = 0;
  SkipPredicate const counting = [&calls](SkipAttributeParams const&) { return ++calls, false; };
  EXPECT_TRUE(circle->areEqualSkipAttributes(*circle, counting));
  EXPECT_FALSE(circle->isLessThanSkipAttributes(*circle, counting));
  EXPECT_EQ(calls, 0);
}

// Comparisons that come back to a pair of objects they are already comparing
// take that pair as equal, so reference cycles end.
TEST(Ordering, ReferenceCyclesTerminate) {
  using resource::geometry::KxCompositeCurve;
  using resource::geometry::KxCompositeCurveSegment;
  struct Ring {
    std::shared_ptr<KxCompositeCurve> outer, inner;
    std::vector<std::shared_ptr<KxCompositeCurveSegment>> segments;
  };
  // outer -> segment -> inner -> segment -> outer
  auto const ring = [](zol::LogicalValue outerValue, zol::LogicalValue innerValue) {
    Ring r{std::make_shared<KxCompositeCurve>(), std::make_shared<KxCompositeCurve>(), {}};
    for (auto const& [curve, parent] : {std::pair{r.outer, r.inner}, std::pair{r.inner, r.outer}}) {
      auto segment = std::make_shared<KxCompositeCurveSegment>();
      segment->setParentCurve(parent);
      curve->setSegments({segment});
      r.segments.push_back(segment);
    }
    r.outer->setSelfIntersect(outerValue);
    r.inner->setSelfIntersect(innerValue);
    return r;
  };
  using L = zol::LogicalValue;
  Ring const same1 = ring(L::False, L::True);
  Ring const same2 = ring(L::False, L::True);
  EXPECT_EQ(order<KxRepresentationItem>(*same1.outer, *same2.outer), 0);
  // The outer pair is met again below the inner pair and counts as equal
  // there, so the inner curves' values decide before the outer ones'.
  Ring const a = ring(L::False, L::True);
  Ring const b = ring(L::True, L::False);
  EXPECT_EQ(order<KxRepresentationItem>(*a.outer, *b.outer), 1);
  EXPECT_EQ(orderSkipping<KxRepresentationItem>(*a.outer, *b.outer, skipping("Transition")), 1);
  EXPECT_EQ(orderSkipping<KxRepresentationItem>(*a.outer, *b.outer, skipping("SelfIntersect")), 0);
  for (Ring const* r : {&same1, &same2, &a, &b})
    for (auto const& segment : r->segments) segment->setParentCurve(nullptr);  // releases the cycle
}

// Storeys that bring more pairs than the comparison memo keeps (a bound of
// 65,536 pairs; each wall brings about a dozen) still compare exactly, and
// the same on every call.
TEST(Ordering, StoreysLargerThanTheComparisonMemoCompareExactly) {
  std::size_t const wallCount = 10000;
  std::vector<std::shared_ptr<KxWall>> firstWalls, secondWalls;
  auto const first = testsupport::containedWalls(wallCount, firstWalls);
  auto const second = testsupport::containedWalls(wallCount, secondWalls);
  EXPECT_TRUE(first->areEqual(*second));
  EXPECT_FALSE(first->isLessThan(*second));
  EXPECT_FALSE(second->isLessThan(*first));

  // The last wall is compared last: the memo has overflowed before it.
  secondWalls.back()->setName(std::string("Changed"));  // before "Wall"
  for (int call = 0; call < 2; ++call) {
    SCOPED_TRACE(call);
    EXPECT_FALSE(first->areEqual(*second));
    EXPECT_TRUE(second->isLessThan(*first));
    EXPECT_FALSE(first->isLessThan(*second));
  }
}
