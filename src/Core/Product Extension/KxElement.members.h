// Hand-written members of KxElement, included into the generated class body.

// --- Connections, containment, openings and coverings ---------------------------

/// The elements at the far ends of the ports nested on this element: each
/// nested port's connections with their realizing elements, this element
/// itself left out; in the order of the nestings and their lists, an element
/// reached along several paths listed once per path.
virtual std::vector<std::shared_ptr<KxElement const>> getConnections() const;

/// Whether this element lies in `structure`: through its own containment,
/// walking up the spatial parents of the containing structure; without one,
/// wherever the element it is a part of (aggregation) lies. A cycle of
/// aggregations ends the walk with false.
bool isContainedInStructure(KxSpatialElement const& structure) const;

/// A new voiding relationship in `data`, with a new GlobalId, from this
/// element to `opening`; `onCreate` (may be empty) sees it with the element
/// set and the opening not yet. Both ends must be owned by shared pointers:
/// they are taken before anything is made, so std::bad_weak_ptr leaves the
/// model as it was.
std::shared_ptr<KxRelVoidsElement> hasOpeningsConnect(Data& data, KxFeatureElementSubtraction& opening,
                                                      std::function<void(KxRelVoidsElement&)> onCreate);

/// Adds `covering` to the first covering relationship of this element, or
/// to a new one made in the element's own model (with a new GlobalId, this
/// element as its relating end, then `onCreate`). Empty, with a report,
/// when the element belongs to no model.
std::shared_ptr<shared::buildingelements::KxRelCoversBldgElements> coversBldgElementsConnect(
    std::shared_ptr<shared::buildingelements::KxCovering> covering,
    std::function<void(std::shared_ptr<shared::buildingelements::KxRelCoversBldgElements> const&)> onCreate);

// --- Properties -------------------------------------------------------------------

/// The nominal value of the first single-value property "ThermalTransmittance"
/// of the element's own property sets; when they give none, of its type's.
std::optional<resource::measure::KxThermalTransmittanceMeasure> getThermalTransmittance() const;

/// Generation: the connection lines of the realizing-element connections this
/// element relates, each in its own host object and under this element's
/// placement; then the openings, whose body items stay in the sink's clip list
/// while the element itself (and its parts) are generated, so they are cut
/// out of everything the element draws.
void doGenerate(KxGenerateParams& params) const override;
