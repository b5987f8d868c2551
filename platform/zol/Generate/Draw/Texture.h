#pragma once
// A texture for drawing: the 2D transformation of its texture coordinates and
// the picture, owned by the texture. Move-only; a new texture has the identity
// transformation and no picture.

#include <memory>

#include "zol/Core/Math/2D/Matrix2D.h"
#include "zol/Resource/Image/Image.h"

namespace zol::generate::draw {

struct Texture {
  math::_2d::Matrix transform;
  std::unique_ptr<Image> image;
};

}  // namespace zol::generate::draw
