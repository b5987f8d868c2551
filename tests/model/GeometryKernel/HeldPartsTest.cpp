// A part of an argument cut one solid at a time is left out only where it
// truly lies inside another solid of the argument, sharing its material (a
// box resting on its holder's floor, which the holder's cut holds): a part
// filling its holder's cavity lies in no material of the holder, and is
// cut and kept, however a ray from a point inside it passes by the
// cavity's edges. Turned about any axis, moved far and rounded; volumes
// against their closed forms.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <BRepCheck_Analyzer.hxx>
#include <TopExp_Explorer.hxx>

#include "CutCases.h"
#include "GeometryKernel/BooleanCut.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "PlainCut.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
namespace _3d = zol::math::_3d;
using testsupport::operator+;

/// An axis-aligned box of the local frame.
struct Block {
  _3d::Point l, h;
  double volume() const { return (h.x - l.x) * (h.y - l.y) * (h.z - l.z); }
  double area() const {
    double const x = h.x - l.x, y = h.y - l.y, z = h.z - l.z;
    return 2 * (x * y + y * z + z * x);
  }
};

/// What box `b` takes of box `a`.
double overlap(Block const& a, Block const& b) {
  auto const along = [](double a0, double a1, double b0, double b1) {
    return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
  };
  return along(a.l.x, a.h.x, b.l.x, b.h.x) * along(a.l.y, a.h.y, b.l.y, b.h.y) * along(a.l.z, a.h.z, b.l.z, b.h.z);
}

/// A box as 12 triangles or 6 quadrilaterals.
testsupport::Polygons mesh(Block const& box, bool triangles) {
  return triangles ? testsupport::boxTriangles(box.l, box.h)
                   : testsupport::polygonsOf(testsupport::boxQuads(box.l, box.h));
}

}  // namespace

TEST(GeometryKernelHeldParts, CutOneSolidAtATimeAPartIsLeftOutOnlyWhereItLiesInItsHoldersMaterial) {
  // The cube [0, 3]^3 as one mesh with its parts, less an opening through
  // it: with a cavity [1, 2]^3 and a part filling it, the opening [1.4,
  // 1.6] x [-1, 4] x [1.4, 1.6] through both (the part kept, cut: 26.88);
  // with a cavity [0.8, 2.2] x [0.8, 2.2] x [1, 2.5] and the part [1, 2]^3
  // resting on its floor, the same opening through both (the part kept,
  // cut); with the box [1, 2] x [1, 2] x [0, 1] resting on the cube's
  // floor, the opening [1.2, 1.8] x [-1, 4] x [1.2, 1.8] above it (the box
  // lies in the cube's material and is left out: 25.92). Each mesh of
  // triangles or quadrilaterals, turned about any axis, moved up to 1e5 or
  // 1e6, rounded to 1e-6 or 1e-5.
  struct Shape {
    char const* name;
    Block cube;
    std::vector<Block> cavities, parts;
    Block opening;
  };
  Block const cube{{0, 0, 0}, {3, 3, 3}};
  Shape const shapes[] = {
      {"a part filling its holder's cavity",
       cube,
       {{{1, 1, 1}, {2, 2, 2}}},
       {{{1, 1, 1}, {2, 2, 2}}},
       {{1.4, -1, 1.4}, {1.6, 4, 1.6}}},
      {"a part resting on its holder's cavity's floor",
       cube,
       {{{0.8, 0.8, 1}, {2.2, 2.2, 2.5}}},
       {{{1, 1, 1}, {2, 2, 2}}},
       {{1.4, -1, 1.4}, {1.6, 4, 1.6}}},
      {"a part resting on its holder's floor", cube, {}, {{{1, 1, 0}, {2, 2, 1}}}, {{1.2, -1, 1.2}, {1.8, 4, 1.8}}},
  };
  std::uint64_t const seed = testsupport::testSeed(20271231);
  auto const only = testsupport::testCase();
  for (Shape const& shape : shapes) {
    SCOPED_TRACE(shape.name);
    // What a right cut leaves, in closed form: the holder's material less
    // the opening's part of it, and each part lying in a cavity less the
    // opening's part of it; a part lying in the holder's material counts
    // once, as the holder holds it.
    double right = shape.cube.volume() - overlap(shape.cube, shape.opening), area = shape.cube.area();
    for (Block const& cavity : shape.cavities) {
      right -= cavity.volume() - overlap(cavity, shape.opening);
      area += cavity.area();
    }
    for (Block const& part : shape.parts) {
      if (!shape.cavities.empty()) right += part.volume() - overlap(part, shape.opening);
      area += part.area();
    }
    area += shape.opening.area();
    for (std::uint64_t index = 0; index < 24; ++index) {
      if (only && *only != index) continue;
      testsupport::Draws draws(seed, index);
      double const grid = index % 2 == 0 ? 1e-6 : 1e-5;
      auto const placement = testsupport::randomPlacement(draws, index % 4 < 2 ? 1e5 : 1e6, grid);
      bool const triangles = draws.coin();
      SCOPED_TRACE("case " + std::to_string(index) + ", seed " + std::to_string(seed) + ": " + placement.name +
                   (triangles ? ", triangles" : ", quadrilaterals"));
      testsupport::Polygons argument = mesh(shape.cube, triangles);
      for (Block const& cavity : shape.cavities) argument = argument + testsupport::reversed(mesh(cavity, triangles));
      for (Block const& part : shape.parts) argument = argument + mesh(part, triangles);
      kernel::CutOperands arguments, tools;
      ASSERT_TRUE(arguments.add(testsupport::joinedShape(testsupport::placed(argument, placement)), std::nullopt));
      ASSERT_TRUE(tools.add(testsupport::joinedShape(testsupport::placed(mesh(shape.opening, triangles), placement)),
                            std::nullopt));
      std::vector<TopoDS_Shape> solids;
      for (TopExp_Explorer solid(arguments.shapes.front(), TopAbs_SOLID); solid.More(); solid.Next())
        solids.push_back(solid.Current());
      ASSERT_EQ(solids.size(), 1 + shape.parts.size());
      // Rounding moves each corner up to half the grid along each axis, and
      // each face with them.
      double const within = 0.5 * std::sqrt(3.0) * grid * area;
      // The holder and each part as joined, before any cut: the holder its
      // material, each part whole.
      double material = shape.cube.volume();
      for (Block const& cavity : shape.cavities) material -= cavity.volume();
      ASSERT_NEAR(testsupport::volumeOf(solids.front()) + testsupport::volumeOf(solids.back()),
                  material + shape.parts.front().volume(), within);
      for (TopoDS_Shape const& solid : solids) ASSERT_GT(testsupport::volumeOf(solid), 0.5);
      kernel::BooleanOptions options = kernel::cutOptions(arguments, tools);
      options.budget = std::chrono::milliseconds::max();
      zol::assert::ScopedRecorder const recorder;
      TopoDS_Shape const apart = kernel::cutSolidBySolid(arguments, tools, options);
      if (apart.IsNull()) {
        // A refusal only where the kernel's own cut of a solid alone is
        // invalid or the solids' plain cuts do not add up to the right cut
        // (the holder's alone, where the part lies in its material).
        EXPECT_EQ(recorder.reports().size(), 1u);
        bool valid = true;
        double plain = 0.0, largest = 0.0;
        for (TopoDS_Shape const& solid : solids) {
          TopoDS_Shape const cut = testsupport::kernelCut({solid}, tools.shapes);
          valid = valid && !cut.IsNull() && BRepCheck_Analyzer(cut).IsValid();
          double const volume = cut.IsNull() ? 0.0 : testsupport::volumeOf(cut);
          plain += volume;
          largest = std::max(largest, volume);
        }
        EXPECT_FALSE(valid && std::abs((shape.cavities.empty() ? largest : plain) - right) <= within)
            << "a right cut refused: " << recorder.reports().front().message;
        continue;
      }
      EXPECT_NEAR(testsupport::volumeOf(apart), right, within);
      EXPECT_TRUE(recorder.reports().empty());
    }
  }
}
