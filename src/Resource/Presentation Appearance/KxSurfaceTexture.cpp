#include "Resource/Presentation Appearance/KxSurfaceTexture.h"

#include <cmath>
#include <memory>
#include <optional>

#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCartesianTransformationOperator2D.h"
#include "Resource/Geometry/KxCartesianTransformationOperator2DnonUniform.h"
#include "Resource/Geometry/KxDirection.h"

namespace zol::kx::resource::presentationappearance {

namespace {

// A direction's first two ratios made unit length; none when it is absent or
// has no length in the plane.
std::optional<zol::math::_2d::Vector> unitDirectionOf(std::shared_ptr<resource::geometry::KxDirection> const& direction) {
  if (!direction) return std::nullopt;
  auto const& ratios = direction->DirectionRatios().values;
  double const length = std::hypot(ratios[0], ratios[1]);
  if (!(length > 0.0) || !std::isfinite(length)) return std::nullopt;
  return zol::math::_2d::Vector{ratios[0] / length, ratios[1] / length};
}

// The operator as an affine matrix: the first axis is Axis1 made unit length
// ((1, 0) without it), the second Axis2 made unit length (without it, the
// first turned by a right angle), scaled by Scale (1 without it) and, for a
// non-uniform operator, the second by Scale2 (Scale without it); the origin
// is LocalOrigin.
zol::math::_2d::Matrix textureMatrixOf(resource::geometry::KxCartesianTransformationOperator2D const& op) {
  zol::math::_2d::Vector const first = unitDirectionOf(op.Axis1()).value_or(zol::math::_2d::Vector{1.0, 0.0});
  zol::math::_2d::Vector const second =
      unitDirectionOf(op.Axis2()).value_or(zol::math::_2d::Vector{-first.y, first.x});
  double const scale = op.Scale().value_or(1.0);
  double scale2 = scale;
  if (op.isOfClass<resource::geometry::KxCartesianTransformationOperator2DnonUniform>())
    scale2 = static_cast<resource::geometry::KxCartesianTransformationOperator2DnonUniform const&>(op)
                 .Scale2()
                 .value_or(scale);
  double originX = 0.0, originY = 0.0;
  if (auto const& origin = op.LocalOrigin()) {
    originX = origin->Coordinates().values[0];
    originY = origin->Coordinates().values[1];
  }
  return zol::math::_2d::MatrixFactory::fromDoubles(first.x * scale, first.y * scale, second.x * scale2,
                                                    second.y * scale2, originX, originY);
}

}  // namespace

zol::generate::draw::Texture KxSurfaceTexture::getTexture() const {
  zol::generate::draw::Texture texture;
  if (auto const& transform = TextureTransform()) texture.transform = textureMatrixOf(*transform);
  return texture;
}

}  // namespace zol::kx::resource::presentationappearance
