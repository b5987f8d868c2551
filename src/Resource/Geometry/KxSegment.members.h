// Hand-written members of KxSegment, included into the generated class body.
//
// A segment of a composite curve gives its points in the direction in which
// the composite curve runs through it. The bodies here report that the class
// cannot and give no points.

/// The segment's points in the direction of traversal, in 2D.
virtual std::optional<std::vector<zol::math::_2d::Point>> curve2d(KxParams const& params) const;
/// The same in 3D.
virtual std::optional<std::vector<zol::math::_3d::Point>> curve(KxParams const& params) const;
/// The curve the segment takes its points from; empty when not set.
virtual std::shared_ptr<KxCurve const> getParentCurve() const = 0;
