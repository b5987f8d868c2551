#pragma once
// The complex-geometry processor: work that needs the solid kernel and may take
// long (booleans, clipping, surfaces of an item, distances, tessellating kernel
// shapes) is packed into a self-contained task and handed to the process-wide
// current processor, which the host installs. `process` runs a task at once on
// the calling thread; `processAsync` queues it for a worker thread and hands
// back a future for its result.
//
// The current processor is held by a shared owner behind a mutex: a caller
// takes its own owner for as long as it uses the processor, so the host may
// replace or remove the processor on another thread meanwhile; the old one is
// destroyed when its last user lets go of it.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "FrameworkReportTexts.h"
#include "KxComplexGeometryTask.h"

namespace zol::kx {

class KxComplexGeometryProcessorQueueContext;

using KxComplexGeometryTaskFuture = std::future<std::unique_ptr<KxComplexGeometryTaskResult>>;

class KxComplexGeometryProcessorInterface {
public:
  /// Every value other than High counts as Low.
  enum class Priority : int { High = 0, Low = 1 };

  virtual ~KxComplexGeometryProcessorInterface() = default;

  /// Runs the task on the calling thread and gives its result, which may be
  /// empty. What the task throws reaches the caller.
  virtual std::unique_ptr<KxComplexGeometryTaskResult> process(KxComplexGeometryTask const& task) = 0;

  /// Takes the task over and gives a future for its result; what the task
  /// throws reaches the future. This base runs the task at once on the calling
  /// thread, so a processor without workers still serves queued work.
  virtual KxComplexGeometryTaskFuture processAsync(std::unique_ptr<KxComplexGeometryTask> task,
                                                   KxComplexGeometryProcessorQueueContext const& context,
                                                   Priority priority);

  /// Withdraws every waiting task of the context: their futures receive an
  /// empty result. A task already running completes. This base queues
  /// nothing, so it has nothing to withdraw.
  virtual void abortAllClipping(KxComplexGeometryProcessorQueueContext const& context);

  /// process, with the result cast to the class the caller expects. A result
  /// of another class is reported and dropped: an empty pointer, as for no
  /// result.
  template <typename Result>
  std::unique_ptr<Result> processAndCast(KxComplexGeometryTask const& task) {
    std::unique_ptr<KxComplexGeometryTaskResult> result = process(task);
    if (!result) return {};
    if (auto* typed = dynamic_cast<Result*>(result.get())) {
      result.release();
      return std::unique_ptr<Result>(typed);
    }
    reports::report(reports::placeditems::unexpectedResultType);
    return {};
  }
};

/// Tags the tasks queued for one job, so that those still waiting
/// can be withdrawn at once. Each context has an id of its own, also when
/// contexts are made on several threads. Destroying a context withdraws its
/// waiting tasks from the current processor: they never outlive it.
class KxComplexGeometryProcessorQueueContext {
public:
  KxComplexGeometryProcessorQueueContext();
  ~KxComplexGeometryProcessorQueueContext();
  // A copy would withdraw the original's tasks when it goes.
  KxComplexGeometryProcessorQueueContext(KxComplexGeometryProcessorQueueContext const&) = delete;
  KxComplexGeometryProcessorQueueContext& operator=(KxComplexGeometryProcessorQueueContext const&) = delete;

  std::uint64_t const id;
};

/// A processor that runs every task at once on the thread that hands it over.
class KxSynchronousComplexGeometryProcessor : public KxComplexGeometryProcessorInterface {
public:
  std::unique_ptr<KxComplexGeometryTaskResult> process(KxComplexGeometryTask const& task) override;
};

/// A small pool of worker threads with two queues, High served before Low and
/// the newest task first within each. The workers start with the first queued
/// task (half the hardware threads, at least one) and are stopped and joined
/// by the destructor; tasks still waiting then give a broken promise through
/// their futures. No lock is held while a task runs.
class KxThreadedComplexGeometryProcessor : public KxComplexGeometryProcessorInterface {
public:
  KxThreadedComplexGeometryProcessor();
  /// The number of hardware threads is asked of `hardwareThreads` instead of
  /// the standard library (for hosts that share the machine, and for tests).
  explicit KxThreadedComplexGeometryProcessor(std::function<unsigned()> hardwareThreads);
  ~KxThreadedComplexGeometryProcessor() override;
  KxThreadedComplexGeometryProcessor(KxThreadedComplexGeometryProcessor const&) = delete;
  KxThreadedComplexGeometryProcessor& operator=(KxThreadedComplexGeometryProcessor const&) = delete;

  std::unique_ptr<KxComplexGeometryTaskResult> process(KxComplexGeometryTask const& task) override;
  KxComplexGeometryTaskFuture processAsync(std::unique_ptr<KxComplexGeometryTask> task,
                                           KxComplexGeometryProcessorQueueContext const& context,
                                           Priority priority) override;
  void abortAllClipping(KxComplexGeometryProcessorQueueContext const& context) override;

  /// The queues, the switch and their lock, shared with the workers (defined
  /// in the source).
  struct QueueState;

protected:
  /// Half the hardware threads (integer division), and 1 below 2.
  unsigned numThreads() const;
  /// Stops taking tasks, wakes the workers and waits for them; a worker busy
  /// with a task finishes it first.
  void terminateAndWaitOnAllThreads();
  /// The number of worker threads started so far.
  std::size_t startedWorkers() const;
  /// Whether the processor has begun to shut down.
  bool terminating() const;

private:
  std::function<unsigned()> m_hardwareThreads;
  // Queues, switch and their lock live apart from the processor, shared with
  // the workers: a worker that ends up running this destructor itself (a task
  // that held the last owner of the current processor) can still find its way
  // out after the processor is gone.
  std::shared_ptr<QueueState> m_state;
  std::vector<std::thread> m_workers;
  mutable std::mutex m_workerStartMutex;
};

/// The current processor, or empty when the host has set none. The caller
/// keeps the processor alive for as long as it holds the pointer.
std::shared_ptr<KxComplexGeometryProcessorInterface> getCurrentComplexGeometryProcessor();

/// Installs `processor` as the current one (an empty pointer removes it). The
/// processor held before is destroyed once no caller holds it any more.
void setCurrentComplexGeometryProcessor(std::unique_ptr<KxComplexGeometryProcessorInterface> processor);

}  // namespace zol::kx
