// KxRevolvedAreaSolidTapered: a revolution that blends into an end profile.

#include "Resource/Geometric Model/KxRevolvedAreaSolidTapered.h"

#include <cmath>
#include <numbers>

#include "KxDrawInterface.h"
#include "KxReportTextsBooleans.h"
#include "Resource/Geometric Model/KxBooleanOperandSupport.h"
#include "Resource/Geometric Model/KxRevolutionSupport.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Profile/KxProfileDef.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometricmodel {

namespace texts = reports::booleans;

void KxRevolvedAreaSolidTapered::draw(KxDrawParams const& params) const {
  auto const axis = support::revolutionAxisOf(*this, texts::taperedDraw);
  if (!axis) return;
  if (!SweptArea()) {
    reports::report(texts::taperedDraw, texts::sweptAreaMissing);
    return;
  }
  if (!EndSweptArea()) {
    reports::report(texts::taperedDraw, texts::endSweptAreaMissing);
    return;
  }
  double const angle = Angle();
  double const angleTolerance = zol::math::Epsilon::current().angle();
  if (angle == 0.0) {
    reports::report(texts::taperedDraw, texts::angleMissing);
    return;
  }
  if (!(angle > angleTolerance) || angle > 2.0 * std::numbers::pi + angleTolerance) {
    reports::report(texts::taperedDraw, texts::taperedAngleOutOfRange);
    return;
  }
  KxParams const kxParams(params);
  auto const starts = SweptArea()->closedProfileWithEnforcedOrientation(kxParams, true);
  auto const ends = EndSweptArea()->closedProfileWithEnforcedOrientation(kxParams, true);
  if (starts.empty() || ends.size() != starts.size()) return;
  KxDrawInterface& sink = params;
  auto const saved = transformationSave(sink);
  if (Position()) sink.vTransformationMultiply(Position()->placementGet(), zol::math::Pre);
  for (std::size_t k = 0; k < starts.size(); ++k) {
    auto const& start = starts[k].loops;
    auto const& end = ends[k].loops;
    if (start.size() != end.size()) {
      reports::report(texts::taperedDraw, texts::loopCountsDiffer);
      continue;
    }
    bool matching = true;
    for (std::size_t i = 0; i < start.size() && matching; ++i) matching = start[i].size() == end[i].size();
    if (!matching) {
      reports::report(texts::taperedDraw, texts::pointCountsDiffer);
      continue;
    }
    if (auto faceSet = support::revolutionFaceSet(sink.curveDiscretization(), start, end, *axis, angle))
      sink.polygonalFaceSet(std::move(*faceSet));
  }
}

std::optional<zol::math::_3d::Extent> KxRevolvedAreaSolidTapered::boundingBox(KxParams const& params) const {
  if (!SweptArea()) {
    reports::report(texts::taperedBox, texts::sweptAreaMissing);
    return std::nullopt;
  }
  if (!EndSweptArea()) {
    reports::report(texts::taperedBox, texts::endSweptAreaMissing);
    return std::nullopt;
  }
  auto box = SweptArea()->planarBox(params);
  auto const endBox = EndSweptArea()->planarBox(params);
  if (!box || !endBox) return std::nullopt;
  box->uniteWith(endBox->lowerLeft());
  box->uniteWith(endBox->upperRight());
  return boundingBoxFromProfileExtent(params, box);
}

zol::generate::draw::Representation KxRevolvedAreaSolidTapered::representationGet() const {
  using zol::generate::draw::Representation;
  return {Representation::Identifier::Body, Representation::Type::AdvancedSweptSolid};
}

void KxRevolvedAreaSolidTapered::transformProfiles(zol::math::_2d::Matrix const& matrix) {
  if (EndSweptArea()) {
    auto end = support::ownMovableCopy(EndSweptArea());
    end->transform2d(matrix);
    if (end != EndSweptArea()) setEndSweptArea(std::move(end));
  }
  KxRevolvedAreaSolid::transformProfiles(matrix);
}

}  // namespace zol::kx::resource::geometricmodel
