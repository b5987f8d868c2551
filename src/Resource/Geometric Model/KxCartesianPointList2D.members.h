// Hand-written members of KxCartesianPointList2D, included into the generated
// class body: a point list made from math points, for the curves that are
// rebuilt as indexed poly curves.

/// CoordList from the points, in their order; TagList unset.
explicit KxCartesianPointList2D(std::vector<zol::math::_2d::Point> const& points);

/// Each point's x and y as one pair, in the order of the points.
static std::vector<details::CoordinatePair> createCoordList(std::vector<zol::math::_2d::Point> const& points);
