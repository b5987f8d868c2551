// Hand-written members of KxPolyline, included into the generated class body.
// Recorded drawing calls hand their point lists over through these.

// Writes the points into Points, reusing the KxCartesianPoint objects already
// referred to (changed in place, so other holders see the change) and making
// new ones only for missing places. A 2D point is held with z = 0 and
// dimension 2, a 3D point with dimension 3. `closed` appends a second
// reference to the first point object. Fewer than two points: report, Points
// left empty.
void setPoints(std::vector<zol::math::_2d::Point> const& points, bool closed);
void setPoints(std::vector<zol::math::_3d::Point> const& points, bool closed);

/// One scalar stretch as long as the polyline: the sum of the distances
/// between consecutive points, pairs with a missing point left out.
std::vector<ParametricSegment> parametricSegments() const override;

/// The horizontal unit direction perpendicular to the projection of
/// `xDirection` on the plane y = 0: `xDirection` crossed with the y axis and
/// normalised where it has a length. A vertical (or null) `xDirection` gives
/// the z axis; a null one is reported as well. Reads nothing of the polyline.
zol::math::_3d::Vector getNormalizedBoxZDirectionFor(zol::math::_3d::Vector const& xDirection) const;
