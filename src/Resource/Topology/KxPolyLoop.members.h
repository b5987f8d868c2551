// Hand-written members of KxPolyLoop, included into the generated class body:
// a loop made from plain points.

/// A loop through new cartesian points at the given points, in order.
explicit KxPolyLoop(std::vector<zol::math::_2d::Point> const& points);
explicit KxPolyLoop(std::vector<zol::math::_3d::Point> const& points);

/// Replaces Polygon by new cartesian points at the given points, in order.
void vPolygonSet(std::vector<zol::math::_2d::Point> const& points);
void vPolygonSet(std::vector<zol::math::_3d::Point> const& points);
