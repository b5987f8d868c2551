// Hand-written members of KxEdge, included into the generated class body: the
// points along an edge and its solid-kernel edge.
//
// The point operations walk the edge from EdgeStart to EdgeEnd when `forward`,
// else from EdgeEnd to EdgeStart, and append to `points`, leaving out a first
// point that repeats the list's last one within the point tolerance, so that
// an edge loop gathers a point where two edges meet once. They read the
// vertices as vertex points with a geometry; others are reported.

/// The 2D points from start to end; false, with `points` unchanged, when a
/// vertex point is not two-dimensional or the edge cannot be walked.
virtual bool getPoints2d(std::vector<zol::math::_2d::Point>& points, bool forward, KxParams const& params) const;
/// The same in 3D; nothing appended when the edge cannot be walked.
virtual void getPoints3d(std::vector<zol::math::_3d::Point>& points, bool forward, KxParams const& params) const;

/// The edge as a solid-kernel edge; empty when it cannot be built. Asked
/// through the memoizer, which builds each edge once per conversion.
virtual std::shared_ptr<TopoDS_Edge> ocEdge(ocMemoizer& memoizer) const;
