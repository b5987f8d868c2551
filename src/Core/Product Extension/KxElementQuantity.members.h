// Hand-written members of KxElementQuantity, included into the generated
// class body: the property-set answers over its Quantities.

/// The first quantity of that exact Name; empty when none.
std::shared_ptr<KxBase const> getPropertyAsKxBase(std::string_view name) const override;
bool hasPropertyOrQuantity(std::string_view name) const override;
/// Deletes every quantity from `data` and empties Quantities; the element
/// quantity itself stays.
void deleteAllProperties(Data& data) override;

/// The presentation that the units library configures for "<Name>.<quantity
/// Name>", holding the quantity's value; the quantity's own presentation when
/// this set has no Name or nothing is configured; empty when the quantity has
/// none.
std::unique_ptr<zol::unit::QuantityPresentationBase> createQuantityPresentationFor(
    resource::quantity::KxPhysicalSimpleQuantity const& quantity) const;
