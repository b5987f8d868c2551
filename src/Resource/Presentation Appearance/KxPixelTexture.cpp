/*
 * Turns a list of per-pixel byte entries into a picture on top of the base texture. The component
 * count selects a decoder once, the claimed size is then checked against the library limits and
 * the list length, and only after that is the bitmap made and filled. A failure after the decoder
 * is chosen returns the base texture without a picture.
 */
#include "Resource/Presentation Appearance/KxPixelTexture.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "Resource/Presentation Appearance/PresentationAppearanceReportTexts.h"
#include "zol/Resource/Image/Colour.h"
#include "zol/Resource/Image/PngImage.h"

namespace zol::kx::resource::presentationappearance {

namespace {

using PixelBytes = std::vector<std::uint8_t>;
using PixelDecoder = void (*)(PixelBytes const&, zol::attr::Colour&);

// One decoder per component count; each reads its bytes with a checked
// access, so a short entry throws std::out_of_range.
void pixelTextureGrey(PixelBytes const& bytes, zol::attr::Colour& colour) {
  colour.alpha = 255;
  colour.red = colour.green = colour.blue = bytes.at(0);
}
void pixelTextureGreyAlpha(PixelBytes const& bytes, zol::attr::Colour& colour) {
  // With two or four components the alpha byte comes first, so the bytes {128, 200} give grey 200
  // at alpha 128.
  colour.alpha = bytes.at(0);
  colour.red = colour.green = colour.blue = bytes.at(1);
}
void pixelTextureRgb(PixelBytes const& bytes, zol::attr::Colour& colour) {
  colour.alpha = 255;
  colour.red = bytes.at(0);
  colour.green = bytes.at(1);
  colour.blue = bytes.at(2);
}
void pixelTextureArgb(PixelBytes const& bytes, zol::attr::Colour& colour) {
  colour.alpha = bytes.at(0);
  colour.red = bytes.at(1);
  colour.green = bytes.at(2);
  colour.blue = bytes.at(3);
}

PixelDecoder pixelTextureDecoderFor(std::int64_t components) {
  switch (components) {
    case 1: return &pixelTextureGrey;
    case 2: return &pixelTextureGreyAlpha;
    case 3: return &pixelTextureRgb;
    case 4: return &pixelTextureArgb;
    default: return nullptr;
  }
}

}  // namespace

zol::generate::draw::Texture KxPixelTexture::getTexture() const {
  PixelDecoder const decode = pixelTextureDecoderFor(m_ColourComponents);
  // This leaves before the base texture is built, so an unsupported count loses the transformation
  // too.
  if (!decode) return {};
  auto texture = KxSurfaceTexture::getTexture();

  // Width and Height come from the model: bounded before a bitmap is asked
  // for, and the list must hold every pixel they claim.
  if (m_Width < 0 || m_Height < 0 || m_Width > zol::maxImageSide || m_Height > zol::maxImageSide ||
      static_cast<std::uint64_t>(m_Width) * static_cast<std::uint64_t>(m_Height) > zol::maxImagePixels) {
    reports::report(reports::appearance::pixelTextureTooLarge);
    return texture;
  }
  auto const width = static_cast<std::uint32_t>(m_Width);
  auto const height = static_cast<std::uint32_t>(m_Height);
  // Both sides are at least 64 bits wide in the product, so it cannot wrap; a 4 x 3 picture needs
  // 12 entries, and surplus entries are ignored.
  if (m_Pixel.size() < std::uint64_t{width} * height) {
    reports::report(reports::appearance::pixelTextureTooFewPixels);
    return texture;
  }

  auto image = std::make_unique<zol::Image>();
  try {
    image->boCreateBitmap(width, height);
    // One colour serves all pixels because each decoder overwrites all four channels.
    zol::attr::Colour colour;
    for (std::uint32_t column = 0; column < width; ++column) {
      for (std::uint32_t row = 0; row < height; ++row) {
        decode(m_Pixel[std::size_t{row} * width + column], colour);
        // The list is row by row and the rows are flipped: with width 4 and height 3, entry 6 is
        // column 2 of list row 1 and stays in row 1, while entry 0 goes to picture row 2.
        image->boPixelSet(column, height - 1 - row, colour);
      }
    }
  } catch (std::exception const&) {
    return texture;  // a short entry: the partly filled picture is dropped
  }
  texture.image = std::move(image);
  return texture;
}

}  // namespace zol::kx::resource::presentationappearance
