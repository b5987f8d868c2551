// Hand-written members of KxConversionBasedUnit, included into the generated class body.

/// The number of the ConversionFactor's ValueComponent (1.0 when it holds no
/// number) times the SI factor of its UnitComponent, so units may be
/// chained (yard on foot on metre). Without ConversionFactor, or when the
/// chain leads back to this unit: reports "Invalid unit" and answers 1.0.
double getSiConversionFactor() const override;
/// The SI offset of the ConversionFactor's UnitComponent; the value plays no
/// part. Without ConversionFactor, or in a circle: "Invalid unit", 0.0.
double getSiConversionOffset() const override;
