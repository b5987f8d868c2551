#pragma once
// Absolute placement of an object: origin, z axis and x axis.

#include "zol/Core/Math/Vector.h"

namespace zol::object {

class PlacementInterface {
public:
  virtual ~PlacementInterface() = default;
  virtual math::_3d::Point location() const = 0;
  virtual math::_3d::Vector axis() const = 0;
  virtual math::_3d::Vector refDirection() const = 0;
};

}  // namespace zol::object
