// The per-class rules of the composite and gradient curves, the segments, the
// indexed poly curve, the spirals and the curve segment that a reader would not
// guess from the attribute's kind alone: which attributes are listed, optional,
// read-only or presented, how an empty one reads, which enumerations a class
// answers through its base, which references have no text form, and how the
// text of their value attributes reads back. One row per rule, checked through
// the generic object interface only.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KxFactory.h"
#include "Resource/Geometry/KxAxis2Placement.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCosineSpiral.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "Property.h"
#include "zol/Core/Assert/Assert.h"

#include "DepartureRules.h"

using namespace zol::kx;
using namespace departures;

namespace {

std::vector<std::string> const transitionCodes = {"CONTINUOUS", "CONTSAMEGRADIENT", "CONTSAMEGRADIENTSAMECURVATURE",
                                                  "DISCONTINUOUS"};

std::vector<RuleCase> const& compositeRuleCases() {
  using R = Rule;
  static std::vector<RuleCase> const cases = {
      // Composite curves and their subclasses
      {"IfcCompositeCurve", "Segments", R::NotListed},
      {"IfcCompositeCurve", "Segments", R::Required},
      {"IfcCompositeCurve", "Segments", R::EmptyReadsList},
      {"IfcCompositeCurve", "Segments", R::ReportedNoText},
      {"IfcCompositeCurve", "Segments", R::UnsetRefused},
      {"IfcCompositeCurve", "SelfIntersect", R::Listed},
      {"IfcCompositeCurve", "SelfIntersect", R::Required},
      {"IfcCompositeCurve", "SelfIntersect", R::UnsetRefused},
      {"IfcBoundaryCurve", "Segments", R::Required},
      {"IfcOuterBoundaryCurve", "SelfIntersect", R::Listed},
      {"IfcOuterBoundaryCurve", "Segments", R::NotListed},
      {"IfcGradientCurve", "BaseCurve", R::Required},
      {"IfcGradientCurve", "BaseCurve", R::EmptyReadsEntity},
      {"IfcGradientCurve", "BaseCurve", R::UnsetRefused},
      {"IfcGradientCurve", "BaseCurve", R::NotListed},
      {"IfcGradientCurve", "EndPoint", R::Optional},
      {"IfcGradientCurve", "EndPoint", R::EmptyReadsUnset},
      {"IfcGradientCurve", "EndPoint", R::ReportedNoText},
      {"IfcGradientCurve", "Segments", R::Required},
      {"IfcSegmentedReferenceCurve", "BaseCurve", R::EmptyReadsEntity},
      {"IfcSegmentedReferenceCurve", "BaseCurve", R::ReportedNoText},
      {"IfcSegmentedReferenceCurve", "EndPoint", R::Optional},
      {"IfcSegmentedReferenceCurve", "EndPoint", R::EmptyReadsUnset},
      {"IfcSegmentedReferenceCurve", "EndPoint", R::NotListed},
      // Segments: the transition code and the curves that use them
      {"IfcCompositeCurveSegment", "Transition", R::Enumerated, transitionCodes},
      {"IfcCompositeCurveSegment", "Transition", R::Listed},
      {"IfcCompositeCurveSegment", "Transition", R::Required},
      {"IfcCompositeCurveSegment", "UsingCurves", R::ReadOnly},
      {"IfcCompositeCurveSegment", "UsingCurves", R::EmptyReadsList},
      {"IfcCompositeCurveSegment", "UsingCurves", R::NotListed},
      {"IfcCompositeCurveSegment", "UsingCurves", R::NotEnumerated},
      {"IfcCompositeCurveSegment", "SameSense", R::Listed},
      {"IfcCompositeCurveSegment", "SameSense", R::Required},
      {"IfcCompositeCurveSegment", "ParentCurve", R::EmptyReadsEntity},
      {"IfcCompositeCurveSegment", "ParentCurve", R::NotListed},
      {"IfcCompositeCurveSegment", "ParentCurve", R::ReportedNoText},
      {"IfcReparametrisedCompositeCurveSegment", "Transition", R::Enumerated, transitionCodes},
      {"IfcReparametrisedCompositeCurveSegment", "ParamLength", R::Listed},
      {"IfcReparametrisedCompositeCurveSegment", "ParamLength", R::Required},
      {"IfcReparametrisedCompositeCurveSegment", "ParamLength", R::NotPresented},
      {"IfcReparametrisedCompositeCurveSegment", "ParamLength", R::UnsetRefused},
      {"IfcReparametrisedCompositeCurveSegment", "UsingCurves", R::ReadOnly},
      {"IfcCurveSegment", "Transition", R::Enumerated, transitionCodes},
      {"IfcCurveSegment", "Placement", R::EmptyReadsEntity},
      {"IfcCurveSegment", "Placement", R::NotListed},
      {"IfcCurveSegment", "SegmentStart", R::EmptyReadsUnset},
      {"IfcCurveSegment", "SegmentStart", R::Required},
      {"IfcCurveSegment", "SegmentStart", R::NotListed},
      {"IfcCurveSegment", "SegmentStart", R::UnsetRefused},
      {"IfcCurveSegment", "SegmentLength", R::EmptyReadsUnset},
      {"IfcCurveSegment", "SegmentLength", R::NotPresented},
      {"IfcCurveSegment", "ParentCurve", R::EmptyReadsEntity},
      {"IfcCurveSegment", "UsingCurves", R::ReadOnly},
      // Indexed poly curve
      {"IfcIndexedPolyCurve", "Points", R::Required},
      {"IfcIndexedPolyCurve", "Points", R::EmptyReadsEntity},
      {"IfcIndexedPolyCurve", "Points", R::NotListed},
      {"IfcIndexedPolyCurve", "Points", R::ReportedNoText},
      {"IfcIndexedPolyCurve", "Points", R::UnsetRefused},
      {"IfcIndexedPolyCurve", "Segments", R::Optional},
      {"IfcIndexedPolyCurve", "Segments", R::EmptyReadsUnset},
      {"IfcIndexedPolyCurve", "Segments", R::NotListed},
      {"IfcIndexedPolyCurve", "SelfIntersect", R::Optional},
      {"IfcIndexedPolyCurve", "SelfIntersect", R::EmptyReadsUnset},
      {"IfcIndexedPolyCurve", "SelfIntersect", R::Listed},
      // Spirals: the placement is required and no value; every term is a length
      {"IfcClothoid", "Position", R::Required},
      {"IfcClothoid", "Position", R::NotListed},
      {"IfcClothoid", "Position", R::EmptyReadsUnset},
      {"IfcClothoid", "Position", R::UnsetRefused},
      {"IfcClothoid", "ClothoidConstant", R::Listed},
      {"IfcClothoid", "ClothoidConstant", R::Required},
      {"IfcClothoid", "ClothoidConstant", R::QuantityPresented},
      {"IfcClothoid", "ClothoidConstant", R::UnsetRefused},
      {"IfcCosineSpiral", "CosineTerm", R::QuantityPresented},
      {"IfcCosineSpiral", "CosineTerm", R::UnsetRefused},
      {"IfcCosineSpiral", "ConstantTerm", R::Optional},
      {"IfcCosineSpiral", "ConstantTerm", R::Listed},
      {"IfcCosineSpiral", "ConstantTerm", R::EmptyReadsUnset},
      {"IfcCosineSpiral", "ConstantTerm", R::QuantityPresented},
      {"IfcSecondOrderPolynomialSpiral", "QuadraticTerm", R::Required},
      {"IfcSecondOrderPolynomialSpiral", "LinearTerm", R::Optional},
      {"IfcSecondOrderPolynomialSpiral", "LinearTerm", R::QuantityPresented},
      {"IfcSeventhOrderPolynomialSpiral", "SepticTerm", R::Required},
      {"IfcSeventhOrderPolynomialSpiral", "SexticTerm", R::Optional},
      {"IfcSeventhOrderPolynomialSpiral", "ConstantTerm", R::Listed},
      {"IfcThirdOrderPolynomialSpiral", "CubicTerm", R::QuantityPresented},
      {"IfcThirdOrderPolynomialSpiral", "QuadraticTerm", R::Optional},
      {"IfcSineSpiral", "SineTerm", R::Required},
      {"IfcSineSpiral", "ConstantTerm", R::EmptyReadsUnset},
  };
  return cases;
}

}  // namespace

TEST(GeometryCompositeDepartures, EachRuleHoldsThroughTheGenericInterface) { checkRules(compositeRuleCases()); }

// Text of the value attributes, written and read back; a text that is not
// taken leaves the attribute exactly as it was (an unset one stays unset).
TEST(GeometryCompositeDepartures, ValueTextReadsBackOrChangesNothing) {
  struct TextCase {
    char const* ifcName;
    char const* attribute;
    char const* text;
    bool taken;
    std::optional<std::string> after;
  };
  std::vector<TextCase> const cases = {
      {"IfcCompositeCurve", "SelfIntersect", "unknown", true, "unknown"},
      {"IfcCompositeCurve", "SelfIntersect", "maybe", false, "false"},
      {"IfcCompositeCurveSegment", "SameSense", "true", true, "true"},
      {"IfcCompositeCurveSegment", "SameSense", "TRUE", false, "false"},
      {"IfcCompositeCurveSegment", "Transition", "CONTSAMEGRADIENT", true, "CONTSAMEGRADIENT"},
      {"IfcCompositeCurveSegment", "Transition", "continuous", false, "DISCONTINUOUS"},
      {"IfcReparametrisedCompositeCurveSegment", "ParamLength", "0.25", true, "0.250000"},
      {"IfcReparametrisedCompositeCurveSegment", "ParamLength", "long", false, "0.000000"},
      {"IfcCurveSegment", "SegmentStart", "LengthMeasure(12.5)", true, "12.500000"},
      {"IfcCurveSegment", "SegmentLength", "ParameterValue(0.5)", true, "0.500000"},
      {"IfcCurveSegment", "SegmentStart", "12.5", false, std::nullopt},
      {"IfcCurveSegment", "SegmentStart", "LengthMeasure", false, std::nullopt},
      {"IfcCurveSegment", "SegmentStart", "LengthMeasure(abc)", false, std::nullopt},
      {"IfcCurveSegment", "SegmentStart", "IfcLengthMeasure(1.0)", false, std::nullopt},
      {"IfcCurveSegment", "SegmentStart", "NotSet()", false, std::nullopt},
      {"IfcIndexedPolyCurve", "SelfIntersect", "true", true, "true"},
      {"IfcIndexedPolyCurve", "SelfIntersect", "yes", false, std::nullopt},
      {"IfcIndexedPolyCurve", "Segments", "()", false, std::nullopt},
      {"IfcClothoid", "ClothoidConstant", "-2.5", true, "-2.500000"},
      {"IfcClothoid", "ClothoidConstant", "steep", false, "0.000000"},
      {"IfcCosineSpiral", "ConstantTerm", "1.5", true, "1.500000"},
      {"IfcCosineSpiral", "ConstantTerm", "abc", false, std::nullopt},
      {"IfcSineSpiral", "LinearTerm", "", false, std::nullopt},
  };
  for (TextCase const& c : cases) {
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute + " <- " + c.text);
    auto const object = expectWrite({c.ifcName, c.attribute, c.text, writeText(c.text), c.taken, c.after});
    ASSERT_TRUE(object);
    EXPECT_EQ(object->getAttributeAsString(c.attribute), c.after);  // none: no text at all
  }
}

// The curve measure select takes a typed double only: the alternative comes
// from the value's IFC type name, and a value it does not take changes nothing.
TEST(GeometryCompositeDepartures, CurveMeasureTakesTypedDoublesOnly) {
  struct MeasureCase {
    LocalValue value;
    bool taken;
  };
  std::vector<MeasureCase> const cases = {
      {withTypeName(LocalValue(10.0), "IfcLengthMeasure"), true},
      {withTypeName(LocalValue(0.5), "IfcParameterValue"), true},
      {LocalValue(0.5), false},
      {withTypeName(LocalValue(0.5), "IfcNotSet"), false},
      {withTypeName(LocalValue(0.5), "Ifc"), false},
      {withTypeName(LocalValue(std::int64_t{2}), "IfcLengthMeasure"), false},
      {withTypeName(LocalValue(0.5), "IfcPositiveLengthMeasure"), false},
  };
  for (MeasureCase const& c : cases) {
    SCOPED_TRACE(c.value.typeName().value_or("(no type name)"));
    auto const segment = make("IfcCurveSegment");
    ASSERT_TRUE(segment->setLocalValue(withTypeName(LocalValue(3.0), "IfcLengthMeasure"), "SegmentStart"));
    LocalValue const before = segment->getLocalValue("SegmentStart");
    EXPECT_EQ(segment->setLocalValue(c.value, "SegmentStart"), c.taken);
    EXPECT_TRUE(segment->getLocalValue("SegmentStart") == (c.taken ? c.value : before));
  }
}

// The curve measure orders by alternative first: any length before any parameter.
TEST(GeometryCompositeDepartures, CurveSegmentsOrderByMeasureKindFirst) {
  auto const segmentWith = [](double value, char const* typeName) {
    auto segment = make("IfcCurveSegment");
    EXPECT_TRUE(segment->setLocalValue(withTypeName(LocalValue(value), typeName), "SegmentStart"));
    return segment;
  };
  auto const length = segmentWith(10.0, "IfcLengthMeasure");
  auto const parameter = segmentWith(0.5, "IfcParameterValue");
  auto const* lengthItem = dynamic_cast<resource::geometry::KxRepresentationItem const*>(length.get());
  auto const* parameterItem = dynamic_cast<resource::geometry::KxRepresentationItem const*>(parameter.get());
  ASSERT_TRUE(lengthItem && parameterItem);
  expectOrderedBefore(*lengthItem, *parameterItem);
}

// A reference takes an object of its declared class; an object of another
// class is refused and the reference keeps what it held.
TEST(GeometryCompositeDepartures, ReferencesTakeTheirDeclaredClassOnly) {
  struct ReferenceCase {
    char const* ifcName;
    char const* attribute;
    char const* fitting;
    char const* misfit;
  };
  std::vector<ReferenceCase> const cases = {
      {"IfcCompositeCurveSegment", "ParentCurve", "IfcLine", "IfcCartesianPoint"},
      {"IfcCurveSegment", "ParentCurve", "IfcClothoid", "IfcDirection"},
      {"IfcCurveSegment", "Placement", "IfcAxis2Placement2D", "IfcCartesianPoint"},
      {"IfcGradientCurve", "BaseCurve", "IfcPolyline", "IfcLine"},
      {"IfcGradientCurve", "EndPoint", "IfcAxis2Placement3D", "IfcDirection"},
      {"IfcSegmentedReferenceCurve", "BaseCurve", "IfcCompositeCurve", "IfcCircle"},
      {"IfcIndexedPolyCurve", "Points", "IfcCartesianPointList2D", "IfcCartesianPoint"},
  };
  for (ReferenceCase const& c : cases) {
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute);
    auto const object = make(c.ifcName);
    auto const fitting = make(c.fitting);
    ASSERT_TRUE(object && fitting);
    EXPECT_TRUE(object->setLocalValue(LocalValue(fitting), c.attribute));
    EXPECT_FALSE(object->setLocalValue(LocalValue(make(c.misfit)), c.attribute));
    LocalValue const held = object->getLocalValue(c.attribute);
    ASSERT_EQ(held.index(), LocalValue::EntityIndex);
    EXPECT_EQ(held.get<std::shared_ptr<KxBase>>(), fitting);
  }
}

// Spirals order by the kind of their placement first (2D before 3D before
// none), an empty placement of a kind before a held one, then by their terms,
// an unset optional term before a set one.
TEST(GeometryCompositeDepartures, SpiralsOrderByPlacementKindThenTerms) {
  using resource::geometry::KxAxis2Placement;
  using resource::geometry::KxAxis2Placement2D;
  using resource::geometry::KxAxis2Placement3D;
  using resource::geometry::KxCosineSpiral;
  auto const spiral = [](KxAxis2Placement position, std::optional<double> constant, double cosine) {
    auto made = std::make_shared<KxCosineSpiral>();
    made->setPosition(std::move(position));
    made->setConstantTerm(constant);
    made->setCosineTerm(cosine);
    return made;
  };
  auto const placed2d = KxAxis2Placement(std::make_shared<KxAxis2Placement2D>());
  auto const placed3d = KxAxis2Placement(std::make_shared<KxAxis2Placement3D>());
  auto const empty3d = KxAxis2Placement(KxAxis2Placement::Types::Axis2Placement3D);
  struct OrderCase {
    char const* name;
    std::shared_ptr<KxCosineSpiral> less;
    std::shared_ptr<KxCosineSpiral> greater;
  };
  std::vector<OrderCase> const cases = {
      {"2D before 3D whatever the terms", spiral(placed2d, 9.0, 9.0), spiral(placed3d, std::nullopt, 0.0)},
      {"a placement before none", spiral(placed3d, 9.0, 9.0), spiral(KxAxis2Placement(), 0.0, 0.0)},
      {"an empty placement before a held one", spiral(empty3d, 9.0, 9.0), spiral(placed3d, 0.0, 0.0)},
      {"the cosine term first", spiral(KxAxis2Placement(), 9.0, 1.0), spiral(KxAxis2Placement(), 0.0, 2.0)},
      {"unset constant before zero", spiral(KxAxis2Placement(), std::nullopt, 1.0),
       spiral(KxAxis2Placement(), 0.0, 1.0)},
  };
  for (OrderCase const& c : cases) {
    SCOPED_TRACE(c.name);
    expectOrderedBefore(*c.less, *c.greater);
  }
  auto const a = spiral(KxAxis2Placement(), std::nullopt, 1.0);
  auto const b = spiral(KxAxis2Placement(), 5.0, 1.0);
  auto const skipConstant = skipping("ConstantTerm");
  EXPECT_FALSE(a->isLessThanSkipAttributes(*b, skipConstant));
  EXPECT_FALSE(b->isLessThanSkipAttributes(*a, skipConstant));
}
