// The leak checker leaves out the kernel's own known leaks in every test of
// this program, under any seed.

#include "GeometryKernel/KnownKernelLeaks.h"

extern "C" __attribute__((used)) char const* __lsan_default_suppressions() {
  return zol::kx::geometrykernel::knownKernelLeaks;
}
