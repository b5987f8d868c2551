// The worker processes that run booleans apart: they hold nothing of their
// host (no handler, no buffered output, no descriptor), end with it, bound
// every call by its budget from many threads at once, and where the worker
// program is missing the cut runs on the calling thread after one report.
// The host-side checks run in a host program of their own
// (BooleanTestHost.cpp), which these tests start, watch and end.

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <elf.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <gp_Ax2.hxx>
#include <zlib.h>

#include "GeometryKernel/BooleanChecks.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanRun.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/ScopedBooleanBudget.h"
#include "ShapeMeasures.h"
#include "WorkerReports.h"
#include "support/HostPrograms.h"
#include "zol/Core/Assert/Assert.h"

extern char** environ;

namespace {

namespace kernel = zol::kx::geometrykernel;
using Clock = std::chrono::steady_clock;

using testsupport::slowdown;

using testsupport::Finished;
using testsupport::Host;
using testsupport::readHostOutput;

/// The workers' host program (or another `program`) started on `arguments`.
Host startHost(std::vector<std::string> const& arguments, std::vector<std::string> const& extraEnvironment = {},
               std::string const& program = IFCKX_BOOLEAN_TEST_HOST, std::string const& errorFile = {}) {
  return testsupport::startHostProgram(program, arguments, extraEnvironment, errorFile);
}

/// The workers' host program (or another `program`) run to its end on
/// `arguments`, at most two minutes.
Finished runHost(std::vector<std::string> const& arguments, std::vector<std::string> const& extraEnvironment = {},
                 std::string const& program = IFCKX_BOOLEAN_TEST_HOST, std::string const& errorFile = {}) {
  return testsupport::runHostProgram(program, arguments, extraEnvironment, errorFile);
}

std::string fileText(std::filesystem::path const& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

using testsupport::volumeOf;

/// Whether process `pid` ends within `within`: reaped here (this process
/// being the subreaper that an orphaned worker is handed to) or by another
/// hand. One still running then is killed and reaped.
bool endsWithin(pid_t pid, Clock::duration within) {
  bool ended = false;
  for (auto const until = Clock::now() + within; !ended && Clock::now() < until;) {
    pid_t const reaped = ::waitpid(pid, nullptr, WNOHANG);
    ended = reaped == pid || (reaped <= 0 && ::kill(pid, 0) != 0 && errno == ESRCH);
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  return ended;
}

std::filesystem::path workFolder(std::string const& name) {
  auto const folder = std::filesystem::path(IFCKX_TEST_WORK_DIR) / ("boolean-workers-" + name + "-" +
                                                                   std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

/// A work folder holding the library (a hard link, else a copy), for a host
/// that loads it from there.
std::filesystem::path folderWithTheLibrary(std::string const& name) {
  auto const folder = workFolder(name);
  auto const library = std::filesystem::path(IFCKX_LIBRARY_FILE);
  std::error_code linked;
  std::filesystem::create_hard_link(library, folder / library.filename(), linked);
  if (linked) std::filesystem::copy_file(library, folder / library.filename());
  return folder;
}

/// Changes the last byte of the GNU build id note of the ELF file at `path`
/// in place (found through its section headers), as a step of packaging may
/// change a build id after the link. The build id before and after, in
/// hexadecimal; none where the file holds no such note.
std::pair<std::string, std::string> changeBuildId(std::filesystem::path const& path) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  Elf64_Ehdr header{};
  if (!file.read(reinterpret_cast<char*>(&header), sizeof header) ||
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
    return {};
  auto const hex = [](std::string_view bytes) {
    static char const digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char const byte : bytes) text += {digits[byte >> 4], digits[byte & 15]};
    return text;
  };
  for (unsigned i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr section{};
    file.seekg(static_cast<std::streamoff>(header.e_shoff + i * header.e_shentsize));
    if (!file.read(reinterpret_cast<char*>(&section), sizeof section)) return {};
    if (section.sh_type != SHT_NOTE) continue;
    std::string notes(section.sh_size, '\0');
    file.seekg(static_cast<std::streamoff>(section.sh_offset));
    if (!file.read(notes.data(), static_cast<std::streamsize>(notes.size()))) return {};
    for (std::size_t at = 0; at + sizeof(Elf64_Nhdr) <= notes.size();) {
      Elf64_Nhdr note{};
      std::memcpy(&note, notes.data() + at, sizeof note);
      std::size_t const name = at + sizeof note;
      std::size_t const description = name + ((note.n_namesz + 3) & ~3u);
      if (description + note.n_descsz > notes.size()) break;
      if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && note.n_descsz > 0 &&
          std::memcmp(notes.data() + name, "GNU", 4) == 0) {
        std::string const before = hex(std::string_view(notes).substr(description, note.n_descsz));
        std::size_t const last = description + note.n_descsz - 1;
        notes[last] = static_cast<char>(notes[last] ^ 0xff);
        file.seekp(static_cast<std::streamoff>(section.sh_offset + last));
        if (!file.put(notes[last]) || !file.flush()) return {};
        return {before, hex(std::string_view(notes).substr(description, note.n_descsz))};
      }
      at = description + ((note.n_descsz + 3) & ~3u);
    }
  }
  return {};
}

}  // namespace

TEST(GeometryKernelBooleanWorkers, AHostsHandlersAndBufferedOutputRunOnceWhenItsBooleanCrashesOrIsStopped) {
  // The host's crash handler logs and exits, its atexit handler writes, its
  // output is buffered; one boolean crashes its worker, one runs out its
  // budget, one cuts. A worker is no copy of the host: each line once.
  auto const folder = workFolder("handlers");
  auto const file = folder / "host.txt";
  Finished const finished = runHost({"handlers", file.string()});
  EXPECT_EQ(finished.status, 0);
  EXPECT_EQ(finished.output, "host line\nok\natexit handler\n");
  EXPECT_EQ(fileText(file), "host file line\natexit file line\n");
  std::filesystem::remove_all(folder);
}

TEST(GeometryKernelBooleanWorkers, AWorkerHoldsNoneOfItsHostsDescriptors) {
  // The host holds a listening socket and a file, neither close-on-exec;
  // its workers hold /dev/null at 0, 1, 2, their socket at 3, and nothing else.
  Finished const finished = runHost({"descriptors"});
  EXPECT_EQ(finished.status, 0) << finished.output;
  EXPECT_EQ(finished.output, "ok\n");
}

TEST(GeometryKernelBooleanWorkers, AHostThatEndsLeavesNoWorker) {
  // The host's boolean never ends; the host is killed outright. Its worker,
  // handed to this process as the host's orphan, ends by itself.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  Host const host = startHost({"orphan"});
  ASSERT_GT(host.pid, 0);
  std::string const line = readHostOutput(host.output, Clock::now() + std::chrono::minutes(1), true);
  ::close(host.output);
  ::kill(host.pid, SIGKILL);
  ::waitpid(host.pid, nullptr, 0);
  pid_t const worker = static_cast<pid_t>(std::atol(line.c_str()));
  ASSERT_GT(worker, 0) << line;
  EXPECT_TRUE(endsWithin(worker, std::chrono::seconds(60)));
}

TEST(GeometryKernelBooleanWorkers, WithoutTheWorkerProgramOneReportAndTheCutsRunOnTheCallingThread) {
  // The library loaded from a folder that holds no worker program, and has
  // none where an installed library would find it.
  auto const folder = folderWithTheLibrary("missing");
  Finished const finished = runHost({"missing"}, {"LD_LIBRARY_PATH=" + folder.string()});
  EXPECT_EQ(finished.status, 0) << finished.output;
  EXPECT_EQ(finished.output.rfind("ok", 0), 0u) << finished.output;
  std::filesystem::remove_all(folder);
}

TEST(GeometryKernelBooleanWorkers, WithoutTheWorkerProgramARefusalIsRememberedForTheCallingThreadWhereTheCutRan) {
  // A cut asked for a worker, none to be had, runs on the calling thread:
  // its refusal is that place's, answered from the memory when asked there
  // or asked for a worker again, never held for the workers' place.
  auto const folder = folderWithTheLibrary("missingremembered");
  Finished const finished = runHost({"missingremembered"}, {"LD_LIBRARY_PATH=" + folder.string()});
  EXPECT_EQ(finished.status, 0) << finished.output;
  EXPECT_EQ(finished.output.rfind("ok", 0), 0u) << finished.output;
  std::filesystem::remove_all(folder);
}

namespace {

/// A wall of 4 x 0.2 x 3 at `x` less three cylinders of radius 0.3 through
/// it, and the volume it keeps.
struct CurvedCut {
  kernel::CutOperands arguments, tools;
  double volume = 0.0;
};

CurvedCut curvedWall(double x) {
  CurvedCut cut;
  cut.arguments.add(BRepPrimAPI_MakeBox(gp_Pnt(x, 0, 0), 4, 0.2, 3).Solid(), std::nullopt);
  for (int i = 0; i < 3; ++i)
    cut.tools.add(
        BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x + 0.8 + 1.2 * i, -0.1, 1.5), gp_Dir(0, 1, 0)), 0.3, 0.4).Solid(),
        std::nullopt);
  cut.volume = 2.4 - 3 * std::numbers::pi * 0.09 * 0.2;
  return cut;
}

}  // namespace

TEST(GeometryKernelBooleanWorkers, ATightBudgetEndsEachCutDrawnRightOrStoppedNeverWrong) {
  // A curved cut takes milliseconds, in a worker that has started; a budget
  // of 300 ms, counted from the call, holds it with its checks and the
  // exchange on an idle machine (a bench's figure, not the test's). On a
  // busy one the budget may run out: each cut then ends with the stop's
  // report alone, never drawn wrong, never with another refusal, and the
  // next cut is not the worse for it.
  {
    CurvedCut const first = curvedWall(-10.0);
    ASSERT_FALSE(kernel::cut(first.arguments, first.tools, kernel::cutOptions(first.arguments, first.tools, 1e-6))
                     .IsNull());
  }
  testsupport::ScopedBooleanBudget const budget(std::chrono::milliseconds(300));
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    zol::assert::ScopedRecorder recorder;
    CurvedCut const cut = curvedWall(10.0 * i + 0.125);
    TopoDS_Shape const result = kernel::cut(cut.arguments, cut.tools, kernel::cutOptions(cut.arguments, cut.tools, 1e-6));
    if (result.IsNull()) {
      ASSERT_EQ(recorder.reports().size(), 1u);
      EXPECT_EQ(recorder.reports().front().message, kernel::texts::booleanStopped);
      continue;
    }
    EXPECT_NEAR(volumeOf(result), cut.volume, 1e-6);
    EXPECT_TRUE(recorder.reports().empty());
  }
}

TEST(GeometryKernelBooleanWorkers, ManyThreadsCuttingAtOnceEachReturnWithinTheBudget) {
  // 16 threads cut curved walls at once, each in a worker of its own; every
  // call returns within its budget and a little more (the kill and the reap
  // of a worker that ran out), with the cut or the report of its stop.
  constexpr int threads = 16;
  constexpr auto budget = std::chrono::milliseconds(2'000);
  // A bound on the stop no machine's load reaches: how long a stop takes
  // is a bench's figure.
  auto const slack = std::chrono::seconds(60) * slowdown;
  testsupport::ScopedBooleanBudget const scoped(budget);
  zol::assert::ScopedRecorder recorder;
  std::atomic<int> late{0}, wrong{0}, stopped{0};
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t)
    running.emplace_back([&, t] {
      for (int i = 0; i < 4; ++i) {
        CurvedCut const cut = curvedWall(100.0 * t + 10.0 * i + 0.25);
        auto const start = Clock::now();
        TopoDS_Shape const result =
            kernel::cut(cut.arguments, cut.tools, kernel::cutOptions(cut.arguments, cut.tools, 1e-6));
        if (Clock::now() - start > budget + slack) ++late;
        if (result.IsNull()) ++stopped;
        else if (std::abs(volumeOf(result) - cut.volume) > 1e-6) ++wrong;
      }
    });
  for (auto& thread : running) thread.join();
  EXPECT_EQ(late.load(), 0);
  EXPECT_EQ(wrong.load(), 0);
  for (auto const& report : recorder.reports()) EXPECT_EQ(report.message, kernel::texts::booleanStopped);
  EXPECT_EQ(recorder.reports().size(), static_cast<std::size_t>(stopped.load()));
  EXPECT_LE(::waitpid(-1, nullptr, WNOHANG), 0);
}

TEST(GeometryKernelBooleanWorkers, AHostChoosesTheCallingThreadOrTheMostWorkers) {
  // On the calling thread no worker runs the cut; with at most one worker,
  // four threads share it one operation at a time, each call counting its
  // budget from its start.
  CurvedCut const first = curvedWall(1000.125);
  {
    kernel::setBooleanPlace(kernel::BooleanPlace::callingThread);
    auto const runsBefore = kernel::booleanRunsApart();
    TopoDS_Shape const result =
        kernel::cut(first.arguments, first.tools, kernel::cutOptions(first.arguments, first.tools, 1e-6));
    kernel::setBooleanPlace(kernel::BooleanPlace::workers);
    ASSERT_FALSE(result.IsNull());
    EXPECT_NEAR(volumeOf(result), first.volume, 1e-6);
    EXPECT_EQ(kernel::booleanRunsApart(), runsBefore);
  }
  auto const most = kernel::mostBooleanWorkers();
  kernel::setMostBooleanWorkers(1);
  std::atomic<int> wrong{0};
  std::vector<std::thread> running;
  for (int t = 0; t < 4; ++t)
    running.emplace_back([&, t] {
      CurvedCut const cut = curvedWall(2000.0 + 10.0 * t + 0.375);
      TopoDS_Shape const result =
          kernel::cut(cut.arguments, cut.tools, kernel::cutOptions(cut.arguments, cut.tools, 1e-6));
      if (result.IsNull() || std::abs(volumeOf(result) - cut.volume) > 1e-6) ++wrong;
    });
  for (auto& thread : running) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  // The pool keeps one worker, busy or idle; the workers beyond it, let go
  // (those of earlier tests too), are listed until they are reaped, which
  // takes a sanitized worker a while to give cause for.
  std::size_t listed = kernel::booleanWorkerProcesses().size();
  for (auto const until = Clock::now() + std::chrono::seconds(60) * slowdown; listed > 1 && Clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    listed = kernel::booleanWorkerProcesses().size();
  }
  EXPECT_LE(listed, 1u);
  kernel::setMostBooleanWorkers(most);
}

TEST(GeometryKernelBooleanWorkers, DemandingHostsGetRightCutsFromWorkersOfTheirOwn) {
  // Each host program does what a demanding host does with its processes,
  // signals and descriptors (BooleanTestHost.cpp says what each does and
  // checks), in a process of its own, so that nothing it does reaches this
  // test runner: a fork after cutting, SIGCHLD ignored, every child reaped by
  // the host, signals to its process group, a wait for all its children, its
  // standard streams closed, a caller held up in a signal handler while
  // another starts a worker, a stack limit of 64 KiB. No verdict leans on
  // the clock: each host cuts under budgets no machine's load reaches and
  // waits as long as its machine takes for what it looks for (a spin is
  // stopped at a budget of its own only where the stop is what it shows),
  // and the test waits for each host far longer than any takes (a host
  // hung for good is killed then and fails).
  struct HostCase {
    char const* name;
    std::vector<std::string> arguments;
    bool saysOk;
  };
  std::vector<HostCase> const cases{
      {"forks after cutting, parent and child cutting at once", {"fork"}, true},
      {"ignores SIGCHLD", {"sigchld", "ignore"}, true},
      {"reaps every child in its handler", {"sigchld", "reap"}, true},
      {"SIGINT, SIGTSTP and SIGTERM to its group while it cuts", {"group"}, true},
      {"waits for all its children", {"waitall"}, true},
      {"standard streams closed", {"closed"}, false},
      {"asks the shipped worker for a kind only tests ask for", {"shipped"}, true},
      {"a caller held up in a signal handler as its worker starts, while another cuts", {"heldup"}, true},
      {"a stack limit of 64 KiB, cutting on a thread of 256 MiB of its own", {"smallstack"}, true},
  };
  for (auto const& hostCase : cases) {
    SCOPED_TRACE(hostCase.name);
    Finished const finished = testsupport::runHostProgram(IFCKX_BOOLEAN_TEST_HOST, hostCase.arguments, {}, {},
                                                          std::chrono::minutes(10) * slowdown);
    EXPECT_EQ(finished.status, 0) << finished.output;
    if (hostCase.saysOk) EXPECT_EQ(finished.output.rfind("ok", 0), 0u) << finished.output;
  }
}

TEST(GeometryKernelBooleanWorkers, AHostStartedWithAStackOfSixteenKiBLoadsTheLibraryAndCutsInWorkers) {
  // The library looks for its worker program as it is loaded, before the
  // host's main, on the stack the host was started with; its workers load
  // it under the same limit. Started so by a shell (the limit set before
  // the host's exec), the host cuts on a thread of a large stack of its own,
  // in workers and on the calling thread, right and unreported. The system
  // puts the host's arguments and environment on that same stack, and its
  // workers get the same environment: the host is started with an empty one,
  // so that what the runner's environment holds takes none of the limit.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // A sanitizer's runtime overflows so small a stack on its own, before
  // anything of the library's runs (a program linked against the kernel's
  // libraries alone does at 16 KiB).
  GTEST_SKIP() << "a sanitizer's runtime needs a larger stack than the limit asked";
#endif
  for (int const kibibytes : {16, 20}) {
    SCOPED_TRACE(kibibytes);
    std::string const limited = "ulimit -S -s " + std::to_string(kibibytes) + " && exec \"$0\" \"$@\"";
    Finished const finished =
        runHost({"-i", "/bin/sh", "-c", limited, IFCKX_BOOLEAN_TEST_HOST, "smallstack", "given"}, {},
                "/usr/bin/env");
    EXPECT_EQ(finished.status, 0) << finished.output;
    EXPECT_EQ(finished.output.rfind("ok", 0), 0u) << finished.output;
  }
}

TEST(GeometryKernelBooleanWorkers, AWorkerOfAnotherBuildIsRefusedWithOneReport) {
  // The library loaded from a folder whose worker program says it is of
  // another build: it is not used, the cuts run on the calling thread, and
  // nothing is remembered as failed. One program only says so; the other is
  // the shipped program's own source compiled as another build, which loads
  // this very library (so the library it names is this one's) and would
  // serve: only the build it is of tells it from this build's.
  struct OtherProgram {
    char const* name;
    char const* path;
  };
  for (OtherProgram const program : {OtherProgram{"a program that says it is of another build", IFCKX_BOOLEAN_OTHER_WORKER},
                                     OtherProgram{"the worker program built as another build",
                                                  IFCKX_BOOLEAN_OTHER_BUILD_WORKER}}) {
    SCOPED_TRACE(program.name);
    auto const folder = folderWithTheLibrary("other-build");
    std::filesystem::copy_file(program.path, folder / "ifckx_boolean_worker");
    Finished const finished = runHost({"otherbuild"}, {"LD_LIBRARY_PATH=" + folder.string()});
    EXPECT_EQ(finished.status, 0) << finished.output;
    EXPECT_EQ(finished.output.rfind("ok", 0), 0u) << finished.output;
    std::filesystem::remove_all(folder);
  }
}

TEST(GeometryKernelBooleanWorkers, ALibraryWhoseBuildIdIsChangedOrThatIsStrippedStillTakesItsOwnWorkers) {
  // Steps of packaging after the link rewrite a library's GNU build id (some
  // recompute it as they split the debugging information off) or strip the
  // library; neither makes it another build. A copy of the library with one
  // byte of its build id note changed, and a copy stripped as a distribution
  // strips it (the worker program beside it stripped too), each beside the
  // worker program: a host that loads the copy cuts in workers, right and
  // unreported. Beside the copy whose build id changed, the worker program
  // built as another build is refused still, with one report, the cuts
  // running on the calling thread. (A program copied out of the build tree
  // loads the build tree's library, as the shipped one does: the copy here
  // is the host's. The installed package's test has the installed worker
  // load its changed and stripped library, check_install.cmake.)
  auto const library = std::filesystem::path(IFCKX_LIBRARY_FILE);
  auto const worker = std::filesystem::path(IFCKX_BOOLEAN_WORKER_FILE);
  auto const besideACopy = [&](std::string const& name, std::filesystem::path const& program) {
    auto const folder = workFolder(name);
    // Copies, not links: they are changed.
    std::filesystem::copy_file(library, folder / library.filename());
    std::filesystem::copy_file(program, folder / worker.filename());
    std::filesystem::permissions(folder / worker.filename(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    return folder;
  };
  auto const hostAgainst = [&](std::filesystem::path const& folder, std::string const& what) {
    Finished const finished = runHost({what}, {"LD_LIBRARY_PATH=" + folder.string()});
    EXPECT_EQ(finished.status, 0) << finished.output;
    EXPECT_EQ(finished.output.rfind("ok", 0), 0u) << finished.output;
    if (what == "samebuild")
      EXPECT_NE(finished.output.find((folder / library.filename()).string()), std::string::npos) << finished.output;
  };
  {
    SCOPED_TRACE("a byte of the library's build id changed");
    auto const folder = besideACopy("changed-build-id", worker);
    auto const [before, after] = changeBuildId(folder / library.filename());
    ASSERT_FALSE(before.empty()) << "the library has no GNU build id";
    ASSERT_NE(before, after);
    hostAgainst(folder, "samebuild");
    SCOPED_TRACE("beside it, the worker program built as another build");
    std::filesystem::remove(folder / worker.filename());
    std::filesystem::copy_file(IFCKX_BOOLEAN_OTHER_BUILD_WORKER, folder / worker.filename());
    hostAgainst(folder, "otherbuild");
    std::filesystem::remove_all(folder);
  }
  {
    SCOPED_TRACE("the library and its worker program stripped");
    auto const folder = besideACopy("stripped", worker);
    Finished const stripped =
        runHost({"--strip-unneeded", "--remove-section=.comment", "--remove-section=.note",
                 (folder / library.filename()).string(), (folder / worker.filename()).string()},
                {}, IFCKX_STRIP);
    ASSERT_EQ(stripped.status, 0) << stripped.output;
    hostAgainst(folder, "samebuild");
    std::filesystem::remove_all(folder);
  }
}

TEST(GeometryKernelBooleanWorkers, AWorkersHelloNamesTheBuildOfItsProgramBesideTheLibrarys) {
  // The hello this library takes names its own build twice; a program of
  // another build, or one that names no build of its own (built before
  // programs named theirs), says another line, whichever library it loads.
  std::string const taken = kernel::booleanWorkerHello();
  std::string const library = taken.substr(taken.rfind(' ') + 1, taken.size() - taken.rfind(' ') - 2);
  ASSERT_FALSE(library.empty());
  EXPECT_EQ(taken, kernel::booleanWorkerHello(library));
  EXPECT_EQ(taken, "ifckx-boolean-worker " + std::to_string(kernel::booleanWorkerProtocol) + " " + library + " " +
                       library + "\n");
  for (std::string const& other :
       {kernel::booleanWorkerHello("another-build-of-the-worker-program"), kernel::booleanWorkerHello(library, 4),
        kernel::booleanWorkerHello(kernel::booleanWorkerProtocol), kernel::booleanWorkerHello(4)})
    EXPECT_NE(other, taken) << other;
}

TEST(GeometryKernelBooleanWorkers, RecordersOnFourThreadsEachHoldTheirOwnThreadsReports) {
  // Each thread records its own booleans' reports: a stop of its own and a
  // cut that reports nothing. Recorders end in an order of their own.
  constexpr int threads = 4;
  std::atomic<int> wrong{0};
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t)
    running.emplace_back([&, t] {
      zol::assert::ScopedRecorder recorder;
      kernel::BooleanRun run;
      run.kind = kernel::BooleanKind::spinForTest;
      run.arguments.push_back(BRepPrimAPI_MakeBox(gp_Pnt(100.0 * t, 0, 0), 1, 1, 1 + 0.25 * t).Solid());
      run.limits.toleranceBound = 1e-3;
      kernel::BooleanOptions options;
      options.budget = std::chrono::milliseconds(200 + 100 * t);
      if (!kernel::runKernelOperation(run, options, "failed", "null").IsNull()) ++wrong;
      CurvedCut const cut = curvedWall(5000.0 + 10.0 * t + 0.625);
      TopoDS_Shape const result =
          kernel::cut(cut.arguments, cut.tools, kernel::cutOptions(cut.arguments, cut.tools, 1e-6));
      if (result.IsNull() || std::abs(volumeOf(result) - cut.volume) > 1e-6) ++wrong;
      auto const reports = recorder.reports();
      if (reports.size() != 1u || reports.front().message != kernel::texts::booleanStopped) ++wrong;
    });
  for (auto& thread : running) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

namespace {

/// A closed mesh of a sphere of `radius` at `centre`, of `rings` rings of
/// `segments` triangles pairs each (2 segments (rings - 1) triangles), each
/// triangle a plane face sharing its edges with its neighbours.
TopoDS_Shape sphereMesh(gp_Pnt const& centre, double radius, int rings, int segments) {
  std::vector<TopoDS_Vertex> vertices;
  BRep_Builder builder;
  auto const point = [&](int ring, int segment) {
    double const polar = std::numbers::pi * ring / rings;
    double const around = 2.0 * std::numbers::pi * segment / segments;
    return gp_Pnt(centre.X() + radius * std::sin(polar) * std::cos(around),
                  centre.Y() + radius * std::sin(polar) * std::sin(around), centre.Z() + radius * std::cos(polar));
  };
  // The poles, then the rings between them.
  vertices.push_back(BRepBuilderAPI_MakeVertex(point(0, 0)).Vertex());
  vertices.push_back(BRepBuilderAPI_MakeVertex(point(rings, 0)).Vertex());
  for (int ring = 1; ring < rings; ++ring)
    for (int segment = 0; segment < segments; ++segment)
      vertices.push_back(BRepBuilderAPI_MakeVertex(point(ring, segment)).Vertex());
  auto const at = [&](int ring, int segment) -> int {
    if (ring == 0) return 0;
    if (ring == rings) return 1;
    return 2 + (ring - 1) * segments + (segment % segments);
  };
  std::map<std::pair<int, int>, TopoDS_Edge> edges;
  auto const edge = [&](int a, int b) {
    auto const key = std::minmax(a, b);
    auto found = edges.find(key);
    if (found == edges.end())
      found = edges.emplace(key, BRepBuilderAPI_MakeEdge(vertices[key.first], vertices[key.second]).Edge()).first;
    return a < b ? found->second : TopoDS::Edge(found->second.Reversed());
  };
  TopoDS_Shell shell;
  builder.MakeShell(shell);
  auto const triangle = [&](int a, int b, int c) {
    TopoDS_Wire wire;
    builder.MakeWire(wire);
    builder.Add(wire, edge(a, b));
    builder.Add(wire, edge(b, c));
    builder.Add(wire, edge(c, a));
    gp_Pnt const pa = BRep_Tool::Pnt(vertices[a]), pb = BRep_Tool::Pnt(vertices[b]), pc = BRep_Tool::Pnt(vertices[c]);
    gp_Vec const normal = gp_Vec(pa, pb).Crossed(gp_Vec(pa, pc));
    builder.Add(shell, BRepBuilderAPI_MakeFace(gp_Pln(pa, gp_Dir(normal)), wire, true).Face());
  };
  for (int ring = 0; ring < rings; ++ring)
    for (int segment = 0; segment < segments; ++segment) {
      int const a = at(ring, segment), b = at(ring + 1, segment), c = at(ring + 1, segment + 1),
                d = at(ring, segment + 1);
      if (ring > 0) triangle(a, b, d);
      if (ring + 1 < rings) triangle(b, c, d);
    }
  shell.Closed(true);
  TopoDS_Solid solid;
  builder.MakeSolid(solid);
  builder.Add(solid, shell);
  return solid;
}

}  // namespace

TEST(GeometryKernelBooleanWorkers, TheBudgetCountsFromTheCallThroughTheChecksAndTheRequestsMaking) {
  // A closed mesh of 100,480 triangles cut by a box: its request alone (37 MB)
  // takes the kernel's binary form seconds to make, and the checks of its
  // operands (its fingerprint, its box, its faces that overlap) a second or
  // more, longer than a budget of 100 ms, which counts from the call: the
  // operation returns stopped, with the stop's report alone, whether it
  // runs apart or on this thread, run alone or as a whole cut. How soon
  // it returns is a bench's figure (flat_cut_here_bench budget): here the
  // stop is asserted, not its time, which a busy machine stretches.
  TopoDS_Shape const sphere = sphereMesh(gp_Pnt(0, 0, 0), 10.0, 158, 320);
  TopoDS_Shape const box = BRepPrimAPI_MakeBox(gp_Pnt(0, -20, -20), 20, 40, 40).Solid();
  auto const alone = [&] {
    kernel::BooleanRun run;
    run.arguments.push_back(sphere);
    run.tools.push_back(box);
    run.limits.toleranceBound = 1e-3;
    kernel::BooleanOptions options;
    options.budget = std::chrono::milliseconds(100);
    return kernel::runKernelOperation(run, options, "failed", "null");
  };
  auto const whole = [&] {
    kernel::CutOperands arguments, tools;
    arguments.add(sphere, std::nullopt);
    tools.add(box, std::nullopt);
    kernel::BooleanOptions options = kernel::cutOptions(arguments, tools, 1e-6);
    options.budget = std::chrono::milliseconds(100);
    return kernel::cut(arguments, tools, options);
  };
  struct Way {
    char const* name;
    std::function<TopoDS_Shape()> run;
  };
  for (Way const& way : {Way{"the operation alone", alone}, Way{"the whole cut", whole}}) {
    SCOPED_TRACE(way.name);
    zol::assert::ScopedRecorder recorder;
    TopoDS_Shape const result = way.run();
    EXPECT_TRUE(result.IsNull());
    ASSERT_EQ(recorder.reports().size(), 1u);
    EXPECT_EQ(recorder.reports().front().message, kernel::texts::booleanStopped);
  }
  kernel::forgetBooleanStops();
}

TEST(GeometryKernelBooleanWorkers, AHostStoppedPastItsBudgetGetsAStopNotAFailure) {
  // As a debugger stops a host: its worker runs on and gives up on its own
  // 5 s past the operation's budget; when the host goes on, the operation
  // was stopped by its budget, not failed by its operands.
  Host const host = startHost({"stopped"});
  ASSERT_GT(host.pid, 0);
  std::string output = readHostOutput(host.output, Clock::now() + std::chrono::minutes(1), true);
  ASSERT_EQ(output, "spinning\n");
  ::kill(host.pid, SIGSTOP);
  std::this_thread::sleep_for(std::chrono::seconds(7));
  ::kill(host.pid, SIGCONT);
  output = readHostOutput(host.output, Clock::now() + std::chrono::minutes(1));
  ::close(host.output);
  int status = 0;
  ::waitpid(host.pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_EQ(output.rfind("ok", 0), 0u) << output;
}

TEST(GeometryKernelBooleanWorkers, HostsWhoseWorkersMisbehaveOrWhoseDescriptorsAreScarceGetRightCuts) {
  // Each host program (BooleanTestHost.cpp says what each does and checks)
  // runs in a process of its own, its workers misbehaving as the test build
  // of the worker program is asked to: they end as they start, are killed as
  // they start, crash just after each answer; or the host forks while its
  // threads report and cut, dup2s over the library's socket, has two
  // descriptors free, or puts descriptors of its own at the numbers of the
  // library's process descriptors (on this kernel, and on it taken for one
  // before Linux 6.9, where only /proc tells them apart); or it samples its
  // children while its workers start slowly (each listed from its clone on).
  struct HostCase {
    char const* name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
  };
  std::vector<HostCase> const cases{
      {"forks 20 times while threads forget stops, make recorders and cut", {"forkthreads"}, {}},
      {"dup2s a file of its own over the library's socket", {"dupsocket"}, {}},
      {"its first worker killed as it starts", {"killedstart"}, {"IFCKX_TEST_WORKER=slow"}},
      {"its workers end just after they are spawned", {"failstart"}, {"IFCKX_TEST_WORKER=exit"}},
      {"two descriptors free", {"fewfds"}, {}},
      {"its workers crash just after each answer", {"crashafter"}, {"IFCKX_TEST_WORKER=crashafter"}},
      {"puts an eventfd, a child's process descriptor and its own of a worker at the library's numbers",
       {"pidfdtaken"},
       {}},
      {"the same, the kernel taken for one whose process descriptors share the anonymous files' inode",
       {"pidfdtaken", "oldkernel"},
       {}},
      {"samples its children while its workers, slow to say they are ready, start, cut and are reaped",
       {"startlisted"},
       {"IFCKX_TEST_WORKER=slow"}},
  };
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
  constexpr bool sanitizerRuntime = true;
#elif defined(__has_feature)
  constexpr bool sanitizerRuntime = __has_feature(thread_sanitizer) || __has_feature(address_sanitizer);
#else
  constexpr bool sanitizerRuntime = false;
#endif
  for (auto const& hostCase : cases) {
    SCOPED_TRACE(hostCase.name);
    // A child of a multi-threaded process is beyond the sanitizers'
    // runtimes: the thread checker finds the ids of its parent's threads
    // still taken ("dup thread with used id") and fails the child's own
    // threads; the address checker's allocator may be left locked by a
    // parent's thread, so that the child hangs in an allocation (a
    // program of three threads allocating while the fourth forks 200 times,
    // built with gcc 12's address checker and nothing of this library's:
    // 4 children hung). The host that forks while its threads work runs in
    // the plain build only.
    if (sanitizerRuntime && hostCase.arguments.front() == "forkthreads") continue;
    Finished const finished = runHost(hostCase.arguments, hostCase.environment);
    EXPECT_EQ(finished.status, 0) << finished.output;
    EXPECT_EQ(finished.output.rfind("ok", 0), 0u) << finished.output;
  }
}

TEST(GeometryKernelBooleanWorkers, AHostAtItsLimitOfProcessesGetsRightCutsAndAReportOfWhatFailed) {
  // The host's limit of processes at its own tasks and one more: the
  // library's start of a worker has a thread, the worker no process, and one
  // report says processes are too few; two more: the worker starts but can
  // start no thread of its own; three: it starts its watch but no thread to
  // serve on. A worker short of threads serves on its main thread, never
  // taken for one of another build.
  for (char const* more : {"1", "2", "3"}) {
    SCOPED_TRACE(more);
    Finished const finished = runHost({"proclimit", more});
    if (finished.output.rfind("skip", 0) == 0) GTEST_SKIP() << finished.output;
    EXPECT_EQ(finished.status, 0) << finished.output;
    EXPECT_EQ(finished.output.rfind("ok", 0), 0u) << finished.output;
  }
}

TEST(GeometryKernelBooleanWorkers, AReportSinkThatForksOrCallsInNeverHangsItsHost) {
  // The sink is the host's code: called with no lock of the library's held,
  // it may fork (three runs of a sink that does at every report), or ask
  // the library for its workers while another thread forks 100 times.
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    Finished const finished = runHost({"sinkfork"});
    EXPECT_EQ(finished.status, 0) << finished.output;
    EXPECT_EQ(finished.output.rfind("ok", 0), 0u) << finished.output;
  }
  Finished const finished = runHost({"sinkcall"});
  EXPECT_EQ(finished.status, 0) << finished.output;
  EXPECT_EQ(finished.output.rfind("ok", 0), 0u) << finished.output;
}

TEST(GeometryKernelBooleanWorkers, AWorkerStartingWhenItsHostEndsAtOnceEndsWithIt) {
  // The worker never says it is ready, every signal blocked; its host, or a
  // forked child of the host, ends at once by _exit or quick_exit, which run
  // nothing of the library's. The worker is gone within 2 s.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  for (std::string const how : {"_exit", "quick_exit"}) {
    SCOPED_TRACE(how);
    Host const host = startHost({"exitstarting", how}, {"IFCKX_TEST_WORKER=hang"});
    ASSERT_GT(host.pid, 0);
    std::string const line = readHostOutput(host.output, Clock::now() + std::chrono::minutes(1), true);
    ::close(host.output);
    ::waitpid(host.pid, nullptr, 0);
    pid_t const worker = static_cast<pid_t>(std::atol(line.c_str()));
    ASSERT_GT(worker, 0) << line;
    EXPECT_TRUE(endsWithin(worker, std::chrono::seconds(60)));
    Finished const forked = runHost({"exitstarting", how, "fork"}, {"IFCKX_TEST_WORKER=hang"});
    EXPECT_EQ(forked.status, 0) << forked.output;
    EXPECT_EQ(forked.output.rfind("ok", 0), 0u) << forked.output;
  }
}

TEST(GeometryKernelBooleanWorkers, WorkersThatNeverSayTheyAreReadyStayFewAndEndWithTheirHost) {
  // 32 threads cut under 300 ms for 5 s while every worker hangs before it
  // says it is ready: one start at a time, so the host's children and
  // descriptors stay few, and none of its workers outlives it.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  Finished const finished = runHost({"hung"}, {"IFCKX_TEST_WORKER=hang"});
  EXPECT_EQ(finished.status, 0) << finished.output;
  EXPECT_EQ(finished.output.rfind("ok", 0), 0u) << finished.output;
  auto const listed = finished.output.find("\nchildren ");
  ASSERT_NE(listed, std::string::npos) << finished.output;
  std::istringstream pids(finished.output.substr(listed + 10));
  std::vector<pid_t> children;
  for (pid_t pid = 0; pids >> pid;) children.push_back(pid);
  EXPECT_FALSE(children.empty());
  for (pid_t const child : children) EXPECT_TRUE(endsWithin(child, std::chrono::seconds(60))) << child;
}

TEST(GeometryKernelBooleanWorkers, APluginHostUnloadingOneOfTwoCopiesOfTheLibraryCutsOnInTheOther) {
  // Two copies of the library in folders of their own, each with the worker
  // program beside it, loaded as two plugins bring them: both cut, each in a
  // pool of its own; the second is unloaded right after a boolean, while its
  // keeper thread and idle worker live; parent and child of a fork cut on
  // through the first, every cut right, nothing crashing.
  std::vector<std::filesystem::path> copies;
  for (char const* name : {"plugin-first", "plugin-second"}) {
    auto const folder = workFolder(name);
    auto const library = std::filesystem::path(IFCKX_LIBRARY_FILE);
    // A copy, not a link: a file loaded twice is one library.
    std::filesystem::copy_file(library, folder / library.filename());
    auto const worker = std::filesystem::path(IFCKX_BOOLEAN_WORKER_FILE);
    std::error_code linked;
    std::filesystem::create_hard_link(worker, folder / worker.filename(), linked);
    if (linked) std::filesystem::copy_file(worker, folder / worker.filename());
    std::filesystem::permissions(folder / worker.filename(), std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    copies.push_back(folder / library.filename());
  }
  Finished const finished =
      runHost({copies[0].string(), copies[1].string()}, {}, IFCKX_BOOLEAN_PLUGIN_HOST);
  EXPECT_EQ(finished.status, 0) << finished.output;
  EXPECT_EQ(finished.output.rfind("ok", 0), 0u) << finished.output;
  for (auto const& copy : copies) std::filesystem::remove_all(copy.parent_path());
}

TEST(GeometryKernelBooleanWorkers, AWorkerThatLeaksAndEndsAsItsSocketClosesIsCheckedForLeaks) {
  // The worker leaks what each operation left, then ends as its host ends
  // and its socket closes, as workers mostly end: a build with the leak
  // checker reports the leak on the host's error output.
  bool const checked = testsupport::workersCheckedForLeaks();
  auto const folder = workFolder("leak");
  auto const errors = folder / "errors.txt";
  // Its reports go to the host's error output, not where this program reads
  // those of the processes it starts.
  std::vector<std::string> environment = testsupport::sanitizerReportsToErrorOutput();
  environment.push_back("IFCKX_TEST_WORKER=leak");
  Finished const finished = runHost({"leak"}, environment, IFCKX_BOOLEAN_TEST_HOST, errors.string());
  EXPECT_EQ(finished.status, 0) << finished.output;
  EXPECT_EQ(finished.output, "ok\n");
  // The worker ends a moment after its host.
  std::string reported;
  for (auto const until = Clock::now() + std::chrono::seconds(60) * slowdown; Clock::now() < until;) {
    reported = fileText(errors);
    if (!checked || reported.find("LeakSanitizer") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (checked) EXPECT_NE(reported.find("LeakSanitizer"), std::string::npos) << reported;
  else EXPECT_EQ(reported.find("LeakSanitizer"), std::string::npos) << reported;
  std::filesystem::remove_all(folder);
}

TEST(GeometryKernelBooleanWorkers, DISABLED_CutsInWorkersThatLeak) {
  // Run alone by the test below, in a process of its own whose workers leak
  // what each operation left (the test build of the worker program, asked
  // so through the environment they inherit).
  CurvedCut const cut = curvedWall(7000.0 + 0.625);
  TopoDS_Shape const result = kernel::cut(cut.arguments, cut.tools, kernel::cutOptions(cut.arguments, cut.tools, 1e-6));
  EXPECT_FALSE(result.IsNull());
  EXPECT_GT(kernel::booleanRunsApart(), 0u);
}

TEST(GeometryKernelBooleanWorkers, AProgramWhoseWorkerReportsALeakAsItEndsFails) {
  // This test program run on the test above alone: in a sanitizer build it
  // fails once its workers have ended, naming the leak a worker reported,
  // though the test itself passed; elsewhere it passes.
  std::string const program = std::filesystem::read_symlink("/proc/self/exe").string();
  Finished const finished =
      runHost({"--gtest_also_run_disabled_tests", "--gtest_filter=GeometryKernelBooleanWorkers.DISABLED_CutsInWorkersThatLeak"},
              {"IFCKX_TEST_WORKER=leak"}, program);
  EXPECT_NE(finished.output.find("[       OK ] GeometryKernelBooleanWorkers.DISABLED_CutsInWorkersThatLeak"),
            std::string::npos)
      << finished.output;
  bool const checked = testsupport::workersCheckedForLeaks();
  if (checked) {
    EXPECT_NE(finished.status, 0) << finished.output;
    EXPECT_NE(finished.output.find("LeakSanitizer: detected memory leaks"), std::string::npos) << finished.output;
  } else {
    EXPECT_EQ(finished.status, 0) << finished.output;
  }
}

TEST(GeometryKernelBooleanWorkers, AWorkerWhoseAnswerIsRefusedIsEndedAndTheNextCutIsRight) {
  // Once in the host's life one worker answers wrong: its length header
  // short of what it sends, the rest a moment later; or, for its second
  // request, its first answer again, sealed as it was. The answer is
  // refused and the worker ended, never given back with bytes unread: the
  // next operations through the pool are right, each given no budget a
  // slow machine reaches (one waiting on a stale worker would run into the
  // host's limit of two minutes).
  for (char const* how : {"shortheader", "replay"}) {
    SCOPED_TRACE(how);
    auto const folder = workFolder(how);
    Finished const finished = runHost(
        {"refused", how}, {std::string("IFCKX_TEST_WORKER=") + how, "IFCKX_TEST_WORKER_ONCE=" + (folder / "once").string()});
    EXPECT_EQ(finished.status, 0) << finished.output;
    EXPECT_EQ(finished.output.rfind("ok", 0), 0u) << finished.output;
    std::filesystem::remove_all(folder);
  }
}

namespace {

/// The shipped worker program, started here on a socket of this test's, as
/// the library starts it: what a request of bytes given gets from it.
class WorkerProcess {
public:
  WorkerProcess() {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
    std::string program = IFCKX_BOOLEAN_WORKER_FILE;
    std::string idle = "600000";
    char* arguments[] = {program.data(), idle.data(), nullptr};
    if (::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, arguments, environ) != 0) m_pid = 0;
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    m_fd = ends[0];
    std::string hello;
    char byte = 0;
    while (m_pid > 0 && hello.size() < 4096 && receive(&byte, 1)) {
      hello += byte;
      if (byte == '\n') break;
    }
    m_ready = hello == kernel::booleanWorkerHello();
  }
  WorkerProcess(WorkerProcess const&) = delete;
  WorkerProcess& operator=(WorkerProcess const&) = delete;
  ~WorkerProcess() {
    if (m_fd >= 0) ::close(m_fd);
    // It ends as its socket closes.
    if (m_pid > 0 && !endsWithin(m_pid, std::chrono::seconds(60))) ADD_FAILURE() << "the worker ran on";
  }

  bool ready() const { return m_ready; }

  /// The answer to `request` (a request's bytes, its length header before
  /// it); none where the worker ended or went silent instead.
  std::optional<std::string> answer(std::string_view request) {
    std::string const message = kernel::booleanLengthHeader(request.size()) + std::string(request);
    for (std::size_t sent = 0; sent < message.size();) {
      ssize_t const n = ::send(m_fd, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return std::nullopt;
      sent += static_cast<std::size_t>(n);
    }
    std::string header(kernel::booleanHeaderLength, '\0');
    if (!receive(header.data(), header.size())) return std::nullopt;
    std::string answer(kernel::booleanLengthOf(header), '\0');
    if (!receive(answer.data(), answer.size())) return std::nullopt;
    return answer;
  }

private:
  /// Reads `length` bytes; false where the worker ended first, or sent
  /// nothing for a minute (a worker hung, which no machine's load makes).
  bool receive(char* into, std::size_t length) {
    for (std::size_t done = 0; done < length;) {
      pollfd waiting{m_fd, POLLIN, 0};
      int const ready = ::poll(&waiting, 1, 60'000 * slowdown);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return false;
      ssize_t const n = ::read(m_fd, into + done, length - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  pid_t m_pid = 0;
  int m_fd = -1;
  bool m_ready = false;
};

/// A request's bytes with its digest made again over what they now hold.
std::string resealedRequest(std::string request) {
  if (request.size() < sizeof(std::uint32_t)) return request;
  request.resize(request.size() - sizeof(std::uint32_t));
  auto const digest = static_cast<std::uint32_t>(
      crc32_z(0, reinterpret_cast<unsigned char const*>(request.data()), request.size()));
  request.append(reinterpret_cast<char const*>(&digest), sizeof digest);
  return request;
}

std::string fileBytes(std::filesystem::path const& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(GeometryKernelBooleanWorkers, ARequestWithAByteChangedAndItsDigestSealedAgainIsAnsweredFailed) {
  // A cut request of a wall less two boxes, one byte of its shapes changed
  // and its digest sealed again, which crashed the worker: it answers
  // failed, to that request, and serves on.
  std::string saved = fileBytes(std::filesystem::path(IFCKX_TEST_DATA_DIR) / "boolean-worker" /
                                "request-one-byte-changed-resealed.bin");
  ASSERT_GT(saved.size(), kernel::booleanHeaderLength);
  // Kept as it was sent: its length header first.
  ASSERT_EQ(kernel::booleanLengthOf(saved), saved.size() - kernel::booleanHeaderLength);
  std::string const request = saved.substr(kernel::booleanHeaderLength);
  WorkerProcess worker;
  ASSERT_TRUE(worker.ready());
  for (int again = 0; again < 2; ++again) {
    std::optional<std::string> const answer = worker.answer(request);
    ASSERT_TRUE(answer) << "the worker ended or went silent";
    kernel::BooleanAnswer const read = kernel::readBooleanAnswer(*answer, kernel::booleanMessageDigest(request));
    EXPECT_FALSE(read.refused);
    EXPECT_EQ(read.outcome.ending, kernel::KernelEnding::failed);
  }
}

TEST(GeometryKernelBooleanWorkers, ARequestWithAnyByteChangedAndItsDigestSealedAgainIsAnsweredNeverCrashedOn) {
  // A real cut request (a wall of 4 x 0.3 x 2 less a box through it, 2.1
  // left) with one byte changed at a time, 1,000 places drawn from a fixed
  // seed, each to another value, and its digest sealed again: the worker
  // answers each, to that request, and never crashes or hangs; what it
  // reads whole it cuts (of operands changed, whatever they then keep).
  TopoDS_Shape const wall = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 4, 0.3, 2).Solid();
  TopoDS_Shape const window = BRepPrimAPI_MakeBox(gp_Pnt(1, -0.1, 0.5), 1, 0.5, 1).Solid();
  kernel::BooleanRun const run{kernel::BooleanKind::cut, 0.0, true, {wall}, {window},
                               kernel::resultLimits({wall, window}, 1e-6)};
  std::string const request =
      kernel::encodeBooleanRequest(run, std::chrono::milliseconds::max(), kernel::currentToleranceRecord());
  ASSERT_GT(request.size(), 100u);
  auto worker = std::make_unique<WorkerProcess>();
  ASSERT_TRUE(worker->ready());
  {
    std::optional<std::string> const answer = worker->answer(request);
    ASSERT_TRUE(answer);
    kernel::BooleanAnswer const read = kernel::readBooleanAnswer(*answer, kernel::booleanMessageDigest(request));
    ASSERT_FALSE(read.refused);
    ASSERT_EQ(read.outcome.ending, kernel::KernelEnding::done);
    EXPECT_NEAR(volumeOf(read.outcome.shape), 2.1, 1e-6);
  }
  std::mt19937_64 random(20250112);
  std::size_t const body = request.size() - sizeof(std::uint32_t);
  int done = 0, failed = 0;
  for (int sample = 0; sample < 1000; ++sample) {
    std::size_t const at = static_cast<std::size_t>(random() % body);
    auto const change = static_cast<unsigned char>(1 + random() % 255);
    std::string changed = request;
    changed[at] = static_cast<char>(changed[at] ^ change);
    changed = resealedRequest(changed);
    SCOPED_TRACE("byte " + std::to_string(at) + " of " + std::to_string(request.size()) + " changed by " +
                 std::to_string(change));
    std::optional<std::string> const answer = worker->answer(changed);
    ASSERT_TRUE(answer) << "the worker ended or went silent";
    kernel::BooleanAnswer const read = kernel::readBooleanAnswer(*answer, kernel::booleanMessageDigest(changed));
    ASSERT_FALSE(read.refused);
    (read.outcome.ending == kernel::KernelEnding::failed ? failed : done) += 1;
  }
  // Most changes leave a request that does not read whole.
  EXPECT_GT(failed, 0);
  RecordProperty("answered other than failed", done);
}
