// Queries of representation items that run through the complex-geometry
// processor: the distance between two placed items, the faces of an item as
// planar loops, an item tessellated into face sets, and what happens without a
// processor or with one that answers with the wrong kind of result.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <BRepPrimAPI_MakeBox.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>

#include "Core/Kernel/KxProject.h"
#include "Data.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "KxComplexGeometryTask.h"
#include "FaceSetMeasures.h"
#include "KxParams.h"
#include "Resource/Representation/KxGeometricRepresentationSubContext.h"
#include "Resource/Representation/KxProductDefinitionShape.h"
#include "Resource/Representation/KxShapeRepresentation.h"
#include "Shared/Building Elements/KxWall.h"
#include "TestShapeItem.h"
#include "zol/Core/Assert/Assert.h"

namespace {

using namespace zol::kx;
using testsupport::TestShapeItem;
using testsupport::shoelaceArea;
using testsupport::translation;
using zol::assert::ScopedRecorder;
namespace _3d = zol::math::_3d;

TopoDS_Shape unitCube() { return BRepPrimAPI_MakeBox(1.0, 1.0, 1.0).Shape(); }

// Each call builds a new item, and the cube spans 0 to 1 on all axes. The tests move it through
// the matrices they pass to a query, so expected values follow from that span plus the shift.
std::shared_ptr<TestShapeItem> cubeItem() { return testsupport::boxItem({0, 0, 0}, 1, 1, 1); }

// Built on the first call and shared by all later ones. Initialisation of a local static is
// thread-safe, and the object is const, so the threaded test can call this freely.
KxParams const& params() {
  static KxParams const parameters(zol::math::CurveDiscretization{0.01, 8, 64});
  return parameters;
}

/// Answers every task with a number, whatever the task expects.
class NumberProcessor : public KxComplexGeometryProcessorInterface {
public:
  // The result is a valid object of a type that a query for surfaces cannot use, so the failure
  // arises in the cast and not from a null result.
  std::unique_ptr<KxComplexGeometryTaskResult> process(KxComplexGeometryTask const&) override {
    return std::make_unique<KxDoubleResult>(7.0);
  }
};

class ComplexGeometryQueries : public ::testing::Test {
protected:
  // The current processor is shared state outside the fixture, seen by all threads. Each test
  // starts with a fresh one and may replace it in its body.
  void SetUp() override {
    setCurrentComplexGeometryProcessor(std::make_unique<KxSynchronousComplexGeometryProcessor>());
  }
  // Runs even when an ASSERT ends the test early, so no processor carries over into the next test.
  void TearDown() override { setCurrentComplexGeometryProcessor(nullptr); }
};

}  // namespace

TEST_F(ComplexGeometryQueries, DistanceBetweenPlacedItems) {
  auto const first = cubeItem();
  auto const second = cubeItem();
  struct Case {
    char const* name;
    _3d::Matrix firstMatrix;
    _3d::Matrix secondMatrix;
    double expected;
  };
  for (auto const& c : {
           // The first cube ends at x = 1 and the second starts at x = 3, which leaves 2. With the
           // first raised by 5, the z gap is 5 - 1 = 4, giving sqrt(2² + 4²). In the turned case
           // the rotation applies before the shift, so the cube turns about its own corner. Its
           // nearest edge lies at y = 0.707, opposite the first cube's face, and the gap is 3 -
           // 0.707 - 1 = 1.293.
           Case{"apart along x", _3d::Matrix(), translation({3, 0, 0}), 2.0},
           Case{"apart along x and z", translation({0, 0, 5}), translation({3, 0, 0}), std::sqrt(4.0 + 16.0)},
           Case{"touching faces", _3d::Matrix(), translation({1, 0, 0}), 0.0},
           // Turned by 45 degrees about z at (3, 0, 0): its nearest edge is x = 3 - sqrt(2)/2.
           Case{"turned", _3d::Matrix(),
                _3d::Matrix::createZRotate(std::atan(1.0)) * translation({3, 0, 0}), 2.0 - std::sqrt(0.5)},
       }) {
    // A recorder for each case ties the reports checked below to that case alone.
    ScopedRecorder recorder;
    auto const distance = first->getDistanceToOtherItem(params(), c.firstMatrix, *second, c.secondMatrix);
    ASSERT_TRUE(distance) << c.name;
    EXPECT_NEAR(*distance, c.expected, 1e-6) << c.name;
    EXPECT_TRUE(recorder.reports().empty()) << c.name;
  }

  // An item without shapes has no distance to anything, and that is no fault.
  auto const empty = std::make_shared<TestShapeItem>();
  ScopedRecorder recorder;
  // Asked in both directions, since the empty item may be the one queried or the other one.
  EXPECT_FALSE(first->getDistanceToOtherItem(params(), _3d::Matrix(), *empty, _3d::Matrix()));
  EXPECT_FALSE(empty->getDistanceToOtherItem(params(), _3d::Matrix(), *first, _3d::Matrix()));
  EXPECT_TRUE(recorder.reports().empty());
}

TEST_F(ComplexGeometryQueries, SurfacesOfAPlacedShape) {
  auto const surfaces = cubeItem()->getSurfaces(params(), translation({0, 0, 10}));
  ASSERT_EQ(surfaces.size(), 6u);
  int topFaces = 0;
  for (auto const& surface : surfaces) {
    ASSERT_EQ(surface.points2d().size(), 4u);
    EXPECT_NEAR(shoelaceArea(surface.points2d()), 1.0, 1e-9);
    // Stays true only if all four corners lie at z = 11. A side face has two corners at z = 10 and
    // the bottom face has four, so either clears it.
    bool top = true;
    for (auto const& p : surface.points3d()) {
      EXPECT_GE(p.z, 10.0 - 1e-9);
      EXPECT_LE(p.z, 11.0 + 1e-9);
      top = top && std::abs(p.z - 11.0) < 1e-9;
    }
    topFaces += top ? 1 : 0;
  }
  // Exactly one top face also rules out six copies of the same face, which the size and area
  // checks would accept.
  EXPECT_EQ(topFaces, 1);

  // A face that no shell holds is not a surface of the item.
  TopExp_Explorer faces(unitCube(), TopAbs_FACE);
  // The explorer stands on its first face once constructed, so Current() is valid without a call
  // to Next().
  auto const bareFace = std::make_shared<TestShapeItem>(std::vector<TopoDS_Shape>{faces.Current()});
  EXPECT_TRUE(bareFace->getSurfaces(params(), _3d::Matrix()).empty());
}

TEST_F(ComplexGeometryQueries, ExplicitGeometryTessellatesTheShapes) {
  KxExplicitGeometryTask const task(params(), cubeItem());
  auto const result = getCurrentComplexGeometryProcessor()->processAndCast<KxPolygonalFaceSetResult>(task);
  ASSERT_TRUE(result);
  ASSERT_EQ(result->faceSets.size(), 1u);
  auto const& faceSet = result->faceSets[0];
  // Six faces with four corners each would give 24 points if corners were not merged.
  EXPECT_EQ(faceSet.points.size(), 8u) << "corners shared by three faces are one point";
  EXPECT_EQ(faceSet.faces.size(), 6u) << "a planar face is one polygon";
  // Every face faces outwards: its normal points away from the cube's centre.
  for (auto const& face : faceSet.faces) {
    ASSERT_EQ(face.outer.size(), 4u);
    _3d::Vector normal;
    _3d::Point centroid;
    // Sums Newell's normal over the edges, whose direction follows the order of the corners. For
    // the top face (0,0,1), (1,0,1), (1,1,1), (0,1,1) it yields (0, 0, 2), twice the area. The
    // centroid less the centre is (0, 0, 0.5), so the dot product is 1. Reversed corners would
    // give -1.
    for (std::size_t i = 0; i < face.outer.size(); ++i) {
      auto const& a = faceSet.points[face.outer[i]];
      // The modulo joins the last corner to the first, closing the loop.
      auto const& b = faceSet.points[face.outer[(i + 1) % face.outer.size()]];
      normal = normal + _3d::Vector{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
      // Dividing by 4 gives the mean only because the assertion above fixed the corner count.
      centroid = centroid + _3d::Vector{a.x / 4, a.y / 4, a.z / 4};
    }
    EXPECT_GT(normal.dot(centroid - _3d::Point{0.5, 0.5, 0.5}), 0.0);
  }
}

TEST_F(ComplexGeometryQueries, MissingProcessorOrWrongResultGivesNothing) {
  auto const item = cubeItem();
  // Removes the processor that SetUp installed.
  setCurrentComplexGeometryProcessor(nullptr);
  {
    // The block ends this recorder before the next processor is set, so the two counts stay apart.
    ScopedRecorder recorder;
    EXPECT_TRUE(item->getSurfaces(params(), _3d::Matrix()).empty());
    EXPECT_FALSE(item->getDistanceToOtherItem(params(), _3d::Matrix(), *item, _3d::Matrix()));
    ASSERT_EQ(recorder.reports().size(), 2u);
    for (auto const& report : recorder.reports())
      EXPECT_EQ(report.message, "No KxComplexGeometryProcessorInterface implementation set.");
  }

  setCurrentComplexGeometryProcessor(std::make_unique<NumberProcessor>());
  ScopedRecorder recorder;
  EXPECT_TRUE(item->getSurfaces(params(), _3d::Matrix()).empty());
  ASSERT_EQ(recorder.reports().size(), 1u);
  EXPECT_EQ(recorder.reports()[0].message, "Unexpected result type");
  EXPECT_EQ(recorder.reports()[0].function, "zol::kx::KxComplexGeometryProcessorInterface::processAndCast");
  // Tied to the position of the reporting statement in its source, so moving that statement means
  // updating this number.
  EXPECT_EQ(recorder.reports()[0].line, 93);
}

TEST_F(ComplexGeometryQueries, AnItemWhoseShapesThrowAnswersNothingWithAReport) {
  using Throw = testsupport::ThrowingShapeItem::Throw;
  for (Throw what : {Throw::OutOfMemory, Throw::KernelFailure}) {
    SCOPED_TRACE(what == Throw::OutOfMemory ? "out of memory" : "kernel failure");
    auto const item = std::make_shared<testsupport::ThrowingShapeItem>(what);
    auto const cube = cubeItem();
    ScopedRecorder recorder;
    // Declared outside the macro because ASSERT_NO_THROW runs its statement in a nested block, and
    // the value is checked afterwards.
    std::vector<_3d::Polygon> surfaces;
    ASSERT_NO_THROW(surfaces = item->getSurfaces(params(), _3d::Matrix()));
    EXPECT_TRUE(surfaces.empty());
    std::optional<double> distance, volume;
    ASSERT_NO_THROW(distance = item->getDistanceToOtherItem(params(), _3d::Matrix(), *cube, _3d::Matrix()));
    EXPECT_FALSE(distance);
    ASSERT_NO_THROW(volume = item->getVolume(params()));
    EXPECT_FALSE(volume);
    EXPECT_EQ(recorder.reports().size(), 3u) << "one report each";
  }
}

TEST_F(ComplexGeometryQueries, ProcessorReplacedWhileAnotherThreadUsesIt) {
  auto const item = cubeItem();
  std::thread user([&] {
    for (int i = 0; i < 100; ++i) {
      // Whichever processor is current, the one taken stays alive until the query is done.
      auto const distance = item->getDistanceToOtherItem(params(), _3d::Matrix(), *item, translation({2, 0, 0}));
      // The item is measured against itself shifted by 2, so the gap is 2 - 1 = 1 whichever
      // processor answers.
      if (distance) EXPECT_NEAR(*distance, 1.0, 1e-6);
    }
  });
  for (int i = 0; i < 100; ++i)
    setCurrentComplexGeometryProcessor(std::make_unique<KxSynchronousComplexGeometryProcessor>());
  // The lambda refers to the local item, so the thread must finish before the test returns.
  // Destroying a thread that is still joinable would also terminate the program.
  user.join();
  EXPECT_TRUE(getCurrentComplexGeometryProcessor());
}

// A product's body surfaces are its body items' faces under its placement;
// items in other contexts are left out.
TEST_F(ComplexGeometryQueries, BodySurfacesOfAPlacedProduct) {
  using namespace zol::kx::resource::representation;
  auto const model = std::make_shared<Data>();
  auto const project = model->entityAddNew<core::kernel::KxProject>();
  auto const contextFor = [&](char const* identifier) {
    return project->representationContextGetOrAdd(*model, core::kernel::KxProject::ContextType::Model, identifier,
                                                  KxGeometricProjectionEnum::NOTDEFINED);
  };
  auto const representation = [](std::shared_ptr<KxRepresentationContext> context,
                                 std::shared_ptr<resource::geometry::KxRepresentationItem> item) {
    auto result = std::make_shared<KxShapeRepresentation>();
    result->setContextOfItems(std::move(context));
    result->setItems({std::move(item)});
    return result;
  };
  auto const shape = std::make_shared<KxProductDefinitionShape>();
  // Both representations hold equal cubes, so only the count tells them apart: 6 faces from "Body"
  // alone, 12 if "Axis" were included.
  shape->setRepresentations({representation(contextFor("Axis"), cubeItem()), representation(contextFor("Body"), cubeItem())});
  auto const wall = model->entityAddNew<shared::buildingelements::KxWall>();
  wall->setRepresentation(shape);
  wall->setLocalPlacement(translation({10, 0, 0}), nullptr);

  auto const surfaces = wall->getBodySurfaces(params());
  ASSERT_EQ(surfaces.size(), 6u);
  for (auto const& surface : surfaces)
    for (auto const& point : surface.points3d()) {
      // Faces returned without the wall's placement would lie between x = 0 and 1 and fail here.
      EXPECT_GE(point.x, 10 - 1e-9);
      EXPECT_LE(point.x, 11 + 1e-9);
    }
}

