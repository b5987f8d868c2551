// Hand-written members of KxNamedUnit, included into the generated class body:
// the conversion of every named unit to the SI unit of its quantity.

/// A value v given in this unit is (v - offset) * factor in the SI unit of
/// its quantity; this is the factor.
virtual double getSiConversionFactor() const = 0;
/// ... and this the offset (-273.15 for degree Celsius, 0 for a pure scale).
virtual double getSiConversionOffset() const = 0;

/// The unit's seven dimensional exponents: an SI unit's follow from its Name
/// (Dimensions is derived for it); any other named unit gives its
/// Dimensions, or no value while that is empty.
std::optional<DimensionalExponentValues> dimensionalExponentsGet() const;
