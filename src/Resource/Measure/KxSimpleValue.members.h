// Hand-written members of KxSimpleValue, included into the generated select body.

/// The number of a Real; no value for every other alternative (integers and
/// time stamps included) and for NotSet.
std::optional<double> valueAsDoubleGet() const;
/// Stores value in a Real; false, and nothing changed, for every other alternative.
bool setDoubleValue(double value);
/// True exactly for a Real.
bool hasQuantityPresentation() const;
/// A Real presented as a dimensionless number (the unit of KxNumericMeasure);
/// an empty pointer for every other alternative. Throws "unit not
/// registered" while the host has not registered that unit.
std::unique_ptr<zol::unit::QuantityPresentationBase> createQuantityPresentation() const;
