// Hand-written members of KxFaceBound, included into the generated class body:
// a bound made from plain points, and its loop's points as the bound uses
// them (reversed when Orientation is false).

/// A bound whose Bound is a new poly loop through the points, with the
/// given Orientation.
KxFaceBound(std::vector<zol::math::_2d::Point> const& points, bool orientation);
KxFaceBound(std::vector<zol::math::_3d::Point> const& points, bool orientation);

/// The loop's 2D points in the bound's direction; false, with `points`
/// unchanged, without a loop or when the loop has no 2D form.
bool getPoints2d(std::vector<zol::math::_2d::Point>& points, KxParams const& params) const;
/// The loop's 3D points in the bound's direction; none without a loop.
std::vector<zol::math::_3d::Point> getPoints3d(KxParams const& params) const;

/// The loop's box; none without a loop.
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
/// One polygon without a surface draw type: in 2D when the loop has a 2D
/// form, else in 3D.
void draw(KxDrawParams const& params) const override;
/// Moves the loop; a mirroring matrix also inverts Orientation, so that the
/// bound keeps its sense relative to the mirrored face.
void transform(zol::math::_3d::Matrix const& matrix) override;
/// The same within a transform call that moves each shared object once.
void transform(zol::math::_3d::Matrix const& matrix, support::MoveOnce& once);
