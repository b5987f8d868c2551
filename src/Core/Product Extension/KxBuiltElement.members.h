// Hand-written members of KxBuiltElement, included into the generated class
// body.

/// The element's thickness: for a slab or a covering the Depth of its first
/// body extrusion; else the thickness of the first associated material layer,
/// layer set or layer set usage (the sum of its layers); else the first length
/// quantity named "Width" or "NominalWidth". Empty when none of them gives one.
std::optional<double> thickness() const;
