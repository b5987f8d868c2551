// Hand-written members of KxSpiral, included into the generated class body.

/// Not available yet: reported, none.
std::vector<ParametricSegment> parametricSegments() const override;
