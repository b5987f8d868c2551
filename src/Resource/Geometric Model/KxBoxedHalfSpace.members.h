// Hand-written members of KxBoxedHalfSpace, included into the generated class
// body. Its solid and box are the plain half space's: the enclosure never
// limits the solid.

/// Moves the base surface and the enclosure; both must be set.
void transform(zol::math::_3d::Matrix const& matrix) override;
