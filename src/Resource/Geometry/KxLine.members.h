// Hand-written members of KxLine, included into the generated class body.

/// One stretch of length 1: the parameter counts multiples of Dir.
std::vector<ParametricSegment> parametricSegments() const override;
