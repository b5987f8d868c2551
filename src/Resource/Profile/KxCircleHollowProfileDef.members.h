// Hand-written members of KxCircleHollowProfileDef, included into the
// generated class body.

/// The circle's outline with the inner circle as a clockwise hole, when the
/// wall leaves one.
std::vector<zol::generate::draw::Profile2D> closedProfile(KxParams const& params) const override;
/// The circle's curve, then the inner circle running clockwise.
std::vector<std::shared_ptr<resource::geometry::KxIndexedPolyCurve>> getAsIndexedPolyCurves(
    KxParams const& params) const override;
/// The exact annulus face (the disc when the wall leaves no hole).
std::vector<TopoDS_Face> ocProfile(KxParams const& params) const override;
/// The circle's move, then WallThickness scaled like Radius; reported when
/// the y axis is scaled otherwise.
void transform2d(zol::math::_2d::Matrix const& matrix) override;

private:
/// Whether the wall leaves an inner circle.
bool hasHole() const;

public:

/// Refuses lengths that are not strictly positive, so that no degenerate
/// outline reaches the solid kernel.
std::string_view geometryRefusal() const override;
