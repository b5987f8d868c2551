// KxLoop: the base bodies of a loop's points.

#include "Resource/Topology/KxLoop.h"

#include <typeinfo>

#include "Resource/Topology/TopologyReportTexts.h"


namespace zol::kx::resource::topology {

// Answers for loop classes that do not override these two calls, by reporting the object's actual
// class and giving no points.
bool KxLoop::boPoints2dGet(std::vector<zol::math::_2d::Point>&, KxParams const&) const {
  reports::reportForType(reports::topologyitems::loopPoints2d, reports::topologyitems::loopNotImplementedMessage,
                         typeid(*this));
  return false;
}

std::vector<zol::math::_3d::Point> KxLoop::points3dGet(KxParams const&) const {
  // KxFaceBound::draw asks for 2D and then 3D, so drawing one such loop reports from both places.
  reports::reportForType(reports::topologyitems::loopPoints3d, reports::topologyitems::loopNotImplementedMessage,
                         typeid(*this));
  return {};
}

}  // namespace zol::kx::resource::topology
