#pragma once
// The common properties of an electrical device as a property-set class of
// its own. A host derives from it or makes it and attaches it like any
// property set; the library never makes one. Looked up by name with its class
// as the template argument, only a set of this very class is found.

#include "Core/Kernel/KxPropertySetDefinition.h"

namespace zol::kx::domain::electrical {

class Pset_ElectricalDeviceCommon : public core::kernel::KxPropertySetDefinition {
public:
  using KxPropertySetDefinition::KxPropertySetDefinition;
};

}  // namespace zol::kx::domain::electrical
