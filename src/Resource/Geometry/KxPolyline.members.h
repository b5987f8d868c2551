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

/// One scalar stretch of one unit per segment: n - 1 for n entries of
/// Points (a missing point still holds its place), 0 below two.
std::vector<ParametricSegment> parametricSegments() const override;

/// The horizontal unit direction perpendicular to the projection of
/// `xDirection` on the plane y = 0: `xDirection` crossed with the y axis and
/// normalised where it has a length. A vertical (or null) `xDirection` gives
/// the z axis; a null one is reported as well. Reads nothing of the polyline.
zol::math::_3d::Vector getNormalizedBoxZDirectionFor(zol::math::_3d::Vector const& xDirection) const;

/// Closed when it has at least three entries and the last is the very point
/// object of the first (equal coordinates in two objects do not close it).
bool isClosed(KxParams const& params) const override;
/// Every point two-dimensional; false for no points.
bool is2d() const override;
/// An indexed poly-curve through the same points, without segments.
std::shared_ptr<KxIndexedPolyCurve> getAsIndexedPolyCurve(KxParams const& params) const override;
/// The points once around: a closed polyline without its repeated last point.
std::optional<std::vector<zol::math::_2d::Point>> closedCurve2dGet(KxParams const& params) const override;
/// The points, or the part between two trimming points on the polyline.
/// Trimming at one end only or by parameter is refused.
std::optional<std::vector<zol::math::_2d::Point>> curve2d(KxParams const& params,
                                                           std::optional<KxTrimmingSelect> trim1,
                                                           std::optional<KxTrimmingSelect> trim2,
                                                           bool reverse) const override;
std::vector<zol::math::_3d::Point> curveGet(KxParams const& params, std::optional<KxTrimmingSelect> trim1,
                                            std::optional<KxTrimmingSelect> trim2, bool reverse) const override;
/// Two points: the unbounded line through them; more: a degree-1 B-spline
/// through every point.
std::shared_ptr<opencascade::handle<Geom_Curve>> ocCurve(ocMemoizer& memoizer) const override;

/// A closed polyline as one polygon loop, an open one as a polyline.
void draw(KxDrawParams const& params) const override;
/// Every distinct point object is replaced by a new one at its moved place,
/// so items sharing a point do not move with this polyline; a point object
/// named twice (first and last) is replaced by one new object at both places.
/// The points stay two-dimensional when the matrix keeps the plane z = 0 and
/// the first point is two-dimensional.
void transform(zol::math::_3d::Matrix const& matrix) override;
std::optional<zol::math::_3d::Extent> boundingBox(KxParams const& params) const override;
std::optional<zol::math::_2d::Extent> planarBox(KxParams const& params) const override;

private:
std::vector<zol::math::_2d::Point> curve2dPrivate(KxParams const& params, bool omitLastPoint, bool reverse) const;
static void collectPointsBetween(zol::math::_2d::Point const& trim1, zol::math::_2d::Point const& trim2,
                                 std::vector<zol::math::_2d::Point> const& points,
                                 std::vector<zol::math::_2d::Point>& out, bool reverse);
static void collectPointsBetween(zol::math::_3d::Point const& trim1, zol::math::_3d::Point const& trim2,
                                 std::vector<zol::math::_3d::Point> const& points,
                                 std::vector<zol::math::_3d::Point>& out, bool reverse);
/// The present points' coordinates in order; a missing entry is reported
/// from `site` and left out.
std::vector<zol::math::_3d::Point> presentPoints(reports::ReportSite const& site) const;

public:
