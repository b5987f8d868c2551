// Presentations of measures whose unit the host has not registered: the
// lookup throws "unit not registered" on every call, and the measure code
// passes it on to its caller, until the host registers the unit. Runs in its
// own executable, since nothing may have registered units before.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Resource/Measure/KxLengthMeasure.h"
#include "Resource/Profile/KxCircleHollowProfileDef.h"
#include "zol/Core/Unit/DefaultUnits.h"
#include "zol/Core/Unit/QuantityPresentation.h"
#include "zol/Core/Unit/Unit.h"

namespace {

using namespace zol::kx;

std::string thrownText(std::function<void()> const& call) {
  try {
    call();
  } catch (char const* text) {
    return text;
  }
  return "nothing thrown";
}

TEST(MissingUnits, PresentationsThrowUntilTheUnitIsRegistered) {
  resource::measure::KxLengthMeasure const length(2.5);
  resource::profile::KxCircleHollowProfileDef profile;
  profile.setWallThickness(0.25);
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    EXPECT_EQ(thrownText([&] { length.createQuantityPresentation(); }), "unit not registered");
    EXPECT_EQ(thrownText([&] { profile.createQuantityPresentationLocal("WallThickness"); }), "unit not registered");
    // Asking whether there is a presentation needs no unit.
    EXPECT_TRUE(profile.hasQuantityPresentationLocal("WallThickness"));
  }

  zol::unit::registerDefaultUnits();
  auto const presentation = length.createQuantityPresentation();
  ASSERT_TRUE(presentation);
  EXPECT_EQ(presentation->value(), 2.5);
  EXPECT_EQ(presentation->unit()->symbol(), "m");
  auto const thickness = profile.createQuantityPresentationLocal("WallThickness");
  ASSERT_TRUE(thickness);
  EXPECT_EQ(thickness->value(), 0.25);
}

}  // namespace
