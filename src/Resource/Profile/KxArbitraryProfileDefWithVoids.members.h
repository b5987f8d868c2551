// Hand-written members of KxArbitraryProfileDefWithVoids, included into the
// generated class body.

/// The outline of OuterCurve, then one hole per inner curve, each hole turned
/// to run against the outer loop; straight edges. Outlines that are not
/// closed are closed by their implied last segment, reported once for the
/// outer curve and once for all inner curves; one with fewer than three
/// distinct points is left out (no outer outline: no profile).
std::vector<zol::generate::draw::Profile2D> closedProfile(KxParams const& params) const override;
/// Moves OuterCurve and every inner curve, each distinct curve once.
void transform2d(zol::math::_2d::Matrix const& matrix) override;
/// One planar face: OuterCurve's wire with every inner curve's wire as a
/// hole, each hole run against the outer wire.
std::vector<TopoDS_Face> ocProfile(KxParams const& params) const override;
