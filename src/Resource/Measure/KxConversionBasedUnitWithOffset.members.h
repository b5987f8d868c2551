// Hand-written members of KxConversionBasedUnitWithOffset, included into the generated class body.

/// The base unit's offset expressed in this unit, plus ConversionOffset:
/// a / F + ConversionOffset with a the SI offset of the ConversionFactor's
/// UnitComponent and F this unit's own SI factor (5/9 of degree Celsius with
/// ConversionOffset 32 gives -459.67). The factor is the conversion-based
/// unit's. Without ConversionFactor, in a circle, or when a non-zero a meets
/// a factor of zero: reports "Invalid unit" and answers 0.0.
double getSiConversionOffset() const override;
