// Hand-written members of KxCompositeCurve, included into the generated class body.
//
// The segments' point lists are joined end to end: a segment that starts
// where the last ended gives up its first point; one that does not is
// reported and kept whole, gap and all. Points are equal when every
// coordinate is within the point tolerance.

/// Each segment's stretches in turn: a reparametrised segment one scalar
/// stretch of its ParamLength, any other segment the stretches of its parent
/// curve. Empty entries and segments without a parent curve add none.
std::vector<ParametricSegment> parametricSegments() const override;

/// Whether the last segment ends where the first starts. Transitions marked
/// DISCONTINUOUS before the last segment are reported on the way.
bool isClosed(KxParams const& params) const override;
/// Whether every parent curve is 2D (missing segments and parents reported
/// and passed over); false without segments.
bool is2d() const override;
/// The 2D outline once around, its closing point left out; none unless the
/// curve is 2D and closed.
std::optional<std::vector<zol::math::_2d::Point>> closedCurve2dGet(KxParams const& params) const override;
/// The joined 2D points; none for a curve that is not 2D. Trimming and
/// reversing a composite curve from outside are refused with a report.
std::optional<std::vector<zol::math::_2d::Point>> curve2d(KxParams const& params, std::optional<KxTrimmingSelect> trim1,
                                                          std::optional<KxTrimmingSelect> trim2,
                                                          bool reverse) const override;
/// The joined 3D points; trimming and reversing refused as for curve2d.
std::vector<zol::math::_3d::Point> curveGet(KxParams const& params, std::optional<KxTrimmingSelect> trim1,
                                           std::optional<KxTrimmingSelect> trim2, bool reverse) const override;

private:
/// The segments' points joined; with `omitLast` the closing point, which
/// repeats the first, is left out (and a curve that is not closed is
/// reported).
template <typename Point>
std::vector<Point> curvePrivate(KxParams const& params, bool omitLast) const;
/// Reports every segment but the last that is missing or DISCONTINUOUS.
void assertThatAllSegmentsButTheLastOneHaveContinuousTransistion() const;

public:
