// KxVector: the vector as a math vector, written back from one, and moved.

#include "Resource/Geometry/KxVector.h"

#include <cmath>
#include <memory>

#include "Resource/Geometry/KxDirection.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometry {

KxVector::KxVector(zol::math::_2d::Vector const& vector) { vVectorSet(vector); }

KxVector::KxVector(zol::math::_3d::Vector const& vector) { vVectorSet(vector); }

zol::math::_3d::Vector KxVector::vectorGet() const {
  if (!m_Orientation) return {};
  auto const ratios = m_Orientation->vectorGet();
  return ratios.tryNormalized().value_or(ratios) * m_Magnitude;
}

void KxVector::vVectorSet(zol::math::_2d::Vector const& vector) {
  m_Magnitude = vector.length();
  m_Orientation = std::make_shared<KxDirection>(vector.normalized());
}

void KxVector::vVectorSet(zol::math::_3d::Vector const& vector) {
  m_Magnitude = vector.length();
  m_Orientation = std::make_shared<KxDirection>(vector.tryNormalized().value_or(vector));
}

void KxVector::transform(zol::math::_3d::Matrix const& matrix) {
  if (!m_Orientation) return;
  auto const moved = matrix.transform(vectorGet());
  if (std::abs(moved.z) <= zol::math::Epsilon::current().distance())
    vVectorSet(zol::math::_2d::Vector{moved.x, moved.y});
  else
    vVectorSet(moved);
}

void KxVector::draw(KxDrawParams const&) const {}

}  // namespace zol::kx::resource::geometry
