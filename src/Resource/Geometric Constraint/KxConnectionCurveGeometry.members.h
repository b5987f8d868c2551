// Hand-written members of KxConnectionCurveGeometry, included into the
// generated class body.

/// Draws the curve on the relating element, whichever kind it is, once; the
/// curve on the related element is never drawn.
void generate(KxGenerateParams& params) const override;
