// Hand-written members of KxBSplineCurve, included into the generated class body.

/// One stretch of length 1.
std::vector<ParametricSegment> parametricSegments() const override;
