// Hand-written members of KxVertexPoint, included into the generated class
// body.

/// A kernel vertex at VertexGeometry's point, with the point tolerance as its
/// tolerance.
std::shared_ptr<TopoDS_Vertex> ocVertex(ocMemoizer& memoizer) const override;
