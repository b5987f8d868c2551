#include "zol/Core/Assert/Assert.h"

#include <algorithm>
#include <atomic>
#include <iostream>
#include <thread>

#include <pthread.h>

namespace zol::assert {
namespace {

std::atomic<bool> g_enabled{false};

// The lock that serialises the sink's calls and the recorders' list. Never
// destroyed: a thread may report during exit.
std::mutex& sinkMutex() {
  static std::mutex* const mutex = new std::mutex;
  return *mutex;
}
Assert::Sink& sink() {
  static Assert::Sink s;
  return s;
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
// fork, so that the child finds them free. Registered as the library is
// loaded, before any library that reports through it registers its own
// handlers, whose locks therefore come first (a fork's preparing handlers run
// in the reverse order of their registering): nothing is reported while a
// lock of theirs is held.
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
  std::lock_guard lock(sinkMutex());
  Sink previous = std::move(sink());
  sink() = std::move(newSink);
  return previous;
}

void Assert::addAssert(AssertInfo const& info) noexcept {
  try {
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
    } else if (sink()) {
      sink()(info);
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
