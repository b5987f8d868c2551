// KxIndexedPolyCurve: the closedness of a point list, the walk that joins
// line and arc segments into one point list, and the parameter range.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "KxReportTexts.h"
#include "Resource/Geometric Model/KxCartesianPointList2D.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometry/KxGeometrySupport.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/2D/Arc.h"
#include "zol/Core/Math/3D/Matrix3D.h"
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
  auto const picked = support::pickAtOneBasedIndices(points, indices);
  if (!picked) {
    reports::report(indexedPolyCurveTexts::lineWithInvalidIndices);
    return;
  }
  indexedPolyCurveAppend(result, *picked, false);
}

template <typename Point>
void indexedPolyCurveAppendArc(KxIndexedPolyCurve::PointsWithEdgeInformation<Point>& result, KxArcIndex const& arc,
                               std::vector<Point> const& points, math::CurveDiscretization const& discretization) {
  auto const picked = support::pickAtOneBasedIndices(points, arc.value());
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

/// The points of the list in space, 2D points at z = 0.
std::vector<math::_3d::Point> indexedPolyCurveSpacePoints(geometricmodel::KxCartesianPointList const& list) {
  std::vector<math::_3d::Point> points;
  if (auto const* flat = dynamic_cast<geometricmodel::KxCartesianPointList2D const*>(&list)) {
    for (auto const& p : flat->CoordList()) points.push_back({p[0], p[1], 0.0});
  } else if (auto const* space = dynamic_cast<geometricmodel::KxCartesianPointList3D const*>(&list)) {
    for (auto const& p : space->CoordList()) points.push_back({p[0], p[1], p[2]});
  }
  return points;
}

/// The absolute sweep of the arc through the three indexed points; none when
/// an index names no point or the points give no arc.
std::optional<double> indexedPolyCurveArcSweep(std::array<std::int64_t, 3> const& indices, std::vector<math::_3d::Point> const& points) {
  std::vector<math::_3d::Point> picked;
  for (auto const index : indices) {
    if (!support::indexInRange(index, points.size())) return std::nullopt;
    picked.push_back(points[static_cast<std::size_t>(index - 1)]);
  }
  auto const plane = math::_3d::MatrixFactory::fromPoints(picked);
  if (!plane) return std::nullopt;
  auto const flat = plane->convert(picked);
  auto const arc = math::_2d::ArcFactory::fromThreePoints(flat[0], flat[1], flat[2]);
  if (!arc) return std::nullopt;
  return std::abs(arc->sweepAngle());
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

std::vector<KxCurve::ParametricSegment> KxIndexedPolyCurve::parametricSegments() const {
  if (!Points()) return {};
  auto const points = indexedPolyCurveSpacePoints(*Points());
  if (!Segments()) {
    double const gaps = points.size() < 2 ? 0.0 : static_cast<double>(points.size() - 1);
    return {{gaps, Scalar}};
  }
  std::vector<ParametricSegment> result;
  for (auto const& segment : *Segments()) {
    if (segment.type() == KxSegmentIndexSelect::Types::ArcIndex) {
      auto const sweep = indexedPolyCurveArcSweep(segment.ArcIndex().value(), points);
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

}  // namespace zol::kx::resource::geometry
