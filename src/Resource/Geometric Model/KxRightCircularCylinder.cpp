/*
 * Turns a radius, a height and an optional placement into a cylinder as a drawn face set, a
 * bounding box and an Open CASCADE solid. The drawing path extrudes a flat circle in local
 * coordinates and leaves the placing to the sink's transformation, while the kernel solid is
 * itself moved by the placement. A transform folds scale into radius and height, so that the
 * placement it stores needs directions and origin only.
 */
#include "Resource/Geometric Model/KxRightCircularCylinder.h"

#include <cmath>
#include <string>

#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Solid.hxx>

#include "HelperFunctionsOC.h"
#include "KxDrawInterface.h"
#include "KxParams.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxExtrudedAreaSolid.h"
#include "Resource/Geometric Model/KxSolidModelSupport.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "zol/Core/Math/Epsilon.h"
#include "zol/Generate/Draw/Profile2D.h"

namespace zol::kx::resource::geometricmodel {

namespace rs = reports::solids;
namespace _3d = zol::math::_3d;

std::optional<zol::generate::draw::PolygonalFaceSetOpenGL> KxRightCircularCylinder::buildFaceSet(
    KxParams const& params) const {
  double const tolerance = zol::math::Epsilon::current().distance();
  if (!solidsupport::isPositiveLength(Height(), tolerance)) {
    reports::report(rs::cylinderFaceSet, rs::heightPositive);
    return std::nullopt;
  }
  if (!solidsupport::isPositiveLength(Radius(), tolerance)) {
    reports::report(rs::cylinderFaceSet, rs::radiusPositive);
    return std::nullopt;
  }
  auto circle = params.curveDiscretization().discretizeCircle({0.0, 0.0}, Radius(), 0.0);
  if (circle.empty()) return std::nullopt;
  // This is only a diagnostic: a circle that fails the test is reported when assertions are on,
  // and the extrusion goes ahead either way. The test has to precede the move of the circle into
  // the profile.
  if (zol::assert::Assert::isEnabled() && !zol::generate::draw::isCounterClockwisePolygon(circle))
    reports::report(rs::cylinderFaceSet, rs::circleNotCounterClockwise);
  zol::generate::draw::Profile2D profile(std::move(circle), true);
  return KxExtrudedAreaSolid::faceSetFromExtruded(profile, {0.0, 0.0, Height()});
}

void KxRightCircularCylinder::draw(KxDrawParams const& params) const {
  if (!geometryInputIsSane(*this, reports::geometrychecks::primitiveDraw)) return;
  std::optional<zol::generate::draw::PolygonalFaceSetOpenGL> faceSet;
  {
    // The face set is declared outside this block so that it outlives the KxParams made from the
    // drawing parameters.
    KxParams const geometry(params);
    faceSet = buildFaceSet(geometry);
  }
  if (!faceSet) return;
  KxDrawInterface& sink = params;
  auto const saved = transformationSave(sink);
  // The face set is in local coordinates, so the placement has to be on the sink before the faces
  // are sent.
  sink.vTransformationMultiply(validPosition(), zol::math::Pre);
  sink.polygonalFaceSet(std::move(*faceSet));
}

void KxRightCircularCylinder::transform(_3d::Matrix const& matrix) {
  if (matrix.isIdentity()) return;
  _3d::Matrix combined = validPosition() * matrix;
  // Reversing one axis turns a mirrored frame back into a right-handed one and leaves the axis
  // lengths measured next unchanged.
  if (combined.isMirror()) combined.reverseLocalXAxis();
  auto const [sx, sy, sz] = solidsupport::axisLengths(combined);
  double const tolerance = zol::math::Epsilon::current().point();
  if (std::abs(sx - 1.0) > tolerance || std::abs(sy - 1.0) > tolerance) {
    if (std::abs(sx - sy) <= tolerance)
      setRadius(Radius() * sx);
    else
      reports::report(rs::cylinderTransform, rs::uniformScale2d);
  }
  // With an unscaled, axis-parallel placement, a scale of (2, 2, 3) turns radius 1 and height 4
  // into 2 and 12. When the x and y scales differ, the radius stays, while height and placement
  // still change.
  setHeight(Height() * sz);
  setPosition(std::make_shared<geometry::KxAxis2Placement3D>(solidsupport::withUnitAxes(combined)));
}

std::optional<_3d::Extent> KxRightCircularCylinder::boundingBox(KxParams const&) const {
  if (!geometryInputIsSane(*this, reports::geometrychecks::primitiveBox)) return std::nullopt;
  double const r = Radius();
  return placedExtent(_3d::ExtentFactory::fromPoints(std::array<_3d::Point, 2>{{{-r, -r, 0}, {r, r, Height()}}}));
}

std::vector<TopoDS_Shape> KxRightCircularCylinder::ocRepresentation(KxParams const&) const {
  if (!geometryInputIsSane(*this, reports::geometrychecks::primitiveShapes)) return {};
  std::function<TopoDS_Shape()> construction = [this]() -> TopoDS_Shape {
    BRepPrimAPI_MakeCylinder cylinder(Radius(), Height());
    TopoDS_Shape shape = TopoDS::Solid(cylinder.Shape());
    // The kernel builds the cylinder from z = 0 upwards around the z axis, so without a Position
    // it is already in place.
    if (Position()) transformOpenCascadeShape(shape, Position()->placementGet());
    return shape;
  };
  return {tryOpenCascadeConstruction<TopoDS_Shape>(construction, std::string(rs::extrusionFailed),
                                                   std::string(rs::extrusionNull))};
}

}  // namespace zol::kx::resource::geometricmodel
