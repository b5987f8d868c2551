// Hand-written members of KxCartesianPointList3D, included into the generated
// class body: CoordList is held as math points and handed out as such without
// a copy.

/// CoordList from the points, in their order; TagList unset.
explicit KxCartesianPointList3D(std::vector<zol::math::_3d::Point> const& points);
/// The stored form of CoordList for the points, in their order.
static std::vector<zol::math::_3d::Point> createCoordList(std::vector<zol::math::_3d::Point> const& points);
/// The points, in a new list.
std::vector<zol::math::_3d::Point> get3dCoordinates() const override;
/// CoordList itself, as points.
std::vector<zol::math::_3d::Point> const& CoordListAsPoints() const { return m_CoordList; }
/// CoordList itself, as points to change in place: a point written here is
/// the list's point at once.
std::vector<zol::math::_3d::Point>& CoordListAsPointsNonConst() { return m_CoordList; }
/// CoordList itself, as points (CoordListAsPoints).
operator std::vector<zol::math::_3d::Point> const&() const { return m_CoordList; }
/// Whether the list has points and all of them lie at z = 0 (point tolerance).
bool is2d() const;
/// Maps every point by the matrix.
void transform(zol::math::_3d::Matrix const& matrix) override;
