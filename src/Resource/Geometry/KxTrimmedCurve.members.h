// Hand-written members of KxTrimmedCurve, included into the generated class body.

/// One stretch of length 1.
std::vector<ParametricSegment> parametricSegments() const override;
