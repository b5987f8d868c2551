// Hand-written members of KxFaceOuterBound, included into the generated class
// body: an outer bound made from plain points.

/// An outer bound whose Bound is a new poly loop through the points.
KxFaceOuterBound(std::vector<zol::math::_2d::Point> const& points, bool orientation);
KxFaceOuterBound(std::vector<zol::math::_3d::Point> const& points, bool orientation);
