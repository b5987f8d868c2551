// Hand-written members of KxPixelTexture, included into the generated class
// body.

/// The texture of the surface texture with a picture built from Pixel: list
/// row j becomes picture row Height - 1 - j. ColourComponents outside 1..4
/// gives the identity texture without picture. A size beyond what the image
/// library accepts, or fewer entries than Width x Height, is reported and
/// gives no picture, before anything is allocated; an entry shorter than
/// ColourComponents gives no picture.
zol::generate::draw::Texture getTexture() const override;
