// Hand-written members of KxDerivedUnit, included into the generated class body.

/// The product of each element's unit factor raised to the element's
/// exponent (kilonewton^1 metre^-2 gives 1000); 1.0 without elements. An
/// empty element, or one without a unit, contributes nothing.
double getSiConversionFactor() const;
/// Always 0.0: the offsets of the element units take no part.
double getSiConversionOffset() const;

/// The sum of each element's exponent times its unit's dimensional
/// exponents; no value when an element or its unit is missing or a unit's
/// exponents are unknown.
std::optional<DimensionalExponentValues> dimensionalExponentsGet() const;
