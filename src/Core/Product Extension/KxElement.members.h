// Hand-written members of KxElement, included into the generated class body.

/// Generation: the connection lines of the realizing-element connections this
/// element relates, each in its own host object and under this element's
/// placement; then the openings, whose body items stay in the sink's clip list
/// while the element itself (and its parts) are generated, so they are cut
/// out of everything the element draws.
void doGenerate(KxGenerateParams& params) const override;
