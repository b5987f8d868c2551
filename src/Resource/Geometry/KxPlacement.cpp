// The matrix of a placement known only by its Location, and moving it.

#include "Resource/Geometry/KxPlacement.h"

#include <cmath>
#include <memory>

#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxPoint.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometry {

zol::math::_2d::Matrix KxPlacement::transformation2dGet() const {
  namespace texts = reports::placementmatrix;
  zol::math::_2d::Point origin;
  if (m_Location) {
    // A three-dimensional Location is accepted silently while its z is within tolerance. (2, 3, 5)
    // is reported, yet still gives the translation to (2, 3).
    if (m_Location->getDimension() != 2 &&
        std::abs(m_Location->getPoint().z) > zol::math::Epsilon::current().point())
      reports::report(texts::locationNot2d);
    origin = m_Location->getPoint2d();
  } else {
    // A report does not end the method: the caller gets a usable matrix in every case.
    reports::report(texts::locationMissing2d);
  }
  return zol::math::_2d::MatrixFactory::createTranslate(origin);
}

void KxPlacement::transform2d(zol::math::_2d::Matrix const& matrix) {
  // Returning early keeps the present point object, and leaves a missing Location missing.
  if (matrix == zol::math::_2d::Matrix()) return;
  // A missing Location starts at (0, 0), so moving it by (4, 1) creates a Location at (4, 1).
  zol::math::_2d::Point const location = m_Location ? m_Location->getPoint2d() : zol::math::_2d::Point{};
  // A new point: the one held may be the Location of other placements too.
  m_Location = std::make_shared<KxCartesianPoint>(matrix.transform(location));
}

zol::math::_3d::Matrix KxPlacement::transformationGet() const {
  namespace texts = reports::placementmatrix;
  zol::math::_3d::Matrix result;
  if (!m_Location) {
    reports::report(texts::locationMissing);
    return result;
  }
  // The dimension is only reported; the coordinates are used as getPoint gives them.
  if (m_Location->getDimension() != 3) reports::report(texts::locationNot3d);
  result.setOrigin(m_Location->getPoint());
  return result;
}

void KxPlacement::transform(zol::math::_3d::Matrix const& matrix) {
  // Tested before the point is read, so an identity move neither replaces a shared point nor
  // creates one.
  if (matrix.isIdentity()) return;
  zol::math::_3d::Point const location = m_Location ? m_Location->getPoint() : zol::math::_3d::Point{};
  m_Location = std::make_shared<KxCartesianPoint>(matrix.transform(location));
}

}  // namespace zol::kx::resource::geometry
