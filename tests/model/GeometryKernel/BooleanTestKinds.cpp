// The tests of the booleans run the kinds of operation that only tests ask
// for (a spin, a crash, a throw), on their threads and in the test build of
// the worker program: allowed here for the whole test program, before any test
// runs.

#include "GeometryKernel/BooleanTestKinds.h"

extern "C" {
int ifckx_boolean_test_kinds_allowed = 1;
}
