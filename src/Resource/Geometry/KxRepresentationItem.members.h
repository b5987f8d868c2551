// Hand-written members of KxRepresentationItem, included into the generated
// class body.

/// A copied item brings along the styled item that styles it.
void copyCompanions(KxBase const& copy, KxCopySettings& settings) const override;
