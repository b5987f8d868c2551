// Hand-written members of KxMaterialProperties, included into the generated
// class body: the operations of PropertyInterface<KxProperty> over the
// Properties list of its extended-properties part.

/// The Properties list itself, not a copy.
std::vector<std::shared_ptr<resource::property::KxProperty>> const& getProperties() const override;
/// Takes the first property of that exact Name out of the list, every
/// occurrence of it (it stays in the model); true exactly when one was taken.
bool deleteProperty(std::string const& name) override;
/// Appends the property unless the list already holds it; empty is ignored.
void addProperty(std::shared_ptr<resource::property::KxProperty> property) override;
