// Hand-written members of KxOffsetCurve, included into the generated class body.

/// Those of BasisCurve; none while it is not set.
std::vector<ParametricSegment> parametricSegments() const override;
