#include "zol/Core/Assert/Assert.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <pthread.h>
#include <unistd.h>

namespace zol::assert {
namespace {

std::atomic<bool> g_enabled{false};

// The lock that guards the sink, the recorders' list and the list of sink
// calls in flight. It is never held while the host's code runs: a report
// takes what it needs under it (the recorder it goes to, or the sink itself)
// and calls the sink after letting go, so that a sink may fork, report, call
// into the library or set another sink. Never destroyed: a thread may report
// during exit.
std::mutex& sinkMutex() {
  static std::mutex* const mutex = new std::mutex;
  return *mutex;
}
// A sink as set, shared with the reports delivering to it, so that one set
// meanwhile takes no lock they hold.
using SharedSink = std::shared_ptr<Assert::Sink const>;
SharedSink& sink() {
  static SharedSink* const s = new SharedSink;  // never destroyed, as the lock
  return *s;
}

// A call of a sink in flight: a node on the reporting thread's stack, listed
// under the lock from before the call until after it, so that setSink can
// wait for the calls of the sink it replaced. Listed in place, so that
// delivering a report allocates nothing under the lock.
struct Delivery {
  Assert::Sink const* sink = nullptr;
  std::thread::id thread;
  Delivery* previous = nullptr;
  Delivery* next = nullptr;
};
Delivery*& deliveries() {
  static Delivery* first = nullptr;
  return first;
}
// Counts the calls that ended; setSink waits on it for the next to end.
std::atomic<std::uint32_t> g_deliveriesEnded{0};

void list(Delivery& delivery) {
  Delivery*& first = deliveries();
  delivery.next = first;
  if (first) first->previous = &delivery;
  first = &delivery;
}
void unlist(Delivery& delivery) {
  if (delivery.previous) delivery.previous->next = delivery.next;
  else deliveries() = delivery.next;
  if (delivery.next) delivery.next->previous = delivery.previous;
  delivery.previous = delivery.next = nullptr;
}

// Waits until no thread but this one is calling `replaced`. A call of it on
// this thread (setSink called from within the sink, directly or through a
// report it makes) goes on after setSink returns, and is not waited for.
void awaitCallsElsewhere(Assert::Sink const* replaced) {
  auto const thread = std::this_thread::get_id();
  for (;;) {
    std::uint32_t ended = 0;
    {
      std::lock_guard lock(sinkMutex());
      bool running = false;
      for (Delivery const* at = deliveries(); at && !running; at = at->next)
        running = at->sink == replaced && at->thread != thread;
      if (!running) return;
      ended = g_deliveriesEnded.load();
    }
    g_deliveriesEnded.wait(ended);
  }
}

// The lock of the library's writes into the error output. std::cerr is one
// write(2) a line only while it is in step with stdio; a host that unties it
// (sync_with_stdio(false)) or gives it a buffer of its own makes it a buffer
// that threads writing at once would race on. It is held for one line's write
// and nothing else: never while a sink runs, never under the sink's lock.
//
// A host's fork never waits for it: a line's write may stall as long as the
// error output does, and a host's buffer may itself fork as it is written
// to. The child has none of the other threads, so it takes a lock of its own
// instead (one that a thread of the parent held would stay held there for
// good). Where the forking thread was writing a line itself (its buffer forked
// from within the write), the child's lock is taken for it until that line
// ends, so that no other report of the child falls within it. Each lock is
// kept, chained to the one it replaced, as a guard may still hold that one:
// none is ever destroyed, as a thread may report during exit.
struct WriteLock {
  std::mutex mutex;
  WriteLock const* replaced = nullptr;
};
// Made on first use, as a report may come from another library's static
// initialisation before this one's.
std::atomic<WriteLock*>& writeLock() {
  static std::atomic<WriteLock*>* const current = new std::atomic<WriteLock*>(new WriteLock);
  return *current;
}
// The lock this thread holds while std::cerr's buffer writes a line of its.
thread_local WriteLock* t_writing = nullptr;
// Set in a child forked while a line was being written, and so in the
// children it forks: its reports go straight to descriptor 2, never through
// std::cerr's buffer.
std::atomic<bool> g_straight{false};

// Puts a line into the buffer std::cerr writes into, with none of the
// stream's own steps: its sentry would first flush the stream tied to it
// (std::cout, which another thread of the host may be writing into), and a
// failed write would leave std::cerr bad for the host's own later lines. The
// line goes out at once, as std::cerr's own do.
void put(std::string const& line) {
  std::streambuf* const buffer = std::cerr.rdbuf();
  if (!buffer) return;
  buffer->sputn(line.data(), static_cast<std::streamsize>(line.size()));
  buffer->pubsync();
}

// Writes a line to descriptor 2 with one write(2) (more only where the
// output takes part of it), past every buffer: what the line's writer holds
// keeps others' lines out of it. The host's errno is left as it was, as this
// may run within a write of the host's buffer.
void putStraight(std::string const& line) {
  int const error = errno;
  char const* at = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    ssize_t const written = ::write(2, at, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    at += written;
    left -= static_cast<std::size_t>(written);
  }
  errno = error;
}

// Writes a report to the error output as one line, built first and written
// whole under the write lock, so that the lines of threads reporting together
// stay whole whatever stream buffer std::cerr writes into. A host that set
// failbit or badbit on std::cerr silenced it: nothing is written while it
// holds, and the state stays the host's to change. A report made within a
// line's write (a host's buffer that reports as it is written to) goes
// straight to descriptor 2 under the lock its thread holds, never back into
// the buffer that is writing; so does every report of a child forked while a
// line was being written.
void writeLine(AssertInfo const& info) {
  if (std::cerr.fail()) return;
  std::string line;
  line.reserve(info.file.size() + info.function.size() + info.message.size() + 20);
  line.append(info.file).append(1, ':').append(std::to_string(info.line)).append(": ");
  line.append(info.function).append(": ").append(info.message).append(1, '\n');
  if (t_writing) {
    putStraight(line);
    return;
  }
  WriteLock* const taken = writeLock().load();
  if (g_straight.load(std::memory_order_relaxed)) {
    std::lock_guard lock(taken->mutex);
    putStraight(line);
    return;
  }
  // Ends the line's write, also where the host's buffer throws: lets go of
  // the lock taken and, in a child forked from within the buffer's write, of
  // the child's lock taken for it there.
  struct Writing {
    WriteLock* const taken;
    explicit Writing(WriteLock* lock) : taken(lock) {
      taken->mutex.lock();
      t_writing = taken;
    }
    ~Writing() {
      WriteLock* const held = t_writing;
      t_writing = nullptr;
      if (held != taken) held->mutex.unlock();
      taken->mutex.unlock();
    }
  } const writing{taken};
  put(line);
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
// fork, so that the child finds them free. Neither is held while host code
// runs, nor for longer than a few steps, so a fork waits for no sink call and
// no line being written. The child has none of the other threads, so their
// sink calls in flight are dropped from its list (a call on the forking
// thread, a sink that forks, goes on in the child too), and it writes under a
// write lock of its own, straight to descriptor 2 where a line was being
// written as the host forked. The write lock is taken alone (in a child
// forked from within a line's write, the child's own under the one its
// forking thread held, which no other thread there takes); of the
// others, the sink's lock comes first, then a recorder's (a report takes the
// recorder's under the sink's; a recorder's own calls take its lock alone).
// Registered as the library is loaded, before any library that reports
// through it registers its own handlers, whose locks therefore come first (a
// fork's preparing handlers run in the reverse order of their registering):
// such a library never reports while it holds a lock of its own.
struct RecordersAcrossFork {
  static void lock() {
    // Made here, before the fork, where another thread's first report may
    // be making it: in the child, which has not that thread, the making
    // would never end.
    writeLock();
    sinkMutex().lock();
    for (ScopedRecorder* recorder : ScopedRecorder::live().recorders) recorder->m_mutex.lock();
  }
  static void unlock() {
    auto const& recorders = ScopedRecorder::live().recorders;
    for (auto at = recorders.rbegin(); at != recorders.rend(); ++at) (*at)->m_mutex.unlock();
    sinkMutex().unlock();
  }
  static void unlockInChild() {
    auto const thread = std::this_thread::get_id();
    for (Delivery* at = deliveries(); at;) {
      Delivery* const next = at->next;
      if (at->thread != thread) unlist(*at);
      at = next;
    }
    WriteLock* const current = writeLock().load();
    auto* const fresh = new WriteLock;
    fresh->replaced = current;
    // A line was being written as the host forked (its lock held, which it
    // is from before the line reaches std::cerr's buffer until after it has
    // left it): by another thread, which the child has not, so that the
    // buffer may stay locked, half written or holding that line for good; or
    // by this one from within the buffer's write, which it finishes here
    // under the child's lock.
    bool writing = t_writing != nullptr;
    if (!writing) {
      writing = !current->mutex.try_lock();
      if (!writing) current->mutex.unlock();
    }
    if (writing) g_straight.store(true);
    if (t_writing) {
      fresh->mutex.lock();
      t_writing = fresh;
    }
    writeLock().store(fresh);
    unlock();
  }
};

namespace {
[[maybe_unused]] int const forkHandlers =
    ::pthread_atfork(RecordersAcrossFork::lock, RecordersAcrossFork::unlock, RecordersAcrossFork::unlockInChild);
}  // namespace

bool Assert::isEnabled() { return g_enabled.load(std::memory_order_relaxed); }

void Assert::setEnabled(bool enabled) { g_enabled.store(enabled); }

Assert::Sink Assert::setSink(Sink newSink) {
  SharedSink replacing = newSink ? std::make_shared<Assert::Sink const>(std::move(newSink)) : nullptr;
  {
    std::lock_guard lock(sinkMutex());
    sink().swap(replacing);
  }
  if (!replacing) return Sink();
  // The host may let go of what the replaced sink uses once this returns:
  // no other thread may still be calling it.
  awaitCallsElsewhere(replacing.get());
  // Handed back as a copy, as a call of it on this thread may still be
  // running; let go outside the lock, as the host's own code it may hold
  // runs in its destructor.
  return *replacing;
}

void Assert::addAssert(AssertInfo const& info) noexcept {
  try {
    // A report that a host's buffer makes as a line is written into it goes
    // on into the error output: a sink never runs under the write lock.
    if (t_writing) {
      writeLine(info);
      return;
    }
    SharedSink delivering;
    Delivery delivery;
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
      if (delivering) {
        delivery.sink = delivering.get();
        delivery.thread = thread;
        list(delivery);
      }
    }
    // The host's sink, or the error output, with no lock held: either may
    // block, and the sink may do anything a host's code does. Reports of
    // several threads reach it at once.
    if (!delivering) {
      writeLine(info);
      return;
    }
    // Ends the call, also where the sink throws: first lets go of this
    // thread's reference to the sink, then unlists the call. Where that
    // reference is the last one (setSink has returned the sink's copy),
    // what the sink captured is destroyed here, while setSink still waits
    // for this call, never on host state let go after it returned.
    struct Ended {
      Delivery& delivery;
      SharedSink& delivering;
      ~Ended() {
        delivering.reset();
        {
          std::lock_guard lock(sinkMutex());
          unlist(delivery);
          g_deliveriesEnded.fetch_add(1);
        }
        g_deliveriesEnded.notify_all();
      }
    } const ended{delivery, delivering};
    (*delivering)(info);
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
