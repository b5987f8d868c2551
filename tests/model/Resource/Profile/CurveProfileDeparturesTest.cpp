// The per-class rules of the curve-bounded, composite and derived profiles and
// of the annotation fill areas, text literals and planar extents: which
// attributes are listed, optional, how an empty one reads, which objects a
// reference refuses, which have a text form, which are presented as
// quantities. One row per rule, checked through the generic object interface.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Resource/Presentation Definition/KxTextPath.h"
#include "Resource/Presentation Organization/KxLightDistributionDataSourceSelect.h"

#include "DepartureRules.h"

using namespace zol::kx;
using namespace departures;

namespace {

// Both lists give complete sets of names, not samples, since they are passed to the Enumerated
// rule. The text paths serve the plain text literal and the one with an extent, which holds the
// derived class to the names of its base.
std::vector<std::string> const profileTypes = {"AREA", "CURVE"};
std::vector<std::string> const textPaths = {"DOWN", "LEFT", "RIGHT", "UP"};

}  // namespace

// The rows show how an empty attribute reads. A required reference such as OuterCurve reads as an
// entity, a required list such as InnerCurves as a list, and optional ones such as Tags or
// OffsetPoint as unset. The Placement of a text literal departs from this: it is required, yet
// reads as unset without a report.
TEST(CurveProfileDepartures, EachRuleHoldsThroughTheGenericInterface) {
  using R = Rule;
  // Several rows test the near miss rather than the obvious mismatch: a three-dimensional operator
  // where a two-dimensional one belongs, the text yes for a boolean, down for DOWN. Number lists
  // accept the text () but refuse (1.0), so text can empty such a list but not fill it. The last
  // row asks a class for an attribute of another class, which must be unknown to it.
  checkRules({
      // Profiles bounded by curves
      {"IfcArbitraryClosedProfileDef", "ProfileType", R::Listed},
      {"IfcArbitraryClosedProfileDef", "ProfileType", R::Enumerated, profileTypes},
      {"IfcArbitraryClosedProfileDef", "ProfileName", R::Optional},
      {"IfcArbitraryClosedProfileDef", "OuterCurve", R::NotListed},
      {"IfcArbitraryClosedProfileDef", "OuterCurve", R::Required},
      {"IfcArbitraryClosedProfileDef", "OuterCurve", R::EmptyReadsEntity},
      {"IfcArbitraryClosedProfileDef", "OuterCurve", R::ReportedNoText},
      {"IfcArbitraryClosedProfileDef", "OuterCurve", R::ForeignRefused, {"IfcStyledItem"}},
      {"IfcArbitraryProfileDefWithVoids", "InnerCurves", R::NotListed},
      {"IfcArbitraryProfileDefWithVoids", "InnerCurves", R::Required},
      {"IfcArbitraryProfileDefWithVoids", "InnerCurves", R::EmptyReadsList},
      {"IfcArbitraryProfileDefWithVoids", "InnerCurves", R::ForeignRefused, {"IfcStyledItem"}},
      {"IfcArbitraryOpenProfileDef", "Curve", R::EmptyReadsEntity},
      {"IfcArbitraryOpenProfileDef", "Curve", R::ForeignRefused, {"IfcCircle"}},  // a curve, but not bounded
      {"IfcCenterLineProfileDef", "Thickness", R::Listed},
      {"IfcCenterLineProfileDef", "Thickness", R::LengthPresented},
      {"IfcCenterLineProfileDef", "Curve", R::NotListed},
      {"IfcOpenCrossProfileDef", "HorizontalWidths", R::Text, {"false"}},
      {"IfcOpenCrossProfileDef", "HorizontalWidths", R::TextRefused, {"yes"}},
      {"IfcOpenCrossProfileDef", "Widths", R::Text, {"()"}},
      {"IfcOpenCrossProfileDef", "Widths", R::TextRefused, {"(1.0)"}},
      {"IfcOpenCrossProfileDef", "Slopes", R::NotPresented},
      {"IfcOpenCrossProfileDef", "Tags", R::Optional},
      {"IfcOpenCrossProfileDef", "Tags", R::EmptyReadsUnset},
      {"IfcOpenCrossProfileDef", "Tags", R::TextRefused, {"(a)"}},
      {"IfcOpenCrossProfileDef", "OffsetPoint", R::NotListed},
      {"IfcOpenCrossProfileDef", "OffsetPoint", R::Optional},
      {"IfcOpenCrossProfileDef", "OffsetPoint", R::EmptyReadsUnset},
      {"IfcOpenCrossProfileDef", "OffsetPoint", R::UnsetClears},
      // Profiles made of profiles
      {"IfcCompositeProfileDef", "Profiles", R::NotListed},
      {"IfcCompositeProfileDef", "Profiles", R::EmptyReadsList},
      {"IfcCompositeProfileDef", "Profiles", R::ForeignRefused, {"IfcStyledItem"}},
      {"IfcCompositeProfileDef", "Label", R::Listed},
      {"IfcCompositeProfileDef", "Label", R::Optional},
      {"IfcCompositeProfileDef", "Label", R::UnsetClears},
      {"IfcDerivedProfileDef", "ParentProfile", R::EmptyReadsEntity},
      {"IfcDerivedProfileDef", "ParentProfile", R::ForeignRefused, {"IfcStyledItem"}},
      {"IfcDerivedProfileDef", "Operator", R::Required},
      {"IfcDerivedProfileDef", "Operator", R::ForeignRefused, {"IfcCartesianTransformationOperator3D"}},
      {"IfcMirroredProfileDef", "Operator", R::EmptyReadsEntity},
      {"IfcMirroredProfileDef", "Operator", R::ReportedNoText},
      {"IfcMirroredProfileDef", "Label", R::Optional},
      // Annotations
      {"IfcAnnotationFillArea", "OuterBoundary", R::NotListed},
      {"IfcAnnotationFillArea", "OuterBoundary", R::EmptyReadsEntity},
      {"IfcAnnotationFillArea", "OuterBoundary", R::ReportedNoText},
      {"IfcAnnotationFillArea", "OuterBoundary", R::ForeignRefused, {"IfcCartesianPoint"}},
      {"IfcAnnotationFillArea", "InnerBoundaries", R::Optional},
      {"IfcAnnotationFillArea", "InnerBoundaries", R::EmptyReadsUnset},
      {"IfcAnnotationFillArea", "InnerBoundaries", R::UnsetClears},
      {"IfcTextLiteral", "Literal", R::Listed},
      {"IfcTextLiteral", "Literal", R::Text, {""}},
      {"IfcTextLiteral", "Path", R::Listed},
      {"IfcTextLiteral", "Path", R::Enumerated, textPaths},
      {"IfcTextLiteral", "Path", R::Text, {"UP"}},
      {"IfcTextLiteral", "Path", R::TextRefused, {"down"}},
      {"IfcTextLiteral", "Placement", R::NotListed},
      {"IfcTextLiteral", "Placement", R::Required},
      {"IfcTextLiteral", "Placement", R::EmptyReadsUnsetSilently},
      {"IfcTextLiteralWithExtent", "Path", R::Enumerated, textPaths},
      {"IfcTextLiteralWithExtent", "Extent", R::EmptyReadsEntity},
      {"IfcTextLiteralWithExtent", "Extent", R::ForeignRefused, {"IfcCartesianPoint"}},
      {"IfcTextLiteralWithExtent", "BoxAlignment", R::Listed},
      {"IfcTextLiteralWithExtent", "BoxAlignment", R::Text, {""}},
      {"IfcPlanarExtent", "SizeInX", R::Listed},
      {"IfcPlanarExtent", "SizeInX", R::LengthPresented},
      {"IfcPlanarBox", "SizeInY", R::Required},
      {"IfcPlanarBox", "SizeInY", R::LengthPresented},
      {"IfcPlanarBox", "Placement", R::NotListed},
      {"IfcPlanarBox", "Placement", R::Required},
      {"IfcAnnotationFillArea", "Path", R::Unknown},
  });
}

// The order is part of the contract, not just the set of names. IfcTextLiteralWithExtent gives
// Literal and Path from its base before its own BoxAlignment. IfcArbitraryProfileDefWithVoids adds
// nothing to the two names of its base, because InnerCurves is not listed.
TEST(CurveProfileDepartures, ListedInSchemaOrderBaseFirst) {
  expectListedInOrder({
      {"IfcArbitraryProfileDefWithVoids", {"ProfileType", "ProfileName"}},
      {"IfcCenterLineProfileDef", {"ProfileType", "ProfileName", "Thickness"}},
      {"IfcOpenCrossProfileDef", {"ProfileType", "ProfileName", "HorizontalWidths", "Widths", "Slopes", "Tags"}},
      {"IfcMirroredProfileDef", {"ProfileType", "ProfileName", "Label"}},
      {"IfcTextLiteralWithExtent", {"Literal", "Path", "BoxAlignment"}},
      {"IfcPlanarBox", {"SizeInX", "SizeInY"}},
  });
}

// The key is built from the class that declares the attribute, not from the class that is asked.
// Label on a mirrored profile is therefore found under IfcDerivedProfileDef.Label, and one entry
// serves the base and the classes derived from it. Moving an attribute to another class changes
// its key.
TEST(CurveProfileDepartures, InheritedAttributesUseTheDeclaringClassesKeys) {
  expectNamesUnderKeys("curve-profile-keys", {
                                                 {"IfcMirroredProfileDef", "Operator", "IfcDerivedProfileDef.Operator"},
                                                 {"IfcMirroredProfileDef", "Label", "IfcDerivedProfileDef.Label"},
                                                 {"IfcPlanarBox", "SizeInX", "IfcPlanarExtent.SizeInX"},
                                                 {"IfcTextLiteralWithExtent", "Path", "IfcTextLiteral.Path"},
                                             });
}

TEST(CurveProfileDepartures, TextPathNamesAreExact) {
  using resource::presentationdefinition::KxTextPath;
  EXPECT_EQ(KxTextPath::enumFromName("DOWN"), KxTextPath::DOWN);
  EXPECT_EQ(KxTextPath::enumFromName("down"), std::nullopt);
  // A null name is allowed and answers like an unknown one, so callers need no check of their own
  // before the lookup.
  EXPECT_EQ(KxTextPath::enumFromName(nullptr), std::nullopt);
  auto const text = make("IfcTextLiteral");
  // A known value is stored first, so that the read after the two refusals can tell an untouched
  // attribute from one that was reset.
  ASSERT_TRUE(text->setAttributeFromString("Path", "LEFT"));
  // A name that is no enumerator changes nothing, whichever way it is given.
  EXPECT_FALSE(text->setLocalValue(LocalValue(std::string("down")), "Path"));
  EXPECT_FALSE(text->setAttributeFromString("Path", "down"));
  EXPECT_EQ(text->getAttributeAsString("Path"), "LEFT");
  // An enumerated attribute takes a plain string through the generic value too, as long as the
  // name is exact. The refusal above was therefore about the spelling, not about the kind of
  // value.
  EXPECT_TRUE(text->setLocalValue(LocalValue(std::string("RIGHT")), "Path"));
  EXPECT_EQ(text->getAttributeAsString("Path"), "RIGHT");
}

// The select has two ways in by text, and they treat the held object differently. Reading a whole
// value from text fails and keeps the object, while naming an alternative succeeds and drops it.
TEST(LightDistributionDepartures, SourceTextKeepsTheHeldObjectAndNamesSwitchTheAlternative) {
  using resource::presentationorganization::KxLightDistributionDataSourceSelect;
  using Types = KxLightDistributionDataSourceSelect::Types;
  auto const distribution = make("IfcLightIntensityDistribution");
  KxLightDistributionDataSourceSelect select;
  ASSERT_TRUE(select.setLocalValue(entity(distribution)));
  // A failed text read changes nothing, even when it names an alternative.
  for (char const* text : {"NotSet()", "ExternalReference(#5)", "ExternalReference", "Foo(1)"}) {
    // Two of the texts name the other alternative, with and without a reference, and one names the
    // unset state. A reader that switched the type before it looked at the rest would lose the
    // object, so type and object are both checked after each failure.
    EXPECT_FALSE(select.setFromString(text)) << text;
    EXPECT_EQ(select.type(), Types::LightIntensityDistribution) << text;
    EXPECT_EQ(select.getEntity(), distribution.get()) << text;
  }
  // The alternative in force holds an object, which cannot be made from text, so there is no value
  // to set.
  EXPECT_FALSE(select.setValueOnTypeFromString("x"));
  // Switching the alternative by name drops the object.
  EXPECT_TRUE(select.setTypeFromString("LightIntensityDistribution"));
  EXPECT_EQ(select.type(), Types::LightIntensityDistribution);
  // The object is gone although the alternative named was the one already in force. A select can
  // thus have a type and still hold nothing, so code must test the entity and not conclude from
  // the type that there is one.
  EXPECT_EQ(select.getEntity(), nullptr);
  EXPECT_FALSE(select.setTypeFromString("lightintensitydistribution"));
  // NotSet is accepted as a name here, whereas the text NotSet() was refused as a value above.
  EXPECT_TRUE(select.setTypeFromString("NotSet"));
  EXPECT_EQ(select.type(), Types::NotSet);
}

TEST(LightDistributionDepartures, CurveKindAndNumbers) {
  auto const distribution = make("IfcLightIntensityDistribution");
  EXPECT_EQ(distribution->getAttributeAsString("LightDistributionCurve"), "NOTDEFINED");
  // TYPE_D follows the pattern of the valid names but is not one of them. It is refused as a
  // generic value and as text, and the curve stays at the NOTDEFINED it had from the start.
  EXPECT_FALSE(distribution->setLocalValue(LocalValue(std::string("TYPE_D")), "LightDistributionCurve"));
  EXPECT_FALSE(distribution->setAttributeFromString("LightDistributionCurve", "TYPE_D"));
  EXPECT_EQ(distribution->getAttributeAsString("LightDistributionCurve"), "NOTDEFINED");
  EXPECT_TRUE(distribution->setAttributeFromString("LightDistributionCurve", "TYPE_B"));
  EXPECT_EQ(distribution->getAttributeAsString("LightDistributionCurve"), "TYPE_B");
  // An enumerated attribute has no number to convert, so it answers nothing, even right after a
  // valid name was set.
  EXPECT_EQ(distribution->getAttributeAsSiUnit(Data(), "LightDistributionCurve"), std::nullopt);
  auto const data = make("IfcLightDistributionData");
  // An empty list still has a text, the bare parentheses, unlike an attribute that has no text
  // form.
  EXPECT_EQ(data->getAttributeAsString("LuminousIntensity"), "()");
  ASSERT_TRUE(data->setAttributeFromString("MainPlaneAngle", "1.5"));
  // With default-built data the number comes back unscaled: 1.5 goes in as text and 1.5 comes out,
  // compared exactly.
  EXPECT_EQ(data->getAttributeAsSiUnit(Data(), "MainPlaneAngle"), 1.5);
}
