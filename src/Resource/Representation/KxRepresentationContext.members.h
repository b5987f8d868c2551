// Hand-written members of KxRepresentationContext, included into the
// generated class body.

/// Whether representations in this context may be drawn now. A context class
/// that cannot tell reports it and lets them be drawn.
virtual bool generate(KxGenerateParams& params) const;
