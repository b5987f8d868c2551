// Trimmed, composite and B-spline curves: the trimmed curve hands its
// preferred trims and sense to its basis curve and trims the basis curve's
// kernel curve; composite curves join their segments' points end to end;
// B-spline curves become kernel B-splines. Basis and parent curves are small
// curves of known points, so that the numbers can be checked by hand.

#include <BRepGProp.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GProp_GProps.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "HelperFunctionsOC.h"
#include "Resource/Geometry/KxShapeMemoizer.h"
#include "KxParams.h"
#include "Resource/Geometry/KxBSplineCurveWithKnots.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCircle.h"
#include "Resource/Geometry/KxCompositeCurve.h"
#include "Resource/Geometry/KxCompositeCurveSegment.h"
#include "Resource/Geometry/KxCurveSegment.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxLine.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Resource/Geometry/KxRationalBSplineCurveWithKnots.h"
#include "Resource/Geometry/KxTrimmedCurve.h"
#include "Resource/Geometry/KxVector.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/CurveDiscretization.h"

using namespace zol::kx;
using namespace zol::kx::resource::geometry;
using zol::assert::ScopedRecorder;
using zol::kx::resource::measure::KxParameterValue;
namespace _2d = zol::math::_2d;
namespace _3d = zol::math::_3d;
using std::numbers::pi;

namespace {

// Both objects are function statics: the discretization is built before the parameters made from
// it and outlives them, and all tests share the one instance.
KxParams const& curveParams() {
  static zol::math::CurveDiscretization const discretization{0.01, 8, 64};
  static KxParams const params(discretization);
  return params;
}

// Gives the messages in the order they were reported, so comparing the whole list also catches
// missing, extra and repeated reports.
std::vector<std::string> messagesOf(ScopedRecorder const& recorder) {
  std::vector<std::string> messages;
  for (auto const& report : recorder.reports()) messages.push_back(report.message);
  return messages;
}

std::shared_ptr<KxCartesianPoint> pointAt(double x, double y, double z = 0) {
  return std::make_shared<KxCartesianPoint>(_3d::Point{x, y, z});
}

KxTrimmingSelect parameter(double value) { return KxTrimmingSelect(KxParameterValue(value)); }

// Drops z without looking at it. Whether a curve may be flattened is for the caller to decide;
// PointsCurve asks is2d first, while the circle lies in z = 0 by construction.
std::vector<_2d::Point> flat(std::vector<_3d::Point> const& points) {
  std::vector<_2d::Point> result;
  for (auto const& p : points) result.push_back({p.x, p.y});
  return result;
}

/// A polyline through fixed points that answers the curve operations itself.
class PointsCurve : public KxPolyline {
public:
  explicit PointsCurve(std::vector<_3d::Point> const& points) { setPoints(points, false); }
  std::vector<_3d::Point> points() const {
    std::vector<_3d::Point> result;
    for (auto const& point : Points()) result.push_back(point->getPoint());
    return result;
  }
  // Compares z with zero exactly, with no tolerance. A curve without points counts as flat.
  bool is2d() const override {
    for (auto const& p : points())
      if (p.z != 0.0) return false;
    return true;
  }
  // Needs at least one point, and compares the ends exactly. A single point would count as closed.
  bool isClosed(KxParams const&) const override { return points().front() == points().back(); }
  // Trims and the reverse flag are ignored here and in curve2d. When a composite curve returns
  // these points turned round, the turning must therefore have been done by the code that uses
  // this curve.
  std::vector<_3d::Point> curveGet(KxParams const&, std::optional<KxTrimmingSelect>, std::optional<KxTrimmingSelect>,
                                   bool) const override {
    return points();
  }
  std::optional<std::vector<_2d::Point>> curve2d(KxParams const&, std::optional<KxTrimmingSelect>,
                                                 std::optional<KxTrimmingSelect>, bool) const override {
    if (!is2d()) return std::nullopt;
    return flat(points());
  }
  // Names the KxCurve version explicitly, which passes over whatever KxPolyline would answer.
  std::optional<_2d::Extent> planarBox(KxParams const& params) const override { return KxCurve::planarBox(params); }
};

/// A circle about the origin in the plane z = 0: a trim is an angle or a
/// point; reversed, the arc runs clockwise. It keeps the trims it was asked for.
class CircleCurve : public KxCircle {
public:
  struct Call {
    std::optional<KxTrimmingSelect> trim1, trim2;
    bool reverse;
  };
  explicit CircleCurve(double radius) { setRadius(radius); }
  // Mutable because curveGet is const. curve2d goes through curveGet, so either question adds
  // exactly one entry.
  mutable std::vector<Call> calls;

  // A missing trim gives the natural end and a parameter is taken as the angle itself. For a
  // point, atan2 gives an angle from -pi to pi and the distance from the centre plays no part: (0,
  // 2) gives pi/2.
  static double angleOf(std::optional<KxTrimmingSelect> const& trim, double natural) {
    if (!trim) return natural;
    if (trim->type() == KxTrimmingSelect::Types::ParameterValue) return trim->ParameterValue().value();
    auto const p = trim->CartesianPoint()->getPoint();
    return std::atan2(p.y, p.x);
  }
  bool is2d() const override { return true; }
  std::vector<_3d::Point> curveGet(KxParams const&, std::optional<KxTrimmingSelect> trim1,
                                   std::optional<KxTrimmingSelect> trim2, bool reverse) const override {
    calls.push_back({trim1, trim2, reverse});
    double const from = angleOf(trim1, 0.0);
    double const to = angleOf(trim2, 2 * pi);
    // fmod keeps the sign of its first operand, so the next line lifts the sweep into the range
    // above 0 up to 2 pi. From 0 to pi/2 reversed, the difference is -pi/2, which becomes 3 pi/2
    // and is then negated: three quarters clockwise, still starting at the first trim. Without
    // trims the remainder is 0 and becomes the full circle.
    double sweep = std::fmod(reverse ? from - to : to - from, 2 * pi);
    if (sweep <= 0) sweep += 2 * pi;
    if (reverse) sweep = -sweep;
    std::vector<_3d::Point> points;
    // Gives 65 points, both ends included. For a full circle the last one repeats the first up to
    // rounding.
    for (int i = 0; i <= 64; ++i) {
      double const angle = from + sweep * i / 64;
      points.push_back({Radius() * std::cos(angle), Radius() * std::sin(angle), 0});
    }
    return points;
  }
  std::optional<std::vector<_2d::Point>> curve2d(KxParams const& params, std::optional<KxTrimmingSelect> trim1,
                                                 std::optional<KxTrimmingSelect> trim2, bool reverse) const override {
    return flat(curveGet(params, trim1, trim2, reverse));
  }
  std::shared_ptr<opencascade::handle<Geom_Curve>> ocCurve(ocMemoizer&) const override {
    // The default axes put the centre at the origin, the normal along z and the start along x. The
    // kernel's parameter is thus the same counter-clockwise angle that angleOf uses.
    opencascade::handle<Geom_Curve> circle = new Geom_Circle(gp_Ax2(), Radius());
    return std::make_shared<opencascade::handle<Geom_Curve>>(circle);
  }
};

/// A line whose parameter counts multiples of its vector; the kernel's line
/// counts lengths along the unit direction.
class LineCurve : public KxLine {
public:
  LineCurve(_3d::Point const& start, _3d::Vector const& orientation, double magnitude) {
    setPnt(std::make_shared<KxCartesianPoint>(start));
    auto vector = std::make_shared<KxVector>();
    vector->setOrientation(std::make_shared<KxDirection>(orientation));
    vector->setMagnitude(magnitude);
    setDir(vector);
  }
  _3d::Point at(double t) const {
    auto const p = Pnt()->getPoint();
    // The orientation counts for its direction alone and the magnitude gives the length:
    // orientation (3, 0, 0) with magnitude 2 moves by (2, 0, 0) per unit of t. The normalized
    // result is dereferenced directly, so the orientation must not be zero.
    auto const d = *Dir()->Orientation()->vectorGet().tryNormalized() * Dir()->Magnitude();
    return p + d * t;
  }
  bool is2d() const override { return true; }
  std::vector<_3d::Point> curveGet(KxParams const&, std::optional<KxTrimmingSelect> trim1,
                                   std::optional<KxTrimmingSelect> trim2, bool reverse) const override {
    // Trims must be parameters here. Without them the line covers one length of its vector, from
    // parameter 0 to 1.
    std::vector<_3d::Point> points{at(trim1 ? trim1->ParameterValue().value() : 0.0),
                                   at(trim2 ? trim2->ParameterValue().value() : 1.0)};
    // The ends are swapped after both have been computed, so a reversed list begins at the second
    // trim.
    if (reverse) std::swap(points[0], points[1]);
    return points;
  }
  std::optional<std::vector<_2d::Point>> curve2d(KxParams const& params, std::optional<KxTrimmingSelect> trim1,
                                                 std::optional<KxTrimmingSelect> trim2, bool reverse) const override {
    return flat(curveGet(params, trim1, trim2, reverse));
  }
  std::optional<_2d::Extent> planarBox(KxParams const& params) const override { return KxCurve::planarBox(params); }
  std::shared_ptr<opencascade::handle<Geom_Curve>> ocCurve(ocMemoizer&) const override {
    auto const p = Pnt()->getPoint();
    auto const d = Dir()->Orientation()->vectorGet();
    // gp_Dir normalizes the direction and the magnitude is not passed on. With magnitude 2,
    // parameter 1 of this curve is therefore parameter 2 of the kernel line, and whoever trims the
    // kernel line has to convert.
    opencascade::handle<Geom_Curve> line = new Geom_Line(gp_Pnt(p.x, p.y, p.z), gp_Dir(d.x, d.y, d.z));
    return std::make_shared<opencascade::handle<Geom_Curve>>(line);
  }
};

// Each trim is a list because one end may be given as a parameter, as a point or as both; the
// preference matters when both are there. The basis curve may be null and the lists empty, which
// the tests of refused input rely on.
std::shared_ptr<KxTrimmedCurve> trimmed(std::shared_ptr<KxCurve> basis, std::vector<KxTrimmingSelect> trim1,
                                        std::vector<KxTrimmingSelect> trim2, bool sense,
                                        KxTrimmingPreference preference = KxTrimmingPreference::PARAMETER) {
  auto curve = std::make_shared<KxTrimmedCurve>();
  curve->setBasisCurve(std::move(basis));
  curve->setTrim1(std::move(trim1));
  curve->setTrim2(std::move(trim2));
  curve->setSenseAgreement(sense);
  curve->setMasterRepresentation(preference);
  return curve;
}

// The adaptor wants a handle, and a handle takes a non-const pointer. The reference count lives in
// the curve itself, so this temporary handle shares it with the existing owners. The curve must
// already be held by another handle, or it would be destroyed when the temporary one goes.
double lengthOf(Geom_Curve const& curve) {
  GeomAdaptor_Curve adaptor(opencascade::handle<Geom_Curve>(const_cast<Geom_Curve*>(&curve)));
  return GCPnts_AbscissaPoint::Length(adaptor);
}

gp_Pnt startOf(Geom_Curve const& curve) { return curve.Value(curve.FirstParameter()); }
gp_Pnt endOf(Geom_Curve const& curve) { return curve.Value(curve.LastParameter()); }
// The middle by parameter, not by length. On a circular arc the two agree, so the point shows
// which way round the arc runs, which its ends alone cannot.
gp_Pnt middleOf(Geom_Curve const& curve) { return curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2); }

// The tolerance applies to each coordinate separately; the text names the case in a failure.
void expectAt(gp_Pnt const& actual, _3d::Point const& expected, char const* what) {
  EXPECT_NEAR(actual.X(), expected.x, 1e-9) << what;
  EXPECT_NEAR(actual.Y(), expected.y, 1e-9) << what;
  EXPECT_NEAR(actual.Z(), expected.z, 1e-9) << what;
}

void expectAt(_3d::Point const& actual, _3d::Point const& expected, char const* what) {
  expectAt(gp_Pnt(actual.x, actual.y, actual.z), expected, what);
}

}  // namespace

// --- Trimmed curves ------------------------------------------------------------------

TEST(TrimmedCurve, HandsThePreferredTrimsAndItsSenseToTheBasisCurve) {
  auto const a = pointAt(0, 2);
  struct Case {
    char const* name;
    std::vector<KxTrimmingSelect> trim1;
    KxTrimmingPreference preference;
    KxTrimmingSelect::Types expected;
  };
  using Types = KxTrimmingSelect::Types;
  // The preference decides just where both kinds are present: a single select is used whatever is
  // preferred, and UNSPECIFIED takes the parameter even when the point is listed first.
  for (auto const& c : {
           Case{"parameter and point, cartesian", {parameter(0), a}, KxTrimmingPreference::CARTESIAN, Types::CartesianPoint},
           Case{"parameter and point, parameter", {parameter(0), a}, KxTrimmingPreference::PARAMETER, Types::ParameterValue},
           Case{"point and parameter, unspecified", {a, parameter(0)}, KxTrimmingPreference::UNSPECIFIED,
                Types::ParameterValue},
           Case{"a point alone, parameter", {a}, KxTrimmingPreference::PARAMETER, Types::CartesianPoint},
           Case{"a parameter alone, cartesian", {parameter(0)}, KxTrimmingPreference::CARTESIAN, Types::ParameterValue},
       }) {
    for (bool const sense : {true, false}) {
      // A new circle for each run, so that its list of calls starts empty.
      auto const circle = std::make_shared<CircleCurve>(2);
      auto const curve = trimmed(circle, c.trim1, {parameter(pi)}, sense, c.preference);
      ScopedRecorder recorder;
      EXPECT_FALSE(curve->curveGet(curveParams(), std::nullopt, std::nullopt, false).empty()) << c.name;
      EXPECT_TRUE(curve->curve2d(curveParams(), std::nullopt, std::nullopt, false).has_value()) << c.name;
      // One call comes from curveGet and one from curve2d, so both ways of asking are held to the
      // same trims. It must be an ASSERT, as an empty list would let the loop below pass without
      // checking anything.
      ASSERT_EQ(circle->calls.size(), 2u) << c.name;
      for (auto const& call : circle->calls) {
        ASSERT_TRUE(call.trim1 && call.trim2) << c.name;
        EXPECT_EQ(call.trim1->type(), c.expected) << c.name;
        // Compares the pointers: the basis curve has to receive the very point object that was
        // set.
        if (c.expected == Types::CartesianPoint) EXPECT_EQ(call.trim1->CartesianPoint(), a) << c.name;
        // Exact equality is right because the value is handed through without any arithmetic.
        EXPECT_EQ(call.trim2->ParameterValue().value(), pi) << c.name;
        // Agreement with the basis curve means no reversal, so the flag handed on is the opposite
        // of the sense.
        EXPECT_EQ(call.reverse, !sense) << c.name;
      }
      EXPECT_TRUE(recorder.reports().empty()) << c.name;
    }
  }
}

TEST(TrimmedCurve, RefusesOutsideTrimmingReversingAndMissingAttributes) {
  // A null change leaves the curve complete, so the first two cases fail for the question asked
  // and the other three for what the curve lacks. The two message lists differ because each method
  // reports under its own name.
  struct Case {
    char const* name;
    std::function<void(KxTrimmedCurve&)> change;
    std::optional<KxTrimmingSelect> trim;
    bool reverse;
    std::vector<std::string> curve2dMessages;
    std::vector<std::string> curveGetMessages;
  };
  for (auto const& c : {
           Case{"trimmed from outside", nullptr, parameter(1), false,
                {"KxTrimmedCurve::curve2d not implemented for trimming"},
                {"KxTrimmedCurve::curveGet not implemented for trimming"}},
           Case{"reversed from outside", nullptr, std::nullopt, true, {"KxTrimmedCurve::curve2d not implemented for reverse"},
                {"KxTrimmedCurve::curveGet not implemented for reverse"}},
           Case{"no basis curve", [](KxTrimmedCurve& t) { t.setBasisCurve(nullptr); }, std::nullopt, false,
                {"KxTrimmedCurve::BasisCurve should not be null", "KxTrimmedCurve::BasisCurve is required"},
                {"KxTrimmedCurve::BasisCurve is required"}},
           Case{"no Trim1", [](KxTrimmedCurve& t) { t.setTrim1({}); }, std::nullopt, false,
                {"KxTrimmedCurve::Trim1 is required"}, {"KxTrimmedCurve::Trim1 is required"}},
           Case{"no Trim2", [](KxTrimmedCurve& t) { t.setTrim2({}); }, std::nullopt, false,
                {"KxTrimmedCurve::Trim2 is required"}, {"KxTrimmedCurve::Trim2 is required"}},
       }) {
    // Kept outside the trimmed curve so that its call list can be read afterwards: a refused
    // question must not have reached the basis curve.
    auto const circle = std::make_shared<CircleCurve>(1);
    auto const curve = trimmed(circle, {parameter(0)}, {parameter(1)}, true);
    if (c.change) c.change(*curve);
    {
      ScopedRecorder recorder;
      // curve2d asks is2d nowhere; the missing basis curve's is2d report comes
      // from the explicit question below.
      if (!curve->BasisCurve()) EXPECT_TRUE(curve->is2d()) << c.name;
      EXPECT_FALSE(curve->curve2d(curveParams(), c.trim, std::nullopt, c.reverse).has_value()) << c.name;
      EXPECT_EQ(messagesOf(recorder), c.curve2dMessages) << c.name;
    }
    {
      // A second recorder in its own block keeps the reports of curve2d out of the list for
      // curveGet. The two also refuse differently, one with no value and the other with an empty
      // list.
      ScopedRecorder recorder;
      EXPECT_TRUE(curve->curveGet(curveParams(), c.trim, std::nullopt, c.reverse).empty()) << c.name;
      EXPECT_EQ(messagesOf(recorder), c.curveGetMessages) << c.name;
    }
    EXPECT_TRUE(circle->calls.empty()) << c.name;
    // Asked after both recorders are gone, so just the answer counts here. Even the complete curve
    // is open, as it covers one radian of the circle.
    EXPECT_FALSE(curve->isClosed(curveParams())) << c.name;
  }
}

TEST(TrimmedCurve, AKernelArcRunsFromTrim1ToTrim2InTheTrimmedCurvesSense) {
  // A circle of radius 2, trimmed between the angles 0 and pi/2, at the
  // points of those angles, or both (the preference choosing). In the basis
  // curve's sense the arc is the quarter through 45 degrees; against it the
  // three quarters through 225 degrees. Both ways it starts at Trim1.
  double const r = 2;
  auto const a = pointAt(r, 0);
  auto const b = pointAt(0, r);
  double const diagonal = r / std::sqrt(2.0);
  struct Case {
    char const* name;
    std::vector<KxTrimmingSelect> trim1, trim2;
    KxTrimmingPreference preference;
  };
  // In the last case the parameters 5 and 6 name other places than the points a and b. If they
  // were used in spite of the preference, the arc would not start at (2, 0).
  for (auto const& c : {
           Case{"by parameters", {parameter(0)}, {parameter(pi / 2)}, KxTrimmingPreference::PARAMETER},
           Case{"by points", {a}, {b}, KxTrimmingPreference::PARAMETER},
           Case{"by points preferred", {parameter(5), a}, {parameter(6), b}, KxTrimmingPreference::CARTESIAN},
       }) {
    for (bool const sense : {true, false}) {
      auto const curve = trimmed(std::make_shared<CircleCurve>(r), c.trim1, c.trim2, sense, c.preference);
      ScopedRecorder recorder;
      ocMemoizer memoizer;
      auto const kernel = memoizer.getCurve(*curve);
      // The memoizer returns a pointer to a handle, so there are two things to check: the pointer
      // is empty when no curve could be made, and the handle could itself be null.
      ASSERT_TRUE(kernel && !kernel->IsNull()) << c.name;
      // With radius 2 the quarter is pi long and the other way round 3 pi. The ends are the same
      // in both senses, so the length and the middle are what tell the two arcs apart.
      EXPECT_NEAR(lengthOf(**kernel), sense ? pi * r / 2 : 3 * pi * r / 2, 1e-9) << c.name;
      expectAt(startOf(**kernel), {r, 0, 0}, c.name);
      expectAt(endOf(**kernel), {0, r, 0}, c.name);
      expectAt(middleOf(**kernel), sense ? _3d::Point{diagonal, diagonal, 0} : _3d::Point{-diagonal, -diagonal, 0},
               c.name);

      // The points of the same trimmed curve run the same way.
      auto const points = curve->curveGet(curveParams(), std::nullopt, std::nullopt, false);
      // Stops before front() and back(), which need at least one point.
      ASSERT_FALSE(points.empty()) << c.name;
      expectAt(points.front(), {r, 0, 0}, c.name);
      expectAt(points.back(), {0, r, 0}, c.name);
      EXPECT_TRUE(recorder.reports().empty()) << c.name;
    }
  }
}

TEST(TrimmedCurve, ALineParameterCountsMultiplesOfItsVector) {
  // A vector of magnitude 2 along x from (1, 1): parameters 0 to 1 are 2
  // units long, as far as the points of the line go. Against the line's sense
  // the piece runs from Trim1 at parameter 1 back to Trim2 at parameter 0.
  auto const line = std::make_shared<LineCurve>(_3d::Point{1, 1, 0}, _3d::Vector{3, 0, 0}, 2);
  auto const points = trimmed(line, {parameter(0)}, {parameter(1)}, true)
                          ->curveGet(curveParams(), std::nullopt, std::nullopt, false);
  ASSERT_EQ(points.size(), 2u);
  // The length is the magnitude 2 times the parameter range 1. The orientation's own length of 3
  // must not enter.
  EXPECT_NEAR((points[1] - points[0]).length(), 2, 1e-12);
  for (bool const sense : {true, false}) {
    // Sense and trims change together, so both runs cover the same stretch. Without the factor of
    // the magnitude the kernel piece would end at x = 2 instead of 3.
    auto const curve = sense ? trimmed(line, {parameter(0)}, {parameter(1)}, true)
                             : trimmed(line, {parameter(1)}, {parameter(0)}, false);
    ocMemoizer memoizer;
    auto const kernel = memoizer.getCurve(*curve);
    ASSERT_TRUE(kernel && !kernel->IsNull());
    EXPECT_NEAR(lengthOf(**kernel), 2, 1e-9);
    expectAt(startOf(**kernel), sense ? _3d::Point{1, 1, 0} : _3d::Point{3, 1, 0}, sense ? "start" : "start against");
    expectAt(endOf(**kernel), sense ? _3d::Point{3, 1, 0} : _3d::Point{1, 1, 0}, sense ? "end" : "end against");
  }
}

TEST(TrimmedCurve, AKernelCurveThatCannotBeTrimmedIsEmpty) {
  auto const circle = std::make_shared<CircleCurve>(1);
  struct Case {
    char const* name;
    std::shared_ptr<KxTrimmedCurve> curve;
    std::vector<std::string> messages;
  };
  // The equal parameters and the empty Trim1 end in the same message, because an empty trim counts
  // as parameter 0 and then meets a Trim2 of 0. The point (5, 5) is about 7.07 from the centre of
  // a circle of radius 1. Each case must give its one message and no follow-up report.
  for (auto const& c : {
           Case{"no basis curve", trimmed(nullptr, {parameter(0)}, {parameter(1)}, true),
                {"KxTrimmedCurve::BasisCurve missing."}},
           Case{"equal parameters", trimmed(circle, {parameter(1)}, {parameter(1)}, true), {"Cannot use equal parameters"}},
           Case{"empty Trim1 at 0", trimmed(circle, {}, {parameter(0)}, true), {"Cannot use equal parameters"}},
           Case{"a select of no kind", trimmed(circle, {KxTrimmingSelect()}, {parameter(1)}, true), {"Not of correct type"}},
           Case{"a point select without a point",
                trimmed(circle, {KxTrimmingSelect(std::shared_ptr<KxCartesianPoint>())}, {parameter(1)}, true),
                {"Not of correct type"}},
           Case{"a point off the curve", trimmed(circle, {pointAt(5, 5)}, {parameter(1)}, true),
                {"Trimming point is not on the basis curve"}},
       }) {
    ScopedRecorder recorder;
    ocMemoizer memoizer;
    // A refusal is an empty pointer, not a pointer to a null handle.
    EXPECT_FALSE(memoizer.getCurve(*c.curve)) << c.name;
    EXPECT_EQ(messagesOf(recorder), c.messages) << c.name;
  }

  // An empty Trim2 counts as parameter 0: trimmed from pi/2 round to 0.
  ocMemoizer memoizer;
  // The arc runs counter-clockwise through pi and on to 2 pi, which is the same place as 0, so the
  // smaller second parameter is no obstacle. curveGet is stricter: it reports an empty Trim2 as
  // missing.
  auto const kernel = memoizer.getCurve(*trimmed(circle, {parameter(pi / 2)}, {}, true));
  ASSERT_TRUE(kernel && !kernel->IsNull());
  expectAt(startOf(**kernel), {0, 1, 0}, "start");
  expectAt(endOf(**kernel), {1, 0, 0}, "end");
}

TEST(TrimmedCurve, ThePlanarBoxHoldsTheBasisCurvesBoxAndThePiece) {
  // The line's own stretch runs from x = 0 to 1; the piece from 2 to 3.
  auto const line = std::make_shared<LineCurve>(_3d::Point{0, 0, 0}, _3d::Vector{1, 0, 0}, 1);
  // LineCurve gives its box without trims, which covers x from 0 to 1, and the piece adds 2 to 3.
  // The result spans 0 to 3, more than the piece itself needs, so the box is a bound and not a
  // tight fit.
  auto const box = trimmed(line, {parameter(2)}, {parameter(3)}, true)->planarBox(curveParams());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->lowerLeft().x, 0);
  EXPECT_EQ(box->upperRight().x, 3);

  ScopedRecorder recorder;
  // Without the trim the piece is unknown, and the basis curve's box alone is not given as a
  // substitute.
  EXPECT_FALSE(trimmed(line, {}, {parameter(3)}, true)->planarBox(curveParams()));
  EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{"KxTrimmedCurve::Trim1 is required"});
}

// --- Composite curves ----------------------------------------------------------------

namespace {

// Returns the base type, so that a composite curve can mix these segments with curve segments and
// null entries.
std::shared_ptr<KxSegment> segmentOf(std::shared_ptr<KxCurve> parent, bool sameSense = true,
                                     KxTransitionCode transition = KxTransitionCode::CONTINUOUS) {
  auto segment = std::make_shared<KxCompositeCurveSegment>();
  segment->setParentCurve(std::move(parent));
  segment->setSameSense(sameSense);
  segment->setTransition(transition);
  return segment;
}

std::shared_ptr<KxCurve> pointsCurve(std::vector<_3d::Point> const& points) {
  return std::make_shared<PointsCurve>(points);
}

std::shared_ptr<KxCompositeCurve> compositeOf(std::vector<std::shared_ptr<KxSegment>> segments) {
  auto curve = std::make_shared<KxCompositeCurve>();
  curve->setSegments(std::move(segments));
  return curve;
}

}  // namespace

TEST(CompositeCurve, JoinsItsSegmentsEndToEndAndReportsGaps) {
  // A function and not a shared object, so each case owns its first segment.
  auto const first = [] { return segmentOf(pointsCurve({{0, 0, 0}, {2, 0, 0}})); };
  // This kind of segment is given no sense or transition here; it stands for a segment type that
  // cannot answer curve2d.
  auto const curveSegment = [](std::shared_ptr<KxCurve> parent) {
    auto segment = std::make_shared<KxCurveSegment>();
    segment->setParentCurve(std::move(parent));
    return std::shared_ptr<KxSegment>(segment);
  };
  std::string const gap =
      "By informal proposition: when traversed in the direction indicated by SameSense, the segments shall join "
      "end-to-end";
  std::string const notImplemented = "KxSegment::curve2d is not implemented for zol::kx::resource::geometry::KxCurveSegment";
  struct Case {
    char const* name;
    std::vector<std::shared_ptr<KxSegment>> segments;
    std::vector<_2d::Point> points;
    std::vector<std::string> messages;
  };
  // Turned round, (2, 1) to (2, 0) becomes (2, 0) to (2, 1) and meets the end of the first
  // segment, so the joint is kept once and three points remain. Turned the wrong way, the second
  // segment starts at (2, 1): the gap is reported, but all four points are still returned. A null
  // entry is passed over, its neighbours join, and one call to curve2d reports it twice.
  for (auto const& c : {
           Case{"both in their sense", {first(), segmentOf(pointsCurve({{2, 0, 0}, {2, 1, 0}}))}, {{0, 0}, {2, 0}, {2, 1}}, {}},
           Case{"the second turned round", {first(), segmentOf(pointsCurve({{2, 1, 0}, {2, 0, 0}}), false)},
                {{0, 0}, {2, 0}, {2, 1}}, {}},
           Case{"the second turned the wrong way", {first(), segmentOf(pointsCurve({{2, 0, 0}, {2, 1, 0}}), false)},
                {{0, 0}, {2, 0}, {2, 1}, {2, 0}}, {gap}},
           Case{"a missing entry", {first(), nullptr, segmentOf(pointsCurve({{2, 0, 0}, {2, 1, 0}}))}, {{0, 0}, {2, 0}, {2, 1}},
                {"There is a Segment which is not set.", "There is a Segment which is not set."}},
           Case{"curve segments",
                {curveSegment(pointsCurve({{0, 0, 0}, {1, 0, 0}})), curveSegment(pointsCurve({{1, 0, 0}, {1, 1, 0}}))},
                {},
                {notImplemented, notImplemented}},
       }) {
    ScopedRecorder recorder;
    auto const points = compositeOf(c.segments)->curve2d(curveParams(), std::nullopt, std::nullopt, false);
    // The curve segments give a value that holds an empty list, which is different from no value.
    // The latter is the answer for curves that are not flat.
    ASSERT_TRUE(points) << c.name;
    ASSERT_EQ(points->size(), c.points.size()) << c.name;
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_EQ((*points)[i].x, c.points[i].x) << c.name << " " << i;
      EXPECT_EQ((*points)[i].y, c.points[i].y) << c.name << " " << i;
    }
    EXPECT_EQ(messagesOf(recorder), c.messages) << c.name;
  }
}

TEST(CompositeCurve, AClosedOutlineIsGivenOnceAround) {
  auto const square = compositeOf({segmentOf(pointsCurve({{0, 0, 0}, {1, 0, 0}})),
                                   segmentOf(pointsCurve({{1, 0, 0}, {1, 1, 0}})),
                                   segmentOf(pointsCurve({{1, 1, 0}, {0, 1, 0}})),
                                   segmentOf(pointsCurve({{0, 1, 0}, {0, 0, 0}}))});
  ScopedRecorder recorder;
  EXPECT_TRUE(square->isClosed(curveParams()));
  EXPECT_TRUE(square->is2d());
  // Four sides of two points make eight; the three inner joints are shared, which leaves five with
  // the start repeated at the end.
  EXPECT_EQ(square->curve2d(curveParams(), std::nullopt, std::nullopt, false)->size(), 5u);
  EXPECT_EQ(square->curveGet(curveParams(), std::nullopt, std::nullopt, false).size(), 5u);
  auto const outline = square->closedCurve2dGet(curveParams());
  ASSERT_TRUE(outline);
  // The outline leaves out that repeated point, so it ends at the corner (0, 1), and whoever uses
  // it must close it.
  ASSERT_EQ(outline->size(), 4u);
  EXPECT_EQ(outline->back().x, 0);
  EXPECT_EQ(outline->back().y, 1);
  EXPECT_TRUE(recorder.reports().empty());

  // An open curve has no outline.
  auto const open = compositeOf({segmentOf(pointsCurve({{0, 0, 0}, {1, 0, 0}}))});
  EXPECT_FALSE(open->isClosed(curveParams()));
  EXPECT_FALSE(open->closedCurve2dGet(curveParams()));
  // With no segments there is nothing to close and nothing flat: both answers are false, not true
  // by default.
  EXPECT_FALSE(compositeOf({})->isClosed(curveParams()));
  EXPECT_FALSE(compositeOf({})->is2d());
}

TEST(CompositeCurve, ALineAndAnArcMakeOneContinuousWireOfTheirSummedLength) {
  // A half disc of radius 2: the diameter from (-2, 0) to (2, 0), then the
  // upper half circle back, a circle trimmed from 0 to pi.
  double const r = 2;
  auto const diameter = pointsCurve({{-r, 0, 0}, {r, 0, 0}});
  auto const arc = trimmed(std::make_shared<CircleCurve>(r), {parameter(0)}, {parameter(pi)}, true);
  auto const curve = compositeOf({segmentOf(diameter), segmentOf(arc)});

  ScopedRecorder recorder;
  // The last point of the arc is (-2, 2 sin(pi)), about 2e-16 off the x axis in floating point,
  // while the diameter starts at exactly (-2, 0). The test for closedness has to allow for such
  // rounding.
  EXPECT_TRUE(curve->isClosed(curveParams()));
  auto const arcPoints = arc->curveGet(curveParams(), std::nullopt, std::nullopt, false);
  auto const points = curve->curveGet(curveParams(), std::nullopt, std::nullopt, false);
  // Two points of the diameter and 65 of the arc, less the common one at (2, 0), make 66.
  EXPECT_EQ(points.size(), arcPoints.size() + 1);  // the joint is shared
  double arcLength = 0;
  for (std::size_t i = 1; i < arcPoints.size(); ++i) arcLength += (arcPoints[i] - arcPoints[i - 1]).length();

  auto const shapes = curve->ocRepresentation(curveParams());
  ASSERT_EQ(shapes.size(), 1u);
  GProp_GProps properties;
  BRepGProp::LinearProperties(shapes[0], properties);
  // The linear mass is the length of the wire. It matches the sum of the chords to 1e-9, so the
  // wire follows the discretized points and not the true arc.
  EXPECT_NEAR(properties.Mass(), 2 * r + arcLength, 1e-9);
  // The 64 chords over the half circle are together about 0.0006 shorter than 2 pi, well within
  // this wider tolerance.
  EXPECT_NEAR(properties.Mass(), 2 * r + pi * r, 0.01);
  EXPECT_EQ(curve->closedCurve2dGet(curveParams())->size(), points.size() - 1);
  EXPECT_TRUE(recorder.reports().empty());
}

TEST(CompositeCurve, ReportsDiscontinuousTransitionsBeforeTheLastSegment) {
  // The three segments form a triangle that returns to its start, so the curve is closed by its
  // points whatever the transition codes say. The first segment keeps the default code.
  auto const curveWith = [](KxTransitionCode second, KxTransitionCode last) {
    return compositeOf({segmentOf(pointsCurve({{0, 0, 0}, {1, 0, 0}})),
                        segmentOf(pointsCurve({{1, 0, 0}, {1, 1, 0}}), true, second),
                        segmentOf(pointsCurve({{1, 1, 0}, {0, 0, 0}}), true, last)});
  };
  std::string const discontinuous =
      "By formal proposition, no transition code of a Segment should be DISCONTINUOUS (except for the last segment of "
      "an open curve)";
  {
    ScopedRecorder recorder;
    // The code is reported but does not change the answer, and one call gives one report.
    EXPECT_TRUE(curveWith(KxTransitionCode::DISCONTINUOUS, KxTransitionCode::CONTINUOUS)->isClosed(curveParams()));
    EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{discontinuous});
  }
  {
    ScopedRecorder recorder;
    EXPECT_TRUE(curveWith(KxTransitionCode::CONTINUOUS, KxTransitionCode::DISCONTINUOUS)->isClosed(curveParams()));
    EXPECT_TRUE(recorder.reports().empty());
  }
  {
    ScopedRecorder recorder;
    // Without its last segment the curve has no known end, so it counts as open and the gap in the
    // data is reported.
    auto const lastMissing = compositeOf({segmentOf(pointsCurve({{0, 0, 0}, {1, 0, 0}})), nullptr});
    EXPECT_FALSE(lastMissing->isClosed(curveParams()));
    EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{"The last Segment is not set."});
  }
}

TEST(CompositeCurve, A3dSegmentLeavesNo2dPointsAndTrimmingIsRefused) {
  // The second segment climbs to z = 1. One segment that is not flat is enough to leave the whole
  // curve without 2d points; this is an ordinary answer and is not reported.
  auto const curve = compositeOf({segmentOf(pointsCurve({{0, 0, 0}, {1, 0, 0}})),
                                  segmentOf(pointsCurve({{1, 0, 0}, {1, 0, 1}}))});
  ScopedRecorder recorder;
  EXPECT_FALSE(curve->is2d());
  EXPECT_FALSE(curve->curve2d(curveParams(), std::nullopt, std::nullopt, false));
  // In space the curve is complete: four points less the shared joint.
  EXPECT_EQ(curve->curveGet(curveParams(), std::nullopt, std::nullopt, false).size(), 3u);
  EXPECT_TRUE(recorder.reports().empty());

  auto const flatCurve = compositeOf({segmentOf(pointsCurve({{0, 0, 0}, {1, 0, 0}}))});
  // From here on the same recorder collects one report for each refused call, so the order of
  // these four calls is the order of the expected messages. The check for no reports above has to
  // come first.
  EXPECT_FALSE(flatCurve->curve2d(curveParams(), parameter(0), std::nullopt, false));
  EXPECT_FALSE(flatCurve->curve2d(curveParams(), std::nullopt, std::nullopt, true));
  EXPECT_TRUE(flatCurve->curveGet(curveParams(), std::nullopt, parameter(1), false).empty());
  EXPECT_TRUE(flatCurve->curveGet(curveParams(), std::nullopt, std::nullopt, true).empty());
  EXPECT_EQ(messagesOf(recorder), (std::vector<std::string>{"KxCompositeCurve::curve2d not implemented for trimming",
                                                             "KxCompositeCurve::curve2d not implemented for reverse",
                                                             "KxCompositeCurve::curveGet not implemented for trimming",
                                                             "KxCompositeCurve::curveGet not implemented for reverse"}));
}

// --- B-spline curves -----------------------------------------------------------------

namespace {

// Works for both spline classes, since they share these setters; weights are set afterwards on the
// rational one. For a curve the kernel accepts, the multiplicities must add up to the number of
// points plus the degree plus one: four points of degree 3 need 8, given as 4 and 4.
template <typename Curve>
std::shared_ptr<Curve> bSpline(std::vector<std::shared_ptr<KxCartesianPoint>> points, std::int64_t degree,
                               std::vector<double> knots, std::vector<std::int64_t> multiplicities) {
  auto curve = std::make_shared<Curve>();
  curve->setControlPointsList(std::move(points));
  curve->setDegree(degree);
  curve->setKnots(std::move(knots));
  curve->setKnotMultiplicities(std::move(multiplicities));
  return curve;
}

// The last point lies at z = 1, so a z coordinate lost on the way to the kernel would show. Each
// call makes new point objects.
std::vector<std::shared_ptr<KxCartesianPoint>> cubicPoles() {
  return {pointAt(0, 0), pointAt(1, 2), pointAt(3, 2), pointAt(4, 0, 1)};
}

}  // namespace

TEST(BSplineCurve, ACubicRunsFromTheFirstToTheLastControlPoint) {
  ocMemoizer memoizer;
  // End multiplicities of degree plus one clamp the curve, which is why it starts at the first
  // control point and ends at the last instead of just being drawn towards them.
  auto const kernel = memoizer.getCurve(*bSpline<KxBSplineCurveWithKnots>(cubicPoles(), 3, {0, 1}, {4, 4}));
  ASSERT_TRUE(kernel && !kernel->IsNull());
  auto const spline = opencascade::handle<Geom_BSplineCurve>::DownCast(*kernel);
  // DownCast gives a null handle when the kernel curve is of another kind, so this check also
  // proves the type.
  ASSERT_FALSE(spline.IsNull());
  EXPECT_FALSE(spline->IsPeriodic());
  EXPECT_FALSE(spline->IsRational());
  EXPECT_EQ(spline->Degree(), 3);
  expectAt(startOf(*spline), {0, 0, 0}, "start");
  expectAt(endOf(*spline), {4, 0, 1}, "end");
  // The middle of a cubic Bezier curve: (P0 + 3 P1 + 3 P2 + P3) / 8.
  expectAt(middleOf(*spline), {2, 1.5, 0.125}, "middle");
}

TEST(BSplineCurve, ARationalQuarterLiesOnTheCircle) {
  double const r = 3;
  auto const curve = bSpline<KxRationalBSplineCurveWithKnots>({pointAt(r, 0), pointAt(r, r), pointAt(0, r)}, 2, {0, 1},
                                                              {3, 3});
  // The middle control point is the corner where the end tangents meet, and its weight is the
  // cosine of half the quarter's angle, cos 45 degrees. That makes the curve an exact arc. At the
  // middle, x = (3 + 2 * 0.7071 * 3) / (2 + 2 * 0.7071), about 2.1213, which is 3 / sqrt(2).
  curve->setWeightsData({1, std::sqrt(0.5), 1});
  ocMemoizer memoizer;
  auto const kernel = memoizer.getCurve(*curve);
  ASSERT_TRUE(kernel && !kernel->IsNull());
  auto const spline = opencascade::handle<Geom_BSplineCurve>::DownCast(*kernel);
  ASSERT_FALSE(spline.IsNull());
  EXPECT_TRUE(spline->IsRational());
  // Eleven parameters across the knot range 0 to 1, both ends included. A curve without the weight
  // would touch the circle at its ends but leave it in between.
  for (int i = 0; i <= 10; ++i) {
    gp_Pnt const p = spline->Value(i / 10.0);
    EXPECT_NEAR(std::hypot(p.X(), p.Y()), r, 1e-12) << i;
    EXPECT_EQ(p.Z(), 0) << i;
  }
  expectAt(middleOf(*spline), {r / std::sqrt(2.0), r / std::sqrt(2.0), 0}, "middle");
  // The length comes from numerical integration, hence a wider tolerance than for the points.
  EXPECT_NEAR(lengthOf(*spline), pi * r / 2, 1e-6);
}

TEST(BSplineCurve, DataTheKernelRefusesGivesNoCurve) {
  std::string const refused = "Could not create OpenCascade bspline curve.";
  std::string const rationalRefused = "Could not create OpenCascade rational bspline curve.";
  // Four control points with a valid knot vector, so the weights are the one thing that can be
  // refused. The result is returned as the base type to fit the table.
  auto const rational = [](std::vector<double> weights) {
    auto curve = bSpline<KxRationalBSplineCurveWithKnots>(cubicPoles(), 3, {0, 1}, {4, 4});
    curve->setWeightsData(std::move(weights));
    return std::shared_ptr<KxCurve>(curve);
  };
  struct Case {
    char const* name;
    std::shared_ptr<KxCurve> curve;
    std::string message;
  };
  // Multiplicities of 3 and 3 add up to 6 where 8 are needed. The missing control point has a
  // message of its own and must not cause the general one as well. Five weights for four poles are
  // too many, and the kernel accepts positive weights only.
  for (auto const& c : {
           Case{"multiplicities that do not fit", bSpline<KxBSplineCurveWithKnots>(cubicPoles(), 3, {0, 1}, {3, 3}), refused},
           Case{"no knots", bSpline<KxBSplineCurveWithKnots>(cubicPoles(), 3, {}, {}), refused},
           Case{"no control points", bSpline<KxBSplineCurveWithKnots>({}, 3, {0, 1}, {4, 4}), refused},
           Case{"a missing control point",
                bSpline<KxBSplineCurveWithKnots>({pointAt(0, 0), nullptr, pointAt(3, 2), pointAt(4, 0)}, 3, {0, 1}, {4, 4}),
                "Missing KxBSplineCurve::ControlPointsList"},
           Case{"more weights than poles", rational({1, 2, 3, 4, 5}), rationalRefused},
           Case{"a weight of zero", rational({1, 0, 1, 1}), rationalRefused},
       }) {
    ScopedRecorder recorder;
    ocMemoizer memoizer;
    EXPECT_FALSE(memoizer.getCurve(*c.curve)) << c.name;
    EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{c.message}) << c.name;
  }

  // Weights for the first poles only leave the others at 1.
  ocMemoizer memoizer;
  auto const kernel = memoizer.getCurve(*rational({1, 2}));
  ASSERT_TRUE(kernel);
  auto const spline = opencascade::handle<Geom_BSplineCurve>::DownCast(*kernel);
  // Poles are counted from 1 in the kernel, so this is the second weight given and the fourth pole
  // is one that was given none.
  EXPECT_EQ(spline->Weight(2), 2);
  EXPECT_EQ(spline->Weight(4), 1);
}

TEST(BSplineCurve, SettingASplineIsNotSupported) {
  auto const curve = bSpline<KxBSplineCurveWithKnots>(cubicPoles(), 3, {0, 1}, {4, 4});
  ScopedRecorder recorder;
  // The call reports and changes nothing: the two points passed in are not taken over, and the
  // four control points stay.
  curve->setSpline({{0, 0, 0}, {1, 1, 1}});
  EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{"Not able to set spline. Missing Core implementation"});
  EXPECT_EQ(curve->ControlPointsList().size(), 4u);
}
