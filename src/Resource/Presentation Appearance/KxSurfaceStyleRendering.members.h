// Hand-written members of KxSurfaceStyleRendering, included into the
// generated class body.

/// The shading material completed with the five reflectance colours (each
/// set, also when empty), the specular exponent (a roughness never reaches
/// the material) and the reflectance model.
std::shared_ptr<zol::generate::draw::Material> getMaterial() const override;
