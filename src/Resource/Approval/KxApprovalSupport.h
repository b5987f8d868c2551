#pragma once
// Helpers of the approval and constraint relationships.

#include <memory>
#include <utility>

#include "Core/Kernel/KxRoot.h"
#include "zol/Core/Id/Guid.h"

namespace zol::kx {

/// Gives a root that the library creates on its own initiative (a relationship
/// or a property set made on the caller's behalf) an identity of its own: a
/// newly generated GlobalId. An empty pointer is left alone.
inline void giveFreshGlobalId(std::shared_ptr<core::kernel::KxRoot> root) {
  if (root) root->setGlobalId(zol::Guid::generate());
}

}  // namespace zol::kx
