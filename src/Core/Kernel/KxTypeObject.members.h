// Hand-written members of KxTypeObject, included into the generated class body.

/// Appends the set to HasPropertySets (once per set). A second set under a
/// Name that a property set of this type already has is reported, since
/// lookups by name will only ever find the first; it is added all the same.
template <typename T>
void addPropertySet(std::shared_ptr<T> set);

/// Types `object` by this type object: adds it to the relationship named by
/// Types, or, when that is gone, to a new KxRelDefinesByType made in `data`
/// (new GlobalId, this type as RelatingType) and handed once to `onCreate`.
/// The object's IsTypedBy then names that relationship; a relationship that
/// typed it before keeps listing it.
std::shared_ptr<KxRelDefinesByType> IsTypedByConnect(Data& data, KxObject& object,
                                                     std::function<void(KxRelDefinesByType&)> onCreate);
