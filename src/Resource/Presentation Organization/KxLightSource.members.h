// Hand-written members of KxLightSource, included into the generated class
// body. A light source carries its lighting data for the host only: it draws
// nothing, and every kind is classified as a light source of the lighting.

/// Lighting, light source: whatever the light's kind and attributes.
zol::generate::draw::Representation representationGet() const override;
