// Indexed poly curves: writing outlines with the pen, rounding corners, and
// reading the curve back as points, profiles, kernel wires and drawings.

#include <gtest/gtest.h>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Wire.hxx>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "KxDrawInterface.h"
#include "KxParams.h"
#include "RecordingSink.h"
#include "Resource/Geometric Model/KxCartesianPointList2D.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Exception.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/CurveDiscretization.h"

using namespace zol::kx;
using namespace zol::kx::resource::geometry;
using zol::assert::ScopedRecorder;
namespace _2d = zol::math::_2d;
namespace _3d = zol::math::_3d;
using Curve = std::shared_ptr<KxIndexedPolyCurve>;
using Texts = std::vector<std::string>;

namespace {

constexpr double pi = std::numbers::pi;
double const halfRoot2 = std::sqrt(0.5);

// The checks on length and area allow an error of about 1e-4, so the arcs have to be split finely.
// A coarser setting would fail those checks even if the curve code were right.
KxParams fineParams() { return KxParams(zol::math::CurveDiscretization{1e-5, 8, 2048}); }

// Keeps the reports in the order they were raised. Comparing the result with a full list therefore
// also catches an extra, missing or reordered report.
Texts messages(ScopedRecorder const& recorder) {
  Texts result;
  for (auto const& r : recorder.reports()) result.push_back(r.message);
  return result;
}

/// Segments written compactly: "L1,2,3" for a line index, "A3,4,5" for an arc
/// index, "-" for a segment that holds neither.
std::optional<Texts> segmentTexts(KxIndexedPolyCurve const& curve) {
  // Absent Segments give nullopt and an empty segment list gives an empty Texts. The tests rely on
  // that difference, because the pen extends a curve without Segments but refuses one whose
  // Segments are empty.
  if (!curve.Segments()) return std::nullopt;
  Texts result;
  for (auto const& segment : *curve.Segments()) {
    std::string text;
    auto add = [&text](auto const& indices) {
      // The text already holds its one-letter prefix when this runs, so a size above 1 means an
      // index has been written. "L" becomes "L1", then "L1,2". This is why the letter is assigned
      // before add is called.
      for (auto const index : indices) text += (text.size() > 1 ? "," : "") + std::to_string(index);
    };
    if (segment.type() == KxSegmentIndexSelect::Types::ArcIndex) {
      text = "A";
      add(segment.ArcIndex().value());
    } else if (segment.type() == KxSegmentIndexSelect::Types::LineIndex) {
      text = "L";
      add(segment.LineIndex().value());
    } else {
      // No index list is read here, since a segment of another type has none to give.
      text = "-";
    }
    result.push_back(text);
  }
  return result;
}

// Lifts a 2D list to z = 0 so that one comparison serves both kinds of list. The result no longer
// tells which kind was stored, so tests that care check Points() with their own cast. A curve
// without a point list gives an empty vector.
std::vector<_3d::Point> storedPoints(KxIndexedPolyCurve const& curve) {
  std::vector<_3d::Point> points;
  if (auto const* flat = dynamic_cast<resource::geometricmodel::KxCartesianPointList2D const*>(curve.Points().get()))
    for (auto const& p : flat->CoordList()) points.push_back({p.x, p.y, 0.0});
  if (auto const* space = dynamic_cast<resource::geometricmodel::KxCartesianPointList3D const*>(curve.Points().get()))
    points = space->CoordList();
  return points;
}

void expectPoints(std::vector<_3d::Point> const& actual, std::vector<_3d::Point> const& expected, std::string const& what) {
  // Stops before the loop could read past the shorter list. A fatal assertion leaves only this
  // helper, so the calling test carries on with its next check.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << what << " point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << what << " point " << i;
    EXPECT_NEAR(actual[i].z, expected[i].z, 1e-9) << what << " point " << i;
  }
}

// Builds the curve through its setters instead of the pen, which allows states the pen does not
// write, such as Segments that are present but empty. Pass nullopt to leave Segments absent.
Curve flatCurve(std::vector<zol::math::_2d::Point> points, std::optional<std::vector<KxSegmentIndexSelect>> segments) {
  auto list = std::make_shared<resource::geometricmodel::KxCartesianPointList2D>();
  list->setCoordList(std::move(points));
  auto curve = std::make_shared<KxIndexedPolyCurve>();
  curve->setPoints(list);
  curve->setSegments(std::move(segments));
  return curve;
}
Curve spaceCurve(std::vector<zol::math::_3d::Point> points, std::optional<std::vector<KxSegmentIndexSelect>> segments) {
  auto list = std::make_shared<resource::geometricmodel::KxCartesianPointList3D>();
  list->setCoordList(std::move(points));
  auto curve = std::make_shared<KxIndexedPolyCurve>();
  curve->setPoints(list);
  curve->setSegments(std::move(segments));
  return curve;
}
// Indices count from 1: in a list of five points, line({1, 2, 3}) and arc(3, 4, 5) share the third
// point and reach the last.
KxSegmentIndexSelect line(std::vector<std::int64_t> indices) { return KxLineIndex(std::move(indices)); }
KxSegmentIndexSelect arc(std::int64_t a, std::int64_t b, std::int64_t c) {
  return KxArcIndex(std::array<std::int64_t, 3>{a, b, c});
}

/// A stadium: two straight sides of 2 joined by half circles of radius 1,
/// run counter-clockwise from the origin: length 4 + 2 pi, area 4 + pi.
Curve stadium() {
  // lineTo and arcTo take offsets from the current point, not positions. The stored points become
  // (0, 0), (2, 0), (3, 1), (2, 2), (0, 2) and (-1, 1), where (3, 1) and (-1, 1) are the arc
  // middles. The last arc returns to index 1 instead of storing the start again.
  auto curve = std::make_shared<KxIndexedPolyCurve>();
  curve->startAt({0, 0});
  curve->lineTo({2, 0});
  curve->arcTo({0, 2}, 1.0, true);
  curve->lineTo({-2, 0});
  curve->closeWithArc(1.0, true);
  return curve;
}

// Sums the edges between neighbours and adds no closing edge, so an outline is measured in full
// only if its last point repeats the first. With no point or one point the result is 0.
double polygonLength(std::vector<_3d::Point> const& points) {
  double length = 0.0;
  for (std::size_t i = 1; i < points.size(); ++i) length += (points[i] - points[i - 1]).length();
  return length;
}

}  // namespace

// --- The pen ---------------------------------------------------------------------------

TEST(GeometryIndexedPolyCurve, PenWritesPointsAndSegments) {
  // One pen sequence and the state it must leave behind. A segments value of nullopt means that
  // Segments must still be absent, and the default for reports means that the sequence must stay
  // silent.
  struct Case {
    char const* what;
    std::function<void(KxIndexedPolyCurve&)> write;
    std::vector<_3d::Point> points;
    std::optional<Texts> segments;
    Texts reports{};
  };
  // The offsets (1, 0) and (0, 1) lead from the origin to (1, 0) and then (1, 1), which is where
  // the arcs in the cases below begin.
  auto const rightAngle = [](KxIndexedPolyCurve& c) {
    c.startAt({0, 0});
    c.lineTo({1, 0});
    c.lineTo({0, 1});
  };
  _3d::Point const arcMiddle{halfRoot2, 1 + halfRoot2, 0};  // the quarter arc about (0, 1) at half its sweep
  std::vector<Case> const cases{
      {"lines only", rightAngle, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, std::nullopt},
      {"a quarter arc after lines",
       [&](KxIndexedPolyCurve& c) {
         rightAngle(c);
         // The first arc makes Segments necessary. The three points written so far are gathered
         // into one line index, L1,2,3, and the arc starts on its last point: its middle and end
         // are appended as 4 and 5, giving A3,4,5.
         c.arcTo({-1, 1}, 1.0, true);
       },
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, arcMiddle, {0, 2, 0}},
       Texts{"L1,2,3", "A3,4,5"}},
      {"lines after an arc open a new line index",
       [&](KxIndexedPolyCurve& c) {
         rightAngle(c);
         c.arcTo({-1, 1}, 1.0, true);
         // After an arc a line cannot extend the earlier index, so a new one opens at the arc's
         // end, point 5. The next lineTo extends that same index, which gives L5,6,7 and not two
         // separate segments.
         c.lineTo({-1, 0});
         c.lineTo({0, -1});
       },
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, arcMiddle, {0, 2, 0}, {-1, 2, 0}, {-1, 1, 0}},
       Texts{"L1,2,3", "A3,4,5", "L5,6,7"}},
      {"an arc right after the start",
       [](KxIndexedPolyCurve& c) {
         c.startAt({1, 1});
         // With nothing but the start written there is no line to record, so the arc is the first
         // segment and uses the start as its index 1.
         c.arcTo({-1, 1}, 1.0, true);
       },
       {{1, 1, 0}, arcMiddle, {0, 2, 0}},
       Texts{"A1,2,3"}},
      {"a clockwise arc bulges the other way",
       [](KxIndexedPolyCurve& c) {
         c.startAt({1, 1});
         // The same end points with the opposite turn put the centre at (1, 2) instead of (0, 1),
         // so the middle point falls on the other side of the chord.
         c.arcTo({-1, 1}, 1.0, false);
       },
       {{1, 1, 0}, {1 - halfRoot2, 2 - halfRoot2, 0}, {0, 2, 0}},
       Texts{"A1,2,3"}},
      {"closing with a line without segments repeats the first point",
       [&](KxIndexedPolyCurve& c) {
         rightAngle(c);
         // Without Segments the points are simply joined in order, so the outline can close only
         // by storing (0, 0) once more as a fourth point.
         c.closeWithLine();
       },
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}},
       std::nullopt},
      {"closing with a line after an arc",
       [&](KxIndexedPolyCurve& c) {
         rightAngle(c);
         c.arcTo({-1, 1}, 1.0, true);
         // Once Segments exist, closing refers back to index 1 with L5,1 and the point list does
         // not grow.
         c.closeWithLine();
       },
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, arcMiddle, {0, 2, 0}},
       Texts{"L1,2,3", "A3,4,5", "L5,1"}},
      {"closing with an arc adds only its middle point",
       [](KxIndexedPolyCurve& c) {
         c.startAt({0, 0});
         c.lineTo({0, -1});
         c.lineTo({1, 0});
         // The chord from (1, -1) to (0, 0) has length root 2, twice the radius, so this is
         // exactly a half circle. Run counter-clockwise, it passes through (1, 0), the one point
         // added.
         c.closeWithArc(halfRoot2, true);
       },
       {{0, 0, 0}, {0, -1, 0}, {1, -1, 0}, {1, 0, 0} /* half way round (0.5, -0.5) */},
       Texts{"L1,2,3", "A3,4,1"}},
      {"an arc whose radius cannot span the points becomes a line",
       [](KxIndexedPolyCurve& c) {
         c.startAt({0, 0});
         // A circle of radius 1 spans at most a chord of 2, and this one is 4 long. The fallback
         // line still leaves Segments behind: both refused arcs end up in one index, L1,2,3,
         // whereas plain lineTo calls write none.
         c.arcTo({4, 0}, 1.0, true);
         c.arcTo({0, 4}, 1.0, true);
       },
       {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}},
       Texts{"L1,2,3"},
       {"No circular arc of this radius joins the points: a straight line is used",
        "No circular arc of this radius joins the points: a straight line is used"}},
      {"a second start replaces the list",
       [](KxIndexedPolyCurve& c) {
         c.startAt({5, 5});
         // The point (5, 5) is gone afterwards. Two starts give a single report, as the first
         // finds no list to replace.
         c.startAt({1, 2});
       },
       {{1, 2, 0}},
       std::nullopt,
       {"Point list not should exist"}},
      {"the pen without a start changes nothing",
       [](KxIndexedPolyCurve& c) {
         // Three calls give four reports, because closing on a curve without a start raises two.
         // The curve keeps neither points nor Segments.
         c.lineTo({1, 0});
         c.arcTo({1, 0}, 1.0, true);
         c.closeWithLine();
       },
       {},
       std::nullopt,
       {"Point list should exist", "Point list should exist", "Point list should exist",
        "This function should only be called after a sequence of beginAt, lineTo and arcTo"}},
  };
  for (auto const& c : cases) {
    auto curve = std::make_shared<KxIndexedPolyCurve>();
    // A fresh curve and a fresh recorder for each case keep the reports of one sequence out of the
    // next.
    ScopedRecorder recorder;
    c.write(*curve);
    expectPoints(storedPoints(*curve), c.points, c.what);
    EXPECT_EQ(segmentTexts(*curve), c.segments) << c.what;
    EXPECT_EQ(messages(recorder), c.reports) << c.what;
  }
}

TEST(GeometryIndexedPolyCurve, PenRefusesWhatItCannotExtend) {
  // A 3D list, and Segments present but empty (set from outside): nothing
  // changes and nothing past the end is read.
  auto space = spaceCurve({{0, 0, 1}}, std::nullopt);
  // These points alone would be a valid start for the pen. It is the empty segment list, with no
  // last segment to extend, that makes it refuse.
  auto empty = flatCurve({{0, 0}, {1, 0}}, std::vector<KxSegmentIndexSelect>{});
  ScopedRecorder recorder;
  space->lineTo({1, 0});
  space->closeWithArc(1.0, true);
  empty->lineTo({1, 0});
  empty->closeWithLine();
  // The order follows the calls: one report from the 3D lineTo, two from the 3D closeWithArc, then
  // one each from the two calls on the curve with empty Segments.
  EXPECT_EQ(messages(recorder),
            (Texts{"Should only be used with 2d curve", "Should only be used with 2d curve",
                   "This function should only be called after a sequence of beginAt, lineTo and arcTo",
                   "Segments are present but empty: nothing is added", "Segments are present but empty: nothing is added"}));
  expectPoints(storedPoints(*space), {{0, 0, 1}}, "3D list");
  expectPoints(storedPoints(*empty), {{0, 0, 0}, {1, 0, 0}}, "empty segments");
  // Segments must stay present and empty; the pen must neither drop them nor fill them.
  EXPECT_EQ(segmentTexts(*empty), Texts{});
  for (auto const& r : recorder.reports()) EXPECT_EQ(r.file, "Resource/Geometry/KxIndexedPolyCurve");
  // Index 3 is the fourth report, the first one raised by the curve with empty Segments, so it has
  // to name lineTo.
  EXPECT_EQ(recorder.reports()[3].function, "zol::kx::resource::geometry::KxIndexedPolyCurve::lineTo");
}

TEST(GeometryIndexedPolyCurve, ArcIndexFromAList) {
  for (auto const& [list, expected, reported] :
       std::vector<std::tuple<std::vector<std::int64_t>, std::array<std::int64_t, 3>, bool>>{
           {{4, 5, 1}, {4, 5, 1}, false}, {{1, 2}, {0, 0, 0}, true}, {{1, 2, 3, 4}, {0, 0, 0}, true}}) {
    ScopedRecorder recorder;
    // A list that does not hold three indices leaves the value at {0, 0, 0} and reports it, and
    // nothing is thrown. A longer list is not cut down to its first three.
    EXPECT_EQ(KxArcIndex(list).value(), expected);
    EXPECT_EQ(messages(recorder),
              reported ? Texts{"KxArcIndex: 'User-Defined' Constructor from vector expects exactly 3 indexes"} : Texts{});
  }
}

// --- Arcs read back: radius, sweep and length -----------------------------------------

TEST(GeometryIndexedPolyCurve, ArcSegmentsKeepTheirRadiusAndLength) {
  // The centre, radius and sweep are worked out by hand, independently of the curve code, so that
  // the points read back can be measured against the true circle.
  struct Case {
    char const* what;
    std::function<Curve()> curve;
    _3d::Point centre;
    double radius;
    double sweep;
  };
  // A chord is 2 r sin(sweep / 2), so 1 = 10 sin(sweep / 2) and the sweep is about 0.2003 rad, or
  // 11.5 degrees. The long way round would be about 6.08 rad, which the length check tells apart
  // clearly.
  double const smallSweep = 2 * std::asin(0.1);  // chord 1 on radius 5: well under a quarter circle
  // e2 has length 1, since 0.36 + 0.64 = 1, and is perpendicular to e1. The tilted lambda
  // therefore traces a true circle of radius 2 about tiltedCentre; at angle 0 it gives (3, 2, 3).
  _3d::Vector const e1{1, 0, 0}, e2{0, 0.6, 0.8};
  _3d::Point const tiltedCentre{1, 2, 3};
  auto tilted = [&](double angle) { return tiltedCentre + e1 * (2 * std::cos(angle)) + e2 * (2 * std::sin(angle)); };
  std::vector<Case> const cases{
      {"a quarter arc written with the pen",
       [] {
         auto c = std::make_shared<KxIndexedPolyCurve>();
         c->startAt({1, 0});
         c->arcTo({-1, 1}, 1.0, true);
         return c;
       },
       {0, 0, 0}, 1.0, pi / 2},
      {"a short counter-clockwise arc written with the pen",
       [] {
         auto c = std::make_shared<KxIndexedPolyCurve>();
         c->startAt({0, 0});
         // The half chord is 0.5, so the centre lies sqrt(25 - 0.25) from the chord. A
         // counter-clockwise arc from (0, 0) to (1, 0) has it on the left, at positive y; the
         // clockwise case below mirrors it.
         c->arcTo({1, 0}, 5.0, true);
         return c;
       },
       {0.5, std::sqrt(24.75), 0}, 5.0, smallSweep},
      {"a short clockwise arc written with the pen",
       [] {
         auto c = std::make_shared<KxIndexedPolyCurve>();
         c->startAt({0, 0});
         c->arcTo({1, 0}, 5.0, false);
         return c;
       },
       {0.5, -std::sqrt(24.75), 0}, 5.0, smallSweep},
      {"a half circle given by indices",
       [] { return flatCurve({{1, 0}, {0, 1}, {-1, 0}}, std::vector{arc(1, 2, 3)}); }, {0, 0, 0}, 1.0, pi},
      {"an arc in a tilted plane",
       [&] { return spaceCurve({tilted(0), tilted(0.9), tilted(1.8)}, std::vector{arc(1, 2, 3)}); }, tiltedCentre,
       2.0, 1.8},
  };
  KxParams const params = fineParams();
  for (auto const& c : cases) {
    Curve const curve = c.curve();
    ScopedRecorder recorder;
    // The two nullopt arguments stand for no trimming and the final false for no reversal, the
    // form of the call that curveGet accepts.
    auto const points = curve->curveGet(params, std::nullopt, std::nullopt, false);
    ASSERT_GE(points.size(), 3u) << c.what;
    // The vertices must lie on the circle itself. That makes the polygon inscribed, which is why
    // its length can only fall short of the arc.
    for (auto const& p : points) EXPECT_NEAR((p - c.centre).length(), c.radius, 1e-9) << c.what;
    // The polygon is a little shorter than the arc and approaches it; the
    // short arcs are never run the long way round.
    double const length = polygonLength(points);
    EXPECT_LE(length, c.radius * c.sweep + 1e-12) << c.what;
    EXPECT_NEAR(length, c.radius * c.sweep, 1e-4 * c.radius * c.sweep) << c.what;
    auto const segments = curve->parametricSegments();
    ASSERT_EQ(segments.size(), 1u) << c.what;
    // For an arc the first member of the pair is its sweep in radians, so pi / 2 for the quarter
    // arc.
    EXPECT_NEAR(segments.front().first, c.sweep, 1e-9) << c.what;
    // The kernel wire closes the arc with its chord.
    GProp_GProps properties;
    BRepGProp::LinearProperties(curve->ocDiscretizedCurve(params), properties);
    // LinearProperties leaves the length of the wire in Mass. For the quarter arc that is about
    // 1.571 for the arc plus 1.414 for the chord back to the start.
    EXPECT_NEAR(properties.Mass(), length + (points.back() - points.front()).length(), 1e-9) << c.what;
    EXPECT_TRUE(recorder.reports().empty()) << c.what;
  }
}

TEST(GeometryIndexedPolyCurve, ClosedOutlineOfArcsAndLines) {
  KxParams const params = fineParams();
  Curve const curve = stadium();
  // Neighbouring segments share an index and the last one returns to 1, so six stored points
  // describe the whole outline.
  EXPECT_EQ(segmentTexts(*curve), (Texts{"L1,2", "A2,3,4", "L4,5", "A5,6,1"}));
  EXPECT_TRUE(curve->isClosed(params));
  EXPECT_TRUE(curve->is2d());
  auto const points = curve->curveGet(params, std::nullopt, std::nullopt, false);
  EXPECT_NEAR(polygonLength(points), 4 + 2 * pi, 1e-4);
  GProp_GProps properties;
  BRepGProp::LinearProperties(curve->ocDiscretizedCurve(params), properties);
  // The walk already ends where it began, so the wire adds no closing edge and both lengths agree.
  // Compare the open arcs above, where the chord had to be added.
  EXPECT_NEAR(properties.Mass(), polygonLength(points), 1e-9);
  // The profile: one loop without the repeated start, flags on the arc edges.
  auto const profile = curve->closed2dCurveWithEdgeInformation(params, std::nullopt, std::nullopt, false);
  ASSERT_TRUE(profile);
  ASSERT_EQ(profile->loops.size(), 1u);
  auto const outline = curve->closedCurve2dGet(params);
  ASSERT_TRUE(outline);
  // The loop holds one point more than the outline from closedCurve2dGet, so the two lists cannot
  // be walked with one shared size.
  EXPECT_EQ(outline->size() + 1, profile->loops.front().size());
  double twiceArea = 0;
  for (std::size_t i = 0; i < outline->size(); ++i) {
    auto const& a = (*outline)[i];
    // The modulo joins the last point to the first, because this outline does not repeat its
    // start. The sum is the shoelace formula: it comes out positive for a counter-clockwise run,
    // so the check covers direction as well as area.
    auto const& b = (*outline)[(i + 1) % outline->size()];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  EXPECT_NEAR(twiceArea / 2, 4 + pi, 1e-4);
  // With arcs present the edge information must be the variant's nested list, one inner list per
  // loop. If it held a single bool, std::get would throw and fail the test.
  auto const& flags = std::get<std::vector<std::vector<bool>>>(profile->edgeInformation).front();
  ASSERT_EQ(flags.size(), profile->loops.front().size());
  for (std::size_t i = 0; i < flags.size(); ++i) {
    // Only the points the straight sides contribute are unflagged: the start
    // and the ends of the two lines, (2, 0) and (0, 2).
    auto const& p = profile->loops.front()[i];
    // The start is recognised by its index, not its coordinates, because the closing arc comes
    // back to the origin and its end counts as an arc point. The line ends are compared exactly,
    // so the walk has to pass them on unrounded.
    bool const lineEnd = i == 0 || (p.x == 2.0 && p.y == 0.0) || (p.x == 0.0 && p.y == 2.0);
    EXPECT_EQ(flags[i], !lineEnd) << i;
  }
}

// --- Rounded corners -----------------------------------------------------------------------

TEST(GeometryIndexedPolyCurve, RoundedCornerOfTheRightAngle) {
  auto curve = std::make_shared<KxIndexedPolyCurve>();
  // Gives the curve a 2D list first, to show that setRounded replaces it: (7, 7) must leave no
  // trace in the points.
  curve->startAt({7, 7});
  curve->setRounded(1.0, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  // With radius 1 the fillet touches the legs 1 before and 1 after the corner (10, 0), at (9, 0)
  // and (10, 1). Its centre is (9, 1), and the middle lies from there towards the corner. The
  // corner itself is not stored.
  expectPoints(storedPoints(*curve), {{0, 0, 0}, {9, 0, 0}, {9 + halfRoot2, 1 - halfRoot2, 0}, {10, 1, 0}, {10, 10, 0}},
               "right angle");
  EXPECT_EQ(segmentTexts(*curve), (Texts{"L1,2", "A2,3,4", "L4,5"}));
  // The rounded curve gets a 3D list even though these points all have z = 0.
  EXPECT_NE(dynamic_cast<resource::geometricmodel::KxCartesianPointList3D const*>(curve->Points().get()), nullptr);
}

TEST(GeometryIndexedPolyCurve, FilletsTouchBothLegsAtTheirRadius) {
  struct Case {
    char const* what;
    double radius;
    std::array<_3d::Point, 3> corner;
    // In the sharp corner the angle is about 5.7 degrees, and the fillet touches a leg r /
    // tan(half angle) from the corner. Radius 3 would need about 60 along a leg that offers less
    // than 5. Four halvings give 0.1875, which needs about 3.76 and fits.
    double filletRadius;  // the radius the fillet ends up with
    Texts reports{};
  };
  // A first leg of 2 limits the radius to 1. At the 120 degree corner that touches 0.58 from the
  // corner and stays. At the right angle it would touch exactly 1 away, the middle of the leg,
  // which is not strictly below half, so it is halved to 0.5.
  std::vector<Case> const cases{
      {"an obtuse corner", 1.5, {{{0, 0, 0}, {6, 0, 0}, {6 + 5, 5 * std::sqrt(3.0), 0}}}, 1.5},
      {"a corner in space", 0.8, {{{0, 0, 0}, {4, 0, 3}, {4, 5, 3}}}, 0.8},
      {"a radius above half the first leg is cut to it", 5.0, {{{0, 0, 0}, {2, 0, 0}, {7, 5 * std::sqrt(3.0), 0}}}, 1.0},
      {"at a right angle half the first leg is too much and is halved", 5.0, {{{0, 0, 0}, {2, 0, 0}, {2, 10, 0}}}, 0.5},
      {"a sharp corner halves until the fillet fits", 3.0, {{{0, 0, 0}, {10, 0, 0}, {0, 1, 0}}}, 0.1875},
  };
  KxParams const params = fineParams();
  for (auto const& c : cases) {
    auto curve = std::make_shared<KxIndexedPolyCurve>();
    ScopedRecorder recorder;
    curve->setRounded(c.radius, {c.corner.begin(), c.corner.end()});
    EXPECT_EQ(messages(recorder), c.reports) << c.what;
    auto const points = storedPoints(*curve);
    // The expected layout is first end, tangent point, arc middle, tangent point, last end. The
    // indices 1 to 3 used below depend on it.
    ASSERT_EQ(points.size(), 5u) << c.what;
    auto const& [p0, p1, p2] = c.corner;
    _3d::Point const t1 = points[1], middle = points[2], t2 = points[3];
    // The centre lies on the bisector, r / sin(half angle) from the corner.
    _3d::Vector const a = (p0 - p1) / (p0 - p1).length(), b = (p2 - p1) / (p2 - p1).length();
    // The sum of the two unit vectors halves the angle between the legs. It vanishes for a
    // straight run through the corner, so such input is tested separately in
    // RoundingDegenerateInput.
    _3d::Vector const bisector = (a + b) / (a + b).length();
    double const half = std::acos(a.dot(b)) / 2;
    _3d::Point const centre = p1 + bisector * (c.filletRadius / std::sin(half));
    for (auto const& p : {t1, middle, t2}) EXPECT_NEAR((p - centre).length(), c.filletRadius, 1e-9) << c.what;
    EXPECT_NEAR((t1 - centre).dot(p1 - p0), 0.0, 1e-9) << c.what;  // tangent to the first leg
    EXPECT_NEAR((t2 - centre).dot(p2 - p1), 0.0, 1e-9) << c.what;  // and to the second
    // Strictly less than half the leg, so that fillets at both ends of one leg could not meet or
    // overlap.
    EXPECT_LT((t1 - p1).length(), (p1 - p0).length() / 2) << c.what;
    EXPECT_LT((t2 - p1).length(), (p2 - p1).length() / 2) << c.what;
    // The discretised fillet keeps its radius.
    auto const walked = curve->curveGet(params, std::nullopt, std::nullopt, false);
    // Leaves out the first and last walked points, which are the outer ends of the legs and do not
    // lie on the fillet.
    for (std::size_t i = 1; i + 1 < walked.size(); ++i)
      EXPECT_NEAR((walked[i] - centre).length(), c.filletRadius, 1e-9) << c.what << " point " << i;
  }
}

TEST(GeometryIndexedPolyCurve, RoundingDegenerateInput) {
  struct Case {
    char const* what;
    double radius;
    std::vector<_3d::Point> points;
    std::vector<_3d::Point> expected;
    std::optional<Texts> segments;
    Texts reports{};
  };
  // Rounding writes each straight part as its own two-point segment, L1,2 then L2,3, unlike the
  // pen, which extends one index. A single point is stored twice so that L1,2 has two indices to
  // refer to. For collinear points the tangent points fall back to the ends of the legs, so those
  // ends appear twice.
  std::vector<Case> const cases{
      {"radius 0 keeps the corners", 0.0, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, Texts{"L1,2", "L2,3", "L3,4"}},
      {"two points", 1.0, {{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {1, 0, 0}}, Texts{"L1,2"}},
      {"one point", 1.0, {{3, 2, 1}}, {{3, 2, 1}, {3, 2, 1}}, Texts{"L1,2"}},
      {"collinear points keep the corner as the arc's middle", 1.0, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
       {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 0}}, Texts{"L1,2", "A2,3,4", "L4,5"},
       {"Invalid points given"}},
      {"no points change nothing", 1.0, {}, {{5, 5, 0}}, std::nullopt, {"No points given: nothing to round"}},
  };
  for (auto const& c : cases) {
    auto curve = std::make_shared<KxIndexedPolyCurve>();
    // Provides an earlier state. The case without points must keep (5, 5) and absent Segments,
    // while the others must replace it.
    curve->startAt({5, 5});
    ScopedRecorder recorder;
    curve->setRounded(c.radius, c.points);
    expectPoints(storedPoints(*curve), c.expected, c.what);
    EXPECT_EQ(segmentTexts(*curve), c.segments) << c.what;
    EXPECT_EQ(messages(recorder), c.reports) << c.what;
  }
}

// --- Reading back --------------------------------------------------------------------------

TEST(GeometryIndexedPolyCurve, WalkFlagsArcPoints) {
  KxParams const params = fineParams();
  struct Case {
    char const* what;
    Curve curve;
    // The point shared by a line and the arc after it belongs to the line, which contributed it
    // first: (1, 1) in the first case is unflagged. With the arc first, its start point is flagged
    // too, hence 0.
    std::size_t leadingLines;  // points flagged false before the arc's
  };
  std::vector<Case> const cases{
      {"lines then an arc",
       flatCurve({{0, 0}, {1, 0}, {1, 1}, {halfRoot2, 1 + halfRoot2}, {0, 2}}, std::vector{line({1, 2, 3}), arc(3, 4, 5)}),
       3},
      {"an arc first", flatCurve({{1, 0}, {0, 1}, {-1, 0}}, std::vector{arc(1, 2, 3)}), 0},
  };
  for (auto const& c : cases) {
    auto const profile = c.curve->closed2dCurveWithEdgeInformation(params, std::nullopt, std::nullopt, false);
    ASSERT_TRUE(profile) << c.what;
    auto const& flags = std::get<std::vector<std::vector<bool>>>(profile->edgeInformation).front();
    ASSERT_EQ(flags.size(), profile->loops.front().size()) << c.what;
    // Demands at least three points from the arc, so that the loop below cannot pass without
    // having seen any flagged ones.
    ASSERT_GT(flags.size(), c.leadingLines + 2) << c.what;
    for (std::size_t i = 0; i < flags.size(); ++i) EXPECT_EQ(flags[i], i >= c.leadingLines) << c.what << " " << i;
  }
  // Without segments: the points as they are, one flag false for every edge.
  auto const plain = flatCurve({{0, 0}, {1, 0}, {1, 1}}, std::nullopt)
                         ->closed2dCurveWithEdgeInformation(params, std::nullopt, std::nullopt, false);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->loops.front().size(), 3u);
  // Without Segments the variant holds one bool for the whole outline instead of a list per loop,
  // so callers have to handle both forms.
  EXPECT_EQ(std::get<bool>(plain->edgeInformation), false);
}

TEST(GeometryIndexedPolyCurve, CurveOperations) {
  KxParams const params = fineParams();
  auto rectangle = std::make_shared<KxIndexedPolyCurve>();
  rectangle->startAt({0, 0});
  rectangle->lineTo({2, 0});
  rectangle->lineTo({0, 1});
  rectangle->lineTo({-2, 0});
  // Stores the start again as a fifth point, which is why the outline expected below has 4 points
  // and not 5.
  rectangle->closeWithLine();
  struct Case {
    char const* what;
    Curve curve;
    bool closed;
    bool flat;
    // A value of nullopt means that the size is not checked, not that closedCurve2dGet must return
    // nothing.
    std::optional<std::size_t> outlineSize;  // closedCurve2dGet
    Texts reports{};
  };
  // Closedness compares exactly: an end 1e-12 off the start counts as open, and so do two equal
  // points alone. Flatness has a tolerance, as a z of 1e-9 still passes as 2D. In the unjoined
  // case the first segment begins and the last one ends at index 1, so the curve counts as closed
  // despite the gap between them.
  std::vector<Case> const cases{
      {"a rectangle without segments", rectangle, true, true, 4},
      {"a rounded rectangle", stadium(), true, true, std::nullopt /* checked below */},
      {"two equal points", flatCurve({{1, 1}, {1, 1}}, std::nullopt), false, true, std::nullopt},
      {"a last point slightly off the first", flatCurve({{0, 0}, {1, 0}, {1, 1}, {0, 1e-12}}, std::nullopt), false, true,
       std::nullopt},
      {"a flat 3D list", spaceCurve({{0, 0, 0}, {1, 0, 1e-9}, {1, 1, 0}, {0, 0, 0}}, std::nullopt), true, true, 3},
      {"a 3D list out of the plane", spaceCurve({{0, 0, 0}, {1, 0, 1}, {1, 1, 0}, {0, 0, 0}}, std::nullopt), true, false,
       std::nullopt},
      {"segments given but empty", flatCurve({{0, 0}, {1, 0}}, std::vector<KxSegmentIndexSelect>{}), false, true,
       std::nullopt},
      {"segments not joined", flatCurve({{0, 0}, {1, 0}, {1, 1}}, std::vector{line({1, 2}), line({3, 1})}), true, true,
       std::nullopt},
      {"no point list", std::make_shared<KxIndexedPolyCurve>(), false, false, std::nullopt,
       Texts(4, "There is not point list defined.")},
  };
  for (auto const& c : cases) {
    ScopedRecorder recorder;
    EXPECT_EQ(c.curve->isClosed(params), c.closed) << c.what;
    EXPECT_EQ(c.curve->is2d(), c.flat) << c.what;
    // Adds a reading call for curves that are not flat. The curve without a point list relies on
    // it: its four reports are the total over the calls in this loop body.
    if (!c.flat) EXPECT_FALSE(c.curve->curve2d(params, std::nullopt, std::nullopt, false)) << c.what;
    auto const outline = c.curve->closedCurve2dGet(params);
    if (c.outlineSize) {
      ASSERT_TRUE(outline) << c.what;
      EXPECT_EQ(outline->size(), *c.outlineSize) << c.what;
    }
    if (std::string(c.what) == "segments not joined") continue;  // the walk reports the joint
    EXPECT_EQ(messages(recorder), c.reports) << c.what;
  }
  // A rounded outline gives its walked points without the repeated start.
  auto const stadiumOutline = stadium()->closedCurve2dGet(params);
  auto const walked = stadium()->curve2d(params, std::nullopt, std::nullopt, false);
  ASSERT_TRUE(stadiumOutline && walked);
  EXPECT_EQ(stadiumOutline->size() + 1, walked->size());
  // Exact equality is intended: the walk has to return to the very coordinates it started from,
  // not merely close to them.
  EXPECT_EQ(walked->front().x, walked->back().x);
  EXPECT_EQ(walked->front().y, walked->back().y);
}

TEST(GeometryIndexedPolyCurve, RefusedReadings) {
  KxParams const params = fineParams();
  auto const curve = stadium();
  KxTrimmingSelect trim(KxTrimmingSelect::Types::ParameterValue);
  ScopedRecorder recorder;
  // The trim is refused because it is present at all; it was given a type but no value. Refused
  // readings return an empty result and a report, and do not throw.
  EXPECT_FALSE(curve->curve2d(params, trim, std::nullopt, false));
  EXPECT_FALSE(curve->closed2dCurveWithEdgeInformation(params, std::nullopt, std::nullopt, true));
  EXPECT_TRUE(curve->curveGet(params, std::nullopt, trim, false).empty());
  EXPECT_TRUE(curve->curveGet(params, std::nullopt, std::nullopt, true).empty());
  EXPECT_TRUE(std::make_shared<KxIndexedPolyCurve>()->curveGet(params, std::nullopt, std::nullopt, false).empty());
  // The refusal by closed2dCurveWithEdgeInformation carries the curve2d text, so the second
  // message does not name the method that was called.
  EXPECT_EQ(messages(recorder), (Texts{"KxIndexedPolyCurve::curve2d not implemented for trimming",
                                       "KxIndexedPolyCurve::curve2d not implemented for reverse",
                                       "KxIndexedPolyCurve::curveGet not implemented for trimming",
                                       "KxIndexedPolyCurve::curveGet not implemented for reverse",
                                       "There is not point list defined."}));
  // A segment that holds no index list cannot say where it begins.
  auto const unset = flatCurve({{0, 0}, {1, 0}, {1, 1}},
                               std::vector{line({1, 2}), KxSegmentIndexSelect(KxSegmentIndexSelect::Types::NotSet)});
  // Here isClosed throws instead of reporting, unlike the refused readings above. The unset
  // segment comes last, where the end of the curve has to be looked up.
  EXPECT_THROW((void)unset->isClosed(params), zol::exception);
}

// --- Drawing and moving ----------------------------------------------------------------------

TEST(GeometryIndexedPolyCurve, Drawing) {
  using DrawType = zol::generate::draw::DrawInterfaceBase::SurfaceDrawType;
  // Expects either one polygon, a polyline, or nothing drawn. The flat field matters only where a
  // polygon is expected, since it is compared with was2d there.
  struct Case {
    char const* what;
    Curve curve;
    std::size_t polylines;
    std::optional<std::size_t> polygonLoopSize;  // one polygon of one loop of that size
    bool flat = true;
    Texts reports{};
  };
  // Loop sizes leave out the repeated start, so four stored points give 3. A closed outline out of
  // the plane is still one polygon, but not a 2D one. A repeated neighbour is reported and the
  // polyline drawn all the same, whereas too few points draw nothing.
  std::vector<Case> const cases{
      {"a closed outline without segments",
       flatCurve({{0, 0}, {1, 0}, {1, 1}, {0, 0}}, std::nullopt), 0, 3},
      {"a closed 3D outline", spaceCurve({{0, 0, 0}, {1, 0, 1}, {1, 1, 0}, {0, 0, 0}}, std::nullopt), 0, 3, false},
      {"an open curve", flatCurve({{0, 0}, {1, 0}, {1, 1}}, std::nullopt), 1, std::nullopt},
      {"an open curve with a repeated point", flatCurve({{0, 0}, {1, 0}, {1, 0}, {1, 1}}, std::nullopt), 1, std::nullopt,
       true, {"By informal proposition of IfcIndexedPolyCurve, there must not be consecutive points which are equal"}},
      {"a closed outline of two distinct points", flatCurve({{0, 0}, {1, 0}, {0, 0}}, std::nullopt), 0, std::nullopt,
       true, {"For a closed polygonal curve, there must at least be 3 points (excluding the duplicated start/end point"}},
      {"a single point", flatCurve({{0, 0}}, std::nullopt), 0, std::nullopt, true,
       {"There are less than two points: cannot draw a (closed or open) polygonal curve"}},
      {"no point list", std::make_shared<KxIndexedPolyCurve>(), 0, std::nullopt, true,
       {"There is not point list defined."}},
  };
  for (auto const& c : cases) {
    testsupport::RecordingSink sink;
    KxDrawParams const drawParams(sink);
    ScopedRecorder recorder;
    c.curve->draw(drawParams);
    EXPECT_EQ(sink.polylines.size(), c.polylines) << c.what;
    EXPECT_EQ(sink.polygons.size(), c.polygonLoopSize ? 1u : 0u) << c.what;
    // The second condition keeps front() away from an empty list when the count above was already
    // wrong.
    if (c.polygonLoopSize && sink.polygons.size() == 1) {
      ASSERT_EQ(sink.polygons.front().loops.size(), 1u) << c.what;
      EXPECT_EQ(sink.polygons.front().loops.front().size(), *c.polygonLoopSize) << c.what;
      EXPECT_EQ(sink.polygons.front().drawType, DrawType::Outline) << c.what;
      EXPECT_EQ(sink.polygons.front().was2d, c.flat) << c.what;
    }
    EXPECT_EQ(messages(recorder), c.reports) << c.what;
  }
  // With arcs: the walked outline, as one loop without its repeated start.
  testsupport::RecordingSink sink;
  stadium()->draw(KxDrawParams(sink));
  ASSERT_EQ(sink.polygons.size(), 1u);
  EXPECT_EQ(sink.polygons.front().drawType, DrawType::Outline);
  // The number of points depends on the discretisation, so the outline to compare with uses params
  // made from the same sink and not fineParams().
  auto const drawn = stadium()->closedCurve2dGet(KxParams(sink));
  ASSERT_TRUE(drawn);
  EXPECT_EQ(sink.polygons.front().loops.front().size(), drawn->size());
}

TEST(GeometryIndexedPolyCurve, Transform) {
  auto const turnedInPlane = stadium();
  turnedInPlane->transform(_3d::Matrix::createZRotate(pi / 2));
  // A turn about z keeps the points in the plane, so the list must stay 2D and the pen could still
  // extend it.
  EXPECT_NE(dynamic_cast<resource::geometricmodel::KxCartesianPointList2D const*>(turnedInPlane->Points().get()),
            nullptr);
  EXPECT_NEAR(storedPoints(*turnedInPlane)[1].y, 2.0, 1e-12);  // (2, 0) turned to (0, 2)
  EXPECT_NEAR(storedPoints(*turnedInPlane)[1].x, 0.0, 1e-12);

  auto const lifted = stadium();
  // A quarter turn about x carries y into z, which a 2D list cannot hold, so the curve has to
  // switch to a 3D list. Segments stay valid because the points keep their order and number.
  lifted->transform(_3d::Matrix::createXRotate(pi / 2));
  EXPECT_NE(dynamic_cast<resource::geometricmodel::KxCartesianPointList3D const*>(lifted->Points().get()), nullptr);
  EXPECT_FALSE(lifted->is2d());
  EXPECT_EQ(segmentTexts(*lifted), segmentTexts(*stadium()));
  // The arcs keep their radius in the plane they were lifted into.
  auto const points = lifted->curveGet(fineParams(), std::nullopt, std::nullopt, false);
  EXPECT_NEAR(polygonLength(points), 4 + 2 * pi, 1e-4);
  for (auto const& p : points) EXPECT_NEAR(p.y, 0.0, 1e-12);

  auto const space = spaceCurve({{1, 0, 0}, {0, 1, 0}}, std::nullopt);
  // The axes given are the unchanged x and z, so this matrix only moves: (1, 0, 0) becomes (1, 0,
  // 5).
  space->transform(_3d::Matrix(_3d::Point{0, 0, 5}, {1, 0, 0}, {0, 0, 1}));
  expectPoints(storedPoints(*space), {{1, 0, 5}, {0, 1, 5}}, "moved 3D list");
}

TEST(GeometryIndexedPolyCurve, ASharedPointListStaysWithTheOtherCurve) {
  for (bool const flat : {true, false}) {
    Curve const moved = flat ? flatCurve({{0, 0}, {1, 0}}, std::nullopt) : spaceCurve({{0, 0, 0}, {1, 0, 0}}, std::nullopt);
    auto const other = std::make_shared<KxIndexedPolyCurve>();
    // Both curves now hold the same list object, not two equal ones. Moving or extending one curve
    // must therefore give it a list of its own instead of writing into the shared one.
    other->setPoints(moved->Points());
    moved->transform(_3d::Matrix(_3d::Point{0, 3, 0}, {1, 0, 0}, {0, 0, 1}));
    // Only for the 2D list, as the pen refuses 3D ones. The offset applies to the moved end, so
    // (1, 3) leads to (1, 4).
    if (flat) moved->lineTo({0, 1});
    expectPoints(storedPoints(*other), {{0, 0, 0}, {1, 0, 0}}, "the other curve");
    expectPoints(storedPoints(*moved), flat ? std::vector<_3d::Point>{{0, 3, 0}, {1, 3, 0}, {1, 4, 0}}
                                            : std::vector<_3d::Point>{{0, 3, 0}, {1, 3, 0}},
                 "the moved curve");
  }
}
