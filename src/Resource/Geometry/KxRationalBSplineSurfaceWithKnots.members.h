// Hand-written members of KxRationalBSplineSurfaceWithKnots, included into the
// generated class body.

/// The plain B-spline surface with WeightsData set as its weights; empty,
/// with a report, when the kernel refuses a weight.
std::shared_ptr<opencascade::handle<Geom_Surface>> ocSurface(ocMemoizer& memoizer) const override;
