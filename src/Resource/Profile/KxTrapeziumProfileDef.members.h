// Hand-written members of KxTrapeziumProfileDef, included into the generated
// class body.

/// The four corners, bottom edge first, counter-clockwise for positive
/// dimensions, placed by Position; single flag false.
std::vector<zol::generate::draw::Profile2D> closedProfile(KxParams const& params) const override;
/// The face of the four corners; none, with a report per broken rule, when a
/// dimension is not positive.
std::vector<TopoDS_Face> ocProfile(KxParams const& params) const override;
/// The box of the four placed corners.
std::optional<zol::math::_2d::Extent> doGetPlanarBox(KxParams const& params) const override;

private:
/// The four corners, bottom edge first, placed by Position.
std::vector<zol::math::_2d::Point> placedCorners() const;

public:
