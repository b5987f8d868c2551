// Hand-written members of KxCShapeProfileDef, included into the generated
// class body.

/// The outline, counter-clockwise from the tip of the bottom lip: four
/// clockwise fillets inside and four counter-clockwise roundings outside, all
/// of the internal fillet radius; placed by Position.
std::shared_ptr<resource::geometry::KxIndexedPolyCurve> generateIndexedPolycurve() const override;
/// The face of the outline; none, with a report per broken rule, when the
/// dimensions break a rule of the section.
std::vector<TopoDS_Face> ocProfile(KxParams const& params) const override;

protected:
/// The Width by Depth box under the whole Position.
std::optional<zol::math::_2d::Extent> doGetPlanarBox(KxParams const& params) const override;

public:
