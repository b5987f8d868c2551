// Times walls with openings, made and tessellated through the library's IFC
// objects and through the same Open CASCADE calls written directly:
//
//   build/bench/wall_bench [walls]   (default 300)
//
// Each wall is a rectangle 5 x 0.2 extruded 3 up; a door (1 x 2.1) and a
// window (1.2 x 1) are cut from it one after the other, and the result is
// meshed into face sets. The library path builds a profile, extruded solids
// and a chain of two boolean differences and asks for its kernel shapes and
// their face sets; the direct path makes the prisms, cuts and meshes them
// itself. It prints both times, their ratio and the volumes, which must agree.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <BOPAlgo_BOP.hxx>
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

#include "KxParams.h"
#include "Resource/Geometric Model/KxBooleanResult.h"
#include "Resource/Geometric Model/KxExtrudedAreaSolid.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometric Model/KxSolidModel.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Profile/KxRectangleProfileDef.h"
#include "zol/Core/Math/Epsilon.h"

namespace {

using namespace zol::kx::resource;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

/// A box given by its lower corner and its sizes: the wall and its openings.
struct Block {
  double x, y, z, dx, dy, dz;
};

double const fuzzy = std::min(0.001, zol::math::Epsilon::current().point());

std::vector<Block> wallAndOpenings(int index) {
  double const y = 3.0 * index;
  return {{0.0, y, 0.0, 5.0, 0.2, 3.0}, {1.0, y - 0.1, 0.0, 1.0, 0.4, 2.1}, {3.0, y - 0.1, 1.0, 1.2, 0.4, 1.0}};
}

// --- Through the library -------------------------------------------------------------

std::shared_ptr<geometricmodel::KxExtrudedAreaSolid> extrusion(Block const& b) {
  auto profile = std::make_shared<profile::KxRectangleProfileDef>();
  profile->setXDim(b.dx);
  profile->setYDim(b.dy);
  profile->setPosition(std::make_shared<geometry::KxAxis2Placement2D>(zol::math::_2d::Point{b.dx / 2, b.dy / 2}));
  auto solid = std::make_shared<geometricmodel::KxExtrudedAreaSolid>();
  solid->setSweptArea(profile);
  solid->setPosition(std::make_shared<geometry::KxAxis2Placement3D>(
      zol::math::_3d::Matrix({b.x, b.y, b.z}, {1, 0, 0}, {0, 0, 1})));
  solid->setExtrudedDirection(std::make_shared<geometry::KxDirection>(zol::math::_3d::Vector{0, 0, 1}));
  solid->setDepth(b.dz);
  return solid;
}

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
  auto const door = difference(Solid(extrusion(blocks[0])), Solid(extrusion(blocks[1])));
  return difference(door, Solid(extrusion(blocks[2])));
}

// --- Directly ----------------------------------------------------------------------------

TopoDS_Shape prism(Block const& b) {
  BRepBuilderAPI_MakePolygon polygon(gp_Pnt(b.x, b.y, b.z), gp_Pnt(b.x + b.dx, b.y, b.z),
                                     gp_Pnt(b.x + b.dx, b.y + b.dy, b.z), gp_Pnt(b.x, b.y + b.dy, b.z), true);
  BRepBuilderAPI_MakeFace face(polygon.Wire(), true);
  return BRepPrimAPI_MakePrism(face.Face(), gp_Vec(0, 0, b.dz)).Shape();
}

TopoDS_Shape directWall(int index) {
  auto const blocks = wallAndOpenings(index);
  TopoDS_Shape shape = prism(blocks[0]);
  for (std::size_t i = 1; i < blocks.size(); ++i) {
    BOPAlgo_BOP cut;
    cut.SetOperation(BOPAlgo_CUT);
    cut.SetFuzzyValue(fuzzy);
    cut.AddArgument(shape);
    cut.AddTool(prism(blocks[i]));
    cut.Perform();
    if (!cut.HasErrors()) shape = cut.Shape();
  }
  return shape;
}

/// Meshes the shape and gathers its triangles as points and index triples.
std::size_t directTriangles(TopoDS_Shape const& shape, double deflection) {
  BRepMesh_IncrementalMesh mesh(shape, deflection, false, 0.5, false);
  mesh.Perform();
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

}  // namespace

int main(int argc, char** argv) {
  int const walls = argc > 1 ? std::atoi(argv[1]) : 300;
  zol::kx::KxParams const params(zol::math::CurveDiscretization{0.001, 8, 256});
  double const deflection = params.curveDiscretization().lengthTolerance();

  auto start = Clock::now();
  double libraryVolume = 0.0;
  std::size_t libraryFaces = 0;
  for (int i = 0; i < walls; ++i) {
    auto const wall = libraryWall(i);
    auto const shapes = wall->ocRepresentation(params);
    for (auto const& shape : shapes) libraryVolume += volume(shape);
    for (auto const& faceSet : geometricmodel::KxPolygonalFaceSet::getFaceSetsFromShapes(shapes, params.curveDiscretization()))
      libraryFaces += faceSet.faces.size();
  }
  double const librarySeconds = secondsSince(start);

  start = Clock::now();
  double directVolume = 0.0;
  std::size_t directFaces = 0;
  for (int i = 0; i < walls; ++i) {
    TopoDS_Shape const shape = directWall(i);
    directVolume += volume(shape);
    directFaces += directTriangles(shape, deflection);
  }
  double const directSeconds = secondsSince(start);

  double const expected = walls * (5.0 * 0.2 * 3.0 - 1.0 * 0.2 * 2.1 - 1.2 * 0.2 * 1.0);
  std::printf("%d walls, volume %.6f (library) %.6f (direct) %.6f (expected)\n", walls, libraryVolume, directVolume,
              expected);
  std::printf("library: %.3f s, %zu faces\ndirect:  %.3f s, %zu triangles\nratio library/direct: %.2f\n",
              librarySeconds, libraryFaces, directSeconds, directFaces, librarySeconds / directSeconds);
  return 0;
}
