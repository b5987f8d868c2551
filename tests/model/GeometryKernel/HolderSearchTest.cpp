// The search, among the closed parts of joined polygons, for the part that
// holds each: what one part's search costs leaves the others placed.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/Sewing.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace _3d = zol::math::_3d;
using namespace zol::kx;
using Polygons = std::vector<geometrykernel::PolygonLoops>;

/// The box from `l` to `h` as six quadrilaterals facing outwards (or
/// inwards), each side cut in `cuts`: each face has 4 * `cuts` corners.
Polygons box(_3d::Point l, _3d::Point h, bool inwards = false, int cuts = 1) {
  // Corners numbered by bits: 1 for high x, 2 for high y, 4 for high z.
  static constexpr int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                      {1, 3, 7, 5}, {3, 2, 6, 7}, {2, 0, 4, 6}};
  auto const corner = [&](int c) { return _3d::Point{c & 1 ? h.x : l.x, c & 2 ? h.y : l.y, c & 4 ? h.z : l.z}; };
  Polygons polygons;
  for (auto const& face : faces) {
    std::vector<_3d::Point> loop;
    for (int side = 0; side < 4; ++side) {
      _3d::Point const a = corner(face[side]), b = corner(face[(side + 1) % 4]);
      for (int i = 0; i < cuts; ++i) {
        double const t = static_cast<double>(i) / cuts;
        loop.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)});
      }
    }
    if (inwards) std::reverse(loop.begin(), loop.end());
    polygons.push_back({loop});
  }
  return polygons;
}

}  // namespace

TEST(HolderSearch, ACavityIsPlacedHoweverMuchThePartsGivenBeforeItSpent) {
  // A solid with two cavities, one above the other. The lower one holds a
  // block whose faces have 10,000 corners each, and the block 1,000 small
  // boxes along its diagonal: each small box's ray meets the block's faces,
  // and the search pays for the corners of every face a ray meets. The upper
  // cavity's ray finds the lower one beside it at once, so both have the
  // solid as holder; a ray walking on through the lower cavity would meet the
  // block. The upper cavity has its own share of the bound, whatever the small
  // boxes given before it spent: it is the solid's void, not a solid of its
  // own. (The block comes last, so that what it leaves unspent of its large
  // share does not pass on to the cavity; the solid is wide, so that the
  // lower cavity covers few columns of the search's grids.)
  Polygons polygons;
  auto const add = [&](Polygons const& part) { polygons.insert(polygons.end(), part.begin(), part.end()); };
  add(box({-10, -10, -2}, {14, 14, 9}));
  add(box({-1, -1, -1}, {5, 5, 5}, true));
  int const boxes = 1000;
  for (int i = 0; i < boxes; ++i) {
    double const t = 0.2 + 3.6 * i / (boxes - 1.0);
    add(box({t, t, t}, {t + 0.001, t + 0.001, t + 0.001}));
  }
  // The upper cavity: its first face, which its ray leaves from, looks down.
  add(box({1.5, 1.5, 6}, {2.5, 2.5, 7}, true));
  add(box({0, 0, 0}, {4, 4, 4}, false, 2500));

  zol::assert::ScopedRecorder const recorder;
  TopoDS_Shape const shape = geometrykernel::shapeFromPolygons(polygons, reports::geometrychecks::tessellation);
  EXPECT_TRUE(recorder.reports().empty());
  int solids = 0;
  double volume = 0.0;
  for (TopExp_Explorer e(shape, TopAbs_SOLID); e.More(); e.Next()) {
    ++solids;
    GProp_GProps properties;
    BRepGProp::VolumeProperties(e.Current(), properties);
    volume += properties.Mass();
  }
  // The solid with its two voids, the block and the small boxes.
  EXPECT_EQ(solids, 2 + boxes);
  EXPECT_NEAR(volume, 24 * 24 * 11 - 6 * 6 * 6 - 1 + 64 + boxes * 1e-9, 1e-6);
}
