// The build named by a worker program compiled from the shipped program's
// own source (BooleanWorker.cpp) as another build would be: beside this
// build's library it says it is ready as a program of an earlier build left
// there would, and the library must refuse it (BooleanWorkersTest.cpp).
extern "C" char const ifckx_boolean_worker_build[] = "another-build-of-the-worker-program";
