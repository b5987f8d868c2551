// Hand-written members of KxPlacement, included into the generated class body.
// Every placement answers a matrix; the versions here know only the Location
// and give a translation to it. The axis placements with directions override
// them.

/// The placement in the xy plane: identity axes, origin at the Location's x
/// and y. Reports a Location that lies off the plane, and a missing one
/// (origin (0, 0) then).
virtual zol::math::_2d::Matrix transformation2dGet() const;
/// The placement in space: identity axes, origin at the Location. Reports a
/// Location that is not three-dimensional, and a missing one (identity then).
virtual zol::math::_3d::Matrix transformationGet() const;
