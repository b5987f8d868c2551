// Hand-written members of KxCurveBoundedPlane, included into the generated
// class body. The boundaries are curves in the coordinates of the basis
// plane's Position, which places them. A plane without OuterBoundary,
// BasisSurface or a Position on it is reported and gives nothing.

/// The box of the outer boundary's planar box placed by the plane's Position;
/// the empty extent (a box holding nothing) for an incomplete plane, none
/// when the outer boundary has no planar box.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// One polygon: the outer boundary, then each inner boundary, placed by the
/// plane's Position.
void draw(KxDrawParams const& params) const override;
/// One face bounded by the boundaries' discretised wires placed by the
/// plane's Position, each inner wire running against the outer one so that
/// it bounds a hole.
std::vector<TopoDS_Shape> ocRepresentation(KxParams const& params) const override;

