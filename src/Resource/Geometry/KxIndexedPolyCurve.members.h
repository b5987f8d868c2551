// Hand-written members of KxIndexedPolyCurve, included into the generated class body.

/// The points of a curve given by segments, with one flag per point: true
/// when an arc segment produced the point, false for a line segment.
template <typename Point>
struct PointsWithEdgeInformation {
  std::vector<Point> points;
  std::vector<bool> isArcEdge;
};

/// Whether the curve's points, read without segments, close on themselves:
/// at least three points and the last exactly equal to the first. Takes the
/// Points list resolved as 2D or 3D points (exactly one of them is expected;
/// with both the 2D list is used). Reports, and still answers, when called
/// for a curve with Segments or without exactly one point list.
bool isPointsClosed(std::optional<std::vector<zol::math::_2d::Point>> const& points2d,
                    std::optional<std::vector<zol::math::_3d::Point>> const& points3d) const;

/// Walks the segments over the point list and joins them into one list of
/// points: a line segment adds the points of its indices, an arc segment the
/// points of the arc through its three points, discretised as
/// the curve discretisation of `params` says. Each segment after the first leaves out its first
/// point, which is the joint with its predecessor. An index outside the point
/// list is refused with a report and its segment adds nothing; a segment that
/// does not start where its predecessor ended is reported (when reports are
/// enabled) and still used. Neither closes the list nor removes repeated points.
template <typename Point>
static PointsWithEdgeInformation<Point> getPolylineOrPolygonPointsFromSegments(
    std::vector<KxSegmentIndexSelect> const& segments, std::vector<Point> const& points, KxParams const& params);

/// Without Segments one scalar stretch counting the gaps between the points
/// (n - 1); with Segments one stretch per segment: a line of k indices k - 1,
/// an arc its absolute sweep angle (a plane angle). An arc whose indices or
/// points give no arc is reported and the whole result is empty. A segment
/// that holds no index list throws zol::exception.
std::vector<ParametricSegment> parametricSegments() const override;

// --- Writing the curve like a pen ------------------------------------------------
// startAt once, then lineTo and arcTo in any order (each relative to the last
// point), then at most one closeWithLine or closeWithArc. The pen writes a 2D
// point list; Segments stay absent while only lines are drawn and appear at
// the first arc, whose three points an ArcIndex names (start, the point at
// half the arc's sweep, end).

/// Begins a new 2D point list with the point; a list already there is
/// reported and replaced.
void startAt(zol::math::_2d::Point const& point);
/// Appends the last point moved by `vector` as a straight piece.
void lineTo(zol::math::_2d::Vector const& vector);
/// Appends the arc of at most half a circle with the radius from the last
/// point to the last point moved by `vector`, in the given sense. When no
/// such arc exists (the radius is less than half the distance, or the points
/// coincide) the piece is reported and drawn straight.
void arcTo(zol::math::_2d::Vector const& vector, double radius, bool counterClockwise);
/// Closes the curve with a straight piece back to the first point.
void closeWithLine();
/// Closes the curve with an arc back to the first point, as arcTo builds it.
void closeWithArc(double radius, bool counterClockwise);

/// Replaces Points and Segments by a 3D polyline through the points whose
/// inner corners are rounded by tangent arcs of the radius (a radius of 0
/// keeps the corners). A fillet takes less than half of each leg: the radius
/// is cut to half the first leg and then halved up to four times; a corner
/// that still cannot be rounded is reported and gets the arc through the
/// corner itself. Without points nothing changes (reported).
void setRounded(double radius, std::vector<zol::math::_3d::Point> const& points);

// --- Reading the curve back ------------------------------------------------------

/// The curve as a one-loop 2D profile, with one arc flag per point when it has
/// Segments and the single flag false without. None for a curve that is not
/// 2D, has no point list, or is asked for trimming or reversal (reported).
std::optional<zol::generate::draw::Profile2D> closed2dCurveWithEdgeInformation(KxParams const& params,
                                                                               std::optional<KxTrimmingSelect> trim1,
                                                                               std::optional<KxTrimmingSelect> trim2,
                                                                               bool reverse) const;
/// The points of the profile's loop. Trimming and reversal are refused.
std::optional<std::vector<zol::math::_2d::Point>> curve2d(KxParams const& params,
                                                           std::optional<KxTrimmingSelect> trim1,
                                                           std::optional<KxTrimmingSelect> trim2,
                                                           bool reverse) const override;
/// A closed curve's 2D outline without the repeated start point.
std::optional<std::vector<zol::math::_2d::Point>> closedCurve2dGet(KxParams const& params) const override;
/// The walked points in space (2D points at z = 0). Trimming and reversal are
/// refused with an empty list.
std::vector<zol::math::_3d::Point> curveGet(KxParams const& params, std::optional<KxTrimmingSelect> trim1,
                                            std::optional<KxTrimmingSelect> trim2, bool reverse) const override;
/// A 2D list, or a 3D list whose every z is within the point tolerance of 0.
bool is2d() const override;
/// With Segments: the first segment starts where the last one ends (empty
/// Segments give an empty curve, which is not closed). Without: the points
/// close on themselves.
bool isClosed(KxParams const& params) const override;

/// A closed curve as one polygon loop drawn as an outline (draw type 2), an
/// open one as a polyline.
void draw(KxDrawParams const& params) const override;
/// Moves the points. A 2D list that the matrix lifts out of its plane is
/// replaced by a 3D list; the segments keep their indices.
void transform(zol::math::_3d::Matrix const& matrix) override;

private:
/// Whether the pen may extend the curve: a 2D point list with points.
bool canCallLineOrArcTo() const;
/// The fillet of the corner P1 between the legs P0-P1 and P1-P2: the tangent
/// point on P1-P2, the arc's point nearest the corner, the tangent point on P0-P1.
std::array<zol::math::_3d::Point, 3> getArcCurvePoints(double radius, zol::math::_3d::Point const& p0,
                                                       zol::math::_3d::Point const& p1,
                                                       zol::math::_3d::Point const& p2) const;
/// Whether `segment` begins at the last index of `previous`. A segment
/// holding no index list throws zol::exception; an empty line index begins
/// or ends nowhere.
static bool beginsAtEndOf(KxSegmentIndexSelect const& segment, KxSegmentIndexSelect const& previous);
void drawCurveContainingSegments(KxDrawParams const& params) const;
void drawPolylineFromCartesianPointList(KxDrawParams const& params) const;
