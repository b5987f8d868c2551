// KxEllipseProfileDef: the ellipse's discretised outline and its face.

#include "Resource/Profile/KxEllipseProfileDef.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax2.hxx>
#include <gp_Dir.hxx>
#include <gp_Elips.hxx>
#include <gp_Pnt.hxx>

#include "Resource/Profile/ProfileReportTexts.h"
#include "GeometryKernel/GeometryChecks.h"
#include "KxParams.h"
#include "zol/Core/Math/2D/Ellipse.h"

namespace zol::kx::resource::profile {

std::vector<zol::generate::draw::Profile2D> KxEllipseProfileDef::closedProfile(KxParams const& params) const {
  // Drawn in the profile's own axes, SemiAxis1 along x, then placed: a turned
  // Position turns the ellipse with it.
  zol::math::_2d::Ellipse const ellipse(SemiAxis1(), SemiAxis2(), zol::math::_2d::Point{0.0, 0.0});
  auto points = ellipse.pointsGet(params.curveDiscretization(), 0.0, 2.0 * std::numbers::pi);
  auto const m = validPosition();
  for (auto& p : points) p = m.transform(p);
  return {zol::generate::draw::Profile2D(std::move(points), true)};
}

std::vector<TopoDS_Face> KxEllipseProfileDef::ocProfile(KxParams const&) const {
  double const a = SemiAxis1();
  double const b = SemiAxis2();
  if (!(a > 0.0 && b > 0.0)) return {};
  // The kernel's ellipse runs its major radius along the x direction of its
  // axes; the outline above keeps SemiAxis1 along Position's x axis.
  auto const m = validPosition();
  auto const c = m.origin();
  auto const along = (a >= b ? m.xAxis() : m.yAxis()).normalized();
  gp_Dir const major(along.x, along.y, 0.0);
  gp_Elips const ellipse(gp_Ax2(gp_Pnt(c.x, c.y, 0.0), gp_Dir(0.0, 0.0, 1.0), major), std::max(a, b), std::min(a, b));
  TopoDS_Wire const wire = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(ellipse).Edge()).Wire();
  return {BRepBuilderAPI_MakeFace(wire, false).Face()};
}

std::optional<zol::math::_2d::Extent> KxEllipseProfileDef::doGetPlanarBox(KxParams const&) const {
  // The exact box of the placed ellipse: along each model axis the half-width
  // of an ellipse whose semi-axes run along u and v is
  // sqrt((a u_i)^2 + (b v_i)^2).
  auto const m = validPosition();
  auto const u = m.xAxis().normalized();
  auto const v = m.yAxis().normalized();
  double const a = SemiAxis1();
  double const b = SemiAxis2();
  double const hx = std::hypot(a * u.x, b * v.x);
  double const hy = std::hypot(a * u.y, b * v.y);
  auto const c = m.origin();
  return zol::math::_2d::Extent({c.x - hx, c.y - hy}, {c.x + hx, c.y + hy});
}

std::string_view KxEllipseProfileDef::geometryRefusal() const {
  if (!geometrykernel::isSaneLength(SemiAxis1()) || !geometrykernel::isSaneLength(SemiAxis2()))
    return reports::geometrychecks::lengthNotPositive;
  return {};
}

}  // namespace zol::kx::resource::profile
