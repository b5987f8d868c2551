// Hand-written members of KxExternalSpatialElement, included into the
// generated class body.

/// Generation: the space boundaries that bound the element, then the element
/// as a spatial element.
void doGenerate(KxGenerateParams& params) const override;
