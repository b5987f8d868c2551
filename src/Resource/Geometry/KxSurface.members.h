// Hand-written members of KxSurface, included into the generated class body.

/// The surface as a solid-kernel surface; empty when it cannot be built. Asked
/// through the memoizer, which builds each surface once per conversion.
virtual std::shared_ptr<opencascade::handle<Geom_Surface>> ocSurface(ocMemoizer& memoizer) const;
