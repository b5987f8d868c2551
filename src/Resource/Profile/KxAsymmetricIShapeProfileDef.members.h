// Hand-written members of KxAsymmetricIShapeProfileDef, included into the
// generated class body.

/// The outline, counter-clockwise from the lower left corner of the bottom
/// flange, each fillet a clockwise quarter arc; placed by Position. Without
/// TopFlangeThickness the top flange takes the bottom flange's (reported).
std::shared_ptr<resource::geometry::KxIndexedPolyCurve> generateIndexedPolycurve() const override;
/// The face of the outline; none, with a report per broken rule, when the
/// dimensions break a rule of the section.
std::vector<TopoDS_Face> ocProfile(KxParams const& params) const override;
/// The box of the wider flange by OverallDepth under the whole Position.
std::optional<zol::math::_2d::Extent> doGetPlanarBox(KxParams const& params) const override;

private:
/// The dimensions the outline and the face rules read: the top flange as
/// thick as the bottom one without TopFlangeThickness, unset fillets 0.
struct SectionDimensions {
  double wb, wt, d, tw, tb, tt, rb, rt;
};
SectionDimensions sectionDimensions() const;

public:
