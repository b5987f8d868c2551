// Hand-written members of KxRationalBSplineCurveWithKnots, included into the
// generated class body.

/// The plain B-spline with WeightsData set as its weights, in order; empty,
/// with a report, when the kernel refuses a weight.
std::shared_ptr<opencascade::handle<Geom_Curve>> ocCurve(ocMemoizer& memoizer) const override;
