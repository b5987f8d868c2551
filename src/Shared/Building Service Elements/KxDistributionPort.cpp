#include "Shared/Building Service Elements/KxDistributionPort.h"

#include <array>
#include <utility>

#include "Core/Kernel/KxKernelSupport.h"
#include "Core/Kernel/KxPropertySet.h"
#include "Core/Product Extension/KxRelConnectsPorts.h"

namespace zol::kx::shared::buildingserviceelements {

using core::kernel::KxPropertySet;
using core::kernel::KxPropertySetDefinition;
namespace support = core::kernel::support;

namespace {
/// Calls fn with each property-set definition attached to the port, in the
/// order of its relationships, until fn answers true.
template <typename Fn>
void forEachPortDefinition(KxDistributionPort const& port, Fn&& fn) {
  for (auto const& entry : port.IsDefinedBy()) {
    auto const relation = entry.lock();
    if (relation && support::anyDefinition(relation->RelatingPropertyDefinition(), fn)) return;
  }
}

/// The port of a connection as the host's port interface; null for a port of another class.
PortInterface const* portInterfaceOf(std::shared_ptr<core::productextension::KxPort> const& port) {
  if (!port || !port->isOfClass<KxDistributionPort>()) return nullptr;
  return static_cast<KxDistributionPort const*>(port.get());
}
}  // namespace

std::optional<std::string> KxDistributionPort::getPortName() const { return Name(); }
bool KxDistributionPort::setPortName(std::optional<std::string> const& name) {
  setName(name);
  return true;
}
std::optional<std::string> KxDistributionPort::getPortDescription() const { return Description(); }
bool KxDistributionPort::setPortDescription(std::optional<std::string> const& description) {
  setDescription(description);
  return true;
}
std::optional<std::string> KxDistributionPort::getPortObjectType() const { return ObjectType(); }
bool KxDistributionPort::setPortObjectType(std::optional<std::string> const& objectType) {
  setObjectType(objectType);
  return true;
}
std::optional<KxFlowDirectionEnum> KxDistributionPort::getPortFlowDirection() const { return FlowDirection(); }
bool KxDistributionPort::setPortFlowDirection(std::optional<KxFlowDirectionEnum> direction) {
  setFlowDirection(direction);
  return true;
}
std::optional<KxDistributionSystemEnum> KxDistributionPort::getPortSystemType() const { return SystemType(); }
bool KxDistributionPort::setPortSystemType(std::optional<KxDistributionSystemEnum> type) {
  setSystemType(type);
  return true;
}
bool KxDistributionPort::setPortPredefinedType(std::optional<KxDistributionPortTypeEnum> type) {
  setPredefinedType(type);
  return true;
}

std::optional<KxDistributionPortTypeEnum> KxDistributionPort::getPortPredefinedType() const {
  if (PredefinedType()) return PredefinedType();
  static constexpr std::array<std::pair<std::string_view, KxDistributionPortTypeEnum::Enum>, 3> byName{{
      {"Pset_DistributionPortTypeDuct", KxDistributionPortTypeEnum::DUCT},
      {"Pset_DistributionPortTypePipe", KxDistributionPortTypeEnum::PIPE},
      {"Pset_DistributionPortTypeCable", KxDistributionPortTypeEnum::CABLE},
  }};
  std::optional<KxDistributionPortTypeEnum> derived;
  forEachPortDefinition(*this, [&](std::shared_ptr<KxPropertySetDefinition> const& definition) {
    for (auto const& [name, type] : byName) {
      if (support::nameIs(definition->Name(), name)) {
        derived = type;
        return true;
      }
    }
    return false;
  });
  return derived;
}

std::vector<std::string> KxDistributionPort::getPortPropertySetNames() const {
  std::vector<std::string> names;
  forEachPortDefinition(*this, [&](std::shared_ptr<KxPropertySetDefinition> const& definition) {
    if (definition->isOfClass<KxPropertySet>() && definition->Name()) names.push_back(*definition->Name());
    return false;
  });
  return names;
}

std::shared_ptr<KxPropertySetDefinition> KxDistributionPort::getPortPropertySet(std::string_view name) {
  return getPropertySetDefinitionNonConst<KxPropertySetDefinition>(std::string(name));
}

PortInterface const* KxDistributionPort::getConnectedPort() const {
  if (auto const to = ConnectedTo().lock()) return portInterfaceOf(to->RelatedPort());
  if (auto const from = ConnectedFrom().lock()) return portInterfaceOf(from->RelatingPort());
  return nullptr;
}

}  // namespace zol::kx::shared::buildingserviceelements
