// Hand-written members of KxMeasureValue, included into the generated select body.

/// The number held: a real-valued measure's value; a count as a double only
/// when countAsNumber is set; no value for a complex number, a descriptive
/// measure and NotSet.
std::optional<double> valueAsDoubleGet(bool countAsNumber = true) const;
/// Stores value in the held measure without changing the alternative: a
/// count takes it truncated toward zero. False, and nothing changed, for a
/// complex number, a descriptive measure and NotSet.
bool setDoubleValue(double value);
/// The held number presented in its measure's unit: the area through
/// KxAreaMeasure, every other alternative (count as a number, 0.0 where there
/// is no number) through helper::createQuantityPresentationFromValue, which
/// gives an empty pointer after a report for measures without a unit.
/// Throws "unit not registered" while the host has not registered the unit.
std::unique_ptr<zol::unit::QuantityPresentationBase> createQuantityPresentation() const;
