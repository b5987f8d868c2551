#pragma once
// Assertion reports: the one channel through which every layer and the model
// library tells about broken preconditions. A report never changes a result;
// the reporting code asks isEnabled() first and builds no message otherwise.
//
// Reports are off by default. Switched on without a sink, each
// report is written to std::cerr as one line "file:line: function: message",
// built first and written whole under a lock of the library's own, so that
// lines of threads reporting together never break into each other, whatever
// the host did with the C++ streams (untied them from stdio, gave std::cerr a
// buffer of its own). The line goes straight into the buffer std::cerr
// writes into and out at once; nothing else of the host's is touched: no
// stream tied to std::cerr (std::cout) is flushed, and a failed write leaves
// std::cerr's state as it was. A std::cerr the host silenced (failbit or
// badbit set) gets no report while it stays so, and its state is never
// changed; sinks and recorders still get every report. A report that a
// host's buffer under std::cerr makes from within a line's write goes
// straight to descriptor 2 as one write(2), never back into that buffer and
// never to a sink.
// A host's fork never waits for a line being written. A child forked while
// none was reports as before; a child forked while one was (by another
// thread, or by the forking thread from within the host's buffer), and the
// children it forks, write every report straight to descriptor 2 as one
// write(2), never through std::cerr's buffer, which that write may have left
// locked, half written or holding the line. The forking thread finishes its
// own line through the buffer, the child's other reports waiting for it.
// What the child's copy of the buffer held of a line another thread was
// writing goes out only ahead of the child's own next write through
// std::cerr, cut short or whole (then twice: once from each process).
// What the library cannot see: a lock a host's buffer under std::cerr takes
// of its own, held by a host thread's own write (not a report) as the host
// forks. The child's first report through that buffer then waits for ever,
// as the child's own writes through it would; such a buffer should hold its
// lock across fork (pthread_atfork), or the host should set a sink. And a
// report written straight to descriptor 2 longer than PIPE_BUF, where that
// descriptor is a pipe, may break into what the child writes there itself.
// ScopedRecorder is the hook for tests and hosts that want the reports.
// Reports, setSink and the recorders are not for signal handlers: they take
// locks that the interrupted thread may hold.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zol::assert {

struct AssertInfo {
  std::int32_t kind;          // 1 = not implemented for this value/type, 0 = everything else
  std::string_view message;   // valid only during the call
  std::string_view function;  // fully qualified
  std::string_view file;      // source path without extension
  std::int32_t line;
};

class Assert {
public:
  static bool isEnabled();
  // Never throws: an exception from the sink is swallowed.
  static void addAssert(AssertInfo const& info) noexcept;

  // Host side. The sink is called on the thread that reports, with no lock
  // of the library's held, so it may fork, report, call into the library or
  // set another sink. Calls are not serialised: reports of several threads
  // reach it at once, and a sink that keeps state of its own guards it.
  using Sink = std::function<void(AssertInfo const&)>;
  static void setEnabled(bool enabled);
  // Returns the previous sink, once no other thread is still calling it or
  // holds it, so that the host may let go of what it uses as soon as this
  // returns: no host code of the replaced sink (a call, the destruction of
  // what it captured) runs on another thread after that. Called
  // from within a sink call, it does not wait for the calls on its own thread
  // (the one it is made from goes on); a sink must not wait for another
  // reporting thread that may be setting a sink meanwhile.
  static Sink setSink(Sink sink);
};

// Report with a fixed message, built only when reports are wanted.
inline void report(std::int32_t kind, std::string_view function, std::string_view file,
                   std::int32_t line, std::string_view message) {
  if (Assert::isEnabled())
    Assert::addAssert(AssertInfo{kind, message, function, file, line});
}

// Owned copy of a report, as a recorder keeps it.
struct RecordedAssert {
  std::int32_t kind = 0;
  std::string message;
  std::string function;
  std::string file;
  std::int32_t line = 0;
  bool operator==(RecordedAssert const&) const = default;
};

// Host side: switches reports on for its scope and records them; restores the
// previous switch when it ends. Safe to feed from several threads. Recorders
// are kept per thread: a report goes to the newest recorder made on the thread
// that reports, so a host that makes one in each of its threads gets each
// thread's own reports; a thread that made none (one a library or the host
// started for its work) reports to the newest recorder of the process. While
// a recorder lives, reports reach no sink. Recorders may end in any order.
class ScopedRecorder {
public:
  ScopedRecorder();
  ~ScopedRecorder();
  ScopedRecorder(ScopedRecorder const&) = delete;
  ScopedRecorder& operator=(ScopedRecorder const&) = delete;

  std::vector<RecordedAssert> reports() const;
  void clear();

private:
  struct Live;
  static Live& live();
  friend class Assert;
  friend struct RecordersAcrossFork;

  mutable std::mutex m_mutex;
  std::vector<RecordedAssert> m_reports;
  std::thread::id m_thread;
  bool m_previousEnabled = false;
};

}  // namespace zol::assert
