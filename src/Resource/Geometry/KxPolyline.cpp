// KxPolyline: point lists from drawing calls, the parameter range, the z
// direction of a box along a given x direction, and the polyline evaluated as
// a curve: its points (trimmed by points on it), its outline, its kernel
// curve, its boxes, drawing and moving.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <GC_MakeLine.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Line.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Pnt.hxx>

#include "KxDrawInterface.h"
#include "KxParams.h"
#include "Resource/Geometric Model/KxCartesianPointList2D.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "zol/Core/Math/LineSegment.h"
#include "zol/Core/Math/3D/Matrix3D.h"

#include "zol/Core/Math/Epsilon.h"
#include "zol/Core/Math/Factories.h"
#include "zol/Core/Math/Vector.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxPolyline.h"

namespace zol::kx::resource::geometry {
namespace {

using PolylinePointPlaces = std::vector<std::shared_ptr<KxCartesianPoint>>;

details::FixedPoint polylineFixedPoint(math::_3d::Point const& p, std::uint32_t dimension) {
  details::FixedPoint fixed;
  fixed.values = {p.x, p.y, p.z};
  fixed.dimension = dimension;
  return fixed;
}

template <class Points, class ToPoint3d>
void assignPolylinePoints(PolylinePointPlaces& places, Points const& points, bool closed, std::uint32_t dimension,
                          ToPoint3d toPoint3d) {
  if (points.size() < 2) {
    reports::report(reports::geometry::polylineTooFewPoints);
    places.clear();
    return;
  }
  while (places.size() > points.size()) places.pop_back();
  places.resize(points.size());

  // A closed polyline refers to its first point twice. Reused for a longer list,
  // that second reference must not be written again, or the first point would
  // take the coordinates of a later one: such a place gets a new point.
  std::unordered_set<KxCartesianPoint const*> written;
  written.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    auto& place = places[i];
    if (!place || !written.insert(place.get()).second) {
      place = std::make_shared<KxCartesianPoint>();
      written.insert(place.get());
    }
    place->setCoordinates(polylineFixedPoint(toPoint3d(points[i]), dimension));
  }
  if (closed) places.push_back(places.front());
}

/// What a trimming argument of a polyline is: absent (also an empty point or
/// NotSet, which name nothing), a point on it, or a parameter.
enum class PolylineTrimKind { Absent, Point, Parameter };

PolylineTrimKind polylineTrimKind(std::optional<KxTrimmingSelect> const& trim) {
  if (!trim) return PolylineTrimKind::Absent;
  switch (trim->type()) {
    case KxTrimmingSelect::Types::CartesianPoint:
      return trim->CartesianPoint() ? PolylineTrimKind::Point : PolylineTrimKind::Absent;
    case KxTrimmingSelect::Types::ParameterValue:
      return PolylineTrimKind::Parameter;
    default:
      return PolylineTrimKind::Absent;
  }
}

/// Whether both trims are points, after reporting a refused combination
/// (one end only, or a parameter) from `site`. Neither given: false, no report.
bool polylineTrimsArePoints(std::optional<KxTrimmingSelect> const& trim1, std::optional<KxTrimmingSelect> const& trim2,
                            reports::ReportSite const& site, bool& refused) {
  auto const first = polylineTrimKind(trim1);
  auto const second = polylineTrimKind(trim2);
  refused = false;
  if (first == PolylineTrimKind::Absent && second == PolylineTrimKind::Absent) return false;
  if (first == PolylineTrimKind::Absent || second == PolylineTrimKind::Absent) {
    reports::report(site, reports::elementarycurves::polylineTrimOneEnd);
    refused = true;
    return false;
  }
  if (first == PolylineTrimKind::Parameter || second == PolylineTrimKind::Parameter) {
    reports::report(site, reports::elementarycurves::polylineTrimByParameter);
    refused = true;
    return false;
  }
  return true;
}

bool polylinePointsEqual(math::_2d::Point const& a, math::_2d::Point const& b) {
  return math::linesegment::pointsEqual(a, b, math::Epsilon::current().point());
}
bool polylinePointsEqual(math::_3d::Point const& a, math::_3d::Point const& b) {
  return math::linesegment::pointsEqual(a, b, math::Epsilon::current().point());
}

/// The walk from the segment holding trim1 to the one holding trim2, both
/// trimming points included and the vertices between; forwards or backwards
/// through the points. Empty when trim1 lies on no segment; without the end
/// when trim2 lies on none after it.
template <typename Point, typename Segment>
void polylineCollectBetween(Point const& trim1, Point const& trim2, std::vector<Point> const& points,
                            std::vector<Point>& out, bool reverse) {
  std::size_t const n = points.size();
  double const tolerance = math::Epsilon::current().distance();
  bool found = false;
  for (std::size_t i = 1; i < n; ++i) {
    std::size_t const vertex = reverse ? n - 1 - i : i;
    std::size_t const previous = reverse ? vertex + 1 : vertex - 1;
    Segment const segment{points[previous], points[vertex]};
    if (!found) {
      if (segment.distance(trim1) > tolerance) continue;
      if (out.empty() || !polylinePointsEqual(out.back(), trim1)) out.push_back(trim1);
      found = true;
    } else if (out.empty() || !polylinePointsEqual(out.back(), segment.start)) {
      // A trimming point on a vertex is that vertex already: no point twice.
      out.push_back(segment.start);
    }
    if (segment.distance(trim2) <= tolerance) {
      out.push_back(trim2);
      return;
    }
  }
}

}  // namespace

void KxPolyline::setPoints(std::vector<math::_2d::Point> const& points, bool closed) {
  assignPolylinePoints(m_Points, points, closed, 2,
                       [](math::_2d::Point const& p) { return math::_3d::PointFactory::fromPoint(p, 0.0); });
}

void KxPolyline::setPoints(std::vector<math::_3d::Point> const& points, bool closed) {
  assignPolylinePoints(m_Points, points, closed, 3, [](math::_3d::Point const& p) { return p; });
}

std::vector<KxCurve::ParametricSegment> KxPolyline::parametricSegments() const {
  // One unit per segment: the parameter runs from 0 at the first point to
  // n - 1 at the last of n, whatever the segments' lengths.
  auto const& points = Points();
  double const segments = points.size() < 2 ? 0.0 : static_cast<double>(points.size() - 1);
  return {{segments, Scalar}};
}

bool KxPolyline::isClosed(KxParams const&) const {
  auto const& points = Points();
  return points.size() >= 3 && points.front() && points.back() == points.front();
}

bool KxPolyline::is2d() const {
  auto const& points = Points();
  if (points.empty()) return false;
  for (auto const& point : points) {
    if (!point) {
      reports::report(reports::elementarycurves::polylineIs2d, reports::elementarycurves::polylineMissingPoint);
      return false;
    }
    if (!point->is2d()) return false;
  }
  return true;
}

std::vector<math::_3d::Point> KxPolyline::presentPoints(reports::ReportSite const& site) const {
  std::vector<math::_3d::Point> present;
  present.reserve(Points().size());
  for (auto const& point : Points()) {
    if (point)
      present.push_back(point->getPoint());
    else
      reports::report(site, reports::elementarycurves::polylineMissingPoint);
  }
  return present;
}

std::vector<math::_2d::Point> KxPolyline::curve2dPrivate(KxParams const& params, bool omitLastPoint, bool reverse) const {
  namespace texts = reports::elementarycurves;
  auto const& points = Points();
  if (!is2d()) reports::report(texts::polylineNot2d);
  if (omitLastPoint && !isClosed(params)) reports::report(texts::polylineOmitOpen);
  if (points.empty()) reports::report(texts::polylineNoPoints);
  std::size_t const n = points.size();
  std::size_t const count = omitLastPoint && n > 0 ? n - 1 : n;
  std::vector<math::_2d::Point> result;
  result.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    auto const& point = points[reverse ? n - 1 - i : i];
    if (point)
      result.push_back(point->getPoint2d());
    else
      reports::report(texts::polylineCurve2dPrivate, texts::polylineMissingPoint);
  }
  return result;
}

std::optional<std::vector<math::_2d::Point>> KxPolyline::closedCurve2dGet(KxParams const& params) const {
  if (!is2d()) return std::nullopt;
  return curve2dPrivate(params, isClosed(params), false);
}

std::optional<std::vector<math::_2d::Point>> KxPolyline::curve2d(KxParams const& params,
                                                                  std::optional<KxTrimmingSelect> trim1,
                                                                  std::optional<KxTrimmingSelect> trim2,
                                                                  bool reverse) const {
  if (!is2d()) return std::nullopt;
  bool refused = false;
  bool const byPoints =
      polylineTrimsArePoints(trim1, trim2, reports::elementarycurves::polylineCurve2d, refused);
  if (refused) return std::nullopt;
  if (!byPoints) return curve2dPrivate(params, false, reverse);
  std::vector<math::_2d::Point> walk;
  for (auto const& p : presentPoints(reports::elementarycurves::polylineCollect)) walk.push_back({p.x, p.y});
  std::vector<math::_2d::Point> out;
  collectPointsBetween(trim1->CartesianPoint()->getPoint2d(), trim2->CartesianPoint()->getPoint2d(), walk, out,
                       reverse);
  return out;
}

std::vector<math::_3d::Point> KxPolyline::curveGet(KxParams const&, std::optional<KxTrimmingSelect> trim1,
                                                   std::optional<KxTrimmingSelect> trim2, bool reverse) const {
  namespace texts = reports::elementarycurves;
  bool refused = false;
  bool const byPoints = polylineTrimsArePoints(trim1, trim2, texts::polylineCurveGet, refused);
  if (refused) return {};
  if (!byPoints) {
    auto points = presentPoints(texts::polylineCurveGet);
    if (reverse) std::reverse(points.begin(), points.end());
    return points;
  }
  std::vector<math::_3d::Point> out;
  collectPointsBetween(trim1->CartesianPoint()->getPoint(), trim2->CartesianPoint()->getPoint(),
                       presentPoints(texts::polylineCollect), out, reverse);
  return out;
}

void KxPolyline::collectPointsBetween(math::_2d::Point const& trim1, math::_2d::Point const& trim2,
                                      std::vector<math::_2d::Point> const& points, std::vector<math::_2d::Point>& out,
                                      bool reverse) {
  polylineCollectBetween<math::_2d::Point, math::LineSegment2d>(trim1, trim2, points, out, reverse);
}

void KxPolyline::collectPointsBetween(math::_3d::Point const& trim1, math::_3d::Point const& trim2,
                                      std::vector<math::_3d::Point> const& points, std::vector<math::_3d::Point>& out,
                                      bool reverse) {
  polylineCollectBetween<math::_3d::Point, math::LineSegment3d>(trim1, trim2, points, out, reverse);
}

std::shared_ptr<KxIndexedPolyCurve> KxPolyline::getAsIndexedPolyCurve(KxParams const& params) const {
  auto curve = std::make_shared<KxIndexedPolyCurve>();
  if (is2d()) {
    curve->setPoints(std::make_shared<geometricmodel::KxCartesianPointList2D>(curve2dPrivate(params, false, false)));
    return curve;
  }
  curve->setPoints(std::make_shared<geometricmodel::KxCartesianPointList3D>(
      curveGet(params, std::nullopt, std::nullopt, false)));
  return curve;
}

std::shared_ptr<opencascade::handle<Geom_Curve>> KxPolyline::ocCurve(ocMemoizer&) const {
  namespace texts = reports::elementarycurves;
  auto const& points = Points();
  if (points.size() < 2) {
    reports::report(texts::polylineOcTooShort);
    return nullptr;
  }
  if (std::any_of(points.begin(), points.end(), [](auto const& point) { return !point; })) {
    reports::report(texts::polylineOcMissingPoint);
    return nullptr;
  }
  auto const toGp = [](math::_3d::Point const& p) { return gp_Pnt(p.x, p.y, p.z); };
  if (points.size() == 2) {
    GC_MakeLine const line(toGp(points[0]->getPoint()), toGp(points[1]->getPoint()));
    if (!line.IsDone()) return nullptr;  // the two points coincide
    return std::make_shared<opencascade::handle<Geom_Curve>>(line.Value());
  }
  int const n = static_cast<int>(points.size());
  TColgp_Array1OfPnt poles(1, n);
  TColStd_Array1OfReal knots(1, n);
  TColStd_Array1OfInteger multiplicities(1, n);
  for (int i = 1; i <= n; ++i) {
    poles.SetValue(i, toGp(points[static_cast<std::size_t>(i - 1)]->getPoint()));
    knots.SetValue(i, static_cast<double>(i - 1));
    multiplicities.SetValue(i, i == 1 || i == n ? 2 : 1);
  }
  opencascade::handle<Geom_Curve> curve = new Geom_BSplineCurve(poles, knots, multiplicities, 1, false);
  return std::make_shared<opencascade::handle<Geom_Curve>>(curve);
}

void KxPolyline::draw(KxDrawParams const& drawParams) const {
  if (Points().empty()) {
    reports::report(reports::elementarycurves::polylineDrawEmpty);
    return;
  }
  KxParams const params(drawParams);
  if (isClosed(params)) {
    auto loop = presentPoints(reports::elementarycurves::polylineDraw);
    loop.pop_back();  // the first point again
    drawParams->vPolygon(std::vector<std::vector<math::_3d::Point>>{std::move(loop)}, std::nullopt);
    return;
  }
  drawParams->vPolyline(curveGet(params, std::nullopt, std::nullopt, false));
}

void KxPolyline::transform(math::_3d::Matrix const& matrix) {
  auto& points = m_Points;
  if (points.empty()) return;
  bool const twoD = matrix.isOnly2dTransformation() && points.front() && points.front()->getDimension() == 2;
  std::unordered_map<KxCartesianPoint const*, std::shared_ptr<KxCartesianPoint>> moved;
  for (auto& point : points) {
    if (!point) {
      reports::report(reports::elementarycurves::polylineTransform, reports::elementarycurves::polylineMissingPoint);
      continue;
    }
    auto& replacement = moved[point.get()];
    if (!replacement) {
      auto const p = matrix.transform(point->getPoint());
      replacement = twoD ? std::make_shared<KxCartesianPoint>(math::_2d::Point{p.x, p.y})
                         : std::make_shared<KxCartesianPoint>(p);
    }
    point = replacement;
  }
}

std::optional<math::_3d::Extent> KxPolyline::boundingBox(KxParams const&) const {
  if (Points().empty()) return std::nullopt;
  math::_3d::Extent box;
  for (auto const& p : presentPoints(reports::elementarycurves::polylineBoundingBox)) box.uniteWith(p);
  return box;
}

std::optional<math::_2d::Extent> KxPolyline::planarBox(KxParams const& params) const {
  auto const points = curve2d(params, std::nullopt, std::nullopt, false);
  if (!points) {
    reports::report(reports::elementarycurves::polylineInvalidCurve);
    return std::nullopt;
  }
  if (points->size() < 2) {
    reports::report(reports::elementarycurves::polylinePlanarTooShort);
    return std::nullopt;
  }
  return math::_2d::ExtentFactory::fromPoints(*points);
}

math::_3d::Vector KxPolyline::getNormalizedBoxZDirectionFor(math::_3d::Vector const& xDirection) const {
  auto const& epsilon = math::Epsilon::current();
  double const tolerance = epsilon.point();
  bool const xNull = std::abs(xDirection.x) <= tolerance;
  bool const zNull = std::abs(xDirection.z) <= tolerance;
  if (xNull && zNull && std::abs(xDirection.y) <= tolerance)
    reports::report(reports::geometry::polylineNullBoxXDirection);
  if (xNull && zNull) return {0.0, 0.0, 1.0};
  math::_3d::Vector const across{-xDirection.z, 0.0, xDirection.x};
  double const length = std::sqrt(xDirection.z * xDirection.z + xDirection.x * xDirection.x);
  if (std::isfinite(length) && length > epsilon.distance()) return across / length;
  return across;
}

}  // namespace zol::kx::resource::geometry
