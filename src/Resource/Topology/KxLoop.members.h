// Hand-written members of KxLoop, included into the generated class body: the
// points of a loop, which face bounds draw and measure. The bodies here report
// that the class has no points of its own (a vertex loop).

/// The loop's points in the plane: true when the loop has a 2D form and
/// `points` now holds it; false leaves `points` as it was.
virtual bool boPoints2dGet(std::vector<zol::math::_2d::Point>& points, KxParams const& params) const;
/// The loop's points in space, in order.
virtual std::vector<zol::math::_3d::Point> points3dGet(KxParams const& params) const;
