// Hand-written members of KxPropertySingleValue, included into the generated
// class body.

/// Fills NominalValue from a host value without changing the kind of value
/// it holds: a double goes in as a number when NominalValue holds a measure,
/// anything else as text in that value type's text form (tried as given,
/// then lower-cased). Answers whether NominalValue took the value; what it
/// did not take is reported and changes nothing. An empty optional or a host
/// value of a kind without text gives false silently.
bool setFromPropertyValue(zol::object::PropertyValue const& value);
