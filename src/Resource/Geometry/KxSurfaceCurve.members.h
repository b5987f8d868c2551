// Hand-written members of KxSurfaceCurve, included into the generated class body.

/// Those of Curve3D; none while it is not set.
std::vector<ParametricSegment> parametricSegments() const override;
