// Hand-written members of KxImageTexture, included into the generated class
// body.

/// The texture of the surface texture with the picture loaded from
/// URLReference, or without a picture when nothing loads there. The text is
/// handed to the image library as it is; that library reads local files
/// only and never fetches a URL.
zol::generate::draw::Texture getTexture() const override;
