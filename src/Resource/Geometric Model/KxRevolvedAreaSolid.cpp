// KxRevolvedAreaSolid: a profile turned about an axis in its own plane.

#include "Resource/Geometric Model/KxRevolvedAreaSolid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <BRepPrimAPI_MakeRevol.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Ax1.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include "HelperFunctionsOC.h"
#include "KxDrawInterface.h"
#include "KxReportTextsBooleans.h"
#include "Resource/Geometric Model/KxBooleanOperandSupport.h"
#include "Resource/Geometric Model/KxSweepSupport.h"
#include "Resource/Geometry/KxAxis1Placement.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Profile/KxProfileDef.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometricmodel {

namespace {

namespace texts = reports::booleans;
using zol::math::_3d::Matrix;
using zol::math::_3d::Point;
using zol::math::_3d::Vector;

/// Widens `box` by the arc that `corner` runs through when turned by `angle`
/// (either sense) about the line through `axisPoint` along the unit
/// `axisDirection`, all placed by `placement`: both ends and, on every
/// coordinate, the arc's extremes that lie within it.
void revolvedWidenByArc(zol::math::_3d::Extent& box, Point const& corner, Point const& axisPoint,
                        Vector const& axisDirection, double angle, Matrix const& placement) {
  Vector const offset{corner.x - axisPoint.x, corner.y - axisPoint.y, corner.z - axisPoint.z};
  double const along = offset.dot(axisDirection);
  Point const centre{axisPoint.x + along * axisDirection.x, axisPoint.y + along * axisDirection.y,
                     axisPoint.z + along * axisDirection.z};
  Vector const u{corner.x - centre.x, corner.y - centre.y, corner.z - centre.z};
  Vector v = axisDirection.cross(u);
  double sweep = angle;
  // Turning backwards is turning forwards about the reversed axis.
  if (sweep < 0.0) {
    v = {-v.x, -v.y, -v.z};
    sweep = -sweep;
  }
  sweep = std::min(sweep, 2.0 * std::numbers::pi);
  Point const c = placement.transform(centre);
  Vector const pu = placement.transform(u);
  Vector const pv = placement.transform(v);
  auto const at = [&](double t) {
    return Point{c.x + pu.x * std::cos(t) + pv.x * std::sin(t), c.y + pu.y * std::cos(t) + pv.y * std::sin(t),
                 c.z + pu.z * std::cos(t) + pv.z * std::sin(t)};
  };
  box.uniteWith(at(0.0));
  box.uniteWith(at(sweep));
  double const cs[3][2] = {{pu.x, pv.x}, {pu.y, pv.y}, {pu.z, pv.z}};
  for (auto const& [a, b] : cs) {
    if (a == 0.0 && b == 0.0) continue;
    for (double t = std::atan2(b, a); t < 4.0 * std::numbers::pi; t += std::numbers::pi)
      if (t >= 0.0 && t <= sweep) box.uniteWith(at(t));
  }
}

}  // namespace

namespace {

/// The axis in the profile plane: its point and unit direction.
struct RevolvedAxisLine {
  Point point;
  Vector direction;
};

/// The solid's axis; none, with the report from `site`, when Axis is missing
/// or leaves the profile plane.
std::optional<RevolvedAxisLine> revolvedAxisLine(KxRevolvedAreaSolid const& solid, reports::ReportSite const& site) {
  auto const& Axis = [&]() -> auto const& { return solid.Axis(); };
  if (!Axis()) {
    reports::report(site, texts::axisMissing);
    return std::nullopt;
  }
  double const tolerance = zol::math::Epsilon::current().distance();
  Point location{0.0, 0.0, 0.0};
  if (Axis()->Location()) location = Axis()->Location()->getPoint();
  if (std::abs(location.z) > tolerance) {
    reports::report(site, texts::axisLocationNotInPlane);
    return std::nullopt;
  }
  if (!Axis()->Axis()) {
    reports::report(site, texts::axisDirectionMissing);
    return std::nullopt;
  }
  Vector const ratios = Axis()->Axis()->vectorGet();
  if (std::abs(ratios.z) > tolerance) {
    reports::report(site, texts::axisDirectionNotInPlane);
    return std::nullopt;
  }
  return RevolvedAxisLine{{location.x, location.y, 0.0}, ratios.tryNormalized().value_or(ratios)};
}

/// `point` turned by `angle` about the line through `axisPoint` along the
/// unit `axisDirection`, right-handed.
Point revolvedTurned(Point const& point, Point const& axisPoint, Vector const& axisDirection, double angle) {
  Vector const v{point.x - axisPoint.x, point.y - axisPoint.y, point.z - axisPoint.z};
  Vector const across = axisDirection.cross(v);
  double const along = axisDirection.dot(v) * (1.0 - std::cos(angle));
  double const c = std::cos(angle), s = std::sin(angle);
  return {axisPoint.x + v.x * c + across.x * s + axisDirection.x * along,
          axisPoint.y + v.y * c + across.y * s + axisDirection.y * along,
          axisPoint.z + v.z * c + across.z * s + axisDirection.z * along};
}

/// The profile's loops turned ring by ring about the axis; none, with a
/// report, when the outer loop lies on the axis.
std::optional<zol::generate::draw::PolygonalFaceSetOpenGL> revolvedFaceSet(
    zol::math::CurveDiscretization const& discretization, support::SweepLoops loops, RevolvedAxisLine const& axis,
    double angle) {
  if (loops.empty() || loops.front().empty()) return std::nullopt;
  zol::math::_2d::Point const origin{axis.point.x, axis.point.y};
  zol::math::_2d::Vector const direction{axis.direction.x, axis.direction.y};
  // The furthest point from the axis decides the steps; the first point off
  // it decides which way the profile turns out of its plane.
  double radius = 0.0;
  std::optional<double> side;
  for (auto const& p : loops.front()) {
    zol::math::_2d::Vector const offset{p.x - origin.x, p.y - origin.y};
    double const across = direction.cross(offset);
    radius = std::max(radius, std::abs(across));
    if (!side && std::abs(across) > zol::math::Epsilon::current().point()) side = across;
  }
  if (radius <= zol::math::Epsilon::current().point() || !side) {
    reports::report(texts::revolvedFaceSet, texts::profileOnAxis);
    return std::nullopt;
  }
  std::size_t const segments = std::max<std::size_t>(discretization.numberOfArcSegments(radius, std::abs(angle)), 1);
  bool const fullTurn = std::abs(angle - 2.0 * std::numbers::pi) <= zol::math::Epsilon::current().angle();
  // The side faces are built for loops that run counter-clockwise seen along
  // the way the profile moves; a profile on the right of the axis moves
  // against the plane's normal.
  if ((*side > 0.0) != (angle >= 0.0))
    for (auto& loop : loops) std::reverse(loop.begin(), loop.end());

  std::vector<Point> first;
  for (auto const& loop : loops)
    for (auto const& p : loop) first.push_back({p.x, p.y, 0.0});
  auto const ringSize = static_cast<std::uint32_t>(first.size());
  zol::generate::draw::PolygonalFaceSetOpenGL faceSet;
  faceSet.points = first;
  std::size_t const rings = fullTurn ? segments : segments + 1;
  for (std::size_t i = 1; i < rings; ++i) {
    double const turn = angle * static_cast<double>(i) / static_cast<double>(segments);
    for (auto const& p : first) faceSet.points.push_back(revolvedTurned(p, axis.point, axis.direction, turn));
    auto const to = static_cast<std::uint32_t>(i) * ringSize;
    support::sweepSideFaces(loops, to - ringSize, to, faceSet);
  }
  auto const last = static_cast<std::uint32_t>(rings - 1) * ringSize;
  if (fullTurn) {
    support::sweepSideFaces(loops, last, 0, faceSet);
  } else {
    support::sweepCap(loops, 0, true, faceSet);
    support::sweepCap(loops, last, false, faceSet);
  }
  return faceSet;
}

}  // namespace

void KxRevolvedAreaSolid::draw(KxDrawParams const& params) const {
  auto const axis = revolvedAxisLine(*this, texts::revolvedDraw);
  if (!axis) return;
  if (!SweptArea()) {
    reports::report(texts::revolvedDraw, texts::sweptAreaMissing);
    return;
  }
  double const angle = Angle();
  if (angle < 0.0 || angle > 2.0 * std::numbers::pi + zol::math::Epsilon::current().angle()) {
    reports::report(texts::revolvedDraw, texts::angleOutOfRange);
    return;
  }
  auto const profiles = SweptArea()->closedProfileWithEnforcedOrientation(KxParams(params), true);
  if (profiles.empty()) return;
  KxDrawInterface& sink = params;
  auto const saved = transformationSave(sink);
  if (Position()) sink.vTransformationMultiply(Position()->placementGet(), zol::math::Pre);
  for (auto const& profile : profiles)
    if (auto faceSet = revolvedFaceSet(sink.curveDiscretization(), profile.loops, *axis, angle))
      sink.polygonalFaceSet(std::move(*faceSet));
}

std::vector<TopoDS_Shape> KxRevolvedAreaSolid::ocRepresentation(KxParams const& params) const {
  auto const axis = revolvedAxisLine(*this, texts::revolvedShapes);
  if (!axis) return {};
  auto const profile = SweptArea();
  if (!profile) {
    reports::report(texts::revolvedShapes, texts::sweptAreaMissing);
    return {};
  }
  std::vector<TopoDS_Shape> shapes;
  for (auto const& face : profile->ocProfile(params)) {
    if (face.IsNull()) continue;
    shapes.push_back(tryOpenCascadeConstruction<TopoDS_Shape>(
        [&]() -> TopoDS_Shape {
          gp_Ax1 const line(gp_Pnt(axis->point.x, axis->point.y, 0.0),
                            gp_Dir(axis->direction.x, axis->direction.y, axis->direction.z));
          BRepPrimAPI_MakeRevol revolution(face, line, Angle(), false);
          TopoDS_Shape solid = TopoDS::Solid(revolution.Shape());
          if (Position()) transformOpenCascadeShape(solid, Position()->placementGet());
          return solid;
        },
        std::string(texts::revolutionFailed), std::string(texts::revolutionNull)));
  }
  return shapes;
}

std::optional<zol::math::_3d::Extent> KxRevolvedAreaSolid::boundingBox(KxParams const& params) const {
  if (!SweptArea()) {
    reports::report(texts::revolvedBox, texts::sweptAreaMissing);
    return std::nullopt;
  }
  return boundingBoxFromProfileExtent(params, SweptArea()->planarBox(params));
}

std::optional<zol::math::_3d::Extent> KxRevolvedAreaSolid::boundingBoxFromProfileExtent(
    KxParams const&, std::optional<zol::math::_2d::Extent> const& profileBox) const {
  auto const axis = revolvedAxisLine(*this, texts::revolvedProfileBox);
  if (!axis) return std::nullopt;
  if (!profileBox) {
    reports::report(texts::revolvedProfileBox, texts::noPlanarBox);
    return std::nullopt;
  }
  Matrix const placement = Position() ? Position()->placementGet() : Matrix::identity();
  auto const& low = profileBox->lowerLeft();
  auto const& high = profileBox->upperRight();
  auto box = support::emptyExtent();
  for (Point const& corner : {Point{low.x, low.y, 0.0}, Point{high.x, low.y, 0.0}, Point{high.x, high.y, 0.0},
                              Point{low.x, high.y, 0.0}})
    revolvedWidenByArc(box, corner, axis->point, axis->direction, Angle(), placement);
  return box;
}

void KxRevolvedAreaSolid::transformProfiles(zol::math::_2d::Matrix const& matrix) {
  auto profile = support::ownMovableCopy(SweptArea());
  profile->transform2d(matrix);
  if (profile != SweptArea()) setSweptArea(std::move(profile));
}

void KxRevolvedAreaSolid::transform(Matrix const& matrix) {
  if (matrix.isIdentity()) return;
  if (matrix.isMirror()) {
    reports::report(texts::revolvedTransform, texts::mirrorRefused);
    return;
  }
  if (!matrix.isOrthogonal()) reports::report(texts::revolvedTransform, texts::notOrthogonal);
  double const tolerance = zol::math::Epsilon::current().point();
  double const sx = matrix.xAxis().length();
  double const sy = matrix.yAxis().length();
  double const sz = matrix.zAxis().length();
  if (std::abs(sx - sz) > tolerance || std::abs(sy - sz) > tolerance) {
    reports::report(texts::revolvedTransform, texts::nonUniformScale);
    return;
  }
  if (std::abs(1.0 - sx) > tolerance) {
    if (!SweptArea()) {
      reports::report(texts::revolvedTransform, texts::scaleWithoutSweptArea);
      return;
    }
    if (!Axis()) {
      reports::report(texts::revolvedTransform, texts::scaleWithoutAxis);
      return;
    }
    transformProfiles(zol::math::_2d::MatrixFactory::createScale(sx));
    // A new axis with a new location: both may be shared with other objects.
    auto axis = std::make_shared<geometry::KxAxis1Placement>();
    axis->setAxis(Axis()->Axis());
    if (Axis()->Location()) {
      Point const location = Axis()->Location()->getPoint();
      axis->setLocation(std::make_shared<geometry::KxCartesianPoint>(Point{location.x * sx, location.y * sx, location.z}));
    }
    setAxis(std::move(axis));
  }
  Matrix const placed = Position() ? Position()->placementGet() * matrix : matrix;
  setPosition(std::make_shared<geometry::KxAxis2Placement3D>(placed));
}

}  // namespace zol::kx::resource::geometricmodel
