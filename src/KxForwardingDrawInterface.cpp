#include "KxForwardingDrawInterface.h"

#include <utility>

namespace zol::kx {

namespace draw = zol::generate::draw;
namespace _2d = zol::math::_2d;
namespace _3d = zol::math::_3d;

KxForwardingDrawInterface::KxForwardingDrawInterface(draw::DrawInterfaceBase& target)
    : KxDrawInterface(target.curveDiscretization()), m_target(&target) {}

KxForwardingDrawInterface::KxForwardingDrawInterface(zol::math::CurveDiscretization const& curveDiscretization)
    : KxDrawInterface(curveDiscretization) {}

KxForwardingDrawInterface::~KxForwardingDrawInterface() = default;

void KxForwardingDrawInterface::vTransformationSet(_3d::Matrix const& matrix) {
  if (m_target)
    m_target->vTransformationSet(matrix);
  else
    m_transformation = matrix;
}

_3d::Matrix const& KxForwardingDrawInterface::transformationGet() const {
  return m_target ? m_target->transformationGet() : m_transformation;
}

void KxForwardingDrawInterface::vTransformationMultiply(_3d::Matrix const& matrix,
                                                        zol::math::MatrixMultiplyOrder order) {
  if (m_target)
    m_target->vTransformationMultiply(matrix, order);
  else
    m_transformation = order == zol::math::Pre ? matrix * m_transformation : m_transformation * matrix;
}

void KxForwardingDrawInterface::vTransformationTranslate(_3d::Vector const& offset,
                                                         zol::math::MatrixMultiplyOrder order) {
  if (m_target)
    m_target->vTransformationTranslate(offset, order);
  else
    vTransformationTranslate(_3d::Point{offset.x, offset.y, offset.z}, order);
}

void KxForwardingDrawInterface::vTransformationTranslate(_3d::Point const& offset,
                                                         zol::math::MatrixMultiplyOrder order) {
  if (m_target) {
    m_target->vTransformationTranslate(offset, order);
    return;
  }
  _3d::Matrix moved;
  moved.setOrigin(offset);
  vTransformationMultiply(moved, order);
}

void KxForwardingDrawInterface::vPolyline(std::vector<_3d::Point> const& points) {
  if (m_target) m_target->vPolyline(points);
}

void KxForwardingDrawInterface::vPolygon(std::vector<std::vector<_3d::Point>> const& loops,
                                         std::optional<SurfaceDrawType> drawType) {
  if (m_target) m_target->vPolygon(loops, drawType);
}

void KxForwardingDrawInterface::vPolygon(std::vector<std::vector<_2d::Point>> const& loops,
                                         std::optional<SurfaceDrawType> drawType) {
  if (m_target) {
    m_target->vPolygon(loops, drawType);
    return;
  }
  std::vector<std::vector<_3d::Point>> lifted;
  lifted.reserve(loops.size());
  for (auto const& loop : loops) {
    auto& points = lifted.emplace_back();
    points.reserve(loop.size());
    for (auto const& p : loop) points.push_back({p.x, p.y, 0.0});
  }
  vPolygon(lifted, drawType);
}

void KxForwardingDrawInterface::triangulatedFaceSet(draw::TriangulatedFaceSetOpenGL&& faceSet) {
  if (m_target) m_target->triangulatedFaceSet(std::move(faceSet));
}

void KxForwardingDrawInterface::polygonalFaceSet(draw::PolygonalFaceSetOpenGL&& faceSet) {
  if (m_target) m_target->polygonalFaceSet(std::move(faceSet));
}

void KxForwardingDrawInterface::vTextLiteral(char const* text, std::size_t length) {
  if (m_target) m_target->vTextLiteral(text, length);
}

draw::DrawInterfaceBase::TextBoxMeasure KxForwardingDrawInterface::textLiteralMeasure(char const* text,
                                                                                      std::size_t length) const {
  return m_target ? m_target->textLiteralMeasure(text, length) : TextBoxMeasure{};
}

}  // namespace zol::kx
