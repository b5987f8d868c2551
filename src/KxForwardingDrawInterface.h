#pragma once
// KxForwardingDrawInterface: the base of the library's drawing sinks. Every
// drawing and transformation call goes on unchanged to a target drawing
// interface, the host's for a wrapper. A sink without a target keeps its own
// transformation (the identity at first) and draws nothing of itself: it
// overrides the drawing calls it answers, and 2D polygons reach it lifted to
// z = 0 through the 3D form.

#include <cstddef>
#include <optional>
#include <vector>

#include "KxDrawInterface.h"

namespace zol::kx {

class KxForwardingDrawInterface : public KxDrawInterface {
public:
  ~KxForwardingDrawInterface() override;
  KxForwardingDrawInterface(KxForwardingDrawInterface const&) = delete;
  KxForwardingDrawInterface& operator=(KxForwardingDrawInterface const&) = delete;

  void vTransformationSet(zol::math::_3d::Matrix const& matrix) override;
  zol::math::_3d::Matrix const& transformationGet() const override;
  /// Without a target: Pre makes the given matrix act first (matrix * current),
  /// any other order after it.
  void vTransformationMultiply(zol::math::_3d::Matrix const& matrix, zol::math::MatrixMultiplyOrder order) override;
  /// Without a target: vTransformationMultiply with the identity moved to the offset.
  void vTransformationTranslate(zol::math::_3d::Vector const& offset, zol::math::MatrixMultiplyOrder order) override;
  void vTransformationTranslate(zol::math::_3d::Point const& offset, zol::math::MatrixMultiplyOrder order) override;

  // Line segments and indexed triangle sets keep the platform's conversions,
  // which reach the target through the forwarded polyline and face-set calls.
  using DrawInterfaceBase::vPolyline;
  void vPolyline(std::vector<zol::math::_3d::Point> const& points) override;
  void vPolygon(std::vector<std::vector<zol::math::_3d::Point>> const& loops,
                std::optional<SurfaceDrawType> drawType) override;
  void vPolygon(std::vector<std::vector<zol::math::_2d::Point>> const& loops,
                std::optional<SurfaceDrawType> drawType) override;
  using DrawInterfaceBase::triangulatedFaceSet;
  void triangulatedFaceSet(zol::generate::draw::TriangulatedFaceSetOpenGL&& faceSet) override;
  void polygonalFaceSet(zol::generate::draw::PolygonalFaceSetOpenGL&& faceSet) override;
  void vTextLiteral(char const* text, std::size_t length) override;
  /// Without a target: both sizes 0.
  TextBoxMeasure textLiteralMeasure(char const* text, std::size_t length) const override;

protected:
  /// Forwards to `target`, whose curve discretisation it takes over, so curves
  /// are drawn as finely as the target asks for.
  explicit KxForwardingDrawInterface(zol::generate::draw::DrawInterfaceBase& target);
  /// No target: the sink keeps its own transformation.
  explicit KxForwardingDrawInterface(zol::math::CurveDiscretization const& curveDiscretization);

  /// The target; empty for a sink without one.
  zol::generate::draw::DrawInterfaceBase* target() const { return m_target; }

private:
  zol::generate::draw::DrawInterfaceBase* m_target = nullptr;
  /// The transformation of a sink without a target; the identity at first.
  zol::math::_3d::Matrix m_transformation;
};

}  // namespace zol::kx
