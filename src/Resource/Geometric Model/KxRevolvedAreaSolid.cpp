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

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/GeometryChecks.h"
#include "GeometryKernel/PointTolerance.h"
#include "HelperFunctionsOC.h"
#include "KxDrawInterface.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxBooleanOperandSupport.h"
#include "Resource/Geometric Model/KxRevolutionSupport.h"
#include "Resource/Geometric Model/KxSweepSupport.h"
#include "Resource/Geometry/KxAxis1Placement.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Profile/KxProfileDef.h"
#include "zol/Core/Math/Epsilon.h"
#include "zol/Core/Math/LineSegment.h"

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
  // The corner is split into its foot on the axis, which stays still, and the offset u from there.
  // With v, a quarter turn ahead of u and equally long, the arc is centre + u cos t + v sin t.
  // Placing centre, u and v once therefore places the whole arc.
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
  // More than a full turn adds no new points, and the search for extremes below relies on a sweep
  // of at most two pi.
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
    // This coordinate does not change along the arc, so the end points already cover it. It
    // happens for a corner on the axis, or for a coordinate along the axis.
    if (a == 0.0 && b == 0.0) continue;
    // A coordinate a cos t + b sin t has its extremes at atan2(b, a) and every half turn from
    // there. For a = 0 and b = 1 these are pi/2 and 3 pi/2; a sweep of pi takes in the first and
    // leaves out the second. As atan2 may be negative, the steps start below zero and the test
    // drops what lies outside the sweep.
    for (double t = std::atan2(b, a); t < 4.0 * std::numbers::pi; t += std::numbers::pi)
      if (t >= 0.0 && t <= sweep) box.uniteWith(at(t));
  }
}

}  // namespace

void KxRevolvedAreaSolid::draw(KxDrawParams const& params) const {
  auto const axis = support::revolutionAxisOf(*this, texts::revolvedDraw);
  if (!axis) return;
  if (!SweptArea()) {
    reports::report(texts::revolvedDraw, texts::sweptAreaMissing);
    return;
  }
  double const angle = Angle();
  // The tolerance lets a full turn pass that rounding has pushed slightly above two pi;
  // revolutionFaceSet closes such a turn on itself instead of capping it.
  if (angle < 0.0 || angle > 2.0 * std::numbers::pi + zol::math::Epsilon::current().angle()) {
    reports::report(texts::revolvedDraw, texts::angleOutOfRange);
    return;
  }
  if (!geometryInputIsSane(*this, texts::revolvedDraw)) return;
  // revolutionFaceSet chooses whether to reverse the loops from the side of the axis and the sign
  // of the angle alone, so they have to arrive here in a uniform direction.
  auto const profiles = SweptArea()->closedProfileWithEnforcedOrientation(KxParams(params), true);
  if (profiles.empty()) return;
  KxDrawInterface& sink = params;
  auto const saved = transformationSave(sink);
  // The face sets are in the solid's own axes, so Position goes onto the sink's transformation,
  // after that has been saved.
  if (Position()) sink.vTransformationMultiply(Position()->placementGet(), zol::math::Pre);
  for (auto const& profile : profiles)
    if (auto faceSet = support::revolutionFaceSet(sink.curveDiscretization(), profile, nullptr, *axis, angle,
                                                   texts::revolvedFaceSet))
      sink.polygonalFaceSet(std::move(*faceSet));
}

std::vector<TopoDS_Shape> KxRevolvedAreaSolid::ocRepresentation(KxParams const& params) const {
  auto const axis = support::revolutionAxisOf(*this, texts::revolvedShapes);
  if (!axis) return {};
  auto const profile = SweptArea();
  if (!profile) {
    reports::report(texts::revolvedShapes, texts::sweptAreaMissing);
    return {};
  }
  if (!geometryInputIsSane(*this, texts::revolvedShapes)) return {};
  std::vector<TopoDS_Shape> shapes;
  // When the kernel fails on the profile, the empty list given here stands in for its faces and
  // the result is empty too.
  auto const faces = geometrykernel::guardedKernelCall([&] { return profile->ocProfile(params); },
                                                       std::vector<TopoDS_Face>{}, texts::revolvedShapes,
                                                       reports::geometrychecks::kernelFailed);
  for (auto const& face : faces) {
    // A null face leaves no entry behind, whereas a failed revolution below does, so positions in
    // the result need not match those of the faces.
    if (face.IsNull()) continue;
    shapes.push_back(tryOpenCascadeConstruction<TopoDS_Shape>(
        [&]() -> TopoDS_Shape {
          // gp_Dir throws on a direction of zero length, which revolutionAxisOf can hand on when
          // it cannot normalise. Built inside the construction, the axis fails as part of that
          // face's revolution.
          gp_Ax1 const line(gp_Pnt(axis->point.x, axis->point.y, 0.0),
                            gp_Dir(axis->direction.x, axis->direction.y, axis->direction.z));
          BRepPrimAPI_MakeRevol revolution(face, line, Angle(), false);
          TopoDS_Shape solid = TopoDS::Solid(revolution.Shape());
          // Profile and axis share the solid's own axes, so the placement has to wait until the
          // turn is done.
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
  if (!geometryInputIsSane(*this, texts::revolvedBox)) return std::nullopt;
  return boundingBoxFromProfileExtent(params, SweptArea()->planarBox(params));
}

// The four corners are enough: at a given angle each coordinate is linear in the profile's x and
// y, so its extremes over the rectangle fall on corners. The rectangle [1, 2] x [0, 1] turned by
// pi/2 about the y axis gives x from 0 to 2, y from 0 to 1 and z from -2 to 0. The box may be
// larger than the solid's own, since the profile need not reach the corners of its planar box.
std::optional<zol::math::_3d::Extent> KxRevolvedAreaSolid::boundingBoxFromProfileExtent(
    KxParams const&, std::optional<zol::math::_2d::Extent> const& profileBox) const {
  auto const axis = support::revolutionAxisOf(*this, texts::revolvedProfileBox);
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

bool KxRevolvedAreaSolid::axisCrossesPolygon(zol::math::_2d::StraightLine const& axis,
                                             std::vector<zol::math::_2d::Point> const& polygon) {
  using geometrykernel::withinPointTolerance;
  double const distanceTolerance = zol::math::Epsilon::current().distance();
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    auto const& start = polygon[i];
    auto const& end = polygon[(i + 1) % polygon.size()];
    zol::math::_2d::Vector direction = end - start;
    double const length = direction.length();
    // An edge no longer than the tolerance keeps its raw difference, which avoids dividing by a
    // length of zero.
    if (!(length <= distanceTolerance)) direction = direction / length;
    auto const meeting = axis.intersectionPoint(zol::math::_2d::StraightLine(start, direction));
    if (!meeting) continue;  // parallel
    // A meeting at a corner belongs to neither edge that ends there.
    if (withinPointTolerance(*meeting, start)) continue;
    // The intersection is that of two endless lines, so it may lie beyond the edge. Against the
    // line x = 0, the edge from (-1, 0) to (1, 0) counts as crossed at (0, 0), while the edge from
    // (0, 0) to (1, 0) merely starts there and does not.
    if (!withinPointTolerance(*meeting, end) && zol::math::LineSegment2d{start, end}.isOnSegment(*meeting))
      return true;
  }
  return false;
}

// SweptArea must be set, as it is used without a check; transform tests it before calling.
void KxRevolvedAreaSolid::transformProfiles(zol::math::_2d::Matrix const& matrix) {
  auto profile = support::ownMovableCopy(SweptArea());
  profile->transform2d(matrix);
  // The pointers are equal when ownMovableCopy hands back the profile itself, which has then been
  // changed in place.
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
  // The lengths of the matrix axes are its scale factors; a matrix that only turns and moves has 1
  // for all three.
  double const sx = matrix.xAxis().length();
  double const sy = matrix.yAxis().length();
  double const sz = matrix.zAxis().length();
  if (std::abs(sx - sz) > tolerance || std::abs(sy - sz) > tolerance) {
    reports::report(texts::revolvedTransform, texts::nonUniformScale);
    return;
  }
  // Both tests come before the first change, so a refusal leaves profile, axis and Position as
  // they were. A scale within the tolerance of 1 touches neither profile nor axis.
  if (std::abs(1.0 - sx) > tolerance) {
    if (!SweptArea()) {
      reports::report(texts::revolvedTransform, texts::scaleWithoutSweptArea);
      return;
    }
    if (!Axis()) {
      reports::report(texts::revolvedTransform, texts::scaleWithoutAxis);
      return;
    }
    // This call is virtual: a tapered solid scales its end profile here as well.
    transformProfiles(zol::math::_2d::MatrixFactory::createScale(sx));
    // A new axis with a new location: both may be shared with other objects.
    auto axis = std::make_shared<geometry::KxAxis1Placement>();
    axis->setAxis(Axis()->Axis());
    // A missing location stays missing, because revolutionAxisOf reads it as the origin, which a
    // scale does not move. With a factor of 2, a location (3, 1, 0) becomes (6, 2, 0); the
    // direction is handed over unchanged.
    if (Axis()->Location()) {
      Point const location = Axis()->Location()->getPoint();
      axis->setLocation(std::make_shared<geometry::KxCartesianPoint>(Point{location.x * sx, location.y * sx, location.z}));
    }
    setAxis(std::move(axis));
  }
  Matrix const placed = Position() ? Position()->placementGet() * matrix : matrix;
  // A new placement is set instead of changing the old one, which other objects may be using.
  setPosition(std::make_shared<geometry::KxAxis2Placement3D>(placed));
}

}  // namespace zol::kx::resource::geometricmodel
