// Hand-written members of KxArbitraryProfileDefWithVoids, included into the
// generated class body.

/// The outline of OuterCurve, then one hole per closed inner curve, each hole
/// turned to run against the outer loop; straight edges.
std::vector<zol::generate::draw::Profile2D> closedProfile(KxParams const& params) const override;
/// Moves OuterCurve and every inner curve, each distinct curve once.
void transform2d(zol::math::_2d::Matrix const& matrix) override;
/// One planar face: OuterCurve's wire with every inner curve's wire as a
/// hole, each hole run against the outer wire.
std::vector<TopoDS_Face> ocProfile(KxParams const& params) const override;
