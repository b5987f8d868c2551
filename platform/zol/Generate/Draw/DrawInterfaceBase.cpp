/*
 * Implements the non-pure drawing operations by reducing each to a virtual call that a derived
 * sink supplies. Segments and flat points end in the 3D vPolyline, plain triangles in the
 * TriangulatedFaceSetOpenGL overload, and face sets drawn as polygons in the 3D vPolygon. Indices
 * are checked against the point list before each lookup.
 */
#include "zol/Generate/Draw/DrawInterfaceBase.h"

#include <utility>

#include "zol/Core/Math/Factories.h"

namespace zol::generate::draw {
namespace {

// The points at the valid indices of one loop, in order.
std::vector<math::_3d::Point> loopPoints(std::vector<math::_3d::Point> const& points,
                                         std::vector<std::uint32_t> const& indices) {
  std::vector<math::_3d::Point> loop;
  loop.reserve(indices.size());
  // With four points, indices {0, 7, 2} give a loop of points 0 and 2.
  for (std::uint32_t i : indices)
    if (i < points.size()) loop.push_back(points[i]);
  return loop;
}

}  // namespace

DrawInterfaceBase::DrawInterfaceBase(math::CurveDiscretization const& curveDiscretization)
    : m_curveDiscretization(curveDiscretization) {}

DrawInterfaceBase::~DrawInterfaceBase() = default;

void DrawInterfaceBase::vLineSegments(std::vector<std::array<math::_3d::Point, 2>> const& segments) {
  for (auto const& segment : segments) vPolyline(std::vector<math::_3d::Point>{segment[0], segment[1]});
}

void DrawInterfaceBase::triangulatedFaceSet(TriangulatedFaceSet&& faceSet) {
  TriangulatedFaceSetOpenGL converted;
  converted.points = std::move(faceSet.points);
  converted.triangles = std::move(faceSet.triangles);
  // The argument's type selects the pure virtual overload, so this does not call itself; normals
  // and texture coordinates stay empty.
  triangulatedFaceSet(std::move(converted));
}

void DrawInterfaceBase::vPolyline(std::vector<math::_2d::Point> const& points) {
  vPolyline(math::_3d::PointFactory::fromPoints(points, 0.0));
}

void DrawInterfaceBase::drawTriangulatedFaceSetAsPolygons(TriangulatedFaceSetOpenGL const& faceSet,
                                                          std::optional<SurfaceDrawType> drawType) {
  auto const& points = faceSet.points;
  for (auto const& [a, b, c] : faceSet.triangles) {
    if (a >= points.size() || b >= points.size() || c >= points.size()) continue;
    vPolygon(std::vector<std::vector<math::_3d::Point>>{{points[a], points[b], points[c]}}, drawType);
  }
}

void DrawInterfaceBase::drawPolygonalFaceSetAsPolygons(PolygonalFaceSetOpenGL const& faceSet,
                                                       std::optional<SurfaceDrawType> drawType) {
  for (auto const& face : faceSet.faces) {
    std::vector<std::vector<math::_3d::Point>> loops;
    loops.reserve(1 + face.inners.size());
    loops.push_back(loopPoints(faceSet.points, face.outer));
    // Tested before the holes are added, because otherwise the first hole would take the outer
    // loop's position. Only emptiness counts: a loop reduced to one or two points is still passed
    // on.
    if (loops.front().empty()) continue;
    for (auto const& inner : face.inners) {
      auto loop = loopPoints(faceSet.points, inner);
      if (!loop.empty()) loops.push_back(std::move(loop));
    }
    vPolygon(loops, drawType);
  }
}

}  // namespace zol::generate::draw
