#include "Resource/Geometric Model/KxExtrudedAreaSolid.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include <BRepPrimAPI_MakePrism.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/GeometryChecks.h"
#include "HelperFunctionsOC.h"
#include "KxDrawInterface.h"
#include "KxParams.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxBlock.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometric Model/KxRightCircularCylinder.h"
#include "Resource/Geometric Model/KxSolidModelSupport.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Profile/KxCircleProfileDef.h"
#include "Resource/Profile/KxRectangleProfileDef.h"
#include "zol/Core/Math/2D/Bounding2D.h"
#include "zol/Core/Math/Epsilon.h"
#include "zol/Generate/Draw/FaceSetMerge.h"

namespace zol::kx::resource::geometricmodel {

namespace rs = reports::solids;
namespace draw = zol::generate::draw;
namespace _3d = zol::math::_3d;

bool KxExtrudedAreaSolid::depthIsPositive(double tolerance) const {
  return solidsupport::isPositiveLength(Depth(), tolerance);
}

_3d::Vector KxExtrudedAreaSolid::normalizedExtrudedDirection() const {
  if (!ExtrudedDirection()) {
    reports::report(rs::directionUnset);
    return {};
  }
  _3d::Vector const raw = ExtrudedDirection()->vectorGet();
  _3d::Vector const d = raw.tryNormalized().value_or(raw);
  if (zol::assert::Assert::isEnabled() && std::abs(d.z) <= zol::math::Epsilon::current().point())
    reports::report(rs::directionPerpendicular);
  return d;
}

std::shared_ptr<KxRightCircularCylinder> KxExtrudedAreaSolid::asEquivalentRightCircularCylinder() const {
  if (!SweptArea() || !ExtrudedDirection() || !depthIsPositive(zol::math::Epsilon::current().distance())) {
    reports::report(rs::asCylinder, rs::expectValid);
    return nullptr;
  }
  if (typeid(*SweptArea()) != typeid(profile::KxCircleProfileDef)) return nullptr;
  auto const& circle = static_cast<profile::KxCircleProfileDef const&>(*SweptArea());
  _3d::Vector const d = normalizedExtrudedDirection();
  if (!d.isParallel(_3d::Vector::zAxis())) return nullptr;
  _3d::Matrix const placement = validPosition();
  auto const profileOrigin = circle.validPosition().origin();
  _3d::Point const centre = placement.transform(_3d::Point{profileOrigin.x, profileOrigin.y, 0.0});
  _3d::Vector const turned = placement.transform(d);
  _3d::Vector const axis = turned.tryNormalized().value_or(turned);
  _3d::Vector const reference = placement.xAxis().tryNormalized().value_or(placement.xAxis());
  auto cylinder = std::make_shared<KxRightCircularCylinder>();
  cylinder->setPosition(std::make_shared<geometry::KxAxis2Placement3D>(_3d::Matrix(centre, reference, axis)));
  cylinder->setHeight(Depth());
  cylinder->setRadius(circle.Radius());
  return cylinder;
}

std::optional<_3d::Matrix> KxExtrudedAreaSolid::rectangleBlockPlacement() const {
  if (typeid(*SweptArea()) != typeid(profile::KxRectangleProfileDef)) return std::nullopt;
  auto const& rectangle = static_cast<profile::KxRectangleProfileDef const&>(*SweptArea());
  _3d::Vector const d = normalizedExtrudedDirection();
  if (!d.isParallel(_3d::Vector::zAxis())) return std::nullopt;
  auto translation = [](_3d::Vector const& v) {
    return _3d::Matrix(_3d::Point{v.x, v.y, v.z}, _3d::Vector::xAxis(), _3d::Vector::zAxis());
  };
  _3d::Matrix placement = rectangle.validPosition().toMatrix3d() * validPosition();
  // A block always rises along +z of its position: a downward extrusion
  // starts at its far end.
  if (d.z < 0.0) placement = translation(d * Depth()) * placement;
  return translation({-rectangle.XDim() / 2.0, -rectangle.YDim() / 2.0, 0.0}) * placement;
}

std::optional<geometrykernel::KernelBox> KxExtrudedAreaSolid::kernelBox(KxParams const&) const {
  double const tolerance = std::max(zol::math::Epsilon::current().point(), zol::math::Epsilon::current().distance());
  if (!SweptArea() || !ExtrudedDirection() || !depthIsPositive(tolerance)) return std::nullopt;
  if (typeid(*SweptArea()) != typeid(profile::KxRectangleProfileDef)) return std::nullopt;
  auto const& rectangle = static_cast<profile::KxRectangleProfileDef const&>(*SweptArea());
  // The profile's own checks stay with ocRepresentation, which reports them.
  if (!(rectangle.XDim() > tolerance) || !(rectangle.YDim() > tolerance)) return std::nullopt;
  // A direction in the profile's plane is reported by ocRepresentation.
  if (!ExtrudedDirection()->vectorGet().isParallel(_3d::Vector::zAxis())) return std::nullopt;
  auto const placement = rectangleBlockPlacement();
  if (!placement || placement->isMirror() || !placement->isOrthogonal()) return std::nullopt;
  // The kernel takes the axes as directions only: lengths other than one
  // would leave the box where the prism is not.
  for (_3d::Vector const& axis : {placement->xAxis(), placement->yAxis(), placement->zAxis()})
    if (!(std::abs(axis.length() - 1.0) <= 1e-9)) return std::nullopt;
  return geometrykernel::KernelBox{*placement, rectangle.XDim(), rectangle.YDim(), Depth()};
}

std::shared_ptr<KxBlock> KxExtrudedAreaSolid::asKxBlock() const {
  if (!SweptArea() || !ExtrudedDirection() || !depthIsPositive(zol::math::Epsilon::current().distance())) {
    reports::report(rs::asBlock, rs::expectValid);
    return nullptr;
  }
  auto const placement = rectangleBlockPlacement();
  if (!placement) return nullptr;
  auto const& rectangle = static_cast<profile::KxRectangleProfileDef const&>(*SweptArea());
  auto block = std::make_shared<KxBlock>();
  block->setPosition(std::make_shared<geometry::KxAxis2Placement3D>(*placement));
  block->setXLength(rectangle.XDim());
  block->setYLength(rectangle.YDim());
  block->setZLength(Depth());
  return block;
}

draw::PolygonalFaceSetOpenGL KxExtrudedAreaSolid::faceSetFromExtruded(draw::Profile2D& profile,
                                                                      _3d::Vector const& extrusion) {
  if (extrusion.z < 0.0) {
    for (auto& loop : profile.loops) std::reverse(loop.begin(), loop.end());
    reverseEdgeInformation(profile);
  }
  draw::PolygonalFaceSetOpenGL sharp;
  draw::PolygonalFaceSetOpenGL soft;
  sharp.points = KxPolygonalFaceSet::getPointsInProfileForGeneratingFaceSet(profile, 1, false);
  std::size_t const ringSize = sharp.points.size();
  if (KxPolygonalFaceSet::profileHasSoftEdges(profile)) soft.points = sharp.points;
  sharp.faces.push_back(KxPolygonalFaceSet::generateBottomFace(profile));
  KxPolygonalFaceSet::addExtrudedRing(profile, extrusion, sharp.points, sharp.faces, soft.points, soft.faces);
  sharp.faces.push_back(KxPolygonalFaceSet::generateTopFace(sharp.faces.front(), ringSize, profile.loops.size() > 1));
  if (soft.faces.empty()) return sharp;
  soft.points = sharp.points;
  draw::mergeSharpAndSoftEdgeFaceSet(sharp, std::move(soft));
  return sharp;
}

void KxExtrudedAreaSolid::draw(KxDrawParams const& params) const {
  if (!depthIsPositive(zol::math::Epsilon::current().distance())) {
    reports::report(rs::extrudedDraw, rs::depthValue);
    return;
  }
  if (!SweptArea()) {
    reports::report(rs::extrudedDraw, rs::sweptAreaMissing);
    return;
  }
  if (!ExtrudedDirection()) {
    reports::report(rs::extrudedDraw, rs::directionMissing);
    return;
  }
  if (!geometryInputIsSane(*this, rs::extrudedDraw)) return;
  auto constexpr surface = draw::DrawInterfaceBase::SurfaceDrawType::Surface;
  if (auto cylinder = asEquivalentRightCircularCylinder()) {
    params->drawRepresentationItem(std::move(cylinder), params, surface);
    return;
  }
  if (auto block = asKxBlock()) {
    params->drawRepresentationItem(std::move(block), params, surface);
    return;
  }
  KxParams const geometry(params);
  auto profiles = SweptArea()->closedProfileWithEnforcedOrientation(geometry, true);
  if (profiles.empty()) return;
  KxDrawInterface& sink = params;
  auto const saved = transformationSave(sink);
  if (Position()) sink.vTransformationMultiply(Position()->placementGet(), zol::math::Pre);
  _3d::Vector const extrusion = normalizedExtrudedDirection() * Depth();
  for (auto& profile : profiles)
    if (!profile.loops.empty()) sink.polygonalFaceSet(faceSetFromExtruded(profile, extrusion));
}

void KxExtrudedAreaSolid::transform(_3d::Matrix const& matrix) {
  double const pointTolerance = zol::math::Epsilon::current().point();
  if (!depthIsPositive(pointTolerance)) {
    reports::report(rs::extrudedTransform, rs::depthDistance);
    return;
  }
  _3d::Matrix const combined = Position() ? Position()->placementGet() * matrix : matrix;
  if (!combined.isIdentity()) {
    if (zol::assert::Assert::isEnabled() && !combined.isOrthogonal())
      reports::report(rs::extrudedTransform, rs::notOrthogonal);
    auto const [sx, sy, sz] = solidsupport::axisLengths(combined);
    if (ExtrudedDirection()) {
      _3d::Vector const d = normalizedExtrudedDirection();
      _3d::Vector const w = _3d::Vector{sx * d.x, sy * d.y, sz * d.z} * Depth();
      _3d::Vector const before = d * Depth();
      if (std::abs(w.x - before.x) > pointTolerance || std::abs(w.y - before.y) > pointTolerance ||
          std::abs(w.z - before.z) > pointTolerance) {
        double const length = w.length();
        setDepth(length);
        bool const usable = std::isfinite(length) && length > zol::math::Epsilon::current().distance();
        setExtrudedDirection(std::make_shared<geometry::KxDirection>(usable ? w / length : w));
      }
    }
    if (std::abs(sx - 1.0) > pointTolerance || std::abs(sy - 1.0) > pointTolerance)
      transformProfiles(zol::math::_2d::MatrixFactory::createScale(sx, sy));
  }
  setPosition(std::make_shared<geometry::KxAxis2Placement3D>(solidsupport::withUnitAxes(combined)));
}

std::optional<_3d::Extent> KxExtrudedAreaSolid::boundingBox(KxParams const& params) const {
  if (!depthIsPositive(zol::math::Epsilon::current().distance())) {
    reports::report(rs::extrudedBox, rs::depthValue);
    return std::nullopt;
  }
  if (!SweptArea()) {
    reports::report(rs::extrudedBox, rs::sweptAreaMissing);
    return std::nullopt;
  }
  if (!ExtrudedDirection()) {
    reports::report(rs::extrudedBox, rs::directionMissing);
    return std::nullopt;
  }
  if (!geometryInputIsSane(*this, rs::extrudedBox)) return std::nullopt;
  auto const box = SweptArea()->planarBox(params);
  if (!box) return std::nullopt;
  std::optional<_3d::Matrix> const placement =
      Position() ? std::optional<_3d::Matrix>(Position()->placementGet()) : std::nullopt;
  return solidsupport::extrudedProfileBox(*box, normalizedExtrudedDirection() * Depth(), placement ? &*placement : nullptr);
}

std::vector<TopoDS_Shape> KxExtrudedAreaSolid::ocRepresentation(KxParams const& params) const {
  if (!depthIsPositive(zol::math::Epsilon::current().point())) {
    reports::report(rs::extrudedShape, rs::depthDistance);
    return {};
  }
  if (!SweptArea()) {
    reports::report(rs::extrudedShape, rs::sweptAreaMissing);
    return {};
  }
  if (!ExtrudedDirection()) {
    reports::report(rs::extrudedShape, rs::directionMissing);
    return {};
  }
  if (!geometryInputIsSane(*this, rs::extrudedShape)) return {};
  _3d::Vector const v = normalizedExtrudedDirection() * Depth();
  std::vector<TopoDS_Shape> shapes;
  auto const faces = geometrykernel::guardedKernelCall([&] { return SweptArea()->ocProfile(params); },
                                                       std::vector<TopoDS_Face>{}, rs::extrudedShape,
                                                       reports::geometrychecks::kernelFailed);
  for (TopoDS_Face const& face : faces) {
    if (face.IsNull()) continue;
    std::function<TopoDS_Shape()> construction = [this, &face, &v]() -> TopoDS_Shape {
      BRepPrimAPI_MakePrism prism(face, gp_Vec(v.x, v.y, v.z), false, true);
      TopoDS_Shape shape = TopoDS::Solid(prism.Shape());
      if (Position()) transformOpenCascadeShape(shape, Position()->placementGet());
      return shape;
    };
    shapes.push_back(tryOpenCascadeConstruction<TopoDS_Shape>(construction, std::string(rs::extrusionFailed),
                                                              std::string(rs::extrusionNull)));
  }
  return shapes;
}

std::string_view KxExtrudedAreaSolid::geometryRefusal() const {
  if (!ExtrudedDirection()) return {};
  _3d::Vector const raw = ExtrudedDirection()->vectorGet();
  if (!geometrykernel::isSaneDirection(raw)) return reports::geometrychecks::directionNotUsable;
  if (std::abs(raw.tryNormalized().value_or(raw).z) <= zol::math::Epsilon::current().point())
    return reports::geometrychecks::directionNotUsable;
  return {};
}

}  // namespace zol::kx::resource::geometricmodel
