// Hand-written members of KxEdgeLoop, included into the generated class body:
// the points of its oriented edges, gathered edge after edge.

/// False as soon as one edge has no 2D form (the list then stays as it was),
/// and for a loop without edges.
bool boPoints2dGet(std::vector<zol::math::_2d::Point>& points, KxParams const& params) const override;
/// The points of all edges that give any; a point where two edges meet once.
std::vector<zol::math::_3d::Point> points3dGet(KxParams const& params) const override;
