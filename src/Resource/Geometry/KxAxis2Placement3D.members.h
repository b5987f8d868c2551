// Hand-written members of KxAxis2Placement3D, included into the generated
// class body.

/// Empties Axis (the placement's z axis is then the default one).
void clearAxis();
/// Empties RefDirection (the placement's x axis is then the default one).
void clearRefDirection();

/// RefDirection made perpendicular to `zAxis` and of unit length: the x axis
/// of the placement whose z axis is `zAxis`. RefDirection is not changed.
/// Reports a missing or null RefDirection, a null `zAxis` and a RefDirection
/// parallel to it, and still gives a vector: for a parallel RefDirection the
/// (near) zero vector of the cross products. Without RefDirection the default
/// x axis (1, 0, 0) stands in for it.
zol::math::_3d::Vector refDirectionAdjustedToBeOrthonormalTo(zol::math::_3d::Vector const& zAxis) const;

/// A placement that reproduces `matrix` (see setPlacement); reports a mirror.
explicit KxAxis2Placement3D(zol::math::_3d::Matrix const& matrix);

/// The placement as a matrix: origin at Location, z axis from Axis, x axis
/// from RefDirection made perpendicular to it, both of unit length; the
/// defaults stand in for what is missing. Broken formal propositions are
/// reported and the matrix is still built from what is there; axes that
/// cannot be made perpendicular (a null Axis, a RefDirection parallel to
/// Axis) give the identity axes at the Location.
zol::math::_3d::Matrix placementGet() const;
/// Writes `matrix` into Location, Axis and RefDirection, the axes as they
/// stand in the matrix (not normalised); a matrix with the default axes
/// clears Axis and RefDirection. The point and directions are always new
/// objects: the ones held before may be shared with other placements, which
/// must not move. A mirror is reported and written as its right-handed
/// counterpart (only the x and z axes are stored).
void setPlacement(zol::math::_3d::Matrix const& matrix);
/// placementGet's matrix.
zol::math::_3d::Matrix transformationGet() const override;

/// Moves the placement by `matrix`: it becomes placementGet() * matrix,
/// written with setPlacement (new point and directions). A mirror is reported
/// and written as its right-handed counterpart; the identity changes nothing.
void transform(zol::math::_3d::Matrix const& matrix) override;
