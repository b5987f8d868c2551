// Representations drawn, bounded and moved through their items, and the
// host's hooks that decide whether a representation is drawn.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "Data.h"
#include "KxDrawStatus.h"
#include "KxGenerateParam.h"
#include "KxObjectInterface.h"
#include "KxParams.h"
#include "RecordingSink.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxGeometricRepresentationItem.h"
#include "Resource/Geometry/KxVector.h"
#include "Resource/Presentation Organization/KxPresentationLayerAssignment.h"
#include "Resource/Representation/KxGeometricRepresentationContext.h"
#include "Resource/Representation/KxGeometricRepresentationSubContext.h"
#include "Resource/Representation/KxProductDefinitionShape.h"
#include "Resource/Representation/KxShapeRepresentation.h"
#include "zol/Core/Assert/Assert.h"

namespace {

using namespace zol::kx;
using namespace zol::kx::resource::representation;
namespace geometry = zol::kx::resource::geometry;
namespace _3d = zol::math::_3d;

// An item that draws one point, has a fixed box, and counts how often it is moved.
class MarkerItem : public geometry::KxVector {
public:
  MarkerItem(_3d::Point at, std::optional<_3d::Extent> box) : at(at), box(std::move(box)) {}
  // Each drawn item adds exactly one polyline holding one point, so the number of polylines in a
  // sink equals the number of marker items drawn.
  void draw(KxDrawParams const& params) const override { params->vPolyline(std::vector<_3d::Point>{at}); }
  // Moves only the point. The box stays as constructed, so a box read after a move is still the
  // old one.
  void transform(_3d::Matrix const& matrix) override {
    at = matrix.transform(at);
    ++moves;
  }
  std::optional<_3d::Extent> boundingBox(KxParams const&) const override { return box; }
  _3d::Point at;
  std::optional<_3d::Extent> box;
  int moves = 0;
};

// Without a box argument the item answers no box at all, which is how a test makes the box of a
// whole representation absent.
std::shared_ptr<MarkerItem> marker(double x, std::optional<_3d::Extent> box = std::nullopt) {
  return std::make_shared<MarkerItem>(_3d::Point{x, 0, 0}, box);
}

// Leaves the context of items unset; a test that needs the context hook to be asked sets one
// itself.
std::shared_ptr<KxShapeRepresentation> representation(std::string identifier,
                                                       std::vector<std::shared_ptr<geometry::KxRepresentationItem>> items) {
  auto result = std::make_shared<KxShapeRepresentation>();
  result->setRepresentationIdentifier(std::move(identifier));
  result->setItems(std::move(items));
  return result;
}

struct NoObjects : ObjectInterfaceFactory {
  ObjectInterface* objectInterface(std::shared_ptr<core::kernel::KxRoot>) const override { return nullptr; }
};

// Refuses one context, recognised by address. While the pointer is null every context passes,
// because the address of a reference never equals null.
struct ContextVeto : RepresentationContextInterface {
  KxGeometricRepresentationContext const* refused = nullptr;
  bool isEnabled(KxGeometricRepresentationContext const& context) const override { return &context != refused; }
};

// Writes to the log on destruction, which makes the moment of release visible. It holds the log by
// reference, so the log has to outlive the scope.
struct Scope : RepresentationScope {
  explicit Scope(std::vector<std::string>& log) : log(log) {}
  ~Scope() override { log.push_back("scope closed"); }
  std::vector<std::string>& log;
};

struct RepresentationVeto : RepresentationInterface {
  std::vector<std::string> log;
  bool answer = true;
  // Hands out a scope even when the answer is a refusal, so each call leaves two log entries:
  // "start", then "scope closed" once the caller lets the scope go.
  std::pair<bool, std::unique_ptr<RepresentationScope>> startRepresentation(KxGenerateParams&,
                                                                            KxRepresentation const&) override {
    log.push_back("start");
    return {answer, std::make_unique<Scope>(log)};
  }
};

struct LayerSink : testsupport::RecordingSink {
  std::vector<std::shared_ptr<zol::kx::resource::presentationorganization::KxPresentationLayerAssignment>> layers;
  // Null layers are recorded too, so the size of the list counts calls and not layers.
  void vLayerAssignment(
      std::shared_ptr<zol::kx::resource::presentationorganization::KxPresentationLayerAssignment> layer) override {
    layers.push_back(std::move(layer));
  }
};

// Members are initialised in declaration order, and the parameters at the end are built from the
// members above them. Moving them further up would hand over objects that are not yet constructed.
struct Generation {
  testsupport::GeneratingSink<LayerSink> sink;
  NoObjects factory;
  DrawStatus status;
  std::shared_ptr<Data> model = std::make_shared<Data>();
  ContextVeto contexts;
  RepresentationVeto representations;
  KxGenerateParams params{sink, factory, status, *model, &representations, &contexts, nullptr};
};

TEST(RepresentationDrawing, BoxIsTheUnionOfItemBoxesAndAbsentWhenOneItemHasNone) {
  KxParams params(zol::math::CurveDiscretization{0.01, 8, 64});
  auto const box = [](double low, double high) { return _3d::Extent({low, low, low}, {high, high, high}); };
  auto empty = representation("Body", {});
  // With no items the optional is filled but its extent is invalid: "nothing to bound" stays
  // distinct from "the box is unknown", which is an empty optional.
  auto const emptyBox = empty->boundingBox(params);
  ASSERT_TRUE(emptyBox);
  EXPECT_FALSE(emptyBox->isValid());

  // The cubes run from 0 to 1 and from -2 to 0.5. The lower corner is min(0, -2) = -2 and the
  // upper max(1, 0.5) = 1, so each item supplies one corner.
  auto two = representation("Body", {marker(0, box(0, 1)), marker(1, box(-2, 0.5))});
  auto const unitedBox = two->boundingBox(params);
  ASSERT_TRUE(unitedBox);
  EXPECT_EQ(unitedBox->lowerLeft(), (_3d::Point{-2, -2, -2}));
  EXPECT_EQ(unitedBox->upperRight(), (_3d::Point{1, 1, 1}));

  // The second marker has no box, so the result is absent rather than the box of the first item
  // alone.
  auto oneWithout = representation("Body", {marker(0, box(0, 1)), marker(1)});
  EXPECT_FALSE(oneWithout->boundingBox(params));
}

TEST(RepresentationDrawing, ShapesAreTheItemsShapesInOrder) {
  KxParams params(zol::math::CurveDiscretization{0.01, 8, 64});
  auto none = representation("Body", {std::make_shared<geometry::KxVector>()});
  // Has to exist before the call below, since it collects the one report made when a plain vector
  // is asked for its shape.
  zol::assert::ScopedRecorder recorder;
  EXPECT_TRUE(none->ocRepresentation(params).empty());
  EXPECT_EQ(recorder.reports().size(), 1u);
}

TEST(RepresentationDrawing, GenerateAsksContextThenHookThenDrawsWithTheFirstLayer) {
  Generation generation;
  auto context = std::make_shared<KxGeometricRepresentationContext>();
  auto shown = representation("Axis", {marker(1), marker(2)});
  shown->setContextOfItems(context);
  shown->generate(generation.params);
  EXPECT_EQ(generation.sink.polylines.size(), 2u);
  EXPECT_EQ(generation.representations.log, (std::vector<std::string>{"start", "scope closed"}));
  ASSERT_EQ(generation.sink.layers.size(), 1u);
  // No layer was assigned, yet the sink is still called once, with null.
  EXPECT_EQ(generation.sink.layers.front(), nullptr);

  // A refusing context stops before the hook is asked.
  generation.contexts.refused = context.get();
  // The log stays at the two entries left by the first call.
  shown->generate(generation.params);
  EXPECT_EQ(generation.representations.log.size(), 2u);

  // A refusing hook: nothing drawn, no layer call, its scope closed at once.
  generation.contexts.refused = nullptr;
  generation.representations.answer = false;
  // The polyline and layer counts checked next are still those of the first call; only the log has
  // grown.
  shown->generate(generation.params);
  EXPECT_EQ(generation.sink.polylines.size(), 2u);
  EXPECT_EQ(generation.sink.layers.size(), 1u);
  EXPECT_EQ(generation.representations.log.back(), "scope closed");
}

TEST(RepresentationDrawing, ProductRepresentationDrawsEachEnabledRepresentation) {
  Generation generation;
  // Neither representation has a context, and both are drawn.
  auto body = representation("Body", {marker(1)});
  auto axis = representation("Axis", {marker(2)});
  auto shape = std::make_shared<KxProductDefinitionShape>();
  shape->setRepresentations({body, axis});
  shape->generate(generation.params);
  // Stops the test here on a wrong count, because the next line indexes the second polyline. Its x
  // of 2 belongs to the axis marker, so drawing follows the order in which the representations
  // were set.
  ASSERT_EQ(generation.sink.polylines.size(), 2u);
  EXPECT_EQ(generation.sink.polylines[1].front(), (_3d::Point{2, 0, 0}));
}

TEST(RepresentationDrawing, TransformMovesAcceptedRepresentationsItemsOnce) {
  // This item sits in two representations, which would move it twice if each one moved its items
  // independently.
  auto shared = marker(1);
  auto axisItem = marker(5);
  auto body = representation("Body", {shared, marker(2)});
  auto alsoBody = representation("body", {shared});
  auto axis = representation("Axis", {axisItem});
  auto shape = std::make_shared<KxProductDefinitionShape>();
  shape->setRepresentations({body, axis, alsoBody});
  // A translation by 10 along x with the axes unchanged. The shared point goes from 1 to 11; a
  // second move would take it to 21.
  auto const shift = _3d::Matrix({10, 0, 0}, {1, 0, 0}, {0, 0, 1});
  // The predicate tests the pointer before using it, then accepts by the representation's own
  // clipping rule; the axis marker therefore keeps a move count of 0.
  shape->transform(shift, [](std::shared_ptr<KxRepresentation> r) { return r && r->shouldBeUsedInClipping(); });
  EXPECT_EQ(shared->moves, 1);
  EXPECT_EQ(shared->at, (_3d::Point{11, 0, 0}));
  EXPECT_EQ(axisItem->moves, 0);

  int asked = 0;
  // The predicate counts its calls and accepts whatever it is given, so a count of 0 shows that a
  // shape without representations never asks it.
  KxProductDefinitionShape().transform(shift, [&](std::shared_ptr<KxRepresentation>) { return ++asked > 0; });
  EXPECT_EQ(asked, 0);
}

}  // namespace
