// Hand-written members of KxRightCircularCone, included into the generated
// class body.

/// The base as one polygon facing away from the apex and the mantle as
/// triangles, computed in the parent's coordinates through Position.
void draw(KxDrawParams const& params) const override;
/// Places the cone by its placement followed by `matrix`: a scale equal in x
/// and y scales BottomRadius, the z scale scales Height; Position is replaced.
void transform(zol::math::_3d::Matrix const& matrix) override;
/// The local box (-r, -r, 0) to (r, r, Height), moved by Position.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// The kernel cone moved by Position.
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;
