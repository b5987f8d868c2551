// Hand-written members of KxPropertySetDefinition, included into the
// generated class body: what every kind of property-set definition answers.

/// Removes the properties (or quantities) of this set, deleting from the
/// model those that nothing else lists. Nothing for a plain definition.
virtual void deleteAllProperties(Data& data);
/// Whether the set has a property (or quantity) of that exact name.
virtual bool hasPropertyOrQuantity(std::string_view name) const;
/// The property (or quantity) of that exact name; empty when none. The kinds
/// of set that hold properties answer it; a plain definition has none.
virtual std::shared_ptr<KxBase const> getPropertyAsKxBase(std::string_view name) const;

/// Takes this set out of the model's relationships: type objects drop it,
/// relationships that carried only this set are emptied at both ends and
/// deleted from `data`, lists of sets lose it; then its orphaned properties
/// go. The set itself stays in the model.
void deletePset(Data& data);
