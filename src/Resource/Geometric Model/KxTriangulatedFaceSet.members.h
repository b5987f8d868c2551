// Hand-written members of KxTriangulatedFaceSet, included into the generated
// class body.

/// A copied face set brings along its styled item and its texture maps.
void copyCompanions(KxBase const& copy, KxCopySettings& settings) const override;
