// Hand-written members of KxSpaceBoundarySelect, included into the generated
// select body.

/// The space or external spatial element held, sharing its ownership; empty
/// for NotSet or an alternative without an object.
std::shared_ptr<KxSpatialElement const> getSpatialElement() const;
