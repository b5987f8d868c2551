// Mapped items and representation maps: the content placed by the map's
// origin, then the item's target, then the drawing's own transformation;
// blocks named per map; circular maps refused; moving an item moves only its
// own target.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pnt.hxx>

#include "Data.h"
#include "ExtrudedItems.h"
#include "FaceSetMeasures.h"
#include "GenerationFixtures.h"
#include "HostileGeometry.h"
#include "KxDrawInterfaceWrapper.h"
#include "KxDrawStatus.h"
#include "KxGenerateParam.h"
#include "KxObjectInterface.h"
#include "KxParams.h"
#include "RecordingSink.h"
#include "Resource/Geometric Model/KxBooleanResult.h"
#include "Resource/Geometry/KxAxis2Placement.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCartesianTransformationOperator3D.h"
#include "Resource/Geometry/KxCartesianTransformationOperator3DnonUniform.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxMappedItem.h"
#include "Resource/Geometry/KxRepresentationMap.h"
#include "Resource/Profile/KxCircleProfileDef.h"
#include "Resource/Representation/KxShapeRepresentation.h"
#include "TestShapeItem.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Generate/Draw/BlockInterface.h"
#include "zol/Generate/GenerateInterface.h"

namespace {

using namespace zol::kx;
using namespace zol::kx::resource::geometry;
using resource::representation::KxShapeRepresentation;
using testsupport::TestShapeItem;
using zol::assert::ScopedRecorder;
namespace _3d = zol::math::_3d;

/// Records every polyline as it lands: its points mapped by the current transformation.
class PlacingSink : public testsupport::RecordingSink {
public:
  using DrawInterfaceBase::vPolyline;
  // Maps the points as the call arrives. The item sets the transformation back once it is drawn,
  // so the placement could not be worked out from raw points later.
  void vPolyline(std::vector<_3d::Point> const& points) override {
    if (throwOnNextPolyline) {
      // Cleared before the throw, so each setting causes one failure and a later draw on the same
      // sink gets through.
      throwOnNextPolyline = false;
      throw std::runtime_error("host failure");
    }
    // Comes after the throw, so a failed polyline leaves no entry behind.
    auto& mapped = placed.emplace_back();
    for (auto const& p : points) mapped.push_back(transformation.transform(p));
  }
  std::vector<std::vector<_3d::Point>> placed;
  bool throwOnNextPolyline = false;
};

/// A sink that also keeps blocks, answering startBlock from a queue (0 when empty).
class BlockSink : public PlacingSink, public zol::generate::draw::BlockInterface {
public:
  // Notes the name before looking at the queue, so names has one entry per started block whatever
  // is answered. The answer 0 makes the item draw its content; the 1 used below makes it skip the
  // content.
  int startBlock(std::string_view name) override {
    names.emplace_back(name);
    if (answers.empty()) return 0;
    int const answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void stopBlock() override { ++stops; }
  std::vector<std::string> names;
  std::deque<int> answers;
  int stops = 0;
};

// Compares within 1e-6 per coordinate. The name tells looped cases apart in the output.
void expectPoint(_3d::Point const& actual, _3d::Point const& expected, std::string const& name) {
  EXPECT_NEAR(actual.x, expected.x, 1e-6) << name;
  EXPECT_NEAR(actual.y, expected.y, 1e-6) << name;
  EXPECT_NEAR(actual.z, expected.z, 1e-6) << name;
}

// The origin is wrapped in the KxAxis2Placement select, which could also hold a 2D placement; here
// it takes the 3D alternative.
std::shared_ptr<KxRepresentationMap> mapOf(std::vector<std::shared_ptr<KxRepresentationItem>> items,
                                           std::shared_ptr<KxAxis2Placement3D> origin) {
  auto representation = std::make_shared<KxShapeRepresentation>();
  representation->setItems(std::move(items));
  auto map = std::make_shared<KxRepresentationMap>();
  map->setMappedRepresentation(representation);
  map->setMappingOrigin(KxAxis2Placement(std::move(origin)));
  return map;
}

// The target may be null, which leaves the item without one. Items given the same map or target
// share that object, which the tests on blocks and on moving rely on.
std::shared_ptr<KxMappedItem> mappedItemOf(std::shared_ptr<KxRepresentationMap> map,
                                           std::shared_ptr<KxCartesianTransformationOperator> target) {
  auto item = std::make_shared<KxMappedItem>();
  item->setMappingSource(std::move(map));
  item->setMappingTarget(std::move(target));
  return item;
}

// The axis becomes the z axis and refDirection the x axis. {0, 0, 1} with {0, 1, 0} is a quarter
// turn about z: (1, 0, 0) goes to (0, 1, 0) before the location is added.
std::shared_ptr<KxAxis2Placement3D> placementAt(_3d::Point location, _3d::Vector axis, _3d::Vector refDirection) {
  auto placement = std::make_shared<KxAxis2Placement3D>();
  placement->setLocation(std::make_shared<KxCartesianPoint>(location));
  placement->setAxis(std::make_shared<KxDirection>(axis));
  placement->setRefDirection(std::make_shared<KxDirection>(refDirection));
  return placement;
}

// Fixes axis 3 to z and leaves axis 2 and the scale unset, so the result turns about z and keeps
// size and handedness. Callers that need a scale or a mirror set it on the returned operator.
std::shared_ptr<KxCartesianTransformationOperator3D> operatorAt(_3d::Point origin, _3d::Vector axis1) {
  auto op = std::make_shared<KxCartesianTransformationOperator3D>();
  op->setLocalOrigin(std::make_shared<KxCartesianPoint>(origin));
  op->setAxis1(std::make_shared<KxDirection>(axis1));
  op->setAxis3(std::make_shared<KxDirection>(_3d::Vector{0, 0, 1}));
  return op;
}

// The vertex feeds the kernel shapes and the box. Drawing the item gives a polyline that starts
// with (0, 0, 0) and (1, 0, 0) wherever the vertex is, so expected values differ between the two
// paths.
std::shared_ptr<TestShapeItem> vertexItem(_3d::Point p) {
  return std::make_shared<TestShapeItem>(
      std::vector<TopoDS_Shape>{BRepBuilderAPI_MakeVertex(gp_Pnt(p.x, p.y, p.z)).Vertex()});
}

_3d::Point vertexPoint(TopoDS_Shape const& shape) {
  // TopoDS::Vertex raises an exception for a shape of another type. BRep_Tool::Pnt includes the
  // location the shape carries, so a placement stored there is seen too.
  gp_Pnt const p = BRep_Tool::Pnt(TopoDS::Vertex(shape));
  return {p.X(), p.Y(), p.Z()};
}

KxParams const& params() {
  static KxParams const parameters(zol::math::CurveDiscretization{0.01, 8, 64});
  return parameters;
}

}  // namespace

// The quarter turns are the case that fixes the order, since translations give the same result
// either way round. With the target first, (0, 0, 0) would go to (0, 2, 0), turn to (-2, 0, 0) and
// end at (-1, 0, 0) instead of (0, 3, 0).
TEST(MappedItems, ContentIsPlacedByTheOriginThenTheTargetThenTheDrawing) {
  struct Case {
    char const* name;
    std::shared_ptr<KxAxis2Placement3D> origin;
    std::shared_ptr<KxCartesianTransformationOperator3D> target;
    // For the quarter turns, the origin sends (0, 0, 0) to (1, 0, 0); the target turns that to (0,
    // 1, 0) and adds (0, 2, 0), giving (0, 3, 0).
    _3d::Point start;  // where the content's (0, 0, 0) lands
    _3d::Point end;    // where the content's (1, 0, 0) lands
  };
  for (auto const& c : {
           Case{"translations", placementAt({1, 0, 0}, {0, 0, 1}, {1, 0, 0}), operatorAt({0, 2, 0}, {1, 0, 0}),
                {1, 2, 0}, {2, 2, 0}},
           // (1,0,0): quarter turn and (1,0,0) give (1,1,0); quarter turn and (0,2,0) give (-1,3,0).
           Case{"quarter turns", placementAt({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), operatorAt({0, 2, 0}, {0, 1, 0}),
                {0, 3, 0}, {-1, 3, 0}},
       }) {
    auto const item = mappedItemOf(mapOf({vertexItem({1, 0, 0})}, c.origin), c.target);
    PlacingSink sink;
    // Moves by 10 in z, a direction that neither origin nor target touches, so the drawing's share
    // shows up separately as the + 10 below.
    _3d::Matrix const current({0, 0, 10}, {1, 0, 0}, {0, 0, 1});
    sink.vTransformationSet(current);
    item->draw(KxDrawParams(sink));
    ASSERT_EQ(sink.placed.size(), 1u) << c.name;
    expectPoint(sink.placed[0][0], {c.start.x, c.start.y, c.start.z + 10}, c.name);
    expectPoint(sink.placed[0][1], {c.end.x, c.end.y, c.end.z + 10}, c.name);
    EXPECT_TRUE(sink.transformation.isIdentity() == false && sink.transformation.origin() == current.origin())
        << c.name << ": the drawing's transformation is set back";

    auto const shapes = item->ocRepresentation(params());
    ASSERT_EQ(shapes.size(), 1u) << c.name;
    // The kernel shape is the vertex (1, 0, 0), so it lands on c.end. No 10 is added, because the
    // drawing's transformation belongs to the sink and plays no part here.
    expectPoint(vertexPoint(shapes[0]), c.end, c.name);
    auto const box = item->boundingBox(params());
    ASSERT_TRUE(box) << c.name;
    // The box of a single point has no extent, so both corners are that point.
    expectPoint(box->lowerLeft(), c.end, c.name);
    expectPoint(box->upperRight(), c.end, c.name);
  }
}

TEST(MappedItems, WithoutTargetTheMapIsDrawnButHasNoBoxOrShapes) {
  auto const item = mappedItemOf(mapOf({vertexItem({1, 0, 0})}, placementAt({1, 0, 0}, {0, 0, 1}, {1, 0, 0})), nullptr);
  PlacingSink sink;
  ScopedRecorder recorder;
  item->draw(KxDrawParams(sink));
  ASSERT_EQ(sink.placed.size(), 1u);
  expectPoint(sink.placed[0][0], {1, 0, 0}, "placed by the origin only");
  // Drawing falls back to the origin alone, while box and shapes come back empty. None of this
  // counts as an error, so the recorder stays empty.
  EXPECT_FALSE(item->boundingBox(params()));
  EXPECT_TRUE(item->ocRepresentation(params()).empty());
  EXPECT_TRUE(recorder.reports().empty());
  using zol::generate::draw::Representation;
  EXPECT_EQ(item->representationGet(),
            (Representation{Representation::Identifier::Body, Representation::Type::MappedRepresentation}));
}

TEST(MappedItems, BlocksNameTheMapAndDrawItsContentWhenTheHostAsks) {
  auto map = mapOf({vertexItem({0, 0, 0})}, placementAt({0, 0, 0}, {0, 0, 1}, {1, 0, 0}));
  auto const first = mappedItemOf(map, operatorAt({0, 0, 0}, {1, 0, 0}));
  // The targets differ by 5 in x, so the equal names below show that a block is named after the
  // map and not after the item or its target.
  auto const second = mappedItemOf(map, operatorAt({5, 0, 0}, {1, 0, 0}));
  BlockSink sink;
  // The first item is told 0 and draws the content, the second is told 1 and skips it: one
  // polyline for two items.
  sink.answers = {0, 1};
  first->draw(KxDrawParams(sink));
  second->draw(KxDrawParams(sink));
  ASSERT_EQ(sink.names.size(), 2u);
  EXPECT_EQ(sink.names[0], sink.names[1]);
  EXPECT_EQ(sink.placed.size(), 1u) << "the content is drawn once, when the host asks for it";
  // The block is also ended for the item that drew nothing into it.
  EXPECT_EQ(sink.stops, 2);

  // Another map, also one made after the first is gone, never gets its name.
  std::string const firstName = sink.names[0];
  // Both items and the local pointer hold the map, and all three must let go before it is
  // destroyed. Only then can the next map land at the same address, where a name made from the
  // address would repeat.
  first->setMappingSource(nullptr);
  second->setMappingSource(nullptr);
  map.reset();
  auto const later = mappedItemOf(mapOf({vertexItem({0, 0, 0})}, placementAt({0, 0, 0}, {0, 0, 1}, {1, 0, 0})),
                                  operatorAt({0, 0, 0}, {1, 0, 0}));
  // The queue is used up by now, so startBlock answers 0.
  later->draw(KxDrawParams(sink));
  ASSERT_EQ(sink.names.size(), 3u);
  EXPECT_NE(sink.names[2], firstName);
}

TEST(MappedItems, CircularUseIsReportedNotFollowed) {
  auto const content = vertexItem({0, 0, 0});
  auto const map = mapOf({content}, placementAt({0, 0, 0}, {0, 0, 1}, {1, 0, 0}));
  auto const item = mappedItemOf(map, operatorAt({0, 0, 0}, {1, 0, 0}));
  // The map's representation holds the item that places it.
  map->MappedRepresentation()->setItems({content, item});

  // The cycle must be refused on both routes, with a sink that keeps blocks and with one that does
  // not.
  for (bool blocks : {false, true}) {
    BlockSink blockSink;
    PlacingSink plainSink;
    // Bound by reference, so the sink is still a BlockSink underneath; a copy would slice off the
    // block half.
    PlacingSink& sink = blocks ? static_cast<PlacingSink&>(blockSink) : plainSink;
    ScopedRecorder recorder;
    item->draw(KxDrawParams(sink));
    // The content's polyline arrives once. Following the nested item would draw the same map
    // without end, so that use is refused with a report while the outer drawing finishes.
    EXPECT_EQ(sink.placed.size(), 1u) << (blocks ? "with blocks" : "without blocks");
    ASSERT_EQ(recorder.reports().size(), 1u);
    EXPECT_EQ(recorder.reports()[0].message, "Circular dependency in mapped item");
    EXPECT_EQ(recorder.reports()[0].function, "zol::kx::resource::geometry::KxMappedItem::draw");
  }

  // A host failure while the content is drawn leaves the item drawable.
  BlockSink sink;
  // The throw comes from the content's polyline, when the block is already started and the
  // transformation changed, so both have to be undone on the way out.
  sink.throwOnNextPolyline = true;
  EXPECT_THROW(item->draw(KxDrawParams(sink)), std::runtime_error);
  EXPECT_EQ(sink.stops, 1) << "the block is ended";
  EXPECT_TRUE(sink.transformation.isIdentity()) << "the transformation is set back";
  ScopedRecorder recorder;
  // If the item still counted as being drawn after the exception, this call would be refused as
  // circular and place nothing.
  item->draw(KxDrawParams(sink));
  EXPECT_EQ(sink.placed.size(), 1u);
  EXPECT_EQ(recorder.reports().size(), 1u) << "only the inner use is refused";

  // The item holds the map, the map its representation, and that the item again, all through
  // shared pointers; none would be freed when the locals go.
  map->MappedRepresentation()->setItems({});  // ends the reference cycle
}

TEST(MappedItems, MovingAnItemMovesOnlyItsOwnTarget) {
  auto const map = mapOf({vertexItem({0, 0, 0})}, placementAt({1, 0, 0}, {0, 0, 1}, {1, 0, 0}));
  // Both items hold this one operator, so changing it in place would drag the bystander along. The
  // moved item has to get a target of its own.
  auto const sharedTarget = operatorAt({0, 2, 0}, {1, 0, 0});
  auto const moved = mappedItemOf(map, sharedTarget);
  auto const bystander = mappedItemOf(map, sharedTarget);

  // The move is applied after the old target, taking its origin from (0, 2, 0) to (0, 2, 3).
  moved->transform(_3d::Matrix({0, 0, 3}, {1, 0, 0}, {0, 0, 1}));
  expectPoint(moved->MappingTarget()->getTransformation().origin(), {0, 2, 3}, "moved item's target");
  expectPoint(bystander->MappingTarget()->getTransformation().origin(), {0, 2, 0}, "other item's target");
  // Compares pointers: the bystander still holds the very object it was given, not an equal copy.
  EXPECT_EQ(bystander->MappingTarget(), sharedTarget);
  expectPoint(sharedTarget->LocalOrigin()->getPoint(), {0, 2, 0}, "shared operator's origin");
  // The map is shared too, and a changed origin would move the other items placed from it.
  expectPoint(map->MappingOrigin().transformationGet().origin(), {1, 0, 0}, "the map");

  auto const shapes = moved->ocRepresentation(params());
  ASSERT_EQ(shapes.size(), 1u);
  // The origin takes (0, 0, 0) to (1, 0, 0), and the moved target takes that to (1, 2, 3).
  expectPoint(vertexPoint(shapes[0]), {1, 2, 3}, "content of the moved item");
}

TEST(MappedItems, GeneratingAMapPlacesItsContentByTheOrigin) {
  // Plays both roles: it receives the object calls of generation, left empty here, and the
  // polylines that show where the content landed.
  struct GeneratingSink : PlacingSink, zol::generate::GenerateInterface {
    void startObject(zol::generate::ObjectInterface const*) override {}
    void stopObject() override {}
  };
  struct NoObjects : ObjectInterfaceFactory {
    ObjectInterface* objectInterface(std::shared_ptr<core::kernel::KxRoot>) const override { return nullptr; }
  };
  Data const model;
  NoObjects const factory;
  DrawStatus const status;
  GeneratingSink sink;
  KxGenerateParams generateParams(sink, factory, status, model, nullptr, nullptr, nullptr);
  ASSERT_NE(generateParams.drawInterface, nullptr);

  auto const map = mapOf({vertexItem({0, 0, 0})}, placementAt({1, 0, 0}, {0, 0, 1}, {0, 1, 0}));
  map->generate(generateParams);
  ASSERT_EQ(sink.placed.size(), 1u);
  expectPoint(sink.placed[0][0], {1, 0, 0}, "content origin");
  // The quarter turn takes (1, 0, 0) to (0, 1, 0), and the location makes it (1, 1, 0).
  expectPoint(sink.placed[0][1], {1, 1, 0}, "content x axis, turned");
  EXPECT_TRUE(sink.transformation.isIdentity());

  // Without a representation nothing is generated.
  map->setMappedRepresentation(nullptr);
  map->generate(generateParams);
  // Still the one polyline of the first run.
  EXPECT_EQ(sink.placed.size(), 1u);
}

namespace {

/// The volume of the shapes and their box, through the kernel.
struct KernelMeasure {
  double volume = 0.0;
  // Starts void and stays void when there are no shapes.
  Bnd_Box box;
  // True for an empty list as well, so it has to be read together with the volume and the box.
  bool valid = true;
};

KernelMeasure measureShapes(std::vector<TopoDS_Shape> const& shapes) {
  KernelMeasure measure;
  for (auto const& shape : shapes) {
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties);
    // Mass is the volume, as no density is applied. It is signed: a solid whose faces point
    // inwards counts as negative, which reveals a mirror that left the faces inside out.
    measure.volume += properties.Mass();
    // Adding a shape widens the box by the shape's tolerances, so bounds lie slightly outside the
    // exact ones.
    BRepBndLib::Add(shape, measure.box);
    measure.valid = measure.valid && BRepCheck_Analyzer(shape).IsValid();
  }
  return measure;
}

std::shared_ptr<KxDirection> direction(_3d::Vector v) { return std::make_shared<KxDirection>(v); }

}  // namespace

TEST(MappedItems, KernelShapesTakeTheWholeOperatorScaleAndMirrorIncluded) {
  struct Case {
    char const* name;
    std::shared_ptr<KxCartesianTransformationOperator> target;
    double volume;
    std::array<double, 6> box;  // lower x, y, z, upper x, y, z
  };
  // Scale 2 makes the unit cube 2 x 2 x 2, volume 8, and the origin shifts it by 1, so x runs from
  // 1 to 3.
  auto const scaled = [](double scale, bool mirrored) {
    auto op = operatorAt({1, 0, 0}, {1, 0, 0});
    op->setScale(scale);
    // With axis 1 along +x and axis 3 along +z, a right-handed axis 2 would be +y. Giving -y makes
    // the operator a mirror, and y from 0 to 1 becomes -1 to 0.
    if (mirrored) op->setAxis2(direction({0, -1, 0}));
    return op;
  };
  auto uneven = std::make_shared<KxCartesianTransformationOperator3DnonUniform>();
  uneven->setLocalOrigin(std::make_shared<KxCartesianPoint>(_3d::Point{1, 0, 0}));
  uneven->setScale(2.0);
  // The scales 2, 1 and 3 act on x, y and z, giving volume 6 and the box from (1, 0, 0) to (3, 1,
  // 3). No axes are set, so the coordinate axes apply.
  uneven->setScale2(1.0);
  uneven->setScale3(3.0);
  std::vector<Case> const cases{
      {"even scale", scaled(2, false), 8, {1, 0, 0, 3, 2, 2}},
      {"uneven scale", uneven, 6, {1, 0, 0, 3, 1, 3}},
      {"mirror", scaled(1, true), 1, {1, -1, 0, 2, 0, 1}},
      {"mirror and even scale", scaled(2, true), 8, {1, -2, 0, 3, 0, 2}},
  };
  for (auto const& c : cases) {
    auto const item = mappedItemOf(mapOf({testsupport::boxSolid({0, 0, 0, 1, 1, 1})}, placementAt({0, 0, 0}, {0, 0, 1}, {1, 0, 0})),
                                   c.target);
    ScopedRecorder const reports;
    auto const measure = measureShapes(item->ocRepresentation(params()));
    EXPECT_TRUE(reports.reports().empty()) << c.name;
    // A positive volume also says that the faces still point outwards.
    EXPECT_NEAR(measure.volume, c.volume, 1e-6) << c.name;
    EXPECT_TRUE(measure.valid) << c.name;
    // Bnd_Box::Get raises an exception on a void box, so this has to be ruled out first.
    ASSERT_FALSE(measure.box.IsVoid()) << c.name;
    double x0, y0, z0, x1, y1, z1;
    measure.box.Get(x0, y0, z0, x1, y1, z1);
    std::array<double, 6> const got{x0, y0, z0, x1, y1, z1};
    // The tolerance is wider than for the volume because of the widening in measureShapes.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(got[i], c.box[i], 1e-5) << c.name << " bound " << i;
    // The kernel shapes fill the box the item states for drawing.
    auto const stated = item->boundingBox(params());
    ASSERT_TRUE(stated) << c.name;
    expectPoint(stated->lowerLeft(), {c.box[0], c.box[1], c.box[2]}, c.name);
    expectPoint(stated->upperRight(), {c.box[3], c.box[4], c.box[5]}, c.name);
  }
}

TEST(MappedItems, AWallWhoseBodyIsAScaledMappedItemKeepsItsHeightUnderOpenings) {
  namespace gen = testsupport::generation;
  gen::CurrentProcessor const processor;
  gen::Building model;
  auto target = operatorAt({0, 0, 0}, {1, 0, 0});
  // Scale 2 turns the box of 2 x 0.15 x 1 into the 4 x 0.3 x 2 item, volume 2.4.
  target->setScale(2.0);
  auto const body = mappedItemOf(mapOf({testsupport::boxSolid({0, 0, 0, 2, 0.15, 1})},
                                       placementAt({0, 0, 0}, {0, 0, 1}, {1, 0, 0})),
                                 target);
  struct Case {
    char const* name;
    _3d::Matrix opening;  // where opening A's body is placed; none without one
    bool withOpening;
    double volume;
  };
  // The item is 4 x 0.3 x 2; opening A's body (1 x 0.5 x 2 from (1, -0.1, 0.5)) takes 1 x 0.3 x 1.5.
  for (auto const& c : {Case{"no opening", {}, false, 2.4}, Case{"an opening that misses", gen::translation(100, 0, 0), true, 2.4},
                        Case{"an opening through it", {}, true, 2.4 - 0.45}}) {
    // Each case has its own host, wrapper and openings, so faces and cuts do not carry over.
    gen::RecordingHost host;
    KxDrawInterfaceWrapper wrapper(host);
    KxClip::ClippingItemsWorker openings(wrapper);
    // Opening A reaches up to z = 2.5 but the item ends at 2, so the cut is 1.5 high: 1 x 0.3 x
    // 1.5 = 0.45, which leaves 1.95. Moved by 100 in x it takes nothing.
    if (c.withOpening) openings.addClipObject({gen::Building::bodyItem(*model.openingA), c.opening});
    // Opens the entry under which the drawn faces are read back below, so it has to come before
    // the draw.
    host.open.push_back("item");
    wrapper.drawConstRepresentationItem(body, KxDrawParams(wrapper), gen::RecordingHost::SurfaceDrawType::Surface);
    auto const bounds = gen::boundsOf(host.drawn["item"]);
    // The bounds are lower x, y, z, then upper x, y, z. A lost scale would give a height of 1, a
    // scale applied twice 4.
    EXPECT_NEAR(bounds[5] - bounds[2], 2.0, 1e-9) << c.name << ": 2 m tall";
    EXPECT_NEAR(bounds[3] - bounds[0], 4.0, 1e-9) << c.name;
    if (c.withOpening) EXPECT_NEAR(testsupport::enclosedVolume(host.drawn["item"].faceSets), c.volume, 1e-6) << c.name;
  }
}

namespace {

namespace gm = zol::kx::resource::geometricmodel;

/// An operator that mirrors y about the xz plane, at the origin.
std::shared_ptr<KxCartesianTransformationOperator3D> mirroringY() {
  auto op = operatorAt({0, 0, 0}, {1, 0, 0});
  op->setAxis2(direction({0, -1, 0}));
  return op;
}

/// The mapped item of `content` under an operator that mirrors y.
std::shared_ptr<KxMappedItem> mirrored(std::shared_ptr<KxRepresentationItem> content) {
  // The map's origin is the identity, so the mirror comes from the operator alone.
  return mappedItemOf(mapOf({std::move(content)}, placementAt({0, 0, 0}, {0, 0, 1}, {1, 0, 0})), mirroringY());
}

using hostile::difference;

/// An upright cylinder of the given radius and height standing on the origin.
std::shared_ptr<KxRepresentationItem> cylinderSolid(double radius, double height) {
  auto profile = std::make_shared<zol::kx::resource::profile::KxCircleProfileDef>();
  profile->setRadius(radius);
  // The circle is centred on the origin, so mirroring y maps the cylinder onto itself. A fault
  // then shows in the direction of the faces, not in the outline.
  profile->setPosition(std::make_shared<KxAxis2Placement2D>(zol::math::_2d::Point{0, 0}));
  return testsupport::extrusion(profile, {0, 0, 1}, height);
}

}  // namespace

TEST(MappedItems, MirroredBodiesAndOpeningsAreDrawnOutwardsUnderOpenings) {
  namespace gen = testsupport::generation;
  gen::CurrentProcessor const processor;
  using testsupport::boxSolid;
  double const pi = 3.14159265358979323846;
  // A slab 4 x 0.3 x 2, mirrored to y in [-0.3, 0]; the opening takes
  // 1 x 0.3 x 1 of it.
  auto const slab = [] { return boxSolid({0, 0, 0, 4, 0.3, 2}); };
  // Boxes are given by corner and sizes: x from 1 to 2, y from -1 to 1, z from 0.5 to 1.5. That
  // passes through the slab on either side of y = 0, and mirroring y gives the same box.
  auto const through = [] { return boxSolid({1, -1, 0.5, 1, 2, 1}); };
  // The strip |x| < 0.5 of the unit circle, 1 high.
  double const strip = std::sqrt(0.75) + pi / 3;
  struct Case {
    char const* name;
    std::shared_ptr<KxRepresentationItem> body;
    std::shared_ptr<KxRepresentationItem> opening;
    _3d::Matrix openingPlacement;
    double whole;  // the body's own volume
    // For the cylinder the strip takes 0.866 + 1.047 = 1.913 from 6.283, leaving about 4.370.
    double drawn;  // what is left under the opening
    // The cylinders get 2 percent, about 0.126, because flat faces only approximate the round
    // side. A missing cut is off by 1.913 and still fails.
    double tolerance;
  };
  // The slab has 4 x 0.3 x 2 = 2.4 and the opening takes 0.3 of it. The boolean difference leaves
  // 3 x 0.3 x 2 = 1.8 before the opening and 1.5 after it.
  Case const cases[] = {
      {"mirrored box, opening beside it", mirrored(slab()), through(), gen::translation(100, 0, 0), 2.4, 2.4, 1e-6},
      {"mirrored box, opening through it", mirrored(slab()), through(), {}, 2.4, 2.1, 1e-6},
      {"mirrored cylinder, opening beside it", mirrored(cylinderSolid(1, 2)), boxSolid({-0.5, -2, 0.5, 1, 4, 1}),
       gen::translation(100, 0, 0), 2 * pi, 2 * pi, 0.02 * 2 * pi},
      {"mirrored cylinder, opening through it", mirrored(cylinderSolid(1, 2)), boxSolid({-0.5, -2, 0.5, 1, 4, 1}), {},
       2 * pi, 2 * pi - strip, 0.02 * 2 * pi},
      // The slab less its last metre, by a boolean difference inside the map.
      {"mirrored boolean difference, opening through it",
       mirrored(difference(slab(), boxSolid({3, -1, -1, 2, 2, 4}))), through(), {}, 1.8, 1.5, 1e-6},
      // The opening's body is mirrored: its faces are the reveals of the cut.
      {"mirrored opening", slab(), mirrored(through()), {}, 2.4, 2.1, 1e-6},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // Measured without the opening, so a failure can be told apart: kernel shape here, drawing
    // below.
    EXPECT_NEAR(measureShapes(c.body->ocRepresentation(params())).volume, c.whole, c.tolerance) << "in the kernel";
    gen::RecordingHost host;
    KxDrawInterfaceWrapper wrapper(host);
    KxClip::ClippingItemsWorker openings(wrapper);
    openings.addClipObject({c.opening, c.openingPlacement});
    host.open.push_back("item");
    ScopedRecorder const reports;
    wrapper.drawConstRepresentationItem(c.body, KxDrawParams(wrapper), gen::RecordingHost::SurfaceDrawType::Surface);
    // The drawn faces point outwards: the volume they enclose is positive.
    EXPECT_NEAR(testsupport::enclosedVolume(host.drawn["item"].faceSets), c.drawn, c.tolerance) << "drawn";
    EXPECT_TRUE(reports.reports().empty());
  }
}
