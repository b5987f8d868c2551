/*
 * Reads one address line by position, testing that the list is set before asking its size.
 */
#include "Resource/Actor/KxPostalAddress.h"

namespace zol::kx::resource::actor {

std::optional<std::string> KxPostalAddress::getAddressLine(std::size_t index) const {
  if (!m_AddressLines || index >= m_AddressLines->size()) return std::nullopt;
  return (*m_AddressLines)[index];
}

}  // namespace zol::kx::resource::actor
