// Hand-written members of KxBuildingStorey, included into the generated class
// body: the neighbouring storeys of the same aggregation.

/// The nearest other storey of the same parent lying strictly higher than this
/// one (by the z of the absolute placement origin; no placement counts as 0).
/// Among storeys at the same distance the first met wins. Empty when none.
std::shared_ptr<KxBuildingStorey const> getStoreyAbove() const;
/// The same, strictly lower.
std::shared_ptr<KxBuildingStorey const> getStoreyBelow() const;

/// The z of the origin of this storey's absolute placement: the placement
/// chain composed from the outermost frame in; 0 without a placement.
double absoluteElevation() const;
