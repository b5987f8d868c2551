// Hand-written members of KxDimensionalExponents, included into the generated class body.

/// The seven exponents in attribute order.
DimensionalExponentValues valuesGet() const;
/// Sets all seven exponents from values in attribute order.
void valuesSet(DimensionalExponentValues const& values);
