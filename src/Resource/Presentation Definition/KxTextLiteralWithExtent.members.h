// Hand-written members of KxTextLiteralWithExtent, included into the
// generated class body. The text is stretched to fill Extent, with the box
// point that BoxAlignment names at the placement's origin.

/// The text measured by the sink, scaled to Extent, aligned and placed; as a
/// plain text literal without Extent; nothing when it cannot be scaled.
void draw(KxDrawParams const& params) const override;
/// Scales Extent (in place) by the matrix's axis lengths, then moves the
/// placement as a plain text literal.
void transform(zol::math::_3d::Matrix const& matrix) override;
/// The box of the aligned and placed extent; none without Extent.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
