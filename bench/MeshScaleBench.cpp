// Times the meshing of one curved solid at growing sizes, as the same model
// would be in metres, millimetres or a unit far smaller:
//
//   build/bench/mesh_scale_bench [repeats]   (default 5)
//
// The solid is a circle of radius r extruded by 3 r, made through the library's
// IFC objects, turned into kernel shapes and meshed into face sets with a
// length tolerance of 0.01. It prints, per radius, the mean time of one
// conversion and the number of triangles; both stay flat once the shape is
// large against the tolerance, because the mesh never goes finer than a fixed
// share of the shape's size.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "../tests/model/ExtrudedItems.h"
#include "BenchChecks.h"
#include "KxParams.h"
#include "Resource/Geometric Model/KxExtrudedAreaSolid.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Profile/KxCircleProfileDef.h"
#include "zol/Core/Math/CurveDiscretization.h"

namespace {

namespace gm = zol::kx::resource::geometricmodel;

std::shared_ptr<gm::KxExtrudedAreaSolid> cylinder(double radius) {
  auto circle = std::make_shared<zol::kx::resource::profile::KxCircleProfileDef>();
  circle->setRadius(radius);
  return testsupport::extrusion(circle, {0, 0, 1}, 3 * radius);
}

}  // namespace

int main(int argc, char** argv) {
  int const repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  zol::math::CurveDiscretization const discretization{0.01, 8, 64};
  zol::kx::KxParams const params(discretization);
  benchchecks::Checks checks;
  std::printf("%12s %14s %10s\n", "radius", "ms per solid", "triangles");
  for (double radius : {1.0, 1e2, 1e3, 1e4, 1e5, 1e6, 1e8}) {
    auto const solid = cylinder(radius);
    std::size_t triangles = 0;
    auto const start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) {
      triangles = 0;
      auto const sets = gm::KxPolygonalFaceSet::getFaceSetsFromShapes(solid->ocRepresentation(params), discretization);
      for (auto const& set : sets)
        for (auto const& face : set.faces) triangles += face.outer.size() < 3 ? 0 : face.outer.size() - 2;
    }
    double const ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / repeats;
    std::printf("%12g %14.2f %10zu\n", radius, ms, triangles);
    checks.expect(triangles > 0, "a meshed solid at every radius");
  }
  return checks.exitStatus();
}
