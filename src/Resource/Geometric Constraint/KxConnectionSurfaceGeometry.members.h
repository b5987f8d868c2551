// Hand-written members of KxConnectionSurfaceGeometry, included into the
// generated class body.

/// The surface on the relating element, whichever kind it is, sharing
/// ownership with the attribute; empty while it holds none. The surface on
/// the related element is never consulted.
std::shared_ptr<resource::geometry::KxRepresentationItem const> getRepresentationItem() const;

/// Draws the surface on the relating element once; the surface on the
/// related element is never drawn.
void generate(KxGenerateParams& params) const override;
