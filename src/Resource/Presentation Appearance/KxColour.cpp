#include "Resource/Presentation Appearance/KxColour.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "Resource/Presentation Appearance/KxColourRgb.h"
#include "Resource/Presentation Appearance/KxColourSpecification.h"
#include "Resource/Presentation Appearance/KxPreDefinedColour.h"

namespace zol::kx::resource::presentationappearance {

namespace {

// component x 255, truncated toward zero, its low eight bits as in two's
// complement. Computed on the double, so components far outside 0..1 wrap
// like the integer they stand for instead of overflowing; NaN gives 0.
std::uint8_t colourByteOf(double component) {
  double const whole = std::trunc(component * 255.0);
  if (!std::isfinite(whole)) return 0;
  double low = std::fmod(whole, 256.0);
  if (low < 0.0) low += 256.0;
  return static_cast<std::uint8_t>(low);
}

struct NamedColour {
  std::string_view name;
  std::uint8_t red, green, blue;
};

// The draughting predefined colours; every other name (black included) is
// black.
constexpr NamedColour draughtingColours[] = {
    {"red", 255, 0, 0},     {"green", 0, 255, 0},     {"blue", 0, 0, 255},     {"yellow", 255, 255, 0},
    {"magenta", 255, 0, 255}, {"cyan", 0, 255, 255}, {"white", 255, 255, 255},
};

}  // namespace

zol::attr::Colour KxColour::getColour() const {
  zol::attr::Colour colour;
  colour.alpha = 255;
  if (type() == Types::ColourSpecification) {
    auto const& specification = ColourSpecification();
    if (specification && specification->isOfClass<KxColourRgb>()) {
      auto const& rgb = static_cast<KxColourRgb const&>(*specification);
      colour.red = colourByteOf(rgb.Red());
      colour.green = colourByteOf(rgb.Green());
      colour.blue = colourByteOf(rgb.Blue());
    }
  } else if (type() == Types::PreDefinedColour) {
    auto const& predefined = PreDefinedColour();
    if (predefined) {
      for (auto const& named : draughtingColours) {
        if (predefined->Name() != named.name) continue;
        colour.red = named.red;
        colour.green = named.green;
        colour.blue = named.blue;
        break;
      }
    }
  }
  return colour;
}

}  // namespace zol::kx::resource::presentationappearance
