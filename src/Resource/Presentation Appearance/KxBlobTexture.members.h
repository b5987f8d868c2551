// Hand-written members of KxBlobTexture, included into the generated class
// body.

/// The picture decoded from RasterCode; empty when the image library refuses
/// the bytes. RasterFormat is not consulted.
std::unique_ptr<zol::Image> getImage() const;
/// Encodes image as PNG into RasterCode; false leaves RasterCode as it was.
/// RasterFormat is not changed.
bool setImage(zol::Image const& image);
/// The texture of the surface texture with the picture of RasterCode, or
/// without a picture when the bytes are refused.
zol::generate::draw::Texture getTexture() const override;
