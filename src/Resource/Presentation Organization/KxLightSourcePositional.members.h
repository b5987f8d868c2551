// Hand-written members of KxLightSourcePositional, included into the
// generated class body. A spot light inherits them: its orientation and
// angles do not widen the box.

/// A box of no size at the light's position; the empty box when the light
/// has no position. Always a value, so a light without a position leaves a
/// union of boxes unchanged.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
