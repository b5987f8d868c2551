// A cut the checks refuse is tried again other ways before it is reported;
// a cut that keeps what a tool takes is refused like any wrong cut, and so
// is one with a face outside the arguments, on an argument's plane or not; the
// closed-form check of a face decides ties another way; and the cut made
// one solid at a time is the cut of the whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <Bnd_Box.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_TShape.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Trsf.hxx>

#include "CutCases.h"
#include "CutFamilies.h"
#include "GeometryKernel/BooleanChecks.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/CutWitnesses.h"
#include "GeometryKernel/FlatSolids.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "JoinedPolygons.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
namespace _3d = zol::math::_3d;
using testsupport::compoundOf;
using testsupport::operandsRead;
using testsupport::operator+;
using testsupport::volumeOf;
using zol::assert::ScopedRecorder;

std::vector<std::string> messagesOf(ScopedRecorder const& recorder) {
  std::vector<std::string> messages;
  for (auto const& report : recorder.reports()) messages.push_back(report.message);
  return messages;
}

TopoDS_Shape box(gp_Pnt const& corner, double x, double y, double z) {
  return BRepPrimAPI_MakeBox(corner, x, y, z).Solid();
}

TEST(GeometryKernelCutTries, PointsAToolTakesAndLeavesTellACutLeftUndoneOrCutTwice) {
  // A wall 4 x 0.3 x 2 and a door through it: the points a right cut takes
  // lie inside both, deeper than twice the bound, those it keeps inside the
  // wall and outside the door. The wall given back uncut holds a point the
  // door takes; the wall cut by a door twice as wide lacks a point it
  // keeps; the wall cut right does neither. A tool too thin to hold such a
  // point gives none.
  TopoDS_Shape const wall = box({0, 0, 0}, 4, 0.3, 2);
  TopoDS_Shape const door = box({1, -0.1, 1.2e-6}, 1, 0.5, 1.4);
  double const depth = 1e-3;
  auto const witnesses = kernel::cutWitnesses(operandsRead({wall}), operandsRead({door}), depth);
  ASSERT_FALSE(witnesses.taken.empty());
  ASSERT_FALSE(witnesses.kept.empty());
  auto const wallSolids = kernel::classifiedSolids(wall), doorSolids = kernel::classifiedSolids(door);
  for (auto const& point : witnesses.taken) {
    EXPECT_TRUE(kernel::solidHoldsDeep(wallSolids.front(), point, 2 * depth));
    EXPECT_TRUE(kernel::solidHoldsDeep(doorSolids.front(), point, 2 * depth));
  }
  for (auto const& point : witnesses.kept) {
    EXPECT_TRUE(kernel::solidHoldsDeep(wallSolids.front(), point, 2 * depth));
    EXPECT_EQ(kernel::placeIn(doorSolids.front(), point, 2 * depth), kernel::FlatSolid::Place::outside);
  }
  auto const cutBy = [&](TopoDS_Shape const& tool) {
    kernel::CutOperands arguments, tools;
    arguments.add(wall, std::nullopt);
    tools.add(tool, std::nullopt);
    return kernel::cut(arguments, tools, kernel::BooleanOptions{});
  };
  TopoDS_Shape const right = cutBy(door), twice = cutBy(box({0.2, -0.1, 1.2e-6}, 2.6, 0.5, 1.4));
  ASSERT_FALSE(right.IsNull());
  ASSERT_FALSE(twice.IsNull());
  EXPECT_EQ(kernel::witnessFault(wall, witnesses, depth), kernel::WitnessFault::keepsTaken);
  EXPECT_EQ(kernel::witnessFault(twice, witnesses, depth), kernel::WitnessFault::lacksKept);
  EXPECT_EQ(kernel::witnessFault(right, witnesses, depth), kernel::WitnessFault::none);
  EXPECT_TRUE(kernel::cutWitnesses(operandsRead({wall}), operandsRead({box({1, -0.1, 0.5}, 1, 0.5, 0.003)}), depth)
                  .taken.empty());
}

TEST(GeometryKernelCutTries, AResultWithAFaceOutsideEveryArgumentIsSeenThoughItKeepsAndLacksNoPoint) {
  // Three layers of a wall and a door through them, turned: the kernel has
  // given the outer layer's shell the piece of the door beyond it, which
  // holds none of the points a right cut takes or keeps, but has faces
  // outside every layer. Whole, apart or as a right cut beside it, a result
  // lying within the layers is not faulted.
  gp_Trsf turn;
  turn.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(1, 2, 3)), 0.7);
  auto const turned = [&](TopoDS_Shape const& shape) { return BRepBuilderAPI_Transform(shape, turn, true).Shape(); };
  std::vector<TopoDS_Shape> const layers{turned(box({0, 0, 0}, 4, 0.1, 2)), turned(box({0, 0.1, 0}, 4, 0.1, 2)),
                                         turned(box({0, 0.2, 0}, 4, 0.1, 2))};
  TopoDS_Shape const door = turned(box({1, -0.1, 0}, 1, 0.5, 1.4));
  double const depth = 1e-3;
  auto const witnesses = kernel::cutWitnesses(operandsRead(layers), operandsRead({door}), depth);
  kernel::CutOperands arguments, tools;
  for (auto const& layer : layers) arguments.add(layer, std::nullopt);
  tools.add(door, std::nullopt);
  ScopedRecorder recorder;
  TopoDS_Shape const right = kernel::cut(arguments, tools, kernel::BooleanOptions{});
  ASSERT_FALSE(right.IsNull());
  EXPECT_NEAR(volumeOf(right), 3 * (0.8 - 0.14), 1e-9);
  EXPECT_TRUE(recorder.reports().empty());
  EXPECT_EQ(kernel::witnessFault(right, witnesses, depth), kernel::WitnessFault::none);
  TopoDS_Shape const beyond = turned(box({1, 0.3, 0}, 1, 0.1, 1.4));
  EXPECT_EQ(kernel::witnessFault(compoundOf({right, beyond}), witnesses, depth),
            kernel::WitnessFault::beyondArguments);
  // A piece within the tolerance bound of a layer's face is on it.
  TopoDS_Shape const onFace = turned(box({1, 0.3, 0}, 1, 0.5 * depth, 1.4));
  EXPECT_EQ(kernel::witnessFault(compoundOf({right, onFace}), witnesses, depth),
            kernel::WitnessFault::none);
}

/// Solids built face by face on planes along the axes, every corner placed
/// and rounded as `placement` says. Each plane is made once and shared by
/// every face on it, as the faces the kernel splits off a face keep its
/// surface; each vertex, each edge between two vertices and each face
/// between the same corners on one plane is one shape wherever it is met
/// again (a face met again the other way round is turned).
class PlaneSolids {
public:
  explicit PlaneSolids(testsupport::Placement placement) : m_placement(std::move(placement)) {}

  /// The face on the plane at `offset` along axis `axis` (0 to 2) bounded
  /// by `corners` (in the local frame), wound about the way it faces out
  /// of its solid.
  TopoDS_Face face(int axis, double offset, std::vector<gp_Pnt> corners) {
    gp_XYZ winding(0, 0, 0);
    for (std::size_t i = 0; i < corners.size(); ++i)
      winding += corners[i].XYZ().Crossed(corners[(i + 1) % corners.size()].XYZ());
    // Facing against the plane: the face made on the plane runs the other
    // way round, and is turned.
    bool const against = winding.Coord(axis + 1) < 0.0;
    if (against) std::reverse(corners.begin(), corners.end());
    std::vector<Key> key;
    for (auto const& corner : corners) key.push_back(keyOf(corner));
    std::sort(key.begin(), key.end());
    auto& made = m_faces[{axis, offset, key}];
    if (made.IsNull()) {
      BRep_Builder builder;
      TopoDS_Wire wire;
      builder.MakeWire(wire);
      for (std::size_t i = 0; i < corners.size(); ++i)
        builder.Add(wire, edge(corners[i], corners[(i + 1) % corners.size()]));
      wire.Closed(true);
      builder.MakeFace(made, plane(axis, offset), tolerance);
      builder.Add(made, wire);
    }
    return TopoDS::Face(against ? made.Reversed() : made);
  }

  /// The faces of the prism over `plan` (corners counter-clockwise seen
  /// from above, each side along x or y) from `bottom` to `top`.
  std::vector<TopoDS_Face> prism(std::vector<gp_Pnt2d> const& plan, double bottom = 0.0, double top = 1.0) {
    std::vector<TopoDS_Face> faces;
    std::vector<gp_Pnt> floor, roof;
    for (std::size_t i = 0; i < plan.size(); ++i) {
      gp_Pnt2d const& a = plan[i];
      gp_Pnt2d const& b = plan[(i + 1) % plan.size()];
      bool const alongX = a.Y() == b.Y();
      faces.push_back(face(alongX ? 1 : 0, alongX ? a.Y() : a.X(),
                           {{a.X(), a.Y(), bottom}, {b.X(), b.Y(), bottom}, {b.X(), b.Y(), top}, {a.X(), a.Y(), top}}));
      floor.insert(floor.begin(), gp_Pnt(a.X(), a.Y(), bottom));
      roof.emplace_back(a.X(), a.Y(), top);
    }
    faces.push_back(face(2, bottom, floor));
    faces.push_back(face(2, top, roof));
    return faces;
  }

  /// The closed solid of one shell of the faces of `parts`, less each face
  /// two of them share (the face between two parts joined).
  static TopoDS_Shape solid(std::vector<std::vector<TopoDS_Face>> const& parts) {
    std::map<TopoDS_TShape const*, int> held;
    for (auto const& faces : parts)
      for (auto const& face : faces) ++held[face.TShape().get()];
    BRep_Builder builder;
    TopoDS_Shell shell;
    builder.MakeShell(shell);
    for (auto const& faces : parts)
      for (auto const& face : faces)
        if (held[face.TShape().get()] == 1) builder.Add(shell, face);
    shell.Closed(true);
    TopoDS_Solid solid;
    builder.MakeSolid(solid);
    builder.Add(solid, shell);
    return solid;
  }

private:
  static constexpr double tolerance = 1e-5;
  using Key = std::array<double, 3>;
  static Key keyOf(gp_Pnt const& p) { return {p.X(), p.Y(), p.Z()}; }

  Handle(Geom_Plane) const& plane(int axis, double offset) {
    auto& made = m_planes[{axis, offset}];
    if (made.IsNull()) {
      gp_XYZ normal(0, 0, 0);
      normal.SetCoord(axis + 1, 1.0);
      made = new Geom_Plane(gp_Pln(gp_Pnt(offset * normal), gp_Dir(normal)).Transformed(m_placement.move));
    }
    return made;
  }

  TopoDS_Vertex const& vertex(gp_Pnt const& local) {
    auto& made = m_vertices[keyOf(local)];
    if (made.IsNull()) {
      auto const placed = m_placement({local.X(), local.Y(), local.Z()});
      BRep_Builder().MakeVertex(made, gp_Pnt(placed.x, placed.y, placed.z), tolerance);
    }
    return made;
  }

  /// The edge between `a` and `b`, as it runs from `a`.
  TopoDS_Edge edge(gp_Pnt const& a, gp_Pnt const& b) {
    bool const turned = keyOf(b) < keyOf(a);
    gp_Pnt const& low = turned ? b : a;
    gp_Pnt const& high = turned ? a : b;
    auto& made = m_edges[{keyOf(low), keyOf(high)}];
    if (made.IsNull()) {
      TopoDS_Vertex const from = vertex(low), to = vertex(high);
      gp_Pnt const start = BRep_Tool::Pnt(from), end = BRep_Tool::Pnt(to);
      BRep_Builder builder;
      builder.MakeEdge(made, new Geom_Line(start, gp_Dir(gp_Vec(start, end))), tolerance);
      builder.Add(made, from.Oriented(TopAbs_FORWARD));
      builder.Add(made, to.Oriented(TopAbs_REVERSED));
      builder.Range(made, 0.0, start.Distance(end));
    }
    return TopoDS::Edge(turned ? made.Reversed() : made);
  }

  testsupport::Placement m_placement;
  std::map<std::pair<int, double>, Handle(Geom_Plane)> m_planes;
  std::map<Key, TopoDS_Vertex> m_vertices;
  std::map<std::pair<Key, Key>, TopoDS_Edge> m_edges;
  std::map<std::tuple<int, double, std::vector<Key>>, TopoDS_Face> m_faces;
};

TEST(GeometryKernelCutTries, AFaceOnAnArgumentsPlanePastItsFaceIsPlacedNotTakenAsAPieceOfIt) {
  // An L-shaped wall, 4 x 2 less the notch [3, 4] x [1, 2], 1 high, with
  // its end x < 0.5 cut off by a tool. The results' faces lie on the
  // wall's planes (and the tool's where it cut), as the kernel keeps the
  // plane of a face it splits, and are the wall's faces where they are. A
  // right result (the notch left open) passes. Results with the notch
  // filled by faces on the wall's own planes, which run on past the wall's
  // faces across the notch, are refused: in one solid, as a second solid
  // beside the right one, and in one solid that lost a corner as large as
  // the notch elsewhere, so that its volume is the right one. Their faces
  // there lie on no face of the wall, and outside it. The same with the
  // faces on one plane unified into one: a face across the notch then
  // holds its point inside on the wall's face (the roof of the notch
  // filled, its centre on the roof of the wall), but its corners over the
  // notch lie outside. And with the notch moved to the other end,
  // the volume the right one: its faces reach past the wall's, and its
  // side across the wall lies inside it, on no face of the tool. Each is a
  // valid solid. Turned anyhow, moved near and far, rounded to 1e-6.
  double const depth = 1e-3;
  std::uint64_t const seed = testsupport::testSeed(20270113);
  for (std::uint64_t index = 0; index < 8; ++index) {
    testsupport::Draws draws(seed, index);
    auto const placement = testsupport::randomPlacement(draws, index % 2 == 0 ? 10.0 : 1e6, 1e-6);
    SCOPED_TRACE("case " + std::to_string(index) + ", seed " + std::to_string(seed) + ": " + placement.name);
    PlaneSolids solids(placement);
    TopoDS_Shape const wall = PlaneSolids::solid({solids.prism({{0, 0}, {4, 0}, {4, 1}, {3, 1}, {3, 2}, {0, 2}})});
    TopoDS_Shape const tool = PlaneSolids::solid({solids.prism({{-1, -1}, {0.5, -1}, {0.5, 2.6}, {-1, 2.6}}, -1, 2)});
    auto const right = solids.prism({{0.5, 0}, {4, 0}, {4, 1}, {3, 1}, {3, 2}, {0.5, 2}});
    auto const notch = solids.prism({{3, 1}, {4, 1}, {4, 2}, {3, 2}});
    auto const lostCorner = solids.prism({{0.5, 0}, {4, 0}, {4, 1}, {3, 1}, {3, 2}, {1.5, 2}, {1.5, 1}, {0.5, 1}});
    auto const notchMoved = solids.prism({{0.5, 0}, {4, 0}, {4, 2}, {1.5, 2}, {1.5, 1}, {0.5, 1}});
    auto const unified = [](TopoDS_Shape const& shape) {
      ShapeUpgrade_UnifySameDomain unify(shape, true, true, false);
      unify.Build();
      return unify.Shape();
    };
    auto const witnesses = kernel::cutWitnesses(operandsRead({wall}), operandsRead({tool}), depth);
    ASSERT_FALSE(witnesses.taken.empty());
    ASSERT_FALSE(witnesses.kept.empty());
    ASSERT_EQ(witnesses.arguments.size(), 1u);
    kernel::ResultLimits limits = kernel::resultLimits({wall, tool}, 1e-6);
    limits.removed = {tool};
    testsupport::WitnessCase const cases[] = {
        {"the notch left open", PlaneSolids::solid({right}), 6.0, kernel::WitnessFault::none},
        {"the notch filled", PlaneSolids::solid({right, notch}), 7.0, kernel::WitnessFault::beyondArguments},
        {"the notch filled by a second solid", compoundOf({PlaneSolids::solid({right}), PlaneSolids::solid({notch})}),
         7.0, kernel::WitnessFault::beyondArguments},
        {"the notch filled and a corner as large lost", PlaneSolids::solid({lostCorner, notch}), 6.0,
         kernel::WitnessFault::offOperands},
        {"the notch left open, faces unified", unified(PlaneSolids::solid({right})), 6.0, kernel::WitnessFault::none},
        {"the notch filled, faces unified", unified(PlaneSolids::solid({right, notch})), 7.0,
         kernel::WitnessFault::beyondArguments},
        {"the notch filled and a corner as large lost, faces unified",
         unified(PlaneSolids::solid({lostCorner, notch})), 6.0, kernel::WitnessFault::beyondArguments},
        {"the notch moved to the other end", PlaneSolids::solid({notchMoved}), 6.0,
         kernel::WitnessFault::beyondArguments},
    };
    // A result that lost a corner of the wall (the notch filled and a corner
    // as large lost, or the notch moved) is told lacking a kept point where
    // one of the points the wall's own material holds lies in that corner
    // (as the wall's faces fall, turned), which is told first; the look at
    // its faces is held to its own verdict with those points set aside.
    bool const lacksCorner[] = {false, false, false, true, false, false, true, true};
    static_assert(std::size(lacksCorner) == std::size(cases));
    kernel::CutWitnesses facesOnly = witnesses;
    facesOnly.kept.clear();
    facesOnly.thin.clear();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      auto const& c = cases[i];
      SCOPED_TRACE(c.name);
      EXPECT_NEAR(volumeOf(c.result), c.volume, 1e-4);
      EXPECT_EQ(kernel::resultFault(c.result, limits), kernel::ResultFault::none);
      auto const fault = kernel::witnessFault(c.result, witnesses, depth);
      if (lacksCorner[i] && fault == kernel::WitnessFault::lacksKept) SUCCEED();
      else EXPECT_EQ(fault, c.fault);
      EXPECT_EQ(kernel::witnessFault(c.result, facesOnly, depth), c.fault);
    }
  }
}

TEST(GeometryKernelCutTries, APointIsPlacedInsideOrOutsideASolidOfPlanesOrLeftUndecided) {
  // A box with a cavity, along the axes and turned: points inside, outside,
  // in the cavity and on the boundary; a ray from a point level with the
  // cavity's floor and along it ties and is tried again.
  TopoDS_Shape const outer = testsupport::joinedShape(testsupport::boxTriangles({0, 0, 0}, {3, 3, 3}) +
                                                      testsupport::reversed(testsupport::boxTriangles({1, 1, 1}, {2, 2, 2})));
  auto const solids = kernel::classifiedSolids(outer);
  ASSERT_EQ(solids.size(), 1u);
  ASSERT_TRUE(solids.front().flat);
  using Place = kernel::FlatSolid::Place;
  struct Row {
    gp_XYZ point;
    Place place;
  };
  Row const rows[] = {{{0.5, 0.5, 0.5}, Place::inside},   {{1.5, 1.5, 1.5}, Place::outside},
                      {{3.5, 1.5, 1.5}, Place::outside},  {{3.0, 1.5, 1.5}, Place::boundary},
                      {{0.5, 1.0, 1.0}, Place::inside},   {{2.5, 2.0, 2.0}, Place::inside},
                      {{1.0, 1.5, 1.5}, Place::boundary}, {{0.5, 1.5, 1.0}, Place::inside}};
  for (auto const& row : rows) {
    SCOPED_TRACE(std::to_string(row.point.X()) + ", " + std::to_string(row.point.Y()) + ", " +
                 std::to_string(row.point.Z()));
    EXPECT_EQ(solids.front().flat->place(row.point, 1e-6), row.place);
  }
}

TEST(GeometryKernelCutTries, ASolidHeldWhollyInsideAnotherAddsNothingCutWholeOrSolidBySolid) {
  // A 3-cube holding a unit box, both facing outwards (two solids, the box
  // inside the cube), under an opening through both: cut whole, the two are
  // one (27 less what the opening takes of the cube); cut solid by solid,
  // the box adds nothing. Also as two kernel solids, and turned and rounded.
  auto const mesh = testsupport::boxTriangles({0, 0, 0}, {3, 3, 3}) + testsupport::boxTriangles({1, 1, 1}, {2, 2, 2});
  auto const opening = testsupport::boxTriangles({1.2, -0.1, 1.2}, {1.8, 3.1, 1.8});
  double const left = 27.0 - 0.6 * 3.0 * 0.6;
  testsupport::Placement const placements[] = {
      {"along the axes", gp_Trsf(), 0.0},
      {"turned 30 degrees about (1, 2, 3), rounded to 1e-6",
       testsupport::turnedAndMoved(gp_Dir(1, 2, 3), std::numbers::pi / 6), 1e-6}};
  for (auto const& placement : placements) {
    SCOPED_TRACE(placement.name);
    kernel::CutOperands arguments, tools;
    TopoDS_Shape const argument = testsupport::joinedShape(testsupport::placed(mesh, placement));
    int solids = 0;
    for (TopExp_Explorer solid(argument, TopAbs_SOLID); solid.More(); solid.Next()) ++solids;
    ASSERT_EQ(solids, 2);
    ASSERT_TRUE(arguments.add(argument, std::nullopt));
    ASSERT_TRUE(tools.add(testsupport::joinedShape(testsupport::placed(opening, placement)), std::nullopt));
    ScopedRecorder recorder;
    TopoDS_Shape const whole = kernel::cut(arguments, tools, kernel::cutOptions(arguments, tools));
    TopoDS_Shape const apart = kernel::cutSolidBySolid(arguments, tools, kernel::cutOptions(arguments, tools));
    ASSERT_FALSE(whole.IsNull());
    ASSERT_FALSE(apart.IsNull());
    EXPECT_NEAR(volumeOf(whole), left, 1e-5);
    EXPECT_NEAR(volumeOf(apart), left, 1e-5);
    EXPECT_TRUE(recorder.reports().empty()) << ::testing::PrintToString(messagesOf(recorder));
  }
  {
    SCOPED_TRACE("two kernel solids");
    kernel::CutOperands arguments, tools;
    arguments.add(box({0, 0, 0}, 3, 3, 3), std::nullopt);
    arguments.add(box({1, 1, 1}, 1, 1, 1), std::nullopt);
    tools.add(box({1.2, -0.1, 1.2}, 0.6, 3.2, 0.6), std::nullopt);
    TopoDS_Shape const apart = kernel::cutSolidBySolid(arguments, tools, kernel::cutOptions(arguments, tools));
    ASSERT_FALSE(apart.IsNull());
    EXPECT_NEAR(volumeOf(apart), left, 1e-9);
  }
}

/// A wall 10 x 0.3 x 3 along x as a mesh under `openings`, each an opening
/// through it from `l` to `h` (x and z; y through), placed as `placement`
/// says: the cut and what a right cut leaves.
struct WallCut {
  kernel::CutOperands arguments, tools;
  double left = 10 * 0.3 * 3;
};
WallCut wallUnder(std::vector<std::array<double, 4>> const& openings, testsupport::Placement const& placement,
                  bool mirrored) {
  // Mirrored as a mirroring placement moves a kernel shape.
  gp_Trsf mirror;
  mirror.SetMirror(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0)));
  auto const shapeOf = [&](testsupport::Polygons const& mesh) {
    TopoDS_Shape const shape = testsupport::joinedShape(testsupport::placed(mesh, placement));
    return mirrored ? BRepBuilderAPI_Transform(shape, mirror, true).Shape() : shape;
  };
  WallCut cut;
  cut.arguments.add(shapeOf(testsupport::boxTriangles({0, 0, 0}, {10, 0.3, 3})), std::nullopt);
  for (auto const& [x0, z0, x1, z1] : openings) {
    cut.tools.add(shapeOf(testsupport::boxTriangles({x0, -0.1, z0}, {x1, 0.4, z1})), std::nullopt);
    cut.left -= (x1 - x0) * 0.3 * (std::min(z1, 3.0) - std::max(z0, 0.0));
  }
  return cut;
}

TEST(GeometryKernelCutTries, TheClosedFormCheckOfAFaceDecidesItsTiesAnotherWay) {
  // Each cut is right and valid to the kernel's checker; the closed-form
  // check of a face must not refuse it on a tie: two windows whose sills
  // and heads lie at one level, so that a ray from the middle of one's sill
  // runs along the other's (turned 30 degrees about the vertical and
  // rounded, the two are level to the last bits or nearly); two windows
  // whose jambs lie within the tolerance of each other; an opening whose
  // foot lies 3.6e-7 above the wall's, which leaves a face of no area in the
  // wall's foot. Along the axes and turned, each also mirrored in x.
  double const pi = std::numbers::pi;
  std::vector<testsupport::Placement> const placements{
      {"along the axes", gp_Trsf(), 0.0},
      {"turned 30 degrees about the vertical, rounded to 1e-6", testsupport::turnedAndMoved(gp_Dir(0, 0, 1), pi / 6),
       1e-6},
      {"turned 30 degrees about the vertical, rounded to 1e-9", testsupport::turnedAndMoved(gp_Dir(0, 0, 1), pi / 6),
       1e-9},
      {"turned 17 degrees about the vertical, rounded to 1e-5", testsupport::turnedAndMoved(gp_Dir(0, 0, 1), 17 * pi / 180),
       1e-5}};
  struct Row {
    char const* name;
    std::vector<std::array<double, 4>> openings;
  };
  Row const rows[] = {
      {"two windows whose sills and heads lie at one level", {{1.0, 0.9, 2.2, 2.1}, {5.5, 0.9, 6.7, 2.1}}},
      {"three windows whose sills and heads lie at one level",
       {{1.0, 0.9, 2.2, 2.1}, {3.2, 0.9, 4.4, 2.1}, {5.5, 0.9, 6.7, 2.1}}},
      {"two windows whose jambs lie 5e-7 apart", {{1.0, 0.9, 2.0, 2.1}, {2.0000005, 0.9, 3.0, 2.1}}},
      {"an opening whose foot lies 3.6e-7 above the wall's", {{2.0, 3.6e-7, 3.0, 2.1}}},
      {"an opening whose head lies 3.6e-7 below the wall's", {{2.0, 1.0, 3.0, 3.0 - 3.6e-7}}},
  };
  for (bool const mirrored : {false, true})
    for (auto const& placement : placements)
      for (auto const& row : rows) {
      SCOPED_TRACE(std::string(row.name) + ", " + placement.name + (mirrored ? ", mirrored in x" : ""));
      WallCut const cut = wallUnder(row.openings, placement, mirrored);
      ScopedRecorder recorder;
      TopoDS_Shape const result = kernel::cut(cut.arguments, cut.tools, kernel::cutOptions(cut.arguments, cut.tools));
      ASSERT_FALSE(result.IsNull()) << ::testing::PrintToString(messagesOf(recorder));
      EXPECT_NEAR(volumeOf(result), cut.left, placement.grid > 1e-6 ? 1e-4 : 2e-5);
      EXPECT_TRUE(recorder.reports().empty());
    }
}

TEST(GeometryKernelCutTries, ACutTheKernelGetsWrongOneWayIsDrawnRightAnotherAndReportedOnlyWhenNoWayDoes) {
  // A door whose foot lies 1.2e-6 above the wall's foot, as kernel solids,
  // cut with the distance tolerance as fuzzy value: the kernel gets it
  // wrong that way and right another, which is drawn unreported and not
  // remembered as failed.
  kernel::CutOperands arguments, tools;
  arguments.add(box({0, 0, 0}, 4, 0.3, 2), std::nullopt);
  tools.add(box({1, -0.1, 1.2e-6}, 1, 0.5, 1.4), std::nullopt);
  auto const options = kernel::cutOptions(arguments, tools, 1e-6);
  ScopedRecorder recorder;
  TopoDS_Shape const result = kernel::cut(arguments, tools, options);
  ASSERT_FALSE(result.IsNull()) << ::testing::PrintToString(messagesOf(recorder));
  EXPECT_NEAR(volumeOf(result), 2.4 - 0.3 * (1.4 - 1.2e-6), 1e-6);
  EXPECT_TRUE(recorder.reports().empty());
  EXPECT_FALSE(kernel::cutIsRemembered(arguments, tools, options));
}

TEST(GeometryKernelCutTries, ATryCutOffByTheBudgetIsReportedAsAStopNeverAsAnEarlierRefusal) {
  // Three by three kernel boxes less the middle one, turned, moved far and
  // rounded (case 29 of the blocks under the seed that drew them): the cut
  // of the whole is refused by the kernel's checker, so the boxes are cut
  // one by one, and the first try of the box the tool takes is refused
  // too (the kernel gives no shape) and a later one draws it. Under budgets from none to more than the cut needs, each
  // run is right or reported as a stop: a budget spent in a later try is
  // never reported with the first try's refusal, which would be remembered
  // under every budget and refuse what a larger one draws.
  testsupport::FamilyCut const cut = testsupport::flushBlockCut(20261219, 29);
  auto const expectRightOrStopped = [&](TopoDS_Shape const& result, ScopedRecorder const& recorder) {
    if (result.IsNull())
      EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{std::string(kernel::texts::booleanStopped)});
    else {
      EXPECT_TRUE(testsupport::cutRight(result, cut.left, cut.tolerance)) << volumeOf(result) << " for " << cut.left;
      EXPECT_TRUE(recorder.reports().empty()) << ::testing::PrintToString(messagesOf(recorder));
    }
  };
  for (int milliseconds = 0; milliseconds <= 320; milliseconds += 4) {
    SCOPED_TRACE(std::to_string(milliseconds) + " ms");
    kernel::forgetBooleanStops();
    auto options = kernel::cutOptions(cut.arguments, cut.tools);
    options.budget = std::chrono::milliseconds(milliseconds);
    ScopedRecorder recorder;
    expectRightOrStopped(kernel::cut(cut.arguments, cut.tools, options), recorder);
  }
  // Nothing refused was remembered: with no budget the cut is drawn.
  kernel::forgetBooleanStops();
  ScopedRecorder recorder;
  auto options = kernel::cutOptions(cut.arguments, cut.tools);
  options.budget = std::chrono::milliseconds::max();
  TopoDS_Shape const result = kernel::cut(cut.arguments, cut.tools, options);
  ASSERT_FALSE(result.IsNull()) << ::testing::PrintToString(messagesOf(recorder));
  expectRightOrStopped(result, recorder);
}

}  // namespace

namespace {

/// A wall [0,4]x[0,0.3]x[0,2] of `layers` touching mesh layers in one mesh
/// (each face a grid of `grid` x `grid` squares) less a niche flush with
/// its front whose back leaves a sliver 1e-4 thick of the wall's back,
/// turned about a slanted axis, moved by `offset`, rounded to 1e-5, and then
/// moved by `back` (exact where it is a multiple of a power of two no finer
/// than the coordinates' spacing, as nearOriginMove's is).
struct RefusedCut {
  kernel::CutOperands arguments, tools;
};

RefusedCut slivered(int grid, gp_Vec const& offset, gp_Vec const& back = gp_Vec(0, 0, 0), int layers = 2) {
  testsupport::Placement const at{
      "", testsupport::turnedAndMoved(gp_Dir(-0.006595, 0.883292, -0.468777), 4.937489227, offset), 1e-5};
  gp_Trsf shift;
  shift.SetTranslation(back);
  auto const shape = [&](testsupport::Polygons const& mesh) {
    TopoDS_Shape const joined = testsupport::join(testsupport::placed(mesh, at), false).shape;
    return back.SquareMagnitude() == 0.0 ? joined : BRepBuilderAPI_Transform(joined, shift, true).Shape();
  };
  RefusedCut cut;
  testsupport::Polygons wall;
  for (int i = 0; i < layers; ++i)
    wall = wall + testsupport::boxGrid({0, 0.3 * i / layers, 0}, {4, 0.3 * (i + 1) / layers, 2}, grid);
  cut.arguments.add(shape(wall), std::nullopt);
  cut.tools.add(shape(testsupport::boxGrid({1, 0, 0.5}, {2, 0.3 - 1e-4, 1.5}, grid)), std::nullopt);
  return cut;
}

}  // namespace

TEST(GeometryKernelCutTries, ACutEveryWayRefusesRunsEachWayOnceNearTheOriginAndNoneTwiceFarAway) {
  // Two mesh layers of 3x3 squares a face less a niche leaving 1e-4 of the
  // back layer, turned and rounded to 1e-5: every way refuses it (the
  // kernel's results hold tolerances far above the distance tolerance).
  // At the origin and within the near-origin reach each way runs once: no
  // more kernel operations than the six ways that run the kernel on one
  // mesh (the prisms merged, the tools as given, no fuzzy value, the tools
  // pushed, the tolerance, a hundred tolerances). 1e5 away one try runs
  // there, then every way once near the origin, as for the operands moved
  // there exactly, and none again far away. Under no budget: the counts
  // hang on no clock.
  auto const refused = [](RefusedCut const& cut) {
    auto options = kernel::cutOptions(cut.arguments, cut.tools);
    options.budget = std::chrono::milliseconds::max();
    ScopedRecorder recorder;
    auto const before = kernel::kernelOperations();
    TopoDS_Shape const result = kernel::cut(cut.arguments, cut.tools, options);
    EXPECT_TRUE(result.IsNull()) << volumeOf(result);
    EXPECT_FALSE(recorder.reports().empty());
    return kernel::kernelOperations() - before;
  };
  gp_Vec const along(0.0827, 0.7289, -0.6794);
  auto const atOrigin = refused(slivered(3, gp_Vec(0, 0, 0)));
  EXPECT_GE(atOrigin, 1u);
  EXPECT_LE(atOrigin, 6u);
  for (double const within : {1e4, 0.9 * kernel::nearOriginReach}) {
    SCOPED_TRACE(std::to_string(within) + " away, within the reach: not moved");
    EXPECT_LE(refused(slivered(3, along * within)), 6u);
  }
  {
    SCOPED_TRACE("1e5 away");
    RefusedCut const far = slivered(3, along * 1e5);
    Bnd_Box box;
    BRepBndLib::Add(far.arguments.shapes.front(), box);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    auto const by = kernel::nearOriginMove(gp_XYZ(0.5 * (x0 + x1), 0.5 * (y0 + y1), 0.5 * (z0 + z1)));
    ASSERT_TRUE(by);
    auto const near = refused(slivered(3, along * 1e5, gp_Vec(*by).Reversed()));
    EXPECT_LE(near, 6u);
    auto const there = refused(far);
    EXPECT_GE(there, near);
    EXPECT_LE(there, near + 1) << "ways run again far away";
  }
}

TEST(GeometryKernelCutTries, OperandsWiderThanTwiceTheNearOriginReachAreMovedOnce) {
  // A wall 40 km long whose box centre lies half a step of the move off a
  // multiple of it: moved near the origin, its box still reaches past 2^14
  // and its centre lies half a step the other way, so that moving it again
  // would undo the first move, and so on without end. It is moved once,
  // and cut right there.
  double const step = kernel::nearOriginStep;
  kernel::CutOperands arguments, tools;
  ASSERT_TRUE(arguments.add(box({0.5 * step - 20000.0, 0, 0}, 40000.0, 0.3, 2), std::nullopt));
  ASSERT_TRUE(tools.add(box({1, -0.1, 0.5}, 1, 0.5, 1), std::nullopt));
  auto options = kernel::cutOptions(arguments, tools);
  options.budget = std::chrono::milliseconds::max();
  ScopedRecorder recorder;
  TopoDS_Shape const result = kernel::cut(arguments, tools, options);
  ASSERT_FALSE(result.IsNull()) << ::testing::PrintToString(messagesOf(recorder));
  EXPECT_NEAR(volumeOf(result), 40000.0 * 0.3 * 2 - 0.3, 1e-6);
}
