// KxSweptDiskSolid: a circular disk or ring swept along a curve, its
// section's x axis kept towards +z.

#include "Resource/Geometric Model/KxSweptDiskSolid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <utility>

#include "KxDrawInterface.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxBooleanOperandSupport.h"
#include "Resource/Geometric Model/KxSweepSupport.h"
#include "Resource/Geometry/KxCurve.h"
#include "zol/Core/Math/3D/Plane.h"
#include "zol/Core/Math/Epsilon.h"
#include "zol/Generate/Draw/FaceSets.h"

namespace zol::kx::resource::geometricmodel {

namespace {

namespace texts = reports::booleans;
using zol::math::_3d::Matrix;
using zol::math::_3d::Point;

/// The disk (outer loop counter-clockwise) and, with an inner radius, the
/// hole (clockwise), each cut into the discretisation's segments; every edge
/// soft.
zol::generate::draw::Profile2D sweptDiskSection(double radius, std::optional<double> innerRadius,
                                                zol::math::CurveDiscretization const& discretization) {
  zol::generate::draw::Profile2D section;
  section.edgeInformation = true;
  auto& loops = section.loops;
  auto circle = [&](double r, bool clockwise) {
    std::size_t const n = std::max<std::size_t>(3, discretization.numberOfCircleSegments(r));
    auto& loop = loops.emplace_back();
    for (std::size_t i = 0; i < n; ++i) {
      double const angle = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
      loop.push_back({r * std::cos(angle), clockwise ? -r * std::sin(angle) : r * std::sin(angle)});
    }
  };
  circle(radius, false);
  if (innerRadius) circle(*innerRadius, true);
  return section;
}

/// StartParam and EndParam are not applied: the disk is swept along the
/// whole directrix. Said when one is set off the matching end of the
/// directrix's parameter range (0 to the sum of its stretches, in the curve's
/// own parametrisation: one unit per segment of a polyline, the segments'
/// ranges one after the other along a composite curve); a directrix whose
/// range is not known is not judged.
void reportUnappliedParameters(geometry::KxCurve const& directrix, std::optional<double> const& start,
                               std::optional<double> const& end) {
  if (!start && !end) return;
  auto const stretches = directrix.parametricSegments();
  if (stretches.empty()) return;
  double range = 0.0;
  for (auto const& stretch : stretches) range += stretch.first;
  auto const& epsilon = zol::math::Epsilon::current();
  double const tolerance = std::max(epsilon.distance(), epsilon.angle());
  if (start && !(std::abs(*start) <= tolerance)) reports::report(texts::sweptDiskDraw, texts::sweptDiskStartParamIgnored);
  if (end && !(std::abs(*end - range) <= tolerance)) reports::report(texts::sweptDiskDraw, texts::sweptDiskEndParamIgnored);
}

}  // namespace

std::vector<Point> KxSweptDiskSolid::getSweptDiskCurve(KxParams const& params) const {
  return Directrix()->curveGet(params, std::nullopt, std::nullopt, false);
}

void KxSweptDiskSolid::draw(KxDrawParams const& params) const {
  double const tolerance = zol::math::Epsilon::current().point();
  if (!Directrix()) {
    reports::report(texts::sweptDiskDraw, texts::directrixMissing);
    return;
  }
  if (!(Radius() > tolerance)) {
    reports::report(texts::sweptDiskDraw, texts::radiusNotPositive);
    return;
  }
  if (InnerRadius()) {
    if (!(*InnerRadius() > tolerance)) {
      reports::report(texts::sweptDiskDraw, texts::innerRadiusNotPositive);
      return;
    }
    if (!(Radius() - *InnerRadius() > tolerance)) {
      reports::report(texts::sweptDiskDraw, texts::innerRadiusTooLarge);
      return;
    }
  }
  reportUnappliedParameters(*Directrix(), StartParam(), EndParam());
  KxParams const kxParams(params);
  auto const section = sweptDiskSection(Radius(), InnerRadius(), params->curveDiscretization());
  bool const closed = Directrix()->isClosed(kxParams);
  if (auto faceSet = support::sweepFaceSet(section, getSweptDiskCurve(kxParams), {0.0, 0.0, 1.0}, std::nullopt, closed))
    params->polygonalFaceSet(std::move(*faceSet));
}

std::optional<zol::math::_3d::Extent> KxSweptDiskSolid::boundingBox(KxParams const& params) const {
  if (!Directrix()) return std::nullopt;
  auto box = zol::math::ExtentFactory::fromPoints(Directrix()->curveGet(params, std::nullopt, std::nullopt, false));
  if (!box) return std::nullopt;
  double const r = Radius();
  auto const& low = box->lowerLeft();
  auto const& high = box->upperRight();
  return zol::math::_3d::Extent({low.x - r, low.y - r, low.z - r}, {high.x + r, high.y + r, high.z + r});
}

void KxSweptDiskSolid::transform(Matrix const& matrix) {
  if (!Directrix() || matrix.isIdentity()) return;
  auto moved = support::ownMovableCopy(Directrix());
  moved->transform(matrix);
  if (moved != Directrix()) setDirectrix(std::move(moved));
}

zol::generate::draw::Representation KxSweptDiskSolid::representationGet() const {
  using zol::generate::draw::Representation;
  return {Representation::Identifier::Body, Representation::Type::AdvancedSweptSolid};
}

}  // namespace zol::kx::resource::geometricmodel
