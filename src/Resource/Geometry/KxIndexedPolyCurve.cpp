// KxIndexedPolyCurve: parameter range, one stretch per segment.

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "KxReportTexts.h"
#include "Resource/Geometric Model/KxCartesianPointList2D.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometry/KxGeometrySupport.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "zol/Core/Math/2D/Arc.h"
#include "zol/Core/Math/3D/Matrix3D.h"

namespace zol::kx::resource::geometry {
namespace {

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
std::optional<double> indexedPolyCurveArcSweep(std::vector<std::int64_t> const& indices,
                                               std::vector<math::_3d::Point> const& points) {
  if (indices.size() != 3) return std::nullopt;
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
