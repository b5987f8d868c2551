// Hand-written members of KxEllipseProfileDef, included into the generated
// class body.

/// The discretised ellipse around Position's origin, SemiAxis1 along
/// Position's x axis and SemiAxis2 along its y axis, single flag true.
std::vector<zol::generate::draw::Profile2D> closedProfile(KxParams const& params) const override;
/// The exact elliptical face of that outline; none when a semi-axis is not
/// positive.
std::vector<TopoDS_Face> ocProfile(KxParams const& params) const override;
/// The exact axis-aligned box of the placed ellipse.
std::optional<zol::math::_2d::Extent> doGetPlanarBox(KxParams const& params) const override;

/// Refuses lengths that are not strictly positive, so that no degenerate
/// outline reaches the solid kernel.
std::string_view geometryRefusal() const override;
