// Hand-written members of KxSurfaceStyleWithTextures, included into the
// generated class body.

/// The drawing texture of every entry of Textures, in list order; empty
/// entries are skipped, an entry listed twice gives two textures.
std::vector<zol::generate::draw::Texture> getTexture() const;
