#pragma once
// Helpers shared by the profile classes: contour reversal that keeps each
// edge's arc flag on the same edge, and the switch to per-point flags.

#include <algorithm>
#include <cstddef>
#include <variant>
#include <vector>

#include "zol/Generate/Draw/Profile2D.h"

namespace zol::kx::resource::profile::support {

/// Reverses the point order of contour `index` of `profile`. A flag marks the
/// edge ending at its point, so after reversal the flag of new point j is the
/// old flag of point (n - j) mod n: the same edge, walked the other way.
inline void reverseContour(zol::generate::draw::Profile2D& profile, std::size_t index) {
  auto& loop = profile.loops[index];
  std::reverse(loop.begin(), loop.end());
  if (auto* perLoop = std::get_if<std::vector<std::vector<bool>>>(&profile.edgeInformation)) {
    if (index < perLoop->size()) {
      auto& flags = (*perLoop)[index];
      std::size_t const n = flags.size();
      if (n > 1) {
        std::vector<bool> turned(n);
        for (std::size_t j = 0; j < n; ++j) turned[j] = flags[(n - j) % n];
        flags = std::move(turned);
      }
    }
  }
}

/// Switches a profile with one flag for every edge to one flag per point of
/// every contour, each holding the former single flag. Per-point flags stay.
inline void edgeFlagsPerContour(zol::generate::draw::Profile2D& profile) {
  if (std::holds_alternative<std::vector<std::vector<bool>>>(profile.edgeInformation)) return;
  bool const single = std::holds_alternative<bool>(profile.edgeInformation) && std::get<bool>(profile.edgeInformation);
  std::vector<std::vector<bool>> perLoop;
  perLoop.reserve(profile.loops.size());
  for (auto const& loop : profile.loops) perLoop.emplace_back(loop.size(), single);
  profile.edgeInformation = std::move(perLoop);
}

/// Whether the loop runs clockwise (its reverse runs counter-clockwise).
inline bool isClockwisePolygon(std::vector<zol::math::_2d::Point> loop) {
  std::reverse(loop.begin(), loop.end());
  return zol::generate::draw::isCounterClockwisePolygon(loop);
}

/// Whether a value is positive against a tolerance: not negative and above it.
inline bool isPositiveAgainst(double value, double tolerance) { return value >= 0.0 && value > tolerance; }

}  // namespace zol::kx::resource::profile::support
