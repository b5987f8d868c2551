// KxIndexedPolyCurve: the closedness of a point list, the walk that joins
// line and arc segments into one point list, and the parameter range; the pen
// that writes outlines and the rounding of corners; reading the curve back as
// points and profiles, drawing and moving it.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "KxDrawInterface.h"
#include "KxParams.h"
#include "Resource/Geometric Model/KxCartesianPointList2D.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometry/KxGeometrySupport.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/2D/Arc.h"
#include "zol/Core/Math/LineSegment.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/CurveDiscretization.h"
#include "GeometryKernel/PointTolerance.h"
#include "zol/Core/Math/Epsilon.h"
#include "zol/Generate/Draw/DrawHelperFunctions.h"
#include "zol/Generate/Draw/DrawInterfaceBase.h"

namespace zol::kx::resource::geometry {
namespace {

namespace indexedPolyCurveTexts = reports::indexedpolycurve;

// Keeps a curve as a point list plus optional segments holding 1-based indices into it; without
// segments the points themselves are the polyline. Reading and drawing walk the segments through
// getPolylineOrPolygonPointsFromSegments, which gives one point list with a line-or-arc flag for
// each point. Writing starts with startAt, goes on with lineTo and arcTo and may end with a close
// method; these extend 2D lists only, and they change copies that are stored at the end.
// setRounded writes a whole 3D curve at once, and transform replaces the points but leaves the
// segments alone.
bool indexedPolyCurveSamePoint(math::_2d::Point const& a, math::_2d::Point const& b) {
  return a.x == b.x && a.y == b.y;
}
bool indexedPolyCurveSamePoint(math::_3d::Point const& a, math::_3d::Point const& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The ends must be exactly equal, and three points are the least: A, B, A closes, A, A does not.
// polyCurveDrawPoints compares with the point tolerance instead.
template <typename Point>
bool indexedPolyCurveListCloses(std::vector<Point> const& points) {
  return points.size() >= 3 && indexedPolyCurveSamePoint(points.front(), points.back());
}

/// The first and the last index of a segment; none for a segment without indices.
std::optional<std::int64_t> indexedPolyCurveFirstIndex(KxSegmentIndexSelect const& segment) {
  // This function and the next answer none for a segment of no kind, so that the joint check in
  // the walk can pass over it and leave the report to the switch. The OrThrow pair further down
  // throws for such a segment.
  switch (segment.type()) {
    case KxSegmentIndexSelect::Types::ArcIndex: return segment.ArcIndex().value().front();
    case KxSegmentIndexSelect::Types::LineIndex: {
      auto const& indices = segment.LineIndex().value();
      if (indices.empty()) return std::nullopt;
      return indices.front();
    }
    default: return std::nullopt;
  }
}
std::optional<std::int64_t> indexedPolyCurveLastIndex(KxSegmentIndexSelect const& segment) {
  switch (segment.type()) {
    case KxSegmentIndexSelect::Types::ArcIndex: return segment.ArcIndex().value().back();
    case KxSegmentIndexSelect::Types::LineIndex: {
      auto const& indices = segment.LineIndex().value();
      if (indices.empty()) return std::nullopt;
      return indices.back();
    }
    default: return std::nullopt;
  }
}

/// Appends the segment's points; the first is left out when the list already
/// has points, since it is the joint with the previous segment.
template <typename Point>
void indexedPolyCurveAppend(KxIndexedPolyCurve::PointsWithEdgeInformation<Point>& result,
                            std::vector<Point> const& segmentPoints, bool arc) {
  // The joint is dropped by its position, not by comparing points, which relies on the segments
  // being joined. Flags and points grow together, so flag i tells of the edge that ends at point
  // i, and the first point carries the flag of the first segment that gave any points. Two
  // segments of 2 and 3 points give 2 + 2 = 4 points.
  std::size_t const first = result.points.empty() ? 0 : 1;
  for (std::size_t i = first; i < segmentPoints.size(); ++i) {
    result.points.push_back(segmentPoints[i]);
    result.isArcEdge.push_back(arc);
  }
}

template <typename Point>
void indexedPolyCurveAppendLine(KxIndexedPolyCurve::PointsWithEdgeInformation<Point>& result,
                                KxLineIndex const& line, std::vector<Point> const& points) {
  auto const& indices = line.value();
  // Too few indices are only reported. A line with one valid index still adds its point to an
  // empty result, and adds nothing to a started one.
  if (indices.size() < 2) reports::report(indexedPolyCurveTexts::lineWithTooFewIndices);
  // The points are gathered apart from the result, so that a line with an invalid index is left
  // out whole and never in part.
  std::vector<Point> picked;
  if (!zol::generate::draw::select_at_offset1_indices(picked, points, indices)) {
    reports::report(indexedPolyCurveTexts::lineWithInvalidIndices);
    return;
  }
  indexedPolyCurveAppend(result, picked, false);
}

template <typename Point>
void indexedPolyCurveAppendArc(KxIndexedPolyCurve::PointsWithEdgeInformation<Point>& result, KxArcIndex const& arc,
                               std::vector<Point> const& points, math::CurveDiscretization const& discretization) {
  auto const picked = zol::generate::draw::select_at_offset1_indices(points, arc.value());
  if (!picked) {
    reports::report(indexedPolyCurveTexts::arcWithInvalidIndices);
    return;
  }
  // The order is start, a point on the way, end: the middle one settles which of the two arcs
  // between the ends is meant.
  auto const discretized = discretization.discretizeCircularArc((*picked)[0], (*picked)[1], (*picked)[2]);
  if (!discretized) {
    reports::report(indexedPolyCurveTexts::arcNotDiscretized);
    return;
  }
  // Too short a result is only reported; the append copes with it, since its loop simply runs once
  // or not at all.
  if (discretized->size() < 2) reports::report(indexedPolyCurveTexts::arcDiscretizedTooShort);
  indexedPolyCurveAppend(result, *discretized, true);
}

/// The points of the list in space, 2D points at z = 0.
std::vector<math::_3d::Point> indexedPolyCurveSpacePoints(geometricmodel::KxCartesianPointList const& list) {
  // A list of any other class gives no points and no report. For parametricSegments each arc index
  // is then out of range.
  std::vector<math::_3d::Point> points;
  if (auto const* flat = dynamic_cast<geometricmodel::KxCartesianPointList2D const*>(&list)) {
    for (auto const& p : flat->CoordList()) points.push_back({p.x, p.y, 0.0});
  } else if (auto const* space = dynamic_cast<geometricmodel::KxCartesianPointList3D const*>(&list)) {
    points = space->CoordList();
  }
  return points;
}

/// The absolute sweep of the arc through the three indexed points; none when
/// an index names no point or the points give no arc.
std::optional<double> indexedPolyCurveArcSweep(std::array<std::int64_t, 3> const& indices, std::vector<math::_3d::Point> const& points) {
  std::vector<math::_3d::Point> picked;
  for (auto const index : indices) {
    // The test must come before the cast: index 0 would give -1, which as an unsigned offset is
    // far past the end of the list.
    if (!support::indexInRange(index, points.size())) return std::nullopt;
    picked.push_back(points[static_cast<std::size_t>(index - 1)]);
  }
  // The arc is solved in two dimensions, so the three points first get a frame of their own plane.
  // Three points in one line span no such plane and have no arc.
  auto const plane = math::_3d::MatrixFactory::fromPoints(picked);
  if (!plane) return std::nullopt;
  auto const flat = plane->convert(picked);
  auto const arc = math::_2d::ArcFactory::fromThreePoints(flat[0], flat[1], flat[2]);
  if (!arc) return std::nullopt;
  // A clockwise arc has a negative sweep, but a parameter range needs its size only.
  return std::abs(arc->sweepAngle());
}

// --- The pen and the rounding of corners ---------------------------------------

namespace polyCurveTexts = reports::polycurve;
using PolyCurveFlatList = geometricmodel::KxCartesianPointList2D;
using PolyCurveSpaceList = geometricmodel::KxCartesianPointList3D;
using PolyCurveSegments = std::vector<KxSegmentIndexSelect>;

/// The curve's point list when it is exactly a 2D list, or exactly a 3D list.
PolyCurveFlatList* polyCurveFlatList(std::shared_ptr<geometricmodel::KxCartesianPointList> const& list) {
  // The null test comes first because typeid reads the object. The exact match is what makes the
  // static_cast valid, and it also means that a class derived from the 2D list counts as no list
  // here. The pointer returned is borrowed and lasts only as long as someone holds the list.
  if (!list || typeid(*list) != typeid(PolyCurveFlatList)) return nullptr;
  return static_cast<PolyCurveFlatList*>(list.get());
}
PolyCurveSpaceList* polyCurveSpaceList(std::shared_ptr<geometricmodel::KxCartesianPointList> const& list) {
  if (!list || typeid(*list) != typeid(PolyCurveSpaceList)) return nullptr;
  return static_cast<PolyCurveSpaceList*>(list.get());
}


std::shared_ptr<PolyCurveSpaceList> polyCurveNewSpaceList(std::vector<math::_3d::Point> const& points) {
  return std::make_shared<PolyCurveSpaceList>(points);
}

/// A new list in place of `old`, with its tags: a point list may be shared by
/// other curves, which must not move when this one is written or moved.
std::shared_ptr<PolyCurveFlatList> polyCurveReplacedFlatList(PolyCurveFlatList const& old,
                                                             std::vector<math::_2d::Point> coordinates) {
  auto list = std::make_shared<PolyCurveFlatList>();
  list->setCoordList(std::move(coordinates));
  list->setTagList(old.TagList());
  return list;
}

KxSegmentIndexSelect polyCurveLine(std::vector<std::int64_t> indices) { return KxLineIndex(std::move(indices)); }
KxSegmentIndexSelect polyCurveArc(std::int64_t a, std::int64_t b, std::int64_t c) {
  return KxArcIndex(std::vector<std::int64_t>{a, b, c});
}

/// The segments a curve gets at its first arc: one line over the points so
/// far, when there are at least two.
PolyCurveSegments polyCurveOpeningSegments(std::size_t pointCount) {
  PolyCurveSegments segments;
  // A single point gives no line, so a first arc right after startAt is itself the first segment,
  // [1, 2, 3]. Three points give the line [1, 2, 3], which ends at the index where the arc begins.
  if (pointCount < 2) return segments;
  std::vector<std::int64_t> all;
  for (std::size_t i = 1; i <= pointCount; ++i) all.push_back(static_cast<std::int64_t>(i));
  segments.push_back(polyCurveLine(std::move(all)));
  return segments;
}

/// A straight piece from index `from` to index `to`: the last line index
/// grows by `to`; after an arc, or with no segment yet, a new line index
/// [from, to] begins. A last segment that holds no index list throws.
void polyCurveContinueLine(PolyCurveSegments& segments, std::int64_t from, std::int64_t to) {
  // Here `from` matters only for a new line; when a line grows, its last index is taken to be
  // `from` already. The line [1, 2] continued to 3 becomes [1, 2, 3], while after the arc [3, 4,
  // 5] a piece to 6 adds the line [5, 6].
  if (segments.empty() || segments.back().type() == KxSegmentIndexSelect::Types::ArcIndex) {
    segments.push_back(polyCurveLine({from, to}));
    return;
  }
  segments.back().LineIndex().value().push_back(to);
}

/// The point halfway along the arc of at most half a circle with the radius
/// from start to end in the given sense; none when there is no such arc.
/// Halfway, not at a fixed angle: a point a fixed angle from the start lies
/// outside a shorter arc and would make the three points name the long arc.
std::optional<math::_2d::Point> polyCurveArcMiddle(math::_2d::Point const& start, math::_2d::Point const& end,
                                                   double radius, bool counterClockwise) {
  using math::_2d::ArcFactory;
  auto const arc = ArcFactory::fromTwoPointsRadiusDirectionAndLarge(
      start, end, radius, counterClockwise ? ArcFactory::CounterClockwise : ArcFactory::Clockwise, ArcFactory::Minor);
  // Ends 10 apart have no arc of radius 4, since the diameter is only 8. Callers then put a
  // straight piece in its place.
  if (!arc) return std::nullopt;
  return arc->point(arc->sweepAngle() / 2.0);
}

// A vector that cannot be normalised comes back unchanged, so two equal corners lead to a zero
// direction here and not to a failure.
math::_3d::Vector polyCurveUnit(math::_3d::Vector const& v) { return v.tryNormalized().value_or(v); }

bool polyCurveSameDirection(math::_3d::Vector const& a, math::_3d::Vector const& b) {
  // The point tolerance is a length, but these are unit vectors, so it is capped: with a tolerance
  // of 0.01 a turn of half a degree, about 0.0087 in one component, would pass as straight.
  double const tolerance = std::min(math::Epsilon::current().point(), 1e-4);
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

/// The point of the segment a-b nearest to c.
math::_3d::Point polyCurveNearestOnSegment(math::_3d::Point const& a, math::_3d::Point const& b,
                                           math::_3d::Point const& c) {
  math::LineSegment3d const segment{a, b};
  if (segment.isOnSegment(c)) return c;
  math::_3d::Vector const d = b - a;
  double const dd = d.dot(d);
  // Projects c onto the line through a and b. For a = (0, 0), b = (10, 0) and c = (4, 3) the
  // factor is 40 / 100, which gives the foot (4, 0). A segment with next to no length takes a as
  // the foot, which avoids dividing by almost zero.
  math::_3d::Point const foot = dd <= math::Epsilon::current().distance() ? a : a + d * (d.dot(c - a) / dd);
  if (segment.isOnSegment(foot)) return foot;
  // The foot lies beyond one of the ends, so the nearer end is the nearest point of the segment.
  return (foot - a).length() < (foot - b).length() ? a : b;
}

// --- Reading back -----------------------------------------------------------------


/// A closed point list (last point equal to the first) as one polygon loop
/// drawn as an outline; an open one as a polyline.
template <typename Point>
void polyCurveDrawPoints(std::vector<Point> const& points, KxDrawParams const& params) {
  if (points.size() < 2) {
    reports::report(polyCurveTexts::drawTooFewPoints);
    return;
  }
  bool const closed = geometrykernel::withinPointTolerance(points.front(), points.back());
  // A closed list repeats its first point, so four points are the least for three different
  // corners; A, B, A encloses nothing.
  if (closed && points.size() < 4) {
    reports::report(polyCurveTexts::drawClosedTooFewPoints);
    return;
  }
  // This pass over all the points runs only while assertions are enabled. It reports the first
  // repeated neighbour and stops looking; the drawing goes on either way.
  if (zol::assert::Assert::isEnabled()) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      if (geometrykernel::withinPointTolerance(points[i], points[i + 1])) {
        reports::report(polyCurveTexts::drawRepeatedPoint);
        break;
      }
    }
  }
  if (closed) {
    // The loop leaves out the repeated end point, so that the polygon names each corner once.
    std::vector<std::vector<Point>> loops{std::vector<Point>(points.begin(), points.end() - 1)};
    params->vPolygon(loops, zol::generate::draw::DrawInterfaceBase::SurfaceDrawType::Outline);
    return;
  }
  params->vPolyline(points);
}

std::optional<std::int64_t> polyCurveFirstIndexOrThrow(KxSegmentIndexSelect const& segment) {
  if (segment.type() == KxSegmentIndexSelect::Types::ArcIndex) return segment.ArcIndex().value().front();
  auto const& indices = segment.LineIndex().value();  // throws for a segment without index list
  if (indices.empty()) return std::nullopt;
  return indices.front();
}
std::optional<std::int64_t> polyCurveLastIndexOrThrow(KxSegmentIndexSelect const& segment) {
  if (segment.type() == KxSegmentIndexSelect::Types::ArcIndex) return segment.ArcIndex().value().back();
  auto const& indices = segment.LineIndex().value();
  if (indices.empty()) return std::nullopt;
  return indices.back();
}

}  // namespace

bool KxIndexedPolyCurve::isPointsClosed(std::optional<std::vector<math::_2d::Point>> const& points2d,
                                        std::optional<std::vector<math::_3d::Point>> const& points3d) const {
  // With segments the closedness lies in their indices and not in the order of the raw points, so
  // isClosed comes here only without them. The report does not stop the test.
  if (Segments()) reports::report(indexedPolyCurveTexts::closedWithSegments);
  // Equal has_value means that both lists were given or neither. With both the 2D list decides,
  // with neither the answer is false.
  if (points2d.has_value() == points3d.has_value()) reports::report(indexedPolyCurveTexts::closedWithoutOnePointList);
  if (points2d) return indexedPolyCurveListCloses(*points2d);
  if (points3d) return indexedPolyCurveListCloses(*points3d);
  return false;
}

// Takes the segments in their order; one that fails is reported and left out, and the walk goes on
// with the next. The line [1, 2, 3] followed by the arc [3, 4, 5], discretised into 9 points,
// gives 3 + 8 = 11 points, the last 8 flagged as arc.
template <typename Point>
KxIndexedPolyCurve::PointsWithEdgeInformation<Point> KxIndexedPolyCurve::getPolylineOrPolygonPointsFromSegments(
    std::vector<KxSegmentIndexSelect> const& segments, std::vector<Point> const& points, KxParams const& params) {
  auto const& discretization = params.curveDiscretization();
  PointsWithEdgeInformation<Point> result;
  bool const checkJoints = zol::assert::Assert::isEnabled();
  for (std::size_t i = 0; i < segments.size(); ++i) {
    KxSegmentIndexSelect const& segment = segments[i];
    if (checkJoints && i > 0) {
      // A segment without indices has no joint to check; it is reported below.
      auto const previousLast = indexedPolyCurveLastIndex(segments[i - 1]);
      auto const first = indexedPolyCurveFirstIndex(segment);
      // A gap between segments is only reported: the append still leaves out the first point of
      // this segment, so the edge runs from the old end to its second point.
      if (previousLast && first && *previousLast != *first) reports::report(indexedPolyCurveTexts::segmentsNotJoined);
    }
    switch (segment.type()) {
      case KxSegmentIndexSelect::Types::LineIndex:
        indexedPolyCurveAppendLine(result, segment.LineIndex(), points);
        break;
      case KxSegmentIndexSelect::Types::ArcIndex:
        indexedPolyCurveAppendArc(result, segment.ArcIndex(), points, discretization);
        break;
      default: reports::report(indexedPolyCurveTexts::segmentOfNoKind); break;
    }
  }
  return result;
}

// The template's body is visible in this source alone, so both point types are instantiated here
// for other translation units to link against.
template KxIndexedPolyCurve::PointsWithEdgeInformation<math::_2d::Point>
KxIndexedPolyCurve::getPolylineOrPolygonPointsFromSegments(std::vector<KxSegmentIndexSelect> const&,
                                                           std::vector<math::_2d::Point> const&, KxParams const&);
template KxIndexedPolyCurve::PointsWithEdgeInformation<math::_3d::Point>
KxIndexedPolyCurve::getPolylineOrPolygonPointsFromSegments(std::vector<KxSegmentIndexSelect> const&,
                                                           std::vector<math::_3d::Point> const&, KxParams const&);

std::vector<KxCurve::ParametricSegment> KxIndexedPolyCurve::parametricSegments() const {
  // The range is counted in segment parameters, not in length: a straight piece measures 1 for
  // each gap between neighbouring points, an arc its sweep angle.
  if (!Points()) return {};
  auto const points = indexedPolyCurveSpacePoints(*Points());
  if (!Segments()) {
    // Five points have 4 gaps. The size is unsigned, so 0 - 1 would wrap round to a huge number
    // without this test.
    double const gaps = points.size() < 2 ? 0.0 : static_cast<double>(points.size() - 1);
    return {{gaps, Scalar}};
  }
  std::vector<ParametricSegment> result;
  for (auto const& segment : *Segments()) {
    if (segment.type() == KxSegmentIndexSelect::Types::ArcIndex) {
      auto const sweep = indexedPolyCurveArcSweep(segment.ArcIndex().value(), points);
      // One invalid arc empties the whole result; with a piece left out, the entries would no
      // longer match the segments one to one.
      if (!sweep) {
        reports::report(reports::geometry::indexedPolyCurveInvalidArc);
        return {};
      }
      result.emplace_back(*sweep, PlaneAngle);
      continue;
    }
    // Throws for a segment that holds no index list.
    auto const& indices = segment.LineIndex().value();
    double const gaps = indices.size() < 2 ? 0.0 : static_cast<double>(indices.size() - 1);
    result.emplace_back(gaps, Scalar);
  }
  return result;
}

// --- The pen ------------------------------------------------------------------------

bool KxIndexedPolyCurve::canCallLineOrArcTo() const {
  // A true answer promises a 2D list with at least one point. The pen methods depend on it: they
  // use the list pointer and take front() or back() without testing again.
  if (!Points()) {
    reports::report(polyCurveTexts::noPointListToExtend);
    return false;
  }
  auto const* flat = polyCurveFlatList(Points());
  if (!flat) {
    reports::report(polyCurveTexts::notA2dCurve);
    return false;
  }
  // An empty list has no last point to draw from: it counts as no list.
  if (flat->CoordList().empty()) {
    reports::report(polyCurveTexts::noPointListToExtend);
    return false;
  }
  return true;
}

void KxIndexedPolyCurve::startAt(math::_2d::Point const& point) {
  // An existing list is reported and then replaced all the same.
  if (Points()) reports::report(polyCurveTexts::pointListExists);
  setPoints(std::make_shared<PolyCurveFlatList>(std::vector<math::_2d::Point>{point}));
}

void KxIndexedPolyCurve::lineTo(math::_2d::Vector const& vector) {
  if (!canCallLineOrArcTo()) return;
  // Borrowed from the curve's list: setPoints may free that list, so nothing may read this pointer
  // afterwards.
  auto* list = polyCurveFlatList(Points());
  auto segments = Segments();
  // Unset segments differ from an empty list of them. Unset, the points alone are the polyline,
  // and the new point extends it by itself; an empty list draws nothing, so there is no piece to
  // continue.
  if (segments && segments->empty()) {
    reports::report(polyCurveTexts::lineTo, polyCurveTexts::emptySegments);
    return;
  }
  auto coordinates = list->CoordList();
  auto const last = coordinates.back();
  coordinates.push_back(last + vector);
  // Indices are 1-based, so the new size is the index of the new point and n - 1 that of the point
  // drawn from.
  auto const n = static_cast<std::int64_t>(coordinates.size());
  // Changes are made on copies and stored at the end, so a segment that
  // throws leaves the curve as it was.
  if (segments) polyCurveContinueLine(*segments, n - 1, n);
  setPoints(polyCurveReplacedFlatList(*list, std::move(coordinates)));
  if (segments) setSegments(std::move(segments));
}

void KxIndexedPolyCurve::arcTo(math::_2d::Vector const& vector, double radius, bool counterClockwise) {
  if (!canCallLineOrArcTo()) return;
  auto* list = polyCurveFlatList(Points());
  auto coordinates = list->CoordList();
  auto segments = Segments();
  // A bare point list can only say straight lines, so the first arc forces segments on the curve.
  // With two points so far they open with the line [1, 2]; middle and end become points 3 and 4,
  // and the arc is [2, 3, 4].
  if (!segments) segments = polyCurveOpeningSegments(coordinates.size());
  math::_2d::Point const start = coordinates.back();
  math::_2d::Point const end = start + vector;
  auto const middle = polyCurveArcMiddle(start, end, radius, counterClockwise);
  if (middle) {
    coordinates.push_back({middle->x, middle->y});
    coordinates.push_back({end.x, end.y});
    auto const n = static_cast<std::int64_t>(coordinates.size());
    segments->push_back(polyCurveArc(n - 2, n - 1, n));
  } else {
    // Three indices that do not name a point of the arc would be read as
    // another arc; the piece is kept, straight.
    reports::report(polyCurveTexts::arcTo, polyCurveTexts::noArc);
    coordinates.push_back({end.x, end.y});
    auto const n = static_cast<std::int64_t>(coordinates.size());
    // Only the end was added in this branch, so the straight piece joins the last two points.
    polyCurveContinueLine(*segments, n - 1, n);
  }
  // The longer list goes in before the segments, so that no index stored between the two calls
  // names a point not yet there.
  setPoints(polyCurveReplacedFlatList(*list, std::move(coordinates)));
  setSegments(std::move(segments));
}

void KxIndexedPolyCurve::closeWithLine() {
  // The check has already reported the cause; this second report adds which call met it.
  if (!canCallLineOrArcTo()) {
    reports::report(polyCurveTexts::closeWithLine, polyCurveTexts::closeOutOfOrder);
    return;
  }
  auto* list = polyCurveFlatList(Points());
  auto coordinates = list->CoordList();
  // Without segments the curve closes by repeating its first point, as an exact copy because
  // isPointsClosed compares exactly. With segments no point is added: the last line goes back to
  // index 1, so [1, 2, 3, 4] becomes [1, 2, 3, 4, 1].
  if (!Segments()) {
    auto const first = coordinates.front();
    coordinates.push_back(first);
    setPoints(polyCurveReplacedFlatList(*list, std::move(coordinates)));
    return;
  }
  auto segments = Segments();
  if (segments->empty()) {
    reports::report(polyCurveTexts::closeWithLine, polyCurveTexts::emptySegments);
    return;
  }
  polyCurveContinueLine(*segments, static_cast<std::int64_t>(coordinates.size()), 1);
  setSegments(std::move(segments));
}

void KxIndexedPolyCurve::closeWithArc(double radius, bool counterClockwise) {
  if (!canCallLineOrArcTo()) {
    reports::report(polyCurveTexts::closeWithArc, polyCurveTexts::closeOutOfOrder);
    return;
  }
  auto* list = polyCurveFlatList(Points());
  auto coordinates = list->CoordList();
  auto segments = Segments();
  // Made before the middle point is added, so that the opening line covers only the points drawn
  // so far.
  if (!segments) segments = polyCurveOpeningSegments(coordinates.size());
  math::_2d::Point const start = coordinates.back();
  math::_2d::Point const end = coordinates.front();
  auto const middle = polyCurveArcMiddle(start, end, radius, counterClockwise);
  if (middle) {
    // Only the middle is new, since the arc ends on point 1. With four points the middle becomes
    // point 5 and the arc is [4, 5, 1].
    coordinates.push_back({middle->x, middle->y});
    auto const n = static_cast<std::int64_t>(coordinates.size());
    segments->push_back(polyCurveArc(n - 1, n, 1));
  } else {
    reports::report(polyCurveTexts::closeWithArc, polyCurveTexts::noArc);
    polyCurveContinueLine(*segments, static_cast<std::int64_t>(coordinates.size()), 1);
  }
  setPoints(polyCurveReplacedFlatList(*list, std::move(coordinates)));
  setSegments(std::move(segments));
}

// --- Rounded corners -----------------------------------------------------------------

void KxIndexedPolyCurve::setRounded(double radius, std::vector<math::_3d::Point> const& points) {
  if (points.empty()) {
    reports::report(polyCurveTexts::roundedWithoutPoints);
    return;
  }
  std::size_t const m = points.size();
  std::vector<math::_3d::Point> rounded{points.front()};
  PolyCurveSegments segments;
  std::int64_t k = 1;  // index of the last point of `rounded`
  // Radius 0 keeps each corner as a plain point between two lines, without asking for an arc. Two
  // points have no corner, so both loops are passed over and the single line at the end joins
  // them.
  if (m >= 3 && radius == 0.0) {
    for (std::size_t i = 1; i + 1 < m; ++i) {
      segments.push_back(polyCurveLine({k, k + 1}));
      rounded.push_back(points[i]);
      ++k;
    }
  } else if (m >= 3) {
    // Each corner adds three points and moves k by 3, so the next line starts where the arc ended.
    // Four points have two corners and give 1 + 6 + 1 = 8 points with the segments [1, 2], [2, 3,
    // 4], [4, 5], [5, 6, 7] and [7, 8].
    for (std::size_t i = 2; i < m; ++i) {
      segments.push_back(polyCurveLine({k, k + 1}));
      // Always from the given corners, never from the tangent points of the
      // corner before: each fillet takes less than half of each leg.
      auto const [t2, middle, t1] = getArcCurvePoints(radius, points[i - 2], points[i - 1], points[i]);
      // The corner comes back end first, so t1 on the incoming leg is stored before the middle and
      // t2; any other order would turn the arc against the curve.
      rounded.push_back(t1);
      segments.push_back(polyCurveArc(k + 1, k + 2, k + 3));
      rounded.push_back(middle);
      rounded.push_back(t2);
      k += 3;
    }
  }
  segments.push_back(polyCurveLine({k, k + 1}));
  rounded.push_back(points.back());
  // The list is a 3D one even when the points are flat, so lineTo, arcTo and the close methods
  // refuse the curve from here on.
  setPoints(polyCurveNewSpaceList(rounded));
  setSegments(std::move(segments));
}

std::array<math::_3d::Point, 3> KxIndexedPolyCurve::getArcCurvePoints(double radius, math::_3d::Point const& p0,
                                                                       math::_3d::Point const& p1,
                                                                       math::_3d::Point const& p2) const {
  math::_3d::Vector const d1 = p1 - p0;
  math::_3d::Vector const d2 = p2 - p1;
  double const halfFirst = d1.length() * 0.5;
  double const halfSecond = d2.length() * 0.5;
  // This is the radius to try first. It is capped by the first leg only; a second leg that is too
  // short shows in the test at the end of the loop.
  double f = std::min(halfFirst, radius);
  math::_3d::Vector const u1 = polyCurveUnit(d1);
  math::_3d::Vector const u2 = polyCurveUnit(d2);
  double const distanceTolerance = math::Epsilon::current().distance();
  // Tries up to five radii, from f down to f / 16. Take legs of 10 and 4 at a right angle and
  // radius 3: the tangent points lie 3 from the corner, which fits the first half leg of 5 but not
  // the second of 2. The next try with 1.5 fits both.
  for (int attempt = 0; attempt < 5; ++attempt, f *= 0.5) {
    // Legs that run straight on have no corner to round.
    if (polyCurveSameDirection(u1, u2)) continue;
    // Stands at right angles to both legs and serves as the axis of the turn below, which lets the
    // construction work in any plane in space.
    math::_3d::Vector const normal = polyCurveUnit(u1.cross(u2));
    // Both directions run along the curve, so the angle inside the corner is pi less the turn
    // between them. A right-angled turn gives a half of 45 degrees, and u2 turned by that about
    // the normal points from the corner into the space between the legs.
    double const half = (std::numbers::pi - u1.innerAngle(u2)) * 0.5;
    // A leg that turns straight back leaves no room for a circle between the legs.
    if (!(std::sin(half) > distanceTolerance)) continue;
    // On the bisector of the interior angle, f / sin(half) from the corner: the
    // circle of radius f about it touches both legs.
    math::_3d::Vector const towardsCentre = math::_3d::Matrix::createRotate(normal, half).transform(u2);
    math::_3d::Point const centre = p1 + towardsCentre * (f / std::sin(half));
    math::_3d::Vector const fromCorner = centre - p1;
    math::_3d::Vector const fromCornerUnit =
        fromCorner.length() > distanceTolerance ? fromCorner / fromCorner.length() : fromCorner;
    // The point of the circle nearest the corner lies halfway along the fillet. At a right angle
    // with f = 3 the centre is about 4.24 from the corner and this point about 1.24.
    math::_3d::Point const middle = centre - fromCornerUnit * f;
    math::_3d::Point const t1 = polyCurveNearestOnSegment(p0, p1, centre);
    math::_3d::Point const t2 = polyCurveNearestOnSegment(p1, p2, centre);
    if ((t1 - p1).length() < halfFirst && (t2 - p1).length() < halfSecond) return {t2, middle, t1};
  }
  reports::report(polyCurveTexts::invalidCorner);
  // When no radius fits, the given points come back in the same end-first order as a fillet, so
  // the caller can store them in the same way.
  return {p2, p1, p0};
}

// --- Reading back ---------------------------------------------------------------------

bool KxIndexedPolyCurve::beginsAtEndOf(KxSegmentIndexSelect const& segment, KxSegmentIndexSelect const& previous) {
  auto const first = polyCurveFirstIndexOrThrow(segment);
  auto const last = polyCurveLastIndexOrThrow(previous);
  // None never counts as a match, so two lines without indices are not taken as joined.
  return first && last && *first == *last;
}

std::optional<zol::generate::draw::Profile2D> KxIndexedPolyCurve::closed2dCurveWithEdgeInformation(
    KxParams const& params, std::optional<KxTrimmingSelect> trim1, std::optional<KxTrimmingSelect> trim2,
    bool reverse) const {
  if (trim1 || trim2) {
    reports::report(polyCurveTexts::curve2dTrimming);
    return std::nullopt;
  }
  if (reverse) {
    reports::report(polyCurveTexts::curve2dReverse);
    return std::nullopt;
  }
  auto const* flat = polyCurveFlatList(Points());
  auto const* space = polyCurveSpaceList(Points());
  if (!flat && !space) {
    reports::report(polyCurveTexts::profile, polyCurveTexts::noPointList);
    return std::nullopt;
  }
  // A 3D list passes when each z lies within the point tolerance of 0, so dropping z loses no more
  // than that.
  if (!is2d()) return std::nullopt;
  std::vector<math::_2d::Point> points;
  if (flat) {
    points = flat->CoordList();
  } else {
    for (auto const& p : space->CoordList()) points.push_back({p.x, p.y});
  }
  if (!Segments()) return zol::generate::draw::Profile2D(std::move(points), false);
  // The walk gives a single run of points, hence one loop of flags for the one loop of points.
  auto walked = getPolylineOrPolygonPointsFromSegments(*Segments(), points, params);
  return zol::generate::draw::Profile2D(std::move(walked.points),
                                   std::vector<std::vector<bool>>{std::move(walked.isArcEdge)});
}

std::optional<std::vector<math::_2d::Point>> KxIndexedPolyCurve::curve2d(KxParams const& params,
                                                                          std::optional<KxTrimmingSelect> trim1,
                                                                          std::optional<KxTrimmingSelect> trim2,
                                                                          bool reverse) const {
  auto profile = closed2dCurveWithEdgeInformation(params, std::move(trim1), std::move(trim2), reverse);
  if (!profile) return std::nullopt;
  // Nullopt means that the request was refused; an empty list means that the curve was read but
  // has no points.
  if (profile->loops.empty()) return std::vector<math::_2d::Point>{};
  return std::move(profile->loops.front());
}

std::optional<std::vector<math::_2d::Point>> KxIndexedPolyCurve::closedCurve2dGet(KxParams const& params) const {
  if (!isClosed(params)) return std::nullopt;
  auto points = curve2d(params, std::nullopt, std::nullopt, false);
  // Closedness is judged by indices when there are segments, so a closed curve whose segments all
  // failed in the walk arrives here empty, and pop_back on an empty list is undefined.
  if (!points || points->empty()) return std::nullopt;
  points->pop_back();  // repeats the first point
  return points;
}

std::vector<math::_3d::Point> KxIndexedPolyCurve::curveGet(KxParams const& params,
                                                           std::optional<KxTrimmingSelect> trim1,
                                                           std::optional<KxTrimmingSelect> trim2, bool reverse) const {
  if (trim1 || trim2) {
    reports::report(polyCurveTexts::curveGetTrimming);
    return {};
  }
  if (reverse) {
    reports::report(polyCurveTexts::curveGetReverse);
    return {};
  }
  auto const* flat = polyCurveFlatList(Points());
  auto const* space = polyCurveSpaceList(Points());
  // Tested here because indexedPolyCurveSpacePoints answers an unknown list with no points and no
  // report.
  if (!flat && !space) {
    reports::report(polyCurveTexts::curveGet, polyCurveTexts::noPointList);
    return {};
  }
  auto points = indexedPolyCurveSpacePoints(*Points());
  if (!Segments()) return points;
  return getPolylineOrPolygonPointsFromSegments(*Segments(), points, params).points;
}

bool KxIndexedPolyCurve::is2d() const {
  if (polyCurveFlatList(Points())) return true;
  auto const* space = polyCurveSpaceList(Points());
  if (!space) {
    reports::report(polyCurveTexts::is2d, polyCurveTexts::noPointList);
    return false;
  }
  // Asked for on its own because all_of is true for an empty range, which would make a 3D list
  // without points count as flat.
  if (space->CoordList().empty()) return false;
  double const tolerance = math::Epsilon::current().point();
  return std::all_of(space->CoordList().begin(), space->CoordList().end(),
                     [tolerance](auto const& p) { return std::abs(p.z) <= tolerance; });
}

bool KxIndexedPolyCurve::isClosed(KxParams const&) const {
  auto const* flat = polyCurveFlatList(Points());
  auto const* space = polyCurveSpaceList(Points());
  if (!flat && !space) {
    reports::report(polyCurveTexts::isClosed, polyCurveTexts::noPointList);
    return false;
  }
  if (Segments()) {
    // No segment: the walk yields no point, and nothing is not closed.
    if (Segments()->empty()) return false;
    // Compares indices, not coordinates. The line [1, 2, 3] and the arc [3, 4, 1] close, since
    // both ends name point 1; an end on a separate point with the same coordinates does not count
    // as closed.
    return beginsAtEndOf(Segments()->front(), Segments()->back());
  }
  if (flat) return isPointsClosed(flat->CoordList(), std::nullopt);
  return isPointsClosed(std::nullopt, space->CoordList());
}

void KxIndexedPolyCurve::draw(KxDrawParams const& params) const {
  if (!polyCurveFlatList(Points()) && !polyCurveSpaceList(Points())) {
    reports::report(polyCurveTexts::draw, polyCurveTexts::noPointList);
    return;
  }
  if (Segments())
    drawCurveContainingSegments(params);
  else
    drawPolylineFromCartesianPointList(params);
}

void KxIndexedPolyCurve::drawPolylineFromCartesianPointList(KxDrawParams const& params) const {
  // Reported only: the points are then drawn in list order, and the segments have no say.
  if (Segments()) reports::report(polyCurveTexts::drawPolylineWithSegments);
  if (auto const* flat = polyCurveFlatList(Points())) {
    polyCurveDrawPoints(flat->CoordList(), params);
  } else if (auto const* space = polyCurveSpaceList(Points())) {
    polyCurveDrawPoints(space->CoordList(), params);
  } else {
    reports::report(polyCurveTexts::drawPolyline, polyCurveTexts::neitherPointList);
  }
}

void KxIndexedPolyCurve::drawCurveContainingSegments(KxDrawParams const& params) const {
  if (!Segments()) reports::report(polyCurveTexts::drawSegmentsWithoutSegments);
  KxParams const geometryParams(params);
  PolyCurveSegments const none;
  // The empty list gives the reference something to name when there are no segments. The walk then
  // yields no points, and polyCurveDrawPoints reports that there are too few to draw.
  PolyCurveSegments const& segments = Segments() ? *Segments() : none;
  if (auto const* flat = polyCurveFlatList(Points())) {
    polyCurveDrawPoints(getPolylineOrPolygonPointsFromSegments(segments, flat->CoordList(), geometryParams).points,
                        params);
  } else if (auto const* space = polyCurveSpaceList(Points())) {
    polyCurveDrawPoints(
        getPolylineOrPolygonPointsFromSegments(segments, space->CoordList(), geometryParams).points, params);
  } else {
    reports::report(polyCurveTexts::drawSegments, polyCurveTexts::neitherPointList);
  }
}

void KxIndexedPolyCurve::transform(math::_3d::Matrix const& matrix) {
  // The moved points go into a new list: another curve sharing the list keeps
  // its place.
  if (auto const* flat = polyCurveFlatList(Points())) {
    if (flat->CoordList().empty()) return;
    // A matrix that stays in the plane keeps the list 2D, so the pen can still extend the curve;
    // after any other the list is 3D and the pen refuses it.
    if (matrix.isOnly2dTransformation()) {
      auto coordinates = flat->CoordList();
      for (auto& p : coordinates) {
        // The matrix works on points in space, so the flat point goes in at z = 0, and its z is
        // dropped again afterwards.
        auto const moved = matrix.transform(math::_3d::Point{p.x, p.y, 0.0});
        p = {moved.x, moved.y};
      }
      setPoints(polyCurveReplacedFlatList(*flat, std::move(coordinates)));
      return;
    }
    // Lifted out of its plane the curve becomes 3D; the indices stay valid.
    auto lifted = polyCurveNewSpaceList(matrix.transform(flat->CoordList()));
    lifted->setTagList(flat->TagList());
    setPoints(std::move(lifted));
    return;
  }
  if (auto const* space = polyCurveSpaceList(Points())) {
    if (space->CoordList().empty()) return;
    auto points = space->CoordList();
    // Moves the copy taken above; the list held by the curve stays untouched until the new one
    // replaces it.
    matrix.transformInPlace(points);
    auto moved = polyCurveNewSpaceList(points);
    moved->setTagList(space->TagList());
    setPoints(std::move(moved));
  }
}

}  // namespace zol::kx::resource::geometry
