// Composite curves keep the UsingCurves of their segments in step; indexed
// poly curves join their segments into point lists, refusing indices outside
// the point list, and tell closed point lists from open ones; the segment
// index select reads and writes its indices.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "KxParams.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCompositeCurve.h"
#include "Resource/Geometry/KxCompositeCurveSegment.h"
#include "Resource/Geometry/KxGradientCurve.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Geometry/KxLine.h"
#include "Resource/Geometry/KxSegmentIndexSelect.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/CurveDiscretization.h"
#include "zol/Core/Math/Vector.h"

using namespace zol::kx;
using namespace zol::kx::resource::geometry;
using details::Unset;
using zol::assert::ScopedRecorder;
namespace math = zol::math;

namespace {

// --- Segments and UsingCurves ------------------------------------------------------

using SegmentPtr = std::shared_ptr<KxSegment>;

/// The live curves that list the segment, as raw pointers.
std::set<KxCompositeCurve const*> usersOf(KxSegment const& segment) {
  std::set<KxCompositeCurve const*> users;
  for (auto const& entry : segment.UsingCurves())
    if (auto const curve = entry.lock()) users.insert(curve.get());
  return users;
}

struct UpkeepFixture {
  std::shared_ptr<KxCompositeCurve> first = std::make_shared<KxCompositeCurve>();
  std::shared_ptr<KxCompositeCurve> second = std::make_shared<KxCompositeCurve>();
  SegmentPtr a = std::make_shared<KxCompositeCurveSegment>();
  SegmentPtr b = std::make_shared<KxCompositeCurveSegment>();
  SegmentPtr c = std::make_shared<KxCompositeCurveSegment>();
};

struct UpkeepCase {
  char const* name;
  std::function<void(UpkeepFixture&)> steps;
  // Expected, after the steps: the first curve's list and each segment's users.
  std::function<std::vector<SegmentPtr>(UpkeepFixture&)> firstList;
  std::function<std::array<std::set<KxCompositeCurve const*>, 3>(UpkeepFixture&)> users;
};

}  // namespace

TEST(GeometryCompositeCurve, ListChangesKeepUsingCurvesInStep) {
  using F = UpkeepFixture;
  using Users = std::array<std::set<KxCompositeCurve const*>, 3>;
  std::vector<UpkeepCase> const cases = {
      {"a segment listed twice is used once, and let go when replaced",
       [](F& f) {
         f.first->setSegments({f.a, f.a});
         f.first->setSegments({f.b});
       },
       [](F& f) { return std::vector<SegmentPtr>{f.b}; }, [](F& f) { return Users{{{}, {f.first.get()}, {}}}; }},
      {"replacing [a, b] by [b, c] keeps b",
       [](F& f) {
         f.first->setSegments({f.a, f.b});
         f.first->setSegments({f.b, f.c});
       },
       [](F& f) { return std::vector<SegmentPtr>{f.b, f.c}; },
       [](F& f) { return Users{{{}, {f.first.get()}, {f.first.get()}}}; }},
      {"pushed twice, erased once: both entries and the use go",
       [](F& f) {
         f.first->pushBackSegments(f.a);
         f.first->pushBackSegments(f.a);
         f.first->pushBackSegments(f.b);
         f.first->eraseSegments(f.a);
       },
       [](F& f) { return std::vector<SegmentPtr>{f.b}; }, [](F& f) { return Users{{{}, {f.first.get()}, {}}}; }},
      {"an empty segment is listed and touches no segment",
       [](F& f) {
         f.first->pushBackSegments(f.a);
         f.first->pushBackSegments(nullptr);
       },
       [](F& f) { return std::vector<SegmentPtr>{f.a, nullptr}; },
       [](F& f) { return Users{{{f.first.get()}, {}, {}}}; }},
      {"erasing the empty segment keeps the others",
       [](F& f) {
         f.first->setSegments({nullptr, f.a, nullptr});
         f.first->eraseSegments(nullptr);
       },
       [](F& f) { return std::vector<SegmentPtr>{f.a}; }, [](F& f) { return Users{{{f.first.get()}, {}, {}}}; }},
      {"a shared segment keeps the other curve when one lets go",
       [](F& f) {
         f.first->setSegments({f.a});
         f.second->setSegments({f.a, f.c});
         f.first->setSegments({f.b});
       },
       [](F& f) { return std::vector<SegmentPtr>{f.b}; },
       [](F& f) { return Users{{{f.second.get()}, {f.first.get()}, {f.second.get()}}}; }},
      {"erasing a segment the curve does not list breaks no other link",
       [](F& f) {
         f.second->setSegments({f.a});
         f.first->setSegments({f.b});
         f.first->eraseSegments(f.a);
       },
       [](F& f) { return std::vector<SegmentPtr>{f.b}; },
       [](F& f) { return Users{{{f.second.get()}, {f.first.get()}, {}}}; }},
      {"a segment list written as a value keeps the inverses",
       [](F& f) {
         f.first->setSegments({f.a});
         LocalValue::List list{LocalValue(f.b), LocalValue(f.c)};
         EXPECT_TRUE(f.first->setLocalValue(LocalValue(list), KxCompositeCurve::SegmentsString()));
       },
       [](F& f) { return std::vector<SegmentPtr>{f.b, f.c}; },
       [](F& f) { return Users{{{}, {f.first.get()}, {f.first.get()}}}; }},
      // A list value is taken whole or not at all: an element that is no
      // segment, or no object, leaves the list and every inverse as they were.
      {"a list value with a line is refused whole",
       [](F& f) {
         f.first->setSegments({f.a});
         LocalValue::List list{LocalValue(f.b), LocalValue(std::make_shared<KxLine>())};
         EXPECT_FALSE(f.first->setLocalValue(LocalValue(list), KxCompositeCurve::SegmentsString()));
       },
       [](F& f) { return std::vector<SegmentPtr>{f.a}; }, [](F& f) { return Users{{{f.first.get()}, {}, {}}}; }},
      {"a list value with a number is refused whole",
       [](F& f) {
         f.first->setSegments({f.a});
         LocalValue::List list{LocalValue(f.b), LocalValue(1.0)};
         EXPECT_FALSE(f.first->setLocalValue(LocalValue(list), KxCompositeCurve::SegmentsString()));
       },
       [](F& f) { return std::vector<SegmentPtr>{f.a}; }, [](F& f) { return Users{{{f.first.get()}, {}, {}}}; }},
      {"updating inverses after a direct fill registers once",
       [](F& f) {
         f.first->setSegments({f.a});
         f.a->clearInverseAttributes();
         f.first->updateInverseAttributes();
         f.first->updateInverseAttributes();
       },
       [](F& f) { return std::vector<SegmentPtr>{f.a}; }, [](F& f) { return Users{{{f.first.get()}, {}, {}}}; }},
  };
  for (UpkeepCase const& c : cases) {
    SCOPED_TRACE(c.name);
    UpkeepFixture f;
    c.steps(f);
    EXPECT_EQ(f.first->Segments(), c.firstList(f));
    auto const expected = c.users(f);
    EXPECT_EQ(usersOf(*f.a), expected[0]);
    EXPECT_EQ(usersOf(*f.b), expected[1]);
    EXPECT_EQ(usersOf(*f.c), expected[2]);
    EXPECT_EQ(f.a->UsingCurves().size() + f.b->UsingCurves().size() + f.c->UsingCurves().size(),
              expected[0].size() + expected[1].size() + expected[2].size());
  }
}

// A segment's users are read as live curves only.
TEST(GeometryCompositeCurve, DroppedCurveLeavesTheSegmentsUsers) {
  UpkeepFixture f;
  f.first->setSegments({f.a});
  f.second->setSegments({f.a});
  f.second.reset();
  LocalValue const users = f.a->getLocalValue(KxSegment::UsingCurvesString());
  ASSERT_EQ(users.index(), LocalValue::ListIndex);
  ASSERT_EQ(users.get<LocalValue::List>().size(), 1u);
  EXPECT_EQ(users.get<LocalValue::List>()[0].get<std::shared_ptr<KxBase>>(), f.first);
  std::vector<KxBase const*> visited;
  f.a->forEachEntity([&](std::shared_ptr<KxBase> const& object, auto const&) { visited.push_back(object.get()); },
                     true);
  EXPECT_EQ(visited, std::vector<KxBase const*>{f.first.get()});
  visited.clear();
  f.a->forEachEntity([&](std::shared_ptr<KxBase> const& object, auto const&) { visited.push_back(object.get()); },
                     false);
  EXPECT_TRUE(visited.empty());
}

// A deep copy lists copies of the segments, which the copy alone uses; the
// originals keep their curve, and the end point is the copy made with it.
TEST(GeometryCompositeCurve, DeepCopyUsesCopiedSegments) {
  auto const curve = std::make_shared<KxGradientCurve>();
  auto const a = std::make_shared<KxCompositeCurveSegment>();
  auto const end = std::make_shared<KxAxis2Placement3D>();
  curve->setSegments({a, a});
  ASSERT_TRUE(curve->setLocalValue(LocalValue(end), KxGradientCurve::EndPointString()));
  auto const copy = std::dynamic_pointer_cast<KxGradientCurve>(curve->deepCopy());
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->Segments().size(), 2u);
  auto const& copied = copy->Segments()[0];
  EXPECT_NE(copied, a);
  EXPECT_EQ(copy->Segments()[1], copied);
  EXPECT_EQ(usersOf(*copied), std::set<KxCompositeCurve const*>{copy.get()});
  EXPECT_EQ(usersOf(*a), std::set<KxCompositeCurve const*>{curve.get()});
  ASSERT_TRUE(copy->EndPoint());
  EXPECT_NE(copy->EndPoint(), end);
  EXPECT_TRUE(dynamic_cast<KxAxis2Placement3D const*>(copy->EndPoint().get()));
}

// A curve that no shared pointer owns cannot name itself in a segment: every
// list change that adds one fails before it changes anything. Erasing adds
// nothing and needs no owner.
TEST(GeometryCompositeCurve, UnownedCurveFailsBeforeChangingAnything) {
  KxCompositeCurve curve;
  auto const a = std::make_shared<KxCompositeCurveSegment>();
  EXPECT_THROW(curve.setSegments({a}), std::bad_weak_ptr);
  EXPECT_THROW(curve.pushBackSegments(a), std::bad_weak_ptr);
  EXPECT_NO_THROW(curve.eraseSegments(a));
  EXPECT_TRUE(curve.Segments().empty());
  EXPECT_TRUE(a->UsingCurves().empty());
}

// --- Indexed poly curve: joining segments --------------------------------------------

namespace {

KxSegmentIndexSelect lineSegment(std::vector<std::int64_t> indices) { return KxSegmentIndexSelect(KxLineIndex(indices)); }
KxSegmentIndexSelect arcSegment(std::int64_t i, std::int64_t j, std::int64_t k) {
  return KxSegmentIndexSelect(KxArcIndex(std::array<std::int64_t, 3>{i, j, k}));
}

math::CurveDiscretization const& walkDiscretization() {
  static math::CurveDiscretization const discretization(0.01, 8, 8);
  return discretization;
}

std::vector<math::_2d::Point> const unitSquare = {{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}};

std::vector<std::string> messagesOf(ScopedRecorder const& recorder) {
  std::vector<std::string> messages;
  for (auto const& report : recorder.reports()) messages.push_back(report.message);
  return messages;
}

bool samePoint(math::_2d::Point const& a, math::_2d::Point const& b) {
  return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9;
}

}  // namespace

TEST(GeometryCompositeCurve, SegmentWalkJoinsLinesAndRefusesIndicesOutsideThePoints) {
  std::string const illegal = "Illegal index";
  std::string const invalidLine = "Invalid indices contained in this LineIndex segment";
  std::string const invalidArc = "Invalid indices contained in this ArcSegment segment";
  std::string const notJoined =
      "By formal proposition of KxIndexedPolyCurve, the last index of a segment (execpt the last segment) must equal "
      "the first index of the next segment";
  struct WalkCase {
    char const* name;
    std::vector<KxSegmentIndexSelect> segments;
    std::vector<std::size_t> pointIndices;  // 1-based indices of the expected points, all from lines
    std::vector<std::string> messages;
  };
  std::vector<WalkCase> const cases = {
      {"one line", {lineSegment({1, 2, 3})}, {1, 2, 3}, {}},
      {"joined lines share their joint", {lineSegment({1, 2}), lineSegment({2, 3, 4})}, {1, 2, 3, 4}, {}},
      {"closed back to the first point", {lineSegment({1, 2, 3, 4}), lineSegment({4, 1})}, {1, 2, 3, 4, 1}, {}},
      {"lines not joined are reported and still used", {lineSegment({1, 2}), lineSegment({3, 4})}, {1, 2, 4},
       {notJoined}},
      {"index 0 refused, the next segment still walked", {lineSegment({0, 1}), lineSegment({1, 2})}, {1, 2},
       {illegal, invalidLine}},
      {"index past the points refused", {lineSegment({1, 2}), lineSegment({2, 5})}, {1, 2},
       {illegal, invalidLine}},
      {"negative index refused", {lineSegment({-1, 2})}, {}, {illegal, invalidLine}},
      {"huge index refused", {lineSegment({1, std::numeric_limits<std::int64_t>::max()})}, {},
       {illegal, invalidLine}},
      {"arc with an index past the points refused", {lineSegment({1, 2}), arcSegment(2, 9, 1)}, {1, 2},
       {illegal, invalidArc}},
      {"a line of one index is reported and used", {lineSegment({3})}, {3},
       {"By definition of IfcLineIndex, there must at least be 2 indexes (for start and end point of line)"}},
      {"a segment of no kind is reported and skipped", {lineSegment({1, 2}), KxSegmentIndexSelect(), lineSegment({2, 3})},
       {1, 2, 3}, {"detected a segments which is neither of type LineIndex nor ArcIndex"}},
      {"no segments, no points", {}, {}, {}},
  };
  for (WalkCase const& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRecorder recorder;
    auto const result =
        KxIndexedPolyCurve::getPolylineOrPolygonPointsFromSegments(c.segments, unitSquare,
                                                                   KxParams(walkDiscretization()));
    ASSERT_EQ(result.points.size(), c.pointIndices.size());
    ASSERT_EQ(result.isArcEdge.size(), c.pointIndices.size());
    for (std::size_t i = 0; i < c.pointIndices.size(); ++i) {
      EXPECT_TRUE(samePoint(result.points[i], unitSquare[c.pointIndices[i] - 1])) << "point " << i;
      EXPECT_FALSE(result.isArcEdge[i]);
    }
    EXPECT_EQ(messagesOf(recorder), c.messages);
  }
}

TEST(GeometryCompositeCurve, SegmentWalkDiscretisesArcsAndFlagsTheirPoints) {
  std::vector<KxSegmentIndexSelect> const segments = {lineSegment({1, 2}), arcSegment(2, 3, 1)};
  std::vector<math::_2d::Point> const points = {{0.0, 0.0}, {1.0, 0.0}, {0.5, 0.5}};
  auto const result =
      KxIndexedPolyCurve::getPolylineOrPolygonPointsFromSegments(segments, points, KxParams(walkDiscretization()));
  ASSERT_GT(result.points.size(), 3u);
  ASSERT_EQ(result.isArcEdge.size(), result.points.size());
  EXPECT_TRUE(samePoint(result.points[0], points[0]));
  EXPECT_TRUE(samePoint(result.points[1], points[1]));
  EXPECT_TRUE(samePoint(result.points.back(), points[0]));
  EXPECT_FALSE(result.isArcEdge[0]);
  EXPECT_FALSE(result.isArcEdge[1]);
  for (std::size_t i = 2; i < result.points.size(); ++i) {
    EXPECT_TRUE(result.isArcEdge[i]);
    // Every arc point lies on the circle through the three points: centre (0.5, 0), radius 0.5.
    EXPECT_NEAR(std::hypot(result.points[i].x - 0.5, result.points[i].y), 0.5, 1e-9);
  }

  std::vector<math::_3d::Point> const points3d = {{0.0, 0.0, 1.0}, {1.0, 0.0, 1.0}, {1.0, 1.0, 1.0}};
  auto const lines3d = KxIndexedPolyCurve::getPolylineOrPolygonPointsFromSegments(
      std::vector<KxSegmentIndexSelect>{lineSegment({1, 2, 3})}, points3d, KxParams(walkDiscretization()));
  ASSERT_EQ(lines3d.points.size(), 3u);
  EXPECT_EQ(lines3d.points[2].y, 1.0);
  EXPECT_EQ(lines3d.points[2].z, 1.0);
}

// --- Indexed poly curve: closed point lists -------------------------------------------

TEST(GeometryCompositeCurve, PointListsCloseOnlyOnAnExactlyRepeatedFirstPoint) {
  using P2 = math::_2d::Point;
  using P3 = math::_3d::Point;
  using List2 = std::optional<std::vector<P2>>;
  using List3 = std::optional<std::vector<P3>>;
  double const nan = std::numeric_limits<double>::quiet_NaN();
  std::string const noList = "Function should not be called with empty point list";
  struct ClosedCase {
    char const* name;
    List2 points2d;
    List3 points3d;
    bool closed;
    std::vector<std::string> messages;
  };
  std::vector<ClosedCase> const cases = {
      {"closed 2D", std::vector<P2>{{0, 0}, {1, 0}, {0, 0}}, std::nullopt, true, {}},
      {"open 2D", std::vector<P2>{{0, 0}, {1, 0}, {0, 1}}, std::nullopt, false, {}},
      {"off by a hair is open", std::vector<P2>{{0, 0}, {1, 0}, {0, 1e-12}}, std::nullopt, false, {}},
      {"two equal points are too few", std::vector<P2>{{0, 0}, {0, 0}}, std::nullopt, false, {}},
      {"NaN never closes", std::vector<P2>{{nan, 0}, {1, 0}, {nan, 0}}, std::nullopt, false, {}},
      {"closed 3D", std::nullopt, std::vector<P3>{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 0, 1}}, true, {}},
      {"3D differing only in z", std::nullopt, std::vector<P3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, false, {}},
      {"no list", std::nullopt, std::nullopt, false, {noList}},
      {"both lists: the 2D one answers", std::vector<P2>{{0, 0}, {1, 0}, {0, 0}},
       std::vector<P3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, true, {noList}},
  };
  auto const curve = std::make_shared<KxIndexedPolyCurve>();
  for (ClosedCase const& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRecorder recorder;
    EXPECT_EQ(curve->isPointsClosed(c.points2d, c.points3d), c.closed);
    EXPECT_EQ(messagesOf(recorder), c.messages);
  }
  // With segments, even an empty list of them, the answer still comes from the points.
  curve->setSegments(std::vector<KxSegmentIndexSelect>{});
  ScopedRecorder recorder;
  EXPECT_TRUE(curve->isPointsClosed(std::vector<P2>{{0, 0}, {1, 0}, {0, 0}}, std::nullopt));
  EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{"Function should not be called with segments"});
}

// --- Segment index select ---------------------------------------------------------------

TEST(GeometryCompositeCurve, SegmentIndexSelectReadsAndWritesItsIndices) {
  auto const typed = [](LocalValue value, char const* typeName) {
    value.setTypeName(std::string(typeName));
    return value;
  };
  LocalValue const arcValue = typed(LocalValue(details::IndexTriple{1, 2, 3}), "IfcArcIndex");
  LocalValue const lineValue =
      typed(LocalValue(LocalValue::List{LocalValue(std::int64_t{3}), LocalValue(std::int64_t{4})}), "IfcLineIndex");

  EXPECT_TRUE(arcSegment(1, 2, 3).getLocalValue() == arcValue);
  EXPECT_TRUE(lineSegment({3, 4}).getLocalValue() == lineValue);
  EXPECT_EQ(KxSegmentIndexSelect().getLocalValue().index(), LocalValue::UnsetIndex);

  struct WriteCase {
    char const* name;
    LocalValue value;
    bool taken;
  };
  std::vector<WriteCase> const writes = {
      {"arc", arcValue, true},
      {"line", lineValue, true},
      {"a list typed as arc", typed(lineValue, "IfcArcIndex"), false},
      {"a triple typed as line", typed(arcValue, "IfcLineIndex"), false},
      {"a line holding a real", typed(LocalValue(LocalValue::List{LocalValue(1.0)}), "IfcLineIndex"), false},
      {"no type name", LocalValue(LocalValue::List{LocalValue(std::int64_t{1})}), false},
      {"NotSet", typed(LocalValue(Unset{}), "IfcNotSet"), false},
  };
  for (WriteCase const& c : writes) {
    SCOPED_TRACE(c.name);
    KxSegmentIndexSelect select = lineSegment({7, 8});
    EXPECT_EQ(select.setLocalValue(c.value), c.taken);
    EXPECT_TRUE(select.getLocalValue() == (c.taken ? c.value : lineSegment({7, 8}).getLocalValue()));
  }

  // Through the curve: the whole list or nothing.
  auto const curve = std::make_shared<KxIndexedPolyCurve>();
  ASSERT_TRUE(curve->setLocalValue(LocalValue(LocalValue::List{arcValue, lineValue}), "Segments"));
  ASSERT_TRUE(curve->Segments());
  ASSERT_EQ(curve->Segments()->size(), 2u);
  EXPECT_EQ((*curve->Segments())[0].ArcIndex().value(), (std::array<std::int64_t, 3>{1, 2, 3}));
  EXPECT_EQ((*curve->Segments())[1].LineIndex().value(), (std::vector<std::int64_t>{3, 4}));
  EXPECT_FALSE(curve->setLocalValue(LocalValue(LocalValue::List{lineValue, LocalValue(2.0)}), "Segments"));
  EXPECT_TRUE(curve->getLocalValue("Segments") == LocalValue(LocalValue::List{arcValue, lineValue}));
  EXPECT_TRUE(curve->setLocalValue(LocalValue(Unset{}), "Segments"));
  EXPECT_FALSE(curve->Segments());

  // Order: alternative first, then the indices.
  EXPECT_TRUE(arcSegment(1, 2, 3) < arcSegment(1, 2, 4));
  EXPECT_TRUE(arcSegment(9, 9, 9) < lineSegment({1, 2}));
  EXPECT_TRUE(lineSegment({1, 2}) < lineSegment({1, 2, 3}));
  EXPECT_FALSE(KxSegmentIndexSelect() < KxSegmentIndexSelect());
  EXPECT_TRUE(lineSegment({1, 2}) < KxSegmentIndexSelect());
}

// Index lists have no text form: both directions report it, a text read
// changes nothing, and a list of segments has no text once it holds one.
TEST(GeometryCompositeCurve, SegmentIndexTextIsNotImplemented) {
  std::string const arcSpelling = "zol::kx::BaseType<class std::array<class zol::kx::resource::measure::KxPositiveInteger,3> >";
  std::string const lineSpelling =
      "zol::kx::BaseType<class std::vector<class zol::kx::resource::measure::KxPositiveInteger,class "
      "std::allocator<class zol::kx::resource::measure::KxPositiveInteger> > >";
  struct TextCase {
    char const* name;
    KxSegmentIndexSelect select;
    std::optional<std::string> function;  // of the one report of getAsString
  };
  std::vector<TextCase> const cases = {
      {"arc", arcSegment(1, 2, 3), arcSpelling + "::getAsString"},
      {"line", lineSegment({1, 2}), lineSpelling + "::getAsString"},
      {"NotSet", KxSegmentIndexSelect(), std::nullopt},
  };
  for (TextCase const& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRecorder recorder;
    EXPECT_EQ(c.select.getAsString(true), std::nullopt);
    auto const reports = recorder.reports();
    ASSERT_EQ(reports.size(), c.function ? 1u : 0u);
    if (c.function) {
      EXPECT_EQ(reports[0].kind, 1);
      EXPECT_EQ(reports[0].function, *c.function);
      EXPECT_EQ(reports[0].message, "Not implemented for this type");
    }
  }

  struct ReadCase {
    char const* text;
    std::optional<std::string> function;  // of the one report
  };
  std::vector<ReadCase> const reads = {
      {"LineIndex((1,2))", lineSpelling + "::setFromString"},
      {"ArcIndex(1,2,3)", arcSpelling + "::setFromString"},
      {"Foo(1)", std::nullopt},
      {"ArcIndex", std::nullopt},
      {"NotSet()", std::nullopt},
  };
  for (ReadCase const& c : reads) {
    SCOPED_TRACE(c.text);
    ScopedRecorder recorder;
    KxSegmentIndexSelect select = arcSegment(4, 5, 6);
    EXPECT_FALSE(select.setFromString(c.text));
    EXPECT_TRUE(select.getLocalValue() == arcSegment(4, 5, 6).getLocalValue());
    auto const reports = recorder.reports();
    ASSERT_EQ(reports.size(), c.function ? 1u : 0u);
    if (c.function) EXPECT_EQ(reports[0].function, *c.function);
  }

  auto const curve = std::make_shared<KxIndexedPolyCurve>();
  EXPECT_EQ(curve->getAttributeAsString("Segments"), std::nullopt);
  curve->setSegments(std::vector<KxSegmentIndexSelect>{});
  EXPECT_EQ(curve->getAttributeAsString("Segments"), "()");
  curve->setSegments(std::vector<KxSegmentIndexSelect>{lineSegment({1, 2})});
  ScopedRecorder recorder;
  EXPECT_EQ(curve->getAttributeAsString("Segments"), std::nullopt);
  EXPECT_FALSE(curve->setAttributeFromString("Segments", "(LineIndex((1,2)))"));
  ASSERT_EQ(curve->Segments()->size(), 1u);
  EXPECT_EQ((*curve->Segments())[0].LineIndex().value(), (std::vector<std::int64_t>{1, 2}));
}
