// Construction of Cartesian points from math values, their coordinates as
// math values, and the list setter.

#include "Resource/Geometry/KxCartesianPoint.h"

#include <cmath>

#include "KxDrawInterface.h"
#include "KxParams.h"
#include "Resource/Geometry/KxGeometrySupport.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometry {

// Keeps a point as three numbers plus the dimension they are used in, and converts between that
// form and the 2D and 3D math points. Both constructors and transform write through pointSet,
// which fixes numbers and dimension together, so a two-dimensional point has z = 0. Readers such
// as getPoint can therefore take all three numbers without looking at the dimension.
KxCartesianPoint::KxCartesianPoint(zol::math::_3d::Point const& point) { pointSet(point); }

KxCartesianPoint::KxCartesianPoint(zol::math::_2d::Point const& point) { pointSet(point); }

bool KxCartesianPoint::is2d() const {
  // This can disagree with getDimension: a point set from the 3D value (1, 2, 0) is 2D here but
  // still has dimension 3.
  return m_Coordinates.dimension == 2 || std::abs(m_Coordinates.values[2]) <= zol::math::Epsilon::current().point();
}

zol::math::_3d::Point KxCartesianPoint::getPoint() const {
  return {m_Coordinates.values[0], m_Coordinates.values[1], m_Coordinates.values[2]};
}

zol::math::_2d::Point KxCartesianPoint::getPoint2d() const { return {m_Coordinates.values[0], m_Coordinates.values[1]}; }

std::int32_t KxCartesianPoint::getDimension() const { return static_cast<std::int32_t>(m_Coordinates.dimension); }

bool KxCartesianPoint::coordinatesSet(std::vector<double> const& coordinates) {
  // The list is converted before anything is assigned, so a refused one leaves the old coordinates
  // whole.
  auto const value = support::fixedPointFromList(coordinates);
  if (!value) return false;
  m_Coordinates = *value;
  return true;
}

void KxCartesianPoint::pointSet(zol::math::_3d::Point const& point) {
  m_Coordinates = support::fixedPoint(point.x, point.y, point.z, 3);
}

void KxCartesianPoint::pointSet(zol::math::_2d::Point const& point) {
  m_Coordinates = support::fixedPoint(point.x, point.y, 0.0, 2);
}

std::optional<zol::math::_3d::Extent> KxCartesianPoint::boundingBox(KxParams const&) const {
  zol::math::_3d::Extent box;
  box.uniteWith(getPoint());
  return box;
}

void KxCartesianPoint::draw(KxDrawParams const& params) const {
  // The stored dimension decides, not is2d: a three-dimensional point lying in z = 0 is still
  // drawn as a 3D polyline.
  if (m_Coordinates.dimension == 2) {
    auto const p = getPoint2d();
    params->vPolyline(std::vector<zol::math::_2d::Point>{p, p});
    return;
  }
  auto const p = getPoint();
  params->vPolyline(std::vector<zol::math::_3d::Point>{p, p});
}

void KxCartesianPoint::transform(zol::math::_3d::Matrix const& matrix) {
  auto const moved = matrix.transform(getPoint());
  // The result's height picks the dimension, whatever it was before: (1, 2) raised by 5 becomes
  // (1, 2, 5) with dimension 3, and lowering it by 5 again makes it two-dimensional. A z within
  // the tolerance is dropped and stored as exactly 0.
  if (std::abs(moved.z) <= zol::math::Epsilon::current().point())
    pointSet(zol::math::_2d::Point{moved.x, moved.y});
  else
    pointSet(moved);
}

zol::generate::draw::Representation KxCartesianPoint::representationGet() const {
  using zol::generate::draw::Representation;
  return {Representation::Identifier::Annotation, Representation::Type::Point};
}

}  // namespace zol::kx::resource::geometry
