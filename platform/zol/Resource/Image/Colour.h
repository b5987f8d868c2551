#pragma once
// A pixel or attribute colour of four bytes. The member order is the memory
// order the host expects: alpha, blue, green, red, so read as a little-endian
// 32-bit number the colour is 0xRRGGBBAA. Alpha 255 is opaque.

#include <cstdint>

namespace zol::attr {

struct Colour {
  std::uint8_t alpha = 0;
  std::uint8_t blue = 0;
  std::uint8_t green = 0;
  std::uint8_t red = 0;

  friend bool operator==(Colour const&, Colour const&) = default;
};

static_assert(sizeof(Colour) == 4, "a colour is exactly four bytes");

}  // namespace zol::attr
