// Hand-written members of KxCartesianTransformationOperator3D, included into
// the generated class body.

/// Axes about Axis3 (normalised; (0, 0, 1) without it) at LocalOrigin, after
/// the uniform Scale when set.
zol::math::_3d::Matrix getTransformation() const override;
/// Moves the operator by `matrix`: its frame (LocalOrigin, Axis1, Axis3)
/// followed by the matrix gives a new LocalOrigin and three new unit axes;
/// the point and directions held before are left as they are, for the other
/// objects that may share them. A scale of the matrix multiplies Scale (which
/// stays unset while the product is 1); a non-uniform one is reported and its
/// x scale taken.
void transform(zol::math::_3d::Matrix const& matrix) override;

/// Axis3 normalised (as stored when it cannot be), else (0, 0, 1).
zol::math::_3d::Vector operatorZAxis() const;
/// Replaces LocalOrigin and the axes by those of the operator's frame moved
/// by `matrix`, and gives that moved frame (its axes keep the lengths the
/// matrix gives them).
zol::math::_3d::Matrix moveOperatorFrame(zol::math::_3d::Matrix const& matrix);
