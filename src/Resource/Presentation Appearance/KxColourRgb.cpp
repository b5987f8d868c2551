/*
 * Converts between a drawing colour and the stored components, without scaling or clamping in
 * either direction.
 */
#include "Resource/Presentation Appearance/KxColourRgb.h"

namespace zol::kx::resource::presentationappearance {

// Delegating to the default constructor first leaves every member other than the three components
// in its default state.
KxColourRgb::KxColourRgb(zol::generate::draw::Color const& color) : KxColourRgb() {
  m_Red = color.r;
  m_Green = color.g;
  m_Blue = color.b;
}

KxColourRgb::KxColourRgb(resource::measure::KxNormalisedRatioMeasure const& red,
                         resource::measure::KxNormalisedRatioMeasure const& green,
                         resource::measure::KxNormalisedRatioMeasure const& blue)
    : KxColourRgb() {
  m_Red = red.value();
  m_Green = green.value();
  m_Blue = blue.value();
}

zol::generate::draw::Color KxColourRgb::getColor() const {
  // Braces reject an implicit narrowing from double to float, hence the casts.
  return {static_cast<float>(m_Red), static_cast<float>(m_Green), static_cast<float>(m_Blue)};
}

}  // namespace zol::kx::resource::presentationappearance
