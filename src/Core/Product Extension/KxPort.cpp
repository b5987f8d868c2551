// KxPort: the elements its connections join.

#include "Core/Product Extension/KxPort.h"

#include "Core/Kernel/KxRelNests.h"
#include "Core/Product Extension/KxDistributionElement.h"
#include "Core/Product Extension/KxElement.h"
#include "Core/Product Extension/KxRelConnectsPortToElement.h"
#include "Core/Product Extension/KxRelConnectsPorts.h"

namespace zol::kx::core::productextension {

namespace {

/// Appends the element `port` is nested on, then the one it is attached to.
void portElementsOf(KxPort const& port, std::vector<std::shared_ptr<KxElement const>>& elements) {
  if (auto const nesting = port.Nests().lock()) {
    // The nesting object need not be an element, so the class test has to come before the static
    // cast.
    auto const& host = nesting->RelatingObject();
    if (host && host->isOfClass<KxElement>()) elements.push_back(std::static_pointer_cast<KxElement const>(host));
  }
  if (auto const attachment = port.ContainedIn().lock())
    if (auto const& element = attachment->RelatedElement()) elements.push_back(element);
}

}  // namespace

std::vector<std::shared_ptr<KxElement const>> KxPort::getConnections(bool withRealizingElements) const {
  std::vector<std::shared_ptr<KxElement const>> elements;
  // Either entry may be empty or expired; its lock then fails and the other is still visited.
  for (auto const& entry : {ConnectedTo(), ConnectedFrom()}) {
    auto const connection = entry.lock();
    if (!connection) continue;
    if (withRealizingElements && connection->RealizingElement()) elements.push_back(connection->RealizingElement());
    // One of the two ports is this one. When both ports are nested on an element and also attached
    // to it, one connection without a realizing element gives four entries, each element twice.
    for (auto const& port : {connection->RelatingPort(), connection->RelatedPort()})
      if (port) portElementsOf(*port, elements);
  }
  return elements;
}

}  // namespace zol::kx::core::productextension
