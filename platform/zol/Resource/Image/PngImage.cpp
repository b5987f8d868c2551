/*
 * Decodes, edits and encodes RGBA bitmaps held in one byte vector, with libpng doing the format
 * work. Loading from a file ends in loading from memory, which walks the chunk headers first and
 * calls libpng only when they pass. The decoded pixels go to a local buffer and replace the
 * members after the last step that can fail. Width, height and vector change together, because the
 * pixel methods check bounds against the first two and index the third.
 */
#include "zol/Resource/Image/PngImage.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <optional>

#include "zol/Core/Assert/Assert.h"

namespace zol {

namespace {

void refuse(std::string_view message) {
  assert::report(0, pngreports::function, pngreports::file, 0, message);
}

std::uint32_t bigEndian32(unsigned char const* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// What the chunk walk learns about an encoded PNG before anything is decoded.
struct PngOutline {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  unsigned bitDepth = 0;
  unsigned channels = 0;
  std::uint64_t compressedBytes = 0;  // the IDAT data
};

// Samples per pixel of a PNG colour type; 0 marks a type that PNG does not define, which outlineOf
// then refuses.
unsigned channelsOf(unsigned colourType) {
  switch (colourType) {
    case 0: return 1;  // grey
    case 2: return 3;  // RGB
    case 3: return 1;  // palette index
    case 4: return 2;  // grey with alpha
    case 6: return 4;  // RGBA
    default: return 0;
  }
}

// Walks the chunk headers only: signature, then length, type, data and CRC of
// each chunk up to IEND. Reports and gives nothing when the bytes are no PNG,
// end before IEND, or claim an image that is too large or that its
// compressed data cannot hold.
std::optional<PngOutline> outlineOf(std::vector<unsigned char> const& bytes) {
  static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < sizeof signature || std::memcmp(bytes.data(), signature, sizeof signature) != 0) {
    refuse(pngreports::notPng);
    return std::nullopt;
  }
  PngOutline outline;
  bool header = false;
  std::size_t at = sizeof signature;
  for (;;) {
    // The position never passes the end, so this subtraction cannot wrap: the signature check
    // covers the first 8 bytes, and each step moves only over bytes already checked.
    if (bytes.size() - at < 12) {  // length, type and CRC of the next chunk
      refuse(pngreports::truncated);
      return std::nullopt;
    }
    std::uint32_t const length = bigEndian32(&bytes[at]);
    unsigned char const* type = &bytes[at + 4];
    // Compared with what remains rather than added to the position, so a huge length cannot
    // overflow. With 40 bytes in all and the position at 8, a chunk may carry at most 20 data
    // bytes.
    if (length > 0x7FFFFFFFu || bytes.size() - at - 12 < length) {
      refuse(pngreports::truncated);
      return std::nullopt;
    }
    unsigned char const* data = &bytes[at + 8];
    if (!header) {
      // The fixed length of 13 keeps the reads up to data[9] inside the chunk.
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) {
        refuse(pngreports::notPng);
        return std::nullopt;
      }
      outline.width = bigEndian32(data);
      outline.height = bigEndian32(data + 4);
      outline.bitDepth = data[8];
      outline.channels = channelsOf(data[9]);
      header = true;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      outline.compressedBytes += length;
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      break;
    }
    // The 12 bytes are length, type and CRC, 4 each; the CRC is stepped over without being
    // compared.
    at += 12 + std::size_t{length};
  }
  if (outline.channels == 0 || outline.bitDepth == 0 || outline.bitDepth > 16) {
    refuse(pngreports::undecodable);
    return std::nullopt;
  }
  std::uint64_t const pixels = std::uint64_t{outline.width} * outline.height;
  if (pixels == 0) {
    refuse(pngreports::noPixels);
    return std::nullopt;
  }
  if (outline.width > maxImageSide || outline.height > maxImageSide ||
      pixels > maxImagePixels) {
    refuse(pngreports::tooLarge);
    return std::nullopt;
  }
  // The fewest bytes the decompressed data must hold: every row's samples
  // (interlacing and the filter bytes only add to it).
  std::uint64_t const rowBytes = (std::uint64_t{outline.width} * outline.channels * outline.bitDepth + 7) / 8;
  std::uint64_t const leastRaw = rowBytes * outline.height;
  // An image of 1000 x 1000 in 8-bit RGBA needs 4,000,000 bytes. With 3,000 compressed bytes the
  // bound is 3,097,024 and it is refused; with 4,000 it is 4,129,024 and it passes. The added 1024
  // leaves slack for tiny images.
  if (leastRaw > outline.compressedBytes * deflateMaxRatio + 1024) {
    refuse(pngreports::moreThanItsData);
    return std::nullopt;
  }
  return outline;
}

}  // namespace

bool PngImage::loadEncoded(std::vector<unsigned char> const& encoded) {
  if (!outlineOf(encoded)) return false;

  png_image image;
  std::memset(&image, 0, sizeof image);
  // libpng expects a zeroed structure with the version set before the first call.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, encoded.data(), encoded.size())) {
    refuse(pngreports::undecodable);
    png_image_free(&image);
    return false;
  }
  // libpng read the same header the outline checked; check again what the
  // buffer is sized by.
  if (image.width == 0 || image.height == 0 || image.width > maxImageSide || image.height > maxImageSide ||
      std::uint64_t{image.width} * image.height > maxImagePixels) {
    refuse(pngreports::tooLarge);
    png_image_free(&image);
    return false;
  }
  // Must be set before the next line, since PNG_IMAGE_SIZE depends on the format: 100 x 50 pixels
  // give 20,000 bytes. It also makes libpng convert grey, palette and 16-bit sources.
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    refuse(pngreports::undecodable);
    png_image_free(&image);
    return false;
  }
  m_width = image.width;
  m_height = image.height;
  m_rgba = std::move(pixels);
  return true;
}

bool PngImage::loadFile(std::string const& pathOrUrl) {
  if (pathOrUrl.find("://") != std::string::npos) return false;  // nothing is fetched
  std::ifstream in(pathOrUrl, std::ios::binary | std::ios::ate);
  if (!in) return false;
  // Opening at the end makes the position the file size; a failed tellg gives -1 and is refused as
  // well.
  auto const size = static_cast<std::streamoff>(in.tellg());
  if (size <= 0 || static_cast<std::uint64_t>(size) > maxImageFileBytes) return false;
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
  return loadEncoded(bytes);
}

bool PngImage::saveEncoded(std::vector<unsigned char>& out, int format) const {
  if (format != imageFormatPng || m_width == 0 || m_height == 0) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = m_width;
  image.height = m_height;
  image.format = PNG_FORMAT_RGBA;
  // The first call has no buffer and only stores the needed size; the second encodes into a buffer
  // of that size, and the vector is then cut to the bytes written.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, m_rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  std::vector<unsigned char> encoded(size);
  if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, m_rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  encoded.resize(size);
  out = std::move(encoded);
  return true;
}

bool PngImage::createBitmap(std::uint32_t width, std::uint32_t height) {
  // Multiplied in 64 bits, as 65536 x 65536 would wrap to 0 in 32. A zero side is accepted and
  // gives an empty bitmap, which saveEncoded refuses.
  if (std::uint64_t{width} * height > maxImagePixels) return false;
  m_rgba.assign(std::size_t{width} * height * 4, 0);
  m_width = width;
  m_height = height;
  return true;
}

bool PngImage::pixelSet(std::uint32_t column, std::uint32_t row, attr::Colour colour) {
  if (column >= m_width || row >= m_height) return false;
  // Widened before multiplying. In an image 100 wide, column 3 of row 2 starts at (2 * 100 + 3) *
  // 4 = 812.
  unsigned char* pixel = &m_rgba[(std::size_t{row} * m_width + column) * 4];
  // Copied member by member because Colour lies in memory as alpha, blue, green, red, the reverse
  // of the order here.
  pixel[0] = colour.red;
  pixel[1] = colour.green;
  pixel[2] = colour.blue;
  pixel[3] = colour.alpha;
  return true;
}

attr::Colour PngImage::pixelGet(std::uint32_t column, std::uint32_t row) const {
  if (column >= m_width || row >= m_height) return {};
  unsigned char const* pixel = &m_rgba[(std::size_t{row} * m_width + column) * 4];
  attr::Colour colour;
  colour.red = pixel[0];
  colour.green = pixel[1];
  colour.blue = pixel[2];
  colour.alpha = pixel[3];
  return colour;
}

std::unique_ptr<ImageInterface> createPngImageInterface() { return std::make_unique<PngImage>(); }

}  // namespace zol
