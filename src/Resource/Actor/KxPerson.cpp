/*
 * Builds a display name by appending the set parts in order, the blank travelling with the part it
 * precedes.
 */
#include "Resource/Actor/KxPerson.h"

namespace zol::kx::resource::actor {

std::string KxPerson::getFullName(bool withMiddleNames) const {
  std::string name;
  if (m_GivenName) name += *m_GivenName;
  if (withMiddleNames && m_MiddleNames) {
    for (auto const& middle : *m_MiddleNames) name += " " + middle;
  }
  if (m_FamilyName) name += " " + *m_FamilyName;
  return name;
}

}  // namespace zol::kx::resource::actor
