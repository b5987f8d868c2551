// Placing a boundary wire, built in the local coordinates of a plane, by the
// plane's placement matrix.

#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "HelperFunctionsOC.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/3D/Matrix3D.h"

using zol::assert::ScopedRecorder;
namespace _3d = zol::math::_3d;

namespace {

// The final true closes the polygon with an edge from (0, 1, 0) back to the origin, so the wire
// has three edges and lies in the plane z = 0.
TopoDS_Wire unitTriangle() {
  return BRepBuilderAPI_MakePolygon(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0), gp_Pnt(0, 1, 0), true).Wire();
}

// The explorer reaches a vertex through each edge that uses it, so the closed triangle gives six
// entries, not three. BRep_Tool::Pnt applies the location a vertex carries in the shape, which is
// why a moved wire reads back in its new coordinates.
std::vector<std::array<double, 3>> vertices(TopoDS_Shape const& shape) {
  std::vector<std::array<double, 3>> points;
  for (TopExp_Explorer explorer(shape, TopAbs_VERTEX); explorer.More(); explorer.Next()) {
    gp_Pnt const p = BRep_Tool::Pnt(TopoDS::Vertex(explorer.Current()));
    points.push_back({p.X(), p.Y(), p.Z()});
  }
  return points;
}

// Compares by position, so both lists must come from walks over the same topology. The size check
// guards the indexing; when it fails, it leaves this helper but not the calling test.
void expectNear(std::vector<std::array<double, 3>> const& actual, std::vector<std::array<double, 3>> const& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i)
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(actual[i][k], expected[i][k], 1e-12) << i << "," << k;
}

}  // namespace

TEST(BoundaryWirePlacement, TheWireEndsInTheFrameOfThePlacement) {
  // Origin (1, 2, 3), x along global y, z along global z: local (x, y) goes to (1 - y, 2 + x, 3).
  _3d::Matrix const placement(_3d::Point{1, 2, 3}, _3d::Vector{0, 2, 0}, _3d::Vector{0, 0, 5});
  TopoDS_Wire wire = unitTriangle();
  // Read before the call, because the transformation changes the wire in place. By the mapping
  // above, (1, 0, 0) should arrive at (1, 3, 3) and (0, 1, 0) at (0, 2, 3); the axis lengths 2 and
  // 5 must not scale anything.
  auto const local = vertices(wire);
  std::vector<std::array<double, 3>> expected;
  for (auto const& p : local) expected.push_back({1 - p[1], 2 + p[0], 3});

  ScopedRecorder recorder;
  zol::kx::transformOpenCascadeShape(wire, placement);
  expectNear(vertices(wire), expected);
  EXPECT_TRUE(recorder.reports().empty());
}

TEST(BoundaryWirePlacement, IdentityLeavesTheLocationAndAMirrorIsKept) {
  ScopedRecorder recorder;
  TopoDS_Wire wire = unitTriangle();
  zol::kx::transformOpenCascadeShape(wire, _3d::Matrix::identity());
  EXPECT_TRUE(wire.Location().IsIdentity());

  // y reversed, origin (4, 5, 6): local (x, y) goes to (4 + x, 5 - y, 6).
  auto const local = vertices(wire);
  std::vector<std::array<double, 3>> expected;
  for (auto const& p : local) expected.push_back({4 + p[0], 5 - p[1], 6});
  // The twelve numbers are the x, y and z axes followed by the origin. Local (0, 1, 0) therefore
  // goes to (4, 4, 6).
  _3d::Matrix const mirror(std::array<double, 12>{1, 0, 0, 0, -1, 0, 0, 0, 1, 4, 5, 6});
  ASSERT_TRUE(mirror.isMirror());
  zol::kx::transformOpenCascadeShape(wire, mirror);
  expectNear(vertices(wire), expected);
  EXPECT_TRUE(recorder.reports().empty());
}

TEST(BoundaryWirePlacement, AMirroringAxisSystemIsLeftHanded) {
  _3d::Matrix const mirror(std::array<double, 12>{1, 0, 0, 0, -1, 0, 0, 0, 1, 0, 0, 0});
  // Direct() tells a right-handed system from a left-handed one. With y reversed, x cross y points
  // along -z, so the handedness has to survive the conversion instead of being straightened out.
  EXPECT_FALSE(zol::kx::createGpAx3(mirror).Direct());
  EXPECT_TRUE(zol::kx::createGpAx3(_3d::Matrix::identity()).Direct());
}

TEST(BoundaryWirePlacement, ADegenerateMatrixIsReportedAndTheWireStays) {
  // A zero z axis and an x axis along z: the kernel cannot build an axis system from either.
  for (auto const& degenerate : {std::array<double, 12>{1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 2, 3},
                                 std::array<double, 12>{0, 0, 1, 0, 1, 0, 0, 0, 1, 1, 2, 3}}) {
    TopoDS_Wire wire = unitTriangle();
    auto const before = vertices(wire);
    // A recorder for each matrix keeps the count of one report per refused call.
    ScopedRecorder recorder;
    zol::kx::transformOpenCascadeShape(wire, _3d::Matrix(degenerate));
    expectNear(vertices(wire), before);
    ASSERT_EQ(recorder.reports().size(), 1u);
    EXPECT_EQ(recorder.reports()[0].message, "Could not perform OpenCascade Move operation");
  }
}
