// Hand-written members of KxCurveSegment, included into the generated class body.

/// ParentCurve. The segment's own points are not evaluated (its placement and
/// measures are not read): curve2d and curve are the segment's reporting ones.
std::shared_ptr<KxCurve const> getParentCurve() const override;
