// Hand-written members of KxCartesianPointList3D, included into the generated
// class body.

/// CoordList from the points, in their order; TagList unset.
explicit KxCartesianPointList3D(std::vector<zol::math::_3d::Point> const& points);
/// Each point's coordinates as one triple, in the order of the points.
static std::vector<details::CoordinateTriple> createCoordList(std::vector<zol::math::_3d::Point> const& points);
/// The points, in a new list.
std::vector<zol::math::_3d::Point> get3dCoordinates() const override;
std::vector<zol::math::_3d::Point> CoordListAsPoints() const { return get3dCoordinates(); }
/// Whether the list has points and all of them lie at z = 0 (point tolerance).
bool is2d() const;
/// Maps every point by the matrix.
void transform(zol::math::_3d::Matrix const& matrix) override;
