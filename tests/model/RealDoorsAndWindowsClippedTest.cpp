// Doors and windows of real models, each one closed face set of touching
// parts, clipped by an opening that takes their lower half as the geometry
// processor clips a product: the face set placed where the product stands,
// the opening in the model's coordinates. What is left is drawn with nothing
// reported, in either winding of the faces.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <BRepPrimAPI_MakeBox.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include "FaceSetMeasures.h"
#include "GeometryKernel/EnclosedVolume.h"
#include "GeometryKernel/RealDoorAndWindow.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "KxComplexGeometryTask.h"
#include "KxParams.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometric Model/KxIndexedPolygonalFace.h"
#include "Resource/Geometric Model/KxIndexedPolygonalFaceWithVoids.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "TestShapeItem.h"
#include "zol/Core/Assert/Assert.h"

namespace {

using namespace zol::kx;
namespace gm = resource::geometricmodel;
namespace _3d = zol::math::_3d;

/// The face set as its file gives it; `reversed`: each loop run the other
/// way round from its first corner.
std::shared_ptr<gm::KxPolygonalFaceSet> faceSetOf(testsupport::FaceSet const& given, bool reversed) {
  auto list = std::make_shared<gm::KxCartesianPointList3D>();
  std::vector<_3d::Point> points;
  for (auto const& p : given.points) points.push_back({p[0], p[1], p[2]});
  list->setCoordList(std::move(points));
  auto const indices = [&](std::vector<int> const& loop) {
    std::vector<std::int64_t> out(loop.begin(), loop.end());
    if (reversed) std::reverse(out.begin() + 1, out.end());
    return out;
  };
  std::vector<std::shared_ptr<gm::KxIndexedPolygonalFace>> faces;
  for (auto const& polygon : given.polygons) {
    if (polygon.size() == 1) {
      auto face = std::make_shared<gm::KxIndexedPolygonalFace>();
      face->setCoordIndex(indices(polygon.front()));
      faces.push_back(face);
      continue;
    }
    auto face = std::make_shared<gm::KxIndexedPolygonalFaceWithVoids>();
    face->setCoordIndex(indices(polygon.front()));
    std::vector<std::vector<std::int64_t>> holes;
    for (std::size_t h = 1; h < polygon.size(); ++h) holes.push_back(indices(polygon[h]));
    face->setInnerCoordIndices(std::move(holes));
    faces.push_back(face);
  }
  auto set = std::make_shared<gm::KxPolygonalFaceSet>();
  set->setCoordinates(list);
  set->setClosed(true);
  set->setFaces(faces);
  return set;
}

/// The placement as the processor takes a product's: its origin, x axis and
/// z axis in the model.
_3d::Matrix matrixOf(gp_Trsf const& placement) {
  gp_Pnt const origin = gp_Pnt(0, 0, 0).Transformed(placement);
  gp_Vec const x = gp_Vec(1, 0, 0).Transformed(placement), z = gp_Vec(0, 0, 1).Transformed(placement);
  return {{origin.X(), origin.Y(), origin.Z()}, {x.X(), x.Y(), x.Z()}, {z.X(), z.Y(), z.Z()}};
}

TEST(RealDoorsAndWindowsClipped, TheOpeningTakesTheLowerHalfWithNothingReportedInEitherWinding) {
  struct Case {
    std::string name;
    testsupport::FaceSet const& faceSet;
    bool reversed;
    gp_Trsf placement;
    testsupport::Opening opening;
    double left, tolerance;
  };
  using namespace testsupport;
  // The window's corners were rounded to 1e-5 after it was turned.
  Case const cases[] = {
      {"the door as given", door2740, false, door2740Placement, door2740Opening, door2740CutVolume, 1e-8},
      {"the door wound the other way", door2740, true, door2740Placement, door2740Opening, door2740CutVolume, 1e-8},
      {"the window turned 17 degrees and rounded to 1e-5", window23024, false, window23024Placement, window23024Opening,
       window23024CutVolume, 3e-5},
      {"the window wound the other way", window23024, true, window23024Placement, window23024Opening,
       window23024CutVolume, 3e-5}};
  KxParams const params(zol::math::CurveDiscretization{0.01, 8, 64});
  setCurrentComplexGeometryProcessor(std::make_unique<KxSynchronousComplexGeometryProcessor>());
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    auto const& [l, h] = c.opening;
    auto const opening = std::make_shared<testsupport::TestShapeItem>(
        std::vector<TopoDS_Shape>{BRepPrimAPI_MakeBox(gp_Pnt(l[0], l[1], l[2]), gp_Pnt(h[0], h[1], h[2])).Shape()});
    zol::assert::ScopedRecorder const recorder;
    KxImplicitClippingTask const task(params, faceSetOf(c.faceSet, c.reversed), matrixOf(c.placement),
                                      {{opening, _3d::Matrix::identity()}});
    std::unique_ptr<KxComplexGeometryTaskResult> result;
    ASSERT_NO_THROW(result = task.process());
    auto const* drawn = dynamic_cast<KxPolygonalFaceSetResult const*>(result.get());
    ASSERT_NE(drawn, nullptr);
    EXPECT_NEAR(testsupport::enclosedVolume(drawn->faceSets), c.left, c.tolerance);
    std::vector<std::string> messages;
    for (auto const& report : recorder.reports()) messages.push_back(report.message);
    EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
  }
  setCurrentComplexGeometryProcessor(nullptr);
}

}  // namespace
