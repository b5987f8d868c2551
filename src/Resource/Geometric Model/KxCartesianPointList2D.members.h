// Hand-written members of KxCartesianPointList2D, included into the generated
// class body: CoordList is held as math points, handed out as such without a
// copy, and a point list made from math points, for the curves that are
// rebuilt as indexed poly curves.

/// CoordList from the points, in their order; TagList unset.
explicit KxCartesianPointList2D(std::vector<zol::math::_2d::Point> const& points);

/// The stored form of CoordList for the points, in their order.
static std::vector<zol::math::_2d::Point> createCoordList(std::vector<zol::math::_2d::Point> const& points);

/// The points at z = 0, in a new list.
std::vector<zol::math::_3d::Point> get3dCoordinates() const override;
/// CoordList itself, as points.
std::vector<zol::math::_2d::Point> const& CoordListAsPoints() const { return m_CoordList; }
/// CoordList itself, as points to change in place: a point written here is
/// the list's point at once.
std::vector<zol::math::_2d::Point>& CoordListAsPointsNonConst() { return m_CoordList; }
/// CoordList itself, as points (CoordListAsPoints).
operator std::vector<zol::math::_2d::Point> const&() const { return m_CoordList; }
/// Maps the points, taken at z = 0, by the matrix and keeps their x and y; a
/// matrix that is not purely 2D is reported (and applied all the same).
void transform(zol::math::_3d::Matrix const& matrix) override;
