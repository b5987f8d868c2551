#pragma once
// Measures of drawing face sets for the tests: the volume that closed face
// sets enclose, by the divergence theorem over each face's Newell area, holes
// included. It is negative when the faces point inwards, so one number checks
// both the shape and the orientation. Also the area face sets cover, and the
// area of a polygon in the xy plane, by the shoelace formula.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zol/Generate/Draw/FaceSets.h"

namespace testsupport {

/// Twice the vector area of a face of a face set, by Newell's sums over its
/// outline and holes.
inline std::array<double, 3> doubledVectorArea(zol::generate::draw::PolygonalFaceSetOpenGL const& faceSet,
                                               zol::generate::draw::PolygonalFaceSetOpenGL::Face const& face) {
  std::array<double, 3> twice{0.0, 0.0, 0.0};
  auto const addLoop = [&](std::vector<std::uint32_t> const& loop) {
    for (std::size_t i = 0; i < loop.size(); ++i) {
      auto const& a = faceSet.points[loop[i]];
      auto const& b = faceSet.points[loop[(i + 1) % loop.size()]];
      twice[0] += (a.y - b.y) * (a.z + b.z);
      twice[1] += (a.z - b.z) * (a.x + b.x);
      twice[2] += (a.x - b.x) * (a.y + b.y);
    }
  };
  addLoop(face.outer);
  for (auto const& inner : face.inners) addLoop(inner);
  return twice;
}

inline double enclosedVolume(zol::generate::draw::PolygonalFaceSetOpenGL const& faceSet) {
  double volume = 0.0;
  for (auto const& face : faceSet.faces) {
    if (face.outer.empty()) continue;
    auto const [ax, ay, az] = doubledVectorArea(faceSet, face);
    auto const& p = faceSet.points[face.outer.front()];
    volume += (p.x * ax + p.y * ay + p.z * az) / 6.0;
  }
  return volume;
}

inline double enclosedVolume(std::vector<zol::generate::draw::PolygonalFaceSetOpenGL> const& faceSets) {
  double volume = 0.0;
  for (auto const& faceSet : faceSets) volume += enclosedVolume(faceSet);
  return volume;
}

/// The area the faces of face sets cover: each face's Newell area, its
/// holes (wound against its outline) taken off.
inline double drawnArea(std::vector<zol::generate::draw::PolygonalFaceSetOpenGL> const& faceSets) {
  double area = 0.0;
  for (auto const& faceSet : faceSets)
    for (auto const& face : faceSet.faces) {
      auto const [ax, ay, az] = doubledVectorArea(faceSet, face);
      area += 0.5 * std::sqrt(ax * ax + ay * ay + az * az);
    }
  return area;
}

/// Twice the area of a polygon's projection on the xy plane, positive when
/// it runs counter-clockwise; any point type with x and y (2D or 3D).
template <typename Point>
double doubledSignedArea(std::vector<Point> const& polygon) {
  double twice = 0.0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    auto const& a = polygon[i];
    auto const& b = polygon[(i + 1) % polygon.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice;
}

/// The area of a polygon's projection on the xy plane.
template <typename Point>
double shoelaceArea(std::vector<Point> const& polygon) {
  return 0.5 * std::abs(doubledSignedArea(polygon));
}

}  // namespace testsupport
