// Hand-written members of KxConic, included into the generated class body.

/// One turn, measured as a plane angle.
std::vector<ParametricSegment> parametricSegments() const override;
