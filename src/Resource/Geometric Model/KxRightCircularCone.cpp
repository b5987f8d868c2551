/*
 * Turns a bottom radius, a height and an optional placement into a cone in three forms: polygons
 * for drawing, a bounding box and an Open CASCADE solid. Each form starts with an input check and
 * gives nothing when it fails. A transform writes its result back into the radius, height and
 * placement, from which the three forms are worked out anew at each call.
 */
#include "Resource/Geometric Model/KxRightCircularCone.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <BRepPrimAPI_MakeCone.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Solid.hxx>

#include "HelperFunctionsOC.h"
#include "KxDrawInterface.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxSolidModelSupport.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometricmodel {

namespace rs = reports::solids;
namespace _3d = zol::math::_3d;

void KxRightCircularCone::draw(KxDrawParams const& params) const {
  if (!geometryInputIsSane(*this, reports::geometrychecks::primitiveDraw)) return;
  KxDrawInterface& sink = params;
  auto const saved = transformationSave(sink);
  double const tolerance = zol::math::Epsilon::current().point();
  if (!solidsupport::isPositiveLength(Height(), tolerance)) {
    reports::report(rs::coneDraw, rs::heightPositive);
    return;
  }
  if (!solidsupport::isPositiveLength(BottomRadius(), tolerance)) {
    reports::report(rs::coneDraw, rs::bottomRadiusPositive);
    return;
  }
  _3d::Matrix const placement = Position() ? Position()->placementGet() : _3d::Matrix::identity();
  // Made unit so that the apex lies Height from the origin whatever the length of the placement's
  // z axis; an axis that cannot be normalised is used as it is.
  _3d::Vector const axis =
      Position() ? placement.zAxis().tryNormalized().value_or(placement.zAxis()) : _3d::Vector::zAxis();
  auto circle = sink.curveDiscretization().discretizeCircle(placement, BottomRadius(), 0.0);
  std::size_t const n = circle.size();
  if (n == 0) return;
  // The circle runs counter-clockwise about the axis; the base faces away
  // from the apex, so its loop is drawn the other way round.
  std::vector<_3d::Point> base(circle.rbegin(), circle.rend());
  sink.vPolygon(std::vector<std::vector<_3d::Point>>{std::move(base)}, std::nullopt);
  zol::generate::draw::TriangulatedFaceSetOpenGL mantle;
  // The base holds its own copy of the points, so the circle can be given up here; the apex then
  // takes index n, right after the rim points 0 to n - 1.
  auto points = std::move(circle);
  points.push_back(placement.origin() + axis * Height());
  auto const apex = static_cast<std::uint32_t>(n);
  // The corners run counter-clockwise seen from outside. With n = 4 the loop gives {1, 4, 0}, {2,
  // 4, 1} and {3, 4, 2}, and the line after it closes the ring with {0, 4, 3}.
  for (std::uint32_t i = 0; i + 1 < n; ++i) mantle.triangles.push_back({i + 1, apex, i});
  mantle.triangles.push_back({0, apex, static_cast<std::uint32_t>(n - 1)});
  mantle.setVertexData(std::move(points), std::nullopt, std::nullopt);
  sink.triangulatedFaceSet(std::move(mantle));
}

// Both checks come before any setter, so a cone with a refused height or radius keeps all its
// values.
void KxRightCircularCone::transform(_3d::Matrix const& matrix) {
  double const tolerance = zol::math::Epsilon::current().point();
  if (!solidsupport::isPositiveLength(Height(), tolerance)) {
    reports::report(rs::coneTransform, rs::heightPositive);
    return;
  }
  if (!solidsupport::isPositiveLength(BottomRadius(), tolerance)) {
    reports::report(rs::coneTransform, rs::bottomRadiusPositive);
    return;
  }
  _3d::Matrix const combined = Position() ? Position()->placementGet() * matrix : matrix;
  if (!combined.isIdentity() && !combined.isMirror()) {
    // With an unscaled, axis-parallel placement, a scale of (2, 2, 3) turns radius 1.5 and height
    // 4 into 3 and 12.
    auto const [sx, sy, sz] = solidsupport::axisLengths(combined);
    if (std::abs(sx - sy) <= tolerance)
      setBottomRadius(BottomRadius() * sx);
    else
      reports::report(rs::coneTransform, rs::uniformScale2d);
    setHeight(Height() * sz);
  }
  // Unit axes keep a scale that went into radius and height from being applied again through the
  // placement.
  setPosition(std::make_shared<geometry::KxAxis2Placement3D>(solidsupport::withUnitAxes(combined)));
}

std::optional<_3d::Extent> KxRightCircularCone::boundingBox(KxParams const&) const {
  if (!geometryInputIsSane(*this, reports::geometrychecks::primitiveBox)) return std::nullopt;
  double const r = BottomRadius();
  return placedExtent(_3d::ExtentFactory::fromPoints(std::array<_3d::Point, 2>{{{-r, -r, 0}, {r, r, Height()}}}));
}

std::vector<TopoDS_Shape> KxRightCircularCone::ocRepresentation(KxParams const&) const {
  if (!geometryInputIsSane(*this, reports::geometrychecks::primitiveShapes)) return {};
  std::function<TopoDS_Shape()> construction = [this]() -> TopoDS_Shape {
    // The top radius of 0 makes the kernel's frustum end in the apex.
    BRepPrimAPI_MakeCone cone(BottomRadius(), 0.0, Height());
    TopoDS_Shape shape = TopoDS::Solid(cone.Shape());
    if (Position()) transformOpenCascadeShape(shape, Position()->placementGet());
    return shape;
  };
  return {tryOpenCascadeConstruction<TopoDS_Shape>(construction, std::string(rs::extrusionFailed),
                                                   std::string(rs::extrusionNull))};
}

}  // namespace zol::kx::resource::geometricmodel
