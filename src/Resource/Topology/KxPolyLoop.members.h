// Hand-written members of KxPolyLoop, included into the generated class body:
// a loop made from plain points, its points, drawing, box and transformation.
//
// A poly loop counts as two- or three-dimensional by the dimension of its
// first point. Entries of Polygon without a point are reported and passed
// over by every operation that walks the points.

/// A loop through new cartesian points at the given points, in order.
explicit KxPolyLoop(std::vector<zol::math::_2d::Point> const& points);
explicit KxPolyLoop(std::vector<zol::math::_3d::Point> const& points);

/// Replaces Polygon by new cartesian points at the given points, in order:
/// two-dimensional ones (z = 0) from 2D points, three-dimensional ones from
/// 3D points. The old points are let go, never changed.
void vPolygonSet(std::vector<zol::math::_2d::Point> const& points);
void vPolygonSet(std::vector<zol::math::_3d::Point> const& points);

/// Whether the first point has this dimension; false for an empty Polygon.
bool wasPolygonSetFromPointsOfDimension(int dimension) const;

/// (x, y) of every point, for a two-dimensional loop only.
bool boPoints2dGet(std::vector<zol::math::_2d::Point>& points, KxParams const& params) const override;
/// The stored coordinates of every point, whatever their dimension.
std::vector<zol::math::_3d::Point> points3dGet(KxParams const& params) const override;

/// One polygon without a surface draw type, in 2D or 3D as the loop is.
void draw(KxDrawParams const& params) const override;
/// Polygon becomes new points at the moved places: two-dimensional ones when
/// the loop is and the matrix keeps the plane z = 0, else three-dimensional.
/// The previous points are not changed, so whoever shares them keeps them
/// where they are; a point repeated in the loop stays one point.
void transform(zol::math::_3d::Matrix const& matrix) override;
/// The same within a transform call over several loops: the loop is moved
/// once, and a point it shares with loops moved before becomes the same new
/// point they received.
void transform(zol::math::_3d::Matrix const& matrix, support::MoveOnce& once);
/// The box of the points; none for a loop without points.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
