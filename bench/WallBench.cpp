// Times walls with openings, made and tessellated through the library's IFC
// objects and through the Open CASCADE calls a user of the kernel would write:
//
//   build/bench/wall_bench [walls] [library|direct|boolean]   (default 300, all)
//   build/bench/wall_bench [walls] mesh                       (default 20)
//   build/bench/wall_bench [cuts] fanned                      (default 3)
//   build/bench/wall_bench [cuts] striped [window strips]     (default 1, all rows)
//   build/bench/wall_bench 1 held
//   build/bench/wall_bench 1 jagged [sides]                  (default 20,000)
//   build/bench/wall_bench 1 soup [corner|fan]               (default both)
//   build/bench/wall_bench [cuts] rebar                      (default 1)
//   build/bench/wall_bench 1 prisms [sides]                  (default 80,000)
//   build/bench/wall_bench 1 nested [cubes]                  (default 3,000)
//   build/bench/wall_bench 1 offplane [corners]              (default 10,000 and 100,000)
//   build/bench/wall_bench 1 holed [corners]                 (default 10,000 and 100,000)
//
// Each wall is a rectangle 5 x 0.2 extruded 3 up with a door (1 x 2.1) and a
// window (1.2 x 1) cut from it, and the result is meshed into face sets.
// library: the implicit-clipping task of the geometry processor, given the
//   wall and its two openings as extruded rectangle profiles;
// direct: the kernel calls written directly: a polygon face, prisms, one cut
//   with both openings as tools, one meshing;
// boolean: a chain of two boolean differences of the same solids.
// mesh: the implicit-clipping task again, the wall's body a triangle mesh of
//   the same box (each side a grid of triangles, its corners repeated per
//   side, as exporters write them) of about 1,000 and 10,000 triangles, beside
//   the walls as extrusions; also the time to join each mesh into a solid.
// fanned: a round column 2.8 across and 0.4 thick as a triangle mesh whose
//   caps are fanned from one corner, as exporters triangulate polygons (3,996
//   and 19,996 triangles), clipped by one opening through it.
// striped: a wall 4 x 0.2 x 3 as a triangle mesh whose front face is K
//   upright strips (their corners T-junctions along the bottom and top
//   edges), K = 3,000 and 10,000, cut by one opening: the time of joining and
//   of a cut; then the same wall with a window 1 x 1 through it beside the
//   opening, its reveals faces of their own and its front face 10,000 strips
//   (from the bottom and top edges to the window where they pass it). With
//   a number of strips given (a multiple of 8) only the wall with the window
//   is drawn, with that many.
// jagged: a cone whose base is a polygon of corners alternately in and out,
//   fanned from its centre, cut by a box through the base's edge: the time
//   of the cut and whether it was made, its volume checked against the
//   cone's, less the box's part when it was cut.
// held: a sphere mesh of 80,000 triangles and 2,000 small closed boxes in
//   its box but outside it, in one mesh: the time of joining; the volume is
//   the sphere mesh's and the boxes' together.
// soup: a wall's box 4 x 0.2 x 3 holding 9,999 open triangles that all have
//   the box's centre as one corner, the others strewn at random, and an open
//   cone of 9,999 triangles round one apex, each drawn once with one opening
//   through the centre: the time of the drawing and whether the cut was
//   refused (the mesh then drawn uncut); `corner` or `fan` draws that one
//   alone, for the peak memory of each. Then the fan closed by its base (one
//   polygon), a cone of 20,000 sides, which must be cut: its volume is printed.
// rebar: a rebar cage as one closed triangle mesh: rods of square section
//   (12 triangles each) 10 long along all three axes, K x K along each, none
//   meeting another, K = 32 and 55 (3 x 1,024 and 3 x 3,025 rods), cut by one
//   opening box whose sides pass between the rods: the time of a cut and its
//   volume against the rods' lengths inside the box.
// prisms: two prisms over a polygon of 80,000 sides, one on the other, as
//   one polygonal face set in which each gives the cap they share: the time
//   of joining, the volume checked.
// nested: 3,000 cubes about one centre, sides from 3 down to 0.3, facing
//   outwards and inwards in turn, given outer first and then inner first:
//   the time of joining, the volume checked against the cubes' signed sum.
// offplane: a prism 0.3 high over a horseshoe (a U whose bottom is round
//   inside and out) of N corners, N = 10,000 and 100,000, one corner of its
//   bottom cap lifted 1e-5 off the cap's plane, as one polygonal face set:
//   the time of cutting the cap into triangles alone and of joining, the
//   volume checked (the lift changes it by at most 1e-5 times the cap's
//   area).
// holed: a prism 0.3 high over a square of side 2 cut into N pieces with a
//   round hole of N / 2 corners about its middle, N = 10,000 and 100,000, each
//   cap one polygon with a void, as one polygonal face set: the time of
//   joining, the volume checked.
// It prints each time, the ratio library/direct and the volumes (of the face
// sets for the library, which also shows that their faces point outwards),
// which must agree. With one path named it times only that one, for
// farm-bench --vs.

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepGProp.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include "../tests/model/ExtrudedItems.h"
#include "../tests/model/GeometryKernel/PlainCut.h"
#include "../tests/model/FaceSetMeasures.h"
#include "../tests/model/HostileGeometry.h"
#include "../tests/model/RecordingSink.h"
#include "BenchChecks.h"
#include "KxComplexGeometryTask.h"
#include "KxParams.h"
#include "Resource/Geometric Model/KxBooleanResult.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometric Model/KxIndexedPolygonalFaceWithVoids.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometric Model/KxSolidModel.h"
#include "Resource/Geometric Model/KxTriangulatedFaceSet.h"
#include "GeometryKernel/BooleanChecks.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/EnclosedVolume.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/PolygonTriangulation.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/Epsilon.h"

namespace {

using namespace zol::kx::resource;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

using testsupport::Box;
using testsupport::boxSolid;

double const fuzzy = std::min(0.001, zol::math::Epsilon::current().point());

std::vector<Box> wallAndOpenings(int index) {
  double const y = 3.0 * index;
  return {{0.0, y, 0.0, 5.0, 0.2, 3.0}, {1.0, y - 0.1, 0.0, 1.0, 0.4, 2.1}, {3.0, y - 0.1, 1.0, 1.2, 0.4, 1.0}};
}

// --- Through the library -------------------------------------------------------------

std::shared_ptr<geometricmodel::KxBooleanResult> difference(geometricmodel::KxBooleanOperand first,
                                                            geometricmodel::KxBooleanOperand second) {
  auto result = std::make_shared<geometricmodel::KxBooleanResult>();
  result->setOperator(geometricmodel::KxBooleanOperator(geometricmodel::KxBooleanOperator::DIFFERENCE));
  result->setFirstOperand(std::move(first));
  result->setSecondOperand(std::move(second));
  return result;
}

std::shared_ptr<geometricmodel::KxBooleanResult> libraryWall(int index) {
  auto const blocks = wallAndOpenings(index);
  using Solid = std::shared_ptr<geometricmodel::KxSolidModel>;
  auto const door = difference(Solid(boxSolid(blocks[0])), Solid(boxSolid(blocks[1])));
  return difference(door, Solid(boxSolid(blocks[2])));
}

// --- Directly ----------------------------------------------------------------------------

TopoDS_Shape prism(Box const& b) {
  BRepBuilderAPI_MakePolygon polygon(gp_Pnt(b.x, b.y, b.z), gp_Pnt(b.x + b.dx, b.y, b.z),
                                     gp_Pnt(b.x + b.dx, b.y + b.dy, b.z), gp_Pnt(b.x, b.y + b.dy, b.z), true);
  BRepBuilderAPI_MakeFace face(polygon.Wire(), true);
  return BRepPrimAPI_MakePrism(face.Face(), gp_Vec(0, 0, b.dz)).Shape();
}

TopoDS_Shape directWall(int index) {
  auto const blocks = wallAndOpenings(index);
  std::vector<TopoDS_Shape> tools;
  for (std::size_t i = 1; i < blocks.size(); ++i) tools.push_back(prism(blocks[i]));
  return testsupport::kernelCut({prism(blocks[0])}, tools, fuzzy, false);
}

/// What one cut of `argument` by `tools` costs, in milliseconds: the
/// kernel's cut alone on this thread, the checks of its result (the kernel's
/// checker, the tolerances and the parts inside the tools), and the library's
/// cut (its operands and result checked, on this
/// thread or in a process of its own as its options say: `apart`); the
/// volume the library's cut leaves.
struct CutSplit {
  double kernel = 0.0, checks = 0.0, library = 0.0, volume = 0.0;
  bool apart = false;
};

double volume(TopoDS_Shape const& shape);

/// The openings of the first wall as the kernel's prisms.
std::vector<TopoDS_Shape> firstWallsOpenings() {
  auto const blocks = wallAndOpenings(0);
  std::vector<TopoDS_Shape> openings;
  for (std::size_t i = 1; i < blocks.size(); ++i) openings.push_back(prism(blocks[i]));
  return openings;
}

CutSplit cutSplit(TopoDS_Shape const& argument, std::vector<TopoDS_Shape> const& toolShapes, int repeats) {
  namespace kernel = zol::kx::geometrykernel;
  kernel::CutOperands arguments, tools;
  arguments.add(argument, std::nullopt);
  for (auto const& shape : toolShapes) tools.add(shape, std::nullopt);
  CutSplit split;
  for (int r = 0; r < repeats; ++r) {
    auto start = Clock::now();
    TopoDS_Shape const result = testsupport::kernelCut(arguments.shapes, tools.shapes, fuzzy, false);
    split.kernel += 1e3 * secondsSince(start);
    std::vector<TopoDS_Shape> operands = arguments.shapes;
    operands.insert(operands.end(), tools.shapes.begin(), tools.shapes.end());
    start = Clock::now();
    auto limits = kernel::resultLimits(operands, fuzzy);
    limits.removed = tools.shapes;
    kernel::resultFault(result, limits);
    split.checks += 1e3 * secondsSince(start);
    start = Clock::now();
    auto const options = kernel::cutOptions(arguments, tools, fuzzy);
    split.apart = options.apart;
    TopoDS_Shape const checked = kernel::cut(arguments, tools, options);
    split.library += 1e3 * secondsSince(start);
    split.volume = checked.IsNull() ? 0.0 : volume(checked);
  }
  split.kernel /= repeats;
  split.checks /= repeats;
  split.library /= repeats;
  return split;
}

/// Prints what one cut cost, after `lead` (which names the cut).
void printSplit(char const* lead, CutSplit const& split) {
  std::printf("%s: the kernel's %.2f ms, the checks of its result %.2f ms; the library's cut, checked, %.2f ms %s\n",
              lead, split.kernel, split.checks, split.library, split.apart ? "apart" : "on this thread");
}

/// Meshes the shape and gathers its triangles as points and index triples.
std::size_t directTriangles(TopoDS_Shape const& shape, double deflection) {
  BRepMesh_IncrementalMesh const mesh(shape, deflection, false, 0.5, false);
  std::vector<gp_Pnt> points;
  std::vector<std::array<std::size_t, 3>> triangles;
  for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
    TopoDS_Face const& face = TopoDS::Face(faces.Current());
    TopLoc_Location location;
    Handle(Poly_Triangulation) const triangulation = BRep_Tool::Triangulation(face, location);
    if (triangulation.IsNull()) continue;
    std::size_t const first = points.size();
    for (Standard_Integer i = 1; i <= triangulation->NbNodes(); ++i)
      points.push_back(triangulation->Node(i).Transformed(location.Transformation()));
    bool const reversed = face.Orientation() == TopAbs_REVERSED;
    for (Standard_Integer i = 1; i <= triangulation->NbTriangles(); ++i) {
      Standard_Integer a, b, c;
      triangulation->Triangle(i).Get(a, b, c);
      if (reversed) std::swap(b, c);
      triangles.push_back({first + a - 1, first + b - 1, first + c - 1});
    }
  }
  return triangles.size();
}

double volume(TopoDS_Shape const& shape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  return props.Mass();
}

/// Joins a mesh into its solids: the seconds the joining took and the
/// volume of what it gave.
struct Joining {
  double seconds;
  double volume;
};

template <class Mesh>
Joining timedJoin(Mesh const& mesh, zol::kx::KxParams const& params) {
  auto const start = Clock::now();
  auto const joined = mesh.ocRepresentation(params);
  Joining made{secondsSince(start), 0.0};
  for (auto const& shape : joined) made.volume += volume(shape);
  return made;
}

struct Run {
  double seconds = 0.0;
  double volume = 0.0;
  std::size_t faces = 0;
};

/// The box as a triangle mesh: each side a grid of `k` x `k` squares, two
/// triangles each, facing outwards (12 k^2 triangles).
std::shared_ptr<geometricmodel::KxTriangulatedFaceSet> meshBox(Box const& b, int k) {
  using zol::math::_3d::Point;
  using zol::math::_3d::Vector;
  Point const low{b.x, b.y, b.z}, high{b.x + b.dx, b.y + b.dy, b.z + b.dz};
  Vector const dx{b.dx, 0, 0}, dy{0, b.dy, 0}, dz{0, 0, b.dz};
  // Each side: a corner and two edges whose cross product points outwards.
  struct Side {
    Point corner;
    Vector u, v;
  };
  std::array<Side, 6> const sides{{{low, dy, dx},
                                    {{low.x, low.y, high.z}, dx, dy},
                                    {low, dx, dz},
                                    {{low.x, high.y, low.z}, dz, dx},
                                    {low, dz, dy},
                                    {{high.x, low.y, low.z}, dy, dz}}};
  std::vector<Point> points;
  std::vector<zol::kx::details::IndexTriple> triangles;
  for (auto const& side : sides) {
    auto const first = static_cast<std::int64_t>(points.size()) + 1;
    for (int i = 0; i <= k; ++i)
      for (int j = 0; j <= k; ++j) points.push_back(side.corner + side.u * (double(i) / k) + side.v * (double(j) / k));
    auto const at = [&](int i, int j) { return first + i * (k + 1) + j; };
    for (int i = 0; i < k; ++i)
      for (int j = 0; j < k; ++j) {
        triangles.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
        triangles.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
      }
  }
  auto mesh = std::make_shared<geometricmodel::KxTriangulatedFaceSet>();
  mesh->setCoordinates(std::make_shared<geometricmodel::KxCartesianPointList3D>(points));
  mesh->setCoordIndex(std::move(triangles));
  return mesh;
}

/// A round column of radius `r` about (cx, cz), from y0 to y1, as a mesh of
/// an `n`-gon prism whose caps are fanned from their first corner.
std::shared_ptr<geometricmodel::KxTriangulatedFaceSet> fannedColumn(std::int64_t n, double r, double cx, double cz,
                                                                    double y0, double y1) {
  std::vector<zol::math::_3d::Point> points;
  for (double const y : {y0, y1})
    for (std::int64_t i = 0; i < n; ++i) {
      double const a = 2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n);
      points.push_back({cx + r * std::cos(a), y, cz + r * std::sin(a)});
    }
  auto const at = [n](std::int64_t i, std::int64_t ring) { return i % n + 1 + ring * n; };
  std::vector<zol::kx::details::IndexTriple> triangles;
  for (std::int64_t i = 0; i < n; ++i) {
    triangles.push_back({at(i, 0), at(i, 1), at(i + 1, 1)});
    triangles.push_back({at(i, 0), at(i + 1, 1), at(i + 1, 0)});
  }
  for (std::int64_t k = 1; k + 1 < n; ++k) {
    triangles.push_back({at(0, 0), at(k + 1, 0), at(k, 0)});
    triangles.push_back({at(0, 1), at(k, 1), at(k + 1, 1)});
  }
  auto mesh = std::make_shared<geometricmodel::KxTriangulatedFaceSet>();
  mesh->setCoordinates(std::make_shared<geometricmodel::KxCartesianPointList3D>(points));
  mesh->setCoordIndex(std::move(triangles));
  return mesh;
}

/// The twelve triangles of a box of eight corners (1-based: the bottom's
/// four counter-clockwise from above, then the top's above them), facing outwards.
constexpr std::array<zol::kx::details::IndexTriple, 12> boxTriangles{
    {{1, 3, 2}, {1, 4, 3}, {5, 6, 7}, {5, 7, 8}, {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 4, 8}, {3, 8, 7},
     {4, 1, 5}, {4, 5, 8}}};

std::shared_ptr<geometricmodel::KxTriangulatedFaceSet> meshOf(std::vector<zol::math::_3d::Point> points,
                                                              std::vector<zol::kx::details::IndexTriple> triangles) {
  auto mesh = std::make_shared<geometricmodel::KxTriangulatedFaceSet>();
  mesh->setCoordinates(std::make_shared<geometricmodel::KxCartesianPointList3D>(std::move(points)));
  mesh->setCoordIndex(std::move(triangles));
  return mesh;
}

// --- Crowded open meshes ---------------------------------------------------------------

/// A triangle mesh of the given points and 0-based triangles.
std::shared_ptr<geometricmodel::KxTriangulatedFaceSet> triangleMesh(
    std::vector<zol::math::_3d::Point> points, std::vector<std::array<std::int64_t, 3>> const& corners) {
  std::vector<zol::kx::details::IndexTriple> triangles;
  for (auto const& c : corners) triangles.push_back({c[0] + 1, c[1] + 1, c[2] + 1});
  return meshOf(std::move(points), std::move(triangles));
}

/// The wall 4 x 0.2 x 3 as a triangle mesh whose front face (y = 0) is
/// `strips` upright strips of two triangles, the other faces two triangles each.
std::shared_ptr<geometricmodel::KxTriangulatedFaceSet> stripedWall(std::int64_t strips) {
  std::vector<zol::math::_3d::Point> points{{0, 0, 0}, {4, 0, 0}, {4, 0.2, 0}, {0, 0.2, 0},
                                            {0, 0, 3}, {4, 0, 3}, {4, 0.2, 3}, {0, 0.2, 3}};
  std::vector<zol::kx::details::IndexTriple> triangles{{1, 3, 2}, {1, 4, 3}, {5, 6, 7}, {5, 7, 8}, {2, 3, 7},
                                                       {2, 7, 6}, {3, 4, 8}, {3, 8, 7}, {4, 1, 5}, {4, 5, 8}};
  for (std::int64_t i = 0; i <= strips; ++i) {
    double const x = 4.0 * static_cast<double>(i) / static_cast<double>(strips);
    points.push_back({x, 0, 0});
    points.push_back({x, 0, 3});
  }
  auto const bottom = [](std::int64_t i) { return 9 + 2 * i; };
  auto const top = [](std::int64_t i) { return 10 + 2 * i; };
  for (std::int64_t i = 0; i < strips; ++i) {
    triangles.push_back({bottom(i), bottom(i + 1), top(i + 1)});
    triangles.push_back({bottom(i), top(i + 1), top(i)});
  }
  return meshOf(std::move(points), std::move(triangles));
}

/// The wall 4 x 0.2 x 3 with a window 1 x 1 through it (x from 2.5 to 3.5,
/// z from 1 to 2) as a triangle mesh whose front face (y = 0) is `strips`
/// upright strips of two triangles (a multiple of 8, so that the window's
/// sides fall between strips); a strip the window passes runs from the bottom
/// edge to the sill and from the head to the top edge. The back is three
/// columns (the one above and below the window in two), every other side and
/// each of the window's four reveals a rectangle; the strips' corners lie on
/// the edges of the bottom, the top and the sill and head as T-junctions.
std::shared_ptr<geometricmodel::KxTriangulatedFaceSet> stripedWallWithWindow(std::int64_t strips) {
  using Corner = std::array<double, 3>;
  std::vector<zol::math::_3d::Point> points;
  std::map<Corner, std::int64_t> indices;
  auto const at = [&](Corner const& c) {
    auto const [it, added] = indices.try_emplace(c, static_cast<std::int64_t>(points.size()) + 1);
    if (added) points.push_back({c[0], c[1], c[2]});
    return it->second;
  };
  std::vector<zol::kx::details::IndexTriple> triangles;
  // Counter-clockwise seen from outside the wall.
  auto const rectangle = [&](Corner const& a, Corner const& b, Corner const& c, Corner const& d) {
    triangles.push_back({at(a), at(b), at(c)});
    triangles.push_back({at(a), at(c), at(d)});
  };
  double const d = 0.2, sill = 1.0, head = 2.0, left = 2.5, right = 3.5;
  // The front (facing -y) and the back (facing +y) between x0 and x1, z0 and z1.
  auto const front = [&](double x0, double x1, double z0, double z1) {
    rectangle({x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1});
  };
  auto const back = [&](double x0, double x1, double z0, double z1) {
    rectangle({x0, d, z0}, {x0, d, z1}, {x1, d, z1}, {x1, d, z0});
  };
  std::int64_t const windowFrom = strips / 8 * 5, windowTo = strips / 8 * 7;
  for (std::int64_t i = 0; i < strips; ++i) {
    double const x0 = 4.0 * static_cast<double>(i) / static_cast<double>(strips);
    double const x1 = 4.0 * static_cast<double>(i + 1) / static_cast<double>(strips);
    if (i >= windowFrom && i < windowTo) {
      front(x0, x1, 0, sill);
      front(x0, x1, head, 3);
    } else {
      front(x0, x1, 0, 3);
    }
  }
  back(0, left, 0, 3);
  back(left, right, 0, sill);
  back(left, right, head, 3);
  back(right, 4, 0, 3);
  rectangle({0, 0, 0}, {0, d, 0}, {4, d, 0}, {4, 0, 0});                              // bottom, facing -z
  rectangle({0, 0, 3}, {4, 0, 3}, {4, d, 3}, {0, d, 3});                              // top, facing +z
  rectangle({0, 0, 0}, {0, 0, 3}, {0, d, 3}, {0, d, 0});                              // end, facing -x
  rectangle({4, 0, 0}, {4, d, 0}, {4, d, 3}, {4, 0, 3});                              // end, facing +x
  rectangle({left, 0, sill}, {right, 0, sill}, {right, d, sill}, {left, d, sill});    // sill, facing +z
  rectangle({left, 0, head}, {left, d, head}, {right, d, head}, {right, 0, head});    // head, facing -z
  rectangle({left, 0, sill}, {left, d, sill}, {left, d, head}, {left, 0, head});      // jamb, facing +x
  rectangle({right, 0, sill}, {right, 0, head}, {right, d, head}, {right, d, sill});  // jamb, facing -x
  return meshOf(std::move(points), std::move(triangles));
}

/// A sphere of radius 1 about the origin as a mesh of `rings` x `rings`
/// quadrilaterals of latitude and longitude, two triangles each, and `boxes`
/// closed boxes 0.02 across in the corners of its box, outside it.
std::shared_ptr<geometricmodel::KxTriangulatedFaceSet> sphereAndBoxes(int rings, int boxes) {
  using zol::math::_3d::Point;
  std::vector<Point> points;
  std::vector<zol::kx::details::IndexTriple> triangles;
  auto const at = [&](int i, int j) { return static_cast<std::int64_t>(i * rings + j % rings) + 1; };
  for (int i = 0; i <= rings; ++i)
    for (int j = 0; j < rings; ++j) {
      double const theta = M_PI * i / rings, phi = 2.0 * M_PI * j / rings;
      points.push_back({std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)});
    }
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < rings; ++j) {
      // The poles' rings are one point each, repeated: their triangles without area drop out.
      if (i > 0) triangles.push_back({at(i, j), at(i + 1, j), at(i, j + 1)});
      if (i + 1 < rings) triangles.push_back({at(i, j + 1), at(i + 1, j), at(i + 1, j + 1)});
    }
  std::uint64_t seed = 12345;
  auto const next = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(seed >> 11) / 9007199254740992.0;
  };
  for (int b = 0; b < boxes;) {
    Point const low{1.96 * next() - 0.98, 1.96 * next() - 0.98, 1.96 * next() - 0.98};
    if (std::hypot(low.x + 0.01, low.y + 0.01, low.z + 0.01) < 1.05) continue;
    Point const high{low.x + 0.02, low.y + 0.02, low.z + 0.02};
    auto const first = static_cast<std::int64_t>(points.size());
    for (Point const& p : {Point{low.x, low.y, low.z}, Point{high.x, low.y, low.z}, Point{high.x, high.y, low.z},
                           Point{low.x, high.y, low.z}, Point{low.x, low.y, high.z}, Point{high.x, low.y, high.z},
                           Point{high.x, high.y, high.z}, Point{low.x, high.y, high.z}})
      points.push_back(p);
    for (auto const& t : boxTriangles) triangles.push_back({t[0] + first, t[1] + first, t[2] + first});
    ++b;
  }
  return meshOf(std::move(points), std::move(triangles));
}

/// The volume of sphereAndBoxes' sphere of `rings` rings: its band between
/// the polar angles a and a + pi / rings is `rings` pairs of triangles whose
/// tetrahedra with the centre hold (sin a + sin(a + pi / rings))
/// sin(2 pi / rings) sin(pi / rings) / 6 together, and the sines of the
/// angles pi i / rings, i = 1 .. rings - 1, sum to cot(pi / (2 rings)).
double sphereMeshVolume(int rings) {
  double const m = rings;
  return m / 3.0 * std::sin(2.0 * M_PI / m) * std::sin(M_PI / m) / std::tan(M_PI / (2.0 * m));
}

/// The area of the part of the polygon (corners in the xy plane) between
/// x = -w and x = w: the polygon clipped by both lines, by its shoelace.
double areaWithin(std::vector<zol::math::_3d::Point> const& polygon, double w) {
  auto const clip = [w](std::vector<zol::math::_3d::Point> const& in, double sign) {
    std::vector<zol::math::_3d::Point> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
      auto const& a = in[i];
      auto const& b = in[(i + 1) % in.size()];
      double const da = w - sign * a.x, db = w - sign * b.x;  // not negative inside
      if (da >= 0) out.push_back(a);
      if ((da >= 0) != (db >= 0)) {
        double const t = da / (da - db);
        out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0});
      }
    }
    return out;
  };
  auto const within = clip(clip(polygon, 1.0), -1.0);
  double twice = 0.0;
  for (std::size_t i = 0; i < within.size(); ++i) {
    auto const& a = within[i];
    auto const& b = within[(i + 1) % within.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return 0.5 * std::abs(twice);
}

/// The volume of the part of the cone over the base polygon, its apex 1
/// above the base's centre (the origin), that lies between x = -w and x = w
/// below z = h. At height z the cone is the base shrunk by s = 1 - z, whose
/// part within the strip holds s^2 times the base's area within w / s; that
/// is integrated by Simpson's rule, in steps fine enough to follow the corners
/// of a jagged base.
double conePartWithin(std::vector<zol::math::_3d::Point> const& base, double w, double h) {
  int const steps = 2000;
  double const step = h / steps;
  double sum = 0.0;
  for (int k = 0; k <= steps; ++k) {
    double const s = 1.0 - k * step;
    double const weight = (k == 0 || k == steps) ? 1.0 : (k % 2 ? 4.0 : 2.0);
    sum += weight * s * s * areaWithin(base, w / s);
  }
  return sum * step / 3.0;
}

/// `n` triangles in the box 4 x 0.2 x 3, each with the box's centre as one
/// corner and its two others strewn at random (a fixed seed).
std::shared_ptr<geometricmodel::KxTriangulatedFaceSet> sharedCornerSoup(std::int64_t n) {
  std::mt19937 random(20261215);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<zol::math::_3d::Point> points{{2.0, 0.1, 1.5}};
  std::vector<std::array<std::int64_t, 3>> corners;
  for (std::int64_t i = 0; i < n; ++i) {
    for (int k = 0; k < 2; ++k) points.push_back({4.0 * unit(random), 0.2 * unit(random), 3.0 * unit(random)});
    corners.push_back({0, 2 * i + 1, 2 * i + 2});
  }
  return triangleMesh(std::move(points), corners);
}

/// The apex and the `n` rim corners of an open cone in the same box: its
/// apex near one face of the box at the centre, its rim a circle of radius
/// 1.4 near the other.
std::vector<zol::math::_3d::Point> fanCorners(std::int64_t n) {
  std::vector<zol::math::_3d::Point> points{{2.0, 0.19, 1.5}};
  for (std::int64_t i = 0; i < n; ++i) {
    double const a = 2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n);
    points.push_back({2.0 + 1.4 * std::cos(a), 0.01, 1.5 + 1.4 * std::sin(a)});
  }
  return points;
}

/// The open cone of `n` triangles round its apex.
std::shared_ptr<geometricmodel::KxTriangulatedFaceSet> openFan(std::int64_t n) {
  std::vector<std::array<std::int64_t, 3>> corners;
  for (std::int64_t i = 0; i < n; ++i) corners.push_back({0, i + 1, (i + 1) % n + 1});
  return triangleMesh(fanCorners(n), corners);
}

/// The open fan of `n` triangles closed by its base, one polygon: a cone.
std::shared_ptr<geometricmodel::KxPolygonalFaceSet> closedCone(std::int64_t n) {
  std::vector<std::vector<std::int64_t>> faces;
  for (std::int64_t i = 0; i < n; ++i) faces.push_back({1, i + 2, (i + 1) % n + 2});
  std::vector<std::int64_t> base;
  for (std::int64_t i = n; i >= 1; --i) base.push_back(i + 1);
  faces.push_back(base);
  return hostile::polygonalFaceSet(fanCorners(n), faces, std::nullopt);
}

// --- Parts sharing faces, nesting deep ---------------------------------------------------

/// Two prisms over a regular polygon of `n` sides (radius 1), 0 to 1 and 1
/// to 2 high, one polygonal face set in which each gives the cap they share.
std::shared_ptr<geometricmodel::KxPolygonalFaceSet> prismsSharingACap(std::int64_t n) {
  std::vector<zol::math::_3d::Point> points;
  for (double const z : {0.0, 1.0, 2.0})
    for (std::int64_t i = 0; i < n; ++i) {
      double const phi = 2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n);
      points.push_back({std::cos(phi), std::sin(phi), z});
    }
  auto const at = [n](std::int64_t ring, std::int64_t i) { return ring * n + (i % n) + 1; };
  std::vector<std::vector<std::int64_t>> faces;
  for (std::int64_t ring = 0; ring < 2; ++ring) {
    std::vector<std::int64_t> bottom, top;
    for (std::int64_t i = 0; i < n; ++i) bottom.push_back(at(ring, n - i)), top.push_back(at(ring + 1, i));
    faces.push_back(std::move(bottom));
    faces.push_back(std::move(top));
    for (std::int64_t i = 0; i < n; ++i) faces.push_back({at(ring, i), at(ring, i + 1), at(ring + 1, i + 1), at(ring + 1, i)});
  }
  return hostile::polygonalFaceSet(points, faces, std::nullopt);
}

/// The outline of a horseshoe of about `n` corners: the lower half of a ring
/// between radii 0.6 and 1 about the origin, with legs 1 long.
std::vector<std::array<double, 2>> horseshoe(std::int64_t n) {
  std::int64_t const arc = std::max<std::int64_t>(2, (n - 4) / 2);
  std::vector<std::array<double, 2>> outline;
  for (std::int64_t i = 0; i < arc; ++i) {
    double const phi = M_PI + M_PI * static_cast<double>(i) / static_cast<double>(arc - 1);
    outline.push_back({std::cos(phi), std::sin(phi)});
  }
  outline.push_back({1.0, 1.0});
  outline.push_back({0.6, 1.0});
  for (std::int64_t i = 0; i < arc; ++i) {
    double const phi = 2.0 * M_PI - M_PI * static_cast<double>(i) / static_cast<double>(arc - 1);
    outline.push_back({0.6 * std::cos(phi), 0.6 * std::sin(phi)});
  }
  outline.push_back({-0.6, 1.0});
  outline.push_back({-1.0, 1.0});
  return outline;
}

/// A prism 0.3 high over `outline` as one polygonal face set, the corner
/// `lifted` of its bottom cap 1e-5 below the cap's plane.
std::shared_ptr<geometricmodel::KxPolygonalFaceSet> prismOffItsPlane(std::vector<std::array<double, 2>> const& outline,
                                                                     std::size_t lifted) {
  auto const n = static_cast<std::int64_t>(outline.size());
  std::vector<zol::math::_3d::Point> points;
  for (double const z : {0.0, 0.3})
    for (std::int64_t i = 0; i < n; ++i)
      points.push_back({outline[i][0], outline[i][1], z == 0.0 && i == static_cast<std::int64_t>(lifted) ? -1e-5 : z});
  auto const at = [n](std::int64_t ring, std::int64_t i) { return ring * n + (i % n) + 1; };
  std::vector<std::vector<std::int64_t>> faces;
  std::vector<std::int64_t> bottom, top;
  for (std::int64_t i = 0; i < n; ++i) bottom.push_back(at(0, n - i)), top.push_back(at(1, i));
  faces.push_back(std::move(bottom));
  faces.push_back(std::move(top));
  for (std::int64_t i = 0; i < n; ++i) faces.push_back({at(0, i), at(0, i + 1), at(1, i + 1), at(1, i)});
  return hostile::polygonalFaceSet(points, faces, std::nullopt);
}

/// A prism 0.3 high over a square of side 2 about the origin cut into `n`
/// pieces (a multiple of 4) with a round hole of radius 0.5 and `n / 2`
/// corners about its middle; `expected` its volume.
std::shared_ptr<geometricmodel::KxPolygonalFaceSet> holedPrism(std::int64_t n, double& expected) {
  std::vector<std::array<double, 2>> outline, hole;
  std::int64_t const pieces = n / 4;
  std::array<std::array<double, 2>, 4> const square{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
  for (std::size_t s = 0; s < 4; ++s)
    for (std::int64_t k = 0; k < pieces; ++k) {
      double const t = static_cast<double>(k) / static_cast<double>(pieces);
      auto const& a = square[s];
      auto const& b = square[(s + 1) % 4];
      outline.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
    }
  std::int64_t const m = n / 2;
  for (std::int64_t k = 0; k < m; ++k) {
    double const angle = -2.0 * M_PI * static_cast<double>(k) / static_cast<double>(m);  // clockwise
    hole.push_back({0.5 * std::cos(angle), 0.5 * std::sin(angle)});
  }
  expected = 0.3 * (4.0 - 0.5 * static_cast<double>(m) * 0.25 * std::sin(2.0 * M_PI / static_cast<double>(m)));
  std::vector<zol::math::_3d::Point> points;
  for (double const z : {0.0, 0.3}) {
    for (auto const& p : outline) points.push_back({p[0], p[1], z});
    for (auto const& p : hole) points.push_back({p[0], p[1], z});
  }
  auto const o = static_cast<std::int64_t>(outline.size()), ring = o + m;
  auto const index = [&](std::int64_t level, std::int64_t i) { return level * ring + i + 1; };
  auto const cap = [&](std::int64_t level, bool up) {
    std::vector<std::int64_t> rim, inner;
    for (std::int64_t i = 0; i < o; ++i) rim.push_back(index(level, up ? i : o - 1 - i));
    for (std::int64_t i = 0; i < m; ++i) inner.push_back(index(level, o + (up ? i : m - 1 - i)));
    auto face = std::make_shared<geometricmodel::KxIndexedPolygonalFaceWithVoids>();
    face->setCoordIndex(rim);
    face->setInnerCoordIndices({inner});
    return face;
  };
  std::vector<std::shared_ptr<geometricmodel::KxIndexedPolygonalFace>> faces{cap(0, false), cap(1, true)};
  auto const side = [&](std::int64_t a, std::int64_t b) {
    auto face = std::make_shared<geometricmodel::KxIndexedPolygonalFace>();
    face->setCoordIndex({index(0, a), index(0, b), index(1, b), index(1, a)});
    faces.push_back(face);
  };
  for (std::int64_t i = 0; i < o; ++i) side(i, (i + 1) % o);
  for (std::int64_t i = 0; i < m; ++i) side(o + i, o + (i + 1) % m);
  auto list = std::make_shared<geometricmodel::KxCartesianPointList3D>();
  list->setCoordList(std::move(points));
  auto set = std::make_shared<geometricmodel::KxPolygonalFaceSet>();
  set->setCoordinates(list);
  set->setFaces(faces);
  return set;
}

/// `count` cubes about the origin, sides from 3 down to 0.3 evenly, the
/// largest facing outwards and each next the other way: given from the
/// innermost out when `innerFirst`. Its volume is the sum of +-side^3.
std::shared_ptr<geometricmodel::KxTriangulatedFaceSet> nestedCubes(int count, bool innerFirst, double& expected) {
  using zol::math::_3d::Point;
  std::vector<Point> points;
  std::vector<zol::kx::details::IndexTriple> triangles;
  expected = 0.0;
  for (int k = 0; k < count; ++k) {
    int const c = innerFirst ? count - 1 - k : k;
    double const side = 3.0 - 2.7 * c / std::max(1, count - 1), h = side / 2.0;
    bool const outwards = c % 2 == 0;
    expected += outwards ? side * side * side : -side * side * side;
    auto const first = static_cast<std::int64_t>(points.size());
    for (Point const& p : {Point{-h, -h, -h}, Point{h, -h, -h}, Point{h, h, -h}, Point{-h, h, -h}, Point{-h, -h, h},
                           Point{h, -h, h}, Point{h, h, h}, Point{-h, h, h}})
      points.push_back(p);
    for (auto const& t : boxTriangles)
      triangles.push_back(outwards ? zol::kx::details::IndexTriple{t[0] + first, t[1] + first, t[2] + first}
                                   : zol::kx::details::IndexTriple{t[0] + first, t[2] + first, t[1] + first});
  }
  return meshOf(std::move(points), std::move(triangles));
}

// --- A rebar cage ----------------------------------------------------------------------

/// A rebar cage of `k` x `k` rods along each axis, 10 long from 0, spaced
/// g = 10 / k: rods along x at (y, z) = (p_i, p_j), along y at (x, z) =
/// (p_i + g/3, p_j + g/3), along z at (x, y) = (p_i + 2g/3, p_j + g/3), with
/// p_i = (i + 1/2) g, each of square section g/4 across: rods of different
/// axes are g/3 apart across their crossing, so none meets another.
struct RebarCage {
  explicit RebarCage(int k) : k(k), g(10.0 / k), side(g / 4.0) {}

  int k;
  double g, side;

  double position(int i) const { return (i + 0.5) * g; }

  /// Each rod: its axis, its centre across it (the two other coordinates in
  /// order) and its extent along it.
  struct Rod {
    int axis;
    double a, b;
  };
  std::vector<Rod> rods() const {
    std::vector<Rod> result;
    for (int i = 0; i < k; ++i)
      for (int j = 0; j < k; ++j) {
        result.push_back({0, position(i), position(j)});
        result.push_back({1, position(i) + g / 3.0, position(j) + g / 3.0});
        result.push_back({2, position(i) + 2.0 * g / 3.0, position(j) + g / 3.0});
      }
    return result;
  }

  std::shared_ptr<geometricmodel::KxTriangulatedFaceSet> mesh() const {
    using zol::math::_3d::Point;
    std::vector<Point> points;
    std::vector<zol::kx::details::IndexTriple> triangles;
    for (Rod const& rod : rods()) {
      std::array<double, 3> low{}, high{};
      low[rod.axis] = 0.0;
      high[rod.axis] = 10.0;
      int const first = (rod.axis + 1) % 3, second = (rod.axis + 2) % 3;
      low[first] = rod.a - side / 2.0, high[first] = rod.a + side / 2.0;
      low[second] = rod.b - side / 2.0, high[second] = rod.b + side / 2.0;
      auto const start = static_cast<std::int64_t>(points.size());
      for (Point const& p : {Point{low[0], low[1], low[2]}, Point{high[0], low[1], low[2]},
                             Point{high[0], high[1], low[2]}, Point{low[0], high[1], low[2]},
                             Point{low[0], low[1], high[2]}, Point{high[0], low[1], high[2]},
                             Point{high[0], high[1], high[2]}, Point{low[0], high[1], high[2]}})
        points.push_back(p);
      for (auto const& t : boxTriangles) triangles.push_back({t[0] + start, t[1] + start, t[2] + start});
    }
    return meshOf(std::move(points), std::move(triangles));
  }

  /// The opening: from index `from` to `to` on every axis, its sides at
  /// p_i + 0.8 g, in the gaps between the rods' sections along every axis.
  Box opening(int from, int to) const {
    double const low = position(from) + 0.8 * g, high = position(to) + 0.8 * g;
    return {low, low, low, high - low, high - low, high - low};
  }

  /// What is left of the rods after the opening from `low` to `high` on
  /// every axis: a rod whose centre lies inside the opening's section loses
  /// its length inside it (no rod's section is crossed by a side).
  double volumeLeft(double low, double high) const {
    double left = 0.0;
    for (Rod const& rod : rods()) {
      bool const through = rod.a > low && rod.a < high && rod.b > low && rod.b < high;
      double const lost = through ? std::max(0.0, std::min(high, 10.0) - std::max(low, 0.0)) : 0.0;
      left += side * side * (10.0 - lost);
    }
    return left;
  }
};

/// The volume enclosed by the face sets that the implicit-clipping task
/// draws for `body` under `openings` (0 when it draws none).
double clippedVolume(zol::kx::KxParams const& params, zol::kx::ConstRepresentationItemPtr const& body,
                     std::vector<zol::kx::KxImplicitClippingTask::ClipObject> const& openings) {
  zol::kx::KxImplicitClippingTask const task(params, body, zol::math::_3d::Matrix::identity(), openings);
  auto const result = task.process();
  if (auto const* faceSets = dynamic_cast<zol::kx::KxPolygonalFaceSetResult const*>(result.get()))
    return testsupport::enclosedVolume(faceSets->faceSets);
  // An item the kernel left whole is drawn as without openings: as it draws itself.
  if (!dynamic_cast<zol::kx::KxUncutItemResult const*>(result.get()) || !body) return 0.0;
  testsupport::RecordingSink sink;
  body->draw(zol::kx::KxDrawParams(sink));
  auto faceSets = sink.polygonSets;
  for (auto const& triangles : sink.triangleSets) {
    auto& set = faceSets.emplace_back();
    set.points = triangles.points;
    for (auto const& t : triangles.triangles) set.faces.push_back({{t[0], t[1], t[2]}, {}});
  }
  return testsupport::enclosedVolume(faceSets);
}

/// The walls cut by the implicit-clipping task, as the processor runs it; a
/// wall's body is the extruded box, or its mesh of `meshGrid` squares a side.
Run libraryRun(int walls, zol::kx::KxParams const& params, int meshGrid = 0) {
  auto const start = Clock::now();
  Run run;
  for (int i = 0; i < walls; ++i) {
    auto const blocks = wallAndOpenings(i);
    auto const identity = zol::math::_3d::Matrix::identity();
    std::vector<zol::kx::KxImplicitClippingTask::ClipObject> openings;
    for (std::size_t b = 1; b < blocks.size(); ++b) openings.emplace_back(boxSolid(blocks[b]), identity);
    zol::kx::ConstRepresentationItemPtr body;
    if (meshGrid > 0) body = meshBox(blocks[0], meshGrid);
    else body = boxSolid(blocks[0]);
    zol::kx::KxImplicitClippingTask const task(params, body, identity, openings);
    auto const result = task.process();
    auto const* faceSets = dynamic_cast<zol::kx::KxPolygonalFaceSetResult const*>(result.get());
    if (!faceSets) continue;
    for (auto const& faceSet : faceSets->faceSets) {
      run.volume += testsupport::enclosedVolume(faceSet);
      run.faces += faceSet.faces.size();
    }
  }
  run.seconds = secondsSince(start);
  return run;
}

/// The walls as chains of boolean differences, tessellated.
Run booleanRun(int walls, zol::kx::KxParams const& params) {
  auto const start = Clock::now();
  Run run;
  for (int i = 0; i < walls; ++i) {
    auto const wall = libraryWall(i);
    auto const shapes = wall->ocRepresentation(params);
    for (auto const& shape : shapes) run.volume += volume(shape);
    for (auto const& faceSet : geometricmodel::KxPolygonalFaceSet::getFaceSetsFromShapes(shapes, params.curveDiscretization()))
      run.faces += faceSet.faces.size();
  }
  run.seconds = secondsSince(start);
  return run;
}

/// The walls through the kernel directly.
Run directRun(int walls, double deflection) {
  auto const start = Clock::now();
  Run run;
  for (int i = 0; i < walls; ++i) {
    TopoDS_Shape const shape = directWall(i);
    run.volume += volume(shape);
    run.faces += directTriangles(shape, deflection);
  }
  run.seconds = secondsSince(start);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  int const walls = argc > 1 ? std::atoi(argv[1]) : 300;
  std::string const only = argc > 2 ? argv[2] : "";
  zol::kx::KxParams const params(zol::math::CurveDiscretization{0.001, 8, 256});
  double const deflection = params.curveDiscretization().lengthTolerance();
  double const expected = walls * (5.0 * 0.2 * 3.0 - 1.0 * 0.2 * 2.1 - 1.2 * 0.2 * 1.0);

  benchchecks::Checks checks;
  auto print = [&](char const* name, Run const& run, char const* unit) {
    std::printf("%-8s %.3f s, volume %.6f (expected %.6f), %zu %s\n", name, run.seconds, run.volume, expected, run.faces,
                unit);
    checks.expect(benchchecks::near(run.volume, expected) && run.faces > 0, name);
  };
  if (only == "mesh") {
    int const meshWalls = argc > 1 ? walls : 20;
    double const meshExpected = meshWalls * (5.0 * 0.2 * 3.0 - 1.0 * 0.2 * 2.1 - 1.2 * 0.2 * 1.0);
    std::printf("%d walls, each cut by two openings\n", meshWalls);
    Run const extruded = libraryRun(meshWalls, params);
    std::printf("%-26s %.3f s, %.2f ms a wall\n", "extrusions:", extruded.seconds, 1e3 * extruded.seconds / meshWalls);
    checks.expect(benchchecks::near(extruded.volume, meshExpected), "extrusions");
    for (int const k : {9, 29}) {
      auto const mesh = meshBox(wallAndOpenings(0)[0], k);
      auto const joinStart = Clock::now();
      auto const joined = mesh->ocRepresentation(params);
      double const joinSeconds = secondsSince(joinStart);
      checks.expect(joined.size() == 1 && benchchecks::near(volume(joined.front()), 3.0), "joined mesh");
      Run const run = libraryRun(meshWalls, params, k);
      std::printf("mesh of %5zu triangles:   %.3f s, %.2f ms a wall (joining alone %.2f ms)\n",
                  static_cast<std::size_t>(mesh->numberOfFaces()), run.seconds, 1e3 * run.seconds / meshWalls,
                  1e3 * joinSeconds);
      checks.expect(benchchecks::near(run.volume, meshExpected), "mesh walls");
      auto const split = cutSplit(joined.front(), firstWallsOpenings(), 5);
      printSplit("  one cut of it", split);
      checks.expect(benchchecks::near(split.volume, 3.0 - 1.0 * 0.2 * 2.1 - 1.2 * 0.2 * 1.0), "one mesh wall cut");
    }
    {
      auto const split = cutSplit(prism(wallAndOpenings(0)[0]), firstWallsOpenings(), 20);
      printSplit("one cut of an extrusion", split);
      checks.expect(benchchecks::near(split.volume, 3.0 - 1.0 * 0.2 * 2.1 - 1.2 * 0.2 * 1.0), "one extrusion cut");
    }
    return checks.exitStatus();
  }
  if (only == "fanned") {
    int const cuts = argc > 1 ? walls : 3;
    for (std::int64_t const n : {1000, 5000}) {
      auto const column = fannedColumn(n, 1.4, 2, 1.5, 0, 0.4);
      std::vector<zol::kx::KxImplicitClippingTask::ClipObject> const opening{
          {boxSolid({1.5, -0.1, 1, 1, 0.6, 1}), zol::math::_3d::Matrix::identity()}};
      double const polygon = 0.5 * static_cast<double>(n) * 1.4 * 1.4 * std::sin(2.0 * M_PI / static_cast<double>(n));
      auto const start = Clock::now();
      double drawn = 0.0;
      for (int i = 0; i < cuts; ++i) drawn = clippedVolume(params, column, opening);
      double const seconds = secondsSince(start);
      std::printf("column of %6zu fanned triangles cut by one opening: %.3f s a cut, volume %.6f (expected %.6f)\n",
                  static_cast<std::size_t>(column->numberOfFaces()), seconds / cuts, drawn, 0.4 * (polygon - 1.0));
      checks.expect(benchchecks::near(drawn, 0.4 * (polygon - 1.0)), "fanned column");
    }
    return checks.exitStatus();
  }
  if (only == "striped") {
    int const cuts = argc > 1 ? walls : 1;
    std::int64_t const windowStrips = argc > 3 ? std::atoll(argv[3]) : 10000;
    if (windowStrips <= 0 || windowStrips % 8 != 0) {
      std::printf("the number of strips must be a positive multiple of 8, not %lld\n",
                  static_cast<long long>(windowStrips));
      return 2;
    }
    std::vector<zol::kx::KxImplicitClippingTask::ClipObject> const opening{
        {boxSolid({1, -0.1, 0.5, 1, 0.4, 2}), zol::math::_3d::Matrix::identity()}};
    std::vector<std::int64_t> const plain = argc > 3 ? std::vector<std::int64_t>{} : std::vector<std::int64_t>{3000, 10000};
    for (std::int64_t const strips : plain) {
      auto const wall = stripedWall(strips);
      auto const joinStart = Clock::now();
      auto const joined = wall->ocRepresentation(params);
      double const joinSeconds = secondsSince(joinStart);
      checks.expect(joined.size() == 1 && benchchecks::near(volume(joined.front()), 2.4), "joined striped wall");
      auto const start = Clock::now();
      double drawn = 0.0;
      for (int i = 0; i < cuts; ++i) drawn = clippedVolume(params, wall, opening);
      std::printf("wall of %6lld strips cut by one opening: joining %.3f s, %.3f s a cut, volume %.6f (expected 2.0)\n",
                  static_cast<long long>(strips), joinSeconds, secondsSince(start) / cuts, drawn);
      checks.expect(benchchecks::near(drawn, 2.0), "striped wall");
    }
    // The window takes 1 x 1 x 0.2 from the wall, the opening beside it 1 x 2 x 0.2.
    auto const wall = stripedWallWithWindow(windowStrips);
    auto const joinStart = Clock::now();
    auto const joined = wall->ocRepresentation(params);
    double const joinSeconds = secondsSince(joinStart);
    double const joinedVolume = joined.size() == 1 ? volume(joined.front()) : 0.0;
    checks.expect(joined.size() == 1 && benchchecks::near(joinedVolume, 2.2), "joined striped wall with a window");
    auto const start = Clock::now();
    double drawn = 0.0;
    for (int i = 0; i < cuts; ++i) drawn = clippedVolume(params, wall, opening);
    std::printf("wall of %6lld strips and a window (%zu faces) cut by one opening: joining %.3f s, joined volume "
                "%.6f (expected 2.2), %.3f s a cut, volume %.6f (expected 1.8)\n",
                static_cast<long long>(windowStrips), static_cast<std::size_t>(wall->numberOfFaces()), joinSeconds,
                joinedVolume, secondsSince(start) / cuts, drawn);
    checks.expect(benchchecks::near(drawn, 1.8), "striped wall with a window");
    return checks.exitStatus();
  }
  if (only == "jagged") {
    // A cone whose base is an n-gon of corners alternately 1 and 0.99 from
    // its axis, fanned from its centre, its sides meeting 1 above; cut by a
    // box through its base's edge.
    std::int64_t const n = argc > 3 ? std::atoll(argv[3]) : 20000;
    std::vector<zol::math::_3d::Point> points{{0, 0, 0}, {0, 0, 1}};
    for (std::int64_t i = 0; i < n; ++i) {
      double const a = 2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n), r = i % 2 ? 0.99 : 1.0;
      points.push_back({r * std::cos(a), r * std::sin(a), 0});
    }
    std::vector<zol::math::_3d::Point> const base(points.begin() + 2, points.end());
    std::vector<std::array<std::int64_t, 3>> corners;
    for (std::int64_t i = 0; i < n; ++i) {
      std::int64_t const a = 2 + i, b = 2 + (i + 1) % n;
      corners.push_back({0, b, a});
      corners.push_back({1, a, b});
    }
    auto const cone = triangleMesh(std::move(points), corners);
    std::vector<zol::kx::KxImplicitClippingTask::ClipObject> const opening{
        {boxSolid({-0.3, -2, -0.5, 0.6, 4, 0.7}), zol::math::_3d::Matrix::identity()}};
    zol::assert::ScopedRecorder recorder;
    auto const start = Clock::now();
    double const drawn = clippedVolume(params, cone, opening);
    double const seconds = secondsSince(start);
    // The base is n triangles of 0.5 * 1 * 0.99 * sin(2 pi / n) round the
    // centre, the apex 1 above it; the box takes what lies within |x| <= 0.3
    // below z = 0.2. A cut that is refused or fails leaves the cone whole,
    // and says so.
    double const whole = 0.5 * static_cast<double>(n) * 0.99 * std::sin(2.0 * M_PI / static_cast<double>(n)) / 3.0;
    bool const uncut = !recorder.reports().empty();
    double const expected = uncut ? whole : whole - conePartWithin(base, 0.3, 0.2);
    std::printf("jagged cone of %lld sides cut by one box: %.3f s, volume %.6f (%s, expected %.6f)\n",
                static_cast<long long>(n), seconds, drawn, uncut ? "uncut" : "cut", expected);
    for (auto const& report : recorder.reports()) std::printf("  %s\n", report.message.c_str());
    checks.expect(benchchecks::near(drawn, expected), uncut ? "jagged cone uncut" : "jagged cone cut");
    return checks.exitStatus();
  }
  if (only == "rebar") {
    int const cuts = argc > 1 ? walls : 1;
    for (int const k : {32, 55}) {
      RebarCage const cage(k);
      auto const mesh = cage.mesh();
      Box const box = cage.opening(k / 4, k / 2);
      std::vector<zol::kx::KxImplicitClippingTask::ClipObject> const opening{
          {boxSolid(box), zol::math::_3d::Matrix::identity()}};
      double const expected = cage.volumeLeft(box.x, box.x + box.dx);
      zol::assert::ScopedRecorder recorder;
      auto const start = Clock::now();
      double drawn = 0.0;
      for (int i = 0; i < cuts; ++i) drawn = clippedVolume(params, mesh, opening);
      std::printf("rebar cage of 3 x %d rods (%zu triangles) cut by one opening: %.3f s a cut, volume %.6f "
                  "(expected %.6f), %zu reports\n",
                  k * k, static_cast<std::size_t>(mesh->numberOfFaces()), secondsSince(start) / cuts, drawn, expected,
                  recorder.reports().size());
      std::fflush(stdout);
      checks.expect(benchchecks::near(drawn, expected), "rebar cage");
    }
    return checks.exitStatus();
  }
  if (only == "prisms") {
    std::int64_t const sides = argc > 3 ? std::atoll(argv[3]) : 80'000;
    auto const mesh = prismsSharingACap(sides);
    auto const [seconds, total] = timedJoin(*mesh, params);
    double const expected = static_cast<double>(sides) * std::sin(2.0 * M_PI / static_cast<double>(sides));
    std::printf("two prisms of %lld sides sharing a cap: joining %.3f s, volume %.6f (expected %.6f)\n",
                static_cast<long long>(sides), seconds, total, expected);
    // Neighbouring sides lie far less than the distance tolerance off each
    // other's plane, as rounding leaves faces in one plane: runs of them are
    // one face, which changes the volume by at most the tolerance times the
    // area (two prisms of height 1 and radius 1).
    double const area = 2.0 * (2.0 * M_PI + 2.0 * M_PI);
    checks.expect(std::abs(total - expected) <= zol::math::Epsilon::current().distance() * area, "prisms sharing a cap");
    return checks.exitStatus();
  }
  if (only == "offplane") {
    std::vector<std::int64_t> const sizes =
        argc > 3 ? std::vector<std::int64_t>{std::atoll(argv[3])} : std::vector<std::int64_t>{10'000, 100'000};
    for (std::int64_t const n : sizes) {
      auto const outline = horseshoe(n);
      double twiceArea = 0.0;
      for (std::size_t i = 0; i < outline.size(); ++i) {
        auto const& a = outline[i];
        auto const& b = outline[(i + 1) % outline.size()];
        twiceArea += a[0] * b[1] - a[1] * b[0];
      }
      double const area = 0.5 * std::abs(twiceArea);
      auto const cutStart = Clock::now();
      auto const triangles = zol::kx::geometrykernel::triangulation::triangulate({outline});
      double const cutSeconds = secondsSince(cutStart);
      auto const mesh = prismOffItsPlane(outline, outline.size() / 4);
      zol::assert::ScopedRecorder recorder;
      auto const [seconds, total] = timedJoin(*mesh, params);
      std::printf("prism over a horseshoe of %zu corners, a corner 1e-5 off its plane: the cap's cut %.3f s (%zu "
                  "triangles), joining %.3f s, volume %.6f (expected %.6f), %zu reports\n",
                  outline.size(), cutSeconds, triangles.size(), seconds, total, 0.3 * area, recorder.reports().size());
      std::fflush(stdout);
      checks.expect(triangles.size() + 2 == outline.size(), "horseshoe cut");
      checks.expect(std::abs(total - 0.3 * area) <= 1e-5 * area + 1e-6 * 2.0 * (area + 6.0), "prism off its plane");
    }
    return checks.exitStatus();
  }
  if (only == "holed") {
    std::vector<std::int64_t> const sizes =
        argc > 3 ? std::vector<std::int64_t>{std::atoll(argv[3])} : std::vector<std::int64_t>{10'000, 100'000};
    for (std::int64_t const n : sizes) {
      double expected = 0.0;
      auto const mesh = holedPrism(n, expected);
      zol::assert::ScopedRecorder recorder;
      auto const [seconds, total] = timedJoin(*mesh, params);
      std::printf("prism over a square of %lld corners with a round hole of %lld: joining %.3f s, volume %.9f "
                  "(expected %.9f), %zu reports\n",
                  static_cast<long long>(n / 4 * 4), static_cast<long long>(n / 2), seconds, total, expected,
                  recorder.reports().size());
      std::fflush(stdout);
      // Neighbouring sides of the hole lie far less than the distance
      // tolerance off each other's plane: runs of them are one face, which
      // changes the volume by at most the tolerance times the area.
      double const area = 2.0 * 4.0 + 0.3 * (8.0 + M_PI);
      checks.expect(std::abs(total - expected) <= zol::math::Epsilon::current().distance() * area, "prism with a hole");
    }
    return checks.exitStatus();
  }
  if (only == "nested") {
    int const count = argc > 3 ? std::atoi(argv[3]) : 3'000;
    for (bool const innerFirst : {false, true}) {
      double expected = 0.0;
      auto const mesh = nestedCubes(count, innerFirst, expected);
      auto const [seconds, total] = timedJoin(*mesh, params);
      std::printf("%d nested cubes, %s first: joining %.3f s, volume %.6f (expected %.6f)\n", count,
                  innerFirst ? "inner" : "outer", seconds, total, expected);
      checks.expect(benchchecks::near(total, expected), "nested cubes");
    }
    return checks.exitStatus();
  }
  if (only == "held") {
    auto const mesh = sphereAndBoxes(200, 2000);
    auto const [seconds, total] = timedJoin(*mesh, params);
    // Each box is closed and counts with its own volume, whether or not it
    // overlaps another.
    double const expected = sphereMeshVolume(200) + 2000 * 0.02 * 0.02 * 0.02;
    std::printf("sphere of %zu triangles and 2,000 boxes outside it: joining %.3f s, volume %.6f (expected %.6f)\n",
                static_cast<std::size_t>(mesh->numberOfFaces()), seconds, total, expected);
    checks.expect(benchchecks::near(total, expected), "sphere and boxes");
    return checks.exitStatus();
  }
  if (only == "soup") {
    struct Mesh {
      char const* name;
      std::shared_ptr<geometricmodel::KxTriangulatedFaceSet> mesh;
    };
    std::string const which = argc > 3 ? argv[3] : "";
    std::vector<Mesh> meshes;
    if (which != "fan") meshes.push_back({"9,999 triangles sharing a corner", sharedCornerSoup(9'999)});
    if (which != "corner") meshes.push_back({"open fan of 9,999 triangles", openFan(9'999)});
    std::vector<zol::kx::KxImplicitClippingTask::ClipObject> const opening{
        {boxSolid({1.5, -0.1, 1, 1, 0.4, 1}), zol::math::_3d::Matrix::identity()}};
    for (auto const& m : meshes) {
      zol::assert::ScopedRecorder recorder;
      auto const start = Clock::now();
      zol::kx::KxImplicitClippingTask const task(params, m.mesh, zol::math::_3d::Matrix::identity(), opening);
      auto const result = task.process();
      double const seconds = secondsSince(start);
      bool refused = false;
      for (auto const& report : recorder.reports())
        refused = refused || report.message == zol::kx::geometrykernel::texts::booleanTooComplex;
      std::printf("%s under one opening: %.3f s a drawing, %s, %zu reports\n", m.name, seconds,
                  refused ? "refused" : "not refused", recorder.reports().size());
      std::fflush(stdout);
      checks.expect(result != nullptr, m.name);
    }
    if (!which.empty()) return checks.exitStatus();
    // The cone: 0.18 high over a polygon of radius 1.4, less the part of the
    // opening's square within its base (the apex is cut off).
    std::int64_t const sides = 20'000;
    double const base = 0.5 * static_cast<double>(sides) * 1.4 * 1.4 * std::sin(2.0 * M_PI / static_cast<double>(sides));
    auto const start = Clock::now();
    double const drawn = clippedVolume(params, closedCone(sides), opening);
    double const seconds = secondsSince(start);
    std::printf("cone of %zu sides under one opening: %.3f s a drawing, volume %.6f (whole %.6f)\n",
                static_cast<std::size_t>(sides), seconds, drawn, base * 0.18 / 3.0);
    checks.expect(drawn > 0.0 && drawn < base * 0.18 / 3.0 * 0.999, "cone cut");
    auto const split = cutSplit(closedCone(sides)->ocRepresentation(params).front(),
                                opening.front().first->ocRepresentation(params), 1);
    printSplit("  one cut of it", split);
    // The drawn volume is measured from the drawn triangles, the cut's from
    // the kernel's faces: they may differ by the tolerance over the cone's
    // surface (its base and its side).
    double const surface = M_PI * 1.4 * 1.4 + M_PI * 1.4 * std::hypot(1.4, 0.18);
    checks.expect(std::abs(split.volume - drawn) <= zol::math::Epsilon::current().distance() * surface, "one cone cut");
    return checks.exitStatus();
  }
  if (only == "library") {
    print("library:", libraryRun(walls, params), "faces");
    return checks.exitStatus();
  }
  if (only == "direct") {
    print("direct:", directRun(walls, deflection), "triangles");
    return checks.exitStatus();
  }
  if (only == "boolean") {
    print("boolean:", booleanRun(walls, params), "faces");
    return checks.exitStatus();
  }
  Run const library = libraryRun(walls, params);
  Run const direct = directRun(walls, deflection);
  Run const chain = booleanRun(walls, params);
  std::printf("%d walls\n", walls);
  print("library:", library, "faces");
  print("direct:", direct, "triangles");
  print("boolean:", chain, "faces");
  std::printf("ratio library/direct: %.2f\n", library.seconds / direct.seconds);
  return checks.exitStatus();
}
