// What a host pays to load the library and make its first object: the
// program links the library, makes one wall by its IFC name, names it and
// exits. Time it as a whole process, with an empty program beside it:
//
//   farm-bench -n 20 -- build/bench/startup_bench
//   farm-bench -n 20 -- build/bench/startup_bench empty
//
// With "empty" it exits before touching the library, so the difference is
// the cost of the first object; both runs load the library. The process's
// peak resident memory is printed on the way out; LD_DEBUG=statistics shows
// the time the dynamic linker spends on relocations.

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "KxFactory.h"
#include "zol/Core/StringHash.h"

int main(int argc, char** argv) {
  bool const empty = argc > 1 && std::strcmp(argv[1], "empty") == 0;
  if (!empty) {
    auto const wall = zol::kx::Factory::objectFromIfcName(zol::StringHash("IfcWall"));
    if (!wall || std::strcmp(wall->className(), "IfcWall") != 0) return 1;
    wall->setAttributeFromString("Name", "First wall");
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak resident memory: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
