// Hand-written members of KxPlane, included into the generated class body.

/// A kernel plane on the axis system of Position; on the standard axis
/// system, with a report, when Position is not set.
std::shared_ptr<opencascade::handle<Geom_Surface>> ocSurface(ocMemoizer& memoizer) const override;
/// Moves the plane by giving it a new Position placed by the old one followed
/// by `matrix` (the old placement may be shared, so it is not changed). A
/// mirror keeps the plane's origin and normal and reverses the x axis, so the
/// placement stays right-handed. Without Position the standard system is
/// assumed, with a report.
void transform(zol::math::_3d::Matrix const& matrix) override;
