// Hand-written members of KxBSplineCurveWithKnots, included into the generated
// class body.

/// A non-periodic kernel B-spline of the control points, knots,
/// multiplicities and degree; empty, with a report, when a control point is
/// missing or the kernel refuses the data. The memoizer is not needed.
std::shared_ptr<opencascade::handle<Geom_Curve>> ocCurve(ocMemoizer& memoizer) const override;

/// Not supported: reports and changes nothing.
void setSpline(std::vector<zol::math::_3d::Point> const& points);
