// KxMaterialProperties: the property-list view of a material's properties.

#include "Resource/Material/KxMaterialProperties.h"

#include <algorithm>

#include "Resource/Property/KxProperty.h"

namespace zol::kx::resource::material {

std::vector<std::shared_ptr<resource::property::KxProperty>> const& KxMaterialProperties::getProperties() const {
  return Properties();
}

bool KxMaterialProperties::deleteProperty(std::string const& name) {
  auto properties = Properties();
  auto const found =
      std::find_if(properties.begin(), properties.end(), [&](auto const& p) { return p && p->Name() == name; });
  if (found == properties.end()) return false;
  // Every occurrence of that object leaves the list.
  std::erase(properties, std::shared_ptr<resource::property::KxProperty>(*found));
  setProperties(std::move(properties));
  return true;
}

void KxMaterialProperties::addProperty(std::shared_ptr<resource::property::KxProperty> property) {
  if (!property || std::find(Properties().begin(), Properties().end(), property) != Properties().end()) return;
  auto properties = Properties();
  properties.push_back(std::move(property));
  setProperties(std::move(properties));
}

}  // namespace zol::kx::resource::material
