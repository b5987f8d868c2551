// Hand-written members of KxTypeObject, included into the generated class body.

/// Appends the set to HasPropertySets (once per set). A second set under a
/// Name that a property set of this type already has is reported, since
/// lookups by name will only ever find the first; it is added all the same.
template <typename T>
void addPropertySet(std::shared_ptr<T> set);
