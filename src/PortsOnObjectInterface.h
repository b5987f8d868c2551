#pragma once
// The host's view of connection ports: a port through PortInterface (which
// distribution ports implement) and the ports of an object through
// PortsOnObjectInterface (which every object definition answers).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Shared/Building Service Elements/KxDistributionPortTypeEnum.h"
#include "Shared/Building Service Elements/KxDistributionSystemEnum.h"
#include "Shared/Building Service Elements/KxFlowDirectionEnum.h"

namespace zol::kx {

namespace core::kernel {
class KxPropertySetDefinition;
}  // namespace core::kernel

/// Which ports of an object PortConnectedObjects follows. Sink leaves out the
/// SOURCE ports (the objects found feed into this one), Source leaves out the
/// SINK ports. Any other value, which callers pass by casting, filters nothing.
enum class ConnectionEnum : std::int32_t {
  Sink = 0,
  Source = 1,
};

class PortInterface {
public:
  virtual ~PortInterface() = default;

  virtual std::optional<std::string> getPortName() const = 0;
  virtual bool setPortName(std::optional<std::string> const& name) = 0;
  virtual std::optional<std::string> getPortDescription() const = 0;
  virtual bool setPortDescription(std::optional<std::string> const& description) = 0;
  virtual std::optional<std::string> getPortObjectType() const = 0;
  virtual bool setPortObjectType(std::optional<std::string> const& objectType) = 0;
  virtual std::optional<shared::buildingserviceelements::KxFlowDirectionEnum> getPortFlowDirection() const = 0;
  virtual bool setPortFlowDirection(std::optional<shared::buildingserviceelements::KxFlowDirectionEnum> direction) = 0;
  virtual std::optional<shared::buildingserviceelements::KxDistributionPortTypeEnum> getPortPredefinedType() const = 0;
  virtual bool setPortPredefinedType(std::optional<shared::buildingserviceelements::KxDistributionPortTypeEnum> type) = 0;
  virtual std::optional<shared::buildingserviceelements::KxDistributionSystemEnum> getPortSystemType() const = 0;
  virtual bool setPortSystemType(std::optional<shared::buildingserviceelements::KxDistributionSystemEnum> type) = 0;
  virtual std::vector<std::string> getPortPropertySetNames() const = 0;
  virtual std::shared_ptr<core::kernel::KxPropertySetDefinition> getPortPropertySet(std::string_view name) = 0;
  /// The port at the other end of this port's connection; null when none.
  virtual PortInterface const* getConnectedPort() const = 0;
};

class PortsOnObjectInterface {
public:
  virtual ~PortsOnObjectInterface() = default;

  virtual std::vector<std::reference_wrapper<PortInterface const>> getPorts() const = 0;
};

}  // namespace zol::kx
