// Hand-written members of KxSurfaceOfLinearExtrusion, included into the
// generated class body.

/// The kernel curve of SweptCurve (through the memoizer) extruded along
/// ExtrudedDirection. A Position other than the identity is reported and not
/// applied; a missing curve or direction, or a direction of no length, gives
/// an empty result with a report.
std::shared_ptr<opencascade::handle<Geom_Surface>> ocSurface(ocMemoizer& memoizer) const override;
