// Hand-written members of KxSpatialElement, included into the generated class
// body.

/// Generation: the products the element references, the products it contains
/// (while the parameters ask for contained elements), then the element itself.
void doGenerate(KxGenerateParams& params) const override;
