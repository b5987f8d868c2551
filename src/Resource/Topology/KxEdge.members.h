// Hand-written members of KxEdge, included into the generated class body.

/// The edge as a solid-kernel edge; empty when it cannot be built. Asked
/// through the memoizer, which builds each edge once per conversion.
virtual std::shared_ptr<TopoDS_Edge> ocEdge(ocMemoizer& memoizer) const;
