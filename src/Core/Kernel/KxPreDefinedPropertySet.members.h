// Hand-written members of KxPreDefinedPropertySet, included into the
// generated class body.

/// Predefined property sets hold attributes, not properties: reported, empty.
std::shared_ptr<KxBase const> getPropertyAsKxBase(std::string_view name) const override;
