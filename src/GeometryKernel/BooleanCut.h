#pragma once
// The boolean operations: the cut (arguments minus tools in one operation of
// the kernel, with the boxes that items which are boxes hand to it instead of
// general solids), the common part and the union of two shapes, and the finite
// solid that stands for a half space in a cut.
//
// A boolean runs on a thread of generation or of the geometry processor that
// nothing else can stop, so each one runs within a time budget, in a worker
// process of the library's own that is killed once the budget is spent (some
// of the kernel's steps never ask whether to go on); the kernel in it is also
// told to stop where it asks. Operations the kernel finishes in milliseconds
// whatever their parts do (boxes, few flat parts) run on the calling thread.
// Operands on which the kernel is known to spin
// (larger than its tolerance can resolve, or with more faces that cross one
// another than it can finish) are refused before it starts. A stopped or
// refused operation is reported and gives a null shape, as a failed one does,
// and so does a result the kernel's checker finds invalid, whose tolerances
// lie far above the distance tolerance, or whose volume the operands'
// volumes rule out: what a boolean gives is checked before anything draws,
// measures or keeps it. A failed, stopped or refused operation is remembered, so
// that asking for it again in the same place (a worker or the calling thread)
// fails at once with the same report; one that ran
// out of memory is not, as the shortage says nothing of its operands. The
// checks before an operation are in OperandSurvey.h, those of its result in
// the gate's list (BooleanChecks.h; a cut's in CutGate.h), the memory of
// failed operations in FailedBooleans.h, one operation as data in
// BooleanRun.h, the workers in BooleanWorkers.h, the limits the checks hold
// operands and results to in BooleanLimits.h.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <Bnd_Box.hxx>
#include <Message_ProgressRange.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_XYZ.hxx>

#include "GeometryKernel/BooleanLimits.h"
#include "GeometryKernel/BooleanRun.h"
#include "GeometryKernel/CutOperands.h"
#include "GeometryKernel/KernelBox.h"
#include "GeometryKernel/NearOrigin.h"
#include "GeometryKernel/ResultLimits.h"
#include "zol/Core/Math/3D/Bounding3D.h"
#include "zol/Core/Math/3D/Matrix3D.h"

namespace zol::kx::geometrykernel {

/// The kernel's box; null for a mirroring placement (a box statement never
/// has one), and, with a report, for lengths the kernel refuses.
TopoDS_Shape makeBox(KernelBox const& box);

/// The time budget of a boolean operation unless a host sets another. A wall
/// is cut by its openings in milliseconds, a facade cut by a thousand openings
/// at once in about ten seconds; an operation that has not finished in six
/// times that is one the kernel is not going to finish.
inline constexpr std::chrono::milliseconds defaultBooleanBudget{60'000};

/// The budget that boolean options take when they are made. It is one
/// setting for the process, like the tolerance record, read by every thread
/// that makes options, so that a host sets it once for all the booleans the
/// library runs for it, in generation and on the processor's workers alike.
/// A negative budget counts as zero: the operation stops at the kernel's first
/// question; std::chrono::milliseconds::max() sets no limit.
std::chrono::milliseconds booleanBudget();
void setBooleanBudget(std::chrono::milliseconds budget);

/// Forgets every boolean operation remembered as stopped by its budget, so
/// that each is tried again when next asked for. A stop says as much of the
/// machine's load when it ran as of the operands (a cut of a second or two
/// on a quiet machine runs out of a budget of ten on a loaded one), so a host
/// that runs for long calls this when the load has passed, or before drawing
/// anew. Operations that failed or were refused are kept: they depend on
/// their operands and on where they ran (in a worker or on the calling
/// thread, which are remembered apart) and would fail again alike.
void forgetBooleanStops();

/// Where the booleans that may run away run: in worker processes (the
/// default), each killed once its operation's budget is spent, or on the
/// calling thread, stopped only where the kernel asks whether to go on (a
/// host that may not start processes). One setting for the process, like the
/// budget; operations the calling thread runs anyway (see cutOptions) stay
/// there either way.
enum class BooleanPlace { workers, callingThread };
BooleanPlace booleanPlace();
void setBooleanPlace(BooleanPlace place);

/// The most worker processes that run booleans at once, one operation each;
/// a caller that finds them all busy waits for one to come free, its budget
/// counting from its call. As many as the machine has cores unless a host
/// sets it, whatever the budgets; at least one. Lowering it ends idle
/// workers beyond it as they come free.
std::size_t mostBooleanWorkers();
void setMostBooleanWorkers(std::size_t most);

/// How long a worker process waits idle for its next operation before it
/// ends on its own: 5 s unless a host sets another, at least 1 s. Workers
/// started after a change wait the new time. A host that waits for all its
/// children (before its exit, say) finds them ended within it.
inline constexpr std::chrono::seconds defaultBooleanWorkerIdleTime{5};
std::chrono::seconds booleanWorkerIdleTime();
void setBooleanWorkerIdleTime(std::chrono::seconds idle);

/// How the kernel runs a boolean operation: two of its operation options,
/// whose defaults are the kernel's own, and the time budget.
struct BooleanOptions {
  /// Distance within which the kernel takes sub-shapes as touching, on top of
  /// their own tolerances.
  double fuzzyValue = 0.0;
  /// Whether the kernel classifies every solid to find inside-out ones first.
  bool checkInverted = true;
  /// Time after which the kernel is told to stop; the process's budget when
  /// the options are made.
  std::chrono::milliseconds budget = booleanBudget();
  /// Whether the operation runs in a worker process killed at the budget
  /// (see runKernelOperation), or on the calling thread, told to stop where
  /// the kernel asks.
  bool apart = true;
  /// The moment the budget is spent, once a call has set it at its start
  /// (cut, cutSolidBySolid, common, fuse), so that the checks of the
  /// operands and the making of the request count against the budget; the
  /// clock's end until then. Once set, it is the one moment every way of a
  /// cut and every cut nested in it (one solid at a time, near the origin)
  /// is handed what is left until, never a budget counted again from a
  /// start of its own.
  BooleanClock::time_point deadline = BooleanClock::time_point::max();
};

/// Runs one operation within the options' budget, which counts from this
/// call: in a worker process (BooleanWorkers.h) that is killed once the
/// budget is spent, whatever the operation does (steps of the kernel that
/// never ask whether to go on, a crash), and checks its shape against the
/// run's limits (resultFault) where it ran: a shape the kernel's checker
/// finds invalid, with a tolerance above the bound, or reaching into what it
/// must not, is a failure. A kernel failure or crash is reported with
/// `failed`, a stop and each failed check with their own texts, a null shape
/// with `null`, each through reportBoolean (so that unlessRemembered
/// remembers it as it ended); each gives a null shape. Every boolean of this
/// module runs through it. With `options.apart` off, with the place set to
/// the calling thread, or where no worker can be had (reported once), the
/// operation runs on the calling thread instead, stopped only where the
/// kernel asks. Where `measure` is given, it is set to what the result's
/// checks measured and read of it on the way (ResultMeasure: its volume
/// alone where the operation ran in a worker, as the worker measured it, so
/// that the result is held to its operands' volumes by one measure
/// wherever it ran).
TopoDS_Shape runKernelOperation(BooleanRun const& run, BooleanOptions const& options, std::string_view failed,
                                std::string_view null, ResultMeasure* measure = nullptr);

/// How many operations runKernelOperation has run, here and in workers,
/// since the process started (what the benches count to show a cut made
/// once).
std::uint64_t kernelOperations();

/// The fuzzy value the library's cuts run with: none, so that the kernel
/// takes parts as touching within their own tolerances alone. It is the
/// library's choice, not the model's: the distance tolerance (1e-6) given as
/// fuzzy value made the kernel's cut of parts whose faces lie a few
/// tolerances apart wrong where its cut without one is right (boxes sharing
/// a face, an opening flush with a wall's end, a door's foot a hair above
/// the wall's, turned and rounded): of 525 such cuts 473 came right with the
/// tolerance as fuzzy value, 507 with none (or 1e-7, which is the same to
/// the kernel). A cut refused with it is tried again with the tolerance as
/// fuzzy value (see cut).
inline constexpr double cutFuzzyValue = 0.0;

/// The options for cutting `tools` from `arguments` with a fuzzy value: the
/// check for inside-out solids runs unless every operand is a box made here,
/// which cannot be inside out (the check costs a classification of every
/// solid). Such a cut of boxes alone also runs on the calling thread, and so
/// does one whose operands hold at most largestFlatFaceCountHere faces, each
/// a plane, and largestFlatEdgeCountHere edges, each a line (a wall and its
/// openings, as extrusions of polygons or as meshes whose faces join into
/// planes), none of different solids lying nearly on each other
/// (nearlyCoplanarFacesMeet, with `fuzzyValue`): the kernel's steps that
/// never ask whether to go on are short for so few flat parts, and the
/// exchange with a worker would cost as much as the cut.
BooleanOptions cutOptions(CutOperands const& arguments, CutOperands const& tools, double fuzzyValue = cutFuzzyValue);

/// The options for the common part or the union of two shapes: the kernel's
/// own, run on the calling thread where the two hold few flat parts, as a
/// cut's operands do (a chain of unions of boxes), none of different solids
/// lying nearly on each other.
BooleanOptions pairOptions(TopoDS_Shape const& first, TopoDS_Shape const& second);

/// Every argument minus every tool, in one operation with the given options.
/// A tool box that reaches beyond a
/// single box argument, with axes along the argument's, is cut down to the
/// part inside the argument first: it removes the same, and the kernel then
/// meets faces lying on faces rather than edges crossing them, which costs it
/// about half as much (openings are commonly modelled thicker than their
/// wall). A failure of the kernel (an exception, or errors it reports), a
/// null result, an operand larger than largestBooleanOperand, an operation
/// stopped by its budget, and an empty result where the tools' box does not
/// hold the arguments' box (so they cannot have removed everything) are
/// reported and give a null shape, as do operands beyond
/// largestLooseFaceCount or largestOverlappingFacePairs (counting every pair
/// of overlapping faces outside closed solids, shared corner or not), a
/// result the kernel's checker finds invalid or whose tolerances exceed
/// largestResultTolerance times the distance tolerance (or what the operands
/// held), a result whose volume the operands rule out (cutVolumeRuledOut),
/// and a result that keeps a point a tool takes from an argument or lacks
/// one the tools leave of it (cutWitnesses). The cut is made as candidates,
/// one way after another, each handed what is left until the one deadline
/// the call set (BooleanOptions::deadline), which every cut nested in this
/// one counts to as well, and every
/// candidate, whichever way made it, passes one gate (cutResultPasses: every
/// check above, against the cut's operands as given, at the tolerance bound
/// of the cut as asked, never of the fuzzy value a way ran with; a face on
/// the boundary of pieces of one prism merged, as the merged prism's or a
/// side of one cut down from it, is told to lie on their boundary together
/// as a face on one tool's face lies on that tool's); the first
/// that passes is the cut, and only when none does is the first refusal
/// reported. The ways, in order: the prism tools that are pieces of one
/// prism merged into it (mergedPrisms: an opening given as two prisms whose
/// caps of many sides lie on each other costs the kernel about twice what
/// the one prism does) and cut down to the arguments' span along their axes
/// (prismsWithinArguments: an opening deeper than its wall costs the kernel
/// several times what one whose caps lie on the wall's faces does), punched
/// through without the kernel; the merged and cut-down prisms cut by the
/// kernel (on the calling thread where they are few flat parts with the
/// arguments, see cutOptions), neither refusal of the prisms reported where
/// a later way is tried; the tools as given; where a coordinate of the
/// arguments lies farther than nearOriginReach from the origin, every way
/// with all the operands moved near it together and exactly, once
/// (nearOriginMove of the arguments' box centre), each candidate judged
/// there, what passed moved back and drawn where the kernel's checker
/// passes it where it lies; where every way was refused there, none is
/// tried far away again (it would hand the kernel what the gate refused
/// near the origin, computed no better), and they are tried far away only
/// where a candidate passed near the origin and failed the checker moved
/// back; where the arguments hold several solids and
/// nothing outside them (touching parts of one mesh), each solid cut alone by all the tools
/// (cutSolidBySolid, each tried every way), the whole a candidate like any
/// other; with no fuzzy value; with the tools' faces that lie a few
/// tolerances from the arguments' moved out past them (tried before the
/// kernel is handed the prisms or the tools as given where the tools open
/// the arguments' faces flush, flushMouths, its refusal then unreported
/// where a later way is tried); with the distance
/// tolerance as fuzzy value; last with a hundred times it, whose result
/// must also keep the operands' thin parts (fins, webs, slivers and gaps
/// thinner than ten times that value) as they are. A way that hands the
/// kernel what an earlier one did is passed over, and where the whole's
/// operands were refused before the kernel ran, so is every way that hands
/// it the same arguments. Without arguments or tools: a null shape, no
/// report. An operation that failed, was refused or stopped is remembered
/// for the process (a stop for budgets up to the one it ran under, until
/// forgetBooleanStops): asked again with the same operands and options, to
/// run in the same place, it fails at once with the same report. Memory running out inside the
/// kernel is reported as a failure but not remembered.
TopoDS_Shape cut(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options);

/// The solids of the arguments cut one at a time, each by all the tools, as
/// cut makes the cut where that of the whole is refused every way: a solid
/// the tools' boxes do not reach is kept as it is, and one held wholly
/// inside another is left out, as the other holds it (cut together, the
/// two make one), and so is one inside another touching its boundary, which
/// it shares material with (a part resting on its holder's floor: a corner
/// of it, or a point deep inside it, inside the other deeper than the
/// tolerance bound of a result of them; no corner of it outside the other,
/// no edge of either crossing a face of the other). Cut apart, solids that
/// cross each other's surface each keep their own material, where the cut
/// of the whole counts what they share once: the two ways then differ by
/// what the solids share. Every solid's cut counts to one deadline, set
/// by this call (or by the call that runs it), and so do its walks: past it
/// the cut is reported stopped. Null where the arguments are not several
/// solids and nothing else, unreported, or where a solid's cut is refused
/// every way, reported; not remembered.
TopoDS_Shape cutSolidBySolid(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options);

/// Whether a result the kernel made of `arguments` less `tools` with the
/// fuzzy value `fuzzyValue` passes the gate every candidate of cut passes,
/// whichever try made it: the kernel's checker, the tolerance bound of the
/// cut as asked (never of `fuzzyValue`), what it reaches into, its volume,
/// its solids, the points a right cut keeps and leaves out, and, made at a
/// fuzzy value, the operands' thin parts as they are. Judged where cut
/// judges what it makes: where a coordinate of the arguments lies farther
/// than nearOriginReach from the origin, against the operands moved near
/// it with the result, together and exactly (far away the kernel's
/// classifier, which the gate asks of curved solids, misplaces points a few
/// hundredths of a millimetre inside a face), and the result as given must
/// pass the kernel's checker where it lies too; nearer, as given. Refused,
/// it is reported as cut reports it; it is not mended (a run mends its
/// own).
bool cutResultPasses(CutOperands const& arguments, CutOperands const& tools, TopoDS_Shape const& result,
                     double fuzzyValue);

/// Whether a result of `volume` is one the cut's operands rule out: more
/// than the arguments' solids hold together, or, for one argument, less than
/// the least its solids fill less all the tools' solids hold (for one tool,
/// also more than the union of their boxes holds beside the least the tool's
/// solids fill), or more than the arguments' solids hold less the least the
/// tools must take of them: of each solid of an argument bounded by planes
/// (or a box made here), the most any one tool's solid must take, its volume
/// less all of its box in that solid's own frame (the solid's largest face
/// and an edge of it) outside the solid's box there, and less all of that
/// box the solid does not fill (so a round window poking a hair past a
/// turned wall's head takes most of what it holds), each within its slack.
/// An operand of several solids counts
/// their sum, and as the least they fill, the sum less what the boxes of each
/// two share. False when an operand has faces outside solids or a solid
/// without positive volume, which set no bounds.
bool cutVolumeRuledOut(CutOperands const& arguments, CutOperands const& tools, double fuzzyValue, double volume);

/// Whether cut(arguments, tools, options) would fail at once as remembered.
bool cutIsRemembered(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options);

/// The common part and the union of two shapes. A failure of the kernel is
/// reported with `failed`, a null result with `null`; refused operands, an
/// operation stopped by its budget and a result whose volume the operands
/// rule out are reported as in the cut. Each gives a null shape, and is
/// remembered as in the cut. When both operands are one solid of positive
/// volume, the common part must be no larger than either of them or than the
/// common part of their boxes, and no smaller than what they must share to
/// fit together in the union of their boxes, nor without volume where the
/// first's centre of mass lies inside both (the bounds from above and the
/// volume that counts as none within a slack that scales with the smaller
/// operand, so that a small common part is told from none); the union no
/// smaller than either, and no larger than both together or the union of
/// their boxes.
TopoDS_Shape common(TopoDS_Shape const& first, TopoDS_Shape const& second, BooleanOptions const& options,
                    std::string_view failed, std::string_view null);
TopoDS_Shape fuse(TopoDS_Shape const& first, TopoDS_Shape const& second, BooleanOptions const& options,
                  std::string_view failed, std::string_view null);

/// The finite solid that stands for a plane half space when cutting an item
/// with the box `box`: the part of the half space over the box, with a margin
/// of 1000 point tolerances. `material` lies in the plane, its z axis pointing
/// into the half space. Null when nothing of the box lies in the half space,
/// and, with a report, when the box does not hold finite coordinates or the
/// kernel fails.
TopoDS_Shape limitedHalfSpaceSolid(zol::math::_3d::Extent const& box, zol::math::_3d::Matrix const& material);

}  // namespace zol::kx::geometrykernel
