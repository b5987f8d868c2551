#pragma once
// The extruded items of tests and benches: any profile swept along a
// direction, and the axis-parallel box given by its lower corner and sizes,
// made as a rectangle profile extruded along z, so that its volume has a
// closed form and the kernel may cut it as a box.

#include <memory>
#include <utility>

#include "Resource/Geometric Model/KxBooleanClippingResult.h"
#include "Resource/Geometric Model/KxExtrudedAreaSolid.h"
#include "Resource/Geometric Model/KxHalfSpaceSolid.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Profile/KxProfileDef.h"
#include "Resource/Profile/KxRectangleProfileDef.h"

namespace testsupport {

/// The profile swept `depth` along `direction`, placed by `position` (in its
/// owner's axes when there is none).
inline std::shared_ptr<zol::kx::resource::geometricmodel::KxExtrudedAreaSolid> extrusion(
    std::shared_ptr<zol::kx::resource::profile::KxProfileDef> profile, zol::math::_3d::Vector direction, double depth,
    std::shared_ptr<zol::kx::resource::geometry::KxAxis2Placement3D> position = nullptr) {
  auto solid = std::make_shared<zol::kx::resource::geometricmodel::KxExtrudedAreaSolid>();
  solid->setSweptArea(std::move(profile));
  if (position) solid->setPosition(std::move(position));
  solid->setExtrudedDirection(std::make_shared<zol::kx::resource::geometry::KxDirection>(direction));
  solid->setDepth(depth);
  return solid;
}

/// The same, placed by the given axes.
inline std::shared_ptr<zol::kx::resource::geometricmodel::KxExtrudedAreaSolid> extrusion(
    std::shared_ptr<zol::kx::resource::profile::KxProfileDef> profile, zol::math::_3d::Vector direction, double depth,
    zol::math::_3d::Matrix const& position) {
  return extrusion(std::move(profile), direction, depth,
                   std::make_shared<zol::kx::resource::geometry::KxAxis2Placement3D>(position));
}

/// `first` less the material of the half space `second`, as an exporter
/// clips a wall by a roof's plane.
inline std::shared_ptr<zol::kx::resource::geometricmodel::KxBooleanClippingResult> clippedBy(
    zol::kx::resource::geometricmodel::KxBooleanOperand first,
    std::shared_ptr<zol::kx::resource::geometricmodel::KxHalfSpaceSolid> second) {
  namespace gm = zol::kx::resource::geometricmodel;
  auto result = std::make_shared<gm::KxBooleanClippingResult>();
  result->setOperator(gm::KxBooleanOperator::DIFFERENCE);
  result->setFirstOperand(std::move(first));
  result->setSecondOperand(gm::KxBooleanOperand(std::move(second)));
  return result;
}

/// An axis-parallel box: lower corner and sizes.
struct Box {
  double x, y, z, dx, dy, dz;
  double volume() const { return dx * dy * dz; }
};

/// The box as an extruded rectangle in its owner's coordinates. Every object
/// made is handed to `keep` as soon as it is made, in the order made, and
/// used as `keep` gives it back (a model can enter them).
template <typename Keep>
std::shared_ptr<zol::kx::resource::geometricmodel::KxExtrudedAreaSolid> boxSolid(Box const& b, Keep&& keep) {
  namespace geo = zol::kx::resource::geometry;
  auto profile = keep(std::make_shared<zol::kx::resource::profile::KxRectangleProfileDef>());
  profile->setXDim(b.dx);
  profile->setYDim(b.dy);
  auto position = keep(std::make_shared<geo::KxAxis2Placement2D>());
  position->setLocation(keep(std::make_shared<geo::KxCartesianPoint>(zol::math::_2d::Point{b.dx / 2, b.dy / 2})));
  profile->setPosition(position);
  auto solid = keep(std::make_shared<zol::kx::resource::geometricmodel::KxExtrudedAreaSolid>());
  solid->setSweptArea(profile);
  solid->setPosition(
      keep(std::make_shared<geo::KxAxis2Placement3D>(zol::math::_3d::Matrix({b.x, b.y, b.z}, {1, 0, 0}, {0, 0, 1}))));
  solid->setExtrudedDirection(keep(std::make_shared<geo::KxDirection>(zol::math::_3d::Vector{0, 0, 1})));
  solid->setDepth(b.dz);
  return solid;
}

inline std::shared_ptr<zol::kx::resource::geometricmodel::KxExtrudedAreaSolid> boxSolid(Box const& b) {
  return boxSolid(b, [](auto object) { return object; });
}

}  // namespace testsupport
