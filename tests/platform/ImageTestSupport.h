#pragma once
// Encoded PNGs for the image tests: made with the image library itself, and
// altered the way damaged or hostile model data would be.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "zol/Resource/Image/Image.h"

namespace imagetest {

inline zol::attr::Colour rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  zol::attr::Colour colour;
  colour.red = r;
  colour.green = g;
  colour.blue = b;
  colour.alpha = a;
  return colour;
}

/// A pattern that gives every pixel of a small image its own colour.
inline zol::attr::Colour patternAt(std::uint32_t column, std::uint32_t row) {
  return rgba(static_cast<std::uint8_t>(column * 37 + row), static_cast<std::uint8_t>(row * 53 + 7),
              static_cast<std::uint8_t>((column ^ row) * 11), static_cast<std::uint8_t>(255 - column * 13 - row));
}

inline std::vector<unsigned char> encodedPattern(std::uint32_t width, std::uint32_t height) {
  zol::Image image;
  std::vector<unsigned char> bytes;
  if (!image.boCreateBitmap(width, height)) return bytes;
  for (std::uint32_t row = 0; row < height; ++row)
    for (std::uint32_t column = 0; column < width; ++column) image.boPixelSet(column, row, patternAt(column, row));
  image.boSave(bytes, zol::imageFormatPng);
  return bytes;
}

inline void putBigEndian32(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<unsigned char>(value >> 24);
  bytes[at + 1] = static_cast<unsigned char>(value >> 16);
  bytes[at + 2] = static_cast<unsigned char>(value >> 8);
  bytes[at + 3] = static_cast<unsigned char>(value);
}

/// The same PNG claiming another size in its header (IHDR, right after the
/// signature: width at byte 16, height at byte 20).
inline std::vector<unsigned char> claimingSize(std::vector<unsigned char> bytes, std::uint32_t width,
                                               std::uint32_t height) {
  putBigEndian32(bytes, 16, width);
  putBigEndian32(bytes, 20, height);
  return bytes;
}

inline std::vector<unsigned char> firstBytes(std::vector<unsigned char> const& bytes, std::size_t count) {
  return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count)};
}

}  // namespace imagetest
