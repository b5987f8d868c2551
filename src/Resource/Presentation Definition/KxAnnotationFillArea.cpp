// KxAnnotationFillArea: a region of an annotation, bounded by an outer curve
// and optional inner curves.

#include <set>
#include <vector>

#include "KxDrawInterface.h"
#include "KxParams.h"
#include "Resource/Geometry/KxCurve.h"
#include "Resource/Presentation Definition/KxAnnotationFillArea.h"
#include "Resource/Presentation Definition/PresentationDefinitionReportTexts.h"

namespace zol::kx::resource::presentationdefinition {

void KxAnnotationFillArea::draw(KxDrawParams const& params) const {
  // Without an outer curve nothing is drawn, even when inner curves exist, because the first loop
  // is meant to be the outer one.
  if (!OuterBoundary()) {
    reports::report(reports::profarb::fillAreaWithoutOuter);
    return;
  }
  std::vector<std::vector<zol::math::_3d::Point>> loops;
  // The outer loop must be pushed first, as the position in the list is all that sets it apart
  // from the holes.
  loops.push_back(OuterBoundary()->curveGet(KxParams(params), std::nullopt, std::nullopt, false));
  if (InnerBoundaries()) {
    for (auto const& inner : *InnerBoundaries()) {
      if (!inner) continue;  // an empty entry has no points
      loops.push_back(inner->curveGet(KxParams(params), std::nullopt, std::nullopt, false));
    }
  }
  params->vPolygon(loops, std::nullopt);
}

void KxAnnotationFillArea::transform(zol::math::_3d::Matrix const& matrix) {
  // Curves are told apart by address. One curve object used for two boundaries would otherwise be
  // transformed twice, so a shift by 5 would move it by 10.
  std::set<geometry::KxCurve const*> moved;
  auto const move = [&](std::shared_ptr<geometry::KxCurve> const& curve) {
    if (curve && moved.insert(curve.get()).second) curve->transform(matrix);
  };
  move(OuterBoundary());
  if (InnerBoundaries())
    for (auto const& inner : *InnerBoundaries()) move(inner);
}

std::optional<zol::math::_3d::Extent> KxAnnotationFillArea::boundingBox(KxParams const& params) const {
  // No box is given without an outer curve; inner curves are not consulted as a substitute.
  if (!OuterBoundary()) return std::nullopt;
  return OuterBoundary()->boundingBox(params);
}

zol::generate::draw::Representation KxAnnotationFillArea::representationGet() const {
  using zol::generate::draw::Representation;
  return {Representation::Identifier::Annotation, Representation::Type::FillArea};
}

}  // namespace zol::kx::resource::presentationdefinition
