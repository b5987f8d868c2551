// The B-spline curves and surfaces, plain and rational, through the generic
// object interface: which attributes are listed, required, enumerated or
// presented, how they read and write as text and as local values (lists of
// lists included), how two objects order, what a copy and a walk see. Then
// the members of the form and knot-type enumerations.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Data.h"
#include "KxFactory.h"
#include "KxVisitor.h"
#include "Property.h"
#include "Resource/Geometry/KxBSplineCurveForm.h"
#include "Resource/Geometry/KxBSplineSurfaceForm.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxKnotType.h"
#include "Resource/Geometry/KxRationalBSplineCurveWithKnots.h"
#include "Resource/Geometry/KxRationalBSplineSurfaceWithKnots.h"
#include "zol/Core/Assert/Assert.h"

#include "DepartureRules.h"

using namespace zol::kx;
using namespace zol::kx::resource::geometry;
using details::Unset;
using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;
using namespace departures;

namespace {

// These names do double duty: make() creates an object from one, and the test tables use them to
// say which class a row is about. A rational object also casts to the plain class with knots, so
// attributes of the bases can be tested through either name.
constexpr char curve[] = "IfcBSplineCurveWithKnots";
constexpr char rationalCurve[] = "IfcRationalBSplineCurveWithKnots";
constexpr char surface[] = "IfcBSplineSurfaceWithKnots";
constexpr char rationalSurface[] = "IfcRationalBSplineSurfaceWithKnots";

// Each call makes a new object, so two points with equal coordinates still differ by address. The
// copy and walk tests rely on that to tell identity from equality.
std::shared_ptr<KxCartesianPoint> pointAt(double x, double y, double z) {
  auto point = std::make_shared<KxCartesianPoint>();
  point->setCoordinates(details::FixedPoint{{x, y, z}, 3});
  return point;
}

/// An object of the class with every attribute of the B-spline classes away
/// from its initial value: a cubic curve on four points, or a surface on a
/// 2 by 2 grid, with knots, forms and flags (and weights when rational).
std::shared_ptr<KxBase> filled(char const* ifcName) {
  // Tests that expect a refused write start from here and not from make(): on a new object, a
  // write that wrongly reset the attribute to its initial value would look the same as one that
  // left it alone.
  auto object = make(ifcName);
  // The cast succeeds for the rational curve too, so the settings of the bases are written once
  // for both classes and the inner cast adds the weights. For a surface it yields null and the
  // block is skipped.
  if (auto const c = std::dynamic_pointer_cast<KxBSplineCurveWithKnots>(object)) {
    c->setDegree(3);
    c->setControlPointsList({pointAt(0, 0, 0), pointAt(1, 1, 0), pointAt(2, 1, 0), pointAt(3, 0, 0)});
    c->setCurveForm(KxBSplineCurveForm::POLYLINE_FORM);
    c->setClosedCurve(zol::LogicalValue::True);
    // The numbers fit together as a clamped cubic: four points plus degree 3 plus 1 make 8 knots
    // counted with multiplicity, which is 4 + 4. There is one multiplicity for each knot value and
    // one weight for each point.
    c->setKnotMultiplicities({4, 4});
    c->setKnots({0.0, 1.0});
    c->setKnotSpec(KxKnotType::PIECEWISE_BEZIER_KNOTS);
    if (auto const r = std::dynamic_pointer_cast<KxRationalBSplineCurveWithKnots>(object))
      r->setWeightsData({1.0, 0.5, 0.5, 1.0});
  }
  if (auto const s = std::dynamic_pointer_cast<KxBSplineSurfaceWithKnots>(object)) {
    s->setUDegree(1);
    s->setVDegree(1);
    // The outer list holds the rows, here two rows of two points. The weights set further down
    // have the same shape, so {1.0, 2.0} goes with the first row. In each direction two points
    // plus degree 1 plus 1 make 4 knots, the sum of the multiplicities 2 and 2.
    s->setControlPointsList({{pointAt(0, 0, 0), pointAt(0, 1, 0)}, {pointAt(1, 0, 0), pointAt(1, 1, 0)}});
    // CopiesOfASurfaceGrid compares a copy against this form by name, and against the knot type
    // set below. Changing either here means changing it there.
    s->setSurfaceForm(KxBSplineSurfaceForm::PLANE_SURF);
    s->setUClosed(zol::LogicalValue::True);
    s->setUMultiplicities({2, 2});
    s->setVMultiplicities({2, 2});
    s->setUKnots({0.0, 1.0});
    s->setVKnots({0.0, 2.0});
    s->setKnotSpec(KxKnotType::UNIFORM_KNOTS);
    if (auto const r = std::dynamic_pointer_cast<KxRationalBSplineSurfaceWithKnots>(object))
      r->setWeightsData({{1.0, 2.0}, {3.0, 4.0}});
  }
  return object;
}

// The order matters as well as the names: FormAndKnotEnumerations compares the whole list with
// enumNames(), and vectors are equal only when they agree place by place.
std::vector<std::string> const curveForms = {"CIRCULAR_ARC",  "ELLIPTIC_ARC",  "HYPERBOLIC_ARC",
                                             "PARABOLIC_ARC", "POLYLINE_FORM", "UNSPECIFIED"};
std::vector<std::string> const knotTypes = {"PIECEWISE_BEZIER_KNOTS", "QUASI_UNIFORM_KNOTS", "UNIFORM_KNOTS",
                                            "UNSPECIFIED"};
// Positions match the numeric values of the enumerators where the last test checks them: counting
// from 0, SURF_OF_REVOLUTION stands at 8 and UNSPECIFIED at 10. A name inserted in the middle
// shifts those after it.
std::vector<std::string> const surfaceForms = {
    "CONICAL_SURF",   "CYLINDRICAL_SURF",         "GENERALISED_CONE",   "PLANE_SURF",    "QUADRIC_SURF", "RULED_SURF",
    "SPHERICAL_SURF", "SURF_OF_LINEAR_EXTRUSION", "SURF_OF_REVOLUTION", "TOROIDAL_SURF", "UNSPECIFIED"};

// These are the reports expected when text is written to an attribute that cannot be read from
// text. One stands for references and one for lists, and the lists of lists in the weights of a
// surface expect the list report too.
RecordedAssert const referenceFromText = recorded(reports::helper::referenceFromText);
RecordedAssert const listFromText = recorded(reports::helper::listFromText);

// --- Rules on new objects --------------------------------------------------------

std::vector<RuleCase> ruleCases() {
  using R = Rule;
  // A row gives the class, the attribute and the rule, then the expected texts and the expected
  // local value where the rule needs them. A value row therefore writes {} to fill the place of
  // the texts. The type of the number counts: a degree is expected as std::int64_t{0}, since
  // integers and reals are different alternatives of LocalValue.
  return {
      // The curve with knots and what it declares.
      {curve, "Degree", R::Listed},
      {curve, "Degree", R::Required},
      {curve, "Degree", R::NotEnumerated},
      {curve, "Degree", R::Text, {"0"}},
      {curve, "Degree", R::Value, {}, LocalValue(std::int64_t{0})},
      {curve, "ControlPointsList", R::NotListed},
      {curve, "ControlPointsList", R::Required},
      {curve, "ControlPointsList", R::ReportedNoText},
      {curve, "ControlPointsList", R::Value, {}, listOf({})},
      {curve, "CurveForm", R::Listed},
      {curve, "CurveForm", R::Enumerated, curveForms},
      {curve, "CurveForm", R::Text, {"UNSPECIFIED"}},
      {curve, "CurveForm", R::Value, {}, LocalValue("UNSPECIFIED")},
      {curve, "ClosedCurve", R::Text, {"false"}},
      {curve, "ClosedCurve", R::Value, {}, LocalValue(zol::LogicalValue::False)},
      {curve, "SelfIntersect", R::Text, {"false"}},
      {curve, "SelfIntersect", R::Required},
      {curve, "KnotMultiplicities", R::Listed},
      {curve, "KnotMultiplicities", R::Text, {"()"}},
      {curve, "KnotMultiplicities", R::NotPresented},
      {curve, "Knots", R::Listed},
      {curve, "Knots", R::Required},
      {curve, "Knots", R::Text, {"()"}},
      {curve, "Knots", R::Value, {}, listOf({})},
      {curve, "Knots", R::NotPresented},
      {curve, "KnotSpec", R::Enumerated, knotTypes},
      {curve, "KnotSpec", R::Text, {"UNSPECIFIED"}},
      // The rational curve: weights of its own; the bases answer the rest,
      // enumerations included.
      {rationalCurve, "WeightsData", R::Listed},
      {rationalCurve, "WeightsData", R::Required},
      {rationalCurve, "WeightsData", R::NotEnumerated},
      {rationalCurve, "WeightsData", R::NotPresented},
      {rationalCurve, "WeightsData", R::Text, {"()"}},
      {rationalCurve, "WeightsData", R::Value, {}, listOf({})},
      {rationalCurve, "CurveForm", R::Enumerated, curveForms},
      {rationalCurve, "KnotSpec", R::Enumerated, knotTypes},
      {rationalCurve, "ControlPointsList", R::NotListed},
      // The surface with knots.
      {surface, "UDegree", R::Listed},
      {surface, "VDegree", R::Text, {"0"}},
      {surface, "VDegree", R::NotPresented},
      {surface, "ControlPointsList", R::NotListed},
      {surface, "ControlPointsList", R::Required},
      {surface, "ControlPointsList", R::ReportedNoText},
      {surface, "ControlPointsList", R::Value, {}, listOf({})},
      {surface, "SurfaceForm", R::Enumerated, surfaceForms},
      {surface, "SurfaceForm", R::Text, {"UNSPECIFIED"}},
      {surface, "UClosed", R::Text, {"false"}},
      {surface, "VClosed", R::Value, {}, LocalValue(zol::LogicalValue::False)},
      {surface, "SelfIntersect", R::Required},
      {surface, "UMultiplicities", R::Text, {"()"}},
      {surface, "VKnots", R::Listed},
      {surface, "VKnots", R::NotEnumerated},
      {surface, "UKnots", R::NotPresented},
      {surface, "KnotSpec", R::Enumerated, knotTypes},
      {surface, "KnotSpec", R::Value, {}, LocalValue("UNSPECIFIED")},
      // The rational surface.
      {rationalSurface, "WeightsData", R::Listed},
      {rationalSurface, "WeightsData", R::Required},
      {rationalSurface, "WeightsData", R::NotPresented},
      {rationalSurface, "WeightsData", R::Text, {"()"}},
      {rationalSurface, "WeightsData", R::Value, {}, listOf({})},
      {rationalSurface, "SurfaceForm", R::Enumerated, surfaceForms},
      {rationalSurface, "KnotSpec", R::Enumerated, knotTypes},
  };
}

}  // namespace

TEST(GeometryBSpline, EachRuleHoldsThroughTheGenericInterface) { checkRules(ruleCases()); }

// Value attributes only, the bases' first, each class's in schema order.
TEST(GeometryBSpline, PropertiesListTheValueAttributesBaseFirst) {
  // ControlPointsList is absent because it holds references and not values; in the schema it
  // stands between Degree and CurveForm. The first four names come from the curve without knots,
  // the last three from the class that adds them.
  std::vector<std::string> const curveProperties = {"Degree", "CurveForm", "ClosedCurve", "SelfIntersect",
                                                    "KnotMultiplicities", "Knots", "KnotSpec"};
  // Here too the control points are left out, after VDegree. Six names come from the surface
  // without knots, then five from the class with knots, with each U attribute ahead of its V
  // partner.
  std::vector<std::string> const surfaceProperties = {"UDegree",         "VDegree",         "SurfaceForm",
                                                      "UClosed",         "VClosed",         "SelfIntersect",
                                                      "UMultiplicities", "VMultiplicities", "UKnots",
                                                      "VKnots",          "KnotSpec"};
  // The list is taken by value, so the name is added to a copy and the plain lists stay as they
  // are for the plain classes. WeightsData goes last because the rational class is the most
  // derived: 7 names become 8 for the curve, 11 become 12 for the surface.
  auto withWeights = [](std::vector<std::string> names) {
    names.push_back("WeightsData");
    return names;
  };
  expectListedInOrder({{curve, curveProperties},
                       {rationalCurve, withWeights(curveProperties)},
                       {surface, surfaceProperties},
                       {rationalSurface, withWeights(surfaceProperties)}});
  // The list needs the object's shared ownership.
  KxRationalBSplineCurveWithKnots loose;
  // The object lives on the stack and no shared_ptr owns it, so asking it for a shared pointer to
  // itself throws. Code that lists properties must hold the object through a shared_ptr first.
  EXPECT_THROW(loose.getLocalProperties(), std::bad_weak_ptr);
}

// Names and descriptions are looked up under the class that declares the
// attribute, whatever the class of the object.
TEST(GeometryBSpline, NamesUseTheKeyOfTheDeclaringClass) {
  // The rational curve shows three levels: WeightsData is keyed by its own class, Knots by the
  // curve with knots and ControlPointsList by the curve below that. Moving an attribute to another
  // class in the hierarchy changes its key.
  expectNamesUnderKeys("bspline", {
                                      {rationalCurve, "WeightsData", "IfcRationalBSplineCurveWithKnots.WeightsData"},
                                      {rationalCurve, "Knots", "IfcBSplineCurveWithKnots.Knots"},
                                      {rationalCurve, "ControlPointsList", "IfcBSplineCurve.ControlPointsList"},
                                      {rationalSurface, "WeightsData", "IfcRationalBSplineSurfaceWithKnots.WeightsData"},
                                      {rationalSurface, "VKnots", "IfcBSplineSurfaceWithKnots.VKnots"},
                                      {surface, "SurfaceForm", "IfcBSplineSurface.SurfaceForm"},
                                  });
}

// --- Writing text ---------------------------------------------------------------

// Numbers, logicals and enumerations are read; lists, lists of lists and
// references are not ("Not implemented"). A read that fails leaves the
// attribute exactly as it was, whatever it held.
TEST(GeometryBSpline, TextWritesTakeValuesAndLeaveRefusedAttributesUnchanged) {
  // A row without a report expects silence. A malformed number, logical or enumerator name is
  // refused with nothing but a false result, whereas a list or reference is refused with a report
  // as well.
  struct Case {
    char const* ifcName;
    char const* attribute;
    char const* text;
    std::optional<std::string> after;  // none: refused
    std::optional<RecordedAssert> report{};
  };
  // Number reading stops at the first character that does not fit, so "5a" gives 5 while "a5" has
  // no leading number and fails. 4294967296 is 2 to the power 32, one more than 32 unsigned bits
  // can hold. The range of a degree is not checked: "-2" is taken. Logical and enumerator texts
  // must match in case.
  std::vector<Case> const cases = {
      {curve, "Degree", "7", "7"},
      {curve, "Degree", "5a", "5"},  // the leading number is read
      {curve, "Degree", "a5", std::nullopt},
      {curve, "Degree", "4294967296", std::nullopt},  // beyond the 32-bit range of the reading
      {curve, "CurveForm", "CIRCULAR_ARC", "CIRCULAR_ARC"},
      {curve, "CurveForm", "circular_arc", std::nullopt},
      {curve, "ClosedCurve", "unknown", "unknown"},
      {curve, "ClosedCurve", "Unknown", std::nullopt},
      {curve, "SelfIntersect", "true", "true"},
      {curve, "KnotSpec", "QUASI_UNIFORM_KNOTS", "QUASI_UNIFORM_KNOTS"},
      {curve, "KnotSpec", "UNIFORM", std::nullopt},
      {curve, "Knots", "(0.000000, 1.000000)", std::nullopt, listFromText},
      {curve, "KnotMultiplicities", "(4, 4)", std::nullopt, listFromText},
      {curve, "ControlPointsList", "()", std::nullopt, referenceFromText},
      {rationalCurve, "Degree", "2", "2"},
      {rationalCurve, "WeightsData", "(1.000000, 0.500000, 0.500000, 1.000000)", std::nullopt, listFromText},
      {rationalCurve, "WeightsData", "", std::nullopt, listFromText},
      {surface, "SurfaceForm", "SURF_OF_REVOLUTION", "SURF_OF_REVOLUTION"},
      {surface, "SurfaceForm", "plane_surf", std::nullopt},
      {surface, "VClosed", "unknown", "unknown"},
      {surface, "VDegree", "-2", "-2"},
      {surface, "UKnots", "(0.000000, 1.000000)", std::nullopt, listFromText},
      {surface, "VMultiplicities", "(2, 2)", std::nullopt, listFromText},
      {surface, "ControlPointsList", "(())", std::nullopt, referenceFromText},
      {rationalSurface, "WeightsData", "((1.000000, 2.000000), (3.000000, 4.000000))", std::nullopt, listFromText},
      {rationalSurface, "UDegree", "3", "3"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute + " <- " + c.text);
    auto const object = filled(c.ifcName);
    // The old value is kept as a local value and not as text, because the control points have no
    // text form to compare.
    LocalValue const before = object->getLocalValue(c.attribute);
    // The recorder starts after the object is filled and its old value read, so reports from that
    // preparation would not be counted. It stays active through the reads below, which means those
    // must not report anything either.
    ScopedRecorder recorder;
    // The result must agree with the table: a row with a text in `after` expects true, a row
    // without one expects false.
    EXPECT_EQ(object->setAttributeFromString(c.attribute, c.text), c.after.has_value());
    if (c.after) {
      // The text read back need not be the text written. For "5a" the write succeeds and the
      // attribute then reads "5".
      EXPECT_EQ(object->getAttributeAsString(c.attribute), c.after);
    } else {
      EXPECT_TRUE(object->getLocalValue(c.attribute) == before);
    }
    // The full list of reports is compared, so a report raised twice or one that nobody expected
    // fails the test just as a missing one does. Accepted writes must leave the list empty.
    std::vector<RecordedAssert> expected;
    if (c.report) expected.push_back(*c.report);
    EXPECT_EQ(recorder.reports(), expected);
  }
}

// --- Writing local values ----------------------------------------------------------

// Each attribute takes its own kind of value only; a list is converted whole
// before it replaces the old one. A refused value (a wrong alternative at any
// depth, the unset value, an enumerator name that names none, an object of
// another class) changes nothing.
TEST(GeometryBSpline, LocalValueWritesTakeTheirKindOnly) {
  // The points differ in z so that a point lost, repeated or put in the wrong place would show
  // when the list is read back.
  auto const p1 = pointAt(0, 0, 1);
  auto const p2 = pointAt(0, 0, 2);
  auto const p3 = pointAt(0, 0, 3);
  // A null pointer with the base type can stand in a list beside real points; it marks an empty
  // place, which is an accepted element, unlike a direction.
  std::shared_ptr<KxBase> const none;
  std::shared_ptr<KxBase> const direction = std::make_shared<KxDirection>();
  // `text` is left out for refused rows and also for accepted control points, which can be set and
  // read as local values but have no text.
  struct Case {
    char const* what;
    char const* ifcName;
    char const* attribute;
    LocalValue value;
    bool accepted;
    std::optional<std::string> text{};  // the text after an accepted write, where it has one
  };
  // No conversion takes place between kinds: 4.0 is no degree and 2.0 no multiplicity, although
  // both are whole. Sizes are not compared, neither between rows nor between attributes. The
  // filled curve has two multiplicities and still takes three knots, and a grid with rows of three
  // and one points is accepted. Several refused lists begin with a valid element, so a list
  // replaced element by element would be caught half changed.
  std::vector<Case> const cases = {
      {"an integer degree", curve, "Degree", LocalValue(std::int64_t{4}), true, "4"},
      {"a real degree", curve, "Degree", LocalValue(4.0), false},
      {"an unset degree", curve, "Degree", LocalValue(Unset{}), false},
      {"a curve form by name", curve, "CurveForm", LocalValue("ELLIPTIC_ARC"), true, "ELLIPTIC_ARC"},
      {"a curve form spelled otherwise", curve, "CurveForm", LocalValue("elliptic_arc"), false},
      {"a knot type that names none", surface, "KnotSpec", LocalValue("NO_KNOTS"), false},
      {"a surface form that names none", surface, "SurfaceForm", LocalValue("PLANE"), false},
      {"an unknown logical", curve, "ClosedCurve", LocalValue(zol::LogicalValue::Unknown), true, "unknown"},
      {"a bool for a logical", curve, "ClosedCurve", LocalValue(true), false},
      {"knots", curve, "Knots", reals({0.0, 0.5, 1.0}), true, "(0.000000, 0.500000, 1.000000)"},
      {"an integer among the knots", curve, "Knots", listOf({LocalValue(0.0), LocalValue(std::int64_t{1})}), false},
      {"multiplicities", curve, "KnotMultiplicities", integers({4, 1, 4}), true, "(4, 1, 4)"},
      {"a real among the multiplicities", curve, "KnotMultiplicities", reals({2.0}), false},
      {"one knot instead of a list", surface, "UKnots", LocalValue(0.5), false},
      {"surface knots", surface, "VKnots", reals({}), true, "()"},
      {"control points with an empty place", curve, "ControlPointsList", entities({p1, none, p2}), true},
      {"a direction among the control points", curve, "ControlPointsList", entities({p1, direction, p2}), false},
      {"a number among the control points", curve, "ControlPointsList", listOf({LocalValue(p1), LocalValue(1.0)}),
       false},
      {"a ragged grid", surface, "ControlPointsList", entityRows({{p1, p2, p3}, {p1}}), true},
      {"a grid row that is no list", surface, "ControlPointsList", listOf({entities({p1}), LocalValue(p2)}), false},
      {"a direction in the grid", surface, "ControlPointsList", entityRows({{p1}, {p2, direction}}), false},
      {"a flat list for the grid", rationalSurface, "ControlPointsList", entities({p1, p2}), false},
      {"curve weights", rationalCurve, "WeightsData", reals({1.0, 0.5, 1.0}), true, "(1.000000, 0.500000, 1.000000)"},
      {"no curve weights", rationalCurve, "WeightsData", listOf({}), true, "()"},
      {"unset curve weights", rationalCurve, "WeightsData", LocalValue(Unset{}), false},
      {"curve weights one level too deep", rationalCurve, "WeightsData", realRows({{1.0}}), false},
      {"surface weights", rationalSurface, "WeightsData", realRows({{1.0, 0.5}, {2.0}}), true,
       "((1.000000, 0.500000), (2.000000))"},
      {"surface weights of different lengths", rationalSurface, "WeightsData", realRows({{1.0, 2.0}, {1.0, 2.0, 3.0}}),
       true, "((1.000000, 2.000000), (1.000000, 2.000000, 3.000000))"},
      {"one empty row of surface weights", rationalSurface, "WeightsData", realRows({{}}), true, "(())"},
      {"a number among the rows of weights", rationalSurface, "WeightsData", listOf({reals({1.0}), LocalValue(2.0)}),
       false},
      {"unset surface weights", rationalSurface, "WeightsData", LocalValue(Unset{}), false},
      {"a base attribute through the rational surface", rationalSurface, "VDegree", LocalValue(std::int64_t{2}), true,
       "2"},
  };
  // Each row gets its own filled object, so an accepted write cannot influence the rows after it
  // and their order in the table is free.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    auto const object = filled(c.ifcName);
    // Read before the write, this is what a refused row must find again. For the list with an
    // integer among the knots that is the filled pair 0.0 and 1.0.
    LocalValue const before = object->getLocalValue(c.attribute);
    EXPECT_EQ(object->setLocalValue(c.value, c.attribute), c.accepted);
    // An accepted value reads back as it was given; a refused one left the old.
    EXPECT_TRUE(object->getLocalValue(c.attribute) == (c.accepted ? c.value : before));
    if (c.text) EXPECT_EQ(object->getAttributeAsString(c.attribute), c.text);
  }
}

// --- Ordering --------------------------------------------------------------------

namespace {

using Writes = std::vector<std::pair<char const*, LocalValue>>;

// Starting from make() and not from filled() leaves the attributes outside `writes` at their
// initial values, so two objects built this way differ just where their writes do.
std::shared_ptr<KxRepresentationItem> built(char const* ifcName, Writes const& writes) {
  auto object = std::dynamic_pointer_cast<KxRepresentationItem>(make(ifcName));
  // A failed write is reported with its attribute name and the loop goes on. The fatal ASSERT_TRUE
  // cannot be used here, because it returns without a value and this function has to return one.
  for (auto const& [attribute, value] : writes) EXPECT_TRUE(object->setLocalValue(value, attribute)) << attribute;
  return object;
}

}  // namespace

// The first attribute that differs decides, bases before the class's own;
// skipping that attribute leaves the two equal.
TEST(GeometryBSpline, OrderFollowsTheFirstDifferingAttribute) {
  // NaN compares false with every number under the plain less-than, which would make it look
  // equivalent to all of them. The row using it demands a definite place, after 1.0.
  double const nan = std::numeric_limits<double>::quiet_NaN();
  auto const origin = pointAt(0, 0, 0);
  auto const right = pointAt(1, 0, 0);
  std::shared_ptr<KxBase> const none;
  // `lower` and `higher` hold the writes for two new objects of the same class. An attribute
  // missing from both has its initial value in both and cannot decide the order.
  struct Case {
    char const* what;
    char const* ifcName;
    Writes lower;
    Writes higher;
    char const* deciding;  // skipping it makes the two equal; null: not so
  };
  // Two ways of comparing lists appear. Control points go by count first: one point at x = 1 comes
  // before two at the origin, although its first point is the greater. Numbers go by the first
  // difference: (1, 3, 3) comes before (2, 2) although it is longer, and length decides only when
  // one list is a prefix of the other. For a grid the number of rows comes before their length, so
  // two rows of three precede three rows of two.
  std::vector<Case> const cases = {
      {"lower degree", curve, {{"Degree", LocalValue(std::int64_t{2})}}, {{"Degree", LocalValue(std::int64_t{3})}},
       "Degree"},
      {"fewer control points", curve, {{"ControlPointsList", entities({right})}},
       {{"ControlPointsList", entities({origin, origin})}}, "ControlPointsList"},
      {"an empty place before a point", curve, {{"ControlPointsList", entities({none})}},
       {{"ControlPointsList", entities({origin})}}, "ControlPointsList"},
      {"control points by their coordinates", curve, {{"ControlPointsList", entities({origin})}},
       {{"ControlPointsList", entities({right})}}, "ControlPointsList"},
      {"unknown closure before false", curve, {{"ClosedCurve", LocalValue(zol::LogicalValue::Unknown)}},
       {{"ClosedCurve", LocalValue(zol::LogicalValue::False)}}, "ClosedCurve"},
      {"multiplicities by their first difference", curve, {{"KnotMultiplicities", integers({1, 3, 3})}},
       {{"KnotMultiplicities", integers({2, 2})}}, "KnotMultiplicities"},
      {"multiplicities that are a prefix", curve, {{"KnotMultiplicities", integers({1, 2})}},
       {{"KnotMultiplicities", integers({1, 2, 0})}}, "KnotMultiplicities"},
      {"knots that are a prefix", curve, {{"Knots", reals({0.0, 1.0})}}, {{"Knots", reals({0.0, 1.0, 2.0})}},
       "Knots"},
      // Reals order strictly: a knot that is no number comes after every number.
      {"a knot that is no number", curve, {{"Knots", reals({0.0, 1.0})}}, {{"Knots", reals({0.0, nan})}}, "Knots"},
      {"knot type by enumerator", curve, {{"KnotSpec", LocalValue("PIECEWISE_BEZIER_KNOTS")}},
       {{"KnotSpec", LocalValue("UNIFORM_KNOTS")}}, "KnotSpec"},
      {"weights by their first difference", rationalCurve, {{"WeightsData", reals({1.0, 2.0})}},
       {{"WeightsData", reals({1.0, 3.0})}}, "WeightsData"},
      {"weights that are a prefix", rationalCurve, {{"WeightsData", reals({1.0})}},
       {{"WeightsData", reals({1.0, 0.5})}}, "WeightsData"},
      {"a base attribute before the weights", rationalCurve,
       {{"Degree", LocalValue(std::int64_t{1})}, {"WeightsData", reals({9.0})}},
       {{"Degree", LocalValue(std::int64_t{2})}, {"WeightsData", reals({1.0})}}, nullptr},
      {"a grid of fewer rows", surface, {{"ControlPointsList", entityRows({{origin, origin, origin}, {origin, origin, origin}})}},
       {{"ControlPointsList", entityRows({{right, right}, {right, right}, {right, right}})}}, "ControlPointsList"},
      {"surface form by enumerator", surface, {{"SurfaceForm", LocalValue("PLANE_SURF")}},
       {{"SurfaceForm", LocalValue("SPHERICAL_SURF")}}, "SurfaceForm"},
      {"V closure after U", surface,
       {{"UClosed", LocalValue(zol::LogicalValue::False)}, {"VClosed", LocalValue(zol::LogicalValue::True)}},
       {{"UClosed", LocalValue(zol::LogicalValue::True)}, {"VClosed", LocalValue(zol::LogicalValue::False)}}, nullptr},
      {"surface weights by their rows", rationalSurface, {{"WeightsData", realRows({{1.0}, {1.0, 5.0}})}},
       {{"WeightsData", realRows({{1.0}, {2.0}})}}, "WeightsData"},
  };
  // In the two rows without a deciding attribute, the later attribute points the other way. Degree
  // 1 with weight 9.0 must still come before degree 2 with weight 1.0, which proves that the base
  // attribute is looked at first.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    auto const lower = built(c.ifcName, c.lower);
    auto const higher = built(c.ifcName, c.higher);
    expectOrderedBefore(*lower, *higher);
    // Order and equality are separate methods, so their agreement is checked: objects that are
    // ordered must not be reported as equal.
    EXPECT_FALSE(lower->areEqual(*higher));
    // Skipping is tested only where a single attribute differs. In the rows with a null here a
    // second difference remains after the skip, so the objects would still be ordered.
    if (c.deciding) {
      std::string const deciding = c.deciding;
      SkipPredicate const skip = skipping(deciding);
      // Neither object being less than the other is what equivalence means for an ordering, so
      // both directions are needed; one alone would also hold for objects in reverse order.
      EXPECT_FALSE(lower->isLessThanSkipAttributes(*higher, skip));
      EXPECT_FALSE(higher->isLessThanSkipAttributes(*lower, skip));
      EXPECT_TRUE(lower->areEqualSkipAttributes(*higher, skip));
    }
  }
}

// --- Copies and walks ---------------------------------------------------------------

// A deep copy copies each point of the grid once, keeps empty places empty
// and the numbers as they are; a shallow copy holds the numbers only.
TEST(GeometryBSpline, CopiesOfASurfaceGrid) {
  // The cast gives access to the typed setters and getters used below; filled() returns the base
  // pointer.
  auto source = std::dynamic_pointer_cast<KxRationalBSplineSurfaceWithKnots>(filled(rationalSurface));
  auto const shared = pointAt(5, 5, 5);
  // The same point opens both rows and the last place is empty. This one grid thus covers a point
  // used twice, points used once and a null place.
  source->setControlPointsList({{shared, pointAt(1, 0, 0)}, {shared, nullptr}});
  // The second row of weights is shorter than the row of points, so the copy must take the rows as
  // they are and not assume a rectangle.
  source->setWeightsData({{1.0, 2.0}, {3.0}});

  auto const copy = std::dynamic_pointer_cast<KxRationalBSplineSurfaceWithKnots>(source->deepCopy());
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->areEqual(*source));
  // This is a reference into the copy, not a list of its own, so it is valid only while `copy`
  // lives and its list is not replaced.
  auto const& grid = copy->ControlPointsList();
  // The size and null checks are fatal ones because the lines after them index into the grid and
  // would read out of bounds on a wrong shape.
  ASSERT_EQ(grid.size(), 2u);
  ASSERT_EQ(grid[1].size(), 2u);
  ASSERT_TRUE(grid[0][0]);
  // Two addresses matter here. The copied point must be a new object, and both rows must refer to
  // that same new object, as they did in the source. Copying place by place would pass the
  // equality check above and still split the shared point in two.
  EXPECT_NE(grid[0][0], shared);
  EXPECT_EQ(grid[1][0], grid[0][0]);
  EXPECT_FALSE(grid[1][1]);
  EXPECT_EQ(copy->WeightsData(), source->WeightsData());
  EXPECT_EQ(copy->UKnots(), source->UKnots());
  EXPECT_EQ(copy->KnotSpec(), KxKnotType::UNIFORM_KNOTS);

  auto const shallow = std::dynamic_pointer_cast<KxRationalBSplineSurfaceWithKnots>(source->shallowCopy());
  ASSERT_TRUE(shallow);
  // The shallow copy does not share the points of the source; its list is empty, without even the
  // rows. Code that needs the geometry must take a deep copy.
  EXPECT_TRUE(shallow->ControlPointsList().empty());
  EXPECT_EQ(shallow->WeightsData(), source->WeightsData());
  EXPECT_EQ(shallow->VMultiplicities(), source->VMultiplicities());
  EXPECT_EQ(shallow->SurfaceForm(), KxBSplineSurfaceForm::PLANE_SURF);
}

TEST(GeometryBSpline, CopyOfARationalCurve) {
  auto const source = std::dynamic_pointer_cast<KxRationalBSplineCurveWithKnots>(filled(rationalCurve));
  auto const copy = std::dynamic_pointer_cast<KxRationalBSplineCurveWithKnots>(source->deepCopy());
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->areEqual(*source));
  // Held by reference, so `source` has to stay alive and unchanged during the loop.
  auto const& original = source->ControlPointsList();
  ASSERT_EQ(copy->ControlPointsList().size(), original.size());
  for (std::size_t i = 0; i < original.size(); ++i) {
    // Equality of the curves would also hold if both used the same point objects, so the addresses
    // are compared as well as the contents.
    EXPECT_NE(copy->ControlPointsList()[i], original[i]);
    EXPECT_TRUE(copy->ControlPointsList()[i]->areEqual(*original[i]));
  }
  // Comparing the text covers number, order and value of the weights in one step, to the decimals
  // that are written: (1.000000, 0.500000, 0.500000, 1.000000).
  EXPECT_EQ(copy->getAttributeAsString("WeightsData"), source->getAttributeAsString("WeightsData"));
}

// The walk reports each set control point, in order, row by row; empty
// places are passed over. The rational classes add nothing to walk.
TEST(GeometryBSpline, WalksReportTheSetControlPointsInOrder) {
  auto const a = pointAt(0, 0, 0);
  auto const b = pointAt(1, 0, 0);
  auto const c = pointAt(2, 0, 0);
  std::shared_ptr<KxBase> const none;
  // The points are kept as a local value so that a flat list and a grid fit the same field. The
  // expected pointers are raw and compare by address, so a walk that handed out copies would fail.
  struct Case {
    char const* ifcName;
    LocalValue points;
    std::vector<KxBase const*> expected;
  };
  // A point used twice is reported twice, as the first row shows with a, b, a: the walk does not
  // remove duplicates. An empty row adds nothing and does not end the walk.
  std::vector<Case> const cases = {
      {curve, entities({a, none, b, a}), {a.get(), b.get(), a.get()}},
      {rationalCurve, entities({c}), {c.get()}},
      {surface, entityRows({{a, b}, {none, c}}), {a.get(), b.get(), c.get()}},
      {rationalSurface, entityRows({{}, {c, a}}), {c.get(), a.get()}},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.ifcName);
    auto const object = filled(k.ifcName);
    // This replaces the points set by filled(). If it failed, the walk would report those instead,
    // so the test stops here.
    ASSERT_TRUE(object->setLocalValue(k.points, "ControlPointsList"));
    std::vector<KxBase const*> seen;
    // The callback checks the attribute name at each target. That also shows that a grid is
    // reported under the plain attribute name, without row or column.
    object->forEachEntity(
        [&](std::shared_ptr<KxBase> const& target, zol::object::PropertyId const& id) {
          EXPECT_EQ(id.name, "ControlPointsList");
          seen.push_back(target.get());
        },
        true);
    EXPECT_EQ(seen, k.expected);
  }
}

// --- Visiting -----------------------------------------------------------------------

namespace {

/// Records the classes visited, most derived first, and stops the visit at
/// the class named `stopAt` by answering false there.
class ChainRecorder : public KxVisitorBase {
public:
  // An empty `stopAt` equals none of the names below, so the visit then runs through the whole
  // chain.
  explicit ChainRecorder(std::string stopAt) : m_stopAt(std::move(stopAt)) {}
  using KxVisitorBase::visit;
  // Declaring overloads of visit here would hide the others inherited from the base; the
  // using-declaration above keeps them reachable. The strings leave out the Ifc prefix and must
  // match the chains in the test letter for letter.
  bool visit(KxRationalBSplineSurfaceWithKnots const&) override { return seen("RationalBSplineSurfaceWithKnots"); }
  bool visit(KxBSplineSurfaceWithKnots const&) override { return seen("BSplineSurfaceWithKnots"); }
  bool visit(KxBSplineSurface const&) override { return seen("BSplineSurface"); }
  bool visit(KxBoundedSurface const&) override { return seen("BoundedSurface"); }
  bool visit(KxSurface const&) override { return seen("Surface"); }
  bool visit(KxRationalBSplineCurveWithKnots const&) override { return seen("RationalBSplineCurveWithKnots"); }
  bool visit(KxBSplineCurveWithKnots const&) override { return seen("BSplineCurveWithKnots"); }
  bool visit(KxBSplineCurve const&) override { return seen("BSplineCurve"); }
  bool visit(KxBoundedCurve const&) override { return seen("BoundedCurve"); }
  bool visit(KxCurve const&) override { return seen("Curve"); }
  bool visit(KxGeometricRepresentationItem const&) override { return seen("GeometricRepresentationItem"); }
  bool visit(KxRepresentationItem const&) override { return seen("RepresentationItem"); }
  std::vector<std::string> visited;

private:
  // The name is recorded before it is compared, so the class that stops the visit is itself the
  // last entry in `visited`.
  bool seen(std::string name) {
    visited.push_back(name);
    return name != m_stopAt;
  }
  std::string m_stopAt;
};

}  // namespace

// A visit goes from the object's class up through its bases and stops at the
// first class whose visit answers false.
TEST(GeometryBSpline, VisitsClimbTheClassChainUntilOneAnswersFalse) {
  // Both chains start at the rational class. Expectations for the plain classes are cut out of
  // them by position, so inserting a class here moves the offsets used below.
  std::vector<std::string> const surfaceChain = {"RationalBSplineSurfaceWithKnots", "BSplineSurfaceWithKnots",
                                                 "BSplineSurface", "BoundedSurface", "Surface",
                                                 "GeometricRepresentationItem", "RepresentationItem"};
  std::vector<std::string> const curveChain = {"RationalBSplineCurveWithKnots", "BSplineCurveWithKnots",
                                               "BSplineCurve", "BoundedCurve", "Curve",
                                               "GeometricRepresentationItem", "RepresentationItem"};
  struct Case {
    char const* ifcName;
    char const* stopAt;
    std::vector<std::string> expected;
  };
  // The pairs of iterators are half-open ranges. For the plain surface, begin + 1 to begin + 4
  // skips the rational class and gives BSplineSurfaceWithKnots, BSplineSurface and BoundedSurface.
  // For the plain curve, + 1 to + 3 gives two names.
  std::vector<Case> const cases = {
      {rationalSurface, "", surfaceChain},
      {surface, "BoundedSurface", {surfaceChain.begin() + 1, surfaceChain.begin() + 4}},
      {rationalSurface, "BSplineSurface", {surfaceChain.begin(), surfaceChain.begin() + 3}},
      {rationalCurve, "", curveChain},
      {curve, "BSplineCurve", {curveChain.begin() + 1, curveChain.begin() + 3}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.ifcName) + " stopping at " + c.stopAt);
    ChainRecorder recorder(c.stopAt);
    // The temporary pointer from make() lives until the end of this statement, which covers the
    // whole visit; the recorder keeps only strings, so nothing refers to the object afterwards.
    // std::as_const makes the call choose the const form of accept.
    std::as_const(*make(c.ifcName)).accept(recorder);
    EXPECT_EQ(recorder.visited, c.expected);
  }
}

// --- The enumerations ---------------------------------------------------------------

TEST(GeometryBSpline, FormAndKnotEnumerations) {
  EXPECT_EQ(KxBSplineCurveForm::enumNames(), curveForms);
  EXPECT_EQ(KxKnotType::enumNames(), knotTypes);
  EXPECT_EQ(KxBSplineSurfaceForm::enumNames(), surfaceForms);
  EXPECT_EQ(KxBSplineSurfaceForm::enumFromName("SURF_OF_REVOLUTION"), KxBSplineSurfaceForm::SURF_OF_REVOLUTION);
  EXPECT_EQ(KxBSplineSurfaceForm::SURF_OF_REVOLUTION, 8);
  // The value 10 is the last of the eleven surface forms, so this checks the far end of the name
  // table.
  EXPECT_STREQ(KxBSplineSurfaceForm::nameFromEnum(KxBSplineSurfaceForm::Enum{10}), "UNSPECIFIED");
  // Looking up a name is case-sensitive, and a null name is answered with no value, as the next
  // line checks, so a caller need not test for it first.
  EXPECT_EQ(KxBSplineCurveForm::enumFromName("polyline_form"), std::nullopt);
  EXPECT_EQ(KxKnotType::enumFromName(nullptr), std::nullopt);

  // The text reader takes exact names only and otherwise keeps the value.
  KxKnotType knots(KxKnotType::UNIFORM_KNOTS);
  // The starting value is not the initial UNSPECIFIED, so a failed read that reset the variable
  // would be noticed by the comparison after it.
  EXPECT_FALSE(KxKnotType::setFromString(knots, "Uniform_Knots"));
  EXPECT_EQ(knots, KxKnotType::UNIFORM_KNOTS);
  EXPECT_TRUE(KxKnotType::setFromString(knots, "QUASI_UNIFORM_KNOTS"));
  EXPECT_EQ(knots, KxKnotType::QUASI_UNIFORM_KNOTS);

  // An enumeration value reads as its name, with no IFC type name.
  struct Case {
    LocalValue value;
    char const* name;
  };
  // The default curve form is among the cases because UNSPECIFIED is listed last and not first: a
  // new object holds that name, not the first enumerator.
  for (Case const& c : {Case{KxKnotType(KxKnotType::QUASI_UNIFORM_KNOTS).getLocalValue(), "QUASI_UNIFORM_KNOTS"},
                        Case{KxBSplineCurveForm().getLocalValue(), "UNSPECIFIED"},
                        Case{KxBSplineCurveForm(KxBSplineCurveForm::CIRCULAR_ARC).getLocalValue(), "CIRCULAR_ARC"},
                        Case{KxBSplineSurfaceForm(KxBSplineSurfaceForm::TOROIDAL_SURF).getLocalValue(),
                             "TOROIDAL_SURF"}}) {
    // The check of the alternative is fatal because the next line takes the string out of the
    // value, which makes sense only when it holds text.
    ASSERT_EQ(c.value.index(), LocalValue::TextIndex);
    EXPECT_EQ(c.value.get<std::string>(), c.name);
    EXPECT_FALSE(c.value.typeName().has_value());
  }
}
