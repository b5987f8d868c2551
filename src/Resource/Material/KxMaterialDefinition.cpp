// KxMaterialDefinition: its property sets, which are the live members of its
// HasProperties, kept in step by the sets' Material.

#include "Resource/Material/KxMaterialDefinition.h"

#include "Data.h"
#include "Resource/Material/KxMaterialProperties.h"
#include "Resource/Material/MaterialReportTexts.h"

namespace zol::kx::resource::material {

void KxMaterialDefinition::propertySetAdd(Data&, std::shared_ptr<KxMaterialProperties> properties) {
  if (!properties) {
    reports::report(reports::material::emptyPropertySet);
    return;
  }
  // Taken before the set changes, so an unowned definition leaves it as it was.
  auto self = std::static_pointer_cast<KxMaterialDefinition>(shared_from_this());
  properties->setMaterial(std::move(self));
}

bool KxMaterialDefinition::deletePropertySet(Data& data, std::string const& name) {
  std::shared_ptr<KxMaterialProperties> const found = getMaterialPropertiesNonConst(name);
  if (!found) return false;
  found->setMaterial(nullptr);
  data.entityDelete(found);
  return true;
}

std::shared_ptr<KxMaterialProperties const> KxMaterialDefinition::traversePropertySets(
    std::function<bool(KxMaterialProperties const&)> predicate) const {
  for (auto const& entry : HasProperties())
    if (auto set = entry.lock(); set && predicate(*set)) return set;
  return {};
}

std::shared_ptr<KxMaterialProperties> KxMaterialDefinition::traversePropertySetsNonConst(
    std::function<bool(KxMaterialProperties const&)> predicate) {
  for (auto const& entry : HasProperties())
    if (auto set = entry.lock(); set && predicate(*set)) return set;
  return {};
}

std::shared_ptr<KxMaterialProperties> KxMaterialDefinition::getMaterialPropertiesNonConst(std::string const& name) {
  return getPropertySetNonConst(name);
}

}  // namespace zol::kx::resource::material
