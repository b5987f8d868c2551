// KxRectangleHollowProfileDef: the record its outline is drawn from.

#include "Resource/Profile/KxRectangleHollowProfileDef.h"

#include <cmath>
#include <utility>

#include "KxParams.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Profile/KxProfileSupport.h"
#include "Resource/Profile/ProfileReportTexts.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::profile {

// In each initialiser the outer name is the member and the inner one the parameter, so the
// by-value arguments are moved, not copied again.
KxRectangleHollowProfileDef::ProfileData::ProfileData(measure::KxPositiveLengthMeasure halfXDim,
                                                      measure::KxPositiveLengthMeasure halfYDim,
                                                      measure::KxPositiveLengthMeasure wallThickness,
                                                      std::optional<measure::KxPositiveLengthMeasure> innerFilletRadius,
                                                      std::optional<measure::KxPositiveLengthMeasure> outerFilletRadius)
    : halfXDim(std::move(halfXDim)),
      halfYDim(std::move(halfYDim)),
      wallThickness(std::move(wallThickness)),
      innerFilletRadius(std::move(innerFilletRadius)),
      outerFilletRadius(std::move(outerFilletRadius)) {}

namespace {
std::optional<double> hollowRectangleFillet(std::optional<double> const& radius) {
  // The magnitude is compared, so a negative radius beyond the tolerance stays set and can be
  // reported by assertThatProfileDataIsValid; dropping it here would hide it.
  if (radius && std::abs(*radius) > zol::math::Epsilon::current().point()) return radius;
  return std::nullopt;
}
}  // namespace

KxRectangleHollowProfileDef::ProfileData KxRectangleHollowProfileDef::profileDataAssert() const {
  auto const inner = hollowRectangleFillet(InnerFilletRadius());
  auto const outer = hollowRectangleFillet(OuterFilletRadius());
  ProfileData data(XDim() / 2.0, YDim() / 2.0, WallThickness(),
                   inner ? std::optional<measure::KxPositiveLengthMeasure>(*inner) : std::nullopt,
                   outer ? std::optional<measure::KxPositiveLengthMeasure>(*outer) : std::nullopt);
  // The check only reports: the data is returned unchanged whatever it finds, and with asserts
  // disabled it is not run.
  if (zol::assert::Assert::isEnabled())
    assertThatProfileDataIsValid(XDim() / 2.0, YDim() / 2.0, WallThickness(), inner, outer);
  return data;
}

// Reports broken rules without stopping at the first. The flags gathered on the way decide which
// later rules still make sense, so the order of the checks matters.
void KxRectangleHollowProfileDef::assertThatProfileDataIsValid(double xh, double yh, double t,
                                                               std::optional<double> inner,
                                                               std::optional<double> outer) const {
  namespace rp = reports::profiles;
  double const eps3 = zol::math::Epsilon::current().point();
  auto const say = [](std::string_view message) { reports::report(rp::hollowData, message); };
  bool const xOk = support::isPositiveLength(xh, eps3);
  if (!xOk) say(rp::hollowXHalf);
  bool const yOk = support::isPositiveLength(yh, eps3);
  if (!yOk) say(rp::hollowYHalf);
  bool const tOk = support::isPositiveLength(t, eps3);
  if (!tOk) say(rp::hollowWall);
  // Half the size less the wall is half the opening, which must stay above the tolerance. A bad
  // `t` fails here too: t = 0 reports hollowWall, hollowWallX and hollowWallY.
  bool const wx = tOk && xOk && xh >= t && xh - t > eps3;
  if (!wx) say(rp::hollowWallX);
  bool const wy = tOk && yOk && yh >= t && yh - t > eps3;
  if (!wy) say(rp::hollowWallY);
  bool const innerOk = !inner || support::isPositiveLength(*inner, eps3);
  if (!innerOk) say(rp::hollowInnerNegative);
  bool const outerOk = !outer || support::isPositiveLength(*outer, eps3);
  if (!outerOk) say(rp::hollowOuterNegative);
  // An inner fillet may take up at most half the opening on each axis. With xh = 50, yh = 30 and t
  // = 5 the limits are 45 and 25, so a radius of 30 reports only hollowInnerAboveY, while exactly
  // 25 passes.
  if (inner && innerOk && xOk && yOk && wx && wy) {
    if (*inner >= xh - t && *inner - (xh - t) > eps3) say(rp::hollowInnerAboveX);
    if (*inner >= yh - t && *inner - (yh - t) > eps3) say(rp::hollowInnerAboveY);
  }
  // The outer limits are the half sizes themselves, so this rule does not depend on the wall
  // rules.
  if (outer && support::isPositiveLength(*outer, eps3) && xOk && yOk) {
    if (*outer >= xh && *outer - xh > eps3) say(rp::hollowOuterAboveX);
    if (*outer >= yh && *outer - yh > eps3) say(rp::hollowOuterAboveY);
  }
  if (innerOk && outerOk && wx && wy) {
    double const i = inner.value_or(0.0);
    double const o = outer.value_or(0.0);
    // Wall left on the corner's diagonal: the distance between the two arc centres, plus the outer
    // radius, less the inner. With t = 5, i = 5, o = 10 the centres coincide and d = 5; with i =
    // 0, o = 20 it is about -1.2, so the arcs cross and the rule reports.
    double const d = std::sqrt(2.0) * (i + t - o) + o - i;
    if (d < 0.0 || d <= eps3) say(rp::hollowFilletsTouch);
  }
}

std::vector<zol::generate::draw::Profile2D> KxRectangleHollowProfileDef::closedProfile(KxParams const& params) const {
  namespace rp = reports::profiles;
  using zol::generate::draw::Profile2D;
  auto const data = profileDataAssert();
  double const xh = data.halfXDim;
  double const yh = data.halfYDim;
  double const t = data.wallThickness;
  auto const& discretization = params.curveDiscretization();
  Profile2D profile;
  if (data.outerFilletRadius)
    contourWithRoundedCorners(profile, xh, yh, *data.outerFilletRadius, Orientation::CounterClockwise, discretization);
  else
    profile = Profile2D(contourWithSharpCorners(xh, yh, Orientation::CounterClockwise), false);
  if (zol::assert::Assert::isEnabled() &&
      !zol::generate::draw::isCounterClockwisePolygon(profile.getOuterContour()))
    reports::report(rp::hollowClosedProfile, rp::notCounterClockwise);
  // The outer contour has to be loop 0 and the hole loop 1: the clockwise check below reads
  // loops[1], and closedProfileWithEnforcedOrientation treats the first loop as the outer one.
  if (profile.loops.empty()) profile.getOuterContour();
  if (data.innerFilletRadius) {
    Profile2D hole;
    contourWithRoundedCorners(hole, xh - t, yh - t, *data.innerFilletRadius, Orientation::Clockwise, discretization);
    Profile2D::Loop loop = hole.loops.empty() ? Profile2D::Loop{} : std::move(hole.loops.front());
    // The hole keeps its own arc flags, also when they differ from the outer
    // contour's single flag.
    std::vector<bool> flags;
    if (auto const* perLoop = std::get_if<std::vector<std::vector<bool>>>(&hole.edgeInformation);
        perLoop && !perLoop->empty())
      flags = perLoop->front();
    else
      flags.assign(loop.size(), std::holds_alternative<bool>(hole.edgeInformation) && std::get<bool>(hole.edgeInformation));
    // Must run before the hole is added. It makes one flag list per loop present, so running it
    // later would give the hole a second list, and without it std::get below would throw on a
    // single flag.
    support::edgeFlagsPerContour(profile);
    profile.loops.push_back(std::move(loop));
    std::get<std::vector<std::vector<bool>>>(profile.edgeInformation).push_back(std::move(flags));
  } else {
    profile.addInnerContour(contourWithSharpCorners(xh - t, yh - t, Orientation::Clockwise));
  }
  if (zol::assert::Assert::isEnabled() && !support::isClockwisePolygon(profile.loops[1]))
    reports::report(rp::hollowClosedProfile, rp::notClockwise);
  return {std::move(profile)};
}

std::vector<std::shared_ptr<geometry::KxIndexedPolyCurve>> KxRectangleHollowProfileDef::getAsIndexedPolyCurves(
    KxParams const&) const {
  using zol::math::_2d::Point;
  using zol::math::_2d::Vector;
  // Works from the full sizes, not the halves of ProfileData, and keeps fillets as true arcs, so
  // the discretisation parameters go unused.
  double const eps3 = zol::math::Epsilon::current().point();
  double const x = XDim();
  double const y = YDim();
  auto outer = std::make_shared<geometry::KxIndexedPolyCurve>();
  double const a = OuterFilletRadius().value_or(0.0);
  if (a < 0.0 || a <= eps3)
    writeSharpRectangle(*outer, x, y);
  else
    writeRoundedRectangle(*outer, x, y, a);
  // The inner side runs clockwise, so the wall lies between the two curves.
  auto inner = std::make_shared<geometry::KxIndexedPolyCurve>();
  double const t = WallThickness();
  // Full size of the opening: x = 100, y = 60, t = 5 give c = 90 and d = 50.
  double const c = x - 2.0 * t;
  double const d = y - 2.0 * t;
  double const e = InnerFilletRadius().value_or(0.0);
  if (e < 0.0 || e <= eps3) {
    // With those numbers: from (-45, -25) up 50, right 90, down 50; the closing line supplies the
    // bottom edge.
    inner->startAt(Point{-c / 2.0, -d / 2.0});
    inner->lineTo(Vector{0.0, d});
    inner->lineTo(Vector{c, 0.0});
    inner->lineTo(Vector{0.0, -d});
    inner->closeWithLine();
  } else {
    // With e = 5 it starts at (-40, -25), after the lower left fillet's end on the bottom edge;
    // the arc leads to (-45, -20) and the side then runs 40 up. Each straight run loses 2e, one
    // radius per corner, and the last arc ends at (40, -25), leaving the bottom edge to the
    // closing line.
    inner->startAt(Point{-(c - 2.0 * e) / 2.0, -d / 2.0});
    inner->arcTo(Vector{-e, e}, e, false);
    inner->lineTo(Vector{0.0, d - 2.0 * e});
    inner->arcTo(Vector{e, e}, e, false);
    inner->lineTo(Vector{c - 2.0 * e, 0.0});
    inner->arcTo(Vector{e, -e}, e, false);
    inner->lineTo(Vector{0.0, -(d - 2.0 * e)});
    inner->arcTo(Vector{-e, -e}, e, false);
    inner->closeWithLine();
  }
  std::vector<std::shared_ptr<geometry::KxIndexedPolyCurve>> curves{outer, inner};
  // Both curves are drawn around the profile's own origin and placed together, which keeps the
  // wall even between them.
  placeCurves(curves);
  return curves;
}

void KxRectangleHollowProfileDef::transform2d(zol::math::_2d::Matrix const& matrix) {
  KxRectangleProfileDef::transform2d(matrix);
  // A pure rotation or move has axes of length 1 and reports nothing; an x axis of length 2 does.
  if (!matrix.isIdentity() && support::scalesLengths(matrix)) reports::report(reports::profiles::hollowWallNotScaled);
}

}  // namespace zol::kx::resource::profile
