// Hand-written members of KxPlane, included into the generated class body.

/// A kernel plane on the axis system of Position; on the standard axis
/// system, with a report, when Position is not set.
std::shared_ptr<opencascade::handle<Geom_Surface>> ocSurface(ocMemoizer& memoizer) const override;
