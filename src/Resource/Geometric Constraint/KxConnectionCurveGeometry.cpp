/*
 * Draws the relating element's curve by reducing the two possible kinds, bounded curve or edge
 * curve, to one representation item and handing that to the draw interface of the run. Without a
 * draw interface nothing happens.
 */
#include "Resource/Geometric Constraint/KxConnectionCurveGeometry.h"

#include <memory>

#include "KxDrawInterface.h"
#include "KxGenerateParam.h"
#include "Resource/Geometry/KxBoundedCurve.h"
#include "Resource/Topology/KxEdgeCurve.h"

namespace zol::kx::resource::geometricconstraint {

void KxConnectionCurveGeometry::generate(KxGenerateParams& params) const {
  KxDrawInterface* const sink = params.drawInterface;
  if (!sink) return;
  KxCurveOrEdgeCurve const curve = CurveOnRelatingElement();
  std::shared_ptr<geometry::KxRepresentationItem const> item;
  switch (curve.type()) {
    case KxCurveOrEdgeCurve::Types::BoundedCurve: item = curve.BoundedCurve(); break;
    case KxCurveOrEdgeCurve::Types::EdgeCurve: item = curve.EdgeCurve(); break;
    case KxCurveOrEdgeCurve::Types::NotSet: break;
  }
  // Catches both an unset choice and a chosen kind that holds no object.
  if (!item) return;
  KxDrawParams const drawParams(*sink);
  sink->drawConstRepresentationItem(item, drawParams, KxDrawInterface::SurfaceDrawType::Surface);
}

}  // namespace zol::kx::resource::geometricconstraint
