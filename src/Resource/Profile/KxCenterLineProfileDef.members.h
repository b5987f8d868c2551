// Hand-written members of KxCenterLineProfileDef, included into the generated
// class body.

/// The centre line thickened into one loop Thickness wide in all, half on
/// each side, with mitred corners and square ends; straight edges.
std::vector<zol::generate::draw::Profile2D> closedProfile(KxParams const& params) const override;
/// One planar face bounded by the thickened outline.
std::vector<TopoDS_Face> ocProfile(KxParams const& params) const override;
