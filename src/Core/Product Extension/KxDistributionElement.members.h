// Hand-written members of KxDistributionElement, included into the generated
// class body: ports attached through KxRelConnectsPortToElement count beside
// the nested ones.

/// The element's connections through its nested ports, then through the
/// ports attached to it (HasPorts), this element itself left out.
std::vector<std::shared_ptr<KxElement const>> getConnections() const override;

/// The nested distribution ports, then the distribution ports attached to the
/// element (plain ports are left out). The non-const form stays the nested
/// ports only.
std::vector<std::shared_ptr<shared::buildingserviceelements::KxDistributionPort const>> getDistributionPorts() const override;
