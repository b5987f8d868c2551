/*
 * Builds a layer assignment from three texts: the name is stored as given, even when empty, while
 * the other two are tested before they are stored.
 */
#include "Resource/Presentation Organization/KxPresentationLayerAssignment.h"

namespace zol::kx::resource::presentationorganization {

KxPresentationLayerAssignment::KxPresentationLayerAssignment(std::string const& name, std::string const& identifier,
                                                             std::string const& description)
    : m_Name(name) {
  if (!description.empty()) m_Description = description;
  if (!identifier.empty()) m_Identifier = identifier;
}

}  // namespace zol::kx::resource::presentationorganization
