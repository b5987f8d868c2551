// Hand-written members of KxPlane, included into the generated class body.

/// Moves the plane by giving it a new Position placed by the old one followed
/// by `matrix` (the old placement may be shared, so it is not changed). A
/// mirror keeps the plane's origin and normal and reverses the x axis, so the
/// placement stays right-handed. Without Position the standard system is
/// assumed, with a report.
void transform(zol::math::_3d::Matrix const& matrix) override;
