// Hand-written members of KxAxis2Placement2D, included into the generated
// class body: the placement as a matrix and back.

/// Located at `location`, default x axis.
explicit KxAxis2Placement2D(zol::math::_2d::Point const& location);
/// Located at `location`, x axis along `refDirection` (none for (0, 0)).
KxAxis2Placement2D(zol::math::_2d::Point const& location, zol::math::_2d::Vector const& refDirection);

/// The placement as a 3D matrix: origin at Location, z axis (0, 0, 1), x
/// axis from RefDirection (normalised, any z component dropped).
zol::math::_3d::Matrix placementGet() const;
/// Writes `matrix`'s origin into Location and its x axis into RefDirection
/// (cleared for the default x axis), both three-dimensional. The point and
/// direction are new objects, so placements sharing the old ones stay put.
void placementSet(zol::math::_3d::Matrix const& matrix);
/// The placement in the xy plane: origin at the Location's x and y, x axis
/// along RefDirection (normalised), y axis perpendicular to it.
zol::math::_2d::Matrix transformation2dGet() const override;
/// placementGet's matrix.
zol::math::_3d::Matrix transformationGet() const override;

/// Moves the placement by a 2D matrix: the Location by the matrix, the x axis
/// by its axes (normalised; RefDirection cleared when it comes out as (1, 0),
/// else a new two-dimensional direction). The identity changes nothing.
void transform2d(zol::math::_2d::Matrix const& matrix) override;
/// Moves the placement by a 3D matrix: placementSet(placementGet() * matrix).
void transform(zol::math::_3d::Matrix const& matrix) override;
/// Maps every point in place by the matrix of transformation2dGet.
void transformPoints(std::vector<zol::math::_2d::Point>& points) const;
