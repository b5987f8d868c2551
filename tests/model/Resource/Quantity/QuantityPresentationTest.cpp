// Measure attributes present their stored number in their measure's unit,
// and answer it as their SI value; other attributes have neither.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Data.h"
#include "Resource/Profile/KxCircleHollowProfileDef.h"
#include "Resource/Quantity/KxQuantityCount.h"
#include "Resource/Quantity/KxQuantityLength.h"
#include "zol/Core/Unit/DefaultUnits.h"
#include "zol/Core/Unit/Quantity.h"
#include "zol/Core/Unit/QuantityPresentation.h"
#include "zol/Core/Unit/Unit.h"

namespace {

using namespace zol::kx;
using resource::profile::KxCircleHollowProfileDef;
using resource::quantity::KxQuantityCount;
using resource::quantity::KxQuantityLength;

class QuantityPresentation : public ::testing::Test {
protected:
  void SetUp() override { zol::unit::registerDefaultUnits(); }
  Data model;
};

TEST_F(QuantityPresentation, MeasureAttributesPresentTheirStoredNumber) {
  KxCircleHollowProfileDef profile;  // Radius is declared by the base class
  EXPECT_TRUE(profile.hasQuantityPresentationLocal("Radius"));
  EXPECT_TRUE(profile.hasQuantityPresentationLocal("WallThickness"));
  EXPECT_EQ(profile.getAttributeAsSiUnit(model, "Radius"), 0.0);

  profile.setRadius(-0.0);
  auto presentation = profile.createQuantityPresentationLocal("Radius");
  ASSERT_TRUE(presentation);
  EXPECT_FALSE(std::signbit(presentation->value()));
  EXPECT_EQ(presentation->unit()->symbol(), "m");

  profile.setWallThickness(0.25);
  presentation = profile.createQuantityPresentationLocal("WallThickness");
  ASSERT_TRUE(presentation);
  EXPECT_EQ(presentation->value(), 0.25);
  EXPECT_EQ(profile.getAttributeAsSiUnit(model, "WallThickness"), 0.25);
}

TEST_F(QuantityPresentation, OtherAttributesHaveNone) {
  KxQuantityLength length;
  length.setLengthValue(2.0);
  EXPECT_TRUE(length.hasQuantityPresentationLocal("LengthValue"));
  EXPECT_EQ(length.getAttributeAsSiUnit(model, "LengthValue"), 2.0);
  EXPECT_FALSE(length.hasQuantityPresentationLocal("Name"));  // a text
  EXPECT_FALSE(length.hasQuantityPresentationLocal("Formula"));
  EXPECT_FALSE(length.hasQuantityPresentationLocal("Unknown"));
  EXPECT_EQ(length.createQuantityPresentationLocal("Name"), nullptr);
  EXPECT_EQ(length.getAttributeAsSiUnit(model, "Name"), std::nullopt);

  KxQuantityCount count;  // a count is presented by its own quantity classes, not by the attribute
  count.setCountValue(7);
  EXPECT_FALSE(count.hasQuantityPresentationLocal("CountValue"));
  EXPECT_EQ(count.createQuantityPresentationLocal("CountValue"), nullptr);
  EXPECT_EQ(count.getAttributeAsSiUnit(model, "CountValue"), std::nullopt);
}

}  // namespace
