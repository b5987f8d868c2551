// Hand-written members of KxCartesianTransformationOperator2D, included into
// the generated class body. A 2D operator is not moved by a matrix: transform
// keeps the reporting body of representation items.

/// Axes about (0, 0, 1) at LocalOrigin, after the uniform Scale when set.
zol::math::_3d::Matrix getTransformation() const override;
/// The same in the xy plane.
virtual zol::math::_2d::Matrix getTransformation2d() const;

/// A new operator that reproduces `matrix`: uniform when its two axes are
/// equally long (Scale set only when that length is not 1), else non-uniform
/// with both scales; axes only when the x axis is not (1, 0); LocalOrigin
/// always, two-dimensional.
static std::shared_ptr<KxCartesianTransformationOperator2D> createTransformation(
    zol::math::_2d::Matrix const& matrix);
