#include "GeometryKernel/BooleanChecks.h"
#include "GeometryKernel/BooleanRun.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <sstream>

#include <BOPAlgo_BOP.hxx>
#include <TopoDS.hxx>
#include <TopTools_MapOfShape.hxx>
#include <Precision.hxx>
#include <Bnd_Box.hxx>
#include <BRepLib.hxx>
#include <BRepBndLib.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BinTools.hxx>
#include <BinTools_FormatVersion.hxx>
#include <BinTools_ShapeSet.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Message_ProgressRange.hxx>
#include <Standard_Failure.hxx>
#include <Standard_OutOfMemory.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopTools_ListOfShape.hxx>
#include <BRep_CurveRepresentation.hxx>
#include <BRep_ListIteratorOfListOfCurveRepresentation.hxx>
#include <BRep_CurveOn2Surfaces.hxx>
#include <BRep_ListIteratorOfListOfPointRepresentation.hxx>
#include <BRep_PointRepresentation.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_TFace.hxx>
#include <BRep_TVertex.hxx>
#include <Geom2d_Conic.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_OffsetCurve.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_Conic.hxx>
#include <Geom_ElementarySurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_BezierCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Hyperbola.hxx>
#include <Geom2d_Parabola.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Hyperbola.hxx>
#include <Geom_Parabola.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <BRep_CurveOnClosedSurface.hxx>
#include <BRep_CurveOnSurface.hxx>
#include <BRep_GCurve.hxx>
#include <BRep_PointOnSurface.hxx>
#include <Poly_Polygon2D.hxx>
#include <Poly_Polygon3D.hxx>
#include <Poly_PolygonOnTriangulation.hxx>
#include <Poly_Triangulation.hxx>
#include <unordered_set>
#include <TopLoc_Datum3D.hxx>
#include <gp.hxx>
#include <type_traits>
#include <unordered_map>
#include <zlib.h>

#include <pthread.h>

#include "GeometryKernel/BooleanLimits.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "GeometryKernel/OperandFaces.h"
#include "GeometryKernel/ResultMending.h"
#include "GeometryKernel/WritableCopy.h"
#include "zol/Core/Math/Epsilon.h"

// The switch of the kinds of operation only tests ask for: a program lets
// them run by defining it (the test programs do, BooleanTestKinds.h, which is
// not installed); the library only refers to it, weakly, and exports nothing
// for it, so that elsewhere no program, plugin or host can reach them.
extern "C" __attribute__((weak)) int ifckx_boolean_test_kinds_allowed;

namespace zol::kx::geometrykernel {

bool booleanTestKindsAllowed() {
  int* const allowed = &ifckx_boolean_test_kinds_allowed;
  return allowed && __atomic_load_n(allowed, __ATOMIC_RELAXED) != 0;
}

BooleanClock::time_point deadlineAfter(std::chrono::milliseconds budget) {
  BooleanClock::time_point const now = BooleanClock::now();
  if (budget >= std::chrono::duration_cast<std::chrono::milliseconds>(BooleanClock::time_point::max() - now))
    return BooleanClock::time_point::max();
  return now + std::max(budget, std::chrono::milliseconds(0));
}

namespace {

/// Tells the kernel to stop once the budget is spent. The kernel asks from
/// any of its threads, so the answer is kept in an atomic.
class BudgetIndicator : public Message_ProgressIndicator {
public:
  explicit BudgetIndicator(BooleanClock::time_point deadline) : m_deadline(deadline) {}

  bool ranOut() const { return m_ranOut.load(std::memory_order_relaxed); }

  /// Counts the kernel's silence from now: the operation starts.
  void started() { m_asked.store(BooleanClock::now().time_since_epoch().count(), std::memory_order_relaxed); }

  /// The longest the kernel went without asking since started(), up to now
  /// (its steps after its last question included): what the calling thread
  /// could not stop it within.
  BooleanClock::duration longestSilence() {
    note(BooleanClock::now());
    return BooleanClock::duration(m_longest.load(std::memory_order_relaxed));
  }

protected:
  Standard_Boolean UserBreak() override {
    BooleanClock::time_point const now = BooleanClock::now();
    note(now);
    if (ranOut()) return Standard_True;
    if (now < m_deadline) return Standard_False;
    m_ranOut.store(true, std::memory_order_relaxed);
    return Standard_True;
  }
  void Show(Message_ProgressScope const&, Standard_Boolean) override {}

private:
  void note(BooleanClock::time_point now) {
    BooleanClock::rep const at = now.time_since_epoch().count();
    BooleanClock::rep const silence = at - m_asked.exchange(at, std::memory_order_relaxed);
    BooleanClock::rep longest = m_longest.load(std::memory_order_relaxed);
    while (silence > longest && !m_longest.compare_exchange_weak(longest, silence, std::memory_order_relaxed)) {
    }
  }

  BooleanClock::time_point const m_deadline;
  std::atomic<bool> m_ranOut{false};
  std::atomic<BooleanClock::rep> m_asked{0}, m_longest{0};
};

/// The kernel's boolean of the arguments and the tools: for a common part
/// or a union, of the first of each.
TopoDS_Shape kernelBoolean(BOPAlgo_Operation kind, BooleanRun const& run, bool writable,
                           Message_ProgressRange const& range) {
  if (run.arguments.empty() || run.tools.empty()) return {};
  BOPAlgo_BOP operation;
  operation.SetOperation(kind);
  operation.SetNonDestructive(!writable);
  // Only the result is read, not which part of it came of which operand's.
  operation.SetToFillHistory(false);
  operation.SetFuzzyValue(run.fuzzyValue);
  operation.SetCheckInverted(run.checkInverted);
  if (kind == BOPAlgo_CUT) {
    for (auto const& shape : run.arguments) operation.AddArgument(shape);
    for (auto const& shape : run.tools) operation.AddTool(shape);
  } else {
    operation.AddArgument(run.arguments.front());
    operation.AddTool(run.tools.front());
  }
  operation.Perform(range);
  // Errors the kernel reports leave no result: the null shape is reported.
  if (operation.HasErrors()) return {};
  return operation.Shape();
}

/// The kernel's operation itself, told to stop through `range`, writing
/// into the operands where `writable`.
TopoDS_Shape kernelShape(BooleanRun const& run, bool writable, Message_ProgressRange const& range) {
  switch (run.kind) {
    case BooleanKind::cut:
      return kernelBoolean(BOPAlgo_CUT, run, writable, range);
    case BooleanKind::common:
      return kernelBoolean(BOPAlgo_COMMON, run, writable, range);
    case BooleanKind::fuse:
      return kernelBoolean(BOPAlgo_FUSE, run, writable, range);
    default:
      break;
  }
  if (!booleanTestKindsAllowed()) throw Standard_Failure("a kind of operation only tests ask for");
  switch (run.kind) {
    case BooleanKind::giveFirstForTest:
      return run.arguments.empty() ? TopoDS_Shape() : run.arguments.front();
    case BooleanKind::spinForTest: {
      // Named so that a test's host tells a worker that runs it from one
      // that starts.
      ::pthread_setname_np(::pthread_self(), "ifckx-spinning");
      volatile bool forever = true;
      while (forever) {
      }
      return {};
    }
    case BooleanKind::crashForTest:
      std::abort();
    case BooleanKind::throwForTest:
      throw Standard_Failure("a kernel failure asked for by a test");
    default:
      break;
  }
  return {};
}

/// The run with operands of its own: every shape of its operands and limits
/// copied together (WritableCopies), so that a part two of them share (an
/// operand the limits name again, a face a tool shares with an argument)
/// stays one part; none where they cannot be copied. `copies` tells what
/// each copy was made of.
std::optional<BooleanRun> writableRun(BooleanRun const& run, WritableCopies& copies) {
  try {
    BooleanRun own = run;
    own.ownOperands = true;
    for (auto* group : {&own.arguments, &own.tools, &own.limits.operands, &own.limits.removed})
      for (auto& shape : *group) shape = copies(shape);
    for (auto& made : own.limits.unions) made.shape = copies(made.shape);
    return own;
  } catch (Standard_Failure const&) {
    return std::nullopt;
  }
}

/// Whether the operands hold at most `most` faces together.
bool fewFaces(BooleanRun const& run, std::size_t most) {
  std::size_t faces = 0;
  for (auto const* group : {&run.arguments, &run.tools})
    for (auto const& shape : *group)
      for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next())
        if (++faces > most) return false;
  return true;
}

/// Stores, on each edge of every plane face of one side's operands whose box
/// meets the box of the other side's, its curve on the plane. In its
/// non-destructive mode the kernel writes nothing into its operands, so it
/// projects an edge onto a plane again at every look that finds no such
/// curve stored (splitting faces, finding their parameter bounds, searching
/// where edges touch faces): for a wall and an opening of 128 sides, most of
/// its work. Faces that meet nothing of the other side the kernel hardly
/// looks at, and a large mesh of which an opening meets a few faces would pay
/// for all of them.
void storeCurvesOnPlanes(BooleanRun const& run) {
  struct PlaneFace {
    TopoDS_Face face;
    Bnd_Box box;
  };
  auto const planeFaces = [](std::vector<TopoDS_Shape> const& side, Bnd_Box& around) {
    std::vector<PlaneFace> faces;
    TopTools_MapOfShape met;
    for (auto const& shape : side)
      for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next()) {
        TopoDS_Face const& part = TopoDS::Face(face.Current());
        if (!met.Add(part)) continue;
        Bnd_Box box;
        BRepBndLib::Add(part, box, false);
        around.Add(box);
        if (BRepAdaptor_Surface(part, false).GetType() == GeomAbs_Plane) faces.push_back({part, box});
      }
    return faces;
  };
  Bnd_Box argumentsBox, toolsBox;
  std::vector<PlaneFace> const arguments = planeFaces(run.arguments, argumentsBox);
  std::vector<PlaneFace> const tools = planeFaces(run.tools, toolsBox);
  double const gap = std::max(run.fuzzyValue, 0.0) + Precision::Confusion();
  argumentsBox.Enlarge(gap);
  toolsBox.Enlarge(gap);
  auto const store = [](std::vector<PlaneFace> const& faces, Bnd_Box const& other) {
    for (auto const& [face, box] : faces) {
      if (box.IsVoid() || other.IsOut(box)) continue;
      TopTools_ListOfShape edges;
      for (TopExp_Explorer edge(face, TopAbs_EDGE); edge.More(); edge.Next()) edges.Append(edge.Current());
      BRepLib::BuildPCurveForEdgesOnPlane(edges, face);
    }
  };
  store(arguments, toolsBox);
  store(tools, argumentsBox);
}

/// The ending of an operation whose result the checks found `fault` in.
KernelEnding endingOf(ResultFault fault) {
  switch (fault) {
    case ResultFault::none: break;
    case ResultFault::invalid: return KernelEnding::invalid;
    case ResultFault::looseTolerance: return KernelEnding::looseTolerance;
    case ResultFault::insideRemoved: return KernelEnding::insideRemoved;
    case ResultFault::voidReachesSurface: return KernelEnding::voidReachesSurface;
    case ResultFault::undrawableFace: return KernelEnding::undrawableFace;
  }
  return KernelEnding::done;
}

}  // namespace

KernelOutcome performBoolean(BooleanRun const& given, BooleanClock::time_point deadline) {
  // The kernel's steps that never ask whether to go on (splitting a solid's
  // shells into blocks: a minute and more on a mesh wall of thousands of
  // triangles) run to their end whatever the budget. An operation is not
  // begun once its budget is spent, nor where what is left of it is shorter
  // than the longest silence of the kernel the operations before it in the
  // same call showed (kernelSilence): on these operands the kernel was seen
  // to run that long unstoppable, and begun, it would end past its budget
  // by as much.
  if (deadline != BooleanClock::time_point::max() &&
      BooleanClock::now() + kernelSilence() >= deadline)
    return KernelOutcome{KernelEnding::stopped, {}};
  Handle(BudgetIndicator) const indicator = new BudgetIndicator(deadline);
  // Writing into the operands pays for a cut of few parts, all of which the
  // kernel reads (a wall and its openings); on a large operand of which it
  // meets a few faces (a mesh cut by one opening) the kernel's preparing
  // every edge and the copy cost more than its non-destructive mode does,
  // and so they did for a chain of unions of boxes (a fifth more).
  bool const cut = given.kind == BooleanKind::cut;
  bool const few = cut && fewFaces(given, largestWritableFaceCount);
  // Operands of the operation's own (a worker's) are copied too, so that
  // what the kernel writes can be told from the faces copied.
  WritableCopies copies;
  std::optional<BooleanRun> const copied = few ? writableRun(given, copies) : std::nullopt;
  BooleanRun const& run = copied ? *copied : given;
  bool const writable = few && run.ownOperands;
  KernelOutcome outcome;
  // The checks before and after the kernel walk under its deadline too.
  WalkDeadline const walks(deadline);
  try {
    // What the kernel may write of the operands' faces: their copies' state
    // is read from the faces copied, which nothing writes into.
    std::optional<OperandFaces> const before =
        copied ? std::optional<OperandFaces>(std::in_place, run.limits.operands, copies) : std::nullopt;
    // Larger operands of the operation's own (a worker's) are given the
    // curves of the edges the kernel looks at before it runs without writing
    // into them; where it writes, it stores them itself, on every edge.
    if (cut && run.ownOperands && !writable) storeCurvesOnPlanes(run);
    // The checks of one run's result, `result.shape` the kernel's answer to
    // `checkedRun`, whose operands the kernel wrote into where `wrote`, the
    // faces as they were told by `faces` where given: `result` is left with
    // the shape as it passed (mended where it was) and what was measured.
    auto const checked = [&](BooleanRun const& checkedRun, OperandFaces const* faces, bool wrote,
                             KernelOutcome& result) {
      result.measure.readSolids = cut;
      // Operands written into without copies (where they could not be
      // copied) leave no face taken as it was.
      auto const fault = [&] {
        if (faces) return resultFault(result.shape, checkedRun.limits, *faces, &result.measure);
        if (wrote) return resultFault(result.shape, checkedRun.limits, TopTools_IndexedMapOfShape(), &result.measure);
        return resultFault(result.shape, checkedRun.limits, &result.measure);
      };
      // A result the checker refuses for edges and vertices whose tolerances
      // do not cover what they hold, or refused for tolerances above the
      // bound, is mended (mendedTolerances: those tolerances set to what the
      // parts hold, on a copy) and checked again as it was, the faces the
      // checks spared spared again where nothing of them changed.
      auto const mended = [&](ResultFault found) {
        if (found != ResultFault::invalid && found != ResultFault::looseTolerance) return found;
        TopTools_IndexedMapOfShape given;
        if (!faces && !wrote)
          for (auto const& operand : checkedRun.limits.operands) TopExp::MapShapes(operand, TopAbs_FACE, given);
        auto const spared = [&](TopoDS_Shape const& face) {
          if (faces) return faces->keptAsItWas(face);
          return !wrote && given.Contains(face);
        };
        std::optional<MendedResult> mending = mendedTolerances(result.shape, checkedRun.limits.toleranceBound, spared);
        if (!mending) return found;
        ResultMeasure measure;
        measure.readSolids = cut;
        // A void the mended result is found to reach its solid's surface with
        // is what is wrong with it, whatever the first look found.
        if (ResultFault const again = resultFault(mending->shape, checkedRun.limits, mending->spared, &measure);
            again != ResultFault::none)
          return again == ResultFault::voidReachesSurface ? again : found;
        result.shape = std::move(mending->shape);
        result.measure = std::move(measure);
        return ResultFault::none;
      };
      return mended(fault());
    };
    // The kernel's silences are counted from its start, so that the steps
    // before its first question count.
    indicator->started();
    outcome.shape = kernelShape(run, writable, indicator->Start());
    noteKernelSilence(indicator->longestSilence());
    outcome.ending = KernelEnding::done;
    if (!indicator->ranOut()) outcome.ending = endingOf(checked(run, before ? &*before : nullptr, writable, outcome));
    // Writing into its operands, the kernel decides otherwise than it does
    // without, where faces of the operands lie a rounding apart (a niche
    // ending at the contact of two layers, a door along a stair's riser):
    // it may leave the tool uncut, keep a tolerance as wide as a face or
    // give a face its checker refuses, where its non-destructive run on the
    // same operands is right. A result so refused is made again from the
    // operands as given, untouched by the first run, in the non-destructive
    // mode, and checked alike; where that is refused too, the first refusal
    // stands. A right result of the first run is never run again.
    if (copied && writable && outcome.ending != KernelEnding::done && !indicator->ranOut()) {
      deadlineStep();
      KernelOutcome again;
      if (BooleanClock::now() + kernelSilence() >= deadline) throw DeadlinePassed{};
      indicator->started();
      again.shape = kernelShape(given, false, indicator->Start());
      noteKernelSilence(indicator->longestSilence());
      again.ending = KernelEnding::done;
      if (!indicator->ranOut() && checked(given, nullptr, false, again) == ResultFault::none)
        outcome = std::move(again);
    }
  } catch (DeadlinePassed const&) {
    outcome.ending = KernelEnding::stopped;
  } catch (Standard_OutOfMemory const&) {
    // The kernel's own word for memory running out.
    outcome.ending = KernelEnding::exhausted;
  } catch (Standard_Failure const&) {
    outcome.ending = KernelEnding::failed;
  } catch (std::exception const&) {
    // Memory running out (std::bad_alloc) inside the kernel, or another
    // exception of the standard library: the operation is given up like a
    // failed one, and the caller keeps its operands.
    outcome.ending = KernelEnding::exhausted;
  }
  // A stopped operation may fail on its way out; the stop is what happened.
  if (indicator->ranOut()) outcome.ending = KernelEnding::stopped;
  if (outcome.ending != KernelEnding::done) {
    outcome.shape.Nullify();
    outcome.measure = {};
  }
  return outcome;
}

ToleranceRecord currentToleranceRecord() {
  auto const& record = zol::math::Epsilon::current();
  return {record.distance(), record.angle(), record.point()};
}

// --- Bytes ------------------------------------------------------------------------------

std::string booleanLengthHeader(std::size_t length) {
  std::string header(booleanHeaderLength, '\0');
  for (std::size_t i = 0; i < booleanHeaderLength; ++i) header[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  return header;
}

std::size_t booleanLengthOf(std::string_view header) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < booleanHeaderLength; ++i)
    length |= static_cast<std::size_t>(static_cast<unsigned char>(header[i])) << (8 * i);
  return length;
}

namespace {

// Both ends are builds of one library on one machine: numbers travel as
// their bytes.
static_assert(std::is_trivially_copyable_v<Bnd_Box>);
template <typename T>
void put(std::string& out, T const& value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

/// Reads values off the front of a message; fails once it runs short.
class Reader {
public:
  explicit Reader(std::string_view data) : m_data(data) {}
  template <typename T>
  bool get(T& value) {
    if (m_data.size() < sizeof(T)) return false;
    std::memcpy(&value, m_data.data(), sizeof(T));
    m_data.remove_prefix(sizeof(T));
    return true;
  }
  std::string_view rest() const { return m_data; }

private:
  std::string_view m_data;
};

/// Every message between the library and a worker ends with a digest of
/// all its bytes before it: zlib's CRC-32, which finds every change of up to
/// 32 bits in a row and misses another change once in 2^32. Both ends are
/// one build, so what the digest finds is a worker that wrote otherwise than
/// it meant to (its memory written over, say), and such a message is read
/// as no message at all.
using Digest = std::uint32_t;

Digest digestOf(std::string_view bytes) {
  return static_cast<Digest>(crc32_z(0, reinterpret_cast<Bytef const*>(bytes.data()), bytes.size()));
}

void seal(std::string& message) { put(message, digestOf(message)); }

/// The bytes a message holds before its digest; none where it is too short
/// to hold one or the digest is not theirs.
std::optional<std::string_view> opened(std::string_view message) {
  if (message.size() < sizeof(Digest)) return std::nullopt;
  std::string_view const body = message.substr(0, message.size() - sizeof(Digest));
  Digest written = 0;
  std::memcpy(&written, message.data() + body.size(), sizeof written);
  if (written != digestOf(body)) return std::nullopt;
  return body;
}

/// How many bytes a stream below moves between two looks at the clock.
constexpr std::size_t bytesBetweenLooks = 1 << 18;

/// An output stream's buffer that appends to a string and gives up once
/// `deadline` passes, so that writing a large shape stops with its budget.
class TimedOutput : public std::streambuf {
public:
  TimedOutput(std::string& out, BooleanClock::time_point deadline) : m_out(out), m_deadline(deadline) {
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
  }

protected:
  int_type overflow(int_type c) override {
    flush();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override {
    flush();
    return 0;
  }

private:
  void flush() {
    m_out.append(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    if (m_deadline != BooleanClock::time_point::max() && BooleanClock::now() >= m_deadline) throw DeadlinePassed{};
  }

  std::string& m_out;
  BooleanClock::time_point const m_deadline;
  std::vector<char> m_buffer = std::vector<char>(bytesBetweenLooks);
};

/// An input stream's buffer over bytes held elsewhere, handed out a part at
/// a time, that gives up once `deadline` passes.
class TimedInput : public std::streambuf {
public:
  TimedInput(std::string_view data, BooleanClock::time_point deadline)
      : m_begin(const_cast<char*>(data.data())), m_end(m_begin + data.size()), m_deadline(deadline) {
    showFrom(m_begin);
  }

protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (egptr() == m_end) return traits_type::eof();
    if (m_deadline != BooleanClock::time_point::max() && BooleanClock::now() >= m_deadline) throw DeadlinePassed{};
    showFrom(egptr());
    return traits_type::to_int_type(*gptr());
  }
  pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode) override {
    char* const from = direction == std::ios_base::beg ? m_begin : direction == std::ios_base::end ? m_end : gptr();
    return seekpos(pos_type(from - m_begin + offset), std::ios_base::in);
  }
  pos_type seekpos(pos_type position, std::ios_base::openmode) override {
    if (position < 0 || position > m_end - m_begin) return pos_type(off_type(-1));
    showFrom(m_begin + static_cast<std::ptrdiff_t>(position));
    return position;
  }

private:
  void showFrom(char* at) {
    setg(m_begin, at, std::min(m_end, at + static_cast<std::ptrdiff_t>(bytesBetweenLooks)));
  }

  char* const m_begin;
  char* const m_end;
  BooleanClock::time_point const m_deadline;
};

/// The shapes of a run, in one set of the kernel's binary form so that a part
/// two of them share (an operand the limits name again, a tool's face) stays
/// one part when read: the checks tell an operand's face kept as it was by
/// that.
using ShapeGroups = std::vector<std::vector<TopoDS_Shape> const*>;

/// The numbers of a shape's parts that the kernel's binary form gives back
/// otherwise than they were: it writes the directions of planes, lines,
/// circles and the curves of edges on faces as their coordinates and reads
/// them back through the constructors of directions, which normalise them
/// again, moving their last bits; and it reads a shape's flags as it builds
/// the shape anew (a face's mark that it was checked, say). Operands so read
/// in a worker were not the calling thread's, and the kernel, deciding
/// touching parts within tolerances a rounding wide, at times cut them
/// otherwise there (a stair wall's mesh less a door along its riser,
/// turned, moved far and rounded, drawn with volumes 3e-7 apart). So
/// after the set the exact bytes of each
/// such axis and the flags follow, for each shape of the set in its order,
/// and a shape read is given them back: both ends are one build, and the
/// axes are plain numbers, copied as they are. A curve or surface of
/// another kind (a B-spline's poles, read as they were written) has nothing
/// to give back.
namespace exact {

static_assert(std::is_trivially_copyable_v<gp_Ax1> && std::is_trivially_copyable_v<gp_Ax2> &&
              std::is_trivially_copyable_v<gp_Ax3> && std::is_trivially_copyable_v<gp_Ax2d> &&
              std::is_trivially_copyable_v<gp_Ax22d>);

/// What follows a part's tag: the axis of a line, a circle or another conic
/// in space, of a plane or another elementary surface, of a line or a conic
/// on a face; the curve or surface it is made on (a trimmed or offset
/// one's basis); or nothing. The tag alone tells how many bytes follow, so
/// a part read otherwise than written is read past.
enum Tag : std::uint8_t { none = 0, basis = 1, line = 2, conic = 3, elementary = 4, line2d = 5, conic2d = 6 };

/// How deep a curve or surface is made on others: the kernel makes a
/// trimmed or offset part on its basis's basis, so a few levels at most.
constexpr int deepest = 8;

template <typename T>
void putBytes(std::ostream& out, T const& value) {
  out.write(reinterpret_cast<char const*>(&value), sizeof value);
}

template <typename T>
bool getBytes(std::istream& in, T& value) {
  char bytes[sizeof(T)];
  if (!in.read(bytes, sizeof bytes)) return false;
  std::memcpy(&value, bytes, sizeof bytes);
  return true;
}

template <typename Axis>
void putAxis(std::ostream& out, Tag tag, Axis const& axis) {
  putBytes(out, static_cast<std::uint8_t>(tag));
  putBytes(out, axis);
}

void putTag(std::ostream& out, Tag tag) { putBytes(out, static_cast<std::uint8_t>(tag)); }

/// What each kind of part (a curve in space, a curve on a face, a surface)
/// is read as: its plain kinds, whose axes follow their tags, and the trimmed
/// and offset ones, made on a basis.
template <typename Part>
struct Kinds;
template <>
struct Kinds<Geom_Curve> {
  using Straight = Geom_Line;
  using Round = Geom_Conic;
  using Trimmed = Geom_TrimmedCurve;
  using Offset = Geom_OffsetCurve;
  static constexpr Tag straight = line, round = conic;
  static Geom_Curve* basis(auto const& made) { return made.BasisCurve().get(); }
};
template <>
struct Kinds<Geom2d_Curve> {
  using Straight = Geom2d_Line;
  using Round = Geom2d_Conic;
  using Trimmed = Geom2d_TrimmedCurve;
  using Offset = Geom2d_OffsetCurve;
  static constexpr Tag straight = line2d, round = conic2d;
  static Geom2d_Curve* basis(auto const& made) { return made.BasisCurve().get(); }
};
template <>
struct Kinds<Geom_Surface> {
  // A plane, a cylinder, a cone, a sphere or a torus: one kind of axes.
  using Straight = Geom_ElementarySurface;
  using Round = void;
  using Trimmed = Geom_RectangularTrimmedSurface;
  using Offset = Geom_OffsetSurface;
  static constexpr Tag straight = elementary;
  static Geom_Surface* basis(auto const& made) { return made.BasisSurface().get(); }
};

/// `Kind`, const where `Part` is.
template <typename Part, typename Kind>
using AsConst = std::conditional_t<std::is_const_v<Part>, Kind const, Kind>;

/// The basis a trimmed or offset curve or surface is made on; none for
/// another part.
template <typename Part>
Part* basisOf(Part* part) {
  using Of = Kinds<std::remove_const_t<Part>>;
  if (auto* trimmed = dynamic_cast<AsConst<Part, typename Of::Trimmed>*>(part)) return Of::basis(*trimmed);
  if (auto* offset = dynamic_cast<AsConst<Part, typename Of::Offset>*>(part)) return Of::basis(*offset);
  return nullptr;
}

/// The tags and axes of a curve or surface and of the parts it is made on.
template <typename Part>
void putPart(std::ostream& out, Part const* part) {
  using Of = Kinds<Part>;
  for (int depth = 0;; ++depth) {
    if (auto const* straight = dynamic_cast<typename Of::Straight const*>(part))
      return putAxis(out, Of::straight, straight->Position());
    if constexpr (!std::is_void_v<typename Of::Round>)
      if (auto const* round = dynamic_cast<typename Of::Round const*>(part))
        return putAxis(out, Of::round, round->Position());
    part = depth < deepest ? basisOf(part) : nullptr;
    if (!part) return putTag(out, none);
    putTag(out, basis);
  }
}

/// Whether the numbers of a direction are finite and of unit length within
/// rounding: the kernel's directions are normalised as they are made, and
/// one read as bytes that is not was not written so.
bool unit(double x, double y, double z = 0.0) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
  return std::abs(x * x + y * y + z * z - 1.0) <= 1e-12;
}
bool unit(gp_Dir const& d) { return unit(d.X(), d.Y(), d.Z()); }
bool unit(gp_Dir2d const& d) { return unit(d.X(), d.Y()); }

/// Whether two unit directions are square to each other within rounding.
bool square(double dot) { return std::abs(dot) <= 1e-12; }

bool finite(gp_Pnt const& p) { return std::isfinite(p.X()) && std::isfinite(p.Y()) && std::isfinite(p.Z()); }
bool finite(gp_Pnt2d const& p) { return std::isfinite(p.X()) && std::isfinite(p.Y()); }

/// Whether an axis read as bytes is one the kernel makes: a finite origin
/// and unit directions, square to each other where it has several.
bool wellMade(gp_Ax1 const& a) { return finite(a.Location()) && unit(a.Direction()); }
bool wellMade(gp_Ax2d const& a) { return finite(a.Location()) && unit(a.Direction()); }
bool wellMade(gp_Ax2 const& a) {
  return finite(a.Location()) && unit(a.Direction()) && unit(a.XDirection()) && unit(a.YDirection()) &&
         square(a.Direction().Dot(a.XDirection())) && square(a.Direction().Dot(a.YDirection())) &&
         square(a.XDirection().Dot(a.YDirection()));
}
bool wellMade(gp_Ax3 const& a) {
  return finite(a.Location()) && unit(a.Direction()) && unit(a.XDirection()) && unit(a.YDirection()) &&
         square(a.Direction().Dot(a.XDirection())) && square(a.Direction().Dot(a.YDirection())) &&
         square(a.XDirection().Dot(a.YDirection()));
}
bool wellMade(gp_Ax22d const& a) {
  return finite(a.Location()) && unit(a.XDirection()) && unit(a.YDirection()) &&
         square(a.XDirection().Dot(a.YDirection()));
}

/// Reads an axis, handing it to `set` where `part` is a `Kind`; false where
/// the axis is not one the kernel makes.
template <typename Kind, typename Axis, typename Part, typename Set>
bool giveAxis(std::istream& in, Part* part, Set const& set) {
  Axis value;
  if (!getBytes(in, value) || !wellMade(value)) return false;
  if (auto* kind = dynamic_cast<Kind*>(part)) set(*kind, value);
  return true;
}

/// Reads one part's numbers into `part` (null: read past them). False
/// where the stream ends short or holds no such record.
template <typename Part>
bool getPart(std::istream& in, Part* part) {
  for (int depth = 0; depth <= deepest; ++depth) {
    std::uint8_t tag = none;
    if (!getBytes(in, tag)) return false;
    switch (tag) {
      case none: return true;
      case basis: part = part ? basisOf(part) : nullptr; continue;
      case line:
        return giveAxis<Geom_Line, gp_Ax1>(in, part, [](Geom_Line& l, gp_Ax1 const& a) { l.SetPosition(a); });
      case conic:
        return giveAxis<Geom_Conic, gp_Ax2>(in, part, [](Geom_Conic& c, gp_Ax2 const& a) { c.SetPosition(a); });
      case elementary:
        return giveAxis<Geom_ElementarySurface, gp_Ax3>(
            in, part, [](Geom_ElementarySurface& e, gp_Ax3 const& a) { e.SetPosition(a); });
      case line2d:
        return giveAxis<Geom2d_Line, gp_Ax2d>(in, part, [](Geom2d_Line& l, gp_Ax2d const& a) { l.SetPosition(a); });
      case conic2d:
        return giveAxis<Geom2d_Conic, gp_Ax22d>(in, part, [](Geom2d_Conic& c, gp_Ax22d const& a) { c.SetAxis(a); });
      default: return false;
    }
  }
  return false;
}

/// A shape's flags as one byte.
std::uint8_t flagsOf(TopoDS_Shape const& shape) {
  bool const flags[] = {shape.Free(),       shape.Modified(), shape.Checked(), shape.Orientable(),
                        shape.Closed(),     shape.Infinite(), shape.Convex(),  shape.Locked()};
  std::uint8_t byte = 0;
  for (std::size_t i = 0; i < std::size(flags); ++i) byte |= static_cast<std::uint8_t>(flags[i] ? 1u << i : 0u);
  return byte;
}

void setFlags(TopoDS_Shape& shape, std::uint8_t byte) {
  auto const flag = [byte](unsigned i) { return (byte & (1u << i)) != 0; };
  // Unlocked first: a locked shape's other flags are set all the same.
  shape.Locked(false);
  shape.Free(flag(0));
  shape.Modified(flag(1));
  shape.Checked(flag(2));
  shape.Orientable(flag(3));
  shape.Closed(flag(4));
  shape.Infinite(flag(5));
  shape.Convex(flag(6));
  shape.Locked(flag(7));
}

/// What a curve of an edge is, as its record says.
enum Representation : std::uint8_t { other = 0, inSpace = 1, onSurface = 2, onClosedSurface = 3 };

Representation representationOf(BRep_CurveRepresentation const& curve) {
  if (curve.IsCurve3D()) return inSpace;
  if (curve.IsCurveOnClosedSurface()) return onClosedSurface;
  if (curve.IsCurveOnSurface()) return onSurface;
  return other;
}

/// The exact numbers of every shape of the set, in its order, looking at
/// the clock every so many shapes.
void write(BinTools_ShapeSet& set, std::ostream& out, BooleanClock::time_point deadline) {
  for (Standard_Integer i = 1; i <= set.NbShapes(); ++i) {
    if (i % 256 == 0 && deadline != BooleanClock::time_point::max() && BooleanClock::now() >= deadline)
      throw DeadlinePassed{};
    TopoDS_Shape const& shape = set.Shape(i);
    putBytes(out, flagsOf(shape));
    if (shape.ShapeType() == TopAbs_FACE) {
      auto const* face = dynamic_cast<BRep_TFace const*>(shape.TShape().get());
      putPart<Geom_Surface>(out, face ? face->Surface().get() : nullptr);
    } else if (shape.ShapeType() == TopAbs_EDGE) {
      auto const* edge = dynamic_cast<BRep_TEdge const*>(shape.TShape().get());
      std::uint32_t count = 0;
      if (edge)
        for (BRep_ListIteratorOfListOfCurveRepresentation curve(edge->Curves()); curve.More(); curve.Next()) ++count;
      putBytes(out, count);
      if (!edge) continue;
      for (BRep_ListIteratorOfListOfCurveRepresentation curve(edge->Curves()); curve.More(); curve.Next()) {
        BRep_CurveRepresentation const& each = *curve.Value();
        Representation const kind = representationOf(each);
        putBytes(out, static_cast<std::uint8_t>(kind));
        if (kind == inSpace) putPart<Geom_Curve>(out, each.Curve3D().get());
        if (kind == onSurface || kind == onClosedSurface) putPart<Geom2d_Curve>(out, each.PCurve().get());
        if (kind == onClosedSurface) putPart<Geom2d_Curve>(out, each.PCurve2().get());
      }
    }
  }
}

/// Gives each shape of the set read what `write` wrote of it: a curve of
/// an edge only where the edge read holds one of the kind written in its
/// place. False where the stream ends short or holds no such numbers.
bool read(BinTools_ShapeSet& set, std::istream& in) {
  for (Standard_Integer i = 1; i <= set.NbShapes(); ++i) {
    TopoDS_Shape shape = set.Shape(i);
    std::uint8_t flags = 0;
    if (!getBytes(in, flags)) return false;
    if (shape.ShapeType() == TopAbs_FACE) {
      auto* face = dynamic_cast<BRep_TFace*>(shape.TShape().get());
      if (!getPart(in, face ? face->Surface().get() : static_cast<Geom_Surface*>(nullptr))) return false;
    } else if (shape.ShapeType() == TopAbs_EDGE) {
      std::uint32_t count = 0;
      if (!getBytes(in, count)) return false;
      auto* edge = dynamic_cast<BRep_TEdge*>(shape.TShape().get());
      BRep_ListIteratorOfListOfCurveRepresentation curve;
      if (edge) curve.Initialize(edge->ChangeCurves());
      for (std::uint32_t k = 0; k < count; ++k) {
        std::uint8_t kind = other;
        if (!getBytes(in, kind)) return false;
        BRep_CurveRepresentation* each = nullptr;
        if (edge && curve.More()) {
          each = curve.Value().get();
          curve.Next();
        }
        if (each && representationOf(*each) != kind) each = nullptr;
        if (kind == inSpace && !getPart(in, each ? each->Curve3D().get() : static_cast<Geom_Curve*>(nullptr)))
          return false;
        if ((kind == onSurface || kind == onClosedSurface) &&
            !getPart(in, each ? each->PCurve().get() : static_cast<Geom2d_Curve*>(nullptr)))
          return false;
        if (kind == onClosedSurface && !getPart(in, each ? each->PCurve2().get() : static_cast<Geom2d_Curve*>(nullptr)))
          return false;
      }
    }
    setFlags(shape, flags);
  }
  return true;
}


// The kernel's binary form writes each location's transformation as the
// twelve numbers of its matrix and reads it back through a transformation's
// own setter, which takes the scale out of the matrix again, moving last
// bits: a tool placed by a location (moved as a whole) was placed otherwise
// in a worker, and the kernel cut it otherwise there (the stair wall less its
// door so placed, drawn here and refused in a worker). So before the set the
// exact bytes of every location of its table follow, each as the chain of
// the kernel's elementary locations it is made of: for each, its
// transformation and its power. A location read is made again of
// elementary locations holding those transformations, in its order, so
// that its transformation, which the kernel multiplies out of them as it
// makes the chain, is the one written, and locations that shared an
// elementary one share its copy.
static_assert(std::is_trivially_copyable_v<gp_Trsf>);

/// One location as the chain of its elementary ones, first to last.
using Chain = std::vector<std::pair<gp_Trsf, std::int32_t>>;

void writeLocations(BinTools_LocationSet const& locations, std::ostream& out) {
  putBytes(out, static_cast<std::uint32_t>(locations.NbLocations()));
  for (Standard_Integer i = 1; i <= locations.NbLocations(); ++i) {
    std::uint32_t items = 0;
    for (auto const* l = &locations.Location(i); !l->IsIdentity(); l = &l->NextLocation()) ++items;
    putBytes(out, items);
    for (auto const* l = &locations.Location(i); !l->IsIdentity(); l = &l->NextLocation()) {
      putBytes(out, l->FirstDatum()->Transformation());
      putBytes(out, static_cast<std::int32_t>(l->FirstPower()));
    }
  }
}

/// Whether every number a transformation holds is finite: its scale, its
/// matrix and its translation.
bool finiteNumbers(gp_Trsf const& trsf) {
  if (!std::isfinite(trsf.ScaleFactor())) return false;
  for (int row = 1; row <= 3; ++row)
    for (int column = 1; column <= 3; ++column)
      if (!std::isfinite(trsf.HVectorialPart().Value(row, column))) return false;
  gp_XYZ const& move = trsf.TranslationPart();
  return std::isfinite(move.X()) && std::isfinite(move.Y()) && std::isfinite(move.Z());
}

/// The chains `writeLocations` wrote; false where the stream ends short or
/// a transformation holds a number that is not finite.
bool readLocations(std::istream& in, std::vector<Chain>& chains) {
  std::uint32_t count = 0;
  if (!getBytes(in, count)) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t items = 0;
    if (!getBytes(in, items)) return false;
    Chain& chain = chains.emplace_back();
    for (std::uint32_t k = 0; k < items; ++k) {
      auto& [transformation, power] = chain.emplace_back();
      if (!getBytes(in, transformation) || !getBytes(in, power) || !finiteNumbers(transformation)) return false;
    }
  }
  return true;
}

/// Whether two transformations are one read back by the kernel: its setter
/// moves a number by a few of its last bits at most. Only of finite
/// numbers: one infinite is near any other number but another infinite by
/// that measure (a translation read as infinite in the chain, finite in the
/// kernel's form, passed as near).
bool nearlyOne(gp_Trsf const& a, gp_Trsf const& b) {
  auto const near = [](double x, double y) { return std::abs(x - y) <= 1e-9 * (1.0 + std::abs(x) + std::abs(y)); };
  if (!finiteNumbers(a) || !finiteNumbers(b)) return false;
  // The bytes written hold the form and the scale too, which the kernel
  // reads from them as it composes and inverts: one of its forms, and a
  // scale finite and not zero.
  if (b.Form() < gp_Identity || b.Form() > gp_Other || !std::isfinite(b.ScaleFactor()) ||
      std::abs(b.ScaleFactor()) < gp::Resolution())
    return false;
  for (int row = 1; row <= 3; ++row)
    for (int column = 1; column <= 4; ++column)
      if (!near(a.Value(row, column), b.Value(row, column))) return false;
  return true;
}

/// The kernel's binary form read with every location as it was written:
/// the sub-shapes it reads (and the shapes read after it) are given theirs
/// as it reads them, the parts of faces, edges and vertices theirs once
/// the set is read (exactLocations).
class ShapeSet : public BinTools_ShapeSet {
public:
  explicit ShapeSet(std::vector<Chain> chains) : m_chains(std::move(chains)) {}

  /// A sub-shape's link as the kernel writes it: its orientation's byte (or
  /// '*' for none), the shape's number counted back from the shapes read so
  /// far, and its location's number. Read here rather than by the kernel,
  /// whose reader takes both numbers on trust and indexes its tables with
  /// them: a number out of range (a byte changed, its digest sealed again)
  /// handed the worker a shape of whatever memory lay there, which crashed
  /// it. A link out of range fails the stream and ends the list of parts.
  void ReadSubs(TopoDS_Shape& shape, Standard_IStream& in, Standard_Integer const count) override {
    Standard_Character orientation = '\0';
    in >> orientation;
    shape.Nullify();
    if (!in || orientation == '*') return;
    Standard_Integer number = 0, location = 0;
    BinTools::GetInteger(in, number);
    BinTools::GetInteger(in, location);
    Standard_Integer const index = count - number + 1;
    if (!in || orientation < TopAbs_FORWARD || orientation > TopAbs_EXTERNAL || index < 1 || index > NbShapes() ||
        location < 0 || location > Locations().NbLocations()) {
      in.setstate(std::ios::failbit);
      return;
    }
    shape = Shape(index);
    shape.Orientation(static_cast<TopAbs_Orientation>(orientation));
    shape.Location(Locations().Location(location), Standard_False);
    if (!shape.Location().IsIdentity()) shape.Location(exact(shape.Location()), Standard_False);
  }

  /// Gives the surfaces, curves and points of the set's faces, edges and
  /// vertices their locations as written; false where the locations read
  /// are not those written (the set's table holds other chains).
  bool exactLocations() {
    for (Standard_Integer i = 1; i <= NbShapes(); ++i) {
      TopoDS_TShape* const part = Shape(i).TShape().get();
      if (auto* face = dynamic_cast<BRep_TFace*>(part)) {
        if (!face->Location().IsIdentity()) face->Location(exact(face->Location()));
      } else if (auto* edge = dynamic_cast<BRep_TEdge*>(part)) {
        for (BRep_ListIteratorOfListOfCurveRepresentation curve(edge->ChangeCurves()); curve.More(); curve.Next()) {
          Handle(BRep_CurveRepresentation)& each = curve.ChangeValue();
          if (auto const* two = dynamic_cast<BRep_CurveOn2Surfaces const*>(each.get())) {
            // Its second location has no setter: the record is made again.
            if (!two->Location().IsIdentity() || !two->Location2().IsIdentity())
              each = new BRep_CurveOn2Surfaces(two->Surface(), two->Surface2(), exact(two->Location()),
                                                exact(two->Location2()), two->Continuity());
          } else if (!each->Location().IsIdentity()) {
            each->Location(exact(each->Location()));
          }
        }
      } else if (auto* vertex = dynamic_cast<BRep_TVertex*>(part)) {
        for (BRep_ListIteratorOfListOfPointRepresentation point(vertex->ChangePoints()); point.More(); point.Next())
          if (!point.Value()->Location().IsIdentity()) point.Value()->Location(exact(point.Value()->Location()));
      }
    }
    copyTable();
    return m_fits;
  }

private:
  /// The location `read` as written: a location of the set's table as the
  /// table's copy, another (one the kernel composed of them as it read)
  /// made again of the copies of its elementary ones.
  TopLoc_Location exact(TopLoc_Location const& read) {
    copyTable();
    if (Standard_Integer const i = Locations().Index(read); i > 0 && static_cast<std::size_t>(i) <= m_exact.size())
      return m_exact[static_cast<std::size_t>(i) - 1];
    std::vector<std::pair<Handle(TopLoc_Datum3D), Standard_Integer>> chain;
    for (auto const* l = &read; !l->IsIdentity(); l = &l->NextLocation()) {
      auto const copy = m_datums.find(l->FirstDatum().get());
      if (copy == m_datums.end()) {
        m_fits = false;
        return read;
      }
      chain.emplace_back(copy->second, l->FirstPower());
    }
    return located(chain);
  }

  /// A location of the elementary ones given, first to last, made as the
  /// kernel makes a chain: the last first, each put before those after it.
  static TopLoc_Location located(std::vector<std::pair<Handle(TopLoc_Datum3D), Standard_Integer>> const& chain) {
    TopLoc_Location location;
    for (auto item = chain.rbegin(); item != chain.rend(); ++item)
      location = location * TopLoc_Location(item->first).Powered(item->second);
    return location;
  }

  /// Makes the copies of the table's locations, once; the set does not fit
  /// where the table read holds other chains than were written.
  void copyTable() {
    if (m_made) return;
    m_made = true;
    BinTools_LocationSet const& table = Locations();
    if (static_cast<std::size_t>(table.NbLocations()) != m_chains.size()) {
      m_fits = false;
      return;
    }
    m_exact.reserve(m_chains.size());
    for (std::size_t i = 0; i < m_chains.size(); ++i) {
      std::vector<std::pair<Handle(TopLoc_Datum3D), Standard_Integer>> chain;
      auto const* l = &table.Location(static_cast<Standard_Integer>(i + 1));
      for (auto const& [transformation, power] : m_chains[i]) {
        if (l->IsIdentity() || l->FirstPower() != power ||
            !nearlyOne(l->FirstDatum()->Transformation(), transformation)) {
          m_fits = false;
          return;
        }
        auto [copy, fresh] = m_datums.try_emplace(l->FirstDatum().get());
        if (fresh) copy->second = new TopLoc_Datum3D(transformation);
        chain.emplace_back(copy->second, power);
        l = &l->NextLocation();
      }
      if (!l->IsIdentity()) {
        m_fits = false;
        return;
      }
      m_exact.push_back(located(chain));
    }
  }

  std::vector<Chain> const m_chains;
  bool m_made = false;
  bool m_fits = true;
  /// The copies of the table's locations, in its order.
  std::vector<TopLoc_Location> m_exact;
  /// The copy of each elementary location read, by what the set read.
  std::unordered_map<TopLoc_Datum3D const*, Handle(TopLoc_Datum3D)> m_datums;
};

}  // namespace exact

void writeShapes(ShapeGroups const& groups, bool withTriangles, std::ostream& stream,
                 BooleanClock::time_point deadline = BooleanClock::time_point::max()) {
  BinTools_ShapeSet set;
  set.SetWithTriangles(withTriangles);
  set.SetWithNormals(Standard_False);
  set.SetFormatNb(BinTools_FormatVersion_CURRENT);
  if (deadline != BooleanClock::time_point::max()) {
    // The set takes in the faces a few at a time, looking at the clock in
    // between (a mesh of a hundred thousand triangles takes it a second); the
    // shapes then find them taken in already.
    std::size_t added = 0;
    for (auto const* group : groups)
      for (auto const& shape : *group)
        for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next()) {
          set.Add(face.Current());
          if (++added % 256 == 0 && BooleanClock::now() >= deadline) throw DeadlinePassed{};
        }
  }
  for (auto const* group : groups)
    for (auto const& shape : *group)
      if (!shape.IsNull()) set.Add(shape);
  exact::writeLocations(set.Locations(), stream);
  set.Write(stream);
  for (auto const* group : groups)
    for (auto const& shape : *group) set.Write(shape, stream);
  exact::write(set, stream, deadline);
}

/// Whether an orientation is one of the kernel's four. The binary form reads
/// a shape's orientation as a byte, unchecked, and the kernel composes
/// orientations by indexing a table with them: one past the four, read from
/// bytes changed, crashed a worker in the cut.
bool oriented(TopAbs_Orientation orientation) {
  return orientation == TopAbs_FORWARD || orientation == TopAbs_REVERSED || orientation == TopAbs_INTERNAL ||
         orientation == TopAbs_EXTERNAL;
}

/// Whether every shape read, and every part each of the set's shapes holds,
/// is of one of the kernel's orientations: each part's link looked at once,
/// without composing orientations.
bool wellOriented(BinTools_ShapeSet& set, std::vector<std::vector<TopoDS_Shape>*> const& groups) {
  for (Standard_Integer i = 1; i <= set.NbShapes(); ++i) {
    TopoDS_Shape const& shape = set.Shape(i);
    if (!oriented(shape.Orientation())) return false;
    for (TopoDS_Iterator part(shape, Standard_False, Standard_False); part.More(); part.Next())
      if (!oriented(part.Value().Orientation())) return false;
  }
  for (auto const* group : groups)
    for (auto const& shape : *group)
      if (!oriented(shape.Orientation())) return false;
  return true;
}

/// Whether every number the shapes of a set read hold, where a finite one
/// belongs, is finite: the tolerances of their vertices, edges and faces,
/// the points of vertices and their parameters on curves and surfaces, the
/// ranges of edges on their curves and their ends on faces, every number of
/// their curves and surfaces (the parts of their axes, radii, angles,
/// poles, weights, knots, trims and offsets, through the curves and
/// surfaces they are made on) and of their polygons and triangulations.
/// The kernel's binary form reads them as bytes, unchecked, and none of the
/// library's writes one that is not finite (the kernel's infinite is a
/// large finite number). Each curve, surface and mesh is looked at once,
/// however many shapes share it.
class FiniteNumbers {
public:
  bool of(BinTools_ShapeSet& set) {
    for (Standard_Integer i = 1; i <= set.NbShapes(); ++i)
      if (!shape(set.Shape(i).TShape().get())) return false;
    return true;
  }

private:
  static bool number(double value) { return std::isfinite(value); }
  static bool point(gp_XYZ const& p) { return number(p.X()) && number(p.Y()) && number(p.Z()); }
  static bool point(gp_Pnt const& p) { return point(p.XYZ()); }
  static bool point(gp_Dir const& d) { return point(d.XYZ()); }
  static bool point(gp_Pnt2d const& p) { return number(p.X()) && number(p.Y()); }
  static bool point(gp_Dir2d const& d) { return number(d.X()) && number(d.Y()); }
  static bool axis(gp_Ax1 const& a) { return point(a.Location()) && point(a.Direction()); }
  static bool axis(gp_Ax2 const& a) {
    return point(a.Location()) && point(a.Direction()) && point(a.XDirection()) && point(a.YDirection());
  }
  static bool axis(gp_Ax3 const& a) {
    return point(a.Location()) && point(a.Direction()) && point(a.XDirection()) && point(a.YDirection());
  }
  static bool axis(gp_Ax2d const& a) { return point(a.Location()) && point(a.Direction()); }
  static bool axis(gp_Ax22d const& a) {
    return point(a.Location()) && point(a.XDirection()) && point(a.YDirection());
  }
  template <typename Array>
  static bool all(Array const& values) {
    for (Standard_Integer i = values.Lower(); i <= values.Upper(); ++i)
      if constexpr (std::is_same_v<std::decay_t<decltype(values.Value(i))>, double>) {
        if (!number(values.Value(i))) return false;
      } else if (!point(values.Value(i))) {
        return false;
      }
    return true;
  }
  template <typename Array>
  static bool all2(Array const& values) {
    for (Standard_Integer i = values.LowerRow(); i <= values.UpperRow(); ++i)
      for (Standard_Integer j = values.LowerCol(); j <= values.UpperCol(); ++j)
        if constexpr (std::is_same_v<std::decay_t<decltype(values.Value(i, j))>, double>) {
          if (!number(values.Value(i, j))) return false;
        } else if (!point(values.Value(i, j))) {
          return false;
        }
    return true;
  }
  template <typename Array>
  static bool allOrNone(Array const* values) {
    return !values || all(*values);
  }
  template <typename Array>
  static bool allOrNone2(Array const* values) {
    return !values || all2(*values);
  }

  /// Whether `part` is looked at for the first time.
  bool fresh(void const* part) { return m_seen.insert(part).second; }

  bool curve(Geom_Curve const* c, int depth = 0) {
    if (!c || !fresh(c)) return true;
    if (depth > exact::deepest) return false;
    if (auto const* line = dynamic_cast<Geom_Line const*>(c)) return axis(line->Position());
    if (auto const* conic = dynamic_cast<Geom_Conic const*>(c)) {
      if (!axis(conic->Position())) return false;
      if (auto const* circle = dynamic_cast<Geom_Circle const*>(c)) return number(circle->Radius());
      if (auto const* ellipse = dynamic_cast<Geom_Ellipse const*>(c))
        return number(ellipse->MajorRadius()) && number(ellipse->MinorRadius());
      if (auto const* hyperbola = dynamic_cast<Geom_Hyperbola const*>(c))
        return number(hyperbola->MajorRadius()) && number(hyperbola->MinorRadius());
      if (auto const* parabola = dynamic_cast<Geom_Parabola const*>(c)) return number(parabola->Focal());
      return true;
    }
    if (auto const* bezier = dynamic_cast<Geom_BezierCurve const*>(c))
      return all(bezier->Poles()) && allOrNone(bezier->Weights());
    if (auto const* spline = dynamic_cast<Geom_BSplineCurve const*>(c))
      return all(spline->Poles()) && allOrNone(spline->Weights()) && all(spline->Knots());
    if (auto const* trimmed = dynamic_cast<Geom_TrimmedCurve const*>(c))
      return number(trimmed->FirstParameter()) && number(trimmed->LastParameter()) &&
             curve(trimmed->BasisCurve().get(), depth + 1);
    if (auto const* offset = dynamic_cast<Geom_OffsetCurve const*>(c))
      return number(offset->Offset()) && point(offset->Direction()) && curve(offset->BasisCurve().get(), depth + 1);
    return true;
  }

  bool curve(Geom2d_Curve const* c, int depth = 0) {
    if (!c || !fresh(c)) return true;
    if (depth > exact::deepest) return false;
    if (auto const* line = dynamic_cast<Geom2d_Line const*>(c)) return axis(line->Position());
    if (auto const* conic = dynamic_cast<Geom2d_Conic const*>(c)) {
      if (!axis(conic->Position())) return false;
      if (auto const* circle = dynamic_cast<Geom2d_Circle const*>(c)) return number(circle->Radius());
      if (auto const* ellipse = dynamic_cast<Geom2d_Ellipse const*>(c))
        return number(ellipse->MajorRadius()) && number(ellipse->MinorRadius());
      if (auto const* hyperbola = dynamic_cast<Geom2d_Hyperbola const*>(c))
        return number(hyperbola->MajorRadius()) && number(hyperbola->MinorRadius());
      if (auto const* parabola = dynamic_cast<Geom2d_Parabola const*>(c)) return number(parabola->Focal());
      return true;
    }
    if (auto const* bezier = dynamic_cast<Geom2d_BezierCurve const*>(c))
      return all(bezier->Poles()) && allOrNone(bezier->Weights());
    if (auto const* spline = dynamic_cast<Geom2d_BSplineCurve const*>(c))
      return all(spline->Poles()) && allOrNone(spline->Weights()) && all(spline->Knots());
    if (auto const* trimmed = dynamic_cast<Geom2d_TrimmedCurve const*>(c))
      return number(trimmed->FirstParameter()) && number(trimmed->LastParameter()) &&
             curve(trimmed->BasisCurve().get(), depth + 1);
    if (auto const* offset = dynamic_cast<Geom2d_OffsetCurve const*>(c))
      return number(offset->Offset()) && curve(offset->BasisCurve().get(), depth + 1);
    return true;
  }

  bool surface(Geom_Surface const* s, int depth = 0) {
    if (!s || !fresh(s)) return true;
    if (depth > exact::deepest) return false;
    if (auto const* elementary = dynamic_cast<Geom_ElementarySurface const*>(s)) {
      if (!axis(elementary->Position())) return false;
      if (auto const* cylinder = dynamic_cast<Geom_CylindricalSurface const*>(s)) return number(cylinder->Radius());
      if (auto const* cone = dynamic_cast<Geom_ConicalSurface const*>(s))
        return number(cone->RefRadius()) && number(cone->SemiAngle());
      if (auto const* sphere = dynamic_cast<Geom_SphericalSurface const*>(s)) return number(sphere->Radius());
      if (auto const* torus = dynamic_cast<Geom_ToroidalSurface const*>(s))
        return number(torus->MajorRadius()) && number(torus->MinorRadius());
      return true;
    }
    if (auto const* extrusion = dynamic_cast<Geom_SurfaceOfLinearExtrusion const*>(s))
      return point(extrusion->Direction()) && curve(extrusion->BasisCurve().get(), depth + 1);
    if (auto const* revolution = dynamic_cast<Geom_SurfaceOfRevolution const*>(s))
      return axis(revolution->Axis()) && curve(revolution->BasisCurve().get(), depth + 1);
    if (auto const* bezier = dynamic_cast<Geom_BezierSurface const*>(s))
      return all2(bezier->Poles()) && allOrNone2(bezier->Weights());
    if (auto const* spline = dynamic_cast<Geom_BSplineSurface const*>(s))
      return all2(spline->Poles()) && allOrNone2(spline->Weights()) && all(spline->UKnots()) &&
             all(spline->VKnots());
    if (auto const* trimmed = dynamic_cast<Geom_RectangularTrimmedSurface const*>(s)) {
      double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
      trimmed->Bounds(u0, u1, v0, v1);
      return number(u0) && number(u1) && number(v0) && number(v1) &&
             surface(trimmed->BasisSurface().get(), depth + 1);
    }
    if (auto const* offset = dynamic_cast<Geom_OffsetSurface const*>(s))
      return number(offset->Offset()) && surface(offset->BasisSurface().get(), depth + 1);
    return true;
  }

  bool mesh(Poly_Triangulation const* t) {
    if (!t || !fresh(t)) return true;
    if (!number(t->Deflection())) return false;
    for (Standard_Integer i = 1; i <= t->NbNodes(); ++i)
      if (!point(t->Node(i)) || (t->HasUVNodes() && !point(t->UVNode(i)))) return false;
    return true;
  }

  bool polygon(Poly_Polygon3D const* p) {
    if (!p || !fresh(p)) return true;
    return number(p->Deflection()) && all(p->Nodes()) && (!p->HasParameters() || all(p->Parameters()));
  }
  bool polygon(Poly_Polygon2D const* p) {
    if (!p || !fresh(p)) return true;
    return number(p->Deflection()) && all(p->Nodes());
  }
  bool polygon(Poly_PolygonOnTriangulation const* p) {
    if (!p || !fresh(p)) return true;
    return number(p->Deflection()) && (p->Parameters().IsNull() || all(p->Parameters()->Array1()));
  }

  bool edgeCurve(BRep_CurveRepresentation const& each) {
    if (auto const* onCurve = dynamic_cast<BRep_GCurve const*>(&each))
      if (!number(onCurve->First()) || !number(onCurve->Last())) return false;
    if (each.IsCurve3D() && !curve(each.Curve3D().get())) return false;
    if (auto const* onSurface = dynamic_cast<BRep_CurveOnSurface const*>(&each)) {
      gp_Pnt2d first, last;
      onSurface->UVPoints(first, last);
      if (!point(first) || !point(last) || !curve(onSurface->PCurve().get()) ||
          !surface(onSurface->Surface().get()))
        return false;
    }
    if (auto const* onClosed = dynamic_cast<BRep_CurveOnClosedSurface const*>(&each)) {
      gp_Pnt2d first, last;
      onClosed->UVPoints2(first, last);
      if (!point(first) || !point(last) || !curve(onClosed->PCurve2().get())) return false;
    }
    if (each.IsPolygon3D() && !polygon(each.Polygon3D().get())) return false;
    if (each.IsPolygonOnSurface() &&
        (!polygon(each.Polygon().get()) || !surface(each.Surface().get()) ||
         (each.IsPolygonOnClosedSurface() && !polygon(each.Polygon2().get()))))
      return false;
    if (each.IsPolygonOnTriangulation() &&
        (!polygon(each.PolygonOnTriangulation().get()) || !mesh(each.Triangulation().get()) ||
         (each.IsPolygonOnClosedTriangulation() && !polygon(each.PolygonOnTriangulation2().get()))))
      return false;
    return true;
  }

  bool shape(TopoDS_TShape const* part) {
    if (!part || !fresh(part)) return true;
    if (auto const* vertex = dynamic_cast<BRep_TVertex const*>(part)) {
      if (!number(vertex->Tolerance()) || !point(vertex->Pnt())) return false;
      for (BRep_ListIteratorOfListOfPointRepresentation each(vertex->Points()); each.More(); each.Next()) {
        BRep_PointRepresentation const& at = *each.Value();
        if (!number(at.Parameter())) return false;
        if (auto const* onSurface = dynamic_cast<BRep_PointOnSurface const*>(&at))
          if (!number(onSurface->Parameter2())) return false;
        if (at.IsPointOnCurve() && !curve(at.Curve().get())) return false;
        if (at.IsPointOnCurveOnSurface() && !curve(at.PCurve().get())) return false;
        if ((at.IsPointOnCurveOnSurface() || at.IsPointOnSurface()) && !surface(at.Surface().get())) return false;
      }
      return true;
    }
    if (auto const* edge = dynamic_cast<BRep_TEdge const*>(part)) {
      if (!number(edge->Tolerance())) return false;
      for (BRep_ListIteratorOfListOfCurveRepresentation each(edge->Curves()); each.More(); each.Next())
        if (!edgeCurve(*each.Value())) return false;
      return true;
    }
    if (auto const* face = dynamic_cast<BRep_TFace const*>(part)) {
      if (!number(face->Tolerance()) || !surface(face->Surface().get())) return false;
      for (Poly_ListOfTriangulation::Iterator each(face->Triangulations()); each.More(); each.Next())
        if (!mesh(each.Value().get())) return false;
      return true;
    }
    return true;
  }

  std::unordered_set<void const*> m_seen;
};

/// Reads the shapes of `groups`; `finiteOnly` refuses them (fails the
/// stream) where a number they hold is not finite (FiniteNumbers).
void readShapes(std::vector<std::vector<TopoDS_Shape>*> const& groups, std::istream& stream,
                bool const finiteOnly = false) {
  std::vector<exact::Chain> chains;
  if (!exact::readLocations(stream, chains)) {
    stream.setstate(std::ios::failbit);
    return;
  }
  exact::ShapeSet set(std::move(chains));
  set.Read(stream);
  for (auto* group : groups)
    for (auto& shape : *group) set.ReadSubs(shape, stream, set.NbShapes());
  if (!wellOriented(set, groups) || !set.exactLocations() || !exact::read(set, stream) ||
      (finiteOnly && !FiniteNumbers().of(set)))
    stream.setstate(std::ios::failbit);
}

/// Reads the shapes of `groups` from `bytes`, the last part of a message,
/// looking at the clock as it goes: false where they cannot be read or
/// leave bytes unread.
bool readShapesWhole(std::vector<std::vector<TopoDS_Shape>*> const& groups, std::string_view bytes,
                     BooleanClock::time_point deadline, bool const finiteOnly = false) {
  TimedInput buffer(bytes, deadline);
  std::istream stream(&buffer);
  stream.exceptions(std::ios::badbit);
  readShapes(groups, stream, finiteOnly);
  return stream && std::istream::traits_type::eq_int_type(stream.peek(), std::istream::traits_type::eof());
}

/// Whether a box read as bytes is one the checks measure: every number it
/// holds finite, a void or open one's too (the kernel writes its largest
/// number for a void box's bounds, and an open side lies at its infinite,
/// a finite number), and a box not void with its corners in order.
bool wellMadeBox(Bnd_Box const& box) {
  // A box holds its six bounds and its gap, then its flags (Bnd_Box.hxx),
  // which a void or open box's corners, as the box gives them, do not show.
  static_assert(std::is_standard_layout_v<Bnd_Box> && sizeof(Bnd_Box) >= 7 * sizeof(double) + sizeof(int));
  double numbers[7];
  std::memcpy(numbers, &box, sizeof numbers);
  for (double const value : numbers)
    if (!std::isfinite(value)) return false;
  if (box.IsVoid()) return true;
  double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
  box.Get(x0, y0, z0, x1, y1, z1);
  for (double const value : {x0, y0, z0, x1, y1, z1})
    if (!std::isfinite(value)) return false;
  return std::isfinite(box.GetGap()) && box.GetGap() >= 0.0 && x0 <= x1 && y0 <= y1 && z0 <= z1;
}

}  // namespace

std::string encodeBooleanRequest(BooleanRun const& run, std::chrono::milliseconds left, ToleranceRecord const& record,
                                 BooleanClock::time_point deadline) {
  std::string out;
  put(out, static_cast<std::uint8_t>(run.kind));
  put(out, static_cast<std::int64_t>(left.count()));
  put(out, run.fuzzyValue);
  put(out, static_cast<std::uint8_t>(run.checkInverted));
  put(out, run.limits.toleranceBound);
  put(out, record.distance);
  put(out, record.angle);
  put(out, record.point);
  put(out, run.limits.distanceTolerance);
  for (auto const* group : {&run.arguments, &run.tools, &run.limits.operands, &run.limits.removed})
    put(out, static_cast<std::uint64_t>(group->size()));
  // The tools' boxes the calling thread measured (or knew), which the check
  // of what reaches into a tool starts from, so that the worker looks at
  // the faces it would.
  put(out, static_cast<std::uint64_t>(run.limits.removedBoxes.size()));
  for (auto const& box : run.limits.removedBoxes) {
    put(out, static_cast<std::uint8_t>(box.has_value()));
    if (box) put(out, *box);
  }
  // The unions of tools, each with the tools it is the union of, so that
  // the worker spares the faces on their surfaces as the calling thread
  // would; their shapes go with the others, sharing their surfaces with
  // the tools cut down from them.
  put(out, static_cast<std::uint64_t>(run.limits.unions.size()));
  std::vector<TopoDS_Shape> unions;
  for (auto const& made : run.limits.unions) {
    put(out, static_cast<std::uint64_t>(made.pieces.size()));
    for (std::size_t const piece : made.pieces) put(out, static_cast<std::uint64_t>(piece));
    unions.push_back(made.shape);
  }
  try {
    TimedOutput buffer(out, deadline);
    std::ostream stream(&buffer);
    stream.exceptions(std::ios::badbit);
    writeShapes({&run.arguments, &run.tools, &run.limits.operands, &run.limits.removed, &unions}, false, stream,
                deadline);
    stream.flush();
  } catch (DeadlinePassed const&) {
    return std::string();
  }
  seal(out);
  return out;
}

bool setBooleanRequestLeft(std::span<char> const request, std::chrono::milliseconds const left) {
  // The time left follows the kind.
  constexpr std::size_t at = 1;
  auto const count = static_cast<std::int64_t>(left.count());
  if (request.size() < at + sizeof count + sizeof(Digest)) return false;
  // Sealed again only over what was sealed before: bytes changed since
  // (memory written over) are never made to look whole.
  if (!opened(std::string_view(request.data(), request.size()))) return false;
  std::memcpy(request.data() + at, &count, sizeof count);
  Digest const digest = digestOf(std::string_view(request.data(), request.size() - sizeof(Digest)));
  std::memcpy(request.data() + request.size() - sizeof digest, &digest, sizeof digest);
  return true;
}

std::uint32_t booleanMessageDigest(std::string_view const message) {
  Digest digest = 0;
  if (message.size() >= sizeof digest) std::memcpy(&digest, message.data() + message.size() - sizeof digest, sizeof digest);
  return digest;
}

std::optional<BooleanRequest> decodeBooleanRequest(std::string_view const message) {
  std::optional<std::string_view> const body = opened(message);
  if (!body) return std::nullopt;
  std::string_view const data = *body;
  Reader reader(data);
  BooleanRequest request;
  std::uint8_t kind = 0, checkInverted = 0;
  std::int64_t left = 0;
  if (!reader.get(kind) || !reader.get(left) || !reader.get(request.run.fuzzyValue) || !reader.get(checkInverted) ||
      !reader.get(request.run.limits.toleranceBound) || !reader.get(request.record.distance) ||
      !reader.get(request.record.angle) || !reader.get(request.record.point) ||
      !reader.get(request.run.limits.distanceTolerance))
    return std::nullopt;
  // Every value within what the library writes: a kind it knows, a flag,
  // a time left that is none or some, numbers finite and not below zero.
  switch (static_cast<BooleanKind>(kind)) {
    case BooleanKind::cut:
    case BooleanKind::common:
    case BooleanKind::fuse:
    case BooleanKind::giveFirstForTest:
    case BooleanKind::spinForTest:
    case BooleanKind::crashForTest:
    case BooleanKind::throwForTest:
      break;
    default:
      return std::nullopt;
  }
  auto const measure = [](double value) { return std::isfinite(value) && value >= 0.0; };
  if (checkInverted > 1 || left < 0 || !measure(request.run.fuzzyValue) ||
      !measure(request.run.limits.toleranceBound) || !measure(request.record.distance) ||
      !measure(request.record.angle) || !measure(request.record.point) ||
      !measure(request.run.limits.distanceTolerance))
    return std::nullopt;
  request.run.kind = static_cast<BooleanKind>(kind);
  // The shapes read here are the request's alone.
  request.run.ownOperands = true;
  request.run.checkInverted = checkInverted != 0;
  request.left = std::chrono::milliseconds(left);
  std::vector<TopoDS_Shape> unions;
  std::vector<std::vector<TopoDS_Shape>*> const groups{&request.run.arguments, &request.run.tools,
                                                       &request.run.limits.operands, &request.run.limits.removed,
                                                       &unions};
  // Each shape takes at least one byte of the set's references, each box
  // one of its own: counts are bounded by the bytes left, all together.
  std::uint64_t shapes = 0;
  for (auto* group : groups) {
    if (group == &unions) continue;  // counted with the unions' tools below
    std::uint64_t count = 0;
    if (!reader.get(count) || count > reader.rest().size() || shapes + count > reader.rest().size())
      return std::nullopt;
    shapes += count;
    group->resize(static_cast<std::size_t>(count));
  }
  std::uint64_t boxes = 0;
  if (!reader.get(boxes) || boxes > reader.rest().size()) return std::nullopt;
  request.run.limits.removedBoxes.resize(static_cast<std::size_t>(boxes));
  for (auto& box : request.run.limits.removedBoxes) {
    std::uint8_t known = 0;
    if (!reader.get(known) || known > 1) return std::nullopt;
    if (known == 0) continue;
    Bnd_Box value;
    if (!reader.get(value) || !wellMadeBox(value)) return std::nullopt;
    box = value;
  }
  // Each union's shape takes a byte of the references as every shape does,
  // each of its tools eight: its tools are some of those removed.
  std::uint64_t unionCount = 0;
  if (!reader.get(unionCount) || unionCount > reader.rest().size() || shapes + unionCount > reader.rest().size())
    return std::nullopt;
  request.run.limits.unions.resize(static_cast<std::size_t>(unionCount));
  for (auto& made : request.run.limits.unions) {
    std::uint64_t pieces = 0;
    if (!reader.get(pieces) || pieces > reader.rest().size() / sizeof(std::uint64_t)) return std::nullopt;
    made.pieces.resize(static_cast<std::size_t>(pieces));
    for (auto& piece : made.pieces) {
      std::uint64_t index = 0;
      if (!reader.get(index) || index >= request.run.limits.removed.size()) return std::nullopt;
      piece = static_cast<std::size_t>(index);
    }
  }
  unions.resize(request.run.limits.unions.size());
  try {
    if (!readShapesWhole(groups, reader.rest(), BooleanClock::time_point::max(), true)) return std::nullopt;
    for (std::size_t i = 0; i < unions.size(); ++i) request.run.limits.unions[i].shape = unions[i];
  } catch (Standard_Failure const&) {
    return std::nullopt;
  }
  return request;
}

std::string encodeBooleanAnswer(KernelOutcome const& outcome, std::uint32_t const request) {
  // The request's digest first: the host reads it as the answer comes, and
  // takes no answer to another request (an earlier one sent again, or one
  // crossed with another's).
  std::string out;
  put(out, static_cast<Digest>(request));
  out += static_cast<char>(outcome.ending);
  if (!outcome.shape.IsNull()) {
    // The volume the checks measured goes with the shape: the host holds the
    // result to its operands' volumes by the same measure the calling thread
    // takes (faces read as planes), not by one of its own from the vertices,
    // which lie off their faces' planes by up to their tolerances.
    put(out, static_cast<std::uint8_t>(outcome.measure.volume.has_value()));
    put(out, outcome.measure.volume.value_or(0.0));
    std::vector<TopoDS_Shape> const shapes{outcome.shape};
    std::ostringstream stream(std::ios::out | std::ios::binary);
    writeShapes({&shapes}, true, stream);
    out += stream.str();
  }
  seal(out);
  return out;
}

bool answersRequest(std::string_view const answer, std::uint32_t const request) {
  Digest echoed = 0;
  if (answer.size() < sizeof echoed) return false;
  std::memcpy(&echoed, answer.data(), sizeof echoed);
  return echoed == request;
}

BooleanAnswer readBooleanAnswer(std::string_view const message, std::uint32_t const request,
                                BooleanClock::time_point const deadline) {
  // An answer that does not read back whole, as it was written, to the
  // request asked, is the worker's failure: nothing of it is taken.
  BooleanAnswer const refused{{KernelEnding::failed, {}}, true};
  std::optional<std::string_view> const data = opened(message);
  if (!data || data->size() <= sizeof(Digest) || !answersRequest(*data, request)) return refused;
  std::string_view const body = data->substr(sizeof(Digest));
  BooleanAnswer answer{{}, false};
  KernelOutcome& outcome = answer.outcome;
  switch (static_cast<KernelEnding>(body.front())) {
    case KernelEnding::done:
    case KernelEnding::failed:
    case KernelEnding::exhausted:
    case KernelEnding::stopped:
    case KernelEnding::invalid:
    case KernelEnding::looseTolerance:
    case KernelEnding::insideRemoved:
    case KernelEnding::voidReachesSurface:
    case KernelEnding::undrawableFace:
      outcome.ending = static_cast<KernelEnding>(body.front());
      break;
    default:
      return refused;
  }
  if (body.size() == 1) return answer;
  // Only a result that passed comes with a shape.
  if (outcome.ending != KernelEnding::done) return refused;
  Reader reader(body.substr(1));
  std::uint8_t measured = 0;
  double volume = 0.0;
  if (!reader.get(measured) || measured > 1 || !reader.get(volume) || !std::isfinite(volume)) return refused;
  if (measured != 0) outcome.measure.volume = volume;
  // What the calling thread does with a result (reading it, then the gate's
  // checks) counts against the operation's budget: a result answered once
  // the budget is spent is a stop, neither read nor handed on to be checked,
  // each of which takes a second and more on a large result.
  if (deadline != BooleanClock::time_point::max() && BooleanClock::now() >= deadline)
    return {{KernelEnding::stopped, {}}, false};
  try {
    std::vector<TopoDS_Shape> shapes(1);
    if (!readShapesWhole({&shapes}, reader.rest(), deadline) || shapes.front().IsNull()) return refused;
    outcome.shape = shapes.front();
  } catch (DeadlinePassed const&) {
    return {{KernelEnding::stopped, {}}, false};
  } catch (Standard_Failure const&) {
    return refused;
  } catch (std::exception const&) {
    return {{KernelEnding::exhausted, {}}, false};
  }
  return answer;
}

KernelOutcome decodeBooleanAnswer(std::string_view const message, std::uint32_t const request,
                                  BooleanClock::time_point const deadline) {
  return readBooleanAnswer(message, request, deadline).outcome;
}

}  // namespace zol::kx::geometrykernel
