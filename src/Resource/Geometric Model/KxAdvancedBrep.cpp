// KxAdvancedBrep: a brep on curved faces, boxed through a tessellation.

#include "Resource/Geometric Model/KxAdvancedBrep.h"

#include "KxComplexGeometryProcessorInterface.h"
#include "KxComplexGeometryTask.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxBooleanOperandSupport.h"

namespace zol::kx::resource::geometricmodel {

std::optional<zol::math::_3d::Extent> KxAdvancedBrep::boundingBox(KxParams const& params) const {
  {
    std::lock_guard<std::mutex> const lock(m_boxMutex);
    if (m_cachedBox) return m_cachedBox;
  }
  // Measured with the lock let go: the processor may be the host's, and the
  // reports on the way reach the host's sink. Two threads asking at once may
  // both measure; they find the same box.
  auto const processor = getCurrentComplexGeometryProcessor();
  if (!processor) {
    reports::report(reports::booleans::advancedBoxWithoutProcessor);
    return std::nullopt;
  }
  // The task works on a copy of this brep, so it never asks for this box.
  auto const self = std::dynamic_pointer_cast<KxAdvancedBrep const>(shared_from_this());
  KxExplicitGeometryTask const task(params, self);
  auto const result = processor->processAndCast<KxPolygonalFaceSetResult>(task);
  if (!result) return std::nullopt;
  auto box = support::emptyExtent();
  bool any = false;
  for (auto const& faceSet : result->faceSets)
    if (auto const faceSetBox = zol::math::ExtentFactory::fromPoints(faceSet.points)) {
      box.uniteWith(*faceSetBox);
      any = true;
    }
  if (!any || !box.isValid()) return std::nullopt;
  std::lock_guard<std::mutex> const lock(m_boxMutex);
  m_cachedBox = box;
  return box;
}

zol::generate::draw::Representation KxAdvancedBrep::representationGet() const {
  using zol::generate::draw::Representation;
  return {Representation::Identifier::Body, Representation::Type::AdvancedBrep};
}

void KxAdvancedBrep::transform(zol::math::_3d::Matrix const& matrix) {
  KxManifoldSolidBrep::transform(matrix);
  std::lock_guard<std::mutex> const lock(m_boxMutex);
  m_cachedBox.reset();
}

void KxAdvancedBrep::attributeChanged(std::string const& attributeName) {
  KxManifoldSolidBrep::attributeChanged(attributeName);
  if (attributeName != OuterString()) return;
  std::lock_guard<std::mutex> const lock(m_boxMutex);
  m_cachedBox.reset();
}

}  // namespace zol::kx::resource::geometricmodel
