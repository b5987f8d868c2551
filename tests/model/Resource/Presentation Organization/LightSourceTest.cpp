// Light sources and their photometric data: what a light answers as a
// representation item (a box of no size at its position, its drawing
// classification) and the per-class rules of their attributes, checked
// through the generic object interface only.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "KxParams.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Presentation Organization/KxLightDistributionDataSourceSelect.h"
#include "Resource/Presentation Organization/KxLightIntensityDistribution.h"
#include "Resource/Presentation Organization/KxLightSourceAmbient.h"
#include "Resource/Presentation Organization/KxLightSourceDirectional.h"
#include "Resource/Presentation Organization/KxLightSourceGoniometric.h"
#include "Resource/Presentation Organization/KxLightSourcePositional.h"
#include "Resource/Presentation Organization/KxLightSourceSpot.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Generate/Draw/Representation.h"

#include "DepartureRules.h"

namespace {

using namespace zol::kx;
using namespace zol::kx::resource::presentationorganization;
using departures::entity;
using departures::listOf;
using departures::make;
using departures::Rule;
using resource::geometry::KxAxis2Placement3D;
using resource::geometry::KxCartesianPoint;
using resource::geometry::KxDirection;
using zol::math::_3d::Point;

// Both objects are local statics, built once on the first call, so the returned reference stays
// valid for the whole run. The discretization stands first because the params are constructed from
// it, and since statics are destroyed in reverse order it also outlives them.
KxParams const& anyParams() {
  static zol::math::CurveDiscretization const discretization{0.01, 8, 64};
  static KxParams const params(discretization);
  return params;
}

std::shared_ptr<KxCartesianPoint> pointAt(double x, double y, double z) {
  return std::make_shared<KxCartesianPoint>(Point{x, y, z});
}

// Both corners are compared exactly, without a tolerance, so the box must have no size at all. A
// missing box ends this helper through ASSERT_TRUE, but not the test that called it, which goes on
// to its next light.
void expectPointBox(std::optional<zol::math::_3d::Extent> const& box, Point const& at) {
  ASSERT_TRUE(box);
  for (Point const& corner : {box->lowerLeft(), box->upperRight()}) {
    EXPECT_EQ(corner.x, at.x);
    EXPECT_EQ(corner.y, at.y);
    EXPECT_EQ(corner.z, at.z);
  }
}

TEST(LightSource, PositionedLightsBoxTheirPositionOnly) {
  KxParams const& params = anyParams();
  KxLightSourcePositional positional;
  positional.setPosition(pointAt(1, 2, 3));
  // If the reach of the light counted, the box would run from -49 to 51 along x instead of staying
  // at 1.
  positional.setRadius(50.0);
  expectPointBox(positional.boundingBox(params), Point{1, 2, 3});

  KxLightSourceSpot spot;
  spot.setPosition(pointAt(1, 2, 3));
  spot.setRadius(50.0);
  spot.setSpreadAngle(1.0);
  spot.setBeamWidthAngle(0.5);
  // The spot now has a radius, two angles and a direction, enough to describe a cone, and its box
  // must still collapse to (1, 2, 3).
  spot.setOrientation(std::make_shared<KxDirection>());
  expectPointBox(spot.boundingBox(params), Point{1, 2, 3});

  // The goniometric light takes a whole placement where the other two take a point. The axis along
  // x and the reference direction along y turn the frame away from the world axes, so the test
  // also shows that the location (4, 5, 6) is answered as it is, not rotated.
  auto placement = std::make_shared<KxAxis2Placement3D>();
  placement->setLocation(pointAt(4, 5, 6));
  placement->setAxis(std::make_shared<KxDirection>(zol::math::_3d::Vector{1.0, 0.0, 0.0}));
  placement->setRefDirection(std::make_shared<KxDirection>(zol::math::_3d::Vector{0.0, 1.0, 0.0}));
  KxLightSourceGoniometric goniometric;
  goniometric.setPosition(placement);
  expectPointBox(goniometric.boundingBox(params), Point{4, 5, 6});
}

// Two answers have to be told apart. A kind that has a position which is not set gives a box that
// holds nothing, and does so quietly. A kind without any position gives no box and reports the
// question.
TEST(LightSource, UnplacedLightGivesTheEmptyBoxAndUnpositionedKindsNone) {
  KxParams const& params = anyParams();
  // The empty box is inverted: its lower corner is the largest double and its upper corner the
  // negated largest. Growing such a box by minimum and maximum with a first point, say x = 3,
  // gives exactly 3 on both sides, so it adds nothing to a union.
  double const m = std::numeric_limits<double>::max();
  for (char const* name : {"IfcLightSourceGoniometric", "IfcLightSourcePositional", "IfcLightSourceSpot"}) {
    SCOPED_TRACE(name);
    // The recorder lives for one pass of the loop, so the reports checked below belong to this
    // kind of light alone.
    zol::assert::ScopedRecorder recorder;
    // The factory hands out the generic base, so a cast is needed to reach boundingBox. It gives
    // null when the class is no representation item, and the assertion then stops the test before
    // the pointer is used.
    auto const light = std::dynamic_pointer_cast<resource::geometry::KxRepresentationItem>(make(name));
    ASSERT_TRUE(light);
    auto const box = light->boundingBox(params);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->lowerLeft().x, m);
    EXPECT_EQ(box->lowerLeft().z, m);
    EXPECT_EQ(box->upperRight().y, -m);
    EXPECT_EQ(box->upperRight().z, -m);
    EXPECT_TRUE(recorder.reports().empty());
  }
  for (char const* name : {"IfcLightSourceAmbient", "IfcLightSourceDirectional"}) {
    SCOPED_TRACE(name);
    zol::assert::ScopedRecorder recorder;
    auto const light = std::dynamic_pointer_cast<resource::geometry::KxRepresentationItem>(make(name));
    ASSERT_TRUE(light);
    // No box at all is a different answer from the empty box above, so callers have to test the
    // optional before they read corners.
    EXPECT_EQ(light->boundingBox(params), std::nullopt);
    ASSERT_EQ(recorder.reports().size(), 1u);
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    // The message may continue after the fixed text without failing it.
    EXPECT_EQ(recorder.reports()[0].message.rfind(std::string(reports::items::boundingBoxMessage), 0), 0u);
  }
}

// The lights come straight from the factory with no attribute set, so the classification has to
// follow from the class and not from what the light holds.
TEST(LightSource, EveryKindIsALightSourceOfTheLighting) {
  using zol::generate::draw::Representation;
  Representation const expected{Representation::Identifier::Lighting, Representation::Type::LightSource};
  for (char const* name : {"IfcLightSourceAmbient", "IfcLightSourceDirectional", "IfcLightSourceGoniometric",
                           "IfcLightSourcePositional", "IfcLightSourceSpot"}) {
    auto const light = std::dynamic_pointer_cast<resource::geometry::KxRepresentationItem>(make(name));
    ASSERT_TRUE(light) << name;
    EXPECT_EQ(light->representationGet(), expected) << name;
  }
}

// Each row names a class, an attribute and one rule, so an attribute with several rules takes
// several rows. The optional list at the end depends on the rule: the full set of names for
// Enumerated, sample texts for Text and TextRefused, class names for ForeignRefused.
TEST(LightSource, Rules) {
  using R = Rule;
  // NOTDEFINED stands last, outside the alphabetical run of the other names. The spelling matters,
  // since names are matched exactly: the lower-case form of one of them is among the refused texts
  // below.
  std::vector<std::string> const emissions = {
      "COMPACTFLUORESCENT", "FLUORESCENT",       "HIGHPRESSUREMERCURY", "HIGHPRESSURESODIUM",
      "LIGHTEMITTINGDIODE", "LOWPRESSURESODIUM", "LOWVOLTAGEHALOGEN",   "MAINVOLTAGEHALOGEN",
      "METALHALIDE",        "TUNGSTENFILAMENT",  "NOTDEFINED"};
  departures::checkRules({
      {"IfcLightSourceAmbient", "Name", R::Optional},
      {"IfcLightSourceAmbient", "LightColour", R::NotListed},
      {"IfcLightSourceAmbient", "LightColour", R::EmptyReadsEntity},
      {"IfcLightSourceAmbient", "LightColour", R::UnsetRefused},
      {"IfcLightSourceAmbient", "LightColour", R::ReportedNoText},
      {"IfcLightSourceAmbient", "AmbientIntensity", R::Optional},
      {"IfcLightSourceAmbient", "AmbientIntensity", R::NumberNotPresented},
      {"IfcLightSourceDirectional", "Orientation", R::EmptyReadsEntity},
      {"IfcLightSourceGoniometric", "ColourAppearance", R::Optional},
      {"IfcLightSourceGoniometric", "ColourAppearance", R::UnsetClears},
      {"IfcLightSourceGoniometric", "ColourTemperature", R::QuantityPresented},
      {"IfcLightSourceGoniometric", "LuminousFlux", R::QuantityPresented},
      {"IfcLightSourceGoniometric", "LightEmissionSource", R::Enumerated, emissions},
      {"IfcLightSourceGoniometric", "LightEmissionSource", R::Text, {"NOTDEFINED"}},
      {"IfcLightSourceGoniometric", "LightEmissionSource", R::TextRefused, {"lightemittingdiode"}},
      {"IfcLightSourceGoniometric", "LightDistributionDataSource", R::NotListed},
      {"IfcLightSourceGoniometric", "LightDistributionDataSource", R::SilentNoText},
      {"IfcLightSourceGoniometric", "LightDistributionDataSource", R::UnsetRefused},
      {"IfcLightSourcePositional", "Position", R::EmptyReadsEntity},
      {"IfcLightSourcePositional", "Radius", R::LengthPresented},
      {"IfcLightSourceSpot", "Radius", R::Listed},
      {"IfcLightSourceSpot", "SpreadAngle", R::NotPresented},
      {"IfcLightSourceSpot", "ConcentrationExponent", R::NotPresented},
      {"IfcLightSourceSpot", "ConcentrationExponent", R::Optional},
      {"IfcLightSourceSpot", "Orientation", R::ForeignRefused, {"IfcStyledItem"}},
      {"IfcLightDistributionData", "MainPlaneAngle", R::QuantityPresented},
      {"IfcLightDistributionData", "SecondaryPlaneAngle", R::Text, {"()"}},
      {"IfcLightDistributionData", "SecondaryPlaneAngle", R::TextRefused, {"(1.0)"}},
      {"IfcLightDistributionData", "LuminousIntensity", R::NotPresented},
      {"IfcLightIntensityDistribution", "LightDistributionCurve", R::Enumerated,
       {"TYPE_A", "TYPE_B", "TYPE_C", "NOTDEFINED"}},
      {"IfcLightIntensityDistribution", "DistributionData", R::NotListed},
      {"IfcLightIntensityDistribution", "DistributionData", R::ReportedNoText},
  });
  // Attributes of the base classes come first, then those of the class itself: the spot begins
  // with Name, AmbientIntensity and Intensity, goes on with Radius and the attenuations, and ends
  // with its own three. LightColour, Position and Orientation hold objects and do not appear, so a
  // newly listed attribute has to be entered here at its exact place.
  departures::expectListedInOrder({
      {"IfcLightSourceSpot",
       {"Name", "AmbientIntensity", "Intensity", "Radius", "ConstantAttenuation", "DistanceAttenuation",
        "QuadricAttenuation", "ConcentrationExponent", "SpreadAngle", "BeamWidthAngle"}},
      {"IfcLightSourceGoniometric",
       {"Name", "AmbientIntensity", "Intensity", "ColourTemperature", "LuminousFlux", "LightEmissionSource"}},
      {"IfcLightDistributionData", {"MainPlaneAngle", "SecondaryPlaneAngle", "LuminousIntensity"}},
      {"IfcLightIntensityDistribution", {"LightDistributionCurve"}},
  });
}

TEST(LightSource, EmissionSourceTextIsExact) {
  KxLightSourceGoniometric light;
  EXPECT_TRUE(light.setAttributeFromString("LightEmissionSource", "LIGHTEMITTINGDIODE"));
  EXPECT_EQ(light.getAttributeAsString("LightEmissionSource"), "LIGHTEMITTINGDIODE");
  // This differs from the valid name FLUORESCENT in case alone. The refusal must also leave the
  // earlier value in place, which the next read confirms.
  EXPECT_FALSE(light.setAttributeFromString("LightEmissionSource", "Fluorescent"));
  EXPECT_EQ(light.getAttributeAsString("LightEmissionSource"), "LIGHTEMITTINGDIODE");
}

// A list goes in through the generic value, not through text: the rules above have the text (1.0)
// refused for this same attribute, although a stored list can be read out as text.
TEST(LightDistribution, DataListsReadAsNumbersAndRefuseMixedLists) {
  auto data = make("IfcLightDistributionData");
  // Whole numbers and fractions are written alike with six decimals, so 22.5 reads as 22.500000.
  ASSERT_TRUE(data->setLocalValue(listOf({LocalValue(0.0), LocalValue(22.5), LocalValue(45.0)}), "SecondaryPlaneAngle"));
  EXPECT_EQ(data->getAttributeAsString("SecondaryPlaneAngle"), "(0.000000, 22.500000, 45.000000)");
  LocalValue const before = data->getLocalValue("SecondaryPlaneAngle");
  // The first entry is a valid number and the second is not. A setter that stored entries while
  // checking them would leave (1.0) behind, so the comparison with the earlier value shows that a
  // list is taken whole or not at all.
  EXPECT_FALSE(data->setLocalValue(listOf({LocalValue(1.0), LocalValue(std::string("x"))}), "SecondaryPlaneAngle"));
  EXPECT_TRUE(data->getLocalValue("SecondaryPlaneAngle") == before);
}

TEST(LightDistribution, DistributionTakesOnlyDataAndWalksTheEntriesHeld) {
  auto distribution = make("IfcLightIntensityDistribution");
  auto first = make("IfcLightDistributionData");
  auto third = make("IfcLightDistributionData");
  ASSERT_TRUE(distribution->setLocalValue(listOf({entity(first), entity(third)}), "DistributionData"));
  LocalValue const before = distribution->getLocalValue("DistributionData");
  // The foreign object stands between two acceptable ones, so neither a check of the first entry
  // nor one of the last would catch it. The list held before must survive the refusal.
  EXPECT_FALSE(distribution->setLocalValue(
      listOf({entity(first), entity(make("IfcLightIntensityDistribution")), entity(third)}), "DistributionData"));
  EXPECT_TRUE(distribution->getLocalValue("DistributionData") == before);
  // The entries are compared by address and in order, so the distribution must hold the very
  // objects it was given, not copies of them.
  EXPECT_EQ(departures::reported(*distribution, "DistributionData", false),
            (std::vector<KxBase const*>{first.get(), third.get()}));
}

TEST(LightDistribution, SourceSelectHoldsOnlyObjects) {
  KxLightDistributionDataSourceSelect select;
  EXPECT_EQ(select.getEntity(), nullptr);
  EXPECT_EQ(select.getLocalValue().index(), LocalValue::UnsetIndex);
  // Distribution data is a part of an intensity distribution but no alternative of the select
  // itself. After the refusal the select is still NotSet, not half switched.
  EXPECT_FALSE(select.setLocalValue(entity(make("IfcLightDistributionData"))));
  EXPECT_EQ(select.type(), KxLightDistributionDataSourceSelect::Types::NotSet);
  auto distribution = make("IfcLightIntensityDistribution");
  ASSERT_TRUE(select.setLocalValue(entity(distribution)));
  EXPECT_EQ(select.getEntity(), distribution.get());
  // The select holds an object, and an object has no text form, so the answer is no text rather
  // than an empty one.
  EXPECT_EQ(select.getAsString(true), std::nullopt);

  EXPECT_FALSE(select.setFromString("Foo(x)"));
  EXPECT_EQ(select.getEntity(), distribution.get());

  // Neither select holds an object, so the order between them comes from the alternative alone.
  // Both directions are checked, because a comparison that answered true either way could not
  // serve for sorting.
  KxLightDistributionDataSourceSelect const external(KxLightDistributionDataSourceSelect::Types::ExternalReference);
  KxLightDistributionDataSourceSelect const intensity(
      KxLightDistributionDataSourceSelect::Types::LightIntensityDistribution);
  EXPECT_TRUE(external < intensity);
  EXPECT_FALSE(intensity < external);
}

}  // namespace
