// Hand-written members of KxLightSourceGoniometric, included into the
// generated class body.

/// A box of no size at the origin of the light's placement; the empty box
/// when the light has no placement. Always a value, so a light without a
/// position leaves a union of boxes unchanged.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
