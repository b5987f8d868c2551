// Hand-written members of KxSurfaceOfRevolution, included into the generated
// class body.

/// The kernel curve of SweptCurve (through the memoizer) revolved about
/// AxisPosition (the global z axis through the origin where it or its parts
/// are not set). A Position other than the identity is reported and not
/// applied; a missing curve or an axis of no length gives an empty result
/// with a report.
std::shared_ptr<opencascade::handle<Geom_Surface>> ocSurface(ocMemoizer& memoizer) const override;
