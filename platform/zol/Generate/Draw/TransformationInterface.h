#pragma once
// The current transformation of a drawing interface: every point drawn is
// mapped by it. The virtual operations keep this order; drawing interfaces
// derived from it add theirs behind them.

#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/MatrixMultiplyOrder.h"
#include "zol/Core/Math/Vector.h"

namespace zol::generate::draw {

class TransformationInterface {
public:
  virtual ~TransformationInterface() = default;
  virtual void vTransformationSet(math::_3d::Matrix const& matrix) = 0;
  // A reference to the interface's own matrix: callers that keep it copy it.
  virtual math::_3d::Matrix const& transformationGet() const = 0;
  // Pre: the given matrix acts first; Post (and any other value): it acts after.
  virtual void vTransformationMultiply(math::_3d::Matrix const& matrix, math::MatrixMultiplyOrder order) = 0;
  virtual void vTransformationTranslate(math::_3d::Vector const& offset, math::MatrixMultiplyOrder order) = 0;
  virtual void vTransformationTranslate(math::_3d::Point const& offset, math::MatrixMultiplyOrder order) = 0;
};

}  // namespace zol::generate::draw
