// Hand-written members of KxColour, included into the generated class body.

/// The colour as four bytes: an RGB colour specification by its components
/// (each times 255, truncated, its low eight bits), a predefined colour by
/// its name; opaque black for every other colour, an empty alternative and
/// NotSet.
zol::attr::Colour getColour() const;
