// Hand-written members of KxFacetedBrepWithVoids, included into the generated class
// body. Only the outer shell is drawn, built and measured; the voids move
// with it.

/// Reports that the voids are not drawn, then draws the outer shell.
void draw(KxDrawParams const& params) const override;
/// Moves the outer shell and every void.
void transform(zol::math::_3d::Matrix const& matrix) override;
