// ifckx_boolean_worker: runs the library's boolean operations apart from its
// host, one after another, for as long as the host keeps its socket open.
//
// The library starts it with its socket at descriptor 3, /dev/null for its
// standard streams and no other descriptor, every signal at its default. It
// says it is ready with one byte, then reads operations (BooleanRun.h: its
// length in eight bytes, then the operation with the time left of its budget
// and the host's tolerance record), runs each through the library's own
// performBoolean, as the host's calling thread would, and answers with the
// outcome, its length first. It ends when its host ends or lets it go (the
// socket closes, which a thread of its own watches for while an operation
// runs), and on its own a little after an operation's budget is spent, should
// the host not have killed it by then.

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "GeometryKernel/BooleanRun.h"
#include "zol/Core/Math/Epsilon.h"

namespace {

namespace kernel = zol::kx::geometrykernel;

constexpr int hostSocket = 3;

/// How long past an operation's budget the worker gives up on its own: the
/// host kills it at the budget, so this holds only for a host that cannot
/// (stopped, or hanging).
constexpr std::chrono::seconds grace{5};

/// The moment the worker gives up on its own, as steady-clock nanoseconds;
/// the largest value while no operation runs.
std::atomic<std::int64_t> givesUpAt{INT64_MAX};

std::int64_t nowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(kernel::BooleanClock::now().time_since_epoch()).count();
}

/// Watches the socket for the host's end and the clock for the running
/// operation's; ends the process at either.
[[noreturn]] void watch() {
  for (;;) {
    pollfd closing{hostSocket, POLLRDHUP, 0};
    int const ready = ::poll(&closing, 1, 100);
    if (ready > 0 && (closing.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL))) ::_exit(0);
    if (nowNanoseconds() > givesUpAt.load(std::memory_order_relaxed)) ::_exit(2);
  }
}

bool readExactly(std::string& data, std::size_t length) {
  data.resize(length);
  std::size_t done = 0;
  while (done < length) {
    ssize_t const n = ::read(hostSocket, data.data() + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool writeAll(std::string const& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t const n = ::send(hostSocket, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main() {
  std::thread(watch).detach();
  if (!writeAll("h")) ::_exit(0);
  std::string header, request;
  for (;;) {
    if (!readExactly(header, kernel::booleanHeaderLength)) ::_exit(0);
    if (!readExactly(request, kernel::booleanLengthOf(header))) ::_exit(0);
    kernel::KernelOutcome outcome{kernel::KernelEnding::failed, {}};
    if (auto const decoded = kernel::decodeBooleanRequest(request)) {
      zol::math::Epsilon::current().setValues(decoded->record.distance, decoded->record.angle, decoded->record.point);
      auto const deadline = kernel::deadlineAfter(decoded->left);
      if (deadline != kernel::BooleanClock::time_point::max())
        givesUpAt.store(
            std::chrono::duration_cast<std::chrono::nanoseconds>((deadline + grace).time_since_epoch()).count(),
            std::memory_order_relaxed);
      outcome = kernel::performBoolean(decoded->run, deadline);
    }
    std::string answer;
    try {
      answer = kernel::encodeBooleanAnswer(outcome);
    } catch (...) {
      // Writing the shape ran out of memory.
      answer = kernel::encodeBooleanAnswer({kernel::KernelEnding::exhausted, {}});
    }
    givesUpAt.store(INT64_MAX, std::memory_order_relaxed);
    if (!writeAll(kernel::booleanLengthHeader(answer.size()) + answer)) ::_exit(0);
  }
}
