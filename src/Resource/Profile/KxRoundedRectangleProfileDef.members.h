// Hand-written members of KxRoundedRectangleProfileDef, included into the
// generated class body.

/// The rectangle with its four corners rounded, counter-clockwise.
std::vector<zol::generate::draw::Profile2D> closedProfile(KxParams const& params) const override;
/// One curve of four lines and four arcs, placed by Position.
std::vector<std::shared_ptr<resource::geometry::KxIndexedPolyCurve>> getAsIndexedPolyCurves(
    KxParams const& params) const override;
/// The rectangle's move; RoundingRadius stays, reported when the matrix scales.
void transform2d(zol::math::_2d::Matrix const& matrix) override;

private:
/// RoundingRadius, reported when not positive or above half a side.
double RoundingRadiusAssert() const;

public:
