// Hand-written members of KxFace, included into the generated class body: a
// face drawn as a polygon with holes, its box, its transformation and its
// indexed form within a polygonal face set.
//
// The outer bound is the bound whose class is KxFaceOuterBound itself; it is
// drawn and indexed first, wherever it stands in Bounds. Missing entries of
// Bounds are reported and passed over.

/// Point object addresses with the index their point has in a face set's list.
using PointIndices = std::unordered_map<resource::geometry::KxCartesianPoint const*, std::uint32_t>;

/// A face with one poly-loop bound per polygon: the first polygon is the
/// outer bound, the others its holes, each oriented to run against the outer
/// one whichever way its points were given.
explicit KxFace(std::vector<std::vector<zol::math::_2d::Point>> const& polygons);

/// The outer bound's box when there is one; else the union of the bounds'
/// boxes, which is the empty extent (a box holding nothing) when no bound has
/// one.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// The bounds as one polygon call, outer loop first: in 2D while all bounds
/// have a 2D form, else in 3D (2D loops at z = 0). A face with two outer
/// bounds, or with several bounds and none outer, is reported and not drawn.
void draw(KxDrawParams const& params) const override;
/// Moves every bound.
void transform(zol::math::_3d::Matrix const& matrix) override;
/// The same within a transform call that moves each shared object once.
void transform(zol::math::_3d::Matrix const& matrix, support::MoveOnce& once);

/// The face as indices into `points`: each point object met for the first
/// time is appended to `points` at `nextIndex`, which then grows by one, and
/// recorded in `indices`; a point object met before gives its recorded index.
/// Bounds are walked in their direction. None when a bound is not a poly loop.
virtual std::optional<zol::generate::draw::PolygonalFaceSetOpenGL::Face> generateIndexedFace(
    std::vector<zol::math::_3d::Point>& points, std::uint32_t& nextIndex, PointIndices& indices) const;
