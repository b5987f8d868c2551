// Hand-written members of KxCompositeCurve, included into the generated class body.

/// Each segment's stretches in turn: a reparametrised segment one scalar
/// stretch of its ParamLength, any other segment the stretches of its parent
/// curve. Empty entries and segments without a parent curve add none.
std::vector<ParametricSegment> parametricSegments() const override;
