#include "Core/Kernel/KxRoot.h"

namespace zol::kx::core::kernel {

// Any GUID is taken, the null GUID and one used by another object included:
// keeping GlobalIds unique is the model's business, not the setter's.
bool KxRoot::setGuid(zol::Guid const& guid) {
  m_GlobalId = guid;
  return true;
}

zol::Guid KxRoot::getGuid() const { return m_GlobalId; }

}  // namespace zol::kx::core::kernel
