// Hand-written members of KxIShapeProfileDef, included into the generated
// class body.

/// The outline, counter-clockwise from the lower left corner of the bottom
/// flange, each fillet a clockwise quarter arc; placed by Position.
std::shared_ptr<resource::geometry::KxIndexedPolyCurve> generateIndexedPolycurve() const override;
/// The face of the outline; none, with a report per broken rule, when the
/// dimensions break a rule of the section.
std::vector<TopoDS_Face> ocProfile(KxParams const& params) const override;

protected:
/// The OverallWidth by OverallDepth box under the whole Position.
std::optional<zol::math::_2d::Extent> doGetPlanarBox(KxParams const& params) const override;

public:

/// Refuses lengths that are not strictly positive, so that no degenerate
/// outline reaches the solid kernel.
std::string_view geometryRefusal() const override;
