// The threaded complex-geometry processor and the tasks it runs: clipping
// tasks cut openings out of an item in the item's own coordinates, queued work
// gives the same volumes as work done at once, High tasks and the newest task
// are served first, exceptions and withdrawn or abandoned tasks reach the
// futures, and the processor can be replaced or destroyed while it works.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <numbers>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pnt.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/EnclosedVolume.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/Sewing.h"
#include "GeometryKernel/Tessellation.h"
#include "KxClip.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "KxComplexGeometryTask.h"
#include "KxParams.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometric Model/KxTriangulatedFaceSet.h"
#include "FaceSetMeasures.h"
#include "TestShapeItem.h"
#include "zol/Core/Assert/Assert.h"

namespace {

using namespace zol::kx;
using resource::geometricmodel::KxCartesianPointList3D;
using resource::geometricmodel::KxTriangulatedFaceSet;
using resource::geometry::KxRepresentationItem;
using testsupport::enclosedVolume;
using testsupport::boxItem;
using testsupport::TestShapeItem;
using testsupport::ThrowingShapeItem;
using testsupport::translation;
using zol::assert::ScopedRecorder;
namespace _3d = zol::math::_3d;
using Priority = KxComplexGeometryProcessorInterface::Priority;

KxParams const& processorParams() {
  static KxParams const parameters(zol::math::CurveDiscretization{0.01, 8, 64});
  return parameters;
}

double resultVolume(KxComplexGeometryTaskResult const* result) {
  auto const* faceSets = dynamic_cast<KxPolygonalFaceSetResult const*>(result);
  return faceSets ? enclosedVolume(faceSets->faceSets) : -1.0;
}

/// A 10 x 4 x 3 block placed at (offset, 0, 0), with two square openings of
/// side 1 through its height, placed in world coordinates at x = offset + 1 +
/// shift and x = offset + 6 - shift. What remains is 120 - 2 * 3 = 114.
std::unique_ptr<KxImplicitClippingTask> blockMinusTwoBoxes(double offset, double shift) {
  auto const opening = boxItem({0, 0, 0}, 1, 1, 5);
  std::vector<KxImplicitClippingTask::ClipObject> clips{
      {opening, translation({offset + 1 + shift, 1, -1})},
      {opening, translation({offset + 6 - shift, 2, -1})},
  };
  return std::make_unique<KxImplicitClippingTask>(processorParams(), boxItem({0, 0, 0}, 10, 4, 3), translation({offset, 0, 0}),
                                                  clips);
}
constexpr double blockMinusTwoBoxesVolume = 114.0;

/// A processor whose protected state the tests may read.
class OpenProcessor : public KxThreadedComplexGeometryProcessor {
public:
  using KxThreadedComplexGeometryProcessor::KxThreadedComplexGeometryProcessor;
  using KxThreadedComplexGeometryProcessor::numThreads;
  using KxThreadedComplexGeometryProcessor::startedWorkers;
  using KxThreadedComplexGeometryProcessor::terminating;
};

std::unique_ptr<OpenProcessor> processorWithHardwareThreads(unsigned reported) {
  return std::make_unique<OpenProcessor>([reported] { return reported; });
}

/// A switch that tasks wait on until the test opens it, and that tells the
/// test when a task has started to wait.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  bool started = false;
  bool open = false;

  void waitUntilStarted() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return started; });
  }
  void release() {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    changed.notify_all();
  }
};

/// Holds the worker until its gate opens (or, with a processor to watch,
/// until that processor shuts down), then gives `value`.
class GateTask : public KxComplexGeometryTask {
public:
  GateTask(std::shared_ptr<Gate> gate, double value, OpenProcessor const* watched = nullptr)
      : gate(std::move(gate)), value(value), watched(watched) {}
  std::unique_ptr<KxComplexGeometryTaskResult> process() const override {
    {
      std::lock_guard lock(gate->mutex);
      gate->started = true;
    }
    gate->changed.notify_all();
    if (watched) {
      while (!watched->terminating()) std::this_thread::yield();
    } else {
      std::unique_lock lock(gate->mutex);
      gate->changed.wait(lock, [&] { return gate->open; });
    }
    return std::make_unique<KxDoubleResult>(value);
  }

private:
  std::shared_ptr<Gate> gate;
  double value;
  OpenProcessor const* watched;
};

/// Notes its label when it runs.
class LabelTask : public KxComplexGeometryTask {
public:
  LabelTask(std::shared_ptr<std::vector<int>> order, int label) : order(std::move(order)), label(label) {}
  std::unique_ptr<KxComplexGeometryTaskResult> process() const override {
    order->push_back(label);  // one worker: no other thread writes meanwhile
    return std::make_unique<KxDoubleResult>(label);
  }

private:
  std::shared_ptr<std::vector<int>> order;
  int label;
};

class ThrowingTask : public KxComplexGeometryTask {
public:
  std::unique_ptr<KxComplexGeometryTaskResult> process() const override {
    throw std::runtime_error("kernel gave up");
  }
};

double valueOf(KxComplexGeometryTaskFuture& future) {
  auto result = future.get();
  auto const* number = dynamic_cast<KxDoubleResult const*>(result.get());
  return number ? number->value : -1.0;
}

bool brokenPromise(KxComplexGeometryTaskFuture& future) {
  try {
    future.get();
  } catch (std::future_error const& error) {
    return error.code() == std::future_errc::broken_promise;
  }
  return false;
}

class ComplexGeometryProcessor : public ::testing::Test {
protected:
  void TearDown() override { setCurrentComplexGeometryProcessor(nullptr); }
};

}  // namespace

// --- Tasks ---------------------------------------------------------------------------------

TEST(ComplexGeometryTasks, ClippingCutsPlacedOpeningsOutOfTheItem) {
  for (double offset : {0.0, -25.0, 130.5}) {
    ScopedRecorder recorder;
    auto const task = blockMinusTwoBoxes(offset, 0.5);
    auto const result = task->process();
    EXPECT_NEAR(resultVolume(result.get()), blockMinusTwoBoxesVolume, 1e-6) << offset;
    // The result stays in the item's own coordinates.
    for (auto const& faceSet : static_cast<KxPolygonalFaceSetResult const&>(*result).faceSets)
      for (auto const& p : faceSet.points) {
        EXPECT_GE(p.x, -1e-9);
        EXPECT_LE(p.x, 10 + 1e-9);
      }
    EXPECT_TRUE(recorder.reports().empty()) << offset;
  }
}

TEST(ComplexGeometryTasks, ClippingKeepsOnlyClipObjectsThatCanMeetTheItem) {
  auto const block = boxItem({0, 0, 0}, 10, 4, 3);
  auto const farAway = translation({1000, 0, 0});
  auto const opening = boxItem({1, 1, -1}, 1, 1, 5);
  auto faceSet = std::make_shared<KxTriangulatedFaceSet>();
  auto points = std::make_shared<KxCartesianPointList3D>();
  points->setCoordList({{1, 1, -1}, {2, 1, -1}, {1, 2, -1}, {1, 1, 4}});
  faceSet->setCoordinates(points);
  faceSet->setCoordIndex({{1, 3, 2}, {1, 2, 4}, {2, 3, 4}, {1, 4, 3}});

  KxParams skipping(processorParams());
  skipping.skipFaceSetAndBrepClipObjects = true;
  struct Case {
    char const* name;
    KxParams const& params;
    std::vector<KxImplicitClippingTask::ClipObject> clips;
    std::size_t kept;
  };
  for (auto const& c : {
           Case{"face set inside", processorParams(), {{faceSet, _3d::Matrix()}}, 1},
           Case{"face set far away", processorParams(), {{faceSet, farAway}}, 0},
           Case{"face set skipped", skipping, {{faceSet, _3d::Matrix()}}, 0},
           // Other items are never measured: a far one still takes part.
           Case{"other item far away", processorParams(), {{opening, farAway}}, 1},
           Case{"other item with skipping", skipping, {{opening, _3d::Matrix()}, {faceSet, _3d::Matrix()}}, 1},
           Case{"empty clip item", processorParams(), {{nullptr, _3d::Matrix()}}, 0},
       }) {
    KxImplicitClippingTask const task(c.params, block, _3d::Matrix(), c.clips);
    EXPECT_EQ(task.clipObjectCount(), c.kept) << c.name;
  }

  // A far opening that is kept cuts nothing; a near one cuts.
  EXPECT_NEAR(resultVolume(KxImplicitClippingTask(processorParams(), block, _3d::Matrix(), {{opening, farAway}})
                               .process()
                               .get()),
              120.0, 1e-6);
  EXPECT_NEAR(resultVolume(
                  KxImplicitClippingTask(skipping, block, _3d::Matrix(), {{opening, _3d::Matrix()}}).process().get()),
              117.0, 1e-6);
}

TEST(ComplexGeometryTasks, ClippingSaysWhyAnItemIsLeftUncut) {
  using Reason = KxUncutItemResult::Reason;
  auto const opening = boxItem({1, 1, -1}, 1, 1, 5);
  struct Case {
    char const* name;
    std::shared_ptr<KxRepresentationItem const> item;
    Reason reason;
    std::size_t reports;
  };
  Case const cases[] = {
      {"no item", nullptr, Reason::NoKernelShape, 0},
      {"no shapes", std::make_shared<TestShapeItem>(), Reason::NoKernelShape, 0},
      {"only a null shape", std::make_shared<TestShapeItem>(std::vector<TopoDS_Shape>{TopoDS_Shape()}),
       Reason::NoKernelShape, 0},
      // A line across the opening: openings cut no curves, and say nothing of it.
      {"a curve", std::make_shared<TestShapeItem>(std::vector<TopoDS_Shape>{
                      BRepBuilderAPI_MakeEdge(gp_Pnt(0, 1.5, 1), gp_Pnt(10, 1.5, 1)).Edge()}),
       Reason::NoFaces, 0},
      {"shapes out of memory", std::make_shared<ThrowingShapeItem>(ThrowingShapeItem::Throw::OutOfMemory),
       Reason::CutFailed, 1},
      {"shapes the kernel fails", std::make_shared<ThrowingShapeItem>(ThrowingShapeItem::Throw::KernelFailure),
       Reason::CutFailed, 1},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRecorder recorder;
    std::unique_ptr<KxComplexGeometryTaskResult> result;
    ASSERT_NO_THROW(result = KxImplicitClippingTask(processorParams(), c.item, _3d::Matrix(), {{opening, _3d::Matrix()}})
                                 .process());
    auto const* uncut = dynamic_cast<KxUncutItemResult const*>(result.get());
    ASSERT_NE(uncut, nullptr);
    EXPECT_EQ(uncut->reason, c.reason);
    EXPECT_EQ(recorder.reports().size(), c.reports);
  }
}

TEST_F(ComplexGeometryProcessor, ClippingUnderAScaledOrMirroredItemMatrixGivesOutwardFaces) {
  setCurrentComplexGeometryProcessor(std::make_unique<KxSynchronousComplexGeometryProcessor>());
  // The 10 x 4 x 3 block, and two openings 1 x 1 across that reach through it
  // wherever it lies; they are placed in world coordinates.
  auto const block = boxItem({0, 0, 0}, 10, 4, 3);
  auto const opening = boxItem({0, 0, 0}, 1, 1, 20);
  struct Case {
    char const* name;
    _3d::Matrix itemMatrix;
    std::vector<KxImplicitClippingTask::ClipObject> clips;
    double volume;  // in the item's own coordinates
  };
  Case const cases[] = {
      // Twice the size: each opening is half as wide in the item's coordinates.
      {"scaled by 2",
       _3d::Matrix::createScale(2, 2, 2),
       {{opening, translation({2, 2, -1})}, {opening, translation({12, 4, -1})}},
       120 - 2 * 0.5 * 0.5 * 3},
      // y mirrored: the block lies at y in [-4, 0].
      {"mirrored", _3d::Matrix(std::array<double, 12>{1, 0, 0, 0, -1, 0, 0, 0, 1, 0, 0, 0}),
       {{opening, translation({1, -2, -1})}, {opening, translation({6, -3, -1})}},
       114},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRecorder recorder;
    KxImplicitClippingTask const task(processorParams(), block, c.itemMatrix, c.clips);
    auto const result = task.process();
    // A positive volume: the faces, reveals included, point outwards.
    EXPECT_NEAR(resultVolume(result.get()), c.volume, 1e-6);
    EXPECT_NEAR(enclosedVolume(KxClip::getClippedItems(block, c.itemMatrix, processorParams(), c.clips)), c.volume,
                1e-6);
    EXPECT_TRUE(recorder.reports().empty());
  }
}

TEST(ComplexGeometryTasks, CrashTaskGivesItsValueOrThrows) {
  auto const value = KxCrashTask(false, 0, 2.5).process();
  ASSERT_TRUE(dynamic_cast<KxDoubleResult const*>(value.get()));
  EXPECT_EQ(static_cast<KxDoubleResult const&>(*value).value, 2.5);
  EXPECT_THROW(KxCrashTask(true, 1, 0.0).process(), KxCrashTask::Crash);

  // On a worker the failure reaches the future and the worker lives on.
  auto processor = processorWithHardwareThreads(2);
  KxComplexGeometryProcessorQueueContext context;
  auto crashed = processor->processAsync(std::make_unique<KxCrashTask>(true, 0, 0.0), context, Priority::Low);
  EXPECT_THROW(crashed.get(), KxCrashTask::Crash);
  auto after = processor->processAsync(std::make_unique<KxCrashTask>(false, 0, 4.0), context, Priority::Low);
  EXPECT_EQ(valueOf(after), 4.0);
}

// --- Processor -----------------------------------------------------------------------------

TEST_F(ComplexGeometryProcessor, WorkerCountIsHalfTheHardwareThreadsAtLeastOne) {
  for (auto [reported, expected] : {std::pair{0u, 1u}, {1u, 1u}, {2u, 1u}, {3u, 1u}, {8u, 4u}, {9u, 4u}}) {
    auto processor = processorWithHardwareThreads(reported);
    EXPECT_EQ(processor->numThreads(), expected) << reported;
    // Workers start with the first queued task, not before, and not for process.
    EXPECT_TRUE(processor->process(KxCrashTask(false, 0, 1.0)));
    EXPECT_EQ(processor->startedWorkers(), 0u) << reported;
    KxComplexGeometryProcessorQueueContext context;
    auto future = processor->processAsync(std::make_unique<KxCrashTask>(false, 0, 1.0), context, Priority::High);
    EXPECT_EQ(valueOf(future), 1.0);
    EXPECT_EQ(processor->startedWorkers(), expected) << reported;
  }
}

TEST_F(ComplexGeometryProcessor, TheHostsThreadCountIsAskedWithNoLockOfTheProcessorsHeld) {
  // The host's function is its own code: it may ask the processor back.
  OpenProcessor* self = nullptr;
  std::size_t seenStarted = 99;
  OpenProcessor processor([&] {
    seenStarted = self->startedWorkers();
    return 4u;
  });
  self = &processor;
  KxComplexGeometryProcessorQueueContext context;
  auto future = processor.processAsync(std::make_unique<KxCrashTask>(false, 0, 2.0), context, Priority::High);
  EXPECT_EQ(valueOf(future), 2.0);
  EXPECT_EQ(seenStarted, 0u);
  EXPECT_EQ(processor.startedWorkers(), 2u);
}

TEST_F(ComplexGeometryProcessor, HighFirstAndNewestFirst) {
  auto processor = processorWithHardwareThreads(1);
  KxComplexGeometryProcessorQueueContext context;
  auto gate = std::make_shared<Gate>();
  auto held = processor->processAsync(std::make_unique<GateTask>(gate, 0.0), context, Priority::Low);
  gate->waitUntilStarted();

  auto order = std::make_shared<std::vector<int>>();
  std::vector<KxComplexGeometryTaskFuture> futures;
  for (int label : {1, 2, 3})
    futures.push_back(processor->processAsync(std::make_unique<LabelTask>(order, label), context, Priority::Low));
  futures.push_back(processor->processAsync(std::make_unique<LabelTask>(order, 4), context, Priority::High));
  // Any priority other than High counts as Low.
  futures.push_back(processor->processAsync(std::make_unique<LabelTask>(order, 5), context, Priority(7)));
  gate->release();
  for (auto& future : futures) future.wait();
  EXPECT_EQ(*order, (std::vector<int>{4, 5, 3, 2, 1}));
  EXPECT_EQ(valueOf(held), 0.0);
}

TEST_F(ComplexGeometryProcessor, QueuedBooleansFromSeveralThreadsMatchTheSynchronousPath) {
  auto processor = processorWithHardwareThreads(8);
  constexpr int submitters = 4;
  constexpr int perSubmitter = 12;
  std::vector<std::vector<KxComplexGeometryTaskFuture>> futures(submitters);
  std::vector<std::thread> threads;
  for (int t = 0; t < submitters; ++t)
    threads.emplace_back([&, t] {
      KxComplexGeometryProcessorQueueContext context;
      for (int i = 0; i < perSubmitter; ++i)
        futures[t].push_back(processor->processAsync(blockMinusTwoBoxes(t * 20.0 + i, 0.1 * i), context,
                                                     i % 2 ? Priority::High : Priority::Low));
      // The context stays until the results are in: destroying it would
      // withdraw what has not started yet.
      for (auto& future : futures[t]) future.wait();
    });
  for (auto& thread : threads) thread.join();

  for (int t = 0; t < submitters; ++t)
    for (int i = 0; i < perSubmitter; ++i) {
      auto const queued = futures[t][i].get();
      auto const direct = blockMinusTwoBoxes(t * 20.0 + i, 0.1 * i)->process();
      EXPECT_NEAR(resultVolume(queued.get()), resultVolume(direct.get()), 1e-9) << t << " " << i;
      EXPECT_NEAR(resultVolume(queued.get()), blockMinusTwoBoxesVolume, 1e-6) << t << " " << i;
    }
}

TEST_F(ComplexGeometryProcessor, ATaskThatThrowsReportsThroughItsFuture) {
  auto processor = processorWithHardwareThreads(1);
  KxComplexGeometryProcessorQueueContext context;
  auto failed = processor->processAsync(std::make_unique<ThrowingTask>(), context, Priority::High);
  EXPECT_THROW(failed.get(), std::runtime_error);
  auto later = processor->processAsync(blockMinusTwoBoxes(0, 0), context, Priority::Low);
  EXPECT_NEAR(resultVolume(later.get().get()), blockMinusTwoBoxesVolume, 1e-6);
  // Directly, the exception reaches the caller.
  EXPECT_THROW(processor->process(ThrowingTask()), std::runtime_error);
}

TEST_F(ComplexGeometryProcessor, WithdrawingAContextEmptiesItsWaitingTasksOnly) {
  setCurrentComplexGeometryProcessor(processorWithHardwareThreads(1));
  auto processor = getCurrentComplexGeometryProcessor();
  auto gate = std::make_shared<Gate>();
  KxComplexGeometryProcessorQueueContext other;
  KxComplexGeometryTaskFuture busy, otherTask;
  std::vector<KxComplexGeometryTaskFuture> waiting;
  {
    KxComplexGeometryProcessorQueueContext context;
    EXPECT_NE(context.id, other.id);
    busy = processor->processAsync(std::make_unique<GateTask>(gate, 9.0), context, Priority::High);
    gate->waitUntilStarted();
    waiting.push_back(processor->processAsync(std::make_unique<KxCrashTask>(false, 0, 1.0), context, Priority::High));
    otherTask = processor->processAsync(std::make_unique<KxCrashTask>(false, 0, 2.0), other, Priority::Low);
    waiting.push_back(processor->processAsync(std::make_unique<KxCrashTask>(false, 0, 3.0), context, Priority::Low));
  }  // the context goes: its waiting tasks are withdrawn from the current processor
  for (auto& future : waiting) {
    ASSERT_EQ(future.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(future.get(), nullptr);
  }
  gate->release();
  EXPECT_EQ(valueOf(busy), 9.0);
  EXPECT_EQ(valueOf(otherTask), 2.0);
}

TEST_F(ComplexGeometryProcessor, QueueContextIdsAreDistinctAcrossThreads) {
  std::vector<std::vector<std::uint64_t>> ids(4);
  std::vector<std::thread> threads;
  for (auto& list : ids)
    threads.emplace_back([&list] {
      for (int i = 0; i < 500; ++i) list.push_back(KxComplexGeometryProcessorQueueContext().id);
    });
  for (auto& thread : threads) thread.join();
  std::set<std::uint64_t> distinct;
  for (auto const& list : ids) distinct.insert(list.begin(), list.end());
  EXPECT_EQ(distinct.size(), 2000u);
  EXPECT_EQ(distinct.count(0), 0u);
}

TEST_F(ComplexGeometryProcessor, ReplacingTheCurrentProcessorJoinsItsWorkers) {
  auto owned = processorWithHardwareThreads(1);
  OpenProcessor const* old = owned.get();
  setCurrentComplexGeometryProcessor(std::move(owned));
  KxComplexGeometryProcessorQueueContext context;
  auto gate = std::make_shared<Gate>();
  KxComplexGeometryTaskFuture busy, queuedLow, queuedHigh;
  {
    auto processor = getCurrentComplexGeometryProcessor();
    // The busy task runs until the old processor begins to shut down.
    busy = processor->processAsync(std::make_unique<GateTask>(gate, 5.0, old), context, Priority::Low);
    gate->waitUntilStarted();
    queuedLow = processor->processAsync(blockMinusTwoBoxes(0, 0), context, Priority::Low);
    queuedHigh = processor->processAsync(blockMinusTwoBoxes(0, 0), context, Priority::High);
  }
  // Replacing it on another thread while work is in flight: the old one
  // finishes its busy task, abandons the waiting ones and joins its worker.
  std::thread replacer([] { setCurrentComplexGeometryProcessor(processorWithHardwareThreads(1)); });
  replacer.join();
  EXPECT_EQ(valueOf(busy), 5.0);
  EXPECT_TRUE(brokenPromise(queuedLow));
  EXPECT_TRUE(brokenPromise(queuedHigh));

  // The new processor serves the same context.
  auto fresh = getCurrentComplexGeometryProcessor()->processAsync(blockMinusTwoBoxes(0, 0), context, Priority::Low);
  EXPECT_NEAR(resultVolume(fresh.get().get()), blockMinusTwoBoxesVolume, 1e-6);
}

TEST_F(ComplexGeometryProcessor, ATaskMayHoldTheLastOwnerOfTheProcessor) {
  // A task on a worker takes the current processor (as nested geometry work
  // does); the host replaces it meanwhile, so the task's owner is the last
  // one and the processor is destroyed on its own worker thread.
  struct Handover {
    std::mutex mutex;
    std::condition_variable changed;
    bool taken = false;
    bool replaced = false;
  };
  class HoldingTask : public KxComplexGeometryTask {
  public:
    explicit HoldingTask(std::shared_ptr<Handover> handover) : handover(std::move(handover)) {}
    std::unique_ptr<KxComplexGeometryTaskResult> process() const override {
      auto held = getCurrentComplexGeometryProcessor();
      std::unique_lock lock(handover->mutex);
      handover->taken = true;
      handover->changed.notify_all();
      handover->changed.wait(lock, [&] { return handover->replaced; });
      lock.unlock();
      held.reset();
      return std::make_unique<KxDoubleResult>(3.0);
    }

  private:
    std::shared_ptr<Handover> handover;
  };

  auto handover = std::make_shared<Handover>();
  setCurrentComplexGeometryProcessor(processorWithHardwareThreads(1));
  KxComplexGeometryProcessorQueueContext context;
  auto future =
      getCurrentComplexGeometryProcessor()->processAsync(std::make_unique<HoldingTask>(handover), context, Priority::Low);
  {
    std::unique_lock lock(handover->mutex);
    handover->changed.wait(lock, [&] { return handover->taken; });
  }
  setCurrentComplexGeometryProcessor(nullptr);
  {
    std::lock_guard lock(handover->mutex);
    handover->replaced = true;
  }
  handover->changed.notify_all();
  EXPECT_EQ(valueOf(future), 3.0);
}

TEST_F(ComplexGeometryProcessor, InterfaceDefaultsServeQueuedWorkAtOnce) {
  KxSynchronousComplexGeometryProcessor processor;
  KxComplexGeometryProcessorQueueContext context;
  auto future = processor.processAsync(blockMinusTwoBoxes(3, 0.2), context, Priority::Low);
  ASSERT_EQ(future.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_NEAR(resultVolume(future.get().get()), blockMinusTwoBoxesVolume, 1e-6);
  auto failed = processor.processAsync(std::make_unique<ThrowingTask>(), context, Priority::High);
  EXPECT_THROW(failed.get(), std::runtime_error);
}

// --- Tasks that share one shape ------------------------------------------------------------

namespace {

/// Cuts tools from a wall shape that other tasks share, on the worker's own
/// thread (where whatever the kernel writes into its operands would meet the
/// other workers reading them), and draws the result.
class SharedWallCutTask : public KxComplexGeometryTask {
public:
  SharedWallCutTask(TopoDS_Shape wall, std::vector<TopoDS_Shape> tools)
      : KxComplexGeometryTask(processorParams()), wall(std::move(wall)), tools(std::move(tools)) {}
  std::unique_ptr<KxComplexGeometryTaskResult> process() const override {
    namespace kernel = zol::kx::geometrykernel;
    kernel::CutOperands arguments, cutTools;
    arguments.add(wall, std::nullopt);
    for (auto const& tool : tools) cutTools.add(tool, std::nullopt);
    auto options = kernel::cutOptions(arguments, cutTools, 1e-6);
    options.apart = false;
    auto result = std::make_unique<KxPolygonalFaceSetResult>();
    TopoDS_Shape const cut = kernel::cut(arguments, cutTools, options);
    if (!cut.IsNull()) result->faceSets = kernel::faceSetsFromShapes({cut}, discretization);
    return result;
  }

private:
  TopoDS_Shape wall;
  std::vector<TopoDS_Shape> tools;
};

/// A regular prism of 32 sides of radius 0.3 to its corners along y, through
/// a wall 0.25 thick: a round opening as an exporter writes it.
std::vector<zol::kx::geometrykernel::PolygonLoops> roundOpeningMesh() {
  std::vector<_3d::Point> front, back;
  constexpr std::size_t sides = 32;
  for (std::size_t i = 0; i < sides; ++i) {
    double const angle = 2.0 * std::numbers::pi * static_cast<double>(i) / sides;
    front.push_back({0.3 * std::cos(angle), -0.1, 0.3 * std::sin(angle)});
    back.push_back({0.3 * std::cos(angle), 0.35, 0.3 * std::sin(angle)});
  }
  std::vector<zol::kx::geometrykernel::PolygonLoops> polygons{{front}, {{back.rbegin(), back.rend()}}};
  for (std::size_t i = 0; i < sides; ++i)
    polygons.push_back({{front[i], back[i], back[(i + 1) % sides], front[(i + 1) % sides]}});
  return polygons;
}

}  // namespace

TEST_F(ComplexGeometryProcessor, EightWorkersCuttingTasksThatShareOneWallGiveTheSameVolumesEveryTime) {
  // One wall 4 x 0.25 x 3 that every task shares, and openings shared by the
  // tasks that use them: task k is cut by the opening k % 4 of four placed
  // along the wall. Each task's volume is the one it has when its opening is
  // cut on its own from a wall of its own, in every round.
  auto processor = processorWithHardwareThreads(16);
  ASSERT_EQ(processor->numThreads(), 8u);
  constexpr int rounds = 50, tasksPerRound = 8, kinds = 4;
  auto const centre = [](int j) { return _3d::Point{0.5 + 0.7 * j, 0, 1.5}; };
  using MakeWall = TopoDS_Shape (*)();
  MakeWall const boxWall = [] { return TopoDS_Shape(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 4, 0.25, 3).Solid()); };

  // Cylinders, cut on the workers' threads.
  {
    SCOPED_TRACE("cylinders");
    std::vector<TopoDS_Shape> cylinders;
    for (int j = 0; j < kinds; ++j) {
      auto const c = centre(j);
      cylinders.push_back(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(c.x, -0.1, c.z), gp_Dir(0, 1, 0)), 0.3, 0.45).Solid());
    }
    auto const toolsOf = [&](int k) { return std::vector<TopoDS_Shape>{cylinders[k % kinds]}; };
    std::vector<double> expected;
    for (int k = 0; k < kinds; ++k) {
      auto const c = centre(k);
      std::vector<TopoDS_Shape> const own{
          BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(c.x, -0.1, c.z), gp_Dir(0, 1, 0)), 0.3, 0.45).Solid()};
      expected.push_back(resultVolume(SharedWallCutTask(boxWall(), own).process().get()));
      EXPECT_NEAR(expected.back(), 3.0 - std::numbers::pi * 0.09 * 0.25, 5e-3);  // the cylinders meshed
    }
    TopoDS_Shape const wall = boxWall();
    KxComplexGeometryProcessorQueueContext context;
    for (int round = 0; round < rounds; ++round) {
      std::vector<KxComplexGeometryTaskFuture> futures;
      for (int k = 0; k < tasksPerRound; ++k)
        futures.push_back(
            processor->processAsync(std::make_unique<SharedWallCutTask>(wall, toolsOf(k)), context, Priority::Low));
      for (int k = 0; k < tasksPerRound; ++k)
        EXPECT_NEAR(resultVolume(futures[k].get().get()), expected[k % kinds], 1e-9) << round << " " << k;
      if (HasFailure()) break;
    }
  }

  // Prism meshes through the clipping task, which cuts so few flat parts on
  // the worker's thread: the wall item and the opening item, placed four
  // times, are shared by all tasks.
  {
    SCOPED_TRACE("prism meshes");
    auto const opening = std::make_shared<TestShapeItem>(std::vector<TopoDS_Shape>{
        zol::kx::geometrykernel::shapeFromPolygons(roundOpeningMesh(), zol::kx::reports::geometrychecks::tessellation)});
    auto const clipsOf = [&](int k) {
      std::vector<KxImplicitClippingTask::ClipObject> clips;
      clips.emplace_back(opening, translation(centre(k % kinds)));
      return clips;
    };
    std::vector<double> expected;
    for (int k = 0; k < kinds; ++k) {
      auto const ownOpening = std::make_shared<TestShapeItem>(std::vector<TopoDS_Shape>{
          zol::kx::geometrykernel::shapeFromPolygons(roundOpeningMesh(), zol::kx::reports::geometrychecks::tessellation)});
      std::vector<KxImplicitClippingTask::ClipObject> const clips{{ownOpening, translation(centre(k))}};
      auto const ownWall = std::make_shared<TestShapeItem>(std::vector<TopoDS_Shape>{boxWall()});
      expected.push_back(resultVolume(KxImplicitClippingTask(processorParams(), ownWall, _3d::Matrix(), clips).process().get()));
      double const polygonArea = 0.5 * 32 * 0.09 * std::sin(2 * std::numbers::pi / 32);
      EXPECT_NEAR(expected.back(), 3.0 - polygonArea * 0.25, 1e-9);
    }
    auto const wall = std::make_shared<TestShapeItem>(std::vector<TopoDS_Shape>{boxWall()});
    KxComplexGeometryProcessorQueueContext context;
    for (int round = 0; round < rounds; ++round) {
      std::vector<KxComplexGeometryTaskFuture> futures;
      for (int k = 0; k < tasksPerRound; ++k)
        futures.push_back(processor->processAsync(
            std::make_unique<KxImplicitClippingTask>(processorParams(), wall, _3d::Matrix(), clipsOf(k)), context,
            Priority::Low));
      for (int k = 0; k < tasksPerRound; ++k)
        EXPECT_NEAR(resultVolume(futures[k].get().get()), expected[k % kinds], 1e-9) << round << " " << k;
      if (HasFailure()) break;
    }
  }
}
