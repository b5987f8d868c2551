// Hand-written members of KxArbitraryClosedProfileDef, included into the
// generated class body.

/// The kernel curve of OuterCurve, through the memoizer; empty, with a
/// report, when OuterCurve is not set.
std::shared_ptr<opencascade::handle<Geom_Curve>> ocCurve(ocMemoizer& memoizer) const override;
