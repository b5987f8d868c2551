#include "KxComplexGeometryProcessorInterface.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <utility>

namespace zol::kx {
namespace {

struct CurrentComplexGeometryProcessor {
  std::mutex mutex;
  std::shared_ptr<KxComplexGeometryProcessorInterface> processor;
};

CurrentComplexGeometryProcessor& currentComplexGeometryProcessorHolder() {
  static CurrentComplexGeometryProcessor holder;
  return holder;
}

std::atomic<std::uint64_t>& queueContextCounter() {
  static std::atomic<std::uint64_t> counter{0};
  return counter;
}

using TaskPromise = std::promise<std::unique_ptr<KxComplexGeometryTaskResult>>;

/// Hands a result to a future whose owner may have gone or been served
/// already: those errors concern nobody.
void fulfilQueuedPromise(TaskPromise& promise, std::unique_ptr<KxComplexGeometryTaskResult> result) {
  try {
    promise.set_value(std::move(result));
  } catch (std::future_error const&) {
  }
}

void failQueuedPromise(TaskPromise& promise, std::exception_ptr error) {
  try {
    promise.set_exception(std::move(error));
  } catch (std::future_error const&) {
  }
}

}  // namespace

struct KxThreadedComplexGeometryProcessor::QueueState {
  struct Entry {
    std::unique_ptr<KxComplexGeometryTask> task;
    std::uint64_t contextId = 0;
    TaskPromise promise;
  };

  std::vector<Entry> highQueue;
  std::vector<Entry> lowQueue;
  bool terminate = false;
  std::mutex queueMutex;
  std::condition_variable queueCondition;
};

namespace {

using ProcessorQueueState = KxThreadedComplexGeometryProcessor::QueueState;

/// What each worker thread runs: waits for a task, takes the newest High one
/// or else the newest Low one, runs it through the processor's own `process`
/// and hands its result or its exception to the task's future. It reads the
/// processor only while it holds a task, which it no longer takes once the
/// processor shuts down.
void runComplexGeometryWorker(std::shared_ptr<ProcessorQueueState> state,
                              KxComplexGeometryProcessorInterface* processor) {
  while (true) {
    ProcessorQueueState::Entry entry;
    {
      std::unique_lock lock(state->queueMutex);
      state->queueCondition.wait(
          lock, [&] { return state->terminate || !state->highQueue.empty() || !state->lowQueue.empty(); });
      if (state->terminate) return;
      auto& queue = state->highQueue.empty() ? state->lowQueue : state->highQueue;
      entry = std::move(queue.back());
      queue.pop_back();
    }
    try {
      fulfilQueuedPromise(entry.promise, processor->process(*entry.task));
    } catch (...) {
      // The solid kernel may throw from deep inside a task; the caller learns
      // of it through the future, and the worker carries on.
      failQueuedPromise(entry.promise, std::current_exception());
    }
  }
}

}  // namespace

// --- Interface -----------------------------------------------------------------------------

KxComplexGeometryTaskFuture KxComplexGeometryProcessorInterface::processAsync(
    std::unique_ptr<KxComplexGeometryTask> task, KxComplexGeometryProcessorQueueContext const&, Priority) {
  TaskPromise promise;
  auto future = promise.get_future();
  try {
    promise.set_value(task ? process(*task) : nullptr);
  } catch (...) {
    promise.set_exception(std::current_exception());
  }
  return future;
}

void KxComplexGeometryProcessorInterface::abortAllClipping(KxComplexGeometryProcessorQueueContext const&) {}

KxComplexGeometryProcessorQueueContext::KxComplexGeometryProcessorQueueContext()
    : id(queueContextCounter().fetch_add(1) + 1) {}

KxComplexGeometryProcessorQueueContext::~KxComplexGeometryProcessorQueueContext() {
  if (auto processor = getCurrentComplexGeometryProcessor()) processor->abortAllClipping(*this);
}

std::unique_ptr<KxComplexGeometryTaskResult> KxSynchronousComplexGeometryProcessor::process(
    KxComplexGeometryTask const& task) {
  return task.process();
}

// --- Threaded processor --------------------------------------------------------------------

KxThreadedComplexGeometryProcessor::KxThreadedComplexGeometryProcessor()
    : KxThreadedComplexGeometryProcessor([] { return std::thread::hardware_concurrency(); }) {}

KxThreadedComplexGeometryProcessor::KxThreadedComplexGeometryProcessor(std::function<unsigned()> hardwareThreads)
    : m_hardwareThreads(std::move(hardwareThreads)), m_state(std::make_shared<QueueState>()) {}

KxThreadedComplexGeometryProcessor::~KxThreadedComplexGeometryProcessor() {
  terminateAndWaitOnAllThreads();
  // Entries still queued go with the state (when no worker that outlives this
  // destructor holds it); their promises break, and their futures say so.
  std::lock_guard lock(m_state->queueMutex);
  m_state->lowQueue.clear();
  m_state->highQueue.clear();
}

unsigned KxThreadedComplexGeometryProcessor::numThreads() const {
  unsigned const reported = m_hardwareThreads ? m_hardwareThreads() : 0;
  return reported < 2 ? 1 : reported / 2;
}

std::size_t KxThreadedComplexGeometryProcessor::startedWorkers() const {
  std::lock_guard lock(m_workerStartMutex);
  return m_workers.size();
}

bool KxThreadedComplexGeometryProcessor::terminating() const {
  std::lock_guard lock(m_state->queueMutex);
  return m_state->terminate;
}

std::unique_ptr<KxComplexGeometryTaskResult> KxThreadedComplexGeometryProcessor::process(
    KxComplexGeometryTask const& task) {
  return task.process();
}

KxComplexGeometryTaskFuture KxThreadedComplexGeometryProcessor::processAsync(
    std::unique_ptr<KxComplexGeometryTask> task, KxComplexGeometryProcessorQueueContext const& context,
    Priority priority) {
  QueueState::Entry entry{std::move(task), context.id, {}};
  auto future = entry.promise.get_future();
  if (!entry.task) {
    entry.promise.set_value(nullptr);
    return future;
  }
  bool stopping = false;
  {
    std::lock_guard lock(m_state->queueMutex);
    auto& queue = priority == Priority::High ? m_state->highQueue : m_state->lowQueue;
    queue.push_back(std::move(entry));
    stopping = m_state->terminate;
  }
  m_state->queueCondition.notify_one();
  if (stopping || startedWorkers() > 0) return future;
  // How many threads is asked of the host's function with no lock held.
  unsigned const count = numThreads();
  {
    // No worker starts once the processor shuts down: nobody would join it.
    std::lock_guard lock(m_workerStartMutex);
    if (m_workers.empty() && !terminating()) {
      for (unsigned i = 0; i < count; ++i) m_workers.emplace_back(runComplexGeometryWorker, m_state, this);
    }
  }
  return future;
}

void KxThreadedComplexGeometryProcessor::abortAllClipping(KxComplexGeometryProcessorQueueContext const& context) {
  std::vector<QueueState::Entry> withdrawn;
  {
    std::lock_guard lock(m_state->queueMutex);
    for (auto* queue : {&m_state->highQueue, &m_state->lowQueue}) {
      auto kept = std::stable_partition(queue->begin(), queue->end(),
                                        [&](QueueState::Entry const& entry) { return entry.contextId != context.id; });
      std::move(kept, queue->end(), std::back_inserter(withdrawn));
      queue->erase(kept, queue->end());
    }
  }
  // The owners of the futures may be waiting on them already; they receive an
  // empty result, and the tasks go with their entries.
  for (auto& entry : withdrawn) fulfilQueuedPromise(entry.promise, nullptr);
}

void KxThreadedComplexGeometryProcessor::terminateAndWaitOnAllThreads() {
  {
    std::lock_guard lock(m_state->queueMutex);
    m_state->terminate = true;
  }
  m_state->queueCondition.notify_all();
  std::lock_guard lock(m_workerStartMutex);
  for (auto& worker : m_workers) {
    if (!worker.joinable()) continue;
    // A task on a worker may hold the last owner of this processor; the worker
    // cannot wait for itself, so it is let go and leaves once its task is done.
    if (worker.get_id() == std::this_thread::get_id())
      worker.detach();
    else
      worker.join();
  }
}

// --- Current processor ---------------------------------------------------------------------

std::shared_ptr<KxComplexGeometryProcessorInterface> getCurrentComplexGeometryProcessor() {
  auto& holder = currentComplexGeometryProcessorHolder();
  std::lock_guard lock(holder.mutex);
  return holder.processor;
}

void setCurrentComplexGeometryProcessor(std::unique_ptr<KxComplexGeometryProcessorInterface> processor) {
  std::shared_ptr<KxComplexGeometryProcessorInterface> previous(std::move(processor));
  auto& holder = currentComplexGeometryProcessorHolder();
  {
    std::lock_guard lock(holder.mutex);
    holder.processor.swap(previous);
  }
  // `previous` now holds the old processor; it is released here, outside the
  // lock, so its destructor may wait for its own work without blocking readers.
}

}  // namespace zol::kx
