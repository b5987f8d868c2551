// Hand-written members of KxProduct, included into the generated class body.

/// The storey the product stands on: found up the aggregation of spatial
/// elements from the whole it is a part of, else from the spatial structure
/// that contains it, else (an opening) the storey of the element it voids.
/// A storey is not its own storey. Empty when none is found.
std::shared_ptr<productextension::KxBuildingStorey const> getStoreyContainedIn() const;
