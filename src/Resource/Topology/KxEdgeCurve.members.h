// Hand-written members of KxEdgeCurve, included into the generated class body:
// the points and the solid-kernel edge of an edge along a curve.
//
// SameSense false means the edge runs from EdgeStart to EdgeEnd against the
// curve's own sense; both the points and the kernel edge follow that.

/// The curve's 2D points between the two vertex points; false when either
/// point or the curve is not two-dimensional or the curve gives none.
bool getPoints2d(std::vector<zol::math::_2d::Point>& points, bool forward, KxParams const& params) const override;
/// The curve's 3D points between the two vertex points.
void getPoints3d(std::vector<zol::math::_3d::Point>& points, bool forward, KxParams const& params) const override;
/// The kernel curve between the two vertices, or the whole curve when they
/// are one; reversed when SameSense is false.
std::shared_ptr<TopoDS_Edge> ocEdge(ocMemoizer& memoizer) const override;
