// Hand-written members of KxPropertySet, included into the generated class
// body: the set's answers about its properties and the operations of
// PropertyInterface<KxProperty>.

void deleteAllProperties(Data& data) override;
bool hasPropertyOrQuantity(std::string_view name) const override;
std::shared_ptr<KxBase const> getPropertyAsKxBase(std::string_view name) const override;

/// HasProperties, read-only: changes go through the two operations below,
/// which keep the properties' PartOfPset in step.
virtual std::vector<std::shared_ptr<resource::property::KxProperty>> const& getProperties() const override;
/// Takes the first property of that exact Name out of the set (it stays in
/// the model); answers whether the set is empty now, not whether one was found.
virtual bool deleteProperty(std::string const& name) override;
/// Appends the property unless the set already lists it; empty is ignored.
virtual void addProperty(std::shared_ptr<resource::property::KxProperty> property) override;
