// Hand-written members of KxFaceBound, included into the generated class body:
// a bound made from plain points.

/// A bound whose Bound is a new poly loop through the points, with the
/// given Orientation.
KxFaceBound(std::vector<zol::math::_2d::Point> const& points, bool orientation);
KxFaceBound(std::vector<zol::math::_3d::Point> const& points, bool orientation);
