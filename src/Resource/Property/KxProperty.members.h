// Hand-written members of KxProperty, included into the generated class body:
// the property's place in its property set as the units library sees it, and
// taking a property out of the model.

/// The Name of the first property set in PartOfPset that still exists and
/// has a Name that is set and not empty; no value when none qualifies.
std::optional<std::string> getPropertySetName() const;

/// A presentation of one value of this property: the one that the units
/// library configures for "<set name>.<Name>", holding the value's number,
/// or else the value's own presentation (empty for a value that is not
/// numeric). `setName`, when given, stands in for getPropertySetName().
std::unique_ptr<zol::unit::QuantityPresentationBase> createQuantityPresentationFor(
    resource::measure::KxValue const& value, std::optional<std::string> setName) const;

/// Takes the property out of every property set and complex property that
/// still lists it (a property set left empty is deleted too when
/// `deleteEmptySets` is true) and then out of the model. Answers whether the
/// model held the property. Throws std::bad_weak_ptr, with nothing changed,
/// when the property is not owned by a shared pointer.
bool deleteProperty(Data& data, bool deleteEmptySets);
