/*
 * Answers with a constant pair of identifier and type, so the classification needs no attribute of
 * the light to be set.
 */
#include "Resource/Presentation Organization/KxLightSource.h"

namespace zol::kx::resource::presentationorganization {

zol::generate::draw::Representation KxLightSource::representationGet() const {
  using zol::generate::draw::Representation;
  return {Representation::Identifier::Lighting, Representation::Type::LightSource};
}

}  // namespace zol::kx::resource::presentationorganization
