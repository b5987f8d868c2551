// Hand-written members of KxUnit, included into the generated select body:
// the SI conversion of the unit the select refers to.

/// The factor of the derived or named unit held (their own operations); 1.0
/// for a monetary unit, NotSet or an empty reference.
double getSiConversionFactor() const;
/// The offset of the derived or named unit held; 0.0 otherwise.
double getSiConversionOffset() const;

/// A value given in the held unit, in SI: (value - offset) * factor.
double valueToSi(double value) const;
/// A value in SI, given in the held unit: the inverse of valueToSi.
double valueFromSi(double siValue) const;
