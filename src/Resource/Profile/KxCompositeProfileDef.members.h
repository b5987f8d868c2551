// Hand-written members of KxCompositeProfileDef, included into the generated
// class body.

/// Every member's outlines, in member order, unchanged and not merged.
std::vector<zol::generate::draw::Profile2D> closedProfile(KxParams const& params) const override;
/// Moves every distinct member once.
void transform2d(zol::math::_2d::Matrix const& matrix) override;
/// Every member's faces, in member order; no union is made.
std::vector<TopoDS_Face> ocProfile(KxParams const& params) const override;

protected:
/// The box around every member's box; none when no member has one.
std::optional<zol::math::_2d::Extent> doGetPlanarBox(KxParams const& params) const override;

public:
