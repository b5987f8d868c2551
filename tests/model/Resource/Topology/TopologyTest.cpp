// Loops, edges, faces and connected face sets as points: their 2D and 3D
// points, drawing, boxes, transformation and indexed faces.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "KxComplexGeometryProcessorInterface.h"
#include "KxDrawInterface.h"
#include "FaceSetMeasures.h"
#include "RecordingSink.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxPlane.h"
#include "Resource/Topology/KxClosedShell.h"
#include "Resource/Topology/KxConnectedFaceSet.h"
#include "Resource/Topology/KxFaceSurface.h"
#include "Resource/Topology/KxShell.h"
#include "Resource/Topology/KxVertexLoop.h"
#include "TopologyFixtures.h"
#include "zol/Core/Assert/Assert.h"

namespace {

using namespace topologytest;
using zol::assert::ScopedRecorder;
using testsupport::RecordingSink;
using testsupport::doubledSignedArea;

std::vector<std::string> messagesOf(ScopedRecorder const& recorder) {
  std::vector<std::string> messages;
  for (auto const& entry : recorder.reports()) messages.push_back(entry.message);
  return messages;
}

// Puts 2D points at z = 0, so that 2D results, 3D results and the loops recorded by the sink can
// be compared as one type.
std::vector<_3d::Point> lifted(std::vector<_2d::Point> const& points) {
  std::vector<_3d::Point> result;
  for (auto const& p : points) result.push_back({p.x, p.y, 0.0});
  return result;
}

TEST(TopologyLoops, PolyLoopsAreTwoOrThreeDimensionalByTheirFirstPoint) {
  struct Case {
    char const* name;
    Points polygon;
    bool planar;
    std::vector<_3d::Point> points;
  };
  std::vector<Case> const cases{
      {"2D", {at(0, 0), at(2, 0), at(2, 1)}, true, {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}}},
      {"3D", {at(0, 0, 1), at(2, 0, 1), at(2, 1, 3)}, false, {{0, 0, 1}, {2, 0, 1}, {2, 1, 3}}},
      // The first point decides: later 3D points lose z in the 2D form.
      {"2D first", {at(0, 0), at(2, 0, 5), at(2, 1, 5)}, true, {{0, 0, 0}, {2, 0, 5}, {2, 1, 5}}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    auto const loop = polyLoop(c.polygon);
    // The list starts with a marker point. A 2D loop must replace it, leaving three points and not
    // four; a 3D loop must return false and leave the marker alone.
    std::vector<_2d::Point> planar{{9, 9}};
    EXPECT_EQ(loop->boPoints2dGet(planar, params()), c.planar);
    // The 3D form keeps the z of later points even when the loop counts as 2D: in the last case it
    // still gives z = 5, while the 2D form and the drawing flatten it.
    EXPECT_EQ(loop->points3dGet(params()), c.points);
    auto const box = loop->boundingBox(params());
    ASSERT_TRUE(box);
    // The last point has the greatest z in each case (0, 3 and 5), so it gives the top of the box.
    // The box follows the 3D points, also for a loop drawn in 2D.
    EXPECT_EQ(box->upperRight(), (_3d::Point{2, 1, c.points.back().z}));
    RecordingSink sink;
    loop->draw(zol::kx::KxDrawParams(sink));
    ASSERT_EQ(sink.polygons.size(), 1u);
    EXPECT_EQ(sink.polygons[0].was2d, c.planar);
    EXPECT_FALSE(sink.polygons[0].drawType);
    if (c.planar) {
      // What is drawn must be the very polygon that boPoints2dGet gives, not a second reading of
      // the points.
      EXPECT_EQ(lifted(planar), sink.polygons[0].loops[0]);
      EXPECT_EQ(planar.size(), 3u);
    } else {
      EXPECT_EQ(lifted(planar), (std::vector<_3d::Point>{{9, 9, 0}}));
      EXPECT_EQ(sink.polygons[0].loops[0], c.points);
    }
  }

  // With no first point there is nothing to decide the dimension by: the loop draws nothing, has
  // no box and does not count as two-dimensional.
  auto const empty = polyLoop({});
  RecordingSink sink;
  empty->draw(zol::kx::KxDrawParams(sink));
  EXPECT_TRUE(sink.polygons.empty());
  EXPECT_FALSE(empty->boundingBox(params()));
  EXPECT_FALSE(empty->wasPolygonSetFromPointsOfDimension(2));
}

TEST(TopologyLoops, PolyLoopEntriesWithoutAPointAreReportedAndPassedOver) {
  // The null stands in the middle, so both its neighbours show that gathering goes on after it and
  // keeps the order.
  auto const loop = polyLoop({at(0, 0), nullptr, at(1, 0), at(1, 1)});
  ScopedRecorder recorder;
  EXPECT_EQ(loop->points3dGet(params()), (std::vector<_3d::Point>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
  // One null entry gives one report, made by points3dGet itself as the recorded function name
  // shows.
  ASSERT_EQ(recorder.reports().size(), 1u);
  EXPECT_EQ(recorder.reports()[0].message, "Assertion failed: expect valid KxCartesianPoint");
  EXPECT_EQ(recorder.reports()[0].function, "zol::kx::resource::topology::KxPolyLoop::points3dGet");
}

TEST(TopologyLoops, TransformingAPolyLoopReplacesItsPointsAndKeepsThePlaneWhenItCan) {
  // These points are shared by the three cases below. Were transform to move them in place, the
  // second case would start from points already turned by the first.
  auto const a = at(1, 0);
  auto const b = at(2, 0);
  auto const c = at(2, 1);
  struct Case {
    char const* name;
    _3d::Matrix matrix;
    int dimension;
    _3d::Point firstMoved;
  };
  // The turn maps (1, 0) to (0, 1) and stays in the plane, so the loop stays 2D. The tilt leaves
  // the first point where it is, on the x axis, but takes (2, 1) out of the plane, and that makes
  // the loop 3D.
  std::vector<Case> const cases{
      {"turn in the plane", _3d::Matrix::createZRotate(std::numbers::pi / 2), 2, {0, 1, 0}},
      {"lift", _3d::Matrix({0, 0, 1}, {1, 0, 0}, {0, 0, 1}), 3, {1, 0, 1}},
      {"tilt", _3d::Matrix::createXRotate(std::numbers::pi / 2), 3, {1, 0, 0}},
  };
  for (auto const& t : cases) {
    SCOPED_TRACE(t.name);
    // The first point again at the end: it stays one point object.
    auto const loop = polyLoop({a, b, c, a});
    loop->transform(t.matrix);
    auto const& moved = loop->Polygon();
    ASSERT_EQ(moved.size(), 4u);
    // This compares pointers, not coordinates: an object that occurs twice is replaced by one new
    // object in both places, so the loop stays closed by identity.
    EXPECT_EQ(moved[0], moved[3]);
    EXPECT_NE(moved[0], a);
    EXPECT_TRUE(loop->wasPolygonSetFromPointsOfDimension(t.dimension));
    auto const first = moved[0]->getPoint();
    EXPECT_NEAR(first.x, t.firstMoved.x, 1e-12);
    EXPECT_NEAR(first.y, t.firstMoved.y, 1e-12);
    EXPECT_NEAR(first.z, t.firstMoved.z, 1e-12);
  }
  // The previous points are where they were.
  EXPECT_EQ(a->getPoint(), (_3d::Point{1, 0, 0}));
  // The old point keeps its dimension too; other loops that hold it are not affected by this
  // transformation.
  EXPECT_EQ(a->getDimension(), 2);
}

TEST(TopologyLoops, ALoopWithoutPointsOfItsOwnReports) {
  auto const loop = std::make_shared<KxVertexLoop>();
  ScopedRecorder recorder;
  std::vector<_2d::Point> points;
  EXPECT_FALSE(loop->boPoints2dGet(points, params()));
  EXPECT_TRUE(loop->points3dGet(params()).empty());
  // The message names the concrete class, not the base in which a shared fallback might sit, so a
  // reader of the log can tell which loop lacks the function.
  std::string const text = "Not implemented for: zol::kx::resource::topology::KxVertexLoop";
  // The text appears twice because each of the two calls above reports on its own; both still
  // return an empty result.
  EXPECT_EQ(messagesOf(recorder), (std::vector<std::string>{text, text}));
}

TEST(TopologyEdges, EdgeLoopsGatherAPointWhereTwoEdgesMeetOnce) {
  auto const a = vertex(at(0, 0));
  auto const b = vertex(at(1, 0));
  auto const c = vertex(at(1, 1));
  // a-b forwards, then c-b walked backwards: b, shared, is gathered once.
  auto const loop = edgeLoop({oriented(edge(a, b), true), oriented(edge(c, b), false)});
  std::vector<_2d::Point> planar;
  ASSERT_TRUE(loop->boPoints2dGet(planar, params()));
  EXPECT_EQ(lifted(planar), (std::vector<_3d::Point>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
  EXPECT_EQ(loop->points3dGet(params()), (std::vector<_3d::Point>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));

  // A gap wider than the point tolerance keeps both points.
  auto const apart = edgeLoop({oriented(edge(a, b), true), oriented(edge(vertex(at(1, 0.001)), c), true)});
  EXPECT_EQ(apart->points3dGet(params()).size(), 4u);

  // One edge out of the plane: no 2D form, the list untouched.
  auto const raised = edgeLoop({oriented(edge(a, b), true), oriented(edge(b, vertex(at(1, 1, 2))), true)});
  std::vector<_2d::Point> untouched{{7, 7}};
  // The first edge is flat and could be gathered before the second fails. The caller's list must
  // not be left with such a partial result.
  EXPECT_FALSE(raised->boPoints2dGet(untouched, params()));
  EXPECT_EQ(lifted(untouched), (std::vector<_3d::Point>{{7, 7, 0}}));
}

TEST(TopologyEdges, EdgesThatCannotBeWalkedAreReported) {
  auto const a = vertex(at(0, 0));
  struct Case {
    char const* name;
    std::shared_ptr<KxEdge> edge;
    std::string message;
  };
  // A vertex point that lacks its geometry gives the same message as a plain vertex, which cannot
  // have any.
  auto withoutGeometry = std::make_shared<KxVertexPoint>();
  // Both ends are valid here. An edge curve without its curve must not fall back to the straight
  // line between them.
  auto curveless = edge<KxEdgeCurve>(a, vertex(at(1, 0)));
  std::vector<Case> const cases{
      {"no start", edge(nullptr, a), "Missing KxEdge::EdgeStart"},
      {"no end", edge(a, nullptr), "Missing KxEdge::EdgeEnd"},
      {"plain vertex", edge(a, std::make_shared<KxVertex>()), "Missing KxVertexPoint::VertexGeometry"},
      {"no geometry", edge(withoutGeometry, a), "Missing KxVertexPoint::VertexGeometry"},
      {"no curve", curveless, "Missing KxEdgeCurve::EdgeGeometry"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRecorder recorder;
    std::vector<_3d::Point> points;
    c.edge->getPoints3d(points, true, params());
    // The list stays empty even when the start is valid, as in the case without an end: an edge
    // adds its points completely or not at all.
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(messagesOf(recorder), (std::vector<std::string>{c.message}));
  }
}

TEST(TopologyEdges, AnEdgeCurveAgainstItsCurvesSenseRunsTheOtherWayRound) {
  // From (1, 0) to (0, 1) on the unit circle: a quarter along the circle's
  // sense, three quarters (through (-1, 0)) against it.
  auto const start = vertex(at(1, 0));
  auto const end = vertex(at(0, 1));
  for (bool const sameSense : {true, false}) {
    SCOPED_TRACE(sameSense);
    auto const curveEdge = edge<KxEdgeCurve>(start, end);
    curveEdge->setEdgeGeometry(std::make_shared<UnitCircle>());
    curveEdge->setSameSense(sameSense);
    // Walking backwards changes which end comes first but not the arc: the points then start at
    // (0, 1), and whether they pass (-1, 0) still depends on sameSense alone.
    for (bool const forward : {true, false}) {
      std::vector<_3d::Point> points;
      curveEdge->getPoints3d(points, forward, params());
      ASSERT_GE(points.size(), 2u);
      _3d::Point const first = forward ? _3d::Point{1, 0, 0} : _3d::Point{0, 1, 0};
      EXPECT_NEAR(points.front().x, first.x, 1e-12);
      EXPECT_NEAR(points.front().y, first.y, 1e-12);
      // The quarter arc has no point with x below 0, while the three quarters pass through (-1,
      // 0). The limit of -0.9 is met by a point within about 25 degrees of it, so no exact sample
      // is needed.
      bool const throughLeft =
          std::any_of(points.begin(), points.end(), [](_3d::Point const& p) { return p.x < -0.9; });
      EXPECT_EQ(throughLeft, !sameSense);
      std::vector<_2d::Point> planar;
      ASSERT_TRUE(curveEdge->getPoints2d(planar, forward, params()));
      // The circle lies in the plane, so the 2D form must exist and have as many points as the 3D
      // one.
      EXPECT_EQ(planar.size(), points.size());
    }
  }
}

TEST(TopologyFaces, FacesDrawOnePolygonWithTheOuterLoopFirst) {
  // A function and not a ready loop: each case gets its own points and loops, and shares none with
  // the others.
  auto const outer2d = [] { return polyLoop({at(0, 0), at(4, 0), at(4, 4), at(0, 4)}); };
  auto const hole2d = [] { return polyLoop({at(1, 1), at(1, 2), at(2, 2), at(2, 1)}); };
  // This hole lies at z = 0 like the rest. It is the dimension of its points, not their height,
  // that makes the whole face be drawn in 3D.
  auto const hole3d = [] { return polyLoop({at(1, 1, 0), at(1, 2, 0), at(2, 2, 0)}); };
  struct Case {
    char const* name;
    std::shared_ptr<KxFace> face;
    bool drawn;
    bool planar;
    std::vector<_3d::Point> outer;
    std::vector<std::string> messages;
  };
  std::vector<_3d::Point> const outerPoints{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
  // A single bound serves as the outer one whatever its type. With two or more, exactly one must
  // be a KxFaceOuterBound, or the face is refused. A null bound is reported and does not count, so
  // the face with one null and one plain bound is still drawn. A face without bounds stays silent.
  std::vector<Case> const cases{
      {"one plain bound", face({bound(outer2d())}), true, true, outerPoints, {}},
      {"outer last", face({bound(hole2d()), bound<KxFaceOuterBound>(outer2d())}), true, true, outerPoints, {}},
      {"3D hole", face({bound<KxFaceOuterBound>(outer2d()), bound(hole3d())}), true, false, outerPoints, {}},
      {"two outer", face({bound<KxFaceOuterBound>(outer2d()), bound<KxFaceOuterBound>(hole2d())}), false, false, {},
       {"Assertion failed: This KxFace has more than one KxFaceOuterBound which contradicts IFC4. Not drawing this "
        "face!"}},
      {"no outer", face({bound(outer2d()), bound(hole2d())}), false, false, {},
       {"Assertion failed: If there is more than 1 face boundary, exactly one of them must be of type "
        "KxFaceOuterBound. Not drawing this face!"}},
      {"missing bound", face({nullptr, bound(outer2d())}), true, true, outerPoints,
       {"Assertion failed: expect all Bounds() of an KxFace to exist."}},
      {"no bounds", face({}), false, false, {}, {}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    ScopedRecorder recorder;
    c.face->draw(zol::kx::KxDrawParams(sink));
    EXPECT_EQ(messagesOf(recorder), c.messages);
    // A refused face must draw nothing at all, not just its usable loops.
    ASSERT_EQ(sink.polygons.size(), c.drawn ? 1u : 0u);
    // Without a polygon there is no first entry to look at.
    if (!c.drawn) continue;
    EXPECT_EQ(sink.polygons[0].was2d, c.planar);
    EXPECT_FALSE(sink.polygons[0].drawType);
    // The outer loop comes first even if its bound was given last, so the sink can take the loops
    // after it as holes.
    EXPECT_EQ(sink.polygons[0].loops.front(), c.outer);
  }
}

TEST(TopologyFaces, FacesFromPolygonsHaveAnOuterBoundAndHolesRunningAgainstIt) {
  // Both given counter-clockwise.
  KxFace const made(std::vector<std::vector<_2d::Point>>{{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}});
  ASSERT_EQ(made.Bounds().size(), 2u);
  // The class index tells the type of the bound without a cast.
  EXPECT_EQ(made.Bounds()[0]->sortIndexFirst(), KxFaceOuterBound::classIndexFirst);
  EXPECT_TRUE(made.Bounds()[0]->Orientation());
  // The hole's points are not rearranged. The loop stays as given, and the bound is marked to be
  // used reversed.
  EXPECT_FALSE(made.Bounds()[1]->Orientation());
  RecordingSink sink;
  made.draw(zol::kx::KxDrawParams(sink));
  ASSERT_EQ(sink.polygons.size(), 1u);
  ASSERT_EQ(sink.polygons[0].loops.size(), 2u);
  // In the drawing the orientation has been applied: the outer loop runs counter-clockwise with a
  // positive area, the hole clockwise with a negative one.
  EXPECT_GT(doubledSignedArea(sink.polygons[0].loops[0]), 0.0);
  EXPECT_LT(doubledSignedArea(sink.polygons[0].loops[1]), 0.0);

  // A hole given clockwise is used as it is.
  KxFace const clockwiseHole(
      std::vector<std::vector<_2d::Point>>{{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}});
  // This hole already runs against the outer loop. Reversing it without looking at its direction
  // would make both run the same way.
  EXPECT_TRUE(clockwiseHole.Bounds()[1]->Orientation());
}

TEST(TopologyFaces, BoundsUseTheirLoopReversedWhenOrientationIsFalseAndMirroringInvertsIt) {
  auto const reversed = bound(polyLoop({at(0, 0), at(1, 0), at(1, 1)}), false);
  std::vector<_2d::Point> planar;
  ASSERT_TRUE(reversed->getPoints2d(planar, params()));
  // The loop holds (0, 0), (1, 0), (1, 1). The bound hands them out from last to first, in 2D and
  // 3D alike.
  EXPECT_EQ(lifted(planar), (std::vector<_3d::Point>{{1, 1, 0}, {1, 0, 0}, {0, 0, 0}}));
  EXPECT_EQ(reversed->getPoints3d(params()), (std::vector<_3d::Point>{{1, 1, 0}, {1, 0, 0}, {0, 0, 0}}));

  auto mirror = _3d::Matrix::identity();
  mirror.reverseLocalXAxis();
  // A mirror swaps clockwise and counter-clockwise. Inverting the orientation along with it keeps
  // the bound running the same way round as before.
  reversed->transform(mirror);
  EXPECT_TRUE(reversed->Orientation());
  // The stored order is now used directly, with x negated: (1, 0) has become (-1, 0).
  EXPECT_EQ(reversed->getPoints3d(params()), (std::vector<_3d::Point>{{0, 0, 0}, {-1, 0, 0}, {-1, 1, 0}}));

  // A bound without a loop answers with no box and no points instead of failing.
  auto const empty = std::make_shared<KxFaceBound>();
  EXPECT_FALSE(empty->boundingBox(params()));
  EXPECT_TRUE(empty->getPoints3d(params()).empty());
}

TEST(TopologyFaces, FaceBoxesAreTheOuterBoundsOrTheUnionOfAll) {
  auto const big = [] { return polyLoop({at(0, 0), at(4, 0), at(4, 4)}); };
  auto const far = [] { return polyLoop({at(10, 10, 1), at(11, 10, 1), at(11, 11, 1)}); };
  // The outer bound alone gives the box, although it stands second and the other loop lies outside
  // it.
  auto const outerBox = face({bound(far()), bound<KxFaceOuterBound>(big())})->boundingBox(params());
  ASSERT_TRUE(outerBox);
  EXPECT_EQ(outerBox->upperRight(), (_3d::Point{4, 4, 0}));
  // The same two loops without an outer bound: no loop has precedence, so the box spans both, from
  // (0, 0, 0) to (11, 11, 1).
  auto const unionBox = face({bound(far()), bound(big())})->boundingBox(params());
  ASSERT_TRUE(unionBox);
  EXPECT_EQ(unionBox->lowerLeft(), (_3d::Point{0, 0, 0}));
  EXPECT_EQ(unionBox->upperRight(), (_3d::Point{11, 11, 1}));
  // Nothing to measure: a box that holds nothing, the empty extent.
  auto const emptyBox = face({})->boundingBox(params());
  ASSERT_TRUE(emptyBox);
  double const m = std::numeric_limits<double>::max();
  // The lower corner holds the largest double and the upper its negative, so low lies above high
  // on each axis.
  for (double const low : {emptyBox->lowerLeft().x, emptyBox->lowerLeft().y, emptyBox->lowerLeft().z}) EXPECT_EQ(low, m);
  for (double const high : {emptyBox->upperRight().x, emptyBox->upperRight().y, emptyBox->upperRight().z})
    EXPECT_EQ(high, -m);
}

TEST(TopologyFaces, IndexedFacesShareThePointObjectsOfTheirSet) {
  auto const a = at(0, 0, 0);
  auto const b = at(1, 0, 0);
  auto const c = at(1, 1, 0);
  auto const d = at(0, 1, 0);
  auto const e = at(2, 0, 0);
  std::vector<_3d::Point> points;
  // The points, the next free index and the index map are carried from one call to the next.
  // Passing the same three is what lets a later face refer to points that an earlier one added.
  std::uint32_t next = 0;
  KxFace::PointIndices indices;
  auto const first = polygonFace({a, b, c, d})->generateIndexedFace(points, next, indices);
  // Shares b and c, walked backwards; its hole bound stands first.
  auto const hole = polyLoop({at(1.2, 0.2, 0), at(1.4, 0.2, 0), at(1.2, 0.4, 0)});
  auto const second = face({bound(hole), bound<KxFaceOuterBound>(polyLoop({c, b, e}), false)})
                          ->generateIndexedFace(points, next, indices);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->outer, (std::vector<std::uint32_t>{0, 1, 2, 3}));
  // Reversed, the loop reads e, b, c. Points b and c keep indices 1 and 2 from the first face,
  // while e gets 7, because the hole's bound stands first and has already taken 4, 5 and 6.
  EXPECT_EQ(second->outer, (std::vector<std::uint32_t>{7, 1, 2}));
  ASSERT_EQ(second->inners.size(), 1u);
  EXPECT_EQ(second->inners[0], (std::vector<std::uint32_t>{4, 5, 6}));
  // Four points come from the first face, three from the hole and one is e, which makes eight. The
  // next index must keep equal to the number of points.
  EXPECT_EQ(next, 8u);
  EXPECT_EQ(points.size(), 8u);
  EXPECT_EQ(points[1], (_3d::Point{1, 0, 0}));

  // The indexed form needs poly loops. A face bounded by edges gives none, even though its
  // vertices hold the same point objects.
  auto const edgeBounded = face({bound(edgeLoopThrough({vertex(a), vertex(b), vertex(c)}))});
  EXPECT_FALSE(edgeBounded->generateIndexedFace(points, next, indices));
  // Here the loop would do, but a face on a surface may be curved inside its bound, so it has no
  // indexed form either.
  auto const onSurface = face<KxFaceSurface>({bound(polyLoop({a, b, c}))});
  EXPECT_FALSE(onSurface->generateIndexedFace(points, next, indices));
}

// Takes null entries as well, which the transformation test below relies on.
std::shared_ptr<KxConnectedFaceSet> faceSet(std::vector<std::shared_ptr<KxFace>> faces) {
  auto made = std::make_shared<KxConnectedFaceSet>();
  made->setCfsFaces(std::move(faces));
  return made;
}

TEST(TopologyFaceSets, FaceSetsDrawAsOneFaceOrOneIndexedSet) {
  auto const a = at(0, 0, 0);
  auto const b = at(1, 0, 0);
  auto const c = at(1, 1, 0);
  auto const d = at(0, 1, 1);
  {
    RecordingSink sink;
    // A set of one face is drawn as that face's polygon, without going through an indexed set.
    faceSet({polygonFace({a, b, c})})->draw(zol::kx::KxDrawParams(sink));
    EXPECT_EQ(sink.polygons.size(), 1u);
    EXPECT_TRUE(sink.polygonSets.empty());
  }
  {
    RecordingSink sink;
    faceSet({polygonFace({a, b, c}), polygonFace({a, c, d})})->draw(zol::kx::KxDrawParams(sink));
    EXPECT_TRUE(sink.polygons.empty());
    ASSERT_EQ(sink.polygonSets.size(), 1u);
    // Two triangles name six corners, but a and c are the same objects in both, so four points are
    // left.
    EXPECT_EQ(sink.polygonSets[0].points.size(), 4u);
    EXPECT_EQ(sink.polygonSets[0].faces.size(), 2u);
  }
  {
    // A face on a surface has no indexed form, and no processor tessellates it here.
    RecordingSink sink;
    ScopedRecorder recorder;
    // One face without an indexed form sends the whole set to the processor: the plain triangle is
    // not drawn on its own either.
    faceSet({polygonFace({a, b, c}), face<KxFaceSurface>({bound(polyLoop({a, c, d}))})})
        ->draw(zol::kx::KxDrawParams(sink));
    EXPECT_TRUE(sink.polygons.empty() && sink.polygonSets.empty());
    EXPECT_EQ(messagesOf(recorder),
              (std::vector<std::string>{"No KxComplexGeometryProcessorInterface implementation set."}));
  }
  {
    // With a processor the face on a plane is tessellated through the kernel:
    // one face set of triangles in that plane, covering the face's area.
    zol::kx::setCurrentComplexGeometryProcessor(
        std::make_unique<zol::kx::KxSynchronousComplexGeometryProcessor>());
    // The placement is the identity, so the plane is z = 0, where the three points lie.
    auto const plane = std::make_shared<zol::kx::resource::geometry::KxPlane>();
    plane->setPosition(std::make_shared<zol::kx::resource::geometry::KxAxis2Placement3D>(
        zol::math::_3d::Matrix::identity()));
    auto const onPlane = face<KxFaceSurface>({bound<KxFaceOuterBound>(polyLoop({a, b, c}), true)});
    onPlane->setFaceSurface(plane);
    onPlane->setSameSense(true);
    RecordingSink sink;
    faceSet({onPlane})->draw(zol::kx::KxDrawParams(sink));
    // The processor is global state. It is taken away before the checks, since a failed assertion
    // leaves the test at once and would keep it set for later tests, while the block above counts
    // on there being none.
    zol::kx::setCurrentComplexGeometryProcessor(nullptr);
    ASSERT_EQ(sink.polygonSets.size(), 1u);
    double area = 0.0;
    auto const& set = sink.polygonSets.front();
    for (auto const& f : set.faces) {
      ASSERT_EQ(f.outer.size(), 3u);
      auto const u = set.points[f.outer[1]] - set.points[f.outer[0]];
      auto const v = set.points[f.outer[2]] - set.points[f.outer[0]];
      // Half the z part of the cross product is the triangle's area as seen along z. That is its
      // full area because the points are checked to lie at z = 0; the absolute value makes the
      // winding irrelevant.
      area += 0.5 * std::abs(u.x * v.y - u.y * v.x);
    }
    for (auto const& p : set.points) EXPECT_NEAR(p.z, 0.0, 1e-9);
    // The triangle a, b, c has legs of length 1, so its area is 0.5. Gaps or overlaps between the
    // pieces would change the sum.
    EXPECT_NEAR(area, 0.5, 1e-9);
  }
  // An empty set has no box, unlike a face without bounds, but it does give an indexed face set,
  // one with no faces and no points.
  auto const empty = faceSet({});
  EXPECT_FALSE(empty->boundingBox(params()));
  auto const indexed = empty->generatePolygonalFaceSet();
  ASSERT_TRUE(indexed);
  EXPECT_TRUE(indexed->faces.empty() && indexed->points.empty());
}

TEST(TopologyFaceSets, TransformingASetMovesSharedPointsOnceAndKeepsThemShared) {
  auto const a = at(0, 0, 0);
  auto const b = at(1, 0, 0);
  auto const c = at(1, 1, 0);
  auto const d = at(0, 1, 1);
  // Points a and c belong to both faces. The null entry is there to show that it is reported and
  // does not stop the others from being transformed.
  auto const set = faceSet({polygonFace({a, b, c}), polygonFace({a, c, d}), nullptr});
  ScopedRecorder recorder;
  set->transform(_3d::Matrix({0, 0, 5}, {1, 0, 0}, {0, 0, 1}));
  EXPECT_EQ(messagesOf(recorder), (std::vector<std::string>{"Expect to have a valid face"}));
  // Drops the null entry, so that the steps below work with the two moved faces.
  set->setCfsFaces({set->CfsFaces()[0], set->CfsFaces()[1]});
  auto const indexed = set->generatePolygonalFaceSet();
  ASSERT_TRUE(indexed);
  // Four points and not six: the replacements for a and c are again shared by the two faces.
  EXPECT_EQ(indexed->points.size(), 4u);
  // The set is lifted by 5. Had the shared point been moved once per face, it would stand at z =
  // 10.
  EXPECT_EQ(indexed->points[0], (_3d::Point{0, 0, 5}));
  // Points a, b and c take indices 0 to 2, so d follows at 3, lifted from z = 1 to z = 6.
  EXPECT_EQ(indexed->points[3], (_3d::Point{0, 1, 6}));
  // The original point has not moved: the set now holds new points in place of the old ones.
  EXPECT_EQ(a->getPoint(), (_3d::Point{0, 0, 0}));
  auto const box = set->boundingBox(params());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->lowerLeft(), (_3d::Point{0, 0, 5}));
  EXPECT_EQ(box->upperRight(), (_3d::Point{1, 1, 6}));
}

TEST(TopologyFaceSets, AShellSelectActsOnTheShellItHolds) {
  // A select with nothing chosen must answer each call with an empty result, not fail on the
  // missing shell.
  KxShell nothing;
  EXPECT_FALSE(nothing.getAsConnectedFaceSet());
  EXPECT_FALSE(nothing.boundingBox(params()));
  EXPECT_TRUE(nothing.ocRepresentation(params()).empty());
  RecordingSink sink;
  nothing.draw(zol::kx::KxDrawParams(sink));
  // Here an alternative is named but no shell is set. Knowing the type is not enough; the calls
  // have to check for the shell itself.
  KxShell const emptyAlternative(KxShell::Types::OpenShell);
  EXPECT_FALSE(emptyAlternative.getAsConnectedFaceSet());
  EXPECT_FALSE(emptyAlternative.boundingBox(params()));

  auto shell = std::make_shared<KxClosedShell>();
  shell->setCfsFaces({polygonFace({at(0, 0, 0), at(1, 0, 0), at(1, 1, 0)})});
  KxShell held(shell);
  // The select hands back the very shell it was given, not a copy.
  EXPECT_EQ(held.getAsConnectedFaceSet(), shell);
  // The move passes through to the held shell, as the box at z = 2 shows.
  held.transform(_3d::Matrix({0, 0, 2}, {1, 0, 0}, {0, 0, 1}));
  auto const box = held.boundingBox(params());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->lowerLeft(), (_3d::Point{0, 0, 2}));
  held.draw(zol::kx::KxDrawParams(sink));
  // The sink is the one the empty select was drawn to above, so a count of one also proves that
  // the empty select drew no polygon.
  EXPECT_EQ(sink.polygons.size(), 1u);
}

}  // namespace
