// Hand-written members of KxUShapeProfileDef, included into the generated
// class body.

/// The outline, counter-clockwise: fillets are clockwise and edge roundings
/// counter-clockwise quarter arcs; placed by Position. A radius outside its
/// range is not applied, in the arcs nor in the lengths.
std::shared_ptr<resource::geometry::KxIndexedPolyCurve> generateIndexedPolycurve() const override;
/// The face of the outline; none, with a report per broken rule, when the
/// dimensions break a rule of the section.
std::vector<TopoDS_Face> ocProfile(KxParams const& params) const override;

protected:
/// The nominal box of the section under the whole Position.
std::optional<zol::math::_2d::Extent> doGetPlanarBox(KxParams const& params) const override;

public:
/// The radii the outline applies: fillet and edge, each 0 when unset, not
/// above the point tolerance or (the edge) above the flange thickness.
using AppliedRadii = support::FilletAndEdgeRadii;
AppliedRadii appliedRadii() const;
