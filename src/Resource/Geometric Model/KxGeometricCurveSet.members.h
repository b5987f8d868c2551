// Hand-written members of KxGeometricCurveSet, included into the generated
// class body.

/// Annotation, GeometricCurveSet.
zol::generate::draw::Representation representationGet() const override;
