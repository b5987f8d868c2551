// KxProject: the project a model remembers, and the direction of true north.

#include "Core/Kernel/KxProject.h"

#include <cmath>

#include "Data.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Representation/KxGeometricRepresentationContext.h"
#include "Resource/Representation/KxGeometricRepresentationSubContext.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::core::kernel {

using resource::representation::KxGeometricRepresentationContext;

void KxProject::enteredModel(Data& model) {
  KxRoot::enteredModel(model);
  // Only an object of the project's own class index: a generated subclass
  // would be a project of another kind.
  if (sortIndexFirst() == classIndexFirst)
    model.rememberProject(std::static_pointer_cast<KxProject>(shared_from_this()));
}

zol::unit::doubleUnit<zol::unit::Radian> KxProject::getTrueNorth() const {
  if (!RepresentationContexts()) return 0.0;
  for (auto const& context : *RepresentationContexts()) {
    if (!context || !context->isOfClass<KxGeometricRepresentationContext>()) continue;
    auto const& north = static_cast<KxGeometricRepresentationContext const&>(*context).TrueNorth();
    if (!north) continue;
    auto const& ratios = north->DirectionRatios();
    zol::math::_3d::Vector v{ratios.dimension > 0 ? ratios.values[0] : 0.0, ratios.dimension > 1 ? ratios.values[1] : 0.0,
                             ratios.dimension > 2 ? ratios.values[2] : 0.0};
    double const length = v.length();
    if (std::isfinite(length) && length > zol::math::Epsilon::current().distance()) v = v / length;
    zol::math::_3d::Vector const north3d = zol::math::_3d::Vector::yAxis();
    double const angle = v.innerAngle(north3d);
    return v.cross(north3d).dot(zol::math::_3d::Vector::zAxis()) < 0.0 ? -angle : angle;
  }
  return 0.0;
}

void KxProject::setTrueNorth(Data& data, zol::unit::doubleUnit<zol::unit::Radian> angle) {
  setTrueNorth(data, zol::math::_2d::Vector{0.0, 1.0}.rotate(-angle.value()));
}

void KxProject::setTrueNorth(Data& data, zol::math::_2d::Vector const& direction) {
  auto const body = representationContextGetOrAdd(data, ContextType::Model,
                                                   zol::generate::draw::IfcGeometricRepresentationContextEnum::sContextIdentifier(ModelContextIdentifier::Body),
                                                   resource::representation::KxGeometricProjectionEnum::NOTDEFINED);
  auto const parent = body->ParentContext();
  if (!parent) return;
  parent->setTrueNorth(data.entityAddNew<resource::geometry::KxDirection>(direction));
}

}  // namespace zol::kx::core::kernel
