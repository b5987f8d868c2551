// Hand-written members of KxCylindricalSurface, included into the generated
// class body.

/// A kernel cylinder of Radius about the z axis of Position (of the global
/// system when Position is not set); empty, with a report, when the kernel
/// refuses the radius.
std::shared_ptr<opencascade::handle<Geom_Surface>> ocSurface(ocMemoizer& memoizer) const override;
