// KxBuiltElement: the thickness of an element, from its body, its material
// layers or its quantities.

#include "Core/Product Extension/KxBuiltElement.h"

#include "Core/Kernel/KxProject.h"
#include "Core/Product Extension/KxElementQuantity.h"
#include "Core/Product Extension/KxRelAssociatesMaterial.h"
#include "Core/Product Extension/ProductExtensionReportTexts.h"
#include "Data.h"
#include "Resource/Geometric Model/KxExtrudedAreaSolid.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "Resource/Material/KxMaterialLayer.h"
#include "Resource/Material/KxMaterialLayerSet.h"
#include "Resource/Material/KxMaterialLayerSetUsage.h"
#include "Resource/Quantity/KxQuantityLength.h"
#include "Shared/Building Elements/KxCovering.h"
#include "Shared/Building Elements/KxSlab.h"

namespace zol::kx::core::productextension {
namespace {

using resource::material::KxMaterialLayer;
using resource::material::KxMaterialLayerSet;
using resource::material::KxMaterialLayerSetUsage;
using resource::material::KxMaterialSelect;

// Thickness comes from the first source that answers, tried in a fixed order: body extrusion,
// associated materials, then length quantities. KxBuiltElement::thickness walks the element's
// relations and passes each material selection to the helper that unpacks it, where an empty
// result means that the search goes on with the next association. Layer sets named directly and
// those reached through a usage share one summing function, so both give the same total.
double builtElementLayerSetThickness(KxMaterialLayerSet const& set) {
  double sum = 0.0;
  // Null entries are skipped, so layers of 0.1, null and 0.05 sum to 0.15; a set without layers
  // gives 0.0, not an empty result.
  for (auto const& layer : set.MaterialLayers())
    if (layer) sum += layer->LayerThickness();
  return sum;
}

/// The thickness that one material association gives, if any.
std::optional<double> builtElementMaterialThickness(KxMaterialSelect const& material) {
  switch (material.type()) {
    case KxMaterialSelect::Types::MaterialDefinition: {
      auto const& definition = material.MaterialDefinition();
      if (!definition) return std::nullopt;
      if (definition->isOfClass<KxMaterialLayerSet>())
        return builtElementLayerSetThickness(static_cast<KxMaterialLayerSet const&>(*definition));
      if (definition->isOfClass<KxMaterialLayer>()) return static_cast<KxMaterialLayer const&>(*definition).LayerThickness();
      return std::nullopt;
    }
    case KxMaterialSelect::Types::MaterialUsageDefinition: {
      auto const& usage = material.MaterialUsageDefinition();
      if (!usage || !usage->isOfClass<KxMaterialLayerSetUsage>()) return std::nullopt;
      auto const& set = static_cast<KxMaterialLayerSetUsage const&>(*usage).ForLayerSet();
      if (!set) return std::nullopt;
      return builtElementLayerSetThickness(*set);
    }
    // A material list yields no thickness: it is reported, and the caller moves on to the next
    // association.
    case KxMaterialSelect::Types::MaterialList: reports::report(reports::processor::materialListThickness); break;
    case KxMaterialSelect::Types::NotSet: break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> KxBuiltElement::thickness() const {
  if (isOfClass<shared::buildingelements::KxSlab>() || isOfClass<shared::buildingelements::KxCovering>()) {
    // A slab or covering whose body has no extrusion falls through to the materials and quantities
    // below.
    for (auto const* item : getBodyRepresentationItems())
      if (item->isOfClass<resource::geometricmodel::KxExtrudedAreaSolid>())
        return static_cast<resource::geometricmodel::KxExtrudedAreaSolid const&>(*item).Depth();
  }
  for (auto const& entry : HasAssociations()) {
    auto const association = entry.lock();
    if (!association || !association->isOfClass<KxRelAssociatesMaterial>()) continue;
    // This tests whether a value is present, not its size, so a sum of 0.0 also ends the search.
    if (auto const found =
            builtElementMaterialThickness(static_cast<KxRelAssociatesMaterial const&>(*association).RelatingMaterial()))
      return found;
  }
  for (auto const& quantities : getPropertySetDefinitions<KxElementQuantity>())
    for (auto const& quantity : quantities->Quantities()) {
      if (!quantity || !quantity->isOfClass<resource::quantity::KxQuantityLength>()) continue;
      // List order decides between the two names: NominalWidth 0.2 listed before Width 0.25 gives
      // 0.2.
      if (quantity->Name() == "Width" || quantity->Name() == "NominalWidth")
        return static_cast<resource::quantity::KxQuantityLength const&>(*quantity).LengthValue();
    }
  return std::nullopt;
}

}  // namespace zol::kx::core::productextension
