// The kernel object cache of one conversion: closed wires of poly loops whose
// edges are shared, by point object, with every other loop of the conversion.

#include <BRepGProp.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HelperFunctionsOC.h"
#include "Resource/Geometry/KxShapeMemoizer.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Topology/KxPolyLoop.h"
#include "zol/Core/Assert/Assert.h"

using zol::assert::ScopedRecorder;
using zol::kx::ocMemoizer;
using zol::kx::resource::geometry::KxCartesianPoint;
using zol::kx::resource::topology::KxPolyLoop;
using PointList = std::vector<std::shared_ptr<KxCartesianPoint>>;

namespace {

std::shared_ptr<KxCartesianPoint> pointAt(double x, double y) {
  return std::make_shared<KxCartesianPoint>(zol::math::_3d::Point{x, y, 0});
}

KxPolyLoop loopOf(PointList points) {
  KxPolyLoop loop;
  loop.setPolygon(std::move(points));
  return loop;
}

double lengthOf(TopoDS_Shape const& shape) {
  GProp_GProps properties;
  BRepGProp::LinearProperties(shape, properties);
  return properties.Mass();
}

/// The points at which the wire's edges start, in the order the wire runs.
std::vector<gp_Pnt> startsOf(TopoDS_Wire const& wire) {
  std::vector<gp_Pnt> starts;
  for (BRepTools_WireExplorer explorer(wire); explorer.More(); explorer.Next())
    starts.push_back(BRep_Tool::Pnt(explorer.CurrentVertex()));
  return starts;
}

std::vector<TopoDS_Edge> edgesOf(TopoDS_Wire const& wire) {
  std::vector<TopoDS_Edge> edges;
  for (BRepTools_WireExplorer explorer(wire); explorer.More(); explorer.Next()) edges.push_back(explorer.Current());
  return edges;
}

}  // namespace

TEST(OcMemoizer, ATriangleLoopIsAClosedWireThroughItsPointsInOrder) {
  // Sides 3, 4 and 5; also when the last entry repeats the first point object,
  // or an entry holds no point.
  auto const a = pointAt(0, 0);
  auto const b = pointAt(3, 0);
  auto const c = pointAt(3, 4);
  for (PointList const& polygon : {PointList{a, b, c}, PointList{a, b, c, a}, PointList{a, b, b, nullptr, c}}) {
    ScopedRecorder recorder;
    ocMemoizer cache;
    TopoDS_Wire const wire = cache.getWire(loopOf(polygon));
    ASSERT_FALSE(wire.IsNull());
    EXPECT_TRUE(BRep_Tool::IsClosed(wire));
    EXPECT_NEAR(lengthOf(wire), 12.0, 1e-9);
    auto const starts = startsOf(wire);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_TRUE(starts[0].IsEqual(gp_Pnt(0, 0, 0), 1e-12));
    EXPECT_TRUE(starts[1].IsEqual(gp_Pnt(3, 0, 0), 1e-12));
    EXPECT_TRUE(starts[2].IsEqual(gp_Pnt(3, 4, 0), 1e-12));
    EXPECT_TRUE(recorder.reports().empty());
  }
}

TEST(OcMemoizer, LoopsThroughTheSamePointObjectsShareEdgesAndVertices) {
  // Two triangles on the common side a-b, run in opposite directions.
  auto const a = pointAt(0, 0);
  auto const b = pointAt(1, 0);
  auto const above = pointAt(0, 1);
  auto const below = pointAt(0, -1);
  ocMemoizer cache;
  auto const first = edgesOf(cache.getWire(loopOf({a, b, above})));
  auto const second = edgesOf(cache.getWire(loopOf({b, a, below})));
  ASSERT_EQ(first.size(), 3u);
  ASSERT_EQ(second.size(), 3u);
  EXPECT_TRUE(first[0].IsSame(second[0]));  // a-b, the same kernel edge
  EXPECT_NE(first[0].Orientation(), second[0].Orientation());
  EXPECT_TRUE(TopExp::FirstVertex(first[0], true).IsSame(TopExp::FirstVertex(second[1], true)));  // a, one vertex

  // Another point object at the same place is another vertex: lookups are by object.
  auto const twin = pointAt(0, 0);
  auto const third = edgesOf(cache.getWire(loopOf({twin, b, above})));
  ASSERT_EQ(third.size(), 3u);
  EXPECT_FALSE(third[0].IsSame(first[0]));
  EXPECT_TRUE(third[1].IsSame(first[1]));  // b-above
}

TEST(OcMemoizer, LoopsWithoutThreeEntriesOrTwoPointObjectsGiveNoWire) {
  auto const a = pointAt(0, 0);
  struct Case {
    PointList polygon;
    std::string message;
  };
  for (Case const& c : {Case{{a, pointAt(1, 0)}, "Not enough points in KxPolyLoop."},
                        Case{{}, "Not enough points in KxPolyLoop."},
                        Case{{a, a, a}, "Not enough unique points in KxPolyLoop."},
                        Case{{a, nullptr, a}, "Not enough unique points in KxPolyLoop."}}) {
    ScopedRecorder recorder;
    ocMemoizer cache;
    EXPECT_TRUE(cache.getWire(loopOf(c.polygon)).IsNull());
    ASSERT_EQ(recorder.reports().size(), 1u);
    EXPECT_EQ(recorder.reports()[0].message, c.message);
    EXPECT_EQ(recorder.reports()[0].function, "zol::kx::ocMemoizer::getWire");
  }
}
