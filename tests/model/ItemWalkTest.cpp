// Walks through items that refer to items: an item that reaches itself is left
// out of its own evaluation with one report, the rest is evaluated; chains as
// deep as the limit are whole on every path, and one item deeper is left out
// with one report; chains of any depth return, on the calling thread and on
// the processor's workers; and the record of items under way is the walking
// thread's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>

#include "ExtrudedItems.h"
#include "GenerationFixtures.h"
#include "ShapeMeasures.h"
#include "ItemChains.h"
#include "KxClip.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "KxComplexGeometryTask.h"
#include "KxDrawInterfaceWrapper.h"
#include "KxItemWalk.h"
#include "KxParams.h"
#include "Resource/Geometric Model/KxBooleanOperand.h"
#include "Resource/Geometric Model/KxBooleanResult.h"
#include "Resource/Geometry/KxCompositeCurve.h"
#include "Resource/Geometry/KxGeometricRepresentationItem.h"
#include "Resource/Geometry/KxMappedItem.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Resource/Geometry/KxRepresentationMap.h"
#include "Resource/Representation/KxShapeRepresentation.h"
#include "zol/Core/Assert/Assert.h"

namespace {

using namespace zol::kx;
using namespace zol::kx::resource::geometry;
namespace gm = zol::kx::resource::geometricmodel;
namespace gen = testsupport::generation;
namespace _3d = zol::math::_3d;
using resource::representation::KxShapeRepresentation;
using testsupport::boxSolid;
using testsupport::chains::booleanOf;
using testsupport::chains::mapOf;
using testsupport::chains::mappedItemOf;
using testsupport::chains::segmentOf;
using zol::assert::ScopedRecorder;
using ItemPtr = std::shared_ptr<KxRepresentationItem>;

KxParams const& params() {
  static KxParams const parameters(zol::math::CurveDiscretization{0.01, 8, 64});
  return parameters;
}

// --- Fixtures -------------------------------------------------------------------------

std::shared_ptr<KxPolyline> lineFrom(_3d::Point from, _3d::Point to) {
  auto line = std::make_shared<KxPolyline>();
  line->setPoints(std::vector<_3d::Point>{from, to}, false);
  return line;
}

/// The 2 x 1 x 1 box at the origin, in every fixture the part that does not
/// reach itself.
testsupport::Box const block{0, 0, 0, 2, 1, 1};

/// An opening through the block, across it, and what it leaves of the block:
/// all but the 0.5 x 1 x 1 it takes.
testsupport::Box const opening{0.5, -1, -1, 0.5, 3, 3};
double const blockUnderOpening = 1.5;

using testsupport::volumeOf;

/// An item that reaches itself, how to set free the objects a reference cycle
/// from such an item holds (the item's own at the end of the test, or a
/// copy's) and what is left of it once the inner use is left out.
struct Cyclic {
  ItemPtr item;
  std::function<void(ItemPtr const&)> breakCycle;
  bool restHasVolume;  // the block is left: shapes and a box
  std::vector<std::string_view> notReachedBy = {};  // queries that never come to the inner use
};

struct CyclicCase {
  char const* name;
  std::function<Cyclic()> make;
};

gm::KxBooleanResult& booleanIn(ItemPtr const& item) { return static_cast<gm::KxBooleanResult&>(*item); }

void breakMap(ItemPtr const& head) {
  std::static_pointer_cast<KxMappedItem>(head)->MappingSource()->MappedRepresentation()->setItems({});
}

void breakSecond(ItemPtr const& head) { booleanIn(head).setSecondOperand(gm::KxBooleanOperand()); }

std::vector<CyclicCase> cyclicCases() {
  return {
      {"mapped item whose map holds it",
       [] {
         auto map = mapOf({boxSolid(block)});
         auto item = mappedItemOf(map);
         map->MappedRepresentation()->setItems({boxSolid(block), item});
         // Moving a mapped item moves its target, not its map.
         return Cyclic{item, breakMap, true, {"transform"}};
       }},
      {"two mapped items in each other's maps",
       [] {
         auto first = mappedItemOf(mapOf({}));
         auto second = mappedItemOf(mapOf({first}));
         first->MappingSource()->MappedRepresentation()->setItems({boxSolid(block), second});
         return Cyclic{first, breakMap, true, {"transform"}};
       }},
      {"boolean difference whose first operand is itself",
       [] {
         auto result = booleanOf(gm::KxBooleanOperator::DIFFERENCE, gm::KxBooleanOperand(boxSolid(block)),
                                 gm::KxBooleanOperand(boxSolid({1, 0, 0, 5, 5, 5})));
         result->setFirstOperand(gm::KxBooleanOperand(result));
         return Cyclic{result, [](ItemPtr const& head) { booleanIn(head).setFirstOperand(gm::KxBooleanOperand()); },
                       false};
       }},
      {"boolean difference whose second operand is itself",
       [] {
         auto result = booleanOf(gm::KxBooleanOperator::DIFFERENCE, gm::KxBooleanOperand(boxSolid(block)),
                                 gm::KxBooleanOperand(boxSolid(block)));
         result->setSecondOperand(gm::KxBooleanOperand(result));
         // The box of a difference is that of its first operand.
         return Cyclic{result, breakSecond, true, {"boundingBox"}};
       }},
      {"boolean union whose second operand is itself",
       [] {
         auto result = booleanOf(gm::KxBooleanOperator::UNION, gm::KxBooleanOperand(boxSolid(block)),
                                 gm::KxBooleanOperand(boxSolid(block)));
         result->setSecondOperand(gm::KxBooleanOperand(result));
         // The union is its first operand.
         return Cyclic{result, breakSecond, true};
       }},
      {"composite curve whose segment's parent is itself",
       [] {
         auto curve = std::make_shared<KxCompositeCurve>();
         curve->setSegments({segmentOf(lineFrom({0, 0, 0}, {2, 0, 0}))});
         curve->setSegments({segmentOf(lineFrom({0, 0, 0}, {2, 0, 0})), segmentOf(curve)});
         // A composite curve is not moved through its segments.
         return Cyclic{curve, [](ItemPtr const& head) { std::static_pointer_cast<KxCompositeCurve>(head)->setSegments({}); },
                       false, {"transform"}};
       }},
  };
}

/// The reports that an item reached itself: the common text, or the mapped
/// item's own when it is drawn.
std::size_t reachedItselfReports(ScopedRecorder const& recorder, std::string_view className) {
  std::size_t count = 0;
  for (auto const& report : recorder.reports()) {
    if (report.message == "Circular dependency in mapped item" ||
        (report.message.find("refers to itself") != std::string::npos &&
         report.message.find(className) != std::string::npos))
      ++count;
  }
  return count;
}

/// What each query of an item can ask, and how to ask it; false when the
/// item has no such query. A query that does not evaluate the item (a copy)
/// does not report it.
struct Query {
  char const* name;
  std::function<bool(Cyclic const&)> ask;
  bool evaluates = true;
};

std::vector<Query> queries() {
  return {
      {"deep copy",
       [](Cyclic const& c) -> bool {
         auto const copy = std::dynamic_pointer_cast<KxRepresentationItem>(c.item->deepCopy());
         EXPECT_TRUE(copy && copy != c.item && copy->className() == c.item->className());
         if (copy) c.breakCycle(copy);
         return true;
       },
       false},
      {"transform",
       [](Cyclic const& c) -> bool {
         c.item->transform(gen::translation(1, 0, 0));
         return true;
       }},
      {"ocRepresentation",
       [](Cyclic const& c) -> bool {
         auto const shapes = c.item->ocRepresentation(params());
         if (c.restHasVolume) {
           EXPECT_NEAR(volumeOf(shapes), block.volume(), 1e-6) << "the rest is evaluated";
         }
         return true;
       }},
      {"ocShapesForCut",
       [](Cyclic const& c) -> bool {
         std::optional<geometrykernel::KernelBox> box;
         auto const shapes = c.item->ocShapesForCut(params(), box);
         if (c.restHasVolume) {
           EXPECT_NEAR(volumeOf(shapes), block.volume(), 1e-6) << "the rest is evaluated";
         }
         return true;
       }},
      {"boundingBox",
       [](Cyclic const& c) -> bool {
         auto const box = c.item->boundingBox(params());
         if (!c.restHasVolume) return true;
         EXPECT_TRUE(box) << "the rest is measured";
         if (box) {
           EXPECT_NEAR(box->upperRight().x - box->lowerLeft().x, 2.0, 1e-6);
         }
         return true;
       }},
      {"volume",
       [](Cyclic const& c) -> bool {
         auto const* geometric = dynamic_cast<KxGeometricRepresentationItem const*>(c.item.get());
         if (!geometric) return false;  // a mapped item is no geometric item
         auto const volume = geometric->getVolume(params());
         if (c.restHasVolume) {
           EXPECT_NEAR(volume.value_or(0.0), block.volume(), 1e-6);
         }
         return true;
       }},
      {"drawing",
       [](Cyclic const& c) -> bool {
         gen::RecordingHost host;
         KxDrawInterfaceWrapper wrapper(host);
         host.open.push_back("item");
         wrapper.drawConstRepresentationItem(c.item, KxDrawParams(wrapper), gen::RecordingHost::SurfaceDrawType::Surface);
         if (c.restHasVolume) {
           EXPECT_NEAR(gen::enclosedVolume(host.drawn["item"].faceSets), block.volume(), 1e-6)
               << "the rest is drawn";
         }
         return true;
       }},
      {"drawing under an opening",
       [](Cyclic const& c) -> bool {
         gen::RecordingHost host;
         KxDrawInterfaceWrapper wrapper(host);
         KxClip::ClippingItemsWorker openings(wrapper);
         openings.addClipObject({boxSolid(opening), _3d::Matrix()});
         host.open.push_back("item");
         wrapper.drawConstRepresentationItem(c.item, KxDrawParams(wrapper), gen::RecordingHost::SurfaceDrawType::Surface);
         if (c.restHasVolume) {
           EXPECT_NEAR(gen::enclosedVolume(host.drawn["item"].faceSets), blockUnderOpening, 1e-6)
               << "the rest is drawn, cut";
         }
         return true;
       }},
  };
}

}  // namespace

TEST(ItemWalk, AnItemThatReachesItselfIsLeftOutOnceAndTheRestEvaluated) {
  gen::CurrentProcessor const processor;
  for (auto const& c : cyclicCases()) {
    for (auto const& query : queries()) {
      SCOPED_TRACE(std::string(c.name) + ": " + query.name);
      Cyclic const cyclic = c.make();
      {
        ScopedRecorder const recorder;
        bool const asked = query.ask(cyclic);
        std::string reported;
        for (auto const& report : recorder.reports()) reported += "\n  " + report.message;
        bool const reached = std::find(cyclic.notReachedBy.begin(), cyclic.notReachedBy.end(),
                                       std::string_view(query.name)) == cyclic.notReachedBy.end();
        std::size_t const expected = asked && reached && query.evaluates ? 1 : 0;
        EXPECT_EQ(reachedItselfReports(recorder, cyclic.item->className()), expected) << "reports:" << reported;
      }
      EXPECT_EQ(ItemWalk::depth(), 0u) << "nothing is left under way";
      cyclic.breakCycle(cyclic.item);
    }
  }
}

namespace {

namespace chains = testsupport::chains;

constexpr std::size_t chainLength = 100000;

/// Every query of an item that walks what it is built from, with its answer
/// thrown away: what matters is that it returns.
double askEverything(KxRepresentationItem const& item) {
  double answers = 0;
  answers += static_cast<double>(item.ocRepresentation(params()).size());
  std::optional<geometrykernel::KernelBox> box;
  answers += static_cast<double>(item.ocShapesForCut(params(), box).size());
  if (item.boundingBox(params())) answers += 1;
  gen::RecordingHost host;
  KxDrawInterfaceWrapper wrapper(host);
  item.draw(KxDrawParams(wrapper));
  return answers;
}

/// Runs `body` in a child process, which passes when it ends with exit code 0:
/// a stack that overflows fails the test instead of ending the test program.
void inChildProcess(std::function<bool()> const& body) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(body() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace

// Each chain is asked on the calling thread, and on a worker of the threaded
// processor, which shares the chain with the calling thread.
TEST(ItemWalkDeathTest, ChainsOfAHundredThousandReturnOnEveryThread) {
  struct Chain {
    char const* name;
    std::function<ItemPtr()> make;
  };
  Chain const kinds[] = {
      {"mapped items", [] { return chains::mappedItemsOver(boxSolid(chains::chainEnd), chainLength); }},
      {"composite curves", [] { return chains::compositeCurvesOver(lineFrom({0, 0, 0}, {2, 0, 0}), chainLength); }},
      {"boolean unions", [] { return chains::booleanChain(gm::KxBooleanOperator::UNION, chainLength); }},
  };
  for (auto const& chain : kinds) {
    SCOPED_TRACE(chain.name);
    inChildProcess([&] {
      gen::CurrentProcessor const current;
      ItemPtr const head = chain.make();
      ScopedRecorder const recorder;
      askEverything(*head);
      KxThreadedComplexGeometryProcessor workers([] { return 4u; });
      KxComplexGeometryProcessorQueueContext const context;
      auto future = workers.processAsync(std::make_unique<gen::CallTask>([&] { return askEverything(*head); }), context,
                                         KxComplexGeometryProcessorInterface::Priority::High);
      future.get();
      // The chain is refused where it gets too deep, and said so, and
      // nothing else is said of it.
      auto const reports = recorder.reports();
      bool const saidSoAlone = !reports.empty() && std::all_of(reports.begin(), reports.end(), [](auto const& report) {
        return report.message.find("items deep") != std::string::npos;
      });
      return saidSoAlone && ItemWalk::depth() == 0;
    });
  }
}

// A chain of differences is cut as one base and its tools, and its box is
// the base's: followed in a loop, it is not refused at any length.
TEST(ItemWalkDeathTest, ChainsOfDifferencesAreFollowedToTheirBase) {
  inChildProcess([] {
    ItemPtr const head = chains::booleanChain(gm::KxBooleanOperator::DIFFERENCE, chainLength);
    ScopedRecorder const recorder;
    auto const box = head->boundingBox(params());
    return box && std::abs(box->upperRight().x - 2.0) < 1e-9 && recorder.reports().empty();
  });
}

namespace {

/// A chain of nested items, made as deep as asked: the walks count one level
/// for each of its items (the box, line or rectangle at its end is none).
struct DeepChain {
  char const* name;
  std::function<ItemPtr(std::size_t depth)> make;
  std::vector<std::string_view> notWalkedBy = {};  // paths that never descend into it
  std::vector<std::string_view> notAsked = {};     // paths that would take long on it
};

/// Boolean results are few in the chains that hold them, each a kernel
/// operation whenever the chain is evaluated; the profiles under them make up
/// the depth.
constexpr std::size_t booleanLevels = 10;

std::vector<DeepChain> deepChains() {
  return {
      // Moved, measured: its shapes, which take a kernel operation a level,
      // are asked of the chains below.
      {"boolean unions",
       [](std::size_t depth) { return chains::booleanChain(gm::KxBooleanOperator::UNION, depth); },
       {},
       {"shapes", "volume", "drawing", "drawing under an opening"}},
      // An extrusion moves its position, not its profile.
      {"boolean unions over composite profiles",
       [](std::size_t depth) {
         return chains::booleansOver(gm::KxBooleanOperator::UNION,
                                     chains::outlinedByCompositeProfiles(depth - booleanLevels), booleanLevels);
       },
       {"moving"}},
      {"mapped items over boolean unions over composite profiles",
       [](std::size_t depth) {
         std::size_t const mapped = depth / 2;
         return chains::mappedItemsOver(
             chains::booleansOver(gm::KxBooleanOperator::UNION,
                                  chains::outlinedByCompositeProfiles(depth - mapped - booleanLevels), booleanLevels),
             mapped);
       },
       // A mapped item moves its target, not its map.
       {"moving"}},
      {"composite curves as a profile's outer curve", chains::outlinedByCompositeCurves, {"moving"}},
      {"composite profiles", chains::outlinedByCompositeProfiles, {"moving"}},
  };
}

/// A way of asking a chain, what it finds (none when the item has no such
/// query, 0 when it finds nothing) and what it finds of the whole chain.
struct DeepPath {
  char const* name;
  std::function<std::optional<double>(ItemPtr const&)> find;
  double whole;
};

std::vector<DeepPath> deepPaths() {
  auto const drawnVolume = [](ItemPtr const& item, bool underOpening) {
    gen::RecordingHost host;
    KxDrawInterfaceWrapper wrapper(host);
    std::optional<KxClip::ClippingItemsWorker> openings;
    if (underOpening) openings.emplace(wrapper).addClipObject({boxSolid(opening), _3d::Matrix()});
    host.open.push_back("item");
    wrapper.drawConstRepresentationItem(item, KxDrawParams(wrapper), gen::RecordingHost::SurfaceDrawType::Surface);
    return gen::enclosedVolume(host.drawn["item"].faceSets);
  };
  return {
      {"shapes", [](ItemPtr const& item) { return volumeOf(item->ocRepresentation(params())); }, block.volume()},
      {"volume",
       [](ItemPtr const& item) -> std::optional<double> {
         auto const* geometric = dynamic_cast<KxGeometricRepresentationItem const*>(item.get());
         if (!geometric) return std::nullopt;  // a mapped item is no geometric item
         return geometric->getVolume(params()).value_or(0.0);
       },
       block.volume()},
      {"box",
       [](ItemPtr const& item) {
         auto const box = item->boundingBox(params());
         if (!box) return 0.0;
         auto const size = box->upperRight() - box->lowerLeft();
         return size.x * size.y * size.z;
       },
       block.volume()},
      {"drawing", [=](ItemPtr const& item) { return drawnVolume(item, false); }, block.volume()},
      {"drawing under an opening", [=](ItemPtr const& item) { return drawnVolume(item, true); },
       blockUnderOpening},
      // Where the moved item's box starts, measured apart.
      {"moving",
       [](ItemPtr const& item) {
         item->transform(gen::translation(1, 0, 0));
         ScopedRecorder const apart;
         auto const box = item->boundingBox(params());
         return box ? box->lowerLeft().x : 0.0;
       },
       1.0},
  };
}

}  // namespace

// Items nested as deep as the limit are evaluated whole on every path; one
// more, and the deepest is left out, which leaves nothing of the chain, with
// one report and no other.
TEST(ItemWalk, ChainsAsDeepAsTheLimitAreWholeAndDeeperOnesLeftOutWithOneReport) {
  gen::CurrentProcessor const processor;
  for (auto const& chain : deepChains()) {
    for (std::size_t const depth : {itemWalkDepthLimit, itemWalkDepthLimit + 1}) {
      for (auto const& path : deepPaths()) {
        auto const listed = [&](std::vector<std::string_view> const& paths) {
          return std::find(paths.begin(), paths.end(), std::string_view(path.name)) != paths.end();
        };
        if (listed(chain.notAsked)) continue;
        SCOPED_TRACE(std::string(chain.name) + ", " + std::to_string(depth) + " deep: " + path.name);
        ItemPtr const head = chain.make(depth);
        ScopedRecorder const recorder;
        auto const found = path.find(head);
        if (!found) continue;
        auto const reports = recorder.reports();
        std::string reported;
        for (auto const& report : reports) reported += "\n  " + report.message;
        if (depth == itemWalkDepthLimit) {
          EXPECT_NEAR(*found, path.whole, 1e-6);
          EXPECT_TRUE(reports.empty()) << "reports:" << reported;
          continue;
        }
        EXPECT_NEAR(*found, 0.0, 1e-9) << "the chain is left out";
        bool const walked = !listed(chain.notWalkedBy);
        EXPECT_EQ(reports.size(), walked ? 1u : 0u) << "reports:" << reported;
        if (walked && !reports.empty()) {
          EXPECT_NE(reports.front().message.find("items deep"), std::string::npos) << "reports:" << reported;
        }
      }
    }
  }
  EXPECT_EQ(ItemWalk::depth(), 0u);
}

// Several workers draw one mapped item at once: each draws all of it, and
// none takes another's drawing for the item reaching itself.
TEST(ItemWalk, WorkersDrawASharedMappedItemAtOnce) {
  constexpr unsigned workerCount = 4;
  // The workers wait for each other inside the drawing, so that all of them
  // are drawing the item at the same time; one that is refused does not
  // arrive, and is counted as done instead, so that nobody waits for it.
  struct Meeting {
    std::mutex mutex;
    std::condition_variable met;
    unsigned arrived = 0;
    unsigned refused = 0;
  } meeting;
  struct MeetingSink : gen::RecordingHost {
    explicit MeetingSink(Meeting& m) : meeting(m) {}
    void polygonalFaceSet(zol::generate::draw::PolygonalFaceSetOpenGL&& faceSet) override {
      if (!waited) {
        waited = true;
        std::unique_lock lock(meeting.mutex);
        ++meeting.arrived;
        meeting.met.notify_all();
        meeting.met.wait(lock, [&] { return meeting.arrived + meeting.refused == workerCount; });
      }
      gen::RecordingHost::polygonalFaceSet(std::move(faceSet));
    }
    Meeting& meeting;
    bool waited = false;
  };

  auto const item = mappedItemOf(mapOf({boxSolid(block)}));
  KxThreadedComplexGeometryProcessor workers([] { return 2 * workerCount; });
  KxComplexGeometryProcessorQueueContext const context;
  ScopedRecorder const recorder;
  std::vector<KxComplexGeometryTaskFuture> futures;
  for (unsigned i = 0; i < workerCount; ++i) {
    futures.push_back(workers.processAsync(std::make_unique<gen::CallTask>([&] {
                                             MeetingSink sink(meeting);
                                             KxDrawInterfaceWrapper wrapper(sink);
                                             item->draw(KxDrawParams(wrapper));
                                             if (!sink.waited) {
                                               std::lock_guard lock(meeting.mutex);
                                               ++meeting.refused;
                                               meeting.met.notify_all();
                                             }
                                             return sink.waited ? 1.0 : 0.0;
                                           }),
                                           context, KxComplexGeometryProcessorInterface::Priority::High));
  }
  double drawn = 0;
  for (auto& future : futures) {
    auto const result = future.get();
    auto const* value = dynamic_cast<KxDoubleResult const*>(result.get());
    ASSERT_NE(value, nullptr);
    drawn += value->value;
  }
  EXPECT_EQ(drawn, static_cast<double>(workerCount));
  EXPECT_TRUE(recorder.reports().empty());
}
