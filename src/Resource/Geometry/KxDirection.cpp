// Construction of directions from math vectors, their ratios as math
// vectors, and the list setter.

#include "Resource/Geometry/KxDirection.h"

#include "Resource/Geometry/KxGeometrySupport.h"

namespace zol::kx::resource::geometry {

// Keeps direction ratios in one three-slot value together with its dimension, so that 2D and 3D
// directions share their storage. The constructors go through vectorSet, and the setters here
// replace numbers and dimension in one assignment, which keeps the two in step. The vector getters
// read the slots without looking at the dimension: vector2dGet on a 3D direction simply leaves z
// out.
KxDirection::KxDirection(zol::math::_3d::Vector const& ratios) { vectorSet(ratios); }

KxDirection::KxDirection(zol::math::_2d::Vector const& ratios) { vectorSet(ratios); }

zol::math::_3d::Vector KxDirection::vectorGet() const {
  return {m_DirectionRatios.values[0], m_DirectionRatios.values[1], m_DirectionRatios.values[2]};
}

zol::math::_2d::Vector KxDirection::vector2dGet() const {
  return {m_DirectionRatios.values[0], m_DirectionRatios.values[1]};
}

std::int32_t KxDirection::dimensionGet() const { return static_cast<std::int32_t>(m_DirectionRatios.dimension); }

bool KxDirection::directionRatiosSet(std::vector<double> const& ratios) {
  auto const value = support::fixedPointFromList(ratios);
  if (!value) return false;
  m_DirectionRatios = *value;
  return true;
}

void KxDirection::vectorSet(zol::math::_3d::Vector const& ratios) {
  m_DirectionRatios = support::fixedPoint(ratios.x, ratios.y, ratios.z, 3);
}

void KxDirection::vectorSet(zol::math::_2d::Vector const& ratios) {
  m_DirectionRatios = support::fixedPoint(ratios.x, ratios.y, 0.0, 2);
}

}  // namespace zol::kx::resource::geometry
