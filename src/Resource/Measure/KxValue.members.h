// Hand-written members of KxValue, included into the generated select body.

/// The number held: that of a measure value or derived measure value (an
/// integer count rate widened to double), that of a simple value only when it
/// is an IfcReal; no value for every other value and for NotSet.
std::optional<double> valueAsDoubleGet() const;
