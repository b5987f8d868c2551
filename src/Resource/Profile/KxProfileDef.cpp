/*
 * Supplies what a profile class falls back on when it overrides nothing: the drawing, moving and
 * kernel queries report the concrete type, then give an empty result or leave the profile alone.
 * The reversed outline, the outline with enforced orientation and the default box are built on the
 * virtual closedProfile, so a class that overrides it gets them too. The last two first check the
 * profile's values and give nothing when that check fails.
 */
#include "Resource/Profile/KxProfileDef.h"

#include <typeinfo>

#include <Geom_Curve.hxx>

#include "KxParams.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "Resource/Profile/KxProfileSupport.h"
#include "Resource/Profile/ProfileReportTexts.h"

namespace zol::kx::resource::profile {

namespace rp = reports::profiles;
using zol::generate::draw::Profile2D;

std::vector<std::shared_ptr<geometry::KxIndexedPolyCurve>> KxProfileDef::getAsIndexedPolyCurves(KxParams const&) const {
  reports::reportForType(rp::asIndexedPolyCurves, rp::asIndexedPolyCurvesMessage, typeid(*this));
  return {};
}

std::vector<Profile2D> KxProfileDef::closedProfile(KxParams const&) const {
  reports::reportForType(rp::closedProfile, rp::closedProfileMessage, typeid(*this));
  return {};
}

std::vector<Profile2D> KxProfileDef::reversedClosedProfile(KxParams const& params) const {
  auto profiles = closedProfile(params);
  // Outer contours and holes are both turned, so a hole that ran against its outer contour still
  // does.
  for (auto& profile : profiles)
    for (std::size_t i = 0; i < profile.loops.size(); ++i) support::reverseContour(profile, i);
  return profiles;
}

void KxProfileDef::transform2d(zol::math::_2d::Matrix const&) {
  reports::reportForType(rp::transform2d, rp::transform2dMessage, typeid(*this));
}

std::vector<TopoDS_Face> KxProfileDef::ocProfile(KxParams const&) const {
  reports::reportForType(rp::ocProfile, rp::ocProfileMessage, typeid(*this));
  return {};
}

std::shared_ptr<opencascade::handle<Geom_Curve>> KxProfileDef::ocCurve(ocMemoizer&) const {
  reports::reportForType(reports::surfaces::profileCurve, rp::ocCurveMessage, typeid(*this));
  return nullptr;
}

std::string_view KxProfileDef::geometryRefusal() const { return {}; }

std::vector<Profile2D> KxProfileDef::closedProfileWithEnforcedOrientation(KxParams const& params,
                                                                          bool counterClockwise) const {
  if (!geometry::KxRepresentationItem::geometryInputIsSane(*this, reports::geometrychecks::profileOutline)) return {};
  auto profiles = closedProfile(params);
  for (auto& profile : profiles) {
    for (std::size_t i = 0; i < profile.loops.size(); ++i) {
      // With counterClockwise true, a hole found counter-clockwise gives keep = (true != true) =
      // false and is reversed; an outer contour found so is kept.
      bool const ccw = zol::generate::draw::isCounterClockwisePolygon(profile.loops[i]);
      // The outer contour runs the asked way, every hole the other way.
      bool const keep = i == 0 ? ccw == counterClockwise : ccw != counterClockwise;
      if (!keep) support::reverseContour(profile, i);
    }
  }
  return profiles;
}

std::optional<zol::math::_2d::Extent> KxProfileDef::planarBox(KxParams const& params) const {
  if (!geometry::KxRepresentationItem::geometryInputIsSane(*this, reports::geometrychecks::profileBox))
    return std::nullopt;
  return doGetPlanarBox(params);
}

std::optional<zol::math::_2d::Extent> KxProfileDef::doGetPlanarBox(KxParams const& params) const {
  // Reported even when a box is found below, since reaching this body means the class has no box
  // of its own.
  reports::reportForType(rp::planarBox, rp::planarBoxMessage, typeid(*this));
  auto const profiles = closedProfile(params);
  if (profiles.empty()) return std::nullopt;
  zol::math::_2d::Extent box;  // empty: widened by every outer contour's points
  bool any = false;
  for (auto const& profile : profiles) {
    // Without loops there is no front() to read; if no profile has one, `any` stays false and no
    // box is returned instead of an unwidened one.
    if (profile.loops.empty()) continue;
    any = true;
    // Holes lie inside the outer contour, so they cannot widen the box.
    for (auto const& p : profile.loops.front()) box.uniteWith(p);
  }
  if (!any) return std::nullopt;
  return box;
}

}  // namespace zol::kx::resource::profile
