// Hand-written members of KxPcurve, included into the generated class body.

/// Those of ReferenceCurve; none while it is not set.
std::vector<ParametricSegment> parametricSegments() const override;
