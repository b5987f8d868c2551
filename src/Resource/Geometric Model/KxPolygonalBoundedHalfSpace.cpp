// KxPolygonalBoundedHalfSpace: the finite prism that stands for the bounded
// half space in a cut, and moving its boundary.

#include "Resource/Geometric Model/KxPolygonalBoundedHalfSpace.h"

#include <cmath>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/PointTolerance.h"
#include "HelperFunctionsOC.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxBooleanOperandSupport.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxBoundedCurve.h"
#include "Resource/Geometry/KxSurface.h"
#include "zol/Core/Math/3D/Plane.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometricmodel {

namespace texts = reports::booleans;
using zol::math::_3d::Matrix;

KxPolygonalBoundedHalfSpace::OcRepresentationData::OcRepresentationData(zol::math::_3d::Vector extrusion,
                                                                        zol::math::_3d::Matrix position,
                                                                        zol::math::_3d::Point point,
                                                                        zol::math::_3d::Vector normal)
    : extrusion(extrusion), position(position), point(point), normal(normal) {}

// Callers get a usable matrix in either case: without Position the boundary is taken to lie in the
// standard system, so its extrusion runs along +z.
Matrix KxPolygonalBoundedHalfSpace::validPosition() const {
  if (Position()) return Position()->placementGet();
  reports::report(texts::boundaryWithoutPosition);
  return Matrix::identity();
}

std::optional<KxPolygonalBoundedHalfSpace::OcRepresentationData>
KxPolygonalBoundedHalfSpace::setupOcRepresentationData() const {
  // The qualified name reaches the base class; an unqualified call would pick this method again
  // and recurse without end.
  auto const halfSpace = KxHalfSpaceSolid::setupOcRepresentationData();
  if (!halfSpace) return std::nullopt;
  Matrix const position = validPosition();
  auto extrusion = position.zAxis();
  double const along = extrusion.dot(halfSpace->normal);
  // The dot product measures how far the extrusion leaves the plane. With normal (0,0,1) and
  // extrusion (1,0,0) it is 0, and a prism swept that way would have no volume.
  if (zol::math::Epsilon::current().distance() >= std::abs(along)) {
    reports::report(texts::extrusionInPlane);
    return std::nullopt;
  }
  // Extrusion and normal must point to the same side. With normal (0,0,-1) and z axis (0,0,1) the
  // product is -1, so the extrusion becomes (0,0,-1); the stored position keeps its own z axis.
  if (along < 0.0) extrusion = {-extrusion.x, -extrusion.y, -extrusion.z};
  return OcRepresentationData(extrusion, position, halfSpace->point, halfSpace->normal);
}

TopoDS_Shape KxPolygonalBoundedHalfSpace::ocRepresentationFromBooleanCommonOfHalfSpaceWithFinitePrism(
    double diameter, KxParams const& params) const {
  auto const data = setupOcRepresentationData();
  if (!data) return {};
  if (!PolygonalBoundary()) {
    reports::report(texts::boundaryMissing);
    return {};
  }
  auto const outline = PolygonalBoundary()->closedCurve2dGet(params);
  if (!outline) return {};
  auto points = data->position.transform(*outline);
  // The boundary may stand off the plane: its prism starts on the plane.
  zol::math::_3d::Plane const plane(data->point, data->normal);
  // Points slide along the extrusion, not along the normal, so the prism keeps its cross-section
  // when the plane is oblique to it. A point for which the projection has no value stays where it
  // is.
  for (auto& point : points)
    if (auto const projected = plane.projectAlongVectorEitherDirection(point, data->extrusion)) point = *projected;
  // A closing point equal to the first would make a degenerate last edge.
  if (points.size() > 1) {
    // The size test above matters for a single point, where front and back are the same element
    // and it would be removed.
    if (geometrykernel::withinPointTolerance(points.front(), points.back())) points.pop_back();
  }
  TopoDS_Wire const wire = getClosedWireFromPoints(points);
  if (wire.IsNull()) return {};
  auto const& equation = plane.equation();
  gp_Pln const kernelPlane(equation.a, equation.b, equation.c, equation.d);
  // For an extrusion of unit length, a diameter of 10 gives a prism 11 long.
  double const depth = diameter * finalSafetyFactorOnExtrusionDepth();
  gp_Vec const extrusion(data->extrusion.x * depth, data->extrusion.y * depth, data->extrusion.z * depth);
  return tryOpenCascadeConstruction<TopoDS_Shape>(
      [&]() -> TopoDS_Shape {
        BRepBuilderAPI_MakeFace face(kernelPlane, wire, true);
        if (!face.IsDone()) return {};
        // Sweeping a face gives a solid, which is what the cast below relies on. The first flag
        // makes the prism share the face instead of copying it.
        BRepPrimAPI_MakePrism prism(face.Face(), extrusion, false, true);
        return TopoDS::Solid(prism.Shape());
      },
      std::string(texts::prismFailed), std::string(texts::prismNull));
}

std::vector<TopoDS_Shape> KxPolygonalBoundedHalfSpace::ocRepresentation(KxParams const&) const {
  reports::reportForType(texts::boundedHalfSpaceShapes, texts::boundedHalfSpaceShapesMessage, typeid(*this));
  return {};
}

std::vector<TopoDS_Shape> KxPolygonalBoundedHalfSpace::ocRepresentationForClipping(double diameter,
                                                                                   KxParams const& params) const {
  if (!geometryInputIsSane(*this, reports::geometrychecks::boundedHalfSpaceClipping)) return {};
  if (diameter < 0.0 || zol::math::Epsilon::current().point() >= diameter) {
    reports::report(texts::diameterNotPositive);
    return {};
  }
  TopoDS_Shape shape = ocRepresentationFromBooleanCommonOfHalfSpaceWithFinitePrism(diameter, params);
  if (shape.IsNull()) return {};
  return {shape};
}

void KxPolygonalBoundedHalfSpace::transform(Matrix const& matrix) {
  if (matrix.isIdentity()) return;
  // Both parts are checked before either is moved, so a missing boundary cannot leave the surface
  // moved on its own.
  if (!BaseSurface() || !PolygonalBoundary()) {
    reports::report(texts::boundedHalfSpaceTransform);
    return;
  }
  transformBaseSurface(matrix);
  transformPolygonalBoundary(matrix);
}

void KxPolygonalBoundedHalfSpace::transformPolygonalBoundary(Matrix const& matrix) {
  if (!PolygonalBoundary()) {
    reports::report(texts::boundaryTransform);
    return;
  }
  Matrix placed = validPosition() * matrix;
  if (matrix.isMirror()) {
    Matrix const mirror = Matrix::createScale(-1.0, 1.0, 1.0);
    // The left factor acts first, so points pass through the mirror, then the old position, then
    // the matrix. The curve takes the same mirror below: its point (2,3) becomes (-2,3), and the
    // placement turns that back to (2,3) before moving it. Two mirrors cancel, which leaves the
    // new placement right-handed.
    placed = mirror * placed;
    auto boundary = support::ownMovableCopy(PolygonalBoundary());
    boundary->transform(mirror);
    // The helper may hand back the held curve itself, in which case there is nothing to set.
    if (boundary != PolygonalBoundary()) setPolygonalBoundary(std::move(boundary));
  }
  // A new placement: the old one may be shared by other objects.
  setPosition(std::make_shared<geometry::KxAxis2Placement3D>(placed));
}

}  // namespace zol::kx::resource::geometricmodel
