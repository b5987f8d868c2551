// Hand-written members of KxCartesianTransformationOperator3DnonUniform,
// included into the generated class body.

/// Axes about Axis3 at LocalOrigin, after the scales (Scl, Scl2, Scl3): Scale
/// or 1, Scale2 or Scl, Scale3 or Scl.
zol::math::_3d::Matrix getTransformation() const override;
/// Moves the frame as a uniform operator does; the moved axes' lengths
/// multiply the scales: Scale written when not 1, Scale2 and Scale3 when they
/// differ from Scale (a scale set before is always written).
void transform(zol::math::_3d::Matrix const& matrix) override;
