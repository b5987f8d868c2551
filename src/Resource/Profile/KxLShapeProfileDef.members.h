// Hand-written members of KxLShapeProfileDef, included into the generated
// class body.

/// The outline, counter-clockwise from the heel: the root fillet a clockwise
/// and the leg-end roundings counter-clockwise quarter arcs; placed by
/// Position. An edge radius above the thickness is not applied.
std::shared_ptr<resource::geometry::KxIndexedPolyCurve> generateIndexedPolycurve() const override;
/// The face of the outline; none, with a report per broken rule, when the
/// dimensions break a rule of the section.
std::vector<TopoDS_Face> ocProfile(KxParams const& params) const override;

protected:
/// The Width (Depth when unset) by Depth box under the whole Position.
std::optional<zol::math::_2d::Extent> doGetPlanarBox(KxParams const& params) const override;
/// The edge radius the outline applies: set, above 0 and not above Thickness, else 0.
double appliedEdgeRadius() const;

public:
