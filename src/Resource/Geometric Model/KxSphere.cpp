/*
 * Turns a radius and an optional placement into a sphere as triangles, a bounding box and an Open
 * CASCADE solid. The triangles are laid out around the local origin and placed by the sink's
 * transformation; the box and the solid take just the placement's origin, because rotation does
 * not change a sphere. A transform puts uniform scale into the radius.
 */
#include "Resource/Geometric Model/KxSphere.h"

#include <cmath>
#include <numbers>
#include <string>

#include <BRepPrimAPI_MakeSphere.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Pnt.hxx>

#include "HelperFunctionsOC.h"
#include "KxDrawInterface.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxSolidModelSupport.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometricmodel {

namespace rs = reports::solids;
namespace _3d = zol::math::_3d;

zol::generate::draw::TriangulatedFaceSetOpenGL KxSphere::getFaceSet(
    zol::math::CurveDiscretization const& discretization) const {
  zol::generate::draw::TriangulatedFaceSetOpenGL faceSet;
  // The same n sets both the bands from pole to pole and the segments around the axis, so n = 4
  // gives 40 points and 24 triangles.
  std::size_t const n = discretization.numberOfCircleSegmentsForSphere(Radius());
  if (n == 0) return faceSet;
  double const r = Radius();
  std::vector<_3d::Point> points;
  points.reserve(2 * n * (n + 1));
  auto& triangles = faceSet.triangles;
  for (std::size_t j = 0; j < n; ++j) {
    // Latitudes run from -90 to 90 degrees: with n = 4, band 1 lies between -45 and 0.
    double const phi0 = (static_cast<double>(j) / n - 0.5) * std::numbers::pi;
    double const phi1 = (static_cast<double>(j + 1) / n - 0.5) * std::numbers::pi;
    // Runs to n inclusive, so the seam at 0 and 360 degrees has its own points at both ends and no
    // index has to wrap round.
    for (std::size_t i = 0; i <= n; ++i) {
      double const theta = static_cast<double>(i) / n * 2.0 * std::numbers::pi;
      auto const k = static_cast<std::uint32_t>(points.size());
      points.push_back({r * std::cos(theta) * std::cos(phi0), r * std::sin(theta) * std::cos(phi0), r * std::sin(phi0)});
      points.push_back({r * std::cos(theta) * std::cos(phi1), r * std::sin(theta) * std::cos(phi1), r * std::sin(phi1)});
      if (i == 0) continue;
      // k and k + 1 are the lower and upper points of this meridian, k - 2 and k - 1 those of the
      // one before. At a pole one edge of the band shrinks to a point, so one triangle per segment
      // is enough there.
      if (j == 0)
        triangles.push_back({k + 1, k - 1, k});
      else if (j == n - 1)
        triangles.push_back({k - 2, k, k - 1});
      else {
        triangles.push_back({k + 1, k - 2, k});
        triangles.push_back({k + 1, k - 1, k - 2});
      }
    }
  }
  faceSet.setVertexData(std::move(points), std::nullopt, std::nullopt);
  return faceSet;
}

void KxSphere::draw(KxDrawParams const& params) const {
  if (!geometryInputIsSane(*this, reports::geometrychecks::primitiveDraw)) return;
  KxDrawInterface& sink = params;
  auto const saved = transformationSave(sink);
  if (Position()) sink.vTransformationMultiply(Position()->placementGet(), zol::math::Pre);
  sink.triangulatedFaceSet(getFaceSet(sink.curveDiscretization()));
}

void KxSphere::transform(_3d::Matrix const& matrix) {
  auto const [sx, sy, sz] = solidsupport::axisLengths(matrix);
  double const tolerance = zol::math::Epsilon::current().distance();
  // All three pairs are compared because closeness within a tolerance does not carry over: steps
  // of 0.8 tolerance from x to y and again from y to z pass the first two tests, but not the
  // third.
  if (std::abs(sx - sy) > tolerance || std::abs(sy - sz) > tolerance || std::abs(sx - sz) > tolerance) {
    reports::report(rs::sphereNonUniform);
    return;
  }
  _3d::Matrix const combined = Position() ? Position()->placementGet() * matrix : matrix;
  // The factor comes from the given matrix alone: radius 3 under a scale of 2 becomes 6.
  if (!combined.isIdentity()) setRadius(Radius() * sx);
  setPosition(std::make_shared<geometry::KxAxis2Placement3D>(solidsupport::withUnitAxes(combined)));
}

std::optional<_3d::Extent> KxSphere::boundingBox(KxParams const&) const {
  if (!geometryInputIsSane(*this, reports::geometrychecks::primitiveBox)) return std::nullopt;
  _3d::Point const c = Position() ? Position()->placementGet().origin() : _3d::Point{};
  _3d::Vector const d{Radius(), Radius(), Radius()};
  // Centre (1, 2, 3) and radius 2 give the box (-1, 0, 1) to (3, 4, 5).
  return _3d::ExtentFactory::fromPoints(std::array<_3d::Point, 2>{c - d, c + d});
}

std::vector<TopoDS_Shape> KxSphere::ocRepresentation(KxParams const&) const {
  if (!geometryInputIsSane(*this, reports::geometrychecks::primitiveShapes)) return {};
  std::function<TopoDS_Shape()> construction = [this]() -> TopoDS_Shape {
    _3d::Point const c = Position() ? Position()->placementGet().origin() : _3d::Point{};
    BRepPrimAPI_MakeSphere sphere(gp_Pnt(c.x, c.y, c.z), Radius());
    return sphere.Solid();
  };
  return {tryOpenCascadeConstruction<TopoDS_Shape>(construction, std::string(rs::boxFailed), std::string(rs::boxNull))};
}

}  // namespace zol::kx::resource::geometricmodel
