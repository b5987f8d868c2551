// Hand-written members of KxClassification, included into the generated class body.

/// Writes `date` into EditionDate as the IFC date text, switching it on when
/// unset. A date that has no such text (an invalid one) leaves EditionDate as
/// it was.
void setEditionDate(zol::datetime::DateTime const& date);
/// EditionDate read back as a date with the same text form: no value when
/// EditionDate is unset or holds a text that is no date.
std::optional<zol::datetime::DateTime> getEditionDate() const;
