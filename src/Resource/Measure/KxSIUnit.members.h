// Hand-written members of KxSIUnit, included into the generated class body.

/// The prefix's factor (1 without prefix), squared for SQUARE_METRE and
/// cubed for CUBIC_METRE; GRAM divides it by 1000, since the SI unit of mass
/// is the kilogram. UnitType and Dimensions play no part.
double getSiConversionFactor() const override;
/// -273.15 for DEGREE_CELSIUS, whatever the prefix; 0 for every other name.
double getSiConversionOffset() const override;

/// The dimensional exponents of the SI unit of that name (METRE length 1,
/// NEWTON length 1, mass 1, time -2, RADIAN none, ...).
static DimensionalExponentValues dimensionsForName(KxSIUnitName name);
