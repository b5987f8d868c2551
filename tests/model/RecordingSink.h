/*
 * Stands in for a real drawing target by storing what is drawn: polylines, polygons, face sets and
 * texts each go to a public vector that a test reads afterwards. Order holds within each vector,
 * not between them. One current transformation is kept beside them, but it is not applied to what
 * is stored, so points stay in the coordinates in which they were handed in. A representation item
 * handed over is asked to draw itself with the given parameters. A derived template adds counters
 * for started and stopped objects.
 */
#pragma once
// A drawing sink for tests: keeps everything drawn into it, in order, and
// lets representation items draw themselves when handed to it.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KxDrawInterface.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/CurveDiscretization.h"
#include "zol/Generate/GenerateInterface.h"

namespace testsupport {

namespace draw = zol::generate::draw;
namespace _2d = zol::math::_2d;
namespace _3d = zol::math::_3d;

class RecordingSink : public zol::kx::KxDrawInterface {
public:
  // The default argument makes this the default constructor too, which GeneratingSink needs
  // because it declares no constructor of its own.
  explicit RecordingSink(zol::math::CurveDiscretization const& discretization = {0.01, 8, 64})
      : KxDrawInterface(discretization) {}

  struct Polygon {
    std::vector<std::vector<_3d::Point>> loops;  // 2D loops lifted to z = 0
    // Tells a 2D polygon from a 3D one lying at z = 0, whose stored points would look the same.
    bool was2d = false;
    std::optional<SurfaceDrawType> drawType;
  };

  std::vector<std::vector<_3d::Point>> polylines;
  std::vector<Polygon> polygons;
  std::vector<draw::TriangulatedFaceSetOpenGL> triangleSets;
  std::vector<draw::PolygonalFaceSetOpenGL> polygonSets;
  std::vector<std::string> texts;
  _3d::Matrix transformation = _3d::Matrix::identity();

  void vTransformationSet(_3d::Matrix const& matrix) override { transformation = matrix; }
  _3d::Matrix const& transformationGet() const override { return transformation; }
  void vTransformationMultiply(_3d::Matrix const& matrix, zol::math::MatrixMultiplyOrder order) override {
    // Order 1: the given matrix applied first.
    transformation = order == zol::math::Pre ? matrix * transformation : transformation * matrix;
  }
  void vTransformationTranslate(_3d::Vector const& offset, zol::math::MatrixMultiplyOrder order) override {
    vTransformationTranslate(_3d::Point{offset.x, offset.y, offset.z}, order);
  }
  // A translation is a matrix with unturned x and z axes and its origin at the offset, so both
  // overloads end in vTransformationMultiply and follow its order rule.
  void vTransformationTranslate(_3d::Point const& offset, zol::math::MatrixMultiplyOrder order) override {
    vTransformationMultiply(_3d::Matrix(offset, {1, 0, 0}, {0, 0, 1}), order);
  }
  using DrawInterfaceBase::vPolyline;
  void vPolyline(std::vector<_3d::Point> const& points) override { polylines.push_back(points); }
  void vPolygon(std::vector<std::vector<_3d::Point>> const& loops, std::optional<SurfaceDrawType> type) override {
    polygons.push_back({loops, false, type});
  }
  void vPolygon(std::vector<std::vector<_2d::Point>> const& loops, std::optional<SurfaceDrawType> type) override {
    Polygon polygon{{}, true, type};
    for (auto const& loop : loops) {
      auto& lifted = polygon.loops.emplace_back();
      for (auto const& p : loop) lifted.push_back({p.x, p.y, 0.0});
    }
    polygons.push_back(std::move(polygon));
  }
  using DrawInterfaceBase::triangulatedFaceSet;
  void triangulatedFaceSet(draw::TriangulatedFaceSetOpenGL&& faceSet) override {
    triangleSets.push_back(std::move(faceSet));
  }
  void polygonalFaceSet(draw::PolygonalFaceSetOpenGL&& faceSet) override { polygonSets.push_back(std::move(faceSet)); }
  void vTextLiteral(char const* text, std::size_t length) override { texts.emplace_back(text, length); }
  // The first value is the character count, so a text of 5 characters measures {5.0, 1.0} whatever
  // its letters are.
  TextBoxMeasure textLiteralMeasure(char const*, std::size_t length) const override {
    return {static_cast<double>(length), 1.0};
  }
  // The surface type is dropped, and a null item draws nothing.
  void drawConstRepresentationItem(std::shared_ptr<zol::kx::resource::geometry::KxRepresentationItem const> item,
                                   zol::kx::KxDrawParams const& params, SurfaceDrawType) override {
    if (item) item->draw(params);
  }
};

/// A sink that is a generation interface too, as generation parameters need:
/// the objects started and stopped are only counted.
template <typename Sink = RecordingSink>
class GeneratingSink : public Sink, public zol::generate::GenerateInterface {
public:
  // Only the counter changes: the current transformation is neither saved nor reset for the new
  // object.
  void startObject(zol::generate::ObjectInterface const*) override { ++startedObjects; }
  void stopObject() override { ++stoppedObjects; }
  int startedObjects = 0;
  int stoppedObjects = 0;
};

}  // namespace testsupport
