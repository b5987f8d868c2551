#pragma once
// The fixed texts of the reports of presentation appearance: textures made
// from model data that the library refuses to turn into a picture.

#include "KxReportTexts.h"

namespace zol::kx::reports::appearance {

// --- Pixel textures ---------------------------------------------------------------

/// Width, Height or their product beyond what the image library accepts (or
/// negative): no bitmap is made.
inline constexpr FixedReport pixelTextureTooLarge{
    {0, "zol::kx::resource::presentationappearance::KxPixelTexture::getTexture", "KxPixelTexture", 0},
    "Pixel texture is larger than the image library accepts"};
/// Fewer Pixel entries than Width x Height: no bitmap is made.
inline constexpr FixedReport pixelTextureTooFewPixels{
    {0, "zol::kx::resource::presentationappearance::KxPixelTexture::getTexture", "KxPixelTexture", 0},
    "Pixel texture has fewer pixels than its size claims"};

}  // namespace zol::kx::reports::appearance
