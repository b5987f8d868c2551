// Hand-written members of KxSurfaceStyleShading, included into the generated
// class body.

/// A new drawing material on every call, never empty: the surface colour of
/// SurfaceColour (the material's own default without one) and the opacity
/// 1 - Transparency (not set without Transparency). Values are not clamped.
virtual std::shared_ptr<zol::generate::draw::Material> getMaterial() const;
