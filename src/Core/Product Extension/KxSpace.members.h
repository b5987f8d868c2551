// Hand-written members of KxSpace, included into the generated class body.

// --- Coverings -------------------------------------------------------------------

/// Adds `covering` to the relationship of the first entry of HasCoverings
/// when it still exists, else to a new one made in the space's own model with
/// a new GlobalId and this space as its relating end. Empty, with a report,
/// when the space belongs to no model.
std::shared_ptr<shared::buildingelements::KxRelCoversSpaces> coversSpacesConnect(
    std::shared_ptr<shared::buildingelements::KxCovering> covering);

/// Generation: the space boundaries that bound the space, then the space as a
/// spatial element.
void doGenerate(KxGenerateParams& params) const override;
