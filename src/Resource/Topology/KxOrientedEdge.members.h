// Hand-written members of KxOrientedEdge, included into the generated class
// body.

/// The kernel edge of EdgeElement, shared with its other users, or a
/// reversed copy of it when Orientation is false.
std::shared_ptr<TopoDS_Edge> ocEdge(ocMemoizer& memoizer) const override;
