// KxCurve: the operations every curve answers through its points, the base
// bodies of those a class must give itself, and the conversion of curve
// parameters between the model's units and the curve's own parametrisation.

#include <memory>
#include <typeinfo>
#include <vector>

#include <Geom_Curve.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>

#include "HelperFunctionsOC.h"
#include "Resource/Geometry/KxShapeMemoizer.h"
#include "KxDrawInterface.h"
#include "KxItemWalk.h"
#include "KxParams.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometry/KxCurve.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"

namespace zol::kx::resource::geometry {
namespace {

/// Walks the stretches: a stretch of `from` length `lengthIn(s)` in the
/// given units is worth `lengthOut(s)` in the other. A stretch of no length
/// adds nothing (rather than a fraction of nothing, which has no value).
template <class LengthIn, class LengthOut>
double curveWalkParametricSegments(std::vector<KxCurve::ParametricSegment> const& segments, double value,
                                   LengthIn lengthIn, LengthOut lengthOut) {
  // With a scalar stretch of 5 and a full turn, in degrees, the input lengths are 5 and 360. The
  // value 185 uses up the first (5) and has 180 left, which is half of 2pi, so the result is 5 +
  // pi.
  double result = 0.0;
  for (auto const& segment : segments) {
    double const in = lengthIn(segment);
    double const out = lengthOut(segment);
    // The test is strict, so a value exactly at the end of a stretch is finished here as a whole
    // fraction and does not run into the next one. A negative value is scaled by the first
    // stretch.
    if (value > in) {
      result += out;
      value -= in;
      continue;
    }
    if (in != 0.0) result += value / in * out;
    return result;
  }
  // Reached when the value lies beyond the last stretch, whose excess is dropped, or when there
  // are no stretches, which gives 0.
  return result;
}

double curveStretchInModelUnits(KxCurve::ParametricSegment const& segment, double planeAngleUnit) {
  // Stretches hold radians, so a full turn with a unit of pi/180 becomes 360. Scalar lengths are
  // the same in both systems.
  return segment.second == KxCurve::PlaneAngle ? segment.first / planeAngleUnit : segment.first;
}

}  // namespace

double KxCurve::convertParameterToSi(double value, double planeAngleUnit) const {
  auto const segments = parametricSegments();
  // Plain scaling also keeps values outside one turn: 450 degrees become 2.5pi, where the walk
  // would stop at 2pi.
  if (segments.size() == 1 && segments.front().second == PlaneAngle) return value * planeAngleUnit;
  return curveWalkParametricSegments(
      segments, value, [&](ParametricSegment const& s) { return curveStretchInModelUnits(s, planeAngleUnit); },
      [](ParametricSegment const& s) { return s.first; });
}

// The inverse of convertParameterToSi: the same walk with the two length functions swapped, so 5 +
// pi leads back to 185 in the example above. Both must measure a stretch in the same way or a
// round trip would drift.
double KxCurve::convertParameterFromSi(double value, double planeAngleUnit) const {
  auto const segments = parametricSegments();
  if (segments.size() == 1 && segments.front().second == PlaneAngle) return value / planeAngleUnit;
  return curveWalkParametricSegments(
      segments, value, [](ParametricSegment const& s) { return s.first; },
      [&](ParametricSegment const& s) { return curveStretchInModelUnits(s, planeAngleUnit); });
}

bool KxCurve::isClosed(KxParams const&) const {
  // typeid(*this) names the object's actual class, so the report points to the class that lacks
  // its own body and not to KxCurve. The other base bodies below do the same.
  reports::reportForType(reports::curves::isClosed, reports::curves::isClosedMessage, typeid(*this));
  return false;
}

bool KxCurve::is2d() const {
  reports::reportForType(reports::curves::is2d, reports::curves::is2dMessage, typeid(*this));
  return false;
}

std::shared_ptr<KxIndexedPolyCurve> KxCurve::getAsIndexedPolyCurve(KxParams const&) const {
  reports::reportForType(reports::curves::asIndexedPolyCurve, reports::curves::asIndexedPolyCurveMessage,
                         typeid(*this));
  return nullptr;
}

std::optional<std::vector<zol::math::_2d::Point>> KxCurve::closedCurve2dGet(KxParams const&) const {
  reports::reportForType(reports::curves::closedCurve2dGet, reports::curves::closedCurve2dGetMessage, typeid(*this));
  return std::nullopt;
}

std::optional<std::vector<zol::math::_2d::Point>> KxCurve::curve2d(KxParams const&, std::optional<KxTrimmingSelect>,
                                                                    std::optional<KxTrimmingSelect>, bool) const {
  reports::reportForType(reports::curves::curve2d, reports::curves::curve2dMessage, typeid(*this));
  return std::nullopt;
}

std::vector<zol::math::_3d::Point> KxCurve::curveGet(KxParams const&, std::optional<KxTrimmingSelect>,
                                                     std::optional<KxTrimmingSelect>, bool) const {
  reports::reportForType(reports::curves::curveGet, reports::curves::curveGetMessage, typeid(*this));
  return {};
}

std::shared_ptr<opencascade::handle<Geom_Curve>> KxCurve::ocCurve(ocMemoizer&) const {
  reports::reportForType(reports::curves::ocCurve, reports::curves::ocCurveMessage, typeid(*this));
  return nullptr;
}

// Goes through the virtual curveGet, so a class that overrides it is also drawn, boxed and made
// into a wire. An empty list is not sent to the sink.
void KxCurve::draw(KxDrawParams const& params) const {
  auto const points = curveGet(KxParams(params), std::nullopt, std::nullopt, false);
  if (!points.empty()) params->vPolyline(points);
}

void KxCurve::drawUncutParts(KxDrawParams const& params) const { drawWholeThroughSink(params); }

std::optional<zol::math::_3d::Extent> KxCurve::boundingBox(KxParams const& params) const {
  return zol::math::_3d::ExtentFactory::fromPoints(curveGet(params, std::nullopt, std::nullopt, false));
}

std::optional<zol::math::_2d::Extent> KxCurve::planarBox(KxParams const& params) const {
  // A curve without 2D points has no planar box, even where boundingBox finds one. KxCircle
  // overrides this and computes its box without cutting points.
  auto const points = curve2d(params, std::nullopt, std::nullopt, false);
  if (!points) return std::nullopt;
  return zol::math::_2d::ExtentFactory::fromPoints(*points);
}

std::vector<TopoDS_Shape> KxCurve::ocRepresentation(KxParams const& params) const {
  // The list has one entry even when the wire is null, so callers must test the shape itself and
  // not the size of the list.
  return {ocDiscretizedCurve(params)};
}

zol::generate::draw::Representation KxCurve::representationGet() const {
  using zol::generate::draw::Representation;
  return {Representation::Identifier::Annotation, Representation::Type::Curve};
}

TopoDS_Wire KxCurve::ocDiscretizedCurve(KxParams const& params) const {
  // Taken before curveGet so that the two counts can be compared afterwards: a higher count means
  // that a refused walk was already reported, and a second report for the same cause is held back.
  std::size_t const refusedBefore = ItemWalk::tooDeepRefusals();
  auto points = curveGet(params, std::nullopt, std::nullopt, false);
  if (points.size() < 2) {
    // A curve nested too deep to give its points has been reported so.
    if (ItemWalk::tooDeepRefusals() == refusedBefore) reports::report(reports::curves::discretizedCurveTooShort);
    return {};
  }
  // The wire is closed from its last point back to its first, so a repeated end point would ask
  // for an edge of no length. A square given as five points goes on as four.
  if (points.back() == points.front()) points.pop_back();
  return getClosedWireFromPoints(points);
}

}  // namespace zol::kx::resource::geometry
