#pragma once
// The switches by which a test program lets the library run the kinds of
// operation only tests ask for (BooleanKind's ...ForTest), on its threads and
// in the test build of the worker program, and has it take the kernel for one
// whose process descriptors share the anonymous files' inode (before Linux
// 6.9), so that the checks such a kernel needs run on any. A program that
// defines a variable (nonzero: on) has it; the library only refers to them,
// weakly, and exports nothing for them. Never installed.

extern "C" {
extern int ifckx_boolean_test_kinds_allowed;
extern int ifckx_boolean_test_old_kernel;
}
