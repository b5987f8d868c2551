// KxLine: construction from math values, the end points of the (trimmed)
// line, its kernel line, drawing, box and moving.

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <GC_MakeLine.hxx>
#include <Geom_Line.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include "KxDrawInterface.h"
#include "KxParams.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxLine.h"
#include "Resource/Geometry/KxVector.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometry {
namespace {

/// The point a trimming argument names on the line p + t * v; `fallback` for
/// an absent argument (and for one naming nothing). A point is taken as it
/// is, not projected onto the line.
template <typename Point, typename Vector, typename Read>
Point lineTrimPoint(std::optional<KxTrimmingSelect> const& trim, Point const& p, Vector const& v, Point const& fallback,
                    Read read) {
  if (!trim) return fallback;
  switch (trim->type()) {
    case KxTrimmingSelect::Types::ParameterValue:
      // The parameter is not clamped to the stretch from p to p + v. With p = (1, 0) and v = (3,
      // 0), parameter 2 gives (7, 0) and parameter -1 gives (-2, 0).
      return p + v * trim->ParameterValue().value();
    case KxTrimmingSelect::Types::CartesianPoint:
      // A select of the point kind may still hold a null point, so the pointer is tested before it
      // is read.
      return trim->CartesianPoint() ? read(*trim->CartesianPoint()) : fallback;
    default:
      return fallback;
  }
}

/// Reports from `site` what the line lacks; true when it has both.
bool lineHasPointAndDirection(KxLine const& line, reports::ReportSite const& site) {
  // The vector is tested before its Orientation is asked for, and a line that lacks both vector
  // and point gets just the first report. draw and transform dereference both members straight
  // after a true result, so neither test can be dropped.
  if (!line.Dir() || !line.Dir()->Orientation()) {
    reports::report(site, reports::elementarycurves::lineWithoutDir);
    return false;
  }
  if (!line.Pnt()) {
    reports::report(site, reports::elementarycurves::lineWithoutPnt);
    return false;
  }
  return true;
}

}  // namespace

KxLine::KxLine(zol::math::_2d::Point const& point, zol::math::_2d::Vector const& vector)
    : m_Pnt(std::make_shared<KxCartesianPoint>(point)), m_Dir(std::make_shared<KxVector>(vector)) {}

KxLine::KxLine(zol::math::_3d::Point const& point, zol::math::_3d::Vector const& vector)
    : m_Pnt(std::make_shared<KxCartesianPoint>(point)), m_Dir(std::make_shared<KxVector>(vector)) {}

// The whole difference becomes the vector, so parameter 1 names `to`. From (1, 1) to (4, 5) the
// vector is (3, 4), and parameter 0.5 names (2.5, 3).
KxLine::KxLine(zol::math::_2d::Point const& from, zol::math::_2d::Point const& to) : KxLine(from, to - from) {}

KxLine::KxLine(zol::math::_3d::Point const& from, zol::math::_3d::Point const& to) : KxLine(from, to - from) {}

std::vector<KxCurve::ParametricSegment> KxLine::parametricSegments() const { return {{1.0, Scalar}}; }

bool KxLine::isClosed(KxParams const&) const { return false; }

bool KxLine::is2d() const {
  // An incomplete line counts as not flat, and nothing is reported here; curve2d makes its own
  // reports before it asks.
  if (!m_Dir || !m_Pnt) return false;
  double const tolerance = zol::math::Epsilon::current().point();
  // Both z values must vanish: a flat vector alone would also accept a line parallel to the plane
  // at some height.
  return std::abs(m_Pnt->getPoint().z) <= tolerance && std::abs(m_Dir->vectorGet().z) <= tolerance;
}

std::optional<std::vector<zol::math::_2d::Point>> KxLine::curve2d(KxParams const&,
                                                                   std::optional<KxTrimmingSelect> trim1,
                                                                   std::optional<KxTrimmingSelect> trim2,
                                                                   bool reverse) const {
  namespace texts = reports::elementarycurves;
  // The missing parts are tested ahead of is2d, which would answer false for them too and so hide
  // the reason for the empty result.
  if (!m_Dir) {
    reports::report(texts::lineCurve2d, texts::lineWithoutDir);
    return std::nullopt;
  }
  if (!m_Pnt) {
    reports::report(texts::lineCurve2d, texts::lineWithoutPnt);
    return std::nullopt;
  }
  // A line out of the plane is an ordinary case for the caller to handle, so it gives nullopt
  // without a report.
  if (!is2d()) return std::nullopt;
  using zol::math::_2d::Point;
  Point const p = m_Pnt->getPoint2d();
  auto const w = m_Dir->vectorGet();
  zol::math::_2d::Vector const v{w.x, w.y};
  auto const read = [](KxCartesianPoint const& point) { return point.getPoint2d(); };
  // The two fallbacks differ, so an untrimmed line runs from parameter 0 to 1. With p = (0, 0), v
  // = (2, 0), trim1 = 0.5 and no trim2, the result is (1, 0), (2, 0).
  Point const start = lineTrimPoint(trim1, p, v, p, read);
  Point const end = lineTrimPoint(trim2, p, v, p + v, read);
  // Reversing swaps the finished points; trim1 still belongs to the start and trim2 to the end.
  if (reverse) return std::vector<Point>{end, start};
  return std::vector<Point>{start, end};
}

std::vector<zol::math::_3d::Point> KxLine::curveGet(KxParams const&, std::optional<KxTrimmingSelect> trim1,
                                                    std::optional<KxTrimmingSelect> trim2, bool reverse) const {
  namespace texts = reports::elementarycurves;
  // Unlike curve2d, a failure here is an empty vector, so a caller must test for that before it
  // takes the two points.
  if (!m_Dir) {
    reports::report(texts::lineCurveGet, texts::lineWithoutDir);
    return {};
  }
  if (!m_Pnt) {
    reports::report(texts::lineCurveGet, texts::lineWithoutPnt);
    return {};
  }
  using zol::math::_3d::Point;
  Point const p = m_Pnt->getPoint();
  auto const v = m_Dir->vectorGet();
  auto const read = [](KxCartesianPoint const& point) { return point.getPoint(); };
  Point const start = lineTrimPoint(trim1, p, v, p, read);
  Point const end = lineTrimPoint(trim2, p, v, p + v, read);
  if (reverse) return {end, start};
  return {start, end};
}

std::shared_ptr<opencascade::handle<Geom_Curve>> KxLine::ocCurve(ocMemoizer&) const {
  if (!m_Pnt || !m_Dir || !m_Dir->Orientation()) return nullptr;
  auto const p = m_Pnt->getPoint();
  auto const ratios = m_Dir->Orientation()->vectorGet();
  // Magnitude is left out, which is why kernel parameters are lengths. For ratios (3, 4, 0) and
  // magnitude 10 the direction is (0.6, 0.8, 0), and line parameter 0.5 lies at kernel parameter
  // 5.
  auto const d = ratios.tryNormalized().value_or(ratios);
  GC_MakeLine const line(gp_Pnt(p.x, p.y, p.z), gp_Dir(d.x, d.y, d.z));
  // The handle is widened to the base curve type first, because the shared pointer returned must
  // point to a handle of exactly that type.
  opencascade::handle<Geom_Curve> curve(line.Value());
  return std::make_shared<opencascade::handle<Geom_Curve>>(curve);
}

void KxLine::draw(KxDrawParams const& params) const {
  if (!lineHasPointAndDirection(*this, reports::elementarycurves::lineDraw)) return;
  auto const& orientation = *m_Dir->Orientation();
  // Differing dimensions are reported but do not stop the drawing; such a line fails the test for
  // two dimensions below and is drawn in space.
  if (orientation.dimensionGet() != m_Pnt->getDimension())
    reports::report(reports::elementarycurves::lineDimensionsDiffer);
  double const magnitude = m_Dir->Magnitude();
  if (orientation.dimensionGet() == 2 && m_Pnt->getDimension() == 2) {
    auto const p = m_Pnt->getPoint2d();
    // The ratios carry no length of their own, so they are brought to unit length before scaling.
    // From (1, 1) with ratios (3, 4) and magnitude 10 the end is (7, 9).
    params->vPolyline(std::vector<zol::math::_2d::Point>{p, p + orientation.vector2dGet().normalized() * magnitude});
    return;
  }
  auto const p = m_Pnt->getPoint();
  auto const ratios = orientation.vectorGet();
  params->vPolyline(std::vector<zol::math::_3d::Point>{p, p + ratios.tryNormalized().value_or(ratios) * magnitude});
}

std::optional<zol::math::_3d::Extent> KxLine::boundingBox(KxParams const&) const {
  if (!m_Pnt || !m_Dir) return std::nullopt;
  auto const p = m_Pnt->getPoint();
  return zol::math::_3d::ExtentFactory::fromPoints(std::vector<zol::math::_3d::Point>{p, p + m_Dir->vectorGet()});
}

void KxLine::transform(zol::math::_3d::Matrix const& matrix) {
  if (!lineHasPointAndDirection(*this, reports::elementarycurves::lineTransform)) return;
  auto const p = matrix.transform(m_Pnt->getPoint());
  auto const v = matrix.transform(m_Dir->vectorGet());
  double const tolerance = zol::math::Epsilon::current().point();
  // The moved values decide, not the old dimension: a line at z = 5 with a flat vector becomes
  // two-dimensional when it is moved down by 5. Point and vector change together, so their
  // dimensions agree when draw compares them.
  if (std::abs(p.z) <= tolerance && std::abs(v.z) <= tolerance) {
    m_Pnt = std::make_shared<KxCartesianPoint>(zol::math::_2d::Point{p.x, p.y});
    m_Dir = std::make_shared<KxVector>(zol::math::_2d::Vector{v.x, v.y});
    return;
  }
  m_Pnt = std::make_shared<KxCartesianPoint>(p);
  m_Dir = std::make_shared<KxVector>(v);
}

}  // namespace zol::kx::resource::geometry
