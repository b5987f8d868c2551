// Hand-written members of KxCartesianPointList, included into the generated
// class body.

/// The smallest box around the points (2D points at z = 0); none for an empty
/// list.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// A new list of the points in 3D (2D points at z = 0). The abstract list has
/// none.
virtual std::vector<zol::math::_3d::Point> get3dCoordinates() const;
