#include "Resource/Geometric Model/KxCsgPrimitive3D.h"

#include <cmath>
#include <utility>

#include "KxDrawInterface.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxSolidModelSupport.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometricmodel {

namespace rs = reports::solids;

zol::math::_3d::Matrix KxCsgPrimitive3D::validPosition() const {
  if (Position()) return Position()->placementGet();
  reports::report(rs::positionMissing);
  return zol::math::_3d::Matrix::identity();
}

zol::math::_3d::Extent KxCsgPrimitive3D::placedExtent(zol::math::_3d::Extent const& local) const {
  if (!Position()) return local;
  return local.transformExtent(Position()->placementGet());
}

void KxCsgPrimitive3D::drawPlacedFaceSet(KxDrawParams const& params,
                                         zol::generate::draw::PolygonalFaceSetOpenGL&& faceSet) const {
  KxDrawInterface& sink = params;
  auto const saved = transformationSave(sink);
  if (Position()) sink.vTransformationMultiply(Position()->placementGet(), zol::math::Pre);
  sink.polygonalFaceSet(std::move(faceSet));
}

void KxCsgPrimitive3D::transform(zol::math::_3d::Matrix const& matrix) {
  zol::math::_3d::Matrix const combined = Position() ? Position()->placementGet() * matrix : matrix;
  if (combined.isIdentity()) return;
  if (combined.isMirror()) reports::report(rs::primitiveTransform, rs::mirrorPrimitive);
  auto const [sx, sy, sz] = solidsupport::axisLengths(combined);
  double const tolerance = zol::math::Epsilon::current().point();
  bool const scaled = std::abs(sx - 1.0) > tolerance || std::abs(sy - 1.0) > tolerance ||
                      std::abs(sz - 1.0) > tolerance;
  if (scaled) {
    if (combined.isOrthogonal())
      scaleLengths(sx, sy, sz);
    else
      reports::report(rs::primitiveTransform, rs::primitiveShear);
  }
  setPosition(std::make_shared<geometry::KxAxis2Placement3D>(solidsupport::withUnitAxes(combined)));
}

zol::generate::draw::Representation KxCsgPrimitive3D::representationGet() const {
  using zol::generate::draw::Representation;
  return {Representation::Identifier::Body, Representation::Type::CSG};
}

void KxCsgPrimitive3D::scaleLengths(double, double, double) {}

}  // namespace zol::kx::resource::geometricmodel
