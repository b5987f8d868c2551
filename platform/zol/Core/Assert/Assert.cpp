#include "zol/Core/Assert/Assert.h"

#include <algorithm>
#include <atomic>
#include <iostream>
#include <memory>
#include <thread>

#include <pthread.h>

namespace zol::assert {
namespace {

std::atomic<bool> g_enabled{false};

// The lock that guards the sink and the recorders' list. It is never held
// while the host's code runs: a report takes what it needs under it (the
// recorder it goes to, or the sink itself) and calls the sink after letting
// go, so that a sink may fork, report, call into the library or set another
// sink. Never destroyed: a thread may report during exit.
std::mutex& sinkMutex() {
  static std::mutex* const mutex = new std::mutex;
  return *mutex;
}
// Shared with the reports being delivered, so that one set meanwhile waits
// for none of them and a sink replaced while it runs finishes its call.
using SharedSink = std::shared_ptr<Assert::Sink const>;
SharedSink& sink() {
  static SharedSink* const s = new SharedSink;  // never destroyed, as the lock
  return *s;
}

}  // namespace

// The recorders alive, oldest first, each with the thread that made it. A
// report goes to the newest recorder made on its own thread; a thread that
// made none (one the library or the host started for its work) reports to the
// newest recorder of the process. A recorder leaves the list wherever it is
// in it, so recorders of several threads may end in any order.
struct ScopedRecorder::Live {
  std::vector<ScopedRecorder*> recorders;
};

ScopedRecorder::Live& ScopedRecorder::live() {
  static Live* const list = new Live;  // never destroyed: a thread may report during exit
  return *list;
}

// A host may fork while another of its threads reports, or makes or ends a
// recorder: the sink's lock and every live recorder's are held across the
// fork, so that the child finds them free. The forking thread itself never
// holds them as it forks: no host code runs under them. Their order, kept by
// every path: the sink's lock, then a recorder's (a report takes the
// recorder's under the sink's; a recorder's own calls take its lock alone).
// Registered as the library is loaded, before any library that reports
// through it registers its own handlers, whose locks therefore come first (a
// fork's preparing handlers run in the reverse order of their registering):
// such a library never reports while it holds a lock of its own.
struct RecordersAcrossFork {
  static void lock() {
    sinkMutex().lock();
    for (ScopedRecorder* recorder : ScopedRecorder::live().recorders) recorder->m_mutex.lock();
  }
  static void unlock() {
    auto const& recorders = ScopedRecorder::live().recorders;
    for (auto at = recorders.rbegin(); at != recorders.rend(); ++at) (*at)->m_mutex.unlock();
    sinkMutex().unlock();
  }
};

namespace {
[[maybe_unused]] int const forkHandlers =
    ::pthread_atfork(RecordersAcrossFork::lock, RecordersAcrossFork::unlock, RecordersAcrossFork::unlock);
}  // namespace

bool Assert::isEnabled() { return g_enabled.load(std::memory_order_relaxed); }

void Assert::setEnabled(bool enabled) { g_enabled.store(enabled); }

Assert::Sink Assert::setSink(Sink newSink) {
  SharedSink replacing = newSink ? std::make_shared<Sink const>(std::move(newSink)) : nullptr;
  {
    std::lock_guard lock(sinkMutex());
    sink().swap(replacing);
  }
  // The previous sink is handed back as a copy: a report on another thread
  // may still be calling it. Copied and let go outside the lock, as the
  // host's own code it may hold runs in its destructor.
  return replacing ? Sink(*replacing) : Sink();
}

void Assert::addAssert(AssertInfo const& info) noexcept {
  try {
    SharedSink delivering;
    {
      std::lock_guard lock(sinkMutex());
      auto const& recorders = ScopedRecorder::live().recorders;
      ScopedRecorder* target = nullptr;
      auto const thread = std::this_thread::get_id();
      for (auto at = recorders.rbegin(); at != recorders.rend() && !target; ++at)
        if ((*at)->m_thread == thread) target = *at;
      if (!target && !recorders.empty()) target = recorders.back();
      if (target) {
        std::lock_guard reportsLock(target->m_mutex);
        target->m_reports.push_back(
            {info.kind, std::string(info.message), std::string(info.function), std::string(info.file), info.line});
        return;
      }
      delivering = sink();
    }
    // The host's sink, or the error output, with no lock held: either may
    // block, and the sink may do anything a host's code does.
    if (delivering) {
      (*delivering)(info);
    } else {
      std::cerr << info.file << ':' << info.line << ": " << info.function << ": " << info.message << '\n';
    }
  } catch (...) {
  }
}

ScopedRecorder::ScopedRecorder() : m_thread(std::this_thread::get_id()) {
  std::lock_guard lock(sinkMutex());
  m_previousEnabled = Assert::isEnabled();
  live().recorders.push_back(this);
  Assert::setEnabled(true);
}

ScopedRecorder::~ScopedRecorder() {
  std::lock_guard lock(sinkMutex());
  auto& recorders = live().recorders;
  auto const at = std::find(recorders.begin(), recorders.end(), this);
  if (at == recorders.end()) return;
  if (at + 1 == recorders.end()) {
    // The newest: the switch goes back to what it was before this one.
    Assert::setEnabled(m_previousEnabled);
  } else {
    // One made after this one is still alive (on another thread): it takes
    // over what to give back, which this one set aside before it.
    (*(at + 1))->m_previousEnabled = m_previousEnabled;
  }
  recorders.erase(at);
}

std::vector<RecordedAssert> ScopedRecorder::reports() const {
  std::lock_guard lock(m_mutex);
  return m_reports;
}

void ScopedRecorder::clear() {
  std::lock_guard lock(m_mutex);
  m_reports.clear();
}

}  // namespace zol::assert
