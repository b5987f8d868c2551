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
/// `discretization` says. Each segment after the first leaves out its first
/// point, which is the joint with its predecessor. An index outside the point
/// list is refused with a report and its segment adds nothing; a segment that
/// does not start where its predecessor ended is reported (when reports are
/// enabled) and still used. Neither closes the list nor removes repeated points.
template <typename Point>
static PointsWithEdgeInformation<Point> getPolylineOrPolygonPointsFromSegments(
    std::vector<KxSegmentIndexSelect> const& segments, std::vector<Point> const& points,
    zol::math::CurveDiscretization const& discretization);

/// Without Segments one scalar stretch counting the gaps between the points
/// (n - 1); with Segments one stretch per segment: a line of k indices k - 1,
/// an arc its absolute sweep angle (a plane angle). An arc whose indices or
/// points give no arc is reported and the whole result is empty. A segment
/// that holds no index list throws zol::exception.
std::vector<ParametricSegment> parametricSegments() const override;
