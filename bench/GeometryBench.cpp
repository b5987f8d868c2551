// Times the conversion of a closed shell into a solid through the kernel and
// the drawing of curves:
//
//   build/bench/geometry_bench [cells]   (default 16)
//
// Shell: the surface of a cube of side `cells`, each side cut into cells x
// cells unit squares whose corners are shared point objects, so that
// neighbouring faces share kernel edges through the conversion's cache. It
// prints the face count, the time of the conversion (faces, sewing, healing,
// solid) and the volume, which must be cells^3.
// Curves: 10000 circles of growing radius discretised as 3D points; it prints
// the time and the number of points.
//
//   build/bench/geometry_bench sphere [deflection] [occ|scan]   (default 0.0001)
//
// Sphere: a unit sphere tessellated into face sets by the library; with `occ`
// only meshed by Open CASCADE (the yardstick); with `scan` meshed twice and its
// nodes merged by scanning every point kept so far, as the library did before
// its points were merged through a grid. Every mode meshes at the deflection
// the library meshes with: the one asked for, but not finer than its floor for
// the sphere's size (about 3.5e-4 for the unit sphere). It prints that
// deflection, the time, the number of points the mode keeps and the number of
// nodes of the kernel's meshing (the library merges the nodes that faces
// share). Compare the modes with farm-bench --vs.

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include <BRepGProp.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>

#include "BenchChecks.h"
#include "GeometryKernel/GeometryChecks.h"
#include "KxParams.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCircle.h"
#include "Resource/Topology/KxClosedShell.h"
#include "Resource/Topology/KxFace.h"
#include "Resource/Topology/KxFaceOuterBound.h"
#include "Resource/Topology/KxPolyLoop.h"
#include "zol/Core/Math/Epsilon.h"

namespace {

using namespace zol::kx;
using namespace zol::kx::resource;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::shared_ptr<topology::KxClosedShell> cubeShell(int cells) {
  std::map<std::array<int, 3>, std::shared_ptr<geometry::KxCartesianPoint>> points;
  auto const pointAt = [&](std::array<int, 3> at) {
    auto& point = points[at];
    if (!point) point = std::make_shared<geometry::KxCartesianPoint>(zol::math::_3d::Point{double(at[0]), double(at[1]), double(at[2])});
    return point;
  };
  std::vector<std::shared_ptr<topology::KxFace>> faces;
  for (int axis = 0; axis < 3; ++axis) {
    // b x c = axis, so (b, c) counter-clockwise seen from outside the +axis side.
    int const b = (axis + 1) % 3;
    int const c = (axis + 2) % 3;
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
          std::array<std::array<int, 2>, 4> corners{{{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}}};
          std::vector<std::shared_ptr<geometry::KxCartesianPoint>> loop;
          for (auto const& corner : corners) {
            std::array<int, 3> at{};
            at[axis] = side * cells;
            at[b] = corner[0];
            at[c] = corner[1];
            loop.push_back(pointAt(at));
          }
          if (side == 0) std::swap(loop[1], loop[3]);
          auto polyLoop = std::make_shared<topology::KxPolyLoop>();
          polyLoop->setPolygon(std::move(loop));
          auto bound = std::make_shared<topology::KxFaceOuterBound>();
          bound->setBound(polyLoop);
          bound->setOrientation(true);
          auto face = std::make_shared<topology::KxFace>();
          face->setBounds({bound});
          faces.push_back(std::move(face));
        }
  }
  auto shell = std::make_shared<topology::KxClosedShell>();
  shell->setCfsFaces(std::move(faces));
  return shell;
}

/// The nodes of the kernel's meshing of every face of the shape.
std::size_t kernelNodes(TopoDS_Shape const& shape) {
  std::size_t nodes = 0;
  for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
    TopLoc_Location location;
    auto const triangulation = BRep_Tool::Triangulation(TopoDS::Face(faces.Current()), location);
    if (!triangulation.IsNull()) nodes += static_cast<std::size_t>(triangulation->NbNodes());
  }
  return nodes;
}

/// The former merging: every node compared with every point kept so far.
std::size_t scannedSpherePoints(TopoDS_Shape const& ball, double deflection) {
  BRepMesh_IncrementalMesh mesh(ball, deflection, false, 0.5, false);
  mesh.Perform();
  double const tolerance = zol::math::Epsilon::current().point();
  std::vector<gp_Pnt> kept;
  for (TopExp_Explorer faces(ball, TopAbs_FACE); faces.More(); faces.Next()) {
    TopLoc_Location location;
    auto const triangulation = BRep_Tool::Triangulation(TopoDS::Face(faces.Current()), location);
    if (triangulation.IsNull()) continue;
    for (Standard_Integer t = 1; t <= triangulation->NbTriangles(); ++t) {
      Standard_Integer corners[3];
      triangulation->Triangle(t).Get(corners[0], corners[1], corners[2]);
      for (Standard_Integer node : corners) {
        gp_Pnt const p = triangulation->Node(node).Transformed(location.Transformation());
        bool found = false;
        for (auto const& q : kept)
          if (std::abs(q.X() - p.X()) <= tolerance && std::abs(q.Y() - p.Y()) <= tolerance &&
              std::abs(q.Z() - p.Z()) <= tolerance) {
            found = true;
            break;
          }
        if (!found) kept.push_back(p);
      }
    }
  }
  return kept.size();
}

int sphere(double requested, char const* mode) {
  TopoDS_Shape const ball = BRepPrimAPI_MakeSphere(1.0).Shape();
  bool const kernelOnly = std::strcmp(mode, "occ") == 0;
  bool const scan = std::strcmp(mode, "scan") == 0;
  double const deflection = geometrykernel::meshDeflection(ball, requested);
  auto const start = Clock::now();
  std::size_t points = 0;
  if (scan) {
    points = scannedSpherePoints(ball, deflection);
  } else if (kernelOnly) {
    BRepMesh_IncrementalMesh mesh(ball, deflection, false, 0.5, false);
    points = kernelNodes(ball);
  } else {
    zol::math::CurveDiscretization const discretization{requested, 8, 256};
    for (auto const& faceSet : geometricmodel::KxPolygonalFaceSet::getFaceSetsFromShapes({ball}, discretization))
      points += faceSet.points.size();
  }
  double const seconds = secondsSince(start);
  std::printf("sphere (%s): deflection %g (asked %g), %zu points, %zu kernel nodes, in %.3f s\n",
              scan ? "former scan" : kernelOnly ? "kernel meshing" : "library", deflection, requested, points,
              kernelNodes(ball), seconds);
  benchchecks::Checks checks;
  checks.expect(points > 0, "a meshed sphere");
  return checks.exitStatus();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "sphere") == 0)
    return sphere(argc > 2 ? std::atof(argv[2]) : 0.0001, argc > 3 ? argv[3] : "");
  int const cells = argc > 1 ? std::atoi(argv[1]) : 16;
  KxParams const params(zol::math::CurveDiscretization{0.001, 8, 256});

  auto const shell = cubeShell(cells);
  auto start = Clock::now();
  auto const shapes = shell->ocRepresentation(params);
  double const seconds = secondsSince(start);
  double volume = 0.0;
  for (auto const& shape : shapes) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(shape, props);
    volume += props.Mass();
  }
  std::printf("shell: %zu faces made a solid in %.3f s, volume %.6f (expected %d)\n", shell->CfsFaces().size(),
              seconds, volume, cells * cells * cells);
  benchchecks::Checks checks;
  checks.expect(benchchecks::near(volume, cells * cells * cells), "the shell's volume");

  std::vector<std::shared_ptr<geometry::KxCircle>> circles;
  for (int i = 0; i < 10000; ++i) {
    auto circle = std::make_shared<geometry::KxCircle>();
    circle->setRadius(0.01 * (i + 1));
    circle->setPosition(geometry::KxAxis2Placement(std::make_shared<geometry::KxAxis2Placement3D>(zol::math::_3d::Matrix::identity())));
    circles.push_back(std::move(circle));
  }
  start = Clock::now();
  std::size_t pointCount = 0;
  for (auto const& circle : circles) pointCount += circle->curveGet(params, std::nullopt, std::nullopt, false).size();
  std::printf("circles: 10000 discretised in %.3f s, %zu points\n", secondsSince(start), pointCount);
  checks.expect(pointCount >= 3 * circles.size(), "a polygon of three points at least per circle");
  return checks.exitStatus();
}
