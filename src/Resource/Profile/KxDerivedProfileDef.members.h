// Hand-written members of KxDerivedProfileDef, included into the generated
// class body.

/// The parent's outlines with every point mapped by Operator; the parent's
/// unchanged when Operator is not set, none without a parent.
std::vector<zol::generate::draw::Profile2D> closedProfile(KxParams const& params) const override;
/// One planar face per outline of closedProfileWithEnforcedOrientation, its
/// further loops as holes, so that a derived (or mirrored) profile can be
/// swept like its parent; none without outlines.
std::vector<TopoDS_Face> ocProfile(KxParams const& params) const override;

protected:
/// The parent's outlines with every point mapped by `matrix`; when
/// `keepOrientation` and the matrix mirrors, every loop is turned back to the
/// sense it had in the parent (edge flags following their edges).
std::vector<zol::generate::draw::Profile2D> parentOutlineMapped(KxParams const& params,
                                                                std::optional<zol::math::_2d::Matrix> const& matrix,
                                                                bool keepOrientation) const;

public:
