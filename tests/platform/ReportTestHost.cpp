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
// Exit status 0 and "ok" on stdout mean the host saw what it should.

#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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

enum class Stream { asSet, unsynced, buffer };

int lines(Stream stream) {
  Assert::setEnabled(true);
  std::stringbuf own;
  std::streambuf* errors = nullptr;
  if (stream != Stream::asSet) std::ios::sync_with_stdio(false);
  if (stream == Stream::buffer) errors = std::cerr.rdbuf(&own);
  std::atomic<bool> done{false};
  auto threads = reporters(
      done,
      [](int t, int i) {
        std::string const message = "report " + std::to_string(i) + " of thread " + std::to_string(t);
        zol::assert::report(0, "zol::lines::f", "Core/Lines/Host", t, message);
      },
      2000);
  join(threads);
  if (errors) {
    std::cerr.rdbuf(errors);
    std::cerr << own.str() << std::flush;
  }
  std::printf("ok\n");
  return 0;
}

/// Waits up to 5 s for `child` to end, then kills it: whether it hung.
bool hangs(pid_t child) {
  int status = 0;
  pid_t waited = 0;
  for (int tries = 0; tries < 500 && (waited = ::waitpid(child, &status, WNOHANG)) == 0; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (waited != 0) return false;
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return true;
}

/// A host's own error buffer, unbuffered, writing straight to descriptor 2;
/// in the process that made it each write takes 20 ms, with `inside` set
/// meanwhile, so that a line is being written whenever the host forks.
class SlowErrors : public std::streambuf {
public:
  explicit SlowErrors(std::atomic<bool>& inside) : m_inside(inside), m_maker(::getpid()) {}

protected:
  std::streamsize xsputn(char const* text, std::streamsize count) override {
    bool const slow = ::getpid() == m_maker;
    if (slow) m_inside.store(true);
    if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ssize_t const written = ::write(2, text, static_cast<std::size_t>(count));
    if (slow) m_inside.store(false);
    return written < 0 ? 0 : written;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    char const one = traits_type::to_char_type(c);
    return xsputn(&one, 1) == 1 ? c : traits_type::eof();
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
    // A pause between lines, as a host's work between reports, in which the
    // forking thread takes the write lock that the line in progress holds.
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
  std::fprintf(stderr, "unknown case\n");
  return 2;
}
