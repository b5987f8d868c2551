// Hand-written members of KxDerivedMeasureValue, included into the generated select body.

/// The number held: a real-valued measure's value, the integer count rate as
/// a double; no value for a compound plane angle (its decimal degrees are
/// KxCompoundPlaneAngleMeasure::angleMeasure) and NotSet.
std::optional<double> valueAsDoubleGet() const;
/// Stores value in the held measure without changing the alternative: the
/// integer count rate takes it truncated toward zero within 32 bits (held at
/// the nearest end of that range beyond it). False, and nothing changed, for
/// a compound plane angle and NotSet.
bool setDoubleValue(double value);
