// KxCenterLineProfileDef: an open curve thickened into an area. Thickness is
// the whole width of the area, so each side lies half of it from the centre
// line; corners are mitred without a limit and the ends are cut square.

#include <cmath>

#include "HelperFunctionsOC.h"
#include "KxParams.h"
#include "Resource/Geometry/KxBoundedCurve.h"
#include "Resource/Profile/KxCenterLineProfileDef.h"
#include "Resource/Profile/KxProfileFaceSupport.h"
#include "Resource/Profile/ProfileReportTexts.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::profile {
namespace {

using CentreLineVector = zol::math::_2d::Vector;

CentreLineVector centreLineLeft(CentreLineVector const& v) { return {-v.y, v.x}; }

CentreLineVector centreLineUnit(CentreLineVector const& v) {
  double const length = std::sqrt(v.x * v.x + v.y * v.y);
  if (!(length > zol::math::Epsilon::current().distance())) return v;
  return {v.x / length, v.y / length};
}

/// The offset from an inner vertex to the corner of its left side: the mitre
/// direction scaled so that the corner lies `half` from both adjacent sides.
/// A vertex where the line turns back on itself, or repeats a point, has no
/// mitre: it takes the normal of the incoming (else outgoing) stretch.
CentreLineVector centreLineCorner(CentreLineVector const& incoming, CentreLineVector const& outgoing, double half) {
  CentreLineVector const a = centreLineUnit(outgoing);
  CentreLineVector const b = centreLineUnit(incoming);
  CentreLineVector const m = centreLineUnit({a.x + b.x, a.y + b.y});
  double const cosine = b.x * m.x + b.y * m.y;
  if (cosine > 1e-9) {
    double const d = half / cosine;
    CentreLineVector const left = centreLineLeft(m);
    return {d * left.x, d * left.y};
  }
  CentreLineVector const normal = centreLineLeft(b.x == 0.0 && b.y == 0.0 ? a : b);
  return {half * normal.x, half * normal.y};
}

}  // namespace

std::vector<zol::generate::draw::Profile2D> KxCenterLineProfileDef::closedProfile(KxParams const& params) const {
  if (!Curve()) {
    reports::report(reports::profarb::centreLineWithoutCurve);
    return {};
  }
  double const thickness = Thickness();
  if (thickness < 0.0 || !(thickness > zol::math::Epsilon::current().point())) {
    reports::report(reports::profarb::centreLineThickness);
    return {};
  }
  auto const line = Curve()->curve2d(params, std::nullopt, std::nullopt, false);
  if (!line || line->size() < 2) return {};
  auto const& p = *line;
  std::size_t const n = p.size();
  double const half = 0.5 * thickness;
  std::vector<zol::math::_2d::Point> q(2 * n);
  auto const place = [&](std::size_t k, CentreLineVector const& offset) {
    q[k] = {p[k].x - offset.x, p[k].y - offset.y};
    q[2 * n - 1 - k] = {p[k].x + offset.x, p[k].y + offset.y};
  };
  auto const endOffset = [&](std::size_t from, std::size_t to) {
    CentreLineVector const s = centreLineUnit(centreLineLeft({p[to].x - p[from].x, p[to].y - p[from].y}));
    return CentreLineVector{half * s.x, half * s.y};
  };
  place(0, endOffset(0, 1));
  for (std::size_t k = 1; k + 1 < n; ++k)
    place(k, centreLineCorner({p[k].x - p[k - 1].x, p[k].y - p[k - 1].y}, {p[k + 1].x - p[k].x, p[k + 1].y - p[k].y},
                              half));
  place(n - 1, endOffset(n - 2, n - 1));
  return {zol::generate::draw::Profile2D(std::move(q), false)};
}

std::vector<TopoDS_Face> KxCenterLineProfileDef::ocProfile(KxParams const& params) const {
  auto const outlines = closedProfile(params);
  if (outlines.empty()) return {};
  return support::planarFaceOfWires(getClosedWireFromPoints(outlines.front().getOuterContour()), {});
}

}  // namespace zol::kx::resource::profile
