// Hand-written members of KxMirroredProfileDef, included into the generated
// class body.

/// The parent's outlines mirrored in the y axis (x to -x), or mapped by a
/// stored Operator; every loop keeps the sense it had in the parent.
std::vector<zol::generate::draw::Profile2D> closedProfile(KxParams const& params) const override;
