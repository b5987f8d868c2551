// Hand-written members of KxCartesianTransformationOperator, included into the
// generated class body.

/// The operator as a matrix: scale first, then its axes and LocalOrigin (so
/// the origin is never scaled). Each kind of operator answers its own.
virtual zol::math::_3d::Matrix getTransformation() const = 0;
