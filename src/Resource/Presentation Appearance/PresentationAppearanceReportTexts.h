#pragma once
// The fixed texts of the reports of the classes of this folder: kind, function,
// file, line and fixed messages, as hosts and tests compare them (see KxReportSite.h).

#include <string_view>

#include "KxReportSite.h"

// --- Pixel textures ---------------------------------------------------------------

namespace zol::kx::reports::appearance {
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
