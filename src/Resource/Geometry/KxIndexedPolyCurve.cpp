// KxIndexedPolyCurve: the closedness of a point list and the walk that joins
// line and arc segments into one point list.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "KxReportTexts.h"
#include "Resource/Geometry/KxGeometrySupport.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/CurveDiscretization.h"

namespace zol::kx::resource::geometry {
namespace {

namespace indexedPolyCurveTexts = reports::indexedpolycurve;

bool indexedPolyCurveSamePoint(math::_2d::Point const& a, math::_2d::Point const& b) {
  return a.x == b.x && a.y == b.y;
}
bool indexedPolyCurveSamePoint(math::_3d::Point const& a, math::_3d::Point const& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

template <typename Point>
bool indexedPolyCurveListCloses(std::vector<Point> const& points) {
  return points.size() >= 3 && indexedPolyCurveSamePoint(points.front(), points.back());
}

/// The points of the 1-based indices, in order; none when an index lies
/// outside the list (reported, and no point of the list is read for it).
template <typename Point, typename Indices>
std::optional<std::vector<Point>> indexedPolyCurvePick(Indices const& indices, std::vector<Point> const& points) {
  std::vector<Point> picked;
  picked.reserve(indices.size());
  for (std::int64_t const index : indices) {
    if (!support::indexInRange(index, points.size())) {
      reports::report(indexedPolyCurveTexts::illegalIndex);
      return std::nullopt;
    }
    picked.push_back(points[static_cast<std::size_t>(index - 1)]);
  }
  return picked;
}

/// The first and the last index of a segment; none for a segment without indices.
std::optional<std::int64_t> indexedPolyCurveFirstIndex(KxSegmentIndexSelect const& segment) {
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
  if (indices.size() < 2) reports::report(indexedPolyCurveTexts::lineWithTooFewIndices);
  auto const picked = indexedPolyCurvePick(indices, points);
  if (!picked) {
    reports::report(indexedPolyCurveTexts::lineWithInvalidIndices);
    return;
  }
  indexedPolyCurveAppend(result, *picked, false);
}

template <typename Point>
void indexedPolyCurveAppendArc(KxIndexedPolyCurve::PointsWithEdgeInformation<Point>& result, KxArcIndex const& arc,
                               std::vector<Point> const& points, math::CurveDiscretization const& discretization) {
  auto const picked = indexedPolyCurvePick(arc.value(), points);
  if (!picked) {
    reports::report(indexedPolyCurveTexts::arcWithInvalidIndices);
    return;
  }
  auto const discretized = discretization.discretizeCircularArc((*picked)[0], (*picked)[1], (*picked)[2]);
  if (!discretized) {
    reports::report(indexedPolyCurveTexts::arcNotDiscretized);
    return;
  }
  if (discretized->size() < 2) reports::report(indexedPolyCurveTexts::arcDiscretizedTooShort);
  indexedPolyCurveAppend(result, *discretized, true);
}

}  // namespace

bool KxIndexedPolyCurve::isPointsClosed(std::optional<std::vector<math::_2d::Point>> const& points2d,
                                        std::optional<std::vector<math::_3d::Point>> const& points3d) const {
  if (Segments()) reports::report(indexedPolyCurveTexts::closedWithSegments);
  if (points2d.has_value() == points3d.has_value()) reports::report(indexedPolyCurveTexts::closedWithoutOnePointList);
  if (points2d) return indexedPolyCurveListCloses(*points2d);
  if (points3d) return indexedPolyCurveListCloses(*points3d);
  return false;
}

template <typename Point>
KxIndexedPolyCurve::PointsWithEdgeInformation<Point> KxIndexedPolyCurve::getPolylineOrPolygonPointsFromSegments(
    std::vector<KxSegmentIndexSelect> const& segments, std::vector<Point> const& points,
    math::CurveDiscretization const& discretization) {
  PointsWithEdgeInformation<Point> result;
  bool const checkJoints = zol::assert::Assert::isEnabled();
  for (std::size_t i = 0; i < segments.size(); ++i) {
    KxSegmentIndexSelect const& segment = segments[i];
    if (checkJoints && i > 0) {
      // A segment without indices has no joint to check; it is reported below.
      auto const previousLast = indexedPolyCurveLastIndex(segments[i - 1]);
      auto const first = indexedPolyCurveFirstIndex(segment);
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

template KxIndexedPolyCurve::PointsWithEdgeInformation<math::_2d::Point>
KxIndexedPolyCurve::getPolylineOrPolygonPointsFromSegments(std::vector<KxSegmentIndexSelect> const&,
                                                           std::vector<math::_2d::Point> const&,
                                                           math::CurveDiscretization const&);
template KxIndexedPolyCurve::PointsWithEdgeInformation<math::_3d::Point>
KxIndexedPolyCurve::getPolylineOrPolygonPointsFromSegments(std::vector<KxSegmentIndexSelect> const&,
                                                           std::vector<math::_3d::Point> const&,
                                                           math::CurveDiscretization const&);

}  // namespace zol::kx::resource::geometry
