// KxSweptDiskSolidPolygonal: a swept disk whose polyline directrix has its
// corners rounded.

#include "Resource/Geometric Model/KxSweptDiskSolidPolygonal.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "GeometryKernel/PointTolerance.h"
#include "KxParams.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometry/KxArcIndex.h"
#include "Resource/Geometry/KxCurve.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Geometry/KxLineIndex.h"
#include "Resource/Geometry/KxSegmentIndexSelect.h"
#include "zol/Core/Math/CurveDiscretization.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometricmodel {

namespace {

using zol::math::_3d::Point;
using zol::math::_3d::Vector;

Vector filletUnit(Vector const& v) { return v.tryNormalized().value_or(v); }

}  // namespace

std::shared_ptr<geometry::KxIndexedPolyCurve> KxSweptDiskSolidPolygonal::getDirectrixAsIndexedPolyCurve() const {
  auto curve = std::make_shared<geometry::KxIndexedPolyCurve>();
  if (!Directrix()) return curve;
  zol::math::CurveDiscretization const coarse(1.0, 10, 10);
  auto const d = Directrix()->curveGet(KxParams(coarse), std::nullopt, std::nullopt, false);
  auto list = std::make_shared<KxCartesianPointList3D>();
  std::vector<Point> coordinates;
  auto append = [&](Point const& p) { coordinates.push_back(p); };
  if (!FilletRadius() || d.size() < 3) {
    for (auto const& p : d) append(p);
    list->setCoordList(std::move(coordinates));
    curve->setPoints(list);
    return curve;
  }
  double const f = *FilletRadius();
  double const angleTolerance = zol::math::Epsilon::current().angle();
  std::vector<geometry::KxSegmentIndexSelect> segments;
  auto count = [&]() { return static_cast<std::int64_t>(coordinates.size()); };
  auto last = [&]() { return coordinates.back(); };
  append(d[0]);
  Point previous = d[0];
  for (std::size_t i = 1; i + 1 < d.size(); ++i) {
    Point const& corner = d[i];
    Vector const in = filletUnit({previous.x - corner.x, previous.y - corner.y, previous.z - corner.z});
    Vector const out = filletUnit({d[i + 1].x - corner.x, d[i + 1].y - corner.y, d[i + 1].z - corner.z});
    double const theta = in.innerAngle(out);
    if (std::abs(theta - std::numbers::pi) <= angleTolerance) continue;
    if (std::abs(theta) <= angleTolerance) {
      append(corner);
      segments.push_back(geometry::KxLineIndex(std::vector<std::int64_t>{count() - 1, count()}));
      previous = corner;
      continue;
    }
    double const t = f / std::tan(theta / 2);
    Point const t1{corner.x + in.x * t, corner.y + in.y * t, corner.z + in.z * t};
    Point const t2{corner.x + out.x * t, corner.y + out.y * t, corner.z + out.z * t};
    Vector const bisector = filletUnit({in.x + out.x, in.y + out.y, in.z + out.z});
    double const toMiddle = f / std::sin(theta / 2) - f;
    Point const middle{corner.x + bisector.x * toMiddle, corner.y + bisector.y * toMiddle,
                       corner.z + bisector.z * toMiddle};
    if (!geometrykernel::withinPointTolerance(t1, last())) {
      append(t1);
      segments.push_back(geometry::KxLineIndex(std::vector<std::int64_t>{count() - 1, count()}));
    }
    append(middle);
    append(t2);
    segments.push_back(geometry::KxArcIndex(std::array<std::int64_t, 3>{count() - 2, count() - 1, count()}));
    previous = corner;
  }
  if (!geometrykernel::withinPointTolerance(d.back(), last())) {
    append(d.back());
    segments.push_back(geometry::KxLineIndex(std::vector<std::int64_t>{count() - 1, count()}));
  }
  list->setCoordList(std::move(coordinates));
  curve->setPoints(list);
  curve->setSegments(std::move(segments));
  return curve;
}

std::vector<zol::math::_3d::Point> KxSweptDiskSolidPolygonal::getSweptDiskCurve(KxParams const& params) const {
  return getDirectrixAsIndexedPolyCurve()->curveGet(params, std::nullopt, std::nullopt, false);
}

}  // namespace zol::kx::resource::geometricmodel
