// Hand-written members of KxObjectPlacement, included into the generated class
// body: the placement's matrix through its chain of PlacementRelTo.

/// The placement's matrix. With `relativeOnly` it is the placement relative
/// to its PlacementRelTo; otherwise the absolute one: this placement's own
/// matrix, then its PlacementRelTo's, and so on to the root of the chain. A
/// chain that comes back to a placement already on it is reported and cut
/// there, so the evaluation always ends.
virtual zol::math::_3d::Matrix placementGet(bool relativeOnly) const;

protected:
/// The matrix of this placement relative to its PlacementRelTo: the identity
/// here; each kind of placement answers its own.
virtual zol::math::_3d::Matrix relativeMatrixGet() const;

public:
