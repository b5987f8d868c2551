#pragma once
// What the sanitizers say of the processes this test program starts: its
// boolean workers, and the host programs its tests run with theirs. Their
// standard streams are not the test's to read (a worker's are /dev/null but
// for its error output, which is whatever the program's is), and a worker
// mostly ends after its test, as it is let go or its idle time passes, its
// leak check last of all. In a sanitizer build each such process writes its
// reports to a file of a folder of this program's instead; once its tests
// have run the program lets its workers go, waits for every process started
// under that folder to end (its workers, the host programs and theirs),
// fails on and kills any still running past the wait, and fails on every
// report it finds there (WorkerReports.cpp).

#include <chrono>
#include <string>
#include <vector>

namespace testsupport {

/// Whether this program is a sanitizer build that reads the reports of the
/// processes it starts.
bool startedProcessesReportsRead();

/// The boolean budget this program gives the process before its tests run:
/// the library's default, scaled by how much slower the build runs in a
/// sanitizer build.
std::chrono::milliseconds programBooleanBudget();

/// Whether this program's workers check themselves for leaks as they end
/// (a build with the address checker, whose leak checker it holds).
bool workersCheckedForLeaks();

/// The environment, before the program's own, under which a process this
/// program starts writes its sanitizer reports to its error output again,
/// as a test that reads them there asks (nothing where no sanitizer runs).
std::vector<std::string> sanitizerReportsToErrorOutput();

}  // namespace testsupport
