// Hand-written members of KxBSplineSurfaceWithKnots, included into the
// generated class body.

/// A kernel B-spline surface, periodic in neither direction, on the grid of
/// ControlPointsList (one row per list); empty, with a report, when a control
/// point is missing, the lists are not all as long as the first or the kernel
/// refuses the knots, multiplicities and degrees.
std::shared_ptr<opencascade::handle<Geom_Surface>> ocSurface(ocMemoizer& memoizer) const override;
