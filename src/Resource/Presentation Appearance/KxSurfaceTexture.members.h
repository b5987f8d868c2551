// Hand-written members of KxSurfaceTexture, included into the generated class
// body.

/// A drawing texture with the 2D transformation of TextureTransform (the
/// identity when it is unset) and no picture; textures that hold a picture
/// add it.
virtual zol::generate::draw::Texture getTexture() const;
