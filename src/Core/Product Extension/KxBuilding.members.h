// Hand-written members of KxBuilding, included into the generated class body.

/// The storeys the building's own aggregations list (not those of its
/// parts), ordered by Elevation: storeys without one first, equal ones in
/// the order met.
std::vector<std::shared_ptr<KxBuildingStorey>> storiesGet();
