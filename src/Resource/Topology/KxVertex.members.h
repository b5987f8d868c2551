// Hand-written members of KxVertex, included into the generated class body.

/// The vertex as a solid-kernel vertex; empty when it cannot be built. Asked
/// through the memoizer, which builds each vertex once per conversion.
virtual std::shared_ptr<TopoDS_Vertex> ocVertex(ocMemoizer& memoizer) const;
