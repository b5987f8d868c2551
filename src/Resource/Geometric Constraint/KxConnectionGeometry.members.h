// Hand-written members of KxConnectionGeometry, included into the generated
// class body.

/// Draws this connection geometry into the generation run, where an element
/// generates the connection geometry of its connections. Nothing here: point
/// and volume connection geometry draw nothing.
virtual void generate(KxGenerateParams& params) const;
