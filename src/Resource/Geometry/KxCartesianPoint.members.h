// Hand-written members of KxCartesianPoint, included into the generated class
// body. The coordinates are three numbers and the dimension (2 or 3) they are
// used in; a two-dimensional point keeps z = 0.
//
// Points compare with the current point tolerance, coordinate by coordinate.
// That order is not a strict weak order (a ~ b and b ~ c do not give a ~ c),
// so it is never the comparator of a sort, a set or a map: the containers of
// the library order by address, by class index or, where they order by value
// (the style pool), in the exact order of details::ExactCoordinateOrder.

/// (x, y, z), dimension 3.
explicit KxCartesianPoint(zol::math::_3d::Point const& point);
/// (x, y, 0), dimension 2.
explicit KxCartesianPoint(zol::math::_2d::Point const& point);

/// Dimension 2, or z within the point tolerance of 0.
bool is2d() const override;
zol::math::_3d::Point getPoint() const override;
zol::math::_2d::Point getPoint2d() const override;
std::int32_t getDimension() const override;

/// Two numbers make a two-dimensional point (z = 0), three a three-dimensional
/// one. Any other count is refused: false, and the point stays as it was.
bool coordinatesSet(std::vector<double> const& coordinates);
/// The point, dimension 3.
void pointSet(zol::math::_3d::Point const& point);
/// The point with z = 0, dimension 2.
void pointSet(zol::math::_2d::Point const& point);

/// A box of no size at the point; always a value.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// A polyline of the point twice (lifted to z = 0 for a two-dimensional point).
void draw(KxDrawParams const& params) const override;
/// Moves the point itself; it becomes two-dimensional when it lands in the
/// plane z = 0 (point tolerance) and three-dimensional otherwise.
void transform(zol::math::_3d::Matrix const& matrix) override;
/// Drawn as an annotation point.
zol::generate::draw::Representation representationGet() const override;
