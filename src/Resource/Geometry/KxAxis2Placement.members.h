// Hand-written members of KxAxis2Placement, included into the generated select
// body: the matrix of whichever placement the select holds.

/// The held placement's matrix (a 2D placement lifted to 3D); the identity
/// when the select holds nothing, an empty reference included.
zol::math::_3d::Matrix transformationGet() const;
/// Makes the select hold a new 3D placement made from `matrix`, whatever it
/// held before; the placement held before is not changed.
void setTransformation(zol::math::_3d::Matrix const& matrix);
