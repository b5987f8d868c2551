// KxProject: the project a model remembers, and the direction of true north.

#include "Core/Kernel/KxProject.h"

#include <cmath>

#include "Data.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Representation/KxGeometricRepresentationContext.h"
#include "Resource/Representation/KxGeometricRepresentationSubContext.h"
#include "zol/Core/Math/Epsilon.h"
#include "Core/Kernel/KxProjectLibrary.h"
#include "Core/Kernel/KxRelDeclares.h"
#include "KxGenerateParam.h"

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


namespace {
/// Calls generate on each object definition that the context's declarations
/// hold, in the order of the declarations and their lists.
template <typename Visit>
void forEachDeclaredDefinition(KxContext const& context, Visit const& visit) {
  for (auto const& entry : context.Declares()) {
    auto const declaration = entry.lock();
    if (!declaration) continue;
    for (auto const& definition : declaration->RelatedDefinitions())
      if (definition.type() == KxDefinitionSelect::Types::ObjectDefinition && definition.ObjectDefinition())
        visit(*definition.ObjectDefinition());
  }
}
}  // namespace

void KxProject::doGenerate(KxGenerateParams& params) const {
  if (params.generateTypeProducts)
    forEachDeclaredDefinition(*this, [&](KxObjectDefinition const& definition) {
      if (!definition.isOfClass<KxProjectLibrary>()) return;
      forEachDeclaredDefinition(static_cast<KxProjectLibrary const&>(definition),
                                [&](KxObjectDefinition const& declared) { declared.generate(params); });
    });
  KxObjectDefinition::doGenerate(params);
}

}  // namespace zol::kx::core::kernel
