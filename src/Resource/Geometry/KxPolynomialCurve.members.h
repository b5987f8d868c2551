// Hand-written members of KxPolynomialCurve, included into the generated class body.

/// Not available yet: reported, none.
std::vector<ParametricSegment> parametricSegments() const override;
