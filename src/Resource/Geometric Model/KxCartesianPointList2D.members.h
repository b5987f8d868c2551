// Hand-written members of KxCartesianPointList2D, included into the generated
// class body: a point list made from math points, for the curves that are
// rebuilt as indexed poly curves.

/// CoordList from the points, in their order; TagList unset.
explicit KxCartesianPointList2D(std::vector<zol::math::_2d::Point> const& points);

/// Each point's x and y as one pair, in the order of the points.
static std::vector<details::CoordinatePair> createCoordList(std::vector<zol::math::_2d::Point> const& points);

/// The points at z = 0, in a new list.
std::vector<zol::math::_3d::Point> get3dCoordinates() const override;
/// The points as 2D points, in a new list.
std::vector<zol::math::_2d::Point> CoordListAsPoints() const;
/// Maps the points, taken at z = 0, by the matrix and keeps their x and y; a
/// matrix that is not purely 2D is reported (and applied all the same).
void transform(zol::math::_3d::Matrix const& matrix) override;
