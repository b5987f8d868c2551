// Hand-written members of KxMaterialDefinition, included into the generated
// class body: the operations of PropertiesInterface<KxMaterialProperties>.
// A definition's property sets are exactly the live members of its
// HasProperties, found by a walk in set order; there is no index by name.

/// Makes this definition the set's Material, so the set leaves the
/// definition it belonged to and joins this one. The model is not touched: a
/// caller that made the set adds it to the model. An empty set is refused
/// with a report. Throws std::bad_weak_ptr, before anything changes, when no
/// shared pointer owns this definition.
void propertySetAdd(Data& data, std::shared_ptr<KxMaterialProperties> properties) override;
/// Detaches the first set of that exact Name and deletes it from the model;
/// false, with nothing changed, when no set has that name.
bool deletePropertySet(Data& data, std::string const& name) override;
/// The first live set, in set order, that the predicate accepts; empty when none does.
std::shared_ptr<KxMaterialProperties const> traversePropertySets(
    std::function<bool(KxMaterialProperties const&)> predicate) const override;
std::shared_ptr<KxMaterialProperties> traversePropertySetsNonConst(
    std::function<bool(KxMaterialProperties const&)> predicate) override;
/// The first set whose Name is set and equal to `name` byte for byte.
std::shared_ptr<KxMaterialProperties> getMaterialPropertiesNonConst(std::string const& name);
