#pragma once
// One boolean operation of the kernel as data: what it is (a cut, a common
// part or a union), the kernel's options, its operands and what its result is
// checked against. performBoolean runs it and checks its result; the calling
// thread and the worker program (src/BooleanWorker) both run it through that
// one function, so an operation gives the same wherever it runs. Between the
// library and a worker an operation and its outcome travel as bytes: the
// shapes in the kernel's binary form (BinTools), which keeps every number,
// tolerance and shared part, with the exact bytes of what it would otherwise
// read back moved by last bits (the locations' transformations before it, the
// axes, normalised again as it reads them, and the shapes' flags after it),
// so that a worker cuts and checks what the calling thread would, and the
// host reads what the worker checked; the rest as fixed-width values. Each
// message ends with a digest of all its bytes, and one that does not read
// back whole and exactly is refused.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "GeometryKernel/BooleanDeadline.h"
#include "GeometryKernel/ResultLimits.h"

namespace zol::kx::geometrykernel {

/// What an operation does: the one kind of boolean the library knows, by
/// which its memory of failed operations tells them apart too.
enum class BooleanKind : std::uint8_t {
  cut = 1,     ///< the arguments less the tools, in one operation
  common = 2,  ///< the common part of the first argument and the first tool
  fuse = 3,    ///< the union of the first argument and the first tool
  // Kinds that only tests ask for: they show how a run that misbehaves in a
  // worker ends. The library never makes them.
  giveFirstForTest = 0x70,  ///< gives the first argument back, as a kernel result
  spinForTest = 0x71,       ///< runs on and never asks whether to go on
  crashForTest = 0x72,      ///< ends its process as a crash does
  throwForTest = 0x73,      ///< fails as the kernel fails, by an exception
};

/// One operation: its kind, the kernel's options, its operands and the limits
/// its result is checked against (resultFault).
struct BooleanRun {
  BooleanKind kind = BooleanKind::cut;
  /// Distance within which the kernel takes sub-shapes as touching.
  double fuzzyValue = 0.0;
  /// Whether the kernel classifies every solid to find inside-out ones first.
  bool checkInverted = true;
  std::vector<TopoDS_Shape> arguments;
  std::vector<TopoDS_Shape> tools;
  ResultLimits limits;
  /// Whether the operands are this operation's own, which no one else reads
  /// (a worker's, read from its request): the kernel then writes into them.
  /// Not carried in a request.
  bool ownOperands = false;
};

/// How an operation ended, as one byte (the byte a worker answers with).
enum class KernelEnding : char {
  done = 'd',           ///< a shape, or a null one, that passed the checks
  failed = 'f',         ///< the kernel threw or crashed
  exhausted = 'x',      ///< memory ran out
  stopped = 's',        ///< the budget was spent
  unstarted = 'u',      ///< the budget was spent before a worker took the operation up
  invalid = 'i',        ///< the kernel's checker finds the result invalid
  looseTolerance = 't', ///< the result's tolerances lie far above the distance tolerance
  insideRemoved = 'r',  ///< a face of the result lies inside what it must not reach
  voidReachesSurface = 'v',  ///< a void of the result reaches its solid's surface
  undrawableFace = 'w',  ///< a face of the result at a widened vertex cannot be meshed
};

struct KernelOutcome {
  KernelEnding ending = KernelEnding::failed;
  TopoDS_Shape shape;
  /// What the shape's checks measured and read of it on the way: the volume
  /// its shells enclose and, for a cut, its solids read as planes. Where the
  /// operation ran in a worker, the volume alone, which the worker answers
  /// with the shape: the solids the host reads again where it needs them.
  ResultMeasure measure;
};

/// The moment a budget that starts now is spent; a budget too long to add to
/// the clock is none at all (the clock's end).
BooleanClock::time_point deadlineAfter(std::chrono::milliseconds budget);

/// Runs the operation on this thread, tells the kernel to stop at `deadline`
/// where it asks, and checks what it gives against the run's limits. For a
/// cut whose operands hold at most largestWritableFaceCount faces together,
/// the kernel writes into the operands it is given (it widens tolerances and
/// stores the curves of edges on planes, which in its non-destructive mode it
/// copies or computes again at every look, a third more work for a wall and
/// its openings), so it is given operands of the operation's own: the run's
/// where they are (ownOperands), else writable copies of them all made
/// together (WritableCopies: parts shared among them stay shared), which
/// cost their topology alone; the result then shares nothing with the
/// operands given but surfaces and curves. Larger operands, where the kernel
/// meets a few faces of many, common parts and unions (a chain of unions of
/// boxes ran a fifth slower so), and operands that cannot be copied, are run
/// in its non-destructive mode; a larger cut's operands of the operation's
/// own (a worker's) are first given the curves of their edges on the plane
/// faces whose boxes meet the other side's, which the kernel would otherwise
/// compute again at every look. Either way the operands given stay as they
/// were, as other threads may read them meanwhile. A result refused for its
/// edges' and vertices' tolerances, short of what they hold or above the
/// bound where the parts hold less, is first mended (mendedTolerances, on a
/// copy) and checked again; the mended shape is the result where it passes. A
/// kernel failure, memory running out, a stop and a result that fails a
/// check each give their ending and no shape.
KernelOutcome performBoolean(BooleanRun const& run, BooleanClock::time_point deadline);

/// The tolerance record an operation is checked under, carried to the worker
/// with it so that the checks there read what the host set.
struct ToleranceRecord {
  double distance = 0.0, angle = 0.0, point = 0.0;
};
ToleranceRecord currentToleranceRecord();

/// An operation with the time left of its budget (milliseconds::max(): no
/// limit) and the tolerance record, as bytes; empty when `deadline` passes
/// while they are made (a mesh of a hundred thousand triangles takes about
/// a second).
std::string encodeBooleanRequest(BooleanRun const& run, std::chrono::milliseconds left, ToleranceRecord const& record,
                                 BooleanClock::time_point deadline = BooleanClock::time_point::max());

struct BooleanRequest {
  BooleanRun run;
  std::chrono::milliseconds left{0};
  ToleranceRecord record;
};
/// Sets the time left in a request's bytes (after its length header), and
/// its digest again with it; false, the bytes left as they are, where the
/// digest they end with is not theirs (nothing that is not a request whole
/// is sealed as one).
bool setBooleanRequestLeft(std::span<char> request, std::chrono::milliseconds left);

/// The digest a message ends with (its last four bytes, as they are); 0
/// where it is too short to hold one. An answer carries its request's.
std::uint32_t booleanMessageDigest(std::string_view message);

/// The request `data` holds; none when it is not one: its digest is not
/// that of its bytes, or they do not read back whole (a count larger than
/// the bytes left, a kind or a flag out of range, a number that is not
/// finite, a union of tools naming one past those removed, shapes that
/// cannot be read, or bytes left over).
std::optional<BooleanRequest> decodeBooleanRequest(std::string_view data);

/// An outcome as bytes, the answer to the request whose digest is
/// `request`: that digest, the ending, then, when it has a shape, the volume
/// its checks measured (where they did) and the shape; last the digest of
/// them all, which so seals the request's too.
std::string encodeBooleanAnswer(KernelOutcome const& outcome, std::uint32_t request = 0);

/// What an answer gives: its outcome, and whether the answer was refused
/// (not whole, not sealed, not the answer to the request asked, or not read
/// back as written), whose worker is no longer to be trusted.
struct BooleanAnswer {
  KernelOutcome outcome;
  bool refused = true;
};
/// The answer `data` holds to the request whose digest is `request`, with
/// the volume its checks measured: refused, as a failure, when it holds
/// none, as when its digest is not that of its bytes, it answers another
/// request, or its parts do not read back whole (a shape that cannot be
/// read, bytes left over, an ending that comes with no shape followed by
/// more, a flag out of range, a number that is not finite, a direction not
/// of unit length); memory running out when the shape cannot be read for
/// want of it, a stop when `deadline` has passed before its shape is read
/// (a whole answer to its request, come too late for its result to be read
/// and checked within the budget) or passes while it is read.
BooleanAnswer readBooleanAnswer(std::string_view data, std::uint32_t request,
                                BooleanClock::time_point deadline = BooleanClock::time_point::max());
/// readBooleanAnswer's outcome.
KernelOutcome decodeBooleanAnswer(std::string_view data, std::uint32_t request = 0,
                                  BooleanClock::time_point deadline = BooleanClock::time_point::max());

/// Whether a worker's answer begins as the answer to the request whose
/// digest is `request` would; `answer` holds at least booleanAnswerLead
/// bytes. Read as the answer comes, so that bytes of another (a late rest
/// of an earlier answer) are refused at once, not waited for.
inline constexpr std::size_t booleanAnswerLead = sizeof(std::uint32_t);
bool answersRequest(std::string_view answer, std::uint32_t request);

/// A message between the library and a worker goes with its length before
/// it, in eight bytes, lowest first.
inline constexpr std::size_t booleanHeaderLength = 8;
std::string booleanLengthHeader(std::size_t length);
/// The length a header gives; `header` holds booleanHeaderLength bytes.
std::size_t booleanLengthOf(std::string_view header);

}  // namespace zol::kx::geometrykernel
