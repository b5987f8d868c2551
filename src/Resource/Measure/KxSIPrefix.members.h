// Hand-written members of KxSIPrefix, included into the generated class body.

/// The prefix as a power of ten (MILLI 0.001, KILO 1000, ...); 1.0 for a
/// value that is no enumerator.
double toValue() const;
