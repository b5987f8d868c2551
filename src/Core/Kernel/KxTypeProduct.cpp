// KxTypeProduct: the occurrence class's name and the contexts of its maps.

#include "Core/Kernel/KxTypeProduct.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "Resource/Geometry/KxRepresentationMap.h"
#include "Resource/Representation/KxGeometricRepresentationContext.h"
#include "Resource/Representation/KxGeometricRepresentationSubContext.h"
#include "Resource/Representation/KxRepresentation.h"
#include "KxDrawInterface.h"
#include "KxGenerateParam.h"
#include "Shared/Building Service Elements/KxDistributionPort.h"

namespace zol::kx::core::kernel {

using resource::representation::KxGeometricRepresentationContext;
using resource::representation::KxGeometricRepresentationSubContext;
using resource::representation::KxRepresentationContext;

namespace {

/// The dimension of a geometric context; a sub-context has its parent's.
std::optional<std::int64_t> typeProductContextDimension(KxRepresentationContext const& context) {
  if (context.isOfClass<KxGeometricRepresentationSubContext>()) {
    auto const& parent = static_cast<KxGeometricRepresentationSubContext const&>(context).ParentContext();
    if (!parent) return std::nullopt;
    return parent->CoordinateSpaceDimension();
  }
  if (context.isOfClass<KxGeometricRepresentationContext>())
    return static_cast<KxGeometricRepresentationContext const&>(context).CoordinateSpaceDimension();
  return std::nullopt;
}

bool typeProductHasContextOfDimension(KxTypeProduct const& type, std::int64_t dimension) {
  if (!type.RepresentationMaps()) return false;
  for (auto const& map : *type.RepresentationMaps()) {
    if (!map || !map->MappedRepresentation()) continue;
    auto const& context = map->MappedRepresentation()->ContextOfItems();
    if (context && typeProductContextDimension(*context) == dimension) return true;
  }
  return false;
}

}  // namespace

std::string KxTypeProduct::classNameWithoutType() const {
  std::string name = className();
  static constexpr std::string_view type = "Type";
  for (auto at = name.find(type); at != std::string::npos; at = name.find(type, at)) name.erase(at, type.size());
  return name;
}

std::shared_ptr<KxRepresentationContext const> KxTypeProduct::getRepresentationContexts(
    std::function<bool(std::shared_ptr<KxRepresentationContext const> const&)> const& predicate) const {
  if (!RepresentationMaps()) return {};
  for (auto const& map : *RepresentationMaps()) {
    if (!map || !map->MappedRepresentation()) continue;
    if (auto context = map->MappedRepresentation()->getRepresentationContexts(predicate)) return context;
  }
  return {};
}

bool KxTypeProduct::has2dGeometricContext() const { return typeProductHasContextOfDimension(*this, 2); }

bool KxTypeProduct::has3dGeometricContext() const { return typeProductHasContextOfDimension(*this, 3); }


void KxTypeProduct::doGenerate(KxGenerateParams& params) const {
  KxDrawInterface* const sink = params.drawInterface;
  bool const chosen = params.generateTypeProducts && GlobalId() == params.typeProductGuid &&
                      (!params.skipProductFilter || !params.skipProductFilter(GlobalId()));
  if (chosen && sink) {
    auto self = std::static_pointer_cast<KxRoot>(std::const_pointer_cast<KxBase>(shared_from_this()));
    if (ObjectInterface* const object = params.object(std::move(self))) {
      {
        StartedObject const started(params.generateInterface, object);
        SavedTransformation const saved(*sink);
        if (params.isEnabled(*this) && RepresentationMaps())
          for (auto const& map : *RepresentationMaps())
            if (map) map->generate(params);
      }
      // A port is a product: its own step starts its object and applies its
      // placement, so the port lands where it stands relative to the type.
      for (auto const& port : getDistributionPorts())
        if (port) port->generate(params);
    }
  }
  KxObjectDefinition::doGenerate(params);
}

}  // namespace zol::kx::core::kernel
