#pragma once
// The PNG implementation of the image library, on libpng's simplified API.
//
// Encoded bytes usually come from model data, which nobody has checked, so
// nothing is allocated for an image before its claims are checked against
// the limits below and against the bytes that carry it:
// - the chunks must lie complete within the bytes and end with IEND
//   (a truncated blob is refused);
// - width and height at most maxImageSide, width x height at most
//   maxImagePixels (an oversized image is refused);
// - the pixels must fit into what the compressed data can expand to, since
//   deflate never expands by more than deflateMaxRatio (an image whose size
//   its data cannot hold is refused).
// Each refusal is reported (kind 0) and leaves the image as it was.
//
// Decoded images of every PNG colour type and bit depth are held as 8-bit
// RGBA; row 0 is the top row. Encoding writes 8-bit RGBA.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "zol/Resource/Image/Image.h"

namespace zol {

inline constexpr std::uint32_t maxImageSide = 16384;
inline constexpr std::uint64_t maxImagePixels = std::uint64_t{1} << 28;
/// Encoded files read by loadFile are at most this many bytes.
inline constexpr std::uint64_t maxImageFileBytes = std::uint64_t{1} << 28;
/// The largest factor by which deflate expands its compressed data.
inline constexpr std::uint64_t deflateMaxRatio = 1032;

namespace pngreports {
inline constexpr std::string_view function = "zol::PngImage::loadEncoded";
inline constexpr std::string_view file = "Resource/Image/PngImage";
inline constexpr std::string_view notPng = "Image data is not a PNG image";
inline constexpr std::string_view truncated = "Image data is truncated";
inline constexpr std::string_view noPixels = "Image has no pixels";
inline constexpr std::string_view tooLarge = "Image is larger than the image library accepts";
inline constexpr std::string_view moreThanItsData = "Image claims more pixels than its data holds";
inline constexpr std::string_view undecodable = "Image data cannot be decoded";
}  // namespace pngreports

class PngImage final : public ImageInterface {
public:
  bool loadEncoded(std::vector<unsigned char> const& encoded) override;
  bool loadFile(std::string const& pathOrUrl) override;
  bool saveEncoded(std::vector<unsigned char>& out, int format) const override;
  bool createBitmap(std::uint32_t width, std::uint32_t height) override;
  bool pixelSet(std::uint32_t column, std::uint32_t row, attr::Colour colour) override;
  std::uint32_t width() const override { return m_width; }
  std::uint32_t height() const override { return m_height; }
  attr::Colour pixelGet(std::uint32_t column, std::uint32_t row) const override;

private:
  std::uint32_t m_width = 0;
  std::uint32_t m_height = 0;
  std::vector<unsigned char> m_rgba;  // four bytes per pixel, red first, rows top down
};

/// The default factory of the image library.
std::unique_ptr<ImageInterface> createPngImageInterface();

}  // namespace zol
