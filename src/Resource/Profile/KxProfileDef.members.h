// Hand-written members of KxProfileDef, included into the generated class body.

/// The profile's curve as a solid-kernel curve; empty when it cannot be built.
/// Asked through the memoizer, which builds each once per conversion.
virtual std::shared_ptr<opencascade::handle<Geom_Curve>> ocCurve(ocMemoizer& memoizer) const;
