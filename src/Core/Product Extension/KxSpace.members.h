// Hand-written members of KxSpace, included into the generated class body.

/// Generation: the space boundaries that bound the space, then the space as a
/// spatial element.
void doGenerate(KxGenerateParams& params) const override;
