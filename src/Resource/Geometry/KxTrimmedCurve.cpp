// KxTrimmedCurve: a piece of its basis curve, evaluated by the basis curve's
// own trimming, and trimmed as a solid-kernel curve.

#include <cmath>
#include <vector>

#include <GeomLib_Tool.hxx>
#include <Geom_Curve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <gp_Pnt.hxx>

#include "HelperFunctionsOC.h"
#include "KxItemWalk.h"
#include "Resource/Geometry/KxShapeMemoizer.h"
#include "KxParams.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxLine.h"
#include "Resource/Geometry/KxTrimmedCurve.h"
#include "Resource/Geometry/KxVector.h"
#include "zol/Core/Math/2D/Bounding2D.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometry {
namespace {

/// How many kernel parameter units one unit of the basis curve's own
/// parameter is. A line counts multiples of its vector, the kernel's line
/// counts lengths; every other curve shares its parametrisation with the kernel.
double trimmedCurveKernelParameterScale(KxCurve const& basis) {
  auto const* line = dynamic_cast<KxLine const*>(&basis);
  if (!line || !line->Dir()) return 1.0;
  double const magnitude = line->Dir()->Magnitude();
  return std::isfinite(magnitude) && magnitude > 0.0 ? magnitude : 1.0;
}

/// The kernel parameter of one trimming select on `curve`; none, with a
/// report, for a select that holds neither a parameter nor a point, or a
/// point at which the kernel finds no parameter.
std::optional<double> trimmedCurveKernelParameter(KxTrimmingSelect const& trim, Geom_Curve const& curve, double scale) {
  switch (trim.type()) {
    case KxTrimmingSelect::Types::ParameterValue:
      return trim.ParameterValue().value() * scale;
    case KxTrimmingSelect::Types::CartesianPoint:
      if (auto const& point = trim.CartesianPoint()) {
        auto const at = point->getPoint();
        double parameter = 0.0;
        if (GeomLib_Tool::Parameter(&curve, gp_Pnt(at.x, at.y, at.z), zol::math::Epsilon::current().point(), parameter))
          return parameter;
        reports::report(reports::trimmedcurve::trimPointOffCurve);
        return std::nullopt;
      }
      break;
    case KxTrimmingSelect::Types::NotSet:
      break;
  }
  reports::report(reports::trimmedcurve::trimOfNoKind);
  return std::nullopt;
}

}  // namespace

std::vector<KxCurve::ParametricSegment> KxTrimmedCurve::parametricSegments() const { return {{1.0, Scalar}}; }

bool KxTrimmedCurve::validateAttributes() const {
  if (!BasisCurve()) {
    reports::report(reports::trimmedcurve::basisCurveRequired);
    return false;
  }
  if (Trim1().empty()) {
    reports::report(reports::trimmedcurve::trim1Required);
    return false;
  }
  if (Trim2().empty()) {
    reports::report(reports::trimmedcurve::trim2Required);
    return false;
  }
  return true;
}

KxTrimmingSelect KxTrimmedCurve::preferredTrimmingSelect(std::vector<KxTrimmingSelect> const& trims) const {
  auto const wanted = MasterRepresentation() == KxTrimmingPreference::CARTESIAN
                          ? KxTrimmingSelect::Types::CartesianPoint
                          : KxTrimmingSelect::Types::ParameterValue;
  for (auto const& trim : trims)
    if (trim.type() == wanted) return trim;
  return trims.front();
}

bool KxTrimmedCurve::isClosed(KxParams const&) const { return false; }

bool KxTrimmedCurve::is2d() const {
  ItemWalk const walk(*this, "is2d");
  if (!walk) return false;
  if (!BasisCurve()) {
    reports::report(reports::trimmedcurve::basisCurveNull);
    return true;
  }
  return BasisCurve()->is2d();
}

std::optional<std::vector<zol::math::_2d::Point>> KxTrimmedCurve::curve2d(KxParams const& params,
                                                                           std::optional<KxTrimmingSelect> trim1,
                                                                           std::optional<KxTrimmingSelect> trim2,
                                                                           bool reverse) const {
  if (trim1 || trim2) {
    reports::report(reports::trimmedcurve::curve2dTrimming);
    return std::nullopt;
  }
  if (reverse) {
    reports::report(reports::trimmedcurve::curve2dReverse);
    return std::nullopt;
  }
  if (!validateAttributes()) return std::nullopt;
  return BasisCurve()->curve2d(params, preferredTrimmingSelect(Trim1()), preferredTrimmingSelect(Trim2()),
                               !SenseAgreement());
}

std::vector<zol::math::_3d::Point> KxTrimmedCurve::curveGet(KxParams const& params,
                                                            std::optional<KxTrimmingSelect> trim1,
                                                            std::optional<KxTrimmingSelect> trim2, bool reverse) const {
  if (trim1 || trim2) {
    reports::report(reports::trimmedcurve::curveGetTrimming);
    return {};
  }
  if (reverse) {
    reports::report(reports::trimmedcurve::curveGetReverse);
    return {};
  }
  if (!validateAttributes()) return {};
  return BasisCurve()->curveGet(params, preferredTrimmingSelect(Trim1()), preferredTrimmingSelect(Trim2()),
                                !SenseAgreement());
}

std::shared_ptr<opencascade::handle<Geom_Curve>> KxTrimmedCurve::ocCurve(ocMemoizer& memoizer) const {
  if (!BasisCurve()) {
    reports::report(reports::trimmedcurve::basisCurveMissing);
    return nullptr;
  }
  auto const basis = memoizer.getCurve(*BasisCurve());
  if (!basis || basis->IsNull()) return nullptr;

  double const scale = trimmedCurveKernelParameterScale(*BasisCurve());
  auto const parameterOf = [&](std::vector<KxTrimmingSelect> const& trims) -> std::optional<double> {
    if (trims.empty()) return 0.0;
    return trimmedCurveKernelParameter(preferredTrimmingSelect(trims), **basis, scale);
  };
  auto const u1 = parameterOf(Trim1());
  if (!u1) return nullptr;
  auto const u2 = parameterOf(Trim2());
  if (!u2) return nullptr;
  if (std::abs(*u1 - *u2) <= zol::math::Epsilon::current().distance()) {
    reports::report(reports::trimmedcurve::equalParameters);
    return nullptr;
  }

  // The kernel always keeps the piece from its first to its second parameter
  // in the basis curve's sense, and its sense flag only turns that piece
  // round. Against the basis curve's sense the piece from Trim1 to Trim2 is
  // the one from Trim2 to Trim1 along it, turned round.
  bool const sense = SenseAgreement();
  try {
    opencascade::handle<Geom_Curve> trimmed =
        new Geom_TrimmedCurve(*basis, sense ? *u1 : *u2, sense ? *u2 : *u1, sense, true);
    return std::make_shared<opencascade::handle<Geom_Curve>>(trimmed);
  } catch (Standard_Failure const&) {
    reports::report(reports::trimmedcurve::kernelRefused);
    return nullptr;
  }
}

std::optional<zol::math::_2d::Extent> KxTrimmedCurve::planarBox(KxParams const& params) const {
  if (!validateAttributes()) return std::nullopt;
  ItemWalk const walk(*this, "planarBox");
  if (!walk) return std::nullopt;
  auto box = BasisCurve()->planarBox(params);
  if (!box) return std::nullopt;
  if (auto const piece = curve2d(params, std::nullopt, std::nullopt, false))
    for (auto const& point : *piece) box->uniteWith(point);
  return box;
}

}  // namespace zol::kx::resource::geometry
