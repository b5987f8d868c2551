// Hand-written members of KxValue, included into the generated select body.

/// The number held: that of a measure value or derived measure value (a
/// count and an integer count rate as doubles), that of a simple value only
/// when it is a Real; no value for every other value and for NotSet.
std::optional<double> valueAsDoubleGet() const;
/// Stores value through the held select's setDoubleValue (a simple value
/// only when it is a Real); false for NotSet. The alternative never changes.
bool setDoubleValue(double value);

/// True for every measure value and derived measure value (also when the
/// inner select holds nothing), for a simple value when it is a Real.
/// A true answer does not promise a presentation: see createQuantityPresentation.
bool hasQuantityPresentation() const;
/// The held number presented in its measure's unit; an empty pointer for
/// NotSet and for measures without a unit (those after a report). Throws
/// "unit not registered" while the host has not registered the unit.
std::unique_ptr<zol::unit::QuantityPresentationBase> createQuantityPresentation() const;

/// The value as the host's property value: a number as a double (no unit
/// applied), a boolean as a bool, everything else with a text form as that
/// text; a default property value for NotSet and values without text.
zol::object::PropertyValue getAsPropertyValue() const;
/// Takes a property value into the held value without changing the
/// alternative: a double through setDoubleValue, a bool into a boolean simple
/// value, a text through setValueOnTypeFromString. What does not fit is
/// reported and changes nothing.
void updateValueFromPropertyValue(zol::object::PropertyValue const& value);
