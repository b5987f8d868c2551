#pragma once
// The drawing interface the model draws into. The order of the virtual
// operations is fixed (hosts and the library's own sinks rely on it): the five
// of TransformationInterface, then vPolyline, vLineSegments, the two vPolygon,
// the two triangulatedFaceSet, polygonalFaceSet, vTextLiteral and
// textLiteralMeasure. Library interfaces derived from it add theirs after these.
//
// Choices made here:
// - SurfaceDrawType names None, Surface, Outline for 0, 1, 2.
// - drawTriangulatedFaceSetAsPolygons: one vPolygon per triangle, one loop of its
//   three points, in triangle order; a triangle with an index outside the points
//   is not drawn.
// - drawPolygonalFaceSetAsPolygons: one vPolygon per face with the loops
//   [outer, inner...], in face order; indices outside the points are left out of
//   their loop, an inner loop left empty is dropped and a face whose outer loop
//   is left empty is not drawn.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "zol/Core/Math/CurveDiscretization.h"
#include "zol/Core/Math/Vector.h"
#include "zol/Generate/Draw/FaceSets.h"
#include "zol/Generate/Draw/TransformationInterface.h"

namespace zol::generate::draw {

class DrawInterfaceBase : public TransformationInterface {
public:
  enum class SurfaceDrawType : std::int32_t { None = 0, Surface = 1, Outline = 2 };

  struct TextBoxMeasure {
    double width = 0.0;
    double height = 0.0;
  };

  // The interface keeps its own copy of the discretisation settings.
  explicit DrawInterfaceBase(math::CurveDiscretization const& curveDiscretization);
  ~DrawInterfaceBase() override;

  virtual void vPolyline(std::vector<math::_3d::Point> const& points) = 0;
  // Each segment, in order, as its own two-point polyline; nothing for an empty list.
  virtual void vLineSegments(std::vector<std::array<math::_3d::Point, 2>> const& segments);
  virtual void vPolygon(std::vector<std::vector<math::_3d::Point>> const& loops,
                        std::optional<SurfaceDrawType> drawType) = 0;
  virtual void vPolygon(std::vector<std::vector<math::_2d::Point>> const& loops,
                        std::optional<SurfaceDrawType> drawType) = 0;
  // Converts to a TriangulatedFaceSetOpenGL and draws that.
  virtual void triangulatedFaceSet(TriangulatedFaceSet&& faceSet);
  virtual void triangulatedFaceSet(TriangulatedFaceSetOpenGL&& faceSet) = 0;
  virtual void polygonalFaceSet(PolygonalFaceSetOpenGL&& faceSet) = 0;
  virtual void vTextLiteral(char const* text, std::size_t length) = 0;
  virtual TextBoxMeasure textLiteralMeasure(char const* text, std::size_t length) const = 0;

  // Lifts the points to z = 0 and draws them through the virtual vPolyline. A
  // sink that overrides the 3D form hides this one: it adds
  // `using DrawInterfaceBase::vPolyline;`.
  void vPolyline(std::vector<math::_2d::Point> const& points);

  void drawTriangulatedFaceSetAsPolygons(TriangulatedFaceSetOpenGL const& faceSet,
                                         std::optional<SurfaceDrawType> drawType);
  void drawPolygonalFaceSetAsPolygons(PolygonalFaceSetOpenGL const& faceSet, std::optional<SurfaceDrawType> drawType);

  math::CurveDiscretization const& curveDiscretization() const { return m_curveDiscretization; }
  math::CurveDiscretization& curveDiscretization() { return m_curveDiscretization; }

private:
  math::CurveDiscretization m_curveDiscretization;
};

}  // namespace zol::generate::draw
