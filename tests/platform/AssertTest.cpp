#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include <unistd.h>

#include "support/HostPrograms.h"
#include "zol/Core/Assert/Assert.h"

using zol::assert::Assert;
using zol::assert::AssertInfo;
using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;

TEST(Assert, RecorderSwitchesOnRecordsCopiesAndRestores) {
  ASSERT_FALSE(Assert::isEnabled());  // off by default
  {
    ScopedRecorder recorder;
    EXPECT_TRUE(Assert::isEnabled());
    {
      std::string message = "built from values";
      Assert::addAssert(AssertInfo{1, message, "zol::kx::Data::entityAdd", "Data", 42});
      message.assign("changed after the call");  // the recorder owns its copy
    }
    zol::assert::report(0, "f", "File", 7, "literal");
    Assert::setEnabled(false);
    zol::assert::report(0, "f", "File", 8, "not wanted");  // switched off: nothing recorded
    Assert::setEnabled(true);

    std::vector<RecordedAssert> const expected{{1, "built from values", "zol::kx::Data::entityAdd", "Data", 42},
                                               {0, "literal", "f", "File", 7}};
    EXPECT_EQ(recorder.reports(), expected);
    recorder.clear();
    EXPECT_TRUE(recorder.reports().empty());
  }
  EXPECT_FALSE(Assert::isEnabled());
}

TEST(Assert, NestedRecorderRestoresTheOuterSink) {
  ScopedRecorder outer;
  {
    ScopedRecorder inner;
    zol::assert::report(0, "f", "F", 1, "inner");
    EXPECT_EQ(inner.reports().size(), 1u);
  }
  zol::assert::report(0, "f", "F", 2, "outer");
  ASSERT_EQ(outer.reports().size(), 1u);
  EXPECT_EQ(outer.reports()[0].message, "outer");
}

TEST(Assert, SinkExceptionsAreSwallowed) {
  Assert::setEnabled(true);
  auto previous = Assert::setSink([](AssertInfo const&) { throw std::runtime_error("sink failed"); });
  EXPECT_NO_THROW(Assert::addAssert(AssertInfo{0, "m", "f", "F", 1}));
  Assert::setSink(std::move(previous));
  Assert::setEnabled(false);
}

TEST(Assert, ASinkMayReportMakeARecorderAndSetAnotherSinkFromWithin) {
  // The sink is called with no lock held: what it does may report again,
  // record, or replace the sink it is, which finishes its call.
  Assert::setEnabled(true);
  std::vector<std::string> seen;
  int replacementCalls = 0;
  auto previous = Assert::setSink([&](AssertInfo const& info) {
    seen.emplace_back(info.message);
    if (info.message != "first") return;
    zol::assert::report(0, "f", "F", 2, "from within");
    {
      ScopedRecorder recorder;
      zol::assert::report(0, "f", "F", 3, "recorded within");
      EXPECT_EQ(recorder.reports().size(), 1u);
    }
    Assert::setSink([&](AssertInfo const&) { ++replacementCalls; });
    seen.emplace_back("still running");
  });
  zol::assert::report(0, "f", "F", 1, "first");
  zol::assert::report(0, "f", "F", 4, "after");
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "from within", "still running"}));
  EXPECT_EQ(replacementCalls, 1);
  Assert::setSink(std::move(previous));
  Assert::setEnabled(false);
}

TEST(Assert, ARecorderTakesReportsBeforeTheSink) {
  int sunk = 0;
  auto previous = Assert::setSink([&](AssertInfo const&) { ++sunk; });
  {
    ScopedRecorder recorder;
    zol::assert::report(0, "f", "F", 1, "m");
    EXPECT_EQ(recorder.reports().size(), 1u);
  }
  EXPECT_EQ(sunk, 0);
  Assert::setSink(std::move(previous));
}

TEST(Assert, RecordersOnSeveralThreadsEachKeepTheirOwnThreadsReports) {
  // Four threads each make a recorder, report under it (with a nested one for
  // a while) and end it in an order of their own, overlapping one another:
  // each recorder holds its own thread's reports, a thread of none reports to
  // the newest, and the switch is off again once all have ended.
  ASSERT_FALSE(Assert::isEnabled());
  constexpr int threads = 4, reportsEach = 200;
  std::atomic<int> made{0}, wrong{0};
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t)
    running.emplace_back([&, t] {
      auto recorder = std::make_unique<ScopedRecorder>();
      ++made;
      while (made.load() < threads) std::this_thread::yield();
      for (int i = 0; i < reportsEach; ++i) {
        zol::assert::report(0, "f", "F", t, "m");
        if (i == reportsEach / 2) {
          ScopedRecorder nested;
          zol::assert::report(0, "f", "F", 100 + t, "nested");
          if (nested.reports().size() != 1u || nested.reports()[0].line != 100 + t) ++wrong;
        }
      }
      // Ended in an order unlike the one they were made in.
      std::this_thread::sleep_for(std::chrono::milliseconds(5 * ((t * 3) % threads)));
      auto const kept = recorder->reports();
      if (kept.size() != static_cast<std::size_t>(reportsEach)) ++wrong;
      for (auto const& report : kept)
        if (report.line != t) ++wrong;
      recorder.reset();
    });
  for (auto& thread : running) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_FALSE(Assert::isEnabled());
  {
    ScopedRecorder outer;
    std::thread([] { zol::assert::report(0, "f", "F", 9, "from a thread of none"); }).join();
    ASSERT_EQ(outer.reports().size(), 1u);
    EXPECT_EQ(outer.reports()[0].line, 9);
  }
}

TEST(Assert, ReportsFromSeveralThreadsAreAllKept) {
  ScopedRecorder recorder;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 250; ++i) zol::assert::report(0, "f", "F", i, "m");
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(recorder.reports().size(), 1000u);
}

namespace {

/// Runs the reports' host program on `what` in a process of its own (at most
/// two minutes), its error output into `errorFile` where one is given.
testsupport::Finished runReportHost(std::string const& what, std::string const& errorFile = {}) {
  return testsupport::runHostProgram(IFCKX_REPORT_TEST_HOST, {what}, {}, errorFile);
}

}  // namespace

TEST(Assert, NothingOfAReplacedSinkOutlivesSetSinkOnAnotherThread) {
  // Its calls (swap) and the destruction of what it captured (captured), each
  // checked against state the host lets go as soon as setSink returns.
  for (std::string const what : {"swap", "captured"}) {
    testsupport::Finished const run = runReportHost(what);
    EXPECT_EQ(run.status, 0) << what << ": " << run.output;
    EXPECT_NE(run.output.find("ok\n"), std::string::npos) << what << ": " << run.output;
  }
}

TEST(Assert, SettingASinkHangsNeitherWithinASinkNorInAChildForkedDuringAnotherThreadsCall) {
  // A sink that sets another from within itself while other threads report;
  // a child forked while another thread of its parent is inside a sink call,
  // which the child has no thread to finish, replacing that sink; a child
  // forked while another thread writes a line into the error output, which
  // reports at once.
  for (std::string const what : {"within", "fork", "forkwrite"}) {
    testsupport::Finished const run = runReportHost(what);
    EXPECT_EQ(run.status, 0) << what << ": " << run.output;
    EXPECT_NE(run.output.find("ok\n"), std::string::npos) << what << ": " << run.output;
  }
}

namespace {

/// The lines of `file` that are not whole reports of the host's "lines"
/// form (or are seen twice), and how many lines it holds.
struct ReportLines {
  int broken = 0;
  int lines = 0;
  std::size_t distinct = 0;
};
ReportLines readReportLines(std::string const& file, unsigned each) {
  std::ifstream in(file);
  std::string line;
  std::set<std::string> seen;
  ReportLines read;
  while (std::getline(in, line)) {
    ++read.lines;
    // "Core/Lines/Host:<thread>: zol::lines::f: report <i> of thread <thread>"
    unsigned thread = 0, again = 0, index = 0;
    int used = 0;
    bool const whole = std::sscanf(line.c_str(), "Core/Lines/Host:%u: zol::lines::f: report %u of thread %u%n",
                                   &thread, &index, &again, &used) == 3 &&
                       static_cast<std::size_t>(used) == line.size() && thread == again && thread < 8 &&
                       index < each;
    if (!whole || !seen.insert(line).second) ++read.broken;
  }
  read.distinct = seen.size();
  return read;
}

std::string workFile(std::string const& what) {
  return std::string(IFCKX_TEST_WORK_DIR) + "/report-" + what + "-" + std::to_string(::getpid()) + ".txt";
}

}  // namespace

TEST(Assert, ReportsOfSeveralThreadsReachTheErrorOutputAsWholeLines) {
  // Into the error output as the streams are set by default, with the C++
  // streams untied from stdio, and into a buffer the host gave std::cerr.
  for (std::string const what : {"lines", "unsynced", "buffer"}) {
    auto const file = workFile(what);
    testsupport::Finished const run = runReportHost(what, file);
    ASSERT_EQ(run.status, 0) << what << ": " << run.output;
    ReportLines const read = readReportLines(file, 2000);
    std::remove(file.c_str());
    EXPECT_EQ(read.broken, 0) << what;
    EXPECT_EQ(read.lines, 8 * 2000) << what;
    EXPECT_EQ(read.distinct, 8u * 2000u) << what;
  }
}

TEST(Assert, ReportsFlushNothingOfTheHostsStandardOutput) {
  // Unsynced streams: std::cout is a buffer of the host's own, which one host
  // thread writes 200,000 lines into under a lock of its own while 8 threads
  // report. A report that flushed the stream tied to std::cerr would race
  // with those writes, losing and doubling the host's lines.
  auto const file = workFile("cout");
  testsupport::Finished const run = runReportHost("cout", file);
  ASSERT_EQ(run.status, 0) << run.output.substr(run.output.size() > 500 ? run.output.size() - 500 : 0);
  std::istringstream out(run.output);
  std::string line;
  std::set<int> seen;
  int broken = 0, lines = 0;
  while (std::getline(out, line)) {
    if (line == "ok") continue;
    ++lines;
    int index = -1, used = 0;
    bool const whole = std::sscanf(line.c_str(), "a line of the host's %d%n", &index, &used) == 1 &&
                       static_cast<std::size_t>(used) == line.size() && index >= 0 && index < 200000;
    if (!whole || !seen.insert(index).second) ++broken;
  }
  EXPECT_EQ(broken, 0);
  EXPECT_EQ(lines, 200000);
  EXPECT_EQ(seen.size(), 200000u);
  ReportLines const read = readReportLines(file, 4000);
  std::remove(file.c_str());
  EXPECT_EQ(read.broken, 0);
  EXPECT_EQ(read.lines, 8 * 4000);
}

TEST(Assert, AHostsForkWaitsForNoReportBeingWritten) {
  // A report held up behind a standard output (with a line of the host's in
  // std::cout's buffer) or an error output that is a pipe never read, while
  // another thread forks; a host buffer that forks from within a line's
  // write; a host buffer that reports from within its write while a sink
  // that forks is set and unset. In each, the fork returns and the child
  // can report: a fork that waited for the report would wait for ever. How
  // long it took is the machine's figure, printed by the host, not held.
  for (std::string const what : {"stalledout", "stallederr", "forkinbuffer", "sinkfork"}) {
    auto const file = workFile(what);
    testsupport::Finished const run = runReportHost(what, file);
    EXPECT_EQ(run.status, 0) << what << ": " << run.output;
    EXPECT_NE(run.output.find("ok\n"), std::string::npos) << what << ": " << run.output;
    if (what == "forkinbuffer") {
      std::ifstream in(file);
      std::string const errors{std::istreambuf_iterator<char>(in), {}};
      std::size_t children = 0;
      for (auto at = errors.find("a child's line from within the buffer"); at != std::string::npos;
           at = errors.find("a child's line from within the buffer", at + 1))
        ++children;
      EXPECT_EQ(children, 50u);
    }
    std::remove(file.c_str());
  }
}

TEST(Assert, AFailedWriteLeavesTheHostsErrorStreamAsItWas) {
  // The error output closed, then a full device, then the file again: the
  // later report and the host's own line arrive.
  for (std::string const what : {"badstream", "badstreamunsynced"}) {
    auto const file = workFile(what);
    testsupport::Finished const run = runReportHost(what, file);
    EXPECT_EQ(run.status, 0) << what << ": " << run.output;
    std::ifstream in(file);
    std::string const errors{std::istreambuf_iterator<char>(in), {}};
    std::remove(file.c_str());
    EXPECT_NE(errors.find("host:3: badstream: a report once the file is back\n"), std::string::npos) << what;
    EXPECT_NE(errors.find("a line of the host's own\n"), std::string::npos) << what;
  }
}

TEST(Assert, AChildForkedInMidLineNeitherHangsNorBreaksOrRepeatsALine) {
  // A host buffer under std::cerr with a mutex of its own, left held in a
  // child forked while another thread wrote a line; a buffer that forks from
  // within a long line's write, the child's other thread reporting while its
  // forking thread finishes that line; unsynced streams whose buffer a child
  // inherits holding the line being written. Each child is waited for within
  // a bound, and its lines are read back in the host.
  for (std::string const what : {"forklocked", "forklongline", "forkunsynced"}) {
    auto const file = workFile(what);
    testsupport::Finished const run = runReportHost(what, file);
    std::remove(file.c_str());
    EXPECT_EQ(run.status, 0) << what << ": " << run.output;
    EXPECT_NE(run.output.find("ok\n"), std::string::npos) << what << ": " << run.output;
  }
}

TEST(Assert, ASilencedErrorStreamGetsNoReportAndKeepsItsState) {
  // failbit, then badbit, set on std::cerr by the host; then cleared.
  for (std::string const what : {"silenced", "silencedunsynced"}) {
    auto const file = workFile(what);
    testsupport::Finished const run = runReportHost(what, file);
    std::ifstream in(file);
    std::string const errors{std::istreambuf_iterator<char>(in), {}};
    std::remove(file.c_str());
    EXPECT_EQ(run.status, 0) << what << ": " << run.output;
    EXPECT_EQ(errors.find("a report into a silenced stream"), std::string::npos) << what << ": " << errors;
    EXPECT_EQ(errors,
              "host:3: silenced: a report once heard again\na line of the host's own\n"
              "host:3: silenced: a report once heard again\na line of the host's own\n")
        << what;
  }
}

TEST(Assert, AReportFromWithinTheBuffersWriteGoesStraightOutNotBackIntoIt) {
  // A host buffer that reports from within its every write, 8 threads x 100.
  auto const file = workFile("echo");
  testsupport::Finished const run = runReportHost("echo", file);
  std::ifstream in(file);
  std::string line;
  int hosts = 0, withins = 0, broken = 0;
  while (std::getline(in, line)) {
    unsigned thread = 0;
    int used = 0;
    if (line == "buffer:2: echo: a report from within the buffer's write")
      ++withins;
    else if (std::sscanf(line.c_str(), "host:%u: echo: a host's report%n", &thread, &used) == 1 &&
             static_cast<std::size_t>(used) == line.size() && thread < 8)
      ++hosts;
    else
      ++broken;
  }
  std::remove(file.c_str());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("ok\n"), std::string::npos) << run.output;
  EXPECT_EQ(hosts, 800);
  EXPECT_EQ(withins, 800);
  EXPECT_EQ(broken, 0);
}
