// Every result a cut draws passes one gate, whichever try or fallback made
// it: the cut of touching solids one at a time, the fuzzy-value tries and
// the last try at a fuzzy value a hundred times the distance tolerance are
// held to the same checks at the same tolerance bound as the first try. A
// layer or a sliver a try loses is refused there and the remaining tries
// run; a thin part the last try would merge is kept as it is or the result
// refused.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GeometryKernel/BooleanCut.h"
#include "CutCases.h"
#include "CutEndings.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "PlainCut.h"
#include "ShapeMeasures.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
using testsupport::boxMesh;
using testsupport::placementOf;
using Ending = testsupport::CutEnding;

/// A box mesh of triangles placed, as one shape.
TopoDS_Shape placedBox(zol::math::_3d::Point const& low, zol::math::_3d::Point const& high,
                       testsupport::Placement const& placement) {
  return testsupport::joinedShape(testsupport::placed(boxMesh(low, high), placement));
}

struct Slab {
  double y0, y1;
};

/// Layers [0, 4] x [y0, y1] x [0, 2] placed, each an argument of its own.
kernel::CutOperands layers(std::vector<Slab> const& slabs, testsupport::Placement const& placement) {
  kernel::CutOperands arguments;
  for (Slab const& slab : slabs) arguments.add(placedBox({0, slab.y0, 0}, {4, slab.y1, 2}, placement), std::nullopt);
  return arguments;
}

/// The cut here and in a worker: one verdict, each drawn result within
/// `bound` of `left` and unreported, each refusal reported once; the plain
/// kernel cut named where a refusal comes with a kernel cut that is right.
void expectRightOrRefused(kernel::CutOperands const& arguments, kernel::CutOperands const& tools, double left,
                          double bound) {
  Ending const here = testsupport::cutEnding(arguments, tools, false);
  Ending const apart = testsupport::cutEnding(arguments, tools, true);
  EXPECT_EQ(here.volume.has_value(), apart.volume.has_value())
      << "here: " << ::testing::PrintToString(here.reports)
      << ", in a worker: " << ::testing::PrintToString(apart.reports);
  for (Ending const* ending : {&here, &apart}) {
    SCOPED_TRACE(ending == &here ? "on the calling thread" : "in a worker");
    if (ending->volume) {
      EXPECT_NEAR(*ending->volume, left, bound);
      EXPECT_TRUE(ending->valid);
      EXPECT_TRUE(ending->reports.empty()) << ::testing::PrintToString(ending->reports);
    } else {
      EXPECT_EQ(ending->reports.size(), 1u) << ::testing::PrintToString(ending->reports);
    }
  }
}

}  // namespace

TEST(GeometryKernelCutGate, ALayerTheCutOfSolidsOneAtATimeLosesIsNeverDrawn) {
  // Four layers as four mesh arguments; a tool takes the back one whole
  // and a window runs through the rest. Cut one solid at a time, the
  // 20 mm front layer came out lost with no report (1.065 for 1.207): that
  // result is judged as any other, refused, and the fuzzy-value tries,
  // which cut it right, run after it.
  auto const placement = placementOf(gp_Dir(0.296811, -0.917057, 0.266288), 0.755606024,
                                     gp_Vec(41644.773, -56931.246, -59342.395), 1e-5);
  SCOPED_TRACE(placement.name);
  kernel::CutOperands const arguments = layers({{0, 0.02}, {0.02, 0.12}, {0.12, 0.17}, {0.17, 0.3}}, placement);
  kernel::CutOperands tools;
  tools.add(placedBox({-1, 0.17, -1}, {5, 0.4, 3}, placement), std::nullopt);
  tools.add(placedBox({1, -0.1, 0.5}, {1.9, 0.4, 1.5}, placement), std::nullopt);
  // The rounding moves each corner by up to 1e-5 over some 20 square
  // metres of faces: 1.065 and 1.207 lie far apart.
  expectRightOrRefused(arguments, tools, 4 * 0.17 * 2 - 0.9 * 0.17 * 1, 2e-4);
}

TEST(GeometryKernelCutGate, ASliverATryLosesIsNeverDrawn) {
  // Two mesh layers as two arguments less a tool leaving 0.1 mm of the
  // front one: 1.2008 left, 1.2000 where the sliver is lost.
  auto const placement = placementOf(gp_Dir(0.121735, 0.982091, 0.143799), 0.224915703,
                                     gp_Vec(-52520.987, -88449.107, 64098.423), 1e-5);
  SCOPED_TRACE(placement.name);
  kernel::CutOperands const arguments = layers({{0, 0.15}, {0.15, 0.3}}, placement);
  kernel::CutOperands tools;
  tools.add(placedBox({-1, 1e-4, -1}, {5, 0.15, 3}, placement), std::nullopt);
  expectRightOrRefused(arguments, tools, 4 * 2 * (1e-4 + 0.15), 2e-4);
}
