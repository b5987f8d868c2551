// Hand-written members of KxPresentationLayerAssignment, included into the
// generated class body.

/// A layer called `name` with no items yet. Identifier and Description are
/// set only from non-empty texts: an empty text means "none", not "empty".
KxPresentationLayerAssignment(std::string const& name, std::string const& identifier, std::string const& description);
