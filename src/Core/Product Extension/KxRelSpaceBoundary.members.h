// Hand-written members of KxRelSpaceBoundary, included into the generated
// class body.

/// Generation: the boundary in a host object of its own, its connection
/// geometry drawn (when the draw status lets it) in the placement of the
/// space it bounds.
void doGenerate(KxGenerateParams& params) const override;
