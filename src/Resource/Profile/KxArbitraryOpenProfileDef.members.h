// Hand-written members of KxArbitraryOpenProfileDef, included into the
// generated class body.

/// The kernel curve of Curve, through the memoizer; empty, with a report,
/// when Curve is not set.
std::shared_ptr<opencascade::handle<Geom_Curve>> ocCurve(ocMemoizer& memoizer) const override;
