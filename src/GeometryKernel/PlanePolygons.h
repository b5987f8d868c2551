#pragma once
// Polygons of a plane given as loops of their corners' coordinates in it:
// the area one encloses, and the part of one convex polygon inside another.
// What the joining of polygons, the search for thin parts and the reading of
// faces lying nearly on each other all ask of a plane's polygons.

#include <cstddef>
#include <utility>
#include <vector>

#include <gp_XY.hxx>

namespace zol::kx::geometrykernel {

/// Twice the area a loop encloses, positive where it encloses to its left
/// (turns anticlockwise). Summed over the triangles from its first corner,
/// so that a loop far from its plane's origin loses no digits.
inline double twiceArea(std::vector<gp_XY> const& loop) {
  double twice = 0.0;
  for (std::size_t i = 1; i + 1 < loop.size(); ++i) twice += (loop[i] - loop[0]).Crossed(loop[i + 1] - loop[0]);
  return twice;
}

/// The part of the convex polygon `subject` inside the convex polygon
/// `clip`, both enclosing to their left: a convex polygon enclosing to its
/// left, empty where they share no area (each edge of `clip` in turn keeps
/// what lies on its left, Sutherland and Hodgman).
inline std::vector<gp_XY> convexOverlap(std::vector<gp_XY> subject, std::vector<gp_XY> const& clip) {
  for (std::size_t i = 0, n = clip.size(); i < n && !subject.empty(); ++i) {
    gp_XY const a = clip[i], edge = clip[(i + 1) % n] - a;
    auto const side = [&](gp_XY const& p) { return edge.Crossed(p - a); };
    std::vector<gp_XY> kept;
    for (std::size_t k = 0, m = subject.size(); k < m; ++k) {
      gp_XY const& p = subject[k];
      gp_XY const& q = subject[(k + 1) % m];
      double const sp = side(p), sq = side(q);
      if (sp >= 0.0) kept.push_back(p);
      if ((sp >= 0.0) != (sq >= 0.0)) kept.push_back(p + (sp / (sp - sq)) * (q - p));
    }
    subject = std::move(kept);
  }
  return subject.size() < 3 ? std::vector<gp_XY>() : subject;
}

}  // namespace zol::kx::geometrykernel
