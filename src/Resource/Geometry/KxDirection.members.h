// Hand-written members of KxDirection, included into the generated class
// body. The ratios are three numbers and the dimension (2 or 3) they are used
// in; a two-dimensional direction keeps z = 0. Nothing normalises them: a zero
// vector is a direction like any other until a placement reads it.
//
// Directions compare like points, within the point tolerance, which is no
// strict weak order (see KxCartesianPoint): never a container's comparator.

/// (x, y, z), dimension 3.
explicit KxDirection(zol::math::_3d::Vector const& ratios);
/// (x, y, 0), dimension 2.
explicit KxDirection(zol::math::_2d::Vector const& ratios);

/// The ratios as stored (z = 0 for a two-dimensional direction).
zol::math::_3d::Vector vectorGet() const;
zol::math::_2d::Vector vector2dGet() const;
/// 2 or 3.
std::int32_t dimensionGet() const;

/// Two numbers make a two-dimensional direction (z = 0), three a
/// three-dimensional one. Any other count is refused: false, and the
/// direction stays as it was.
bool directionRatiosSet(std::vector<double> const& ratios);
/// The ratios, dimension 3.
void vectorSet(zol::math::_3d::Vector const& ratios);
/// The ratios with z = 0, dimension 2.
void vectorSet(zol::math::_2d::Vector const& ratios);
