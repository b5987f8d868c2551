// Hand-written members of KxCartesianTransformationOperator2DnonUniform,
// included into the generated class body.

/// Axes about (0, 0, 1) at LocalOrigin, after the scales (Scl, Scl2, Scl):
/// Scale or 1, Scale2 or Scl.
zol::math::_3d::Matrix getTransformation() const override;
/// The same in the xy plane, scaled by (Scl, Scl2).
zol::math::_2d::Matrix getTransformation2d() const override;
