#pragma once
// A colour with red, green and blue on the 0..1 scale, not clamped. The order
// is lexicographic (red, green, blue), so colours can key sorted containers.

#include <compare>

namespace zol::generate::draw {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;

  friend bool operator==(Color const&, Color const&) = default;
  friend std::partial_ordering operator<=>(Color const&, Color const&) = default;
};

}  // namespace zol::generate::draw
