// The geometry reducers on small buildings: each rewrites one kind of
// geometry into a simpler one that encloses the same volume, faces outwards,
// carries the replaced item's style and layer, and leaves no object that
// nothing holds (but for the items the opening reducer cut, which remain in
// the model) and no reference to an object that left the model. A reduction
// that fails for one item leaves that item as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "BuildingFixtures.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "GeometryReducers/GeometryReducers.h"
#include "Resource/Geometric Model/KxBooleanResult.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometric Model/KxSweptDiskSolid.h"
#include "Resource/Geometric Model/KxSweptDiskSolidPolygonal.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Resource/Geometry/KxVector.h"
#include "Resource/Profile/KxArbitraryClosedProfileDef.h"
#include "zol/Core/Assert/Assert.h"

namespace {

using namespace buildingfixtures;
using namespace zol::kx::geometryreducers;
using resource::geometricmodel::KxBooleanOperand;
using resource::geometricmodel::KxBooleanOperator;
using resource::geometricmodel::KxBooleanResult;
using resource::geometricmodel::KxPolygonalFaceSet;
using zol::assert::ScopedRecorder;

// Every reducer in these tests gets this one setting, so two runs of a reducer differ only in what
// the test itself varies, such as the number of workers.
zol::math::CurveDiscretization const discretization{0.001, 16, 256};

/// Four workers, whatever the machine has: the processor runs half the
/// hardware threads it is told of, and it is told of eight.
class ThreadedProcessor : public ::testing::Test {
protected:
  // The using-declaration puts numThreads in the public part of this struct, so SetUp can check
  // the halving (8 threads told, 4 workers) before the processor is handed over.
  struct EightThreads : KxThreadedComplexGeometryProcessor {
    EightThreads() : KxThreadedComplexGeometryProcessor([] { return 8u; }) {}
    using KxThreadedComplexGeometryProcessor::numThreads;
  };
  // The processor is held by its own type until the count is checked, since ownership passes on
  // with the move. If the assertion fails, SetUp returns before setting a processor, and
  // GoogleTest skips the test body but still calls TearDown.
  void SetUp() override {
    auto processor = std::make_unique<EightThreads>();
    ASSERT_EQ(processor->numThreads(), 4u);
    setCurrentComplexGeometryProcessor(std::move(processor));
  }
  // The current processor is shared by the whole program, so it is cleared here. Otherwise a later
  // test that does not use this fixture would start with four workers left over.
  void TearDown() override { setCurrentComplexGeometryProcessor(nullptr); }
};

// Builds first minus second. The casts are unchecked, so both items must really be solid models.
// The result belongs to no building yet: callers pass it to the building's add, while its operands
// were already made there.
std::shared_ptr<KxBooleanResult> difference(ItemPtr first, ItemPtr second) {
  auto result = std::make_shared<KxBooleanResult>();
  result->setOperator(KxBooleanOperator::DIFFERENCE);
  result->setFirstOperand(KxBooleanOperand(std::static_pointer_cast<resource::geometricmodel::KxSolidModel>(first)));
  result->setSecondOperand(KxBooleanOperand(std::static_pointer_cast<resource::geometricmodel::KxSolidModel>(second)));
  return result;
}

// The points are joined in the order given. Callers use the open form, as a directrix or as a lone
// curve in a body.
std::shared_ptr<resource::geometry::KxPolyline> polyline(Building& building, std::vector<_3d::Point> points,
                                                         bool closed) {
  auto line = building.make<resource::geometry::KxPolyline>();
  line->setPoints(points, closed);
  return line;
}

// One row of the table that EachReducerKeepsVolumeStylesAndIntegrity runs: how to build the wall's
// items, which reducer to run on them, and what must hold afterwards. The two flags at the end
// have defaults that fit a reducer replacing the item and dropping the old one, so only other rows
// set them.
struct ReducerCase {
  char const* name;
  /// The wall's body items, made in the building.
  std::function<std::vector<ItemPtr>(Building&)> items;
  // A factory rather than a reducer, because a reducer is bound to a model and each row's building
  // is made only when its turn comes.
  std::function<std::unique_ptr<BaseReducer>(Data&)> reducer;
  bool withOpening;
  // Measured on the wall's body items alone. An opening is a separate product, so the row with one
  // starts at the full 5 x 0.2 x 3 = 3.0 and drops to 2.6 only when the reducer cuts it in.
  double volumeBefore;
  double volumeAfter;
  /// Of the volumes against their closed forms: polygons stand for circles.
  double tolerance;
  /// The class the body items have after the run.
  std::function<bool(KxBase const&)> reducedClass;
  /// Whether the item itself is replaced (else what it holds is).
  bool itemReplaced = true;
  /// Whether a replaced item remains in the model, with its style and layer.
  bool replacedRemains = false;
};

// Serves both as a check called directly and as the reducedClass of those rows whose result is a
// face set.
bool isFaceSet(KxBase const& item) { return item.isOfClass<KxPolygonalFaceSet>(); }

// Each row uses a body of a single item, as the test asserts exactly one item after the run and
// compares it with the first one before it.
std::vector<ReducerCase> reducerCases() {
  double const pi = std::numbers::pi;
  return {
      {"boolean results",
       [](Building& b) -> std::vector<ItemPtr> {
         // The cutter spans y from -0.1 to 0.3, so it passes 0.1 beyond both faces of the 0.2
         // thick wall and no faces coincide there. It removes 1 x 0.2 x 2 = 0.4, leaving 2.6. The
         // boolean is already a difference, so the volume is 2.6 before the run as well.
         return {b.add(difference(b.box({0, 0, 0}, 5, 0.2, 3), b.box({1, -0.1, 0}, 1, 0.4, 2)))};
       },
       [](Data& d) { return std::make_unique<ReduceBooleanResults>(d, discretization); }, false, 2.6, 2.6, 1e-9,
       isFaceSet},
      {"subtraction features",
       [](Building& b) -> std::vector<ItemPtr> { return {b.box({0, 0, 0}, 5, 0.2, 3)}; },
       [](Data& d) { return std::make_unique<ReduceSubtractionFeatures>(d, discretization); }, true, 3.0, 2.6, 1e-9,
       isFaceSet, true, true},
      {"other geometry",
       [](Building& b) -> std::vector<ItemPtr> { return {b.box({0, 0, 0}, 5, 0.2, 3)}; },
       [](Data& d) {
         // The box is an extrusion, a class the set does not name, so it must still be turned into
         // a face set.
         return std::make_unique<ReduceOtherGeometry>(d, discretization, std::set<std::string>{"IfcPolygonalFaceSet"});
       },
       false, 3.0, 3.0, 1e-9, isFaceSet},
      {"profiles",
       [](Building& b) -> std::vector<ItemPtr> { return {b.box({0, 0, 0}, 5, 0.2, 3)}; },
       [](Data& d) { return std::make_unique<ReduceProfilesToPolyCurves>(d, discretization); }, false, 3.0, 3.0,
       1e-9,
       [](KxBase const& item) {
         // The cast comes before the class check, but the reference is read only after isOfClass
         // has succeeded. Keep that operand first, and the null test of the swept area before its
         // use.
         auto const& solid = static_cast<resource::geometricmodel::KxSweptAreaSolid const&>(item);
         return item.isOfClass<resource::geometricmodel::KxSweptAreaSolid>() && solid.SweptArea() &&
                solid.SweptArea()->isOfClass<resource::profile::KxArbitraryClosedProfileDef>();
       },
       false},
      {"curves",
       [](Building& b) -> std::vector<ItemPtr> {
         auto disk = b.make<resource::geometricmodel::KxSweptDiskSolid>();
         // A cylinder of radius 0.1 and length 3, with the closed form pi x 0.01 x 3, about
         // 0.0942. The drawn solid has a polygon for its circle, hence the wide tolerance of 3e-3
         // in this row.
         disk->setDirectrix(polyline(b, {{0, 0, 0}, {0, 0, 3}}, false));
         disk->setRadius(0.1);
         return {disk};
       },
       [](Data& d) { return std::make_unique<ReduceCurvesToIndexedPolyCurve>(d, discretization); }, false,
       pi * 0.01 * 3, pi * 0.01 * 3, 3e-3,
       [](KxBase const& item) {
         // As in the profiles row, the extrusion or disk object survives and only what it refers
         // to changes, here the directrix. That is why itemReplaced is false.
         auto const& disk = static_cast<resource::geometricmodel::KxSweptDiskSolid const&>(item);
         return item.isOfClass<resource::geometricmodel::KxSweptDiskSolid>() && disk.Directrix() &&
                disk.Directrix()->isOfClass<resource::geometry::KxIndexedPolyCurve>();
       },
       false},
      {"polygonal swept disks",
       [](Building& b) -> std::vector<ItemPtr> {
         auto disk = b.make<resource::geometricmodel::KxSweptDiskSolidPolygonal>();
         disk->setDirectrix(polyline(b, {{0, 0, 0}, {0, 0, 3}}, false));
         disk->setRadius(0.1);
         return {disk};
       },
       [](Data& d) { return std::make_unique<ReduceSweptDiskSolidPolygonal>(d, discretization); }, false,
       pi * 0.01 * 3, pi * 0.01 * 3, 3e-3,
       [](KxBase const& item) {
         // The exact class index is compared, because IfcSweptDiskSolidPolygonal is a subtype of
         // IfcSweptDiskSolid. A check that accepts subtypes, as isOfClass does for the extrusions
         // above, would not tell the reduced item from the original.
         return item.sortIndexFirst() == resource::geometricmodel::KxSweptDiskSolid::classIndexFirst;
       }},
  };
}

// Runs each row on a fresh building: style, layer, volume and held objects are recorded first,
// then the reducer runs, then the same things are read again and compared. Anything the run is
// judged against has to be taken before execute.
TEST_F(ThreadedProcessor, EachReducerKeepsVolumeStylesAndIntegrity) {
  for (auto const& c : reducerCases()) {
    SCOPED_TRACE(c.name);
    Building building;
    auto const wall = building.product<KxWall>({1, 2, 0}, {building.body(c.items(building))});
    building.contain({wall});
    if (c.withOpening) {
      // The opening stands 1 along the wall from the wall's own origin (x 2 against 1), and its
      // box starts at y -0.1, so it cuts the same 0.4 as the cutter in the boolean row.
      auto const opening = building.product<KxOpeningElement>({2, 2, 0}, {building.body({building.box({0, -0.1, 0}, 1, 0.4, 2)})});
      building.voids(wall, opening);
    }
    // These shared pointers keep the original items alive after the model has let go of them, so
    // the later comparisons and hasEntity calls do not touch freed objects.
    auto const items = bodyItems(*wall);
    auto const style = building.style(items.front());
    auto const layer = building.layer({items.front()});
    double const volumeBefore = bodyVolume(*wall);
    EXPECT_NEAR(volumeBefore, c.volumeBefore, c.tolerance);
    // Taken after the style, the layer and the opening have been attached, so that they count
    // among the objects held before the run.
    auto const before = heldObjects(building);
    std::vector<std::pair<std::size_t, std::size_t>> calls;

    // Has to exist before the reducer is made and run, to catch reports from both.
    ScopedRecorder recorder;
    auto reducer = c.reducer(*building.model);
    reducer->setProgressCallback([&](std::size_t done, std::size_t total) { calls.emplace_back(done, total); });
    reducer->execute();
    // GoogleTest evaluates the streamed message only on failure, so front() is called only when
    // there is a report. The orphan and dangling checks below rely on the same thing.
    EXPECT_TRUE(recorder.reports().empty()) << recorder.reports().front().message;

    auto const after = bodyItems(*wall);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_TRUE(c.reducedClass(*after.front())) << after.front()->className();
    EXPECT_EQ(after.front() != items.front(), c.itemReplaced);
    EXPECT_TRUE(building.model->hasEntity(*after.front()));
    double const volumeAfter = bodyVolume(*wall);
    EXPECT_NEAR(volumeAfter, c.volumeAfter, c.tolerance) << "positive: the faces point outwards";
    // Tighter than the row's tolerance: for the disks, the polygon's difference from a true circle
    // is in both volumes and cancels, so before and after must agree to 1e-9 although each may
    // miss the closed form by up to 3e-3.
    if (c.volumeBefore == c.volumeAfter) EXPECT_NEAR(volumeAfter, volumeBefore, 1e-9) << "the same discretisation";
    auto const styled = after.front()->StyledByItem().lock();
    ASSERT_TRUE(styled);
    EXPECT_EQ(styled->Styles(), (std::vector<std::shared_ptr<resource::presentationappearance::KxPresentationStyle>>{style}));
    EXPECT_EQ(after.front()->LayerAssignment().lock(), layer);
    // The layer held one item before the run. A replacement takes over that place, giving 1; where
    // the cut item stays in the model, the new item joins it, giving 2, with the old one first and
    // the new one last.
    ASSERT_EQ(layer->AssignedItems().size(), c.replacedRemains ? 2u : 1u);
    EXPECT_EQ(layer->AssignedItems().back().RepresentationItem(), after.front());
    if (c.itemReplaced && !c.replacedRemains)
      EXPECT_FALSE(building.model->hasEntity(*items.front())) << "nothing holds the replaced item any more";
    if (c.replacedRemains) {
      EXPECT_TRUE(building.model->hasEntity(*items.front()));
      EXPECT_EQ(layer->AssignedItems().front().RepresentationItem(), items.front());
      ASSERT_TRUE(items.front()->StyledByItem().lock());
      // The old and new items each need a styled item of their own, while both refer to the same
      // styles.
      EXPECT_NE(items.front()->StyledByItem().lock(), styled);
      EXPECT_EQ(items.front()->StyledByItem().lock()->Styles(), styled->Styles());
    }

    auto const integrity = walk(building, before);
    EXPECT_TRUE(integrity.orphans.empty()) << integrity.orphans.size() << " orphans, first " << integrity.orphans.front();
    EXPECT_TRUE(integrity.dangling.empty()) << integrity.dangling.front();
    // A reducer may make no progress calls in this test, but one that does must never pass its
    // total and must end with the two numbers equal.
    for (auto const& [done, total] : calls) EXPECT_LE(done, total);
    if (!calls.empty()) EXPECT_EQ(calls.back().first, calls.back().second);
  }
}

/// An item whose solid-kernel shapes cannot be made: the kernel work throws.
class BrokenItem : public resource::geometry::KxVector {
public:
  std::vector<TopoDS_Shape> ocRepresentation(KxParams const&) const override {
    throw std::runtime_error("no shape");
  }
  // The extent is the same as that of the intact wall's box, so asking for bounds succeeds and
  // only the making of shapes fails.
  std::optional<_3d::Extent> boundingBox(KxParams const&) const override {
    return _3d::Extent({0, 0, 0}, {5, 0.2, 3});
  }

protected:
  // A copy keeps this class and so throws as well; the inherited version would not make a
  // BrokenItem.
  std::shared_ptr<KxBase> doAllocateCopy() const override { return std::make_shared<BrokenItem>(); }
};

// Puts a good wall and a bad one through the same run. The good one must be reduced, and the bad
// one must keep its item, its representation type and, in the cut case, its opening.
TEST_F(ThreadedProcessor, FailingItemStaysWhileOthersReduce) {
  struct Case {
    char const* name;
    std::function<ItemPtr(Building&)> broken;
    std::function<std::unique_ptr<BaseReducer>(Data&)> reducer;
    char const* report;
  };
  for (auto const& c : {
           Case{"boolean without operands",
                [](Building& b) -> ItemPtr { return b.make<KxBooleanResult>(); },
                [](Data& d) -> std::unique_ptr<BaseReducer> {
                  return std::make_unique<ReduceBooleanResults>(d, discretization);
                },
                "FaceSet is empty after clipping. Skipping optimization of this."},
           Case{"cut whose kernel work throws", [](Building& b) -> ItemPtr { return b.add(std::make_shared<BrokenItem>()); },
                [](Data& d) -> std::unique_ptr<BaseReducer> {
                  return std::make_unique<ReduceSubtractionFeatures>(d, discretization);
                },
                // Stopped inside the task, like the kernel's own failures.
                "An exception stopped the drawing of an item: no shape"},
       }) {
    SCOPED_TRACE(c.name);
    Building building;
    // The case's name decides the fixture: names starting with "cut" get plain boxes with
    // openings, others get boolean results. Renaming a case can therefore change what it tests.
    bool const cuts = std::string(c.name).starts_with("cut");
    auto const good = building.product<KxWall>(
        {0, 0, 0}, {building.body({cuts ? ItemPtr(building.box({0, 0, 0}, 5, 0.2, 3))
                                         : ItemPtr(building.add(difference(building.box({0, 0, 0}, 5, 0.2, 3),
                                                                           building.box({1, -0.1, 0}, 1, 0.4, 2))))})});
    auto const brokenItem = c.broken(building);
    auto const bad = building.product<KxWall>({0, 5, 0}, {building.body({brokenItem})});
    building.contain({good, bad});
    std::vector<std::shared_ptr<KxOpeningElement>> openings;
    if (cuts)
      for (auto const& wall : {good, bad}) {
        // Each opening is placed 1 along from its own wall, at (1, 0, 0) and (1, 5, 0), and pushed
        // in wall order: openings[0] belongs to the good wall and openings[1] to the bad one.
        auto const origin = wall->placementGet(false).origin();
        openings.push_back(building.product<KxOpeningElement>({origin.x + 1, origin.y, 0},
                                                              {building.body({building.box({0, -0.1, 0}, 1, 0.4, 2)})}));
        building.voids(wall, openings.back());
      }
    auto const badRepresentation = bad->Representation()->Representations().front();
    auto const goodItem = bodyItems(*good).front();
    auto const before = heldObjects(building);

    ScopedRecorder recorder;
    c.reducer(*building.model)->execute();
    auto const reports = recorder.reports();
    // Looks for the expected text among all reports, so further reports from the same failure do
    // not break the test.
    EXPECT_TRUE(std::any_of(reports.begin(), reports.end(), [&](auto const& r) { return r.message == c.report; }));

    // Both fixtures end at 3.0 - 1 x 0.2 x 2 = 2.6 for the good wall, whether the cutter was a
    // boolean's operand or an opening.
    EXPECT_NEAR(bodyVolume(*good), 2.6, 1e-9);
    EXPECT_EQ(bodyItems(*bad), std::vector<ItemPtr>{brokenItem});
    EXPECT_TRUE(building.model->hasEntity(*brokenItem));
    // Only a representation that was really reduced may change its type; the next test expects
    // "Tessellation" for those.
    EXPECT_EQ(badRepresentation->RepresentationType(), std::optional<std::string>("SweptSolid"));
    if (cuts) {
      // Once its wall is cut, an opening's representation is relabelled from "Body" to
      // "Reference". The label thus tells which openings are already part of the wall's geometry.
      EXPECT_EQ(openings[0]->Representation()->Representations().front()->RepresentationIdentifier(),
                std::optional<std::string>("Reference"));
      EXPECT_EQ(openings[1]->Representation()->Representations().front()->RepresentationIdentifier(),
                std::optional<std::string>("Body"))
          << "the uncut wall keeps its opening";
      EXPECT_TRUE(building.model->hasEntity(*goodItem)) << "a cut item remains in the model";
    }
    // The good wall's original item is named to walk because, after a cut, it stays in the model
    // although the wall's body no longer holds it, and this test gives it no style or layer.
    auto const integrity = walk(building, before, {goodItem.get()});
    EXPECT_TRUE(integrity.orphans.empty()) << integrity.orphans.front();
    EXPECT_TRUE(integrity.dangling.empty()) << integrity.dangling.front();
  }
}

// Runs three reducers in turn on one model, then the opening reducer on a second one. Each shared
// object must be converted once, with all its users pointing at the one result, or stay where
// another user still needs it.
TEST_F(ThreadedProcessor, SharedObjectsStayWhileOthersUseThem) {
  // One boolean result sits in two representations, one profile serves two
  // extrusions, one polyline is a directrix and a profile's outer curve.
  Building building;
  auto const solid = building.box({0, 0, 0}, 5, 0.2, 3);
  auto const profile = solid->SweptArea();
  auto const other = building.make<resource::geometricmodel::KxSweptDiskSolid>();
  auto const sharedLine = polyline(building, {{0, 0, 0}, {0, 0, 3}}, false);
  other->setDirectrix(sharedLine);
  other->setRadius(0.1);
  auto const holder = building.make<resource::profile::KxArbitraryClosedProfileDef>();
  // The profile is here only as a second user of the polyline. It belongs to no solid, so its open
  // outer curve is never swept.
  holder->setOuterCurve(sharedLine);
  auto const boolean = building.add(difference(building.box({0, 0, 0}, 5, 0.2, 3), building.box({1, -0.1, 0}, 1, 0.4, 2)));
  // The boolean is second in this wall's body and first in the next one's, so the checks below
  // also show that its replacement keeps the position within each list.
  auto const first = building.product<KxWall>({0, 0, 0}, {building.body({solid, boolean})});
  auto const second = building.product<KxWall>({0, 5, 0}, {building.body({boolean, other})});
  building.contain({first, second});
  // A second user of the box's profile that sits in no wall. The profile reducer must update it as
  // well, or it would still refer to a profile that has left the model.
  auto const keeper = building.make<resource::geometricmodel::KxExtrudedAreaSolid>();
  keeper->setSweptArea(profile);
  keeper->setDepth(1.0);
  auto const before = heldObjects(building);

  ReduceBooleanResults(*building.model, discretization).execute();
  auto const firstItems = bodyItems(*first);
  auto const secondItems = bodyItems(*second);
  ASSERT_EQ(firstItems.size(), 2u);
  ASSERT_EQ(secondItems.size(), 2u);
  EXPECT_EQ(firstItems[1], secondItems[0]) << "one face set for the shared boolean result, at its place";
  EXPECT_TRUE(isFaceSet(*firstItems[1]));
  EXPECT_EQ(firstItems[0], solid);
  EXPECT_FALSE(building.model->hasEntity(*boolean));
  // Both types change although each body still holds an item that was not a boolean, the extrusion
  // in one and the swept disk in the other.
  for (auto const& wall : {first, second})
    EXPECT_EQ(wall->Representation()->Representations().front()->RepresentationType(),
              std::optional<std::string>("Tessellation"));

  ReduceProfilesToPolyCurves(*building.model, discretization).execute();
  EXPECT_TRUE(solid->SweptArea()->isOfClass<resource::profile::KxArbitraryClosedProfileDef>());
  EXPECT_EQ(keeper->SweptArea(), solid->SweptArea()) << "a shared profile is converted once";
  // The local pointer still owns the old profile, so the object can be looked up even though the
  // model has dropped it.
  EXPECT_FALSE(building.model->hasEntity(*profile));

  // The directrix is replaced in the disk and in the profile, by one curve.
  ReduceCurvesToIndexedPolyCurve(*building.model, discretization).execute();
  EXPECT_TRUE(other->Directrix()->isOfClass<resource::geometry::KxIndexedPolyCurve>());
  EXPECT_EQ(holder->OuterCurve(), other->Directrix());
  EXPECT_FALSE(building.model->hasEntity(*sharedLine));

  // Only dangling references are checked: keeper and holder were made without any representation
  // to hold them.
  auto const integrity = walk(building, before);
  EXPECT_TRUE(integrity.dangling.empty()) << integrity.dangling.front();

  // A cut item that another representation also holds stays for it, styled.
  Building cut;
  auto const item = cut.box({0, 0, 0}, 5, 0.2, 3);
  auto const itemStyle = cut.style(item);
  // The same item is in the wall's "Body" and "Box" representations. The cut applies to the first
  // alone, so the second must still list the original item.
  auto const wall = cut.product<KxWall>({0, 0, 0}, {cut.body({item}), cut.body({item}, "Box")});
  cut.contain({wall});
  cut.voids(wall, cut.product<KxOpeningElement>({1, 0, 0}, {cut.body({cut.box({0, -0.1, 0}, 1, 0.4, 2)})}));
  ReduceSubtractionFeatures(*cut.model, discretization).execute();
  EXPECT_NEAR(bodyVolume(*wall), 2.6, 1e-9);
  EXPECT_EQ(wall->Representation()->Representations()[1]->Items(), std::vector<ItemPtr>{item});
  EXPECT_TRUE(cut.model->hasEntity(*item));
  ASSERT_TRUE(item->StyledByItem().lock());
  // The style must be on both the kept item and the new face set: moving it would leave the "Box"
  // representation unstyled.
  EXPECT_EQ(item->StyledByItem().lock()->Styles().front(), itemStyle);
  ASSERT_TRUE(bodyItems(*wall).front()->StyledByItem().lock());
  EXPECT_EQ(bodyItems(*wall).front()->StyledByItem().lock()->Styles().front(), itemStyle);
}

TEST_F(ThreadedProcessor, CurvesAndRetainedItemsAreKept) {
  Building building;
  auto const line = polyline(building, {{0, 0, 0}, {1, 0, 0}}, false);
  auto const box = building.box({0, 0, 0}, 1, 1, 1);
  auto const onlyCurves = building.product<KxWall>({0, 0, 0}, {building.body({line})});
  auto const mixed = building.product<KxWall>({0, 5, 0}, {building.body({box, polyline(building, {{0, 0, 0}, {0, 1, 0}}, false)})});
  building.contain({onlyCurves, mixed});
  std::vector<std::pair<std::size_t, std::size_t>> calls;
  // With an empty set no class is named for keeping, so the box has to become a face set, while
  // the polylines stay for being curves.
  ReduceOtherGeometry reducer(*building.model, discretization, {});
  reducer.setProgressCallback([&](std::size_t done, std::size_t total) { calls.emplace_back(done, total); });
  reducer.execute();
  EXPECT_EQ(bodyItems(*onlyCurves), std::vector<ItemPtr>{line});
  auto const items = bodyItems(*mixed);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_TRUE(isFaceSet(*items[0]));
  EXPECT_TRUE(items[1]->isOfClass<resource::geometry::KxPolyline>()) << "curves stay curves";
  EXPECT_NEAR(signedVolume(*items[0]), 1.0, 1e-9);
  // One call at the start with nothing done and then one per representation gives n + 1 calls: for
  // n = 2 that would be three, from (0, 2) to (2, 2). The wall with only curves counts too,
  // although nothing in it changes.
  std::size_t const n = building.model->entitiesGet<resource::representation::KxRepresentation>(true).size();
  ASSERT_EQ(calls.size(), n + 1);
  EXPECT_EQ(calls.front(), std::make_pair(std::size_t(0), n));
  EXPECT_EQ(calls.back(), std::make_pair(n, n));
}

TEST(GeometryReducers, WithoutProcessorNothingChanges) {
  // Cleared explicitly, so the test does not depend on what ran before it.
  setCurrentComplexGeometryProcessor(nullptr);
  Building building;
  auto const wall = building.wall({0, 0, 0}, true);
  auto const items = bodyItems(*wall);
  // Both reducers run on the same building. That works because the first must leave it untouched,
  // which the last check of each round confirms.
  for (bool booleans : {true, false}) {
    ScopedRecorder recorder;
    int calls = 0;
    std::unique_ptr<BaseReducer> reducer;
    if (booleans)
      reducer = std::make_unique<ReduceBooleanResults>(*building.model, discretization);
    else
      reducer = std::make_unique<ReduceSubtractionFeatures>(*building.model, discretization);
    reducer->setProgressCallback([&](std::size_t, std::size_t) { ++calls; });
    reducer->execute();
    ASSERT_EQ(recorder.reports().size(), 1u);
    // Both reducers give this same text, and stop before the first progress call.
    EXPECT_EQ(recorder.reports()[0].message,
              "Cannot reduce boolean results without a current kx complex geometry processor.");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(bodyItems(*wall), items);
  }
}

TEST(GeometryReducers, StylesAndLayersMoveOrDuplicate) {
  Building building;
  auto const a = building.box({0, 0, 0}, 1, 1, 1);
  auto const b = building.box({0, 0, 0}, 1, 1, 1);
  auto const c = building.box({0, 0, 0}, 1, 1, 1);
  auto const fresh = building.box({0, 0, 0}, 1, 1, 1);
  auto const style = building.style(a);
  // The order b, a, c puts a in the middle, so that the move below shows both the removal and
  // where the new entry goes.
  auto const layer = building.layer({b, a, c});

  // The source has no style, so the target must not be given an empty styled item.
  duplicateStyle(*building.model, fresh, b);
  EXPECT_FALSE(b->StyledByItem().lock()) << "nothing to duplicate";
  duplicateStyle(*building.model, a, b);
  ASSERT_TRUE(b->StyledByItem().lock());
  EXPECT_NE(b->StyledByItem().lock(), a->StyledByItem().lock());
  EXPECT_EQ(b->StyledByItem().lock()->Styles(), a->StyledByItem().lock()->Styles());

  // The entry is taken out and the new one appended, not put in its place: b, a, c becomes b, c,
  // fresh.
  moveLayerAssignment(a, fresh);
  ASSERT_EQ(layer->AssignedItems().size(), 3u);
  EXPECT_EQ(layer->AssignedItems()[0].RepresentationItem(), b);
  EXPECT_EQ(layer->AssignedItems()[1].RepresentationItem(), c);
  EXPECT_EQ(layer->AssignedItems()[2].RepresentationItem(), fresh);
  EXPECT_FALSE(a->LayerAssignment().lock());
  EXPECT_EQ(fresh->LayerAssignment().lock(), layer);

  // Kept before the move to compare identity: moving hands over the same styled item, whereas
  // duplicating makes a second one.
  auto const styled = a->StyledByItem().lock();
  moveStyledByItem(a, fresh);
  EXPECT_FALSE(a->StyledByItem().lock());
  EXPECT_EQ(fresh->StyledByItem().lock(), styled);
  // A source with neither style nor layer is allowed. By now a has lost both, so it must still
  // have none after these calls.
  auto const plain = building.box({0, 0, 0}, 1, 1, 1);
  moveStyledByItem(plain, a);
  moveLayerAssignment(plain, a);
  EXPECT_FALSE(a->StyledByItem().lock());
  EXPECT_FALSE(a->LayerAssignment().lock());
}

/// What a reduction made of each wall: its body volume and, per body item,
/// its class and, for a face set, how many points and faces it has.
struct WallOutcome {
  double volume = 0.0;
  std::vector<std::string> items;
  // Compares volumes exactly, with no tolerance, so two outcomes are equal only if the volumes
  // agree to the last bit and the items match in order.
  bool operator==(WallOutcome const&) const = default;
};

/// Twelve walls whose doors grow 0.1 wider from one wall to the next (so a
/// result given to the wrong wall shows in its volume), reduced by the boolean
/// or the opening reducer on `workers` workers (twice as many hardware threads).
std::vector<WallOutcome> reduceWalls(bool booleans, unsigned workers) {
  setCurrentComplexGeometryProcessor(
      std::make_unique<KxThreadedComplexGeometryProcessor>([workers] { return 2 * workers; }));
  Building building;
  std::vector<std::shared_ptr<KxWall>> walls;
  for (int i = 0; i < 12; ++i) {
    // Widths run from 0.5 to 1.6. Starting at x = 1, even the widest door ends at 2.6, well inside
    // the wall's length of 5, so each removes its full width x 0.2 x 2.
    double const door = 0.5 + 0.1 * i;
    _3d::Point const origin{0, 3.0 * i, 0};
    if (booleans) {
      walls.push_back(building.product<KxWall>(
          origin, {building.body({building.add(difference(building.box({0, 0, 0}, 5, 0.2, 3),
                                                          building.box({1, -0.1, 0}, door, 0.4, 2)))})}));
    } else {
      walls.push_back(building.product<KxWall>(origin, {building.body({building.box({0, 0, 0}, 5, 0.2, 3)})}));
      building.voids(walls.back(), building.product<KxOpeningElement>(
                                       {1, 3.0 * i, 0}, {building.body({building.box({0, -0.1, 0}, door, 0.4, 2)})}));
    }
  }
  building.contain({walls.begin(), walls.end()});
  if (booleans)
    ReduceBooleanResults(*building.model, discretization).execute();
  else
    ReduceSubtractionFeatures(*building.model, discretization).execute();
  // Cleared once the reduction is done and before measuring, so neither the volumes below nor the
  // next test depend on this run's worker count.
  setCurrentComplexGeometryProcessor(nullptr);

  std::vector<WallOutcome> outcomes;
  for (auto const& wall : walls) {
    WallOutcome outcome{bodyVolume(*wall), {}};
    for (auto const& item : bodyItems(*wall)) {
      std::string text = item->className();
      // The counts catch a mesh that was divided differently while enclosing the same volume.
      if (auto const faceSet = std::dynamic_pointer_cast<KxPolygonalFaceSet>(item))
        text += " " + std::to_string(faceSet->Coordinates()->CoordList().size()) + " points " +
                std::to_string(faceSet->Faces().size()) + " faces";
      outcome.items.push_back(text);
    }
    outcomes.push_back(std::move(outcome));
  }
  return outcomes;
}

// The closed form checks that each wall got its own door, and the comparison that the number of
// workers changes nothing in the result.
TEST(GeometryReducers, OneAndFourWorkersGiveTheSameWalls) {
  for (bool booleans : {true, false}) {
    SCOPED_TRACE(booleans ? "boolean results" : "subtraction features");
    auto const one = reduceWalls(booleans, 1);
    auto const four = reduceWalls(booleans, 4);
    ASSERT_EQ(one.size(), four.size());
    for (std::size_t i = 0; i < one.size(); ++i) {
      SCOPED_TRACE("wall " + std::to_string(i));
      // The door removes 0.2 x 2 = 0.4 per unit of width: wall 0 keeps 3.0 - 0.4 x 0.5 = 2.8 and
      // wall 11 keeps 3.0 - 0.4 x 1.6 = 2.36. Neighbours differ by 0.04, far more than the
      // tolerance, so swapped results cannot pass.
      EXPECT_NEAR(one[i].volume, 3.0 - 0.4 * (0.5 + 0.1 * static_cast<double>(i)), 1e-9);
      ASSERT_EQ(one[i].items.size(), 1u);
      EXPECT_TRUE(one[i].items[0].starts_with("IfcPolygonalFaceSet")) << one[i].items[0];
      EXPECT_EQ(one[i], four[i]) << one[i].items[0] << " / " << four[i].items[0];
    }
  }
}

}  // namespace
