#pragma once
// The leaks of Open CASCADE's own that a build with the leak checker leaves
// out, wherever they occur (the library's tests, its hosts' tests, its
// workers): the kernel's boolean builder, classifying split solids that hold
// voids, loads a solid explorer whose parts it never frees (Open CASCADE 7.6,
// BRepClass3d_SolidExplorer::InitShape under
// BOPAlgo_BuilderSolid::PerformAreas); and splitting faces, it projects an
// edge onto a plane as a B-spline whose arrays it never frees
// (ProjLib_ComputeApprox::Perform under BRepLib::BuildPCurveForEdgeOnPlane
// in BOPAlgo_Builder::BuildSplitFaces: a niche cut from two layers, one a
// kernel box and one a rounded mesh). Its pave filler, making the blocks of
// two faces' intersection, asks its context for a face's classifier, whose
// block the context takes from its allocator before the classifier's
// constructor, which may throw and leave the block unowned
// (IntTools_Context::FClass2d under IntTools_Context::StatePointFace in
// BOPAlgo_PaveFiller::MakeBlocks: a request of changed bytes, sealed again).
// And its solid classifier, looking for another ray through a solid, makes
// an intersector of a face's that it drops without freeing
// (BRepClass3d_SolidExplorer::OtherSegment: a fanned cap on a polygon cap of
// forty sides). A program hands them to the checker through its hooks:
//
//   extern "C" char const* __lsan_default_suppressions() { return knownKernelLeaks; }
//   extern "C" char const* __asan_default_options() { return knownKernelLeakStacks; }
//
// The second is what lets the first match. The kernel's libraries are built
// without frame pointers, so the stack the address checker records at each
// allocation by following them ends in the kernel's allocator
// (Standard_MMgrRaw::Allocate) and names no caller: the known leak could then
// be left out only with every allocation of the kernel's. Recording the
// stacks through the unwinding tables instead names the explorer; it makes
// the kernel's own work about three times slower in that build.
//
// Never installed.

namespace zol::kx::geometrykernel {

inline constexpr char knownKernelLeaks[] =
    "leak:BRepClass3d_SolidExplorer::InitShape\n"
    "leak:ProjLib_ComputeApprox::Perform\n"
    "leak:IntTools_Context::FClass2d\n"
    "leak:BRepClass3d_SolidExplorer::OtherSegment\n";

inline constexpr char knownKernelLeakStacks[] = "fast_unwind_on_malloc=0";

}  // namespace zol::kx::geometrykernel
