#pragma once
// The switch by which a test program lets the library run the kinds of
// operation only tests ask for (BooleanKind's ...ForTest), on its threads and
// in the test build of the worker program. A program that defines the
// variable (nonzero: allowed) has them; the library only refers to it,
// weakly, and exports nothing for it. Never installed.

extern "C" {
extern int ifckx_boolean_test_kinds_allowed;
}
