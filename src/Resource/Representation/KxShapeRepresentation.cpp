/*
 * Accepts a layer request of three texts and does nothing with it.
 */
#include "Resource/Representation/KxShapeRepresentation.h"

namespace zol::kx::resource::representation {

void KxShapeRepresentation::vAssignToLayer(std::string const&, std::string const&, std::string const&) {}

}  // namespace zol::kx::resource::representation
