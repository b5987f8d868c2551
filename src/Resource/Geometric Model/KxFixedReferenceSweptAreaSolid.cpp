// KxFixedReferenceSweptAreaSolid: a profile swept along a curve with its x
// axis kept towards a fixed direction.

#include "Resource/Geometric Model/KxFixedReferenceSweptAreaSolid.h"

#include <algorithm>
#include <cmath>

#include "KxDrawInterface.h"
#include "KxParams.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxSweepSupport.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCurve.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Profile/KxProfileDef.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometricmodel {

namespace texts = reports::booleans;

// Sweeps closed profiles along a directrix curve into face sets, and estimates their box without
// building them. The drawing path asks the swept area for its profiles and the directrix for its
// points, has the sweep helper join them, and hands each face set to the sink. The box path starts
// from the same curve points but uses only the profile's planar box. Both paths resolve the
// reference direction and Position in the same way, so a change to one has to be repeated in the
// other for the box to keep fitting the drawing.
std::vector<zol::generate::draw::PolygonalFaceSetOpenGL> KxFixedReferenceSweptAreaSolid::generateFaceSet(
    KxDrawParams const& params) const {
  if (!Directrix()) {
    reports::report(texts::fixedReferenceFaceSets, texts::directrixNotSet);
    return {};
  }
  if (!SweptArea()) {
    reports::report(texts::fixedReferenceFaceSets, texts::sweptAreaMissing);
    return {};
  }
  // A set parameter is only reported; the work goes on with the full curve.
  if (EndParam().type() != geometry::KxCurveMeasureSelect::Types::NotSet)
    reports::report(texts::fixedReferenceFaceSets, texts::endParamIgnored);
  if (StartParam().type() != geometry::KxCurveMeasureSelect::Types::NotSet)
    reports::report(texts::fixedReferenceFaceSets, texts::startParamIgnored);
  KxParams const kxParams(params);
  auto const profiles = SweptArea()->closedProfileWithEnforcedOrientation(kxParams, true);
  if (profiles.empty()) return {};
  auto const directrix = Directrix()->curveGet(kxParams, std::nullopt, std::nullopt, false);
  if (directrix.empty()) return {};
  // Stays empty without Position, which leaves the sweep in the directrix's own coordinates.
  std::optional<zol::math::_3d::Matrix> placement;
  if (Position()) placement = Position()->placementGet();
  zol::math::_3d::Vector reference{1.0, 0.0, 0.0};
  if (FixedReference()) {
    auto const ratios = FixedReference()->vectorGet();
    // A direction that cannot be normalized is passed on with its raw ratios instead of stopping
    // the sweep.
    reference = ratios.tryNormalized().value_or(ratios);
  }
  // Tells the sweep helper whether the directrix returns to its start.
  bool const closed = Directrix()->isClosed(kxParams);
  std::vector<zol::generate::draw::PolygonalFaceSetOpenGL> faceSets;
  // A profile for which the helper gives nothing is left out, so there can be fewer face sets than
  // profiles.
  for (auto const& profile : profiles)
    if (auto faceSet = support::sweepFaceSet(profile, directrix, reference, placement, closed))
      faceSets.push_back(std::move(*faceSet));
  return faceSets;
}

void KxFixedReferenceSweptAreaSolid::draw(KxDrawParams const& params) const {
  for (auto& faceSet : generateFaceSet(params)) params->polygonalFaceSet(std::move(faceSet));
}

std::optional<zol::math::_3d::Extent> KxFixedReferenceSweptAreaSolid::boundingBox(KxParams const& params) const {
  if (!Directrix() || !SweptArea()) return std::nullopt;
  // The same untrimmed curve as in the drawing, so the box covers the whole sweep.
  auto const directrixBox =
      zol::math::ExtentFactory::fromPoints(Directrix()->curveGet(params, std::nullopt, std::nullopt, false));
  auto const profileBox = SweptArea()->planarBox(params);
  if (!directrixBox || !profileBox) return std::nullopt;
  auto const& low = directrixBox->lowerLeft();
  auto const& high = directrixBox->upperRight();
  auto const& q0 = profileBox->lowerLeft();
  auto const& q1 = profileBox->upperRight();
  double const tolerance = zol::math::Epsilon::current().point();
  zol::math::_3d::Vector reference{1.0, 0.0, 0.0};
  if (FixedReference()) {
    auto const ratios = FixedReference()->vectorGet();
    reference = ratios.tryNormalized().value_or(ratios);
  }
  std::optional<zol::math::_3d::Extent> box;
  // The tight box needs a directrix whose x and y do not vary at all and a unit reference along
  // +x. The coordinates are compared exactly, so even a slight tilt takes the wider box below.
  if (low.x == high.x && low.y == high.y && std::abs(reference.x - 1.0) <= tolerance &&
      std::abs(reference.y) <= tolerance && std::abs(reference.z) <= tolerance) {
    // Profile x and y are added straight to the directrix's position. With the directrix from (2,
    // 3, 0) to (2, 3, 10) and a profile box from (-1, -1) to (1, 1), the result runs from (1, 2,
    // 0) to (3, 4, 10).
    box = zol::math::_3d::Extent({low.x + q0.x, low.y + q0.y, low.z}, {high.x + q1.x, high.y + q1.y, high.z});
  } else {
    // No profile point is farther than r from the profile's origin, so growing by r on every axis
    // holds the profile however it is turned. A profile box from (-3, -1) to (1, 4) gives reaches
    // 3 and 4 and r = 5; a directrix from (0, 0, 0) to (10, 0, 0) then gets the box (-5, -5, -5)
    // to (15, 5, 5).
    double const reachX = std::max(std::abs(q0.x), std::abs(q1.x));
    double const reachY = std::max(std::abs(q0.y), std::abs(q1.y));
    double const r = std::sqrt(reachX * reachX + reachY * reachY);
    box = zol::math::_3d::Extent({low.x - r, low.y - r, low.z - r}, {high.x + r, high.y + r, high.z + r});
  }
  // The face sets are placed by Position; so is their box.
  if (Position()) box = box->transformExtent(Position()->placementGet());
  return box;
}

zol::generate::draw::Representation KxFixedReferenceSweptAreaSolid::representationGet() const {
  using zol::generate::draw::Representation;
  return {Representation::Identifier::Body, Representation::Type::SweptSolid};
}

}  // namespace zol::kx::resource::geometricmodel
