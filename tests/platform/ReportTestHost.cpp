// A host program for the tests of the reports (AssertTest.cpp): what a
// demanding host does with the reports' sink, in a process of its own that
// the test starts and waits for. The first argument chooses what it does:
//   swap       8 threads report while the host sets a sink of its own 200
//              times, each over state of its own, restores the previous sink
//              and lets that state go (marks it gone) as soon as setSink
//              returns: no sink may be called on state already gone.
//   lines      8 threads x 2,000 reports with no sink: the test reads the
//              error output (a file) and finds every line whole.
//   unsynced   the same, with the C++ streams untied from stdio first, so
//              that std::cerr writes through a buffer of its own.
//   buffer     the same into a buffer the host gives std::cerr (unsynced),
//              which the host then copies to the error output for the test.
//   forkwrite  forks 50 times while another thread is inside the write of a
//              report line into a slow buffer of the host's; each child
//              reports at once and exits: no child hangs.
//   captured   8 threads report while the host swaps in 2,000 sinks, each
//              capturing an object whose destructor checks a flag the host
//              sets right after each restoring setSink: nothing the sink
//              captured is destroyed after it.
//   within     a sink that sets another sink from within itself while 8
//              threads report: no hang, and every report reaches a sink.
//   fork       forks 50 times while another thread is inside a slow sink
//              call; each child replaces the sink (that call is not the
//              child's to wait for) and exits: no child hangs.
//   cout       unsynced streams: one host thread writes 200,000 lines into
//              std::cout under a lock of its own while 8 threads x 4,000
//              report with no sink; the test finds exactly those lines on
//              the standard output, and the reports whole on the error output.
//   stalledout one thread reports while the host's standard output, holding
//              a line of the host's not yet flushed, is a pipe that is never
//              read; another forks meanwhile: the fork returns at once, and
//              the report and the child's own arrive at once.
//   stallederr one thread reports into an error output that is a pipe never
//              read; another forks meanwhile: the fork returns at once, and
//              the child, its error output put elsewhere, reports at once.
//   forkinbuffer  a host buffer under std::cerr forks from within a line's
//              write, 50 times; each child reports at once: no hang.
//   badstream  the error output closed, then /dev/full, then the file again,
//              a report in each: the later report and the host's own line
//              arrive, and std::cerr is left as it was. "badstreamunsynced"
//              the same with the C++ streams untied from stdio.
//   sinkfork   a host buffer that reports from within its write while
//              another thread sets and unsets a sink that forks: no hang, and
//              no sink call made from within the buffer's write.
//   forklocked a host buffer under std::cerr that takes a mutex of its own
//              for each write, 8 threads reporting with no sink, 200 forks;
//              each child reports from its forking thread and from a thread
//              it starts: no child hangs, and each child's lines are whole.
//   forklongline  a host buffer that writes a line in pieces forks from
//              within the write of a 2,000-character line, 20 times; the
//              child reports from a thread it starts while its forking
//              thread finishes the line: every line of the child whole.
//   forkunsynced  unsynced streams, an error output that takes its lines
//              slowly, one thread reporting without pause, 200 forks; each
//              child reports, then writes a line of its own into std::cerr:
//              the child's reports whole and first, and of the line being
//              written as the host forked nothing but what std::cerr's
//              buffer held, once, ahead of the child's own line.
//   silenced   std::cerr set failbit, then badbit, a report in each from two
//              threads: nothing written, the state kept; cleared, a report
//              and the host's own line arrive. "silencedunsynced" the same
//              with the C++ streams untied from stdio.
//   echo       a host buffer that reports from within its every write, 8
//              threads x 100 reports: no write of the buffer within another.
// Exit status 0 and "ok" on stdout mean the host saw what it should.

#include <algorithm>
#include <atomic>
#include <cctype>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <mutex>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include "zol/Core/Assert/Assert.h"

namespace {

using zol::assert::Assert;
using zol::assert::AssertInfo;

constexpr int reportingThreads = 8;

/// Runs `report` on 8 threads until `done`, or `each` times on each.
template <typename Report>
std::vector<std::thread> reporters(std::atomic<bool>& done, Report report, int each = -1) {
  std::vector<std::thread> threads;
  for (int t = 0; t < reportingThreads; ++t)
    threads.emplace_back([&done, report, each, t] {
      for (int i = 0; each < 0 ? !done.load() : i < each; ++i) report(t, i);
    });
  return threads;
}

void join(std::vector<std::thread>& threads) {
  for (auto& thread : threads) thread.join();
}

int swap() {
  Assert::setEnabled(true);
  // The host's state: what its sink counts into, let go once replaced.
  struct State {
    std::atomic<bool> gone{false};
    std::atomic<int> calls{0};
  };
  std::atomic<int> callsOnStateGone{0};
  std::atomic<bool> done{false};
  auto threads = reporters(done, [](int t, int i) {
    zol::assert::report(0, "swap", "host", t, i % 2 ? "a host's report" : "another");
  });
  // The host's own sink beneath, which every swap restores.
  std::atomic<int> beneath{0};
  auto const before = Assert::setSink([&beneath](AssertInfo const&) { ++beneath; });
  int totalCalls = 0;
  // Kept in memory (only marked gone) until the reporters end, so that a late
  // call is counted instead of crashing.
  std::vector<std::unique_ptr<State>> states;
  for (int swap = 0; swap < 200; ++swap) {
    State* const mine = states.emplace_back(std::make_unique<State>()).get();
    auto previous = Assert::setSink([mine, &callsOnStateGone](AssertInfo const&) {
      if (mine->gone.load()) ++callsOnStateGone;
      ++mine->calls;
      // A slow sink, so that calls are in flight whenever it is replaced.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      if (mine->gone.load()) ++callsOnStateGone;
    });
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    Assert::setSink(std::move(previous));
    // As a host does: what its sink used goes with it.
    mine->gone.store(true);
    totalCalls += mine->calls.load();
  }
  done.store(true);
  join(threads);
  Assert::setSink(before);
  std::printf("%d calls, %d on state gone\n", totalCalls, callsOnStateGone.load());
  if (callsOnStateGone.load() != 0 || totalCalls == 0) return 1;
  std::printf("ok\n");
  return 0;
}

/// 8 threads, each making `each` reports of the form the test reads back:
/// "Core/Lines/Host:<thread>: zol::lines::f: report <i> of thread <thread>".
std::vector<std::thread> lineReporters(int each) {
  static std::atomic<bool> never{false};
  return reporters(
      never,
      [](int t, int i) {
        std::string const message = "report " + std::to_string(i) + " of thread " + std::to_string(t);
        zol::assert::report(0, "zol::lines::f", "Core/Lines/Host", t, message);
      },
      each);
}

enum class Stream { asSet, unsynced, buffer };

int lines(Stream stream) {
  Assert::setEnabled(true);
  std::stringbuf own;
  std::streambuf* errors = nullptr;
  if (stream != Stream::asSet) std::ios::sync_with_stdio(false);
  if (stream == Stream::buffer) errors = std::cerr.rdbuf(&own);
  auto threads = lineReporters(2000);
  join(threads);
  if (errors) {
    std::cerr.rdbuf(errors);
    std::cerr << own.str() << std::flush;
  }
  std::printf("ok\n");
  return 0;
}

/// Waits for `child` to end, up to a minute (a bound no busy machine
/// reaches: a child that ends is reaped at once), then kills it: whether
/// it hung.
bool hangs(pid_t child) {
  int status = 0;
  pid_t waited = 0;
  for (int tries = 0; tries < 6000 && (waited = ::waitpid(child, &status, WNOHANG)) == 0; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (waited != 0) return false;
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return true;
}

/// A host's own error buffer, unbuffered, writing straight to descriptor 2,
/// with what the host does around each write.
class HostErrors : public std::streambuf {
protected:
  virtual void beforeWrite() {}
  virtual void afterWrite() {}
  std::streamsize xsputn(char const* text, std::streamsize count) override {
    beforeWrite();
    ssize_t const written = ::write(2, text, static_cast<std::size_t>(count));
    afterWrite();
    return written < 0 ? 0 : written;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    char const one = traits_type::to_char_type(c);
    return xsputn(&one, 1) == 1 ? c : traits_type::eof();
  }
};

/// In the process that made it each write takes 20 ms, with `inside` set
/// meanwhile, so that a line is being written whenever the host forks.
class SlowErrors : public HostErrors {
public:
  explicit SlowErrors(std::atomic<bool>& inside) : m_inside(inside), m_maker(::getpid()) {}

protected:
  void beforeWrite() override {
    if (::getpid() != m_maker) return;
    m_inside.store(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  void afterWrite() override {
    if (::getpid() == m_maker) m_inside.store(false);
  }

private:
  std::atomic<bool>& m_inside;
  pid_t const m_maker;
};

int forkWhileWriting() {
  Assert::setEnabled(true);
  std::ios::sync_with_stdio(false);
  std::atomic<bool> inside{false};
  SlowErrors slow(inside);
  std::streambuf* const errors = std::cerr.rdbuf(&slow);
  std::atomic<bool> done{false};
  std::thread reporter([&done] {
    // A pause between lines, as a host's work between reports, so that the
    // forking thread sees the flag change.
    while (!done.load()) {
      zol::assert::report(0, "forkwrite", "host", 1, "a line written slowly");
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  int hung = 0;
  for (int i = 0; i < 50; ++i) {
    while (!inside.load()) std::this_thread::yield();
    pid_t const child = ::fork();
    if (child == 0) {
      zol::assert::report(0, "forkwrite", "child", 2, "a child's line");
      ::_exit(0);
    }
    if (child < 0) return 1;
    if (hangs(child)) ++hung;
  }
  done.store(true);
  reporter.join();
  std::cerr.rdbuf(errors);
  std::printf("%d children hung\n", hung);
  if (hung != 0) return 1;
  std::printf("ok\n");
  return 0;
}

int captured() {
  Assert::setEnabled(true);
  // What the host lets go right after each restoring setSink.
  struct State {
    std::atomic<bool> gone{false};
  };
  std::atomic<int> destroyedAfter{0};
  // Captured by each sink (and copied with it): its destructor is host code
  // that must not run on state already let go.
  struct Witness {
    State* state;
    std::atomic<int>* destroyedAfter;
    Witness(State* s, std::atomic<int>* after) : state(s), destroyedAfter(after) {}
    Witness(Witness const& other) = default;
    ~Witness() {
      if (state->gone.load()) ++*destroyedAfter;
    }
  };
  auto const before = Assert::setSink([](AssertInfo const&) {});
  std::atomic<bool> done{false};
  auto threads = reporters(done, [](int t, int) { zol::assert::report(0, "captured", "host", t, "a report"); });
  std::vector<std::unique_ptr<State>> states;  // kept until the end, so that a late use is counted
  for (int swap = 0; swap < 2000; ++swap) {
    State* const mine = states.emplace_back(std::make_unique<State>()).get();
    auto previous = Assert::setSink([witness = Witness(mine, &destroyedAfter)](AssertInfo const&) {
      std::this_thread::sleep_for(std::chrono::microseconds(20));
      (void)witness;
    });
    std::this_thread::sleep_for(std::chrono::microseconds(100));
    Assert::setSink(std::move(previous));
    mine->gone.store(true);
  }
  done.store(true);
  join(threads);
  Assert::setSink(before);
  std::printf("%d destroyed after their state was let go\n", destroyedAfter.load());
  if (destroyedAfter.load() != 0) return 1;
  std::printf("ok\n");
  return 0;
}

int within() {
  Assert::setEnabled(true);
  std::atomic<int> delivered{0};
  std::atomic<int> sets{0};
  // Each sink sets the next from within its every fourth call.
  struct Next {
    std::atomic<int>* delivered;
    std::atomic<int>* sets;
    void operator()(AssertInfo const&) const {
      int const n = ++*delivered;
      if (n % 4 == 0) {
        ++*sets;
        Assert::setSink(*this);
      }
    }
  };
  auto previous = Assert::setSink(Next{&delivered, &sets});
  std::atomic<bool> done{false};
  auto threads = reporters(
      done, [](int t, int i) { zol::assert::report(0, "within", "host", t, i ? "a report" : "the first"); }, 2000);
  join(threads);
  Assert::setSink(std::move(previous));
  std::printf("%d delivered, %d sinks set within\n", delivered.load(), sets.load());
  if (delivered.load() != reportingThreads * 2000 || sets.load() == 0) return 1;
  std::printf("ok\n");
  return 0;
}

int forkWhileCalling() {
  Assert::setEnabled(true);
  std::atomic<bool> inside{false};
  auto previous = Assert::setSink([&inside](AssertInfo const&) {
    inside.store(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    inside.store(false);
  });
  std::atomic<bool> done{false};
  std::thread reporter([&done] {
    while (!done.load()) zol::assert::report(0, "fork", "host", 1, "a slow report");
  });
  int hung = 0;
  for (int i = 0; i < 50; ++i) {
    while (!inside.load()) std::this_thread::yield();
    pid_t const child = ::fork();
    if (child == 0) {
      Assert::setSink([](AssertInfo const&) {});
      ::_exit(0);
    }
    if (child < 0) return 1;
    if (hangs(child)) ++hung;
  }
  done.store(true);
  reporter.join();
  Assert::setSink(std::move(previous));
  std::printf("%d children hung\n", hung);
  if (hung != 0) return 1;
  std::printf("ok\n");
  return 0;
}

int coutWhileReporting() {
  Assert::setEnabled(true);
  std::ios::sync_with_stdio(false);
  std::mutex hostLock;  // the host's own, around each of its writes into std::cout
  auto threads = lineReporters(4000);
  std::thread writer([&hostLock] {
    for (int i = 0; i < 200000; ++i) {
      std::lock_guard lock(hostLock);
      std::cout << "a line of the host's " << i << '\n';
    }
  });
  writer.join();
  join(threads);
  std::lock_guard lock(hostLock);
  std::cout << "ok" << std::endl;
  return 0;
}

/// A pipe filled up, so that the next write into it blocks until its read
/// end, which the host keeps and never reads, is read.
struct StalledPipe {
  int read = -1, write = -1;
  StalledPipe() {
    int ends[2];
    if (::pipe(ends) != 0) return;
    read = ends[0];
    write = ends[1];
    ::fcntl(write, F_SETFL, ::fcntl(write, F_GETFL) | O_NONBLOCK);
    char const byte = 'x';
    while (::write(write, &byte, 1) == 1) {
    }
    ::fcntl(write, F_SETFL, ::fcntl(write, F_GETFL) & ~O_NONBLOCK);
  }
};

/// How long a line or a child is waited for before it counts as hung: long
/// past what any load makes of an answer given at once.
constexpr std::chrono::milliseconds hangBound = std::chrono::seconds(60);

/// Reads `fd` until every one of `wanted` has arrived or `within` has passed;
/// what was read.
std::string readUntil(int fd, std::vector<std::string> const& wanted, std::chrono::milliseconds within) {
  std::string read;
  auto const until = std::chrono::steady_clock::now() + within;
  auto const all = [&] {
    return std::all_of(wanted.begin(), wanted.end(),
                       [&](std::string const& one) { return read.find(one) != std::string::npos; });
  };
  while (!all() && std::chrono::steady_clock::now() < until) {
    pollfd waiting{fd, POLLIN, 0};
    if (::poll(&waiting, 1, 10) <= 0) continue;
    char buffer[4096];
    ssize_t const n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    read.append(buffer, static_cast<std::size_t>(n));
  }
  return read;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Forks while another thread is inside a report's write, the child
/// reporting at once into `childErrors` (its error output put there where
/// given, else left as it is): how long the fork took, and whether the
/// child ended.
struct ForkedMeanwhile {
  double forkMilliseconds = 0;
  bool childHung = false;
};
ForkedMeanwhile forkMeanwhile(int childErrors) {
  // Time for the reporting thread to get into its write.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  auto const start = std::chrono::steady_clock::now();
  pid_t const child = ::fork();
  if (child == 0) {
    if (childErrors >= 0) ::dup2(childErrors, 2);
    zol::assert::report(0, "stalled", "child", 2, "a child's report");
    // A sanitizer's runtime flushes stdio even as the child _exits: not into
    // the stalled pipe.
    ::dup2(::open("/dev/null", O_WRONLY), 1);
    ::_exit(0);
  }
  ForkedMeanwhile forked;
  forked.forkMilliseconds = millisecondsSince(start);
  forked.childHung = child < 0 || hangs(child);
  return forked;
}

/// The test's own standard output, kept aside where the host puts another
/// in its place.
int g_said = 1;

int stalledOutput() {
  Assert::setEnabled(true);
  g_said = ::dup(1);
  int errors[2];
  if (::pipe(errors) != 0) return 1;
  ::dup2(errors[1], 2);
  StalledPipe const stalled;
  ::dup2(stalled.write, 1);
  // A line of the host's waiting in std::cout's buffer, which a flush of the
  // stream would now have to write into the full pipe.
  std::cout << "a line of the host's, not yet flushed" << '\n';
  auto const start = std::chrono::steady_clock::now();
  std::thread reporter([] { zol::assert::report(0, "stalled", "host", 1, "a report past a stalled output"); });
  ForkedMeanwhile const forked = forkMeanwhile(-1);
  std::string const arrived =
      readUntil(errors[0], {"a report past a stalled output", "a child's report"}, hangBound);
  double const arrivedAfter = millisecondsSince(start);
  reporter.join();
  bool const both = arrived.find("a report past a stalled output") != std::string::npos &&
                    arrived.find("a child's report") != std::string::npos;
  ::dprintf(g_said, "fork %.2f ms, both reports %s after %.1f ms, child %s\n", forked.forkMilliseconds,
      both ? "arrived" : "missing", arrivedAfter, forked.childHung ? "hung" : "ended");
  // The host's own line goes to the test as the host ends.
  ::dup2(g_said, 1);
  if (!both || forked.childHung) return 1;
  ::dprintf(g_said, "ok\n");
  return 0;
}

int stalledErrors() {
  Assert::setEnabled(true);
  int const errors = ::dup(2);
  StalledPipe const stalled;
  ::dup2(stalled.write, 2);
  std::thread reporter([] { zol::assert::report(0, "stalled", "host", 1, "a report into a stalled output"); });
  int childErrors[2];
  if (::pipe(childErrors) != 0) return 1;
  ForkedMeanwhile const forked = forkMeanwhile(childErrors[1]);
  bool const childReported =
      readUntil(childErrors[0], {"a child's report"}, hangBound).find("a child's report") !=
      std::string::npos;
  // Reading the stalled pipe lets the report's write end.
  std::string const drained =
      readUntil(stalled.read, {"a report into a stalled output"}, hangBound);
  reporter.join();
  ::dup2(errors, 2);
  bool const reported = drained.find("a report into a stalled output") != std::string::npos;
  std::printf("fork %.2f ms, child %s, child's report %s, the stalled report %s\n", forked.forkMilliseconds,
              forked.childHung ? "hung" : "ended", childReported ? "arrived" : "missing",
              reported ? "written" : "missing");
  if (forked.childHung || !childReported || !reported) return 1;
  std::printf("ok\n");
  return 0;
}

/// A host's error buffer that forks from within its every write, in the
/// process that made it: the child reports at once and ends.
class ForkingErrors : public HostErrors {
public:
  ForkingErrors() : m_maker(::getpid()) {}
  int hung = 0;
  int forks = 0;

protected:
  void beforeWrite() override {
    if (::getpid() != m_maker) return;
    ++forks;
    pid_t const child = ::fork();
    if (child == 0) {
      zol::assert::report(0, "forkinbuffer", "child", 2, "a child's line from within the buffer");
      ::_exit(0);
    }
    if (child < 0 || hangs(child)) ++hung;
  }

private:
  pid_t const m_maker;
};

int forkInBuffer() {
  Assert::setEnabled(true);
  ForkingErrors forking;
  std::streambuf* const errors = std::cerr.rdbuf(&forking);
  std::thread reporter([] {
    for (int i = 0; i < 50; ++i) zol::assert::report(0, "forkinbuffer", "host", 1, "a line whose write forks");
  });
  reporter.join();
  std::cerr.rdbuf(errors);
  std::printf("%d forks, %d children hung\n", forking.forks, forking.hung);
  if (forking.hung != 0 || forking.forks != 50) return 1;
  std::printf("ok\n");
  return 0;
}

int badStream(bool unsynced) {
  Assert::setEnabled(true);
  if (unsynced) std::ios::sync_with_stdio(false);
  int const file = ::dup(2);
  ::close(2);
  zol::assert::report(0, "badstream", "host", 1, "a report while the error output is closed");
  int const full = ::open("/dev/full", O_WRONLY);
  if (full < 0) return 1;
  ::dup2(full, 2);
  if (full != 2) ::close(full);
  // Longer than any buffer std::cerr may have, so that it is written now.
  zol::assert::report(0, "badstream", "host", 2, "a report into a full device " + std::string(20000, '.'));
  ::dup2(file, 2);
  auto const left = std::cerr.rdstate();
  zol::assert::report(0, "badstream", "host", 3, "a report once the file is back");
  std::cerr << "a line of the host's own" << std::endl;
  std::printf("std::cerr's state %d after the failed writes, %d after the host's own line\n",
              static_cast<int>(left), static_cast<int>(std::cerr.rdstate()));
  if (left != std::ios::goodbit || !std::cerr.good()) return 1;
  std::printf("ok\n");
  return 0;
}

/// Set on a thread while a line's write into the host's buffer is under way.
thread_local bool t_inBuffer = false;

/// A host's error buffer that reports from within its write.
class ReportingErrors : public HostErrors {
protected:
  void beforeWrite() override {
    if (t_inBuffer) return;
    t_inBuffer = true;
    zol::assert::report(0, "sinkfork", "buffer", 3, "a report from within the buffer");
    t_inBuffer = false;
  }
};

int sinkThatForks() {
  Assert::setEnabled(true);
  ReportingErrors reporting;
  std::streambuf* const errors = std::cerr.rdbuf(&reporting);
  std::atomic<int> calls{0}, fromWithin{0}, hung{0};
  auto const forkingSink = [&](AssertInfo const&) {
    ++calls;
    if (t_inBuffer) ++fromWithin;
    pid_t const child = ::fork();
    if (child == 0) ::_exit(0);
    if (child < 0 || hangs(child)) ++hung;
  };
  std::atomic<bool> done{false};
  auto threads = reporters(done, [](int t, int) { zol::assert::report(0, "sinkfork", "host", t, "a report"); });
  for (int i = 0; i < 200; ++i) {
    auto previous = Assert::setSink(forkingSink);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Assert::setSink(std::move(previous));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  done.store(true);
  join(threads);
  std::cerr.rdbuf(errors);
  std::printf("%d sink calls, %d from within the buffer's write, %d children hung\n", calls.load(),
              fromWithin.load(), hung.load());
  if (calls.load() == 0 || fromWithin.load() != 0 || hung.load() != 0) return 1;
  std::printf("ok\n");
  return 0;
}

/// A thread a child starts, on a stack of its own: the child's threads of
/// the C library's own making reuse the stacks its parent's threads had, and
/// with them their ids, which a sanitizer's runtime still holds for the
/// parent's threads.
class ChildThread {
public:
  explicit ChildThread(std::function<void()> run) : m_run(std::move(run)), m_stack(stackSize) {
    pthread_attr_t attributes;
    ::pthread_attr_init(&attributes);
    ::pthread_attr_setstack(&attributes, m_stack.data(), m_stack.size());
    m_started = ::pthread_create(&m_thread, &attributes, &ChildThread::start, this) == 0;
    ::pthread_attr_destroy(&attributes);
  }
  void join() {
    if (m_started) ::pthread_join(m_thread, nullptr);
    m_started = false;
  }

private:
  static constexpr std::size_t stackSize = std::size_t(8) << 20;
  static void* start(void* self) {
    static_cast<ChildThread*>(self)->m_run();
    return nullptr;
  }
  std::function<void()> m_run;
  std::vector<char> m_stack;
  pthread_t m_thread{};
  bool m_started = false;
};

/// A pipe that a child's error output is put into, read once the child has
/// ended (what a child says here stays well within a pipe's capacity).
struct ChildErrors {
  int ends[2] = {-1, -1};
  bool open() { return ::pipe(ends) == 0; }
  void inChild() {
    ::dup2(ends[1], 2);
    ::close(ends[0]);
    ::close(ends[1]);
  }
  void inParent() { ::close(ends[1]); }
  std::string read() {
    std::string all;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(ends[0], buffer, sizeof buffer)) > 0) all.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    return all;
  }
};

/// What a child said, without the notes of a sanitizer's runtime
/// ("==<pid>==..." lines, such as its word on threads started after a fork).
std::string withoutSanitizerNotes(std::string const& said) {
  std::string kept;
  std::size_t start = 0;
  while (start < said.size()) {
    std::size_t end = said.find('\n', start);
    end = end == std::string::npos ? said.size() : end + 1;
    std::size_t digits = 2;
    while (start + digits < end && std::isdigit(static_cast<unsigned char>(said[start + digits]))) ++digits;
    bool const note = said.compare(start, 2, "==") == 0 && digits > 2 && said.compare(start + digits, 2, "==") == 0;
    if (!note) kept.append(said, start, end - start);
    start = end;
  }
  return kept;
}

/// Whether `said` holds each of `expected` once as a whole line, and nothing
/// else.
bool justTheseLines(std::string const& said, std::vector<std::string> expected) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = said.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(said.substr(start, end - start));
  if (start != said.size()) lines.push_back(said.substr(start));
  std::sort(lines.begin(), lines.end());
  std::sort(expected.begin(), expected.end());
  return lines == expected;
}

/// A host's thread-safe error buffer: each write under a mutex of its own,
/// slow in the process that made it, so that forks find a line being written
/// about as often as not.
class LockedErrors : public HostErrors {
public:
  LockedErrors() : m_maker(::getpid()) {}

protected:
  void beforeWrite() override {
    m_mutex.lock();
    if (::getpid() == m_maker) std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  void afterWrite() override { m_mutex.unlock(); }

private:
  std::mutex m_mutex;
  pid_t const m_maker;
};

int forkWhileLocked() {
  Assert::setEnabled(true);
  LockedErrors locked;
  std::streambuf* const errors = std::cerr.rdbuf(&locked);
  std::atomic<bool> done{false};
  auto threads = reporters(done, [](int t, int) {
    zol::assert::report(0, "forklocked", "host", t, "a parent's report");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  // The reporters under way first: a sanitizer's allocator, unlike the C
  // library's, is not readied for a fork, and a thread's first allocations
  // take its locks often enough that a child forked meanwhile may find one
  // held for good.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  int hung = 0, broken = 0, forks = 0;
  // A few hangs are enough to tell; the rest would only take long.
  for (int k = 0; k < 200 && hung < 5; ++k, ++forks) {
    ChildErrors said;
    if (!said.open()) return 1;
    pid_t const child = ::fork();
    if (child == 0) {
      said.inChild();
      auto const say = [k](std::string const& who) {
        for (int i = 0; i < 20; ++i)
          zol::assert::report(0, "zol::fork::f", "Core/Fork/Child", k, who + " " + std::to_string(i));
      };
      ChildThread other([&say] { say("its thread"); });
      say("its forking thread");
      other.join();
      ::_exit(0);
    }
    if (child < 0) return 1;
    said.inParent();
    if (hangs(child)) ++hung;
    std::vector<std::string> expected;
    for (std::string const who : {"its thread", "its forking thread"})
      for (int i = 0; i < 20; ++i)
        expected.push_back("Core/Fork/Child:" + std::to_string(k) + ": zol::fork::f: " + who + " " +
                           std::to_string(i));
    std::string const out = withoutSanitizerNotes(said.read());
    if (!justTheseLines(out, expected) && ++broken == 1) std::printf("child %d said:\n%s", k, out.c_str());
  }
  done.store(true);
  join(threads);
  std::cerr.rdbuf(errors);
  std::printf("%d forks, %d children hung, %d with lines broken, missing or more\n", forks, hung, broken);
  if (hung != 0 || broken != 0) return 1;
  std::printf("ok\n");
  return 0;
}

/// The child's thread that reports while its forking thread finishes the
/// long line.
std::unique_ptr<ChildThread> g_childsThread;
ChildErrors g_childSaid;
int const longLineLength = 2000;
int const childsReports = 100;

/// A host's error buffer that writes each line in pieces of 100 characters
/// and, in the process that made it, forks from within the write of a line
/// of 2,000 characters or more: the child starts a thread that reports, and
/// its forking thread goes on writing the line.
class ForkingInALongLine : public std::streambuf {
public:
  ForkingInALongLine() : m_maker(::getpid()) {}
  pid_t child = -1;
  int failed = 0;

protected:
  std::streamsize xsputn(char const* text, std::streamsize count) override {
    if (count >= longLineLength && ::getpid() == m_maker) {
      if (!g_childSaid.open()) ++failed;
      child = ::fork();
      if (child < 0) ++failed;
      if (child == 0) {
        g_childSaid.inChild();
        g_childsThread = std::make_unique<ChildThread>([] {
          for (int i = 0; i < childsReports; ++i)
            zol::assert::report(0, "zol::long::f", "Core/Long/Child", i, "a report of the child's thread");
        });
      } else {
        g_childSaid.inParent();
      }
    }
    for (std::streamsize at = 0; at < count; at += 100) {
      std::size_t const piece = static_cast<std::size_t>(std::min<std::streamsize>(100, count - at));
      if (::write(2, text + at, piece) < 0) return 0;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return count;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    char const one = traits_type::to_char_type(c);
    return xsputn(&one, 1) == 1 ? c : traits_type::eof();
  }

private:
  pid_t const m_maker;
};

int forkInALongLine() {
  Assert::setEnabled(true);
  pid_t const maker = ::getpid();
  ForkingInALongLine forking;
  std::streambuf* const errors = std::cerr.rdbuf(&forking);
  std::string const message(longLineLength, 'L');
  std::vector<std::string> expected{"Core/Long/Host:1: zol::long::f: " + message};
  for (int i = 0; i < childsReports; ++i)
    expected.push_back("Core/Long/Child:" + std::to_string(i) + ": zol::long::f: a report of the child's thread");
  int hung = 0, broken = 0;
  for (int k = 0; k < 20; ++k) {
    zol::assert::report(0, "zol::long::f", "Core/Long/Host", 1, message);
    if (::getpid() != maker) {
      // The child, its forking thread's line written.
      g_childsThread->join();
      ::_exit(0);
    }
    if (forking.child < 0) return 1;
    if (hangs(forking.child)) ++hung;
    std::string const out = withoutSanitizerNotes(g_childSaid.read());
    if (!justTheseLines(out, expected) && ++broken == 1) std::printf("child %d said:\n%s", k, out.c_str());
  }
  std::cerr.rdbuf(errors);
  std::printf("20 forks, %d children hung, %d with lines broken, missing or more\n", hung, broken);
  if (hung != 0 || broken != 0 || forking.failed != 0) return 1;
  std::printf("ok\n");
  return 0;
}

int forkUnsynced() {
  Assert::setEnabled(true);
  std::ios::sync_with_stdio(false);
  // An error output that takes its lines slowly: a pipe that a thread of the
  // host's reads a little at a time.
  int errors[2];
  if (::pipe(errors) != 0) return 1;
  int const file = ::dup(2);
  ::dup2(errors[1], 2);
  ::close(errors[1]);
  std::thread reader([from = errors[0]] {
    char buffer[256];
    while (::read(from, buffer, sizeof buffer) > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  std::atomic<bool> done{false};
  std::thread reporter([&done] {
    while (!done.load()) zol::assert::report(0, "unsynced", "host", 1, "a parent's line");
  });
  std::string const parents = "host:1: unsynced: a parent's line\n";
  int hung = 0, wrong = 0, twice = 0, cutShort = 0;
  for (int k = 0; k < 200; ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ChildErrors said;
    if (!said.open()) return 1;
    pid_t const child = ::fork();
    if (child == 0) {
      said.inChild();
      zol::assert::report(0, "zol::unsynced::f", "Core/Unsynced/Child", k, "a child's report");
      zol::assert::report(0, "zol::unsynced::f", "Core/Unsynced/Child", k, "a child's second report");
      std::cerr << "a child's own line " << k << std::endl;
      ::_exit(0);
    }
    if (child < 0) return 1;
    said.inParent();
    if (hangs(child)) ++hung;
    // The child's reports first and whole; then, of the parent's line, what
    // std::cerr's buffer held (nothing, its start or all of it), which the
    // child's own line sends out ahead of itself.
    std::string const reports = "Core/Unsynced/Child:" + std::to_string(k) +
                                ": zol::unsynced::f: a child's report\nCore/Unsynced/Child:" + std::to_string(k) +
                                ": zol::unsynced::f: a child's second report\n";
    std::string const own = "a child's own line " + std::to_string(k) + "\n";
    std::string const out = withoutSanitizerNotes(said.read());
    bool const framed = out.size() >= reports.size() + own.size() && out.compare(0, reports.size(), reports) == 0 &&
                        out.compare(out.size() - own.size(), own.size(), own) == 0;
    std::string const between = framed ? out.substr(reports.size(), out.size() - reports.size() - own.size()) : "";
    if (!framed || parents.compare(0, between.size(), between) != 0) {
      if (++wrong == 1) std::printf("child %d said:\n%s", k, out.c_str());
    } else if (between.size() == parents.size()) {
      ++twice;
    } else if (!between.empty()) {
      ++cutShort;
    }
  }
  done.store(true);
  reporter.join();
  // The reader ends as the pipe's last write end closes.
  ::dup2(file, 2);
  reader.join();
  std::printf("200 forks, %d children hung, %d said otherwise; the parent's line before a child's own %d times, "
              "cut short %d times\n",
              hung, wrong, twice, cutShort);
  if (hung != 0 || wrong != 0) return 1;
  std::printf("ok\n");
  return 0;
}

int silenced(bool unsynced) {
  Assert::setEnabled(true);
  if (unsynced) std::ios::sync_with_stdio(false);
  int kept = 0;
  for (auto const state : {std::ios::failbit, std::ios::badbit}) {
    std::cerr.setstate(state);
    zol::assert::report(0, "silenced", "host", 1, "a report into a silenced stream");
    std::thread([] { zol::assert::report(0, "silenced", "host", 2, "a report into a silenced stream"); }).join();
    if (std::cerr.rdstate() == state) ++kept;
    std::cerr.clear();
    zol::assert::report(0, "silenced", "host", 3, "a report once heard again");
    std::cerr << "a line of the host's own" << std::endl;
  }
  std::printf("std::cerr's state kept %d of 2 times\n", kept);
  if (kept != 2) return 1;
  std::printf("ok\n");
  return 0;
}

/// How deep this thread is in the writes of the host's buffer.
thread_local int t_echoDepth = 0;

/// A host's error buffer that reports from within its every write, keeping
/// how deeply its writes nest.
class EchoingErrors : public HostErrors {
public:
  std::atomic<int> deepest{0};

protected:
  void beforeWrite() override {
    int const depth = ++t_echoDepth;
    int seen = deepest.load();
    while (depth > seen && !deepest.compare_exchange_weak(seen, depth)) {
    }
    zol::assert::report(0, "echo", "buffer", 2, "a report from within the buffer's write");
  }
  void afterWrite() override { --t_echoDepth; }
};

int echo() {
  Assert::setEnabled(true);
  EchoingErrors echoing;
  std::streambuf* const errors = std::cerr.rdbuf(&echoing);
  std::atomic<bool> never{false};
  auto threads = reporters(never, [](int t, int) { zol::assert::report(0, "echo", "host", t, "a host's report"); }, 100);
  join(threads);
  std::cerr.rdbuf(errors);
  std::printf("the buffer's writes nested %d deep\n", echoing.deepest.load());
  if (echoing.deepest.load() != 1) return 1;
  std::printf("ok\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string_view const what = argc > 1 ? argv[1] : "";
  if (what == "swap") return swap();
  if (what == "lines") return lines(Stream::asSet);
  if (what == "unsynced") return lines(Stream::unsynced);
  if (what == "buffer") return lines(Stream::buffer);
  if (what == "forkwrite") return forkWhileWriting();
  if (what == "captured") return captured();
  if (what == "within") return within();
  if (what == "fork") return forkWhileCalling();
  if (what == "cout") return coutWhileReporting();
  if (what == "stalledout") return stalledOutput();
  if (what == "stallederr") return stalledErrors();
  if (what == "forkinbuffer") return forkInBuffer();
  if (what == "badstream") return badStream(false);
  if (what == "badstreamunsynced") return badStream(true);
  if (what == "sinkfork") return sinkThatForks();
  if (what == "forklocked") return forkWhileLocked();
  if (what == "forklongline") return forkInALongLine();
  if (what == "forkunsynced") return forkUnsynced();
  if (what == "silenced") return silenced(false);
  if (what == "silencedunsynced") return silenced(true);
  if (what == "echo") return echo();
  std::fprintf(stderr, "unknown case\n");
  return 2;
}
