#pragma once
// Indexed face sets as drawing interfaces take them. Indices are 0-based
// positions in `points`. Outward faces run counter-clockwise seen from outside.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Vector.h"

namespace zol::generate::draw {

// Points with optional per-point normals and (u, v) texture coordinates; the
// three are set together, so their lengths belong together.
struct VertexData {
  std::vector<math::_3d::Point> points;
  std::optional<std::vector<math::_3d::Vector>> normals;
  std::optional<std::vector<std::array<float, 2>>> textureCoordinates;

  void setVertexData(std::vector<math::_3d::Point> newPoints, std::optional<std::vector<math::_3d::Vector>> newNormals,
                     std::optional<std::vector<std::array<float, 2>>> newTextureCoordinates) {
    points = std::move(newPoints);
    normals = std::move(newNormals);
    textureCoordinates = std::move(newTextureCoordinates);
  }
};

struct TriangulatedFaceSetOpenGL : VertexData {
  std::vector<std::array<std::uint32_t, 3>> triangles;
};

struct PolygonalFaceSetOpenGL : VertexData {
  struct Face {
    std::vector<std::uint32_t> outer;
    std::vector<std::vector<std::uint32_t>> inners;
  };
  std::vector<Face> faces;
  // Recomputes the texture coordinates of a face set moved by a matrix; empty
  // unless the code that made the face set knows its parametrisation.
  std::function<std::optional<std::vector<std::array<float, 2>>>(PolygonalFaceSetOpenGL const&,
                                                                 math::_3d::Matrix const&)>
      textureCoordinateTransform;
};

// Plain triangles without normals or texture coordinates. The drawing
// interface's default turns it into a TriangulatedFaceSetOpenGL.
struct TriangulatedFaceSet {
  std::vector<math::_3d::Point> points;
  std::vector<std::array<std::uint32_t, 3>> triangles;
};

}  // namespace zol::generate::draw
