// Hand-written members of KxContextDependentUnit, included into the generated class body.

/// A context-dependent unit has no defined relation to SI: reports
/// "Unknown unit" and answers 1.0.
double getSiConversionFactor() const override;
/// Reports "Unknown unit" and answers 0.0.
double getSiConversionOffset() const override;
