// KxCompositeCurve: its segments' points joined end to end, closure, and its
// parameter range joined from its segments.

#include <cmath>
#include <optional>
#include <type_traits>
#include <vector>

#include "GeometryKernel/PointTolerance.h"
#include "KxItemWalk.h"
#include "KxParams.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometry/KxCompositeCurve.h"
#include "Resource/Geometry/KxCompositeCurveSegment.h"
#include "Resource/Geometry/KxCurveSegment.h"
#include "Resource/Geometry/KxReparametrisedCompositeCurveSegment.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometry {
namespace {

/// The segment's points in the form asked for.
template <typename Point>
std::optional<std::vector<Point>> compositeCurveSegmentPoints(KxSegment const& segment, KxParams const& params) {
  // The choice has to be made at compile time: the two calls return lists of different point
  // types, and only the branch that fits Point may be compiled.
  if constexpr (std::is_same_v<Point, zol::math::_2d::Point>)
    return segment.curve2d(params);
  else
    return segment.curve(params);
}

}  // namespace

// Nested composite curves are flattened: a parent that is itself composite adds its own stretches
// in place, in order. The walk guards this recursion through parent curves, and a refused walk
// gives no stretches.
std::vector<KxCurve::ParametricSegment> KxCompositeCurve::parametricSegments() const {
  ItemWalk const walk(*this, "parametricSegments");
  if (!walk) return {};
  std::vector<ParametricSegment> result;
  auto const appendParent = [&](std::shared_ptr<KxCurve> const& parent) {
    if (!parent) return;
    auto const stretches = parent->parametricSegments();
    result.insert(result.end(), stretches.begin(), stretches.end());
  };
  for (auto const& segment : Segments()) {
    if (!segment) continue;
    // Tested first, so that a segment that also passes the next cast still counts by its own
    // ParamLength. Over a circle it gives one scalar stretch of, say, 5, not the circle's angular
    // stretch of 2pi.
    if (auto const* reparametrised = dynamic_cast<KxReparametrisedCompositeCurveSegment const*>(segment.get())) {
      result.emplace_back(reparametrised->ParamLength(), Scalar);
    } else if (auto const* composite = dynamic_cast<KxCompositeCurveSegment const*>(segment.get())) {
      appendParent(composite->ParentCurve());
    } else if (auto const* curveSegment = dynamic_cast<KxCurveSegment const*>(segment.get())) {
      appendParent(curveSegment->ParentCurve());
    }
  }
  return result;
}

template <typename Point>
std::vector<Point> KxCompositeCurve::curvePrivate(KxParams const& params, bool omitLast) const {
  // This only reports; the points are still joined and the last one is still dropped.
  if (omitLast && !isClosed(params)) reports::report(reports::compositecurve::notClosed);
  std::vector<Point> result;
  auto const& segments = Segments();
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (!segments[i]) {
      reports::report(reports::compositecurve::joinSegmentNotSet);
      continue;
    }
    auto const points = compositeCurveSegmentPoints<Point>(*segments[i], params);
    // A segment without points leaves the result untouched, so the next one is compared with the
    // last point collected so far.
    if (!points || points->empty()) continue;
    bool const last = i + 1 == segments.size();
    // Segments (0,0)-(1,0) and (1,0)-(1,1) join into three points, since the second gives up its
    // first. The very first segment has nothing to join and keeps all its points.
    bool const joins = !result.empty() && geometrykernel::withinPointTolerance(result.back(), points->front());
    if (!result.empty() && !joins) reports::report(reports::compositecurve::segmentsNotJoined);
    if (omitLast && last && !result.empty() && !geometrykernel::withinPointTolerance(result.front(), points->back()))
      reports::report(reports::compositecurve::lastNotJoinedToFirst);
    auto begin = points->begin();
    auto end = points->end();
    if (joins) ++begin;
    // A last segment of one point that joins is already used up by the step above. Without the
    // begin != end test, end would move before begin and the insert would get an invalid range.
    if (omitLast && last && begin != end) --end;
    result.insert(result.end(), begin, end);
  }
  return result;
}

void KxCompositeCurve::assertThatAllSegmentsButTheLastOneHaveContinuousTransistion() const {
  auto const& segments = Segments();
  // Written as i + 1 < size() because size() - 1 would wrap round to a huge number for an empty
  // list.
  for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
    if (!segments[i])
      reports::report(reports::compositecurve::transitionSegmentNotSet);
    else if (segments[i]->Transition() == KxTransitionCode::DISCONTINUOUS)
      reports::report(reports::compositecurve::discontinuous);
  }
}

// Compares the first point of the first segment with the last point of the last one, both in 3D;
// gaps between the segments in the middle do not count. With a single segment, its own two ends
// are compared.
bool KxCompositeCurve::isClosed(KxParams const& params) const {
  ItemWalk const walk(*this, "isClosed");
  if (!walk) return false;
  auto const& segments = Segments();
  if (segments.empty()) return false;
  // The transitions are looked at only while assertions are enabled, and what they report never
  // changes the result.
  if (zol::assert::Assert::isEnabled() && segments.size() >= 2)
    assertThatAllSegmentsButTheLastOneHaveContinuousTransistion();
  if (!segments.back()) {
    reports::report(reports::compositecurve::lastSegmentNotSet);
    return false;
  }
  // A first entry without a segment was reported with the transitions.
  if (!segments.front()) return false;
  // Both end segments are evaluated in full just to read one point of each, so this call costs as
  // much as cutting their curves.
  auto const last = segments.back()->curve(params);
  auto const first = segments.front()->curve(params);
  return last && first && !last->empty() && !first->empty() && last->back() == first->front();
}

// The first parent that is not 2D settles the answer. Since missing entries are passed over, a
// list made up only of those gives true, while an empty list gives false.
bool KxCompositeCurve::is2d() const {
  ItemWalk const walk(*this, "is2d");
  if (!walk) return false;
  auto const& segments = Segments();
  if (segments.empty()) return false;
  for (auto const& segment : segments) {
    if (!segment) {
      reports::report(reports::compositecurve::is2dSegmentNotSet);
      continue;
    }
    auto const parent = segment->getParentCurve();
    if (!parent) {
      reports::report(reports::compositecurve::is2dParentNotSet);
      continue;
    }
    if (!parent->is2d()) return false;
  }
  return true;
}

std::optional<std::vector<zol::math::_2d::Point>> KxCompositeCurve::closedCurve2dGet(KxParams const& params) const {
  ItemWalk const walk(*this, "closedCurve2dGet");
  if (!walk) return std::nullopt;
  // is2d comes first because it only asks the parents, whereas isClosed has to evaluate points.
  // Both open a walk on this same item while the one above is still held, so the walk must allow
  // such re-entry.
  if (!is2d() || !isClosed(params)) return std::nullopt;
  return curvePrivate<zol::math::_2d::Point>(params, true);
}

std::optional<std::vector<zol::math::_2d::Point>> KxCompositeCurve::curve2d(KxParams const& params,
                                                                             std::optional<KxTrimmingSelect> trim1,
                                                                             std::optional<KxTrimmingSelect> trim2,
                                                                             bool reverse) const {
  ItemWalk const walk(*this, "curve2d");
  if (!walk) return std::nullopt;
  if (!is2d()) return std::nullopt;
  // Any trim that is present is refused, even one holding an empty point, which a conic would
  // count as absent.
  if (trim1 || trim2) {
    reports::report(reports::compositecurve::curve2dTrimming);
    return std::nullopt;
  }
  if (reverse) {
    reports::report(reports::compositecurve::curve2dReverse);
    return std::nullopt;
  }
  return curvePrivate<zol::math::_2d::Point>(params, false);
}

// Unlike curve2d, this does not ask is2d first, so planar and spatial curves are both joined. A
// refusal gives an empty list, which callers cannot tell from a curve without points.
std::vector<zol::math::_3d::Point> KxCompositeCurve::curveGet(KxParams const& params,
                                                              std::optional<KxTrimmingSelect> trim1,
                                                              std::optional<KxTrimmingSelect> trim2, bool reverse) const {
  ItemWalk const walk(*this, "curveGet");
  if (!walk) return {};
  if (trim1 || trim2) {
    reports::report(reports::compositecurve::curveGetTrimming);
    return {};
  }
  if (reverse) {
    reports::report(reports::compositecurve::curveGetReverse);
    return {};
  }
  return curvePrivate<zol::math::_3d::Point>(params, false);
}

}  // namespace zol::kx::resource::geometry
