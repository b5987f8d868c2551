// The per-class rules of the geometric model classes and of the entity
// classes whose initial state differs from what the attribute's kind alone
// would give: optionality, how a fresh object reads, which values and texts
// are refused (a refused write changes nothing), quantity presentations, and
// the enumerations a class answers. One row per rule, checked through the
// generic object interface only. Then the boolean operand's checked access,
// the representation kinds of the item classes and the text readers of the
// structural-element enumerations.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "Core/Kernel/KxRoot.h"
#include "Domain/Structural Elements/KxFootingTypeEnum.h"
#include "Domain/Structural Elements/KxPileConstructionEnum.h"
#include "Domain/Structural Elements/KxPileTypeEnum.h"
#include "Domain/Structural Elements/KxReinforcingBarTypeEnum.h"
#include "Domain/Structural Elements/KxReinforcingMeshTypeEnum.h"
#include "Domain/Structural Elements/KxSurfaceFeatureTypeEnum.h"
#include "Domain/Structural Elements/KxTendonAnchorTypeEnum.h"
#include "Domain/Structural Elements/KxTendonConduitTypeEnum.h"
#include "Domain/Structural Elements/KxTendonTypeEnum.h"
#include "Domain/Structural Elements/KxVoidingFeatureTypeEnum.h"
#include "KxReportTexts.h"
#include "Resource/Geometric Constraint/KxGridAxis.h"
#include "Resource/Geometric Constraint/KxVirtualGridIntersection.h"
#include "Resource/Geometric Model/KxBlock.h"
#include "Resource/Geometric Model/KxBooleanOperand.h"
#include "Resource/Geometric Model/KxBooleanOperator.h"
#include "Resource/Geometric Model/KxBooleanResult.h"
#include "Resource/Geometric Model/KxExtrudedAreaSolid.h"
#include "Resource/Geometric Model/KxGeometricSet.h"
#include "Resource/Geometric Model/KxHalfSpaceSolid.h"
#include "Resource/Geometric Model/KxCartesianPointList2D.h"
#include "Resource/Geometric Model/KxIndexedPolygonalFace.h"
#include "Resource/Geometric Model/KxIndexedPolygonalFaceWithVoids.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometric Model/KxSweptAreaSolid.h"
#include "Resource/Geometric Model/KxTriangulatedFaceSet.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "zol/Core/Assert/Assert.h"

#include "DepartureRules.h"

namespace {

using namespace departures;
using R = Rule;
using namespace zol::kx::resource::geometricmodel;
using zol::assert::ScopedRecorder;
namespace texts = zol::kx::reports::processor;

// A row gives class, attribute, rule, then optional texts and a value. What the texts mean depends
// on the rule: the expected reading for Text, the full name list for Enumerated, the refused input
// for TextRefused, and the class of the refused object for ForeignRefused.
std::vector<RuleCase> geometricModelRules() {
  // Shared by two rows because IfcBooleanClippingResult inherits Operator from IfcBooleanResult,
  // so both must answer the same list. The order counts too: UNION stands last, and it is what a
  // fresh operator reads.
  std::vector<std::string> const operators{"DIFFERENCE", "INTERSECTION", "UNION"};
  return {
      // Optionality follows the schema, by the exact attribute name.
      {"IfcCartesianPointList2D", "TagList", R::Optional},
      {"IfcCartesianPointList2D", "CoordList", R::Required},
      {"IfcCartesianPointList3D", "TagList", R::Optional},
      {"IfcBlock", "xlength", R::Unknown},
      {"IfcBlock", "Position", R::Required},
      {"IfcPolygonalBoundedHalfSpace", "Position", R::Required},
      {"IfcExtrudedAreaSolid", "Position", R::Optional},
      {"IfcRevolvedAreaSolidTapered", "Position", R::Optional},
      {"IfcFixedReferenceSweptAreaSolid", "StartParam", R::Optional},
      {"IfcDirectrixDerivedReferenceSweptAreaSolid", "StartParam", R::Optional},
      {"IfcPolygonalFaceSet", "Faces", R::Required},
      {"IfcPolygonalFaceSet", "Closed", R::Optional},
      {"IfcPolygonalFaceSet", "PnIndex", R::Optional},
      // A fresh object.
      {"IfcBooleanResult", "Operator", R::Text, {"UNION"}},
      {"IfcBooleanResult", "FirstOperand", R::EmptyReadsUnset},
      {"IfcBooleanResult", "SecondOperand", R::EmptyReadsUnset},
      {"IfcPolygonalFaceSet", "Closed", R::EmptyReadsUnsetSilently},
      {"IfcPolygonalFaceSet", "PnIndex", R::EmptyReadsUnset},
      {"IfcPolygonalFaceSet", "Faces", R::EmptyReadsList},
      {"IfcGeometricSet", "Elements", R::Text, {"()"}},
      {"IfcIndexedPolygonalFace", "CoordIndex", R::Text, {"()"}},
      // Quantities and enumerations.
      {"IfcBlock", "XLength", R::LengthPresented},
      {"IfcRightCircularCone", "BottomRadius", R::LengthPresented},
      {"IfcRevolvedAreaSolid", "Angle", R::QuantityPresented},
      {"IfcVirtualGridIntersection", "OffsetDistances", R::NotPresented},
      {"IfcCartesianPointList3D", "CoordList", R::NotPresented},
      {"IfcBooleanClippingResult", "Operator", R::Enumerated, operators},
      {"IfcBooleanResult", "Operator", R::Enumerated, operators},
      {"IfcBooleanClippingResult", "FirstOperand", R::NotEnumerated},
      // The unset alternative clears optional attributes only; selects refuse it.
      {"IfcExtrudedAreaSolid", "Position", R::UnsetClears},
      {"IfcExtrudedAreaSolid", "SweptArea", R::UnsetRefused},
      {"IfcSweptDiskSolid", "InnerRadius", R::UnsetClears},
      {"IfcCartesianPointList3D", "TagList", R::UnsetClears},
      {"IfcBooleanResult", "FirstOperand", R::UnsetRefused},
      // Refused writes leave the attribute as it was.
      {"IfcExtrudedAreaSolid", "ExtrudedDirection", R::ForeignRefused, {"IfcCartesianPoint"}},
      {"IfcBooleanResult", "FirstOperand", R::ForeignRefused, {"IfcCartesianPoint"}},
      {"IfcGeometricSet", "Elements", R::ForeignRefused, {"IfcDirection"}},
      {"IfcBooleanResult", "Operator", R::TextRefused, {"union"}},
      {"IfcBooleanResult", "Operator", R::TextRefused, {""}},
      {"IfcPolygonalFaceSet", "Closed", R::TextRefused, {"TRUE"}},
      {"IfcPolygonalFaceSet", "PnIndex", R::TextRefused, {"(1, 2)"}},
      {"IfcSweptDiskSolid", "InnerRadius", R::TextRefused, {"no number"}},
      {"IfcSweptDiskSolid", "InnerRadius", R::TextRefused, {"1e999"}},
      {"IfcBlock", "XLength", R::NumberRefused, {"integer"}},
      {"IfcIndexedPolygonalFace", "ToFaceSet", R::ReadOnly},
      {"IfcIndexedPolygonalFace", "HasTexCoords", R::ReadOnly},
      {"IfcBlock", "Position", R::ReportedNoText},
  };
}

/// Initial states beyond empty or unset: enumerations at their last
/// enumerator, numbers at 0, booleans false.
std::vector<RuleCase> initialStateRules() {
  // Value rows pass an empty text list in fourth place so that the LocalValue lands in the fifth.
  // Without the {} the value would be taken for the texts.
  return {
      {"IfcActorRole", "Role", R::Text, {"USERDEFINED"}},
      {"IfcContextDependentUnit", "UnitType", R::Text, {"USERDEFINED"}},
      {"IfcConversionBasedUnit", "UnitType", R::Text, {"USERDEFINED"}},
      {"IfcDoorType", "PredefinedType", R::Text, {"NOTDEFINED"}},
      {"IfcDoorType", "OperationType", R::Text, {"NOTDEFINED"}},
      {"IfcMechanicalFastenerType", "PredefinedType", R::Text, {"NOTDEFINED"}},
      {"IfcReinforcingBarType", "PredefinedType", R::Text, {"NOTDEFINED"}},
      {"IfcReinforcingMeshType", "PredefinedType", R::Text, {"NOTDEFINED"}},
      {"IfcTendonType", "PredefinedType", R::Text, {"NOTDEFINED"}},
      {"IfcRelConnectsPathElements", "RelatedConnectionType", R::Text, {"NOTDEFINED"}},
      {"IfcRelConnectsPathElements", "RelatingConnectionType", R::Text, {"NOTDEFINED"}},
      {"IfcCompositeCurveSegment", "Transition", R::Text, {"DISCONTINUOUS"}},
      {"IfcBSplineSurfaceWithKnots", "KnotSpec", R::Text, {"UNSPECIFIED"}},
      {"IfcBSplineSurfaceWithKnots", "SurfaceForm", R::Text, {"UNSPECIFIED"}},
      {"IfcRegularTimeSeries", "TimeSeriesDataType", R::Text, {"NOTDEFINED"}},
      {"IfcRegularTimeSeries", "DataOrigin", R::Text, {"NOTDEFINED"}},
      {"IfcRegularTimeSeries", "Unit", R::EmptyReadsUnset},
      {"IfcProfileDef", "ProfileType", R::Text, {"CURVE"}},
      {"IfcOpenCrossProfileDef", "ProfileType", R::Text, {"CURVE"}},
      {"IfcOpenCrossProfileDef", "HorizontalWidths", R::Value, {}, LocalValue(false)},
      {"IfcGridAxis", "SameSense", R::Value, {}, LocalValue(false)},
      {"IfcMaterialLayer", "LayerThickness", R::Value, {}, LocalValue(0.0)},
      {"IfcMaterialLayer", "IsVentilated", R::EmptyReadsUnset},
      {"IfcFillAreaStyleTiles", "TilingScale", R::Value, {}, LocalValue(0.0)},
      {"IfcRepresentationMap", "MappingOrigin", R::EmptyReadsUnset},
      {"IfcDocumentInformation", "DocumentOwner", R::EmptyReadsUnset},
      {"IfcApproval", "GivingApproval", R::EmptyReadsUnset},
      {"IfcCovering", "PredefinedType", R::EmptyReadsUnset},
      {"IfcDistributionPort", "FlowDirection", R::EmptyReadsUnset},
  };
}

}  // namespace

TEST(GeometricModelDepartures, EachRuleHoldsThroughTheGenericInterface) { checkRules(geometricModelRules()); }

TEST(GeometricModelDepartures, InitialStatesHoldThroughTheGenericInterface) { checkRules(initialStateRules()); }

// Reads through the typed getters instead of rule rows, because the expected states here are whole
// objects: a fixed-size point, an array of two pointers and a Guid.
TEST(GeometricModelDepartures, InitialStatesOfFixedShapes) {
  // Three zero ratios; two empty axes; no GlobalId generated at construction.
  EXPECT_EQ(zol::kx::resource::geometry::KxDirection().DirectionRatios(), (zol::kx::details::FixedPoint{}));
  // A plain local object is enough here because it is merely read. The tests further down that
  // write axes hold the intersection in a shared_ptr.
  zol::kx::resource::geometricconstraint::KxVirtualGridIntersection const intersection;
  EXPECT_EQ(intersection.IntersectingAxes()[0], nullptr);
  EXPECT_EQ(intersection.IntersectingAxes()[1], nullptr);
  // GlobalId is read through KxRoot, hence the cast. A null from make and a failed cast both end
  // as a null pointer, so the one assertion below covers both before wall is dereferenced.
  auto const wall = std::dynamic_pointer_cast<zol::kx::core::kernel::KxRoot>(make("IfcWall"));
  ASSERT_TRUE(wall);
  // The expected value is a default-constructed Guid, so code that needs an identifier cannot
  // count on construction to supply one.
  EXPECT_EQ(wall->GlobalId(), zol::Guid());
}

TEST(GeometricModelDepartures, PropertyListsOfClassesWithOnlyReferences) {
  // The clipping result lists its inherited Operator but not FirstOperand or SecondOperand, which
  // refer to other objects. The spine is expected to list nothing at all.
  expectListedInOrder({{"IfcSectionedSpine", {}}, {"IfcBooleanClippingResult", {"Operator"}}});
}

// Whether a quantity kind exists depends on the attribute, while the presentation and the number
// depend on the optional being set. A caller therefore has to handle a true answer from the first
// query followed by null from the second.
TEST(GeometricModelDepartures, AnAbsentInnerRadiusHasAPresentationKindButNoValue) {
  auto const solid = make("IfcSweptDiskSolid");
  EXPECT_TRUE(solid->hasQuantityPresentationLocal("InnerRadius"));
  EXPECT_EQ(solid->createQuantityPresentationLocal("InnerRadius"), nullptr);
  EXPECT_EQ(solid->getAttributeAsSiUnit(zol::kx::Data(), "InnerRadius"), std::nullopt);
  // A refused value does not switch it on; a number does.
  EXPECT_FALSE(solid->setLocalValue(LocalValue(std::string("x")), "InnerRadius"));
  // The index tells which alternative the value holds. It must still be the unset one, so the
  // setter has to judge the text before it switches the optional on; doing it the other way round
  // would leave a radius of 0 or garbage behind.
  EXPECT_EQ(solid->getLocalValue("InnerRadius").index(), LocalValue::UnsetIndex);
  // A leading blank and trailing text after the number are accepted here, unlike "no number" and
  // the overflowing "1e999" in the rule table, which are refused.
  EXPECT_TRUE(solid->setAttributeFromString("InnerRadius", " 12.5 mm"));
  // The number comes back as 12.5 and not 0.0125: the "mm" in the text does not scale it, and
  // neither does the default Data.
  EXPECT_EQ(solid->getAttributeAsSiUnit(zol::kx::Data(), "InnerRadius"), 12.5);
}

// Lists are written in parentheses with ", " between entries, and nested lists repeat the same
// form inside. The comparisons are exact, so a change in spacing or decimals fails here.
TEST(GeometricModelDepartures, TextFormsOfTheModuleLists) {
  auto const face = std::make_shared<KxIndexedPolygonalFace>();
  face->setCoordIndex({1, 2, 3});
  EXPECT_EQ(face->getAttributeAsString("CoordIndex"), "(1, 2, 3)");
  // A single entry keeps its parentheses, so a one-element list can still be told from a bare
  // number.
  face->setCoordIndex({7});
  EXPECT_EQ(face->getAttributeAsString("CoordIndex"), "(7)");
  auto const withVoids = std::make_shared<KxIndexedPolygonalFaceWithVoids>();
  withVoids->setInnerCoordIndices({{1, 2, 3}, {4, 5, 6}});
  EXPECT_EQ(withVoids->getAttributeAsString("InnerCoordIndices"), "((1, 2, 3), (4, 5, 6))");
  auto const points = std::make_shared<KxCartesianPointList2D>();
  // Whole numbers and fractions alike come out with six decimals, so 0 reads "0.000000" and -2
  // reads "-2.000000". The integer indices above carry none.
  points->setCoordList({{0, 0}, {1.5, -2}});
  EXPECT_EQ(points->getAttributeAsString("CoordList"), "((0.000000, 0.000000), (1.500000, -2.000000))");
  // An optional list that was never set gives no text at all, whereas a required one such as
  // CoordIndex reads "()" while empty. Callers can tell absent from empty this way.
  EXPECT_EQ(points->getAttributeAsString("TagList"), std::nullopt);
  points->setTagList(std::vector<std::string>{"A", "B"});
  // Once set, labels are joined as they are, without quotes.
  EXPECT_EQ(points->getAttributeAsString("TagList"), "(A, B)");
  auto const block = make("IfcBlock");
  // Asserted rather than expected, because the text below means nothing if the write was refused.
  // The result carries six decimals and no unit.
  ASSERT_TRUE(block->setLocalValue(LocalValue(2.5), "XLength"));
  EXPECT_EQ(block->getAttributeAsString("XLength"), "2.500000");
}

TEST(GeometricModelDepartures, InheritedAttributesAreNamedUnderTheDeclaringClass) {
  // The entries are the class asked, the attribute, and the expected key. Operator asked on
  // IfcBooleanClippingResult must give the key of IfcBooleanResult, where it is declared; a key
  // built from the class of the object would not match.
  expectNamesUnderKeys("GeometricModelNames", {{"IfcBlock", "XLength", "IfcBlock.XLength"},
                                               {"IfcBooleanClippingResult", "Operator", "IfcBooleanResult.Operator"},
                                               {"IfcIndexedPolygonalFace", "ToFaceSet", "IfcIndexedPolygonalFace.ToFaceSet"}});
}

TEST(GeometricModelDepartures, ClassesNameTheirSchemaModuleAndAbstractOnesAreNotMade) {
  struct Case {
    char const* ifcName;
    char const* domain;
    char const* withLayer;
  };
  // The long form is the layer, a dot and the module name, so "Geometric Model" becomes
  // "Resource.Geometric Model". The third row comes from another module, which rules out a
  // constant shared by the whole Resource layer.
  for (auto const& c : {Case{"IfcBlock", "Geometric Model", "Resource.Geometric Model"},
                        Case{"IfcFixedReferenceSweptAreaSolid", "Geometric Model", "Resource.Geometric Model"},
                        Case{"IfcVirtualGridIntersection", "Geometric Constraint", "Resource.Geometric Constraint"}}) {
    auto const object = make(c.ifcName);
    // A failed ASSERT leaves the whole test, not just this round of the loop, so the class name is
    // streamed to show where it stopped.
    ASSERT_TRUE(object) << c.ifcName;
    // STREQ compares the characters. EXPECT_EQ on two char pointers would compare addresses and
    // could fail for equal texts.
    EXPECT_STREQ(object->domain(), c.domain);
    EXPECT_STREQ(object->domainWithLayer(), c.withLayer);
  }
  // For an abstract class the factory answers with null instead of throwing, so callers have to
  // check the result before using it.
  for (char const* abstract : {"IfcSolidModel", "IfcCsgPrimitive3D", "IfcManifoldSolidBrep", "IfcSectionedSolid",
                               "IfcSweptAreaSolid", "IfcCartesianPointList"})
    EXPECT_FALSE(make(abstract)) << abstract;
}

TEST(GeometricModelDepartures, CopiedSetElementsHoldCopiedCurves) {
  auto const curve = std::make_shared<zol::kx::resource::geometry::KxPolyline>();
  auto const set = std::make_shared<KxGeometricSet>();
  // The upcast hands the select a KxCurve pointer, which is the alternative that Curve() reads
  // back from the copy below.
  set->setElements({KxGeometricSetSelect(std::static_pointer_cast<zol::kx::resource::geometry::KxCurve>(curve))});
  auto const copy = std::dynamic_pointer_cast<KxGeometricSet>(set->deepCopy());
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->Elements().size(), 1u);
  auto const& copied = copy->Elements()[0].Curve();
  ASSERT_TRUE(copied);
  // Compares addresses, not contents. If the copy shared the curve, changing it through one set
  // would change the other set as well.
  EXPECT_NE(copied, curve);
  // The element is held as a KxCurve pointer, yet the copy must still be a polyline: copying has
  // to go by the object's real class, not by the type of the pointer.
  EXPECT_STREQ(copied->className(), "IfcPolyline");
}

TEST(GeometricModelDepartures, BooleanOperatorReadsOnlyItsThreeNames) {
  // The list is compared in order as well as content, so moving or inserting an operator shows up
  // here.
  EXPECT_EQ(KxBooleanOperator::enumNames(), (std::vector<std::string>{"DIFFERENCE", "INTERSECTION", "UNION"}));
  // Matching is case-sensitive, and a null name is answered like an unknown one, without a crash
  // or an exception.
  EXPECT_FALSE(KxBooleanOperator::enumFromName("Union"));
  EXPECT_FALSE(KxBooleanOperator::enumFromName(nullptr));
  auto const result = std::make_shared<KxBooleanResult>();
  // INTERSECTION is used because a fresh operator already reads UNION. If the refused write
  // further down reset the operator to its initial value, the final check would notice.
  EXPECT_TRUE(result->setLocalValue(LocalValue(std::string("INTERSECTION")), "Operator"));
  EXPECT_EQ(result->getAttributeAsString("Operator"), "INTERSECTION");
  EXPECT_FALSE(result->setLocalValue(LocalValue(std::string("union")), "Operator"));
  EXPECT_EQ(result->getAttributeAsString("Operator"), "INTERSECTION");
}

// --- Boolean operands --------------------------------------------------------------------

TEST(BooleanOperand, CheckedAccessReportsAndGivesNull) {
  using Expected = std::vector<zol::assert::RecordedAssert>;
  // Builds the expected report from a text table entry. With other true it takes the message for
  // an operand that holds a different alternative, with false the one for the right alternative
  // without an object; the two outer numbers stay 0 in both cases.
  auto report = [](texts::OperandAccessorTexts const& t, bool other) {
    return zol::assert::RecordedAssert{0, std::string(other ? t.otherAlternative : t.emptyObject),
                                       std::string(t.site.function), std::string(t.site.file), 0};
  };

  // An operand without an alternative answers the unchecked queries with null or nothing. Asking
  // it through the Assert accessor further down is what produces a report.
  KxBooleanOperand const unset;
  EXPECT_FALSE(unset.isSet());
  EXPECT_EQ(unset.getEntity(), nullptr);
  EXPECT_EQ(unset.getAsString(true), std::nullopt);

  auto const halfSpace = std::make_shared<KxHalfSpaceSolid>();
  KxBooleanOperand const half(halfSpace);
  EXPECT_TRUE(half.isSet());
  EXPECT_TRUE(half.isHalfSpaceSolid());
  EXPECT_EQ(half.HalfSpaceSolid(), halfSpace);
  // The plain accessor throws when another alternative is held. Its Assert twin, used below,
  // returns null and files a report instead, so the choice between them decides whether a caller
  // must catch or must check for null.
  EXPECT_THROW(half.SolidModel(), std::exception);
  {
    // The recorder collects the reports raised during its lifetime. The block ends it before the
    // next part starts, so the two expected lists do not run into each other.
    ScopedRecorder recorder;
    EXPECT_EQ(half.HalfSpaceSolidAssert(), halfSpace);
    EXPECT_EQ(half.SolidModelAssert(), nullptr);
    EXPECT_EQ(half.SweptAreaSolidAssert(), nullptr);
    EXPECT_EQ(half.asGeometricRepresentationItemAssert(), halfSpace);
    // Four calls but two reports, in call order: the two accessors that matched stay silent, and
    // the two for solids report the other alternative.
    EXPECT_EQ(recorder.reports(),
              (Expected{report(texts::solidModelAssert, true), report(texts::sweptAreaSolidAssert, true)}));
  }

  // Setting the type by name chooses the alternative without giving it an object, which is how the
  // operand gets into the state of right type but empty.
  KxBooleanOperand primitive;
  EXPECT_TRUE(primitive.setTypeFromString("CsgPrimitive3D"));
  // The name must match exactly, without the Ifc prefix and in the same case. Both refused texts
  // leave the type as it was, as the check of type() after them shows.
  EXPECT_FALSE(primitive.setTypeFromString("IfcCsgPrimitive3D"));
  EXPECT_FALSE(primitive.setTypeFromString("csgprimitive3d"));
  EXPECT_EQ(primitive.type(), KxBooleanOperand::Types::CsgPrimitive3D);
  {
    ScopedRecorder recorder;
    // Type and accessor agree here and the object is missing, so the report is the one for an
    // empty object. The unset operand in the next two calls is reported with a different text.
    EXPECT_EQ(primitive.CsgPrimitive3DAssert(), nullptr);
    EXPECT_EQ(unset.asGeometricRepresentationItemAssert(), nullptr);
    // Asking an unset operand for its shape is not fatal: it yields an empty result and one
    // report, the third in the list below.
    EXPECT_TRUE(unset.ocRepresentation(zol::kx::KxParams(zol::math::CurveDiscretization(0.01, 8, 64))).empty());
    EXPECT_EQ(recorder.reports(), (Expected{report(texts::csgPrimitive3DAssert, false), recorded(texts::operandNotSetAsserted),
                                            recorded(texts::operandNotSetAsserted)}));
  }
}

// These accessors check more than the alternative held: a face set has to be closed, and a solid
// model has to be a swept area solid, before it is handed out.
TEST(BooleanOperand, OnlyClosedFaceSetsAndSweptSolidsPass) {
  auto const triangles = std::make_shared<KxTriangulatedFaceSet>();
  KxBooleanOperand const faces(std::static_pointer_cast<KxTessellatedFaceSet>(triangles));
  {
    ScopedRecorder recorder;
    // Closed is unset on a fresh face set, and unset is treated like not closed: null comes back
    // with one report, although the operand does hold the object.
    EXPECT_EQ(faces.TessellatedFaceSetAssert(), nullptr);
    EXPECT_EQ(recorder.reports(), (std::vector{recorded(texts::faceSetNotClosed)}));
  }
  // The operand shares this object, so closing the set now changes what the const operand answers.
  // The condition is checked at access time, not when the operand is built.
  triangles->setClosed(true);
  EXPECT_EQ(faces.TessellatedFaceSetAssert(), triangles);

  auto const extrusion = std::make_shared<KxExtrudedAreaSolid>();
  // Stored under the SolidModel alternative, the extrusion is still given out as a swept area
  // solid, so the accessor looks at the class of the object and not just at the alternative.
  KxBooleanOperand const swept(std::static_pointer_cast<KxSolidModel>(extrusion));
  ScopedRecorder recorder;
  EXPECT_EQ(swept.SweptAreaSolidAssert(), extrusion);
  EXPECT_TRUE(recorder.reports().empty());
}

TEST(BooleanOperand, FromRepresentationItemPicksTheAlternativeByClass) {
  struct Case {
    char const* ifcName;
    KxBooleanOperand::Types expected;
  };
  // Derived classes go to the alternative of their base: a block to the primitives, a clipping
  // result to the boolean results. A polyline is a representation item too, but fits no
  // alternative and leaves the operand unset.
  for (auto const& c : {Case{"IfcExtrudedAreaSolid", KxBooleanOperand::Types::SolidModel},
                        Case{"IfcPolygonalBoundedHalfSpace", KxBooleanOperand::Types::HalfSpaceSolid},
                        Case{"IfcBlock", KxBooleanOperand::Types::CsgPrimitive3D},
                        Case{"IfcBooleanClippingResult", KxBooleanOperand::Types::BooleanResult},
                        Case{"IfcPolygonalFaceSet", KxBooleanOperand::Types::TessellatedFaceSet},
                        Case{"IfcPolyline", KxBooleanOperand::Types::NotSet}}) {
    auto const item = std::dynamic_pointer_cast<zol::kx::resource::geometry::KxRepresentationItem>(make(c.ifcName));
    ASSERT_TRUE(item) << c.ifcName;
    auto const operand = KxBooleanOperand::fromRepresentationItem(item);
    EXPECT_EQ(operand.type(), c.expected) << c.ifcName;
    // getEntity must return the very object that was passed in, not a copy, or null when no
    // alternative took it.
    EXPECT_EQ(operand.getEntity(), c.expected == KxBooleanOperand::Types::NotSet ? nullptr : item.get()) << c.ifcName;
  }
  // Null input gives an unset operand rather than an exception, the same outcome as for an item of
  // an unsuitable class.
  EXPECT_EQ(KxBooleanOperand::fromRepresentationItem(nullptr).type(), KxBooleanOperand::Types::NotSet);
}

TEST(BooleanOperand, OrdersByAlternativeFirst) {
  auto block = std::make_shared<KxBlock>();
  // Gives the block some content while the extrusion stays fresh. The result must still follow
  // from the alternatives, with the primitive before the solid model.
  block->setXLength(100);
  KxBooleanOperand const primitive(std::static_pointer_cast<KxCsgPrimitive3D>(block));
  KxBooleanOperand const solid(std::static_pointer_cast<KxSolidModel>(std::make_shared<KxExtrudedAreaSolid>()));
  EXPECT_TRUE(primitive < solid);
  EXPECT_FALSE(solid < primitive);
  // Two unset operands must not be less than one another. Sorting and ordered containers need this
  // strictness, and a comparison that answered true for equals would break them.
  EXPECT_FALSE(KxBooleanOperand() < KxBooleanOperand());
}

// --- Representation kinds ----------------------------------------------------------------

TEST(RepresentationKinds, EachItemClassAnswersItsConstants) {
  using Id = zol::generate::draw::Representation::Identifier;
  using Type = zol::generate::draw::Representation::Type;
  struct Case {
    char const* ifcName;
    Id identifier;
    Type type;
  };
  // Kinds are not simply inherited: IfcExtrudedAreaSolid answers SweptSolid while its tapered
  // subclass answers AdvancedSweptSolid. Some items, such as the half space and
  // IfcSectionedSolidHorizontal, answer Unknown for both parts, so callers must be ready for that.
  for (auto const& c : {
           Case{"IfcCartesianPoint", Id::Annotation, Type::Point},
           Case{"IfcPolyline", Id::Annotation, Type::Curve},
           Case{"IfcAnnotationFillArea", Id::Annotation, Type::FillArea},
           Case{"IfcTextLiteralWithExtent", Id::Annotation, Type::Text},
           Case{"IfcShellBasedSurfaceModel", Id::Body, Type::SurfaceModel},
           Case{"IfcTriangulatedIrregularNetwork", Id::Body, Type::Tessellation},
           Case{"IfcPolygonalFaceSet", Id::Body, Type::Tessellation},
           Case{"IfcExtrudedAreaSolid", Id::Body, Type::SweptSolid},
           Case{"IfcSurfaceCurveSweptAreaSolid", Id::Body, Type::SweptSolid},
           Case{"IfcDirectrixDerivedReferenceSweptAreaSolid", Id::Body, Type::SweptSolid},
           Case{"IfcExtrudedAreaSolidTapered", Id::Body, Type::AdvancedSweptSolid},
           Case{"IfcRevolvedAreaSolidTapered", Id::Body, Type::AdvancedSweptSolid},
           Case{"IfcSweptDiskSolidPolygonal", Id::Body, Type::AdvancedSweptSolid},
           Case{"IfcFacetedBrepWithVoids", Id::Body, Type::Brep},
           Case{"IfcAdvancedBrepWithVoids", Id::Body, Type::AdvancedBrep},
           Case{"IfcBooleanClippingResult", Id::Body, Type::CSG},
           Case{"IfcSphere", Id::Body, Type::CSG},
           Case{"IfcCsgSolid", Id::Body, Type::CSG},
           Case{"IfcGeometricSet", Id::Annotation, Type::GeometricSet},
           Case{"IfcGeometricCurveSet", Id::Annotation, Type::GeometricCurveSet},
           Case{"IfcMappedItem", Id::Body, Type::MappedRepresentation},
           Case{"IfcHalfSpaceSolid", Id::Unknown, Type::Unknown},
           Case{"IfcFace", Id::Unknown, Type::Unknown},
           Case{"IfcPointOnCurve", Id::Unknown, Type::Unknown},
           Case{"IfcSectionedSolidHorizontal", Id::Unknown, Type::Unknown},
       }) {
    auto const item = std::dynamic_pointer_cast<zol::kx::resource::geometry::KxRepresentationItem>(make(c.ifcName));
    ASSERT_TRUE(item) << c.ifcName;
    // Identifier and type are compared together as one value, so a right type under a wrong
    // identifier fails as well.
    EXPECT_EQ(item->representationGet(), (zol::generate::draw::Representation{c.identifier, c.type})) << c.ifcName;
  }
}

// --- Structural-element enumerations -------------------------------------------------------

namespace {

/// Every name of the class's table (the schema's names in byte order, then
/// USERDEFINED and NOTDEFINED) reads back as its enumerator; texts in another
/// form are refused and leave the value.
template <typename E>
void expectReadsExactlyItsNames(std::vector<std::string> const& names) {
  // Checked first because the loops below use positions in names as enumerator numbers.
  EXPECT_EQ(E::enumNames(), names);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // A new object for each name, so a read that did nothing cannot pass on the value left by the
    // previous round.
    E value;
    ASSERT_TRUE(value.setFromString(names[i])) << names[i];
    // The number of an enumerator must equal its place in the table: in the pile type table BORED
    // is 0, COHESION 1 and DRIVEN 2. A name inserted in the enumeration but not at the same place
    // in the table shifts every later one.
    EXPECT_EQ(static_cast<std::size_t>(value.value()), i) << names[i];
    EXPECT_EQ(std::string(E::nameFromEnum(value.value())), names[i]);
  }
  // With "BAR" as first name the texts tried are "", "BAR ", " BAR", ".BAR." and "bar". The reader
  // neither trims, nor strips dots, nor ignores case.
  for (std::string const text : {std::string(), names[0] + " ", " " + names[0], "." + names[0] + ".", [&] {
         std::string lower = names[0];
         // The cast to unsigned char is needed because std::tolower is undefined for negative
         // values other than EOF, which a plain char can hold.
         for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
         return lower;
       }()}) {
    E value;
    // Starts from the last name, while the refused texts are all variants of the first. If one
    // were accepted after all, the value would move from names.size() - 1 to 0 and the final check
    // would show it.
    ASSERT_TRUE(value.setFromString(names.back()));
    EXPECT_FALSE(value.setFromString(text)) << "'" << text << "'";
    EXPECT_EQ(static_cast<std::size_t>(value.value()), names.size() - 1) << "'" << text << "'";
  }
}

}  // namespace

TEST(StructuralEnumerations, EachReadsOnlyTheNamesOfItsOwnTable) {
  using namespace zol::kx::domain::structuralelements;
  expectReadsExactlyItsNames<KxFootingTypeEnum>(
      {"CAISSON_FOUNDATION", "FOOTING_BEAM", "PAD_FOOTING", "PILE_CAP", "STRIP_FOOTING", "USERDEFINED", "NOTDEFINED"});
  expectReadsExactlyItsNames<KxPileConstructionEnum>(
      {"CAST_IN_PLACE", "COMPOSITE", "PRECAST_CONCRETE", "PREFAB_STEEL", "USERDEFINED", "NOTDEFINED"});
  expectReadsExactlyItsNames<KxPileTypeEnum>(
      {"BORED", "COHESION", "DRIVEN", "FRICTION", "JETGROUTING", "SUPPORT", "USERDEFINED", "NOTDEFINED"});
  expectReadsExactlyItsNames<KxReinforcingBarTypeEnum>({"ANCHORING", "EDGE", "LIGATURE", "MAIN", "PUNCHING", "RING",
                                                        "SHEAR", "SPACEBAR", "STUD", "USERDEFINED", "NOTDEFINED"});
  // The smallest table: with no names of its own kind, USERDEFINED takes place 0 and NOTDEFINED
  // place 1, so the numbers of these two differ from one enumeration to the next.
  expectReadsExactlyItsNames<KxReinforcingMeshTypeEnum>({"USERDEFINED", "NOTDEFINED"});
  expectReadsExactlyItsNames<KxSurfaceFeatureTypeEnum>(
      {"DEFECT", "HATCHMARKING", "LINEMARKING", "MARK", "NONSKIDSURFACING", "PAVEMENTSURFACEMARKING", "RUMBLESTRIP",
       "SYMBOLMARKING", "TAG", "TRANSVERSERUMBLESTRIP", "TREATMENT", "USERDEFINED", "NOTDEFINED"});
  expectReadsExactlyItsNames<KxTendonAnchorTypeEnum>(
      {"COUPLER", "FIXED_END", "TENSIONING_END", "USERDEFINED", "NOTDEFINED"});
  expectReadsExactlyItsNames<KxTendonConduitTypeEnum>(
      {"COUPLER", "DIABOLO", "DUCT", "GROUTING_DUCT", "TRUMPET", "USERDEFINED", "NOTDEFINED"});
  expectReadsExactlyItsNames<KxTendonTypeEnum>({"BAR", "COATED", "STRAND", "WIRE", "USERDEFINED", "NOTDEFINED"});
  // EDGE is in this table at place 2 and in the reinforcing bar table at place 1, so a number must
  // not be carried from one enumeration to another, even where the names agree.
  expectReadsExactlyItsNames<KxVoidingFeatureTypeEnum>(
      {"CHAMFER", "CUTOUT", "EDGE", "HOLE", "MITER", "NOTCH", "USERDEFINED", "NOTDEFINED"});

  // A name of another table is not read.
  KxVoidingFeatureTypeEnum voiding;
  EXPECT_FALSE(voiding.setFromString("SPACEBAR"));
}

TEST(StructuralEnumerations, OccurrencesKeepNotDefinedAfterAnUnknownText) {
  // An optional PredefinedType is switched on at NOTDEFINED only by a text it reads.
  auto const pile = make("IfcPile");
  // The text has the right letters in the wrong case. Had the optional been switched on before
  // reading, the pile would now show NOTDEFINED instead of unset.
  EXPECT_FALSE(pile->setAttributeFromString("ConstructionType", "precast_concrete"));
  EXPECT_EQ(pile->getLocalValue("ConstructionType").index(), LocalValue::UnsetIndex);
  EXPECT_TRUE(pile->setAttributeFromString("ConstructionType", "PRECAST_CONCRETE"));
  EXPECT_EQ(pile->getAttributeAsString("ConstructionType"), "PRECAST_CONCRETE");
  auto const type = make("IfcFootingType");
  ASSERT_TRUE(type->setAttributeFromString("PredefinedType", "PILE_CAP"));
  // The same rule for an attribute that already has a value: the refused text leaves PILE_CAP in
  // place and does not fall back to NOTDEFINED.
  EXPECT_FALSE(type->setAttributeFromString("PredefinedType", "Pile_Cap"));
  EXPECT_EQ(type->getAttributeAsString("PredefinedType"), "PILE_CAP");
}

// --- Inverse upkeep ------------------------------------------------------------------------

namespace {

// Turns the weak back references into plain pointers so that they can be compared by identity, in
// stored order. An entry whose set is gone would show as null rather than be skipped, so stale
// entries are not hidden.
std::vector<KxBase const*> faceSetsOf(KxIndexedPolygonalFace const& face) {
  std::vector<KxBase const*> sets;
  for (auto const& entry : face.ToFaceSet()) sets.push_back(entry.lock().get());
  return sets;
}

}  // namespace

// Faces() and ToFaceSet() are two sides of one relation, and each write to Faces must update the
// other side. The steps build on each other, so the state left by one is the starting point of the
// next.
TEST(GeometricModelUpkeep, FaceSetsAndTheirFacesStayInStep) {
  auto const a = std::make_shared<KxPolygonalFaceSet>();
  auto const b = std::make_shared<KxPolygonalFaceSet>();
  auto const face = std::make_shared<KxIndexedPolygonalFace>();

  a->pushBackFaces(face);
  // The same face may be listed twice in one set: Faces then has two entries, but the face still
  // names the set once.
  a->pushBackFaces(face);
  EXPECT_EQ(a->Faces().size(), 2u);
  EXPECT_EQ(faceSetsOf(*face), (std::vector<KxBase const*>{a.get()}));
  // One call removes both entries. The back reference goes with them; removing a single entry
  // would have to keep it.
  a->eraseFaces(face);
  EXPECT_TRUE(a->Faces().empty());
  EXPECT_TRUE(face->ToFaceSet().empty());

  // Assigning the whole list follows the same rule as pushing: a duplicate in it adds no second
  // back reference.
  a->setFaces({face, face});
  EXPECT_EQ(faceSetsOf(*face).size(), 1u);
  // Moving the face from one set to another.
  a->eraseFaces(face);
  // The face was taken out of the first set just before, so the second is the only one it names.
  b->pushBackFaces(face);
  EXPECT_EQ(faceSetsOf(*face), (std::vector<KxBase const*>{b.get()}));
  // A face may belong to two sets at a time. Pushing it into one does not take it out of the
  // other, so a real move needs the erase as well.
  a->pushBackFaces(face);
  EXPECT_EQ(faceSetsOf(*face).size(), 2u);
  // Assigning an empty list withdraws this set from its former faces and leaves the entry of the
  // other set alone.
  a->setFaces({});
  EXPECT_EQ(faceSetsOf(*face), (std::vector<KxBase const*>{b.get()}));

  // Empty entries are kept and touch nothing; erasing empty removes them all.
  b->pushBackFaces(nullptr);
  // Two empty entries on top of the one real face give the count of 3; unlike faces, they have no
  // back reference to keep.
  b->pushBackFaces(nullptr);
  EXPECT_EQ(b->Faces().size(), 3u);
  b->eraseFaces(nullptr);
  EXPECT_EQ(b->Faces(), (std::vector<std::shared_ptr<KxIndexedPolygonalFace>>{face}));

  // A copy's faces name the copy; the originals keep naming the original.
  auto const copy = std::dynamic_pointer_cast<KxPolygonalFaceSet>(b->deepCopy());
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->Faces().size(), 1u);
  EXPECT_NE(copy->Faces()[0], face);
  EXPECT_EQ(faceSetsOf(*copy->Faces()[0]), (std::vector<KxBase const*>{copy.get()}));
  EXPECT_EQ(faceSetsOf(*face), (std::vector<KxBase const*>{b.get()}));

  // A face set without a shared owner cannot name itself in a face: the
  // setter fails before it changes anything.
  KxPolygonalFaceSet unowned;
  EXPECT_THROW(unowned.setFaces({face}), std::bad_weak_ptr);
  EXPECT_TRUE(unowned.Faces().empty());
  EXPECT_EQ(faceSetsOf(*face), (std::vector<KxBase const*>{b.get()}));
}

TEST(GeometricModelUpkeep, GridIntersectionsNameTheirAxesOnce) {
  using zol::kx::resource::geometricconstraint::KxGridAxis;
  using zol::kx::resource::geometricconstraint::KxVirtualGridIntersection;
  auto const intersection = std::make_shared<KxVirtualGridIntersection>();
  auto const axis = std::make_shared<KxGridAxis>();
  auto const u = std::make_shared<KxGridAxis>();
  auto const v = std::make_shared<KxGridAxis>();
  // The same axis in both places gives it one back entry, not two, as with duplicate faces in a
  // set.
  intersection->setIntersectingAxes({axis, axis});
  EXPECT_EQ(axis->HasIntersections().size(), 1u);
  // Replacing the pair must first withdraw the intersection from the old axis and then enter it in
  // both new ones.
  intersection->setIntersectingAxes({u, v});
  EXPECT_TRUE(axis->HasIntersections().empty());
  EXPECT_EQ(u->HasIntersections().size(), 1u);
  EXPECT_EQ(v->HasIntersections().size(), 1u);

  // Through the generic interface: the first two of a list, the second empty
  // when only one is given.
  ASSERT_TRUE(intersection->setLocalValue(listOf({entity(axis)}), "IntersectingAxes"));
  EXPECT_EQ(intersection->IntersectingAxes()[0], axis);
  EXPECT_EQ(intersection->IntersectingAxes()[1], nullptr);
  // The generic write keeps the inverse side up to date just like the typed setter: the replaced
  // axis no longer names the intersection.
  EXPECT_TRUE(u->HasIntersections().empty());
  EXPECT_EQ(axis->HasIntersections().size(), 1u);
  // The third entry is dropped without the write being refused. That axis was the first one until
  // now, so its empty list below shows both that it was withdrawn and that the surplus entry did
  // not add it again.
  ASSERT_TRUE(intersection->setLocalValue(listOf({entity(u), entity(v), entity(axis)}), "IntersectingAxes"));
  EXPECT_EQ(intersection->IntersectingAxes()[0], u);
  EXPECT_EQ(intersection->IntersectingAxes()[1], v);
  EXPECT_TRUE(axis->HasIntersections().empty());
}
