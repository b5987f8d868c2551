#include "GeometryKernel/BooleanRun.h"

#include <algorithm>
#include <atomic>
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
#include <BinTools_FormatVersion.hxx>
#include <BinTools_ShapeSet.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Message_ProgressRange.hxx>
#include <Standard_Failure.hxx>
#include <Standard_OutOfMemory.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>

#include "GeometryKernel/BooleanLimits.h"
#include "GeometryKernel/BooleanWorkers.h"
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

protected:
  Standard_Boolean UserBreak() override {
    if (ranOut()) return Standard_True;
    if (BooleanClock::now() < m_deadline) return Standard_False;
    m_ranOut.store(true, std::memory_order_relaxed);
    return Standard_True;
  }
  void Show(Message_ProgressScope const&, Standard_Boolean) override {}

private:
  BooleanClock::time_point const m_deadline;
  std::atomic<bool> m_ranOut{false};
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
  }
  return KernelEnding::done;
}

}  // namespace

KernelOutcome performBoolean(BooleanRun const& given, BooleanClock::time_point deadline) {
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
    outcome.shape = kernelShape(run, writable, indicator->Start());
    outcome.ending = KernelEnding::done;
    outcome.measure.readSolids = cut;
    // Operands written into without copies (where they could not be
    // copied) leave no face taken as it was.
    auto const fault = [&] {
      if (before) return resultFault(outcome.shape, run.limits, *before, &outcome.measure);
      if (writable) return resultFault(outcome.shape, run.limits, TopTools_IndexedMapOfShape(), &outcome.measure);
      return resultFault(outcome.shape, run.limits, &outcome.measure);
    };
    // A result the checker refuses for edges and vertices whose tolerances
    // do not cover what they hold, or refused for tolerances above the
    // bound, is mended (mendedTolerances: those tolerances set to what the
    // parts hold, on a copy) and checked again as it was, the faces the
    // checks spared spared again where nothing of them changed.
    auto const mended = [&](ResultFault found) {
      if (found != ResultFault::invalid && found != ResultFault::looseTolerance) return found;
      TopTools_IndexedMapOfShape given;
      if (!before && !writable)
        for (auto const& operand : run.limits.operands) TopExp::MapShapes(operand, TopAbs_FACE, given);
      auto const spared = [&](TopoDS_Shape const& face) {
        if (before) return before->keptAsItWas(face);
        return !writable && given.Contains(face);
      };
      std::optional<MendedResult> mending = mendedTolerances(outcome.shape, run.limits.toleranceBound, spared);
      if (!mending) return found;
      ResultMeasure measure;
      measure.readSolids = cut;
      // A void the mended result is found to reach its solid's surface with
      // is what is wrong with it, whatever the first look found.
      if (ResultFault const again = resultFault(mending->shape, run.limits, mending->spared, &measure);
          again != ResultFault::none)
        return again == ResultFault::voidReachesSurface ? again : found;
      outcome.shape = std::move(mending->shape);
      outcome.measure = std::move(measure);
      return ResultFault::none;
    };
    if (!indicator->ranOut()) outcome.ending = endingOf(mended(fault()));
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
template <typename T>
void put(std::string& out, T value) {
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
  set.Write(stream);
  for (auto const* group : groups)
    for (auto const& shape : *group) set.Write(shape, stream);
}

void readShapes(std::vector<std::vector<TopoDS_Shape>*> const& groups, std::istream& stream) {
  BinTools_ShapeSet set;
  set.Read(stream);
  for (auto* group : groups)
    for (auto& shape : *group) set.ReadSubs(shape, stream, set.NbShapes());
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
  for (auto const* group : {&run.arguments, &run.tools, &run.limits.operands, &run.limits.removed})
    put(out, static_cast<std::uint64_t>(group->size()));
  try {
    TimedOutput buffer(out, deadline);
    std::ostream stream(&buffer);
    stream.exceptions(std::ios::badbit);
    writeShapes({&run.arguments, &run.tools, &run.limits.operands, &run.limits.removed}, false, stream, deadline);
    stream.flush();
  } catch (DeadlinePassed const&) {
    return std::string();
  }
  return out;
}

std::optional<BooleanRequest> decodeBooleanRequest(std::string_view data) {
  Reader reader(data);
  BooleanRequest request;
  std::uint8_t kind = 0, checkInverted = 0;
  std::int64_t left = 0;
  if (!reader.get(kind) || !reader.get(left) || !reader.get(request.run.fuzzyValue) || !reader.get(checkInverted) ||
      !reader.get(request.run.limits.toleranceBound) || !reader.get(request.record.distance) ||
      !reader.get(request.record.angle) || !reader.get(request.record.point))
    return std::nullopt;
  request.run.kind = static_cast<BooleanKind>(kind);
  // The shapes read here are the request's alone.
  request.run.ownOperands = true;
  request.run.checkInverted = checkInverted != 0;
  request.left = std::chrono::milliseconds(left);
  std::vector<std::vector<TopoDS_Shape>*> const groups{&request.run.arguments, &request.run.tools,
                                                       &request.run.limits.operands, &request.run.limits.removed};
  for (auto* group : groups) {
    std::uint64_t count = 0;
    // Each shape takes at least one byte of the set's references.
    if (!reader.get(count) || count > data.size()) return std::nullopt;
    group->resize(static_cast<std::size_t>(count));
  }
  try {
    std::istringstream stream(std::string(reader.rest()), std::ios::in | std::ios::binary);
    readShapes(groups, stream);
    if (!stream) return std::nullopt;
  } catch (Standard_Failure const&) {
    return std::nullopt;
  }
  return request;
}

std::string encodeBooleanAnswer(KernelOutcome const& outcome) {
  std::string out(1, static_cast<char>(outcome.ending));
  if (outcome.shape.IsNull()) return out;
  // The volume the checks measured goes with the shape: the host holds the
  // result to its operands' volumes by the same measure the calling thread
  // takes (faces read as planes), not by one of its own from the vertices,
  // which lie off their faces' planes by up to their tolerances.
  put(out, static_cast<std::uint8_t>(outcome.measure.volume.has_value()));
  put(out, outcome.measure.volume.value_or(0.0));
  std::vector<TopoDS_Shape> const shapes{outcome.shape};
  std::ostringstream stream(std::ios::out | std::ios::binary);
  writeShapes({&shapes}, true, stream);
  return out + stream.str();
}

KernelOutcome decodeBooleanAnswer(std::string_view data, BooleanClock::time_point deadline) {
  if (data.empty()) return {KernelEnding::failed, {}};
  KernelOutcome outcome;
  switch (static_cast<KernelEnding>(data.front())) {
    case KernelEnding::done:
    case KernelEnding::failed:
    case KernelEnding::exhausted:
    case KernelEnding::stopped:
    case KernelEnding::invalid:
    case KernelEnding::looseTolerance:
    case KernelEnding::insideRemoved:
    case KernelEnding::voidReachesSurface:
      outcome.ending = static_cast<KernelEnding>(data.front());
      break;
    default:
      return {KernelEnding::failed, {}};
  }
  if (outcome.ending != KernelEnding::done || data.size() == 1) return outcome;
  Reader reader(data.substr(1));
  std::uint8_t measured = 0;
  double volume = 0.0;
  if (!reader.get(measured) || !reader.get(volume)) return {KernelEnding::failed, {}};
  if (measured != 0) outcome.measure.volume = volume;
  try {
    std::vector<TopoDS_Shape> shapes(1);
    TimedInput buffer(reader.rest(), deadline);
    std::istream stream(&buffer);
    stream.exceptions(std::ios::badbit);
    readShapes({&shapes}, stream);
    outcome.shape = shapes.front();
  } catch (DeadlinePassed const&) {
    return {KernelEnding::stopped, {}};
  } catch (Standard_Failure const&) {
    return {KernelEnding::failed, {}};
  } catch (std::exception const&) {
    return {KernelEnding::exhausted, {}};
  }
  return outcome;
}

namespace {

/// A result read back from its bytes together with the limits it is checked
/// against, in one set of the kernel's binary form, as the answer writes it
/// (its triangles too): the numbers are those the host reads from the answer
/// alone, and what the result shares with the operands stays shared, as it
/// did when the operation checked it (a face it keeps of an operand as it
/// was, which the checks spare; a surface it took from a tool, which places
/// the face on that tool's boundary).
struct ReadBack {
  TopoDS_Shape shape;
  ResultLimits limits;
};

ReadBack readBack(TopoDS_Shape const& shape, ResultLimits const& limits) {
  std::vector<TopoDS_Shape> const shapes{shape};
  std::ostringstream out(std::ios::out | std::ios::binary);
  writeShapes({&shapes, &limits.operands, &limits.removed}, true, out);
  ReadBack back{TopoDS_Shape(), limits};
  std::vector<TopoDS_Shape> read(1);
  std::istringstream in(out.str(), std::ios::in | std::ios::binary);
  readShapes({&read, &back.limits.operands, &back.limits.removed}, in);
  back.shape = read.front();
  return back;
}

}  // namespace

std::string encodeCheckedBooleanAnswer(KernelOutcome const& outcome, ResultLimits const& limits,
                                       BooleanClock::time_point deadline) {
  std::string answer = encodeBooleanAnswer(outcome);
  if (outcome.ending != KernelEnding::done || outcome.shape.IsNull() || !outcome.measure.tieDeferred) return answer;
  auto const refused = [](KernelEnding ending) { return encodeBooleanAnswer({ending, {}}); };
  WalkDeadline const walks(deadline);
  try {
    // A mended result read back may tie again; a few rounds, then refused.
    constexpr int rounds = 3;
    TopoDS_Shape shape = outcome.shape;
    ResultLimits held = limits;
    for (int round = 0;; ++round) {
      ReadBack back = readBack(shape, held);
      // The operands' faces the result holds as they were read with it are
      // spared, as the operation spared them.
      TopTools_IndexedMapOfShape kept;
      for (auto const& operand : back.limits.operands) TopExp::MapShapes(operand, TopAbs_FACE, kept);
      ResultFault const fault = resultFault(back.shape, back.limits, kept);
      // The bytes the host will read hold what passed.
      if (fault == ResultFault::none) return answer;
      if (fault != ResultFault::invalid || round + 1 == rounds) return refused(endingOf(fault));
      std::optional<MendedResult> mending = mendedTolerances(
          back.shape, back.limits.toleranceBound, [&](TopoDS_Shape const& face) { return kept.Contains(face); });
      if (!mending) return refused(KernelEnding::invalid);
      // Measured as the operation measured what it gave, so that the volume
      // answered is the one the calling thread would hold.
      ResultMeasure measure;
      measure.readSolids = outcome.measure.readSolids;
      ResultFault const mended = resultFault(mending->shape, back.limits, mending->spared, &measure);
      if (mended != ResultFault::none) return refused(endingOf(mended));
      bool const ties = measure.tieDeferred;
      answer = encodeBooleanAnswer({KernelEnding::done, mending->shape, std::move(measure)});
      if (!ties) return answer;
      shape = std::move(mending->shape);
      held = std::move(back.limits);
    }
  } catch (DeadlinePassed const&) {
    return refused(KernelEnding::stopped);
  } catch (Standard_OutOfMemory const&) {
    return refused(KernelEnding::exhausted);
  } catch (Standard_Failure const&) {
    return refused(KernelEnding::failed);
  } catch (std::bad_alloc const&) {
    return refused(KernelEnding::exhausted);
  }
}

}  // namespace zol::kx::geometrykernel
