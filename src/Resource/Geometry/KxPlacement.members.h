// Hand-written members of KxPlacement, included into the generated class body.
// Every placement answers a matrix and can be moved by one; the versions here
// know only the Location: a translation to it, and moving it. The axis
// placements with directions override them.

/// The placement in the xy plane: identity axes, origin at the Location's x
/// and y. Reports a Location that lies off the plane, and a missing one
/// (origin (0, 0) then).
virtual zol::math::_2d::Matrix transformation2dGet() const;
/// Moves the Location by a 2D matrix; it becomes a new two-dimensional point,
/// so a point object that others share stays where it is. The identity changes
/// nothing.
virtual void transform2d(zol::math::_2d::Matrix const& matrix);
/// The placement in space: identity axes, origin at the Location. Reports a
/// Location that is not three-dimensional, and a missing one (identity then).
virtual zol::math::_3d::Matrix transformationGet() const;

/// Moves the Location by `matrix`; it becomes a new three-dimensional point
/// (a missing one counts as the origin). The identity changes nothing.
void transform(zol::math::_3d::Matrix const& matrix) override;
