// A worker program of another build, for the tests of the boolean workers
// (BooleanWorkersTest.cpp): it says it is ready as a worker of another build
// of the library says it, then answers every request as such a worker would
// in a format of its own, until its host closes its socket.

#include <cstring>

#include <sys/socket.h>
#include <unistd.h>

int main() {
  constexpr int hostSocket = 3;
  char const hello[] = "ifckx-boolean-worker 2 another-build-of-the-library\n";
  if (::send(hostSocket, hello, std::strlen(hello), MSG_NOSIGNAL) < 0) return 0;
  char buffer[4096];
  while (::read(hostSocket, buffer, sizeof buffer) > 0) {
    char const answer[] = "\x01\0\0\0\0\0\0\0d";
    if (::send(hostSocket, answer, sizeof answer - 1, MSG_NOSIGNAL) < 0) return 0;
  }
  return 0;
}
