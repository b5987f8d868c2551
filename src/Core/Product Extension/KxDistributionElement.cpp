// KxDistributionElement: connections and distribution ports, nested and
// attached side by side.

#include "Core/Product Extension/KxDistributionElement.h"

#include "Core/Product Extension/KxPort.h"
#include "Core/Product Extension/KxRelConnectsPortToElement.h"
#include "Shared/Building Service Elements/KxDistributionPort.h"

namespace zol::kx::core::productextension {

using shared::buildingserviceelements::KxDistributionPort;

// Both overrides take the base class's answer for nested ports first and append what HasPorts
// leads to, so nested results precede attached ones. Duplicates are kept: an element reached
// through two ports is listed twice.
std::vector<std::shared_ptr<KxElement const>> KxDistributionElement::getConnections() const {
  auto connected = KxElement::getConnections();
  for (auto const& entry : HasPorts()) {
    auto const attachment = entry.lock();
    if (!attachment || !attachment->RelatingPort()) continue;
    for (auto& element : attachment->RelatingPort()->getConnections(true))
      if (element.get() != this) connected.push_back(std::move(element));
  }
  return connected;
}

// KxElement::doGenerate calls this virtual function, so attached distribution ports are generated
// along with the nested ones.
std::vector<std::shared_ptr<KxDistributionPort const>> KxDistributionElement::getDistributionPorts() const {
  auto ports = KxElement::getDistributionPorts();
  for (auto const& entry : HasPorts()) {
    auto const attachment = entry.lock();
    if (!attachment) continue;
    auto const& port = attachment->RelatingPort();
    // The class check is what makes the unchecked static cast valid.
    if (port && port->isOfClass<KxDistributionPort>()) ports.push_back(std::static_pointer_cast<KxDistributionPort const>(port));
  }
  return ports;
}

}  // namespace zol::kx::core::productextension
