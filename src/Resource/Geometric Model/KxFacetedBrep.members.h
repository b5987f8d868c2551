// Hand-written members of KxFacetedBrep, included into the generated class
// body.

/// The outer shell's box; none without Outer.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// Body, Brep.
zol::generate::draw::Representation representationGet() const override;
