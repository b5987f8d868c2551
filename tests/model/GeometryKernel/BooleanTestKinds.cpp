// The tests of the booleans run the kinds of operation that only tests ask
// for (a spin, a crash, a throw), on their threads and in the test build of
// the worker program: allowed here for the whole test program, before any test
// runs.

#include "GeometryKernel/BooleanWorkers.h"

namespace {

[[maybe_unused]] bool const allowed = (zol::kx::geometrykernel::allowBooleanTestKinds(), true);

}  // namespace
