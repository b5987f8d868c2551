#pragma once
// The memory of boolean operations that failed, were stopped or were refused.
// It answers which operation a call asks for (a fingerprint of its kind, the
// options that change its result, where it runs, in a worker or on the
// calling thread, and its operands' geometry), whether that
// operation is remembered as failed under a budget and with which report, and
// it remembers the failure an operation reports as the way it ended asks: a
// failure or a refusal for any budget, a stop for budgets up to the one it ran
// under (until the host forgets the stops, forgetBooleanStops in
// BooleanCut.h), memory running out or a budget spent before a worker took
// the operation up not at all. Process-wide, shared by all threads, and
// bounded: the oldest entry makes room for a new one.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <TopoDS_Shape.hxx>

#include "GeometryKernel/BooleanCut.h"

namespace zol::kx::geometrykernel {

/// How a boolean operation that gave no shape ended.
enum class BooleanEnding {
  failed,    ///< the kernel failed, or the operands or the result were refused
  stopped,   ///< its budget was spent
  exhausted, ///< memory ran out inside the kernel, or the standard library threw
  unstarted, ///< its budget was spent before a worker took it up
};

/// The fingerprint of one operation: two hashes of its kind, options and
/// operands, with the counts of their faces, edges and vertices, and where
/// it runs.
struct OperationKey {
  std::uint64_t first = 0, second = 0;
  std::size_t faces = 0, edges = 0, vertices = 0;
  /// In a worker; on the calling thread where not. The kernel is handed
  /// operands of its own in a worker and the calling thread's in a thread,
  /// and what it gives may differ by that, so a refusal in one place is not
  /// one of the operands alone.
  bool inWorker = false;
  bool operator==(OperationKey const&) const = default;
};

/// The fingerprint of cutting `tools` from `arguments` with `options`, in
/// the place it would run now: in a worker where the options ask for one,
/// the host lets booleans run in workers, and one can be had.
OperationKey cutKey(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options);
/// The fingerprint of the common part (`kind` common) or the union (fuse) of
/// two shapes with `options`.
OperationKey pairKey(BooleanKind kind, TopoDS_Shape const& first, TopoDS_Shape const& second,
                     BooleanOptions const& options);

/// Notes that an operation asked to run in a worker ran on the calling
/// thread, no worker to be had (noteRanHere), or ran in one
/// (noteRanInWorker): unlessRemembered remembers how the call around it
/// ended for the place it ran in, the calling thread where any of its
/// operations ran there so.
void noteRanHere();
void noteRanInWorker();

/// Reports why a boolean operation gave no shape, from the kernel's
/// construction site, and notes it with how the operation ended for
/// unlessRemembered to remember.
void reportBoolean(std::string_view message, BooleanEnding ending = BooleanEnding::failed);

/// While one lives, the booleans of its thread report nothing: the failure
/// reportBoolean is given is kept in it (the last one), and nothing notes it
/// to be remembered, for a caller that tries an operation one way and, where
/// that fails, another, and reports only how the last way ended.
class HeldBooleanReports {
public:
  HeldBooleanReports();
  ~HeldBooleanReports();
  HeldBooleanReports(HeldBooleanReports const&) = delete;
  HeldBooleanReports& operator=(HeldBooleanReports const&) = delete;

  std::optional<std::string> message;
  BooleanEnding ending = BooleanEnding::failed;

private:
  HeldBooleanReports* m_outer;
  friend void reportBoolean(std::string_view, BooleanEnding);
};

/// Runs `compute` unless the operation (its fingerprint `keyOf` makes) is
/// remembered as failed under the options' budget, which is reported again
/// instead (a null shape); a failure `compute` reports through reportBoolean
/// is remembered as its ending asks, for the place it ran in (noteRanHere),
/// and an operation that gives a shape is forgotten. Both walk the operands under the options' deadline: where it
/// passes (DeadlinePassed), the operation is reported stopped.
TopoDS_Shape unlessRemembered(std::function<OperationKey()> const& keyOf, BooleanOptions const& options,
                              std::function<TopoDS_Shape()> const& compute);

/// Whether the operation is remembered as failed under `budget`.
bool isRemembered(OperationKey const& key, std::chrono::milliseconds budget);

/// The memory's lock, taken and given back by the library's handlers of a
/// host's fork (BooleanWorkers.cpp), so that a child never finds it held by a
/// thread its parent had.
void lockFailedBooleans();
void unlockFailedBooleans();

}  // namespace zol::kx::geometrykernel
