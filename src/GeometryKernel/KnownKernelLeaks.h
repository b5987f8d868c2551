#pragma once
// The leaks of Open CASCADE's own that a build with the leak checker leaves
// out, wherever they occur (the library's tests, its hosts' tests, its
// workers): the kernel's boolean builder, classifying split solids that hold
// voids, loads a solid explorer whose parts it never frees (Open CASCADE 7.6,
// BRepClass3d_SolidExplorer::InitShape under
// BOPAlgo_BuilderSolid::PerformAreas). A program hands them to the checker
// through its hook:
//
//   extern "C" char const* __lsan_default_suppressions() { return knownKernelLeaks; }
//
// Never installed.

namespace zol::kx::geometrykernel {

inline constexpr char knownKernelLeaks[] = "leak:BRepClass3d_SolidExplorer::InitShape\n";

}  // namespace zol::kx::geometrykernel
