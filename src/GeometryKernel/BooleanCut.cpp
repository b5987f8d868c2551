#include "GeometryKernel/BooleanCut.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <exception>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <BOPAlgo_BOP.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepGProp.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BinTools.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Message_ProgressRange.hxx>
#include <Precision.hxx>
#include <Standard_OutOfMemory.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/BooleanChecks.h"
#include "GeometryKernel/FailedBooleans.h"
#include "GeometryKernel/GeometryChecks.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/ShapeQueries.h"
#include "HelperFunctionsOC.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::geometrykernel {

namespace {
std::atomic<std::chrono::milliseconds::rep> processBooleanBudget{defaultBooleanBudget.count()};
}  // namespace

std::chrono::milliseconds booleanBudget() {
  return std::chrono::milliseconds(processBooleanBudget.load(std::memory_order_relaxed));
}

void setBooleanBudget(std::chrono::milliseconds budget) {
  processBooleanBudget.store(std::max<std::chrono::milliseconds::rep>(budget.count(), 0), std::memory_order_relaxed);
}

double largestBooleanOperand() { return std::ldexp(1.0, 53) * Precision::Confusion(); }

TopoDS_Shape makeBox(KernelBox const& box) {
  if (box.placement.isMirror()) return {};
  return tryOpenCascadeConstruction<TopoDS_Shape>(
      [&]() -> TopoDS_Shape { return BRepPrimAPI_MakeBox(createGpAx2(box.placement), box.x, box.y, box.z).Solid(); },
      std::string(texts::boxFailed), std::string(texts::boxNull));
}

bool CutOperands::add(TopoDS_Shape const& shape, std::optional<KernelBox> const& box) {
  if (shape.IsNull()) return false;
  shapes.push_back(shape);
  boxes.push_back(box);
  return true;
}

bool CutOperands::allBoxes() const {
  return std::all_of(boxes.begin(), boxes.end(), [](auto const& box) { return box.has_value(); });
}

namespace {

using zol::math::_3d::Point;
using zol::math::_3d::Vector;

/// The part of the tool box inside the argument box, when the tool's axes run
/// along the argument's and it reaches beyond one of the argument's faces;
/// none otherwise, and when the two share no volume. Cutting with it removes
/// exactly what the whole tool removes, while the kernel meets faces that lie
/// on the argument's faces instead of edges crossing them, which it resolves
/// at about half the cost.
std::optional<KernelBox> insideArgument(KernelBox const& tool, KernelBox const& argument, double tolerance) {
  auto const& frame = argument.placement;
  if (frame.isMirror() || tool.placement.isMirror()) return std::nullopt;
  std::array<Vector, 3> const axes{frame.xAxis(), frame.yAxis(), frame.zAxis()};
  std::array<double, 3> const argumentSize{argument.x, argument.y, argument.z};
  Vector const offset = tool.placement.origin() - frame.origin();
  std::array<double, 3> low{}, high{};
  for (std::size_t j = 0; j < 3; ++j) low[j] = high[j] = offset.dot(axes[j]);
  std::array<Vector, 3> const toolAxes{tool.placement.xAxis(), tool.placement.yAxis(), tool.placement.zAxis()};
  std::array<double, 3> const toolSize{tool.x, tool.y, tool.z};
  std::array<bool, 3> covered{};
  for (std::size_t k = 0; k < 3; ++k) {
    // Each tool axis must be one of the argument's, either way round.
    std::size_t along = 3;
    for (std::size_t j = 0; j < 3; ++j) {
      double const c = toolAxes[k].dot(axes[j]);
      if (std::abs(std::abs(c) - 1.0) <= 1e-9) along = j;
      else if (!(std::abs(c) <= 1e-9)) return std::nullopt;
    }
    if (along == 3 || covered[along]) return std::nullopt;
    covered[along] = true;
    double const step = toolSize[k] * (toolAxes[k].dot(axes[along]) > 0.0 ? 1.0 : -1.0);
    (step > 0.0 ? high : low)[along] += step;
  }
  bool clipped = false;
  for (std::size_t j = 0; j < 3; ++j) {
    if (low[j] < 0.0) low[j] = 0.0, clipped = true;
    if (high[j] > argumentSize[j]) high[j] = argumentSize[j], clipped = true;
    if (!(high[j] - low[j] > tolerance)) return std::nullopt;
  }
  if (!clipped) return std::nullopt;
  Point const corner = frame.origin() + axes[0] * low[0] + axes[1] * low[1] + axes[2] * low[2];
  return KernelBox{zol::math::_3d::Matrix(corner, axes[0], axes[2]), high[0] - low[0], high[1] - low[1],
                   high[2] - low[2]};
}

using Clock = std::chrono::steady_clock;

/// The moment a budget that starts now is spent; a budget too long to add to
/// the clock is none at all (the clock's end).
Clock::time_point deadlineAfter(std::chrono::milliseconds budget) {
  Clock::time_point const now = Clock::now();
  if (budget >= std::chrono::duration_cast<std::chrono::milliseconds>(Clock::time_point::max() - now))
    return Clock::time_point::max();
  return now + budget;
}

/// Tells the kernel to stop once the budget is spent. The kernel asks from
/// any of its threads, so the answer is kept in an atomic.
class BudgetIndicator : public Message_ProgressIndicator {
public:
  explicit BudgetIndicator(Clock::time_point deadline) : m_deadline(deadline) {}

  bool ranOut() const { return m_ranOut.load(std::memory_order_relaxed); }

protected:
  Standard_Boolean UserBreak() override {
    if (ranOut()) return Standard_True;
    if (Clock::now() < m_deadline) return Standard_False;
    m_ranOut.store(true, std::memory_order_relaxed);
    return Standard_True;
  }
  void Show(Message_ProgressScope const&, Standard_Boolean) override {}

private:
  Clock::time_point const m_deadline;
  std::atomic<bool> m_ranOut{false};
};

/// Whether any shape is too large for the kernel's tolerance (reported).
bool refusedOperands(std::vector<TopoDS_Shape> const& shapes) {
  if (!operandTooLarge(shapes)) return false;
  reportBoolean(texts::booleanOperandTooLarge);
  return true;
}

/// Whether the operands are more than the kernel can finish in bounded time
/// and memory (reported).
bool refusedForComplexity(std::vector<TopoDS_Shape> const& shapes) {
  if (!operandsTooComplex(shapes)) return false;
  reportBoolean(texts::booleanTooComplex);
  return true;
}

// --- Volumes that rule a result out -----------------------------------------------------

double shapeVolume(TopoDS_Shape const& shape) {
  GProp_GProps properties;
  BRepGProp::VolumeProperties(shape, properties);
  return properties.Mass();
}

/// The volume of the solids a shape is made of, when every face of it lies
/// in a solid and each solid's volume is positive: their sum, the least they
/// fill together (the sum less what the boxes of each two of them share,
/// which is all the two can share, and never less than the largest solid),
/// and how many there are. A box made here is one solid of its lengths.
struct SolidsVolume {
  double sum = 0.0;
  double atLeast = 0.0;
  std::size_t solids = 0;
};

/// The most solids of one shape whose boxes are compared pair by pair for
/// the least they fill together; beyond it, the largest solid is that least.
constexpr std::size_t mostSolidsCompared = 1'000;

double commonBoxVolume(Bnd_Box const& a, Bnd_Box const& b);

std::optional<SolidsVolume> solidsVolume(TopoDS_Shape const& shape, std::optional<KernelBox> const& box) {
  if (box) {
    double const volume = box->x * box->y * box->z;
    if (!(volume > 0.0)) return std::nullopt;
    return SolidsVolume{volume, volume, 1};
  }
  if (TopExp_Explorer(shape, TopAbs_FACE, TopAbs_SOLID).More()) return std::nullopt;
  SolidsVolume result;
  std::vector<Bnd_Box> boxes;
  double largest = 0.0;
  for (TopExp_Explorer solids(shape, TopAbs_SOLID); solids.More(); solids.Next()) {
    double const volume = shapeVolume(solids.Current());
    if (!(volume > 0.0) || !std::isfinite(volume)) return std::nullopt;
    result.sum += volume;
    largest = std::max(largest, volume);
    if (++result.solids <= mostSolidsCompared) boxes.push_back(boxOfShape(solids.Current(), false));
  }
  if (result.solids == 0) return std::nullopt;
  result.atLeast = largest;
  if (result.solids <= mostSolidsCompared) {
    double shared = 0.0;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) shared += commonBoxVolume(boxes[i], boxes[j]);
    result.atLeast = std::max(largest, result.sum - shared);
  }
  return result;
}

/// The volume of a shape that is one solid and nothing else, when it is
/// positive: a box made here by its lengths, any other by the kernel.
std::optional<double> solidVolume(TopoDS_Shape const& shape, std::optional<KernelBox> const& box) {
  auto const volume = solidsVolume(shape, box);
  if (!volume || volume->solids != 1) return std::nullopt;
  return volume->sum;
}

/// What the result of an operation may measure, from its operands' volumes.
/// Each bound is widened by the slack of the volumes it is found from, so
/// that a bound set by a small operand stays as sharp as that operand's
/// volume: the slack of a large one would swamp it.
struct VolumeBounds {
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
  /// The most a common part may measure and still be nothing.
  double nothing = 0.0;

  void atLeast(double bound, double slack) { low = std::max(low, bound - slack); }
  void atMost(double bound, double slack) { high = std::min(high, bound + slack); }
  bool admit(double volume) const { return volume >= low && volume <= high; }
};

/// The volumes of the boxes of two shapes, apart and together, and the
/// surfaces of each box and of the box around both; none when a box is void
/// or open.
struct BoxVolumes {
  double both = 0.0;          // the union of the two boxes
  double common = 0.0;        // their common part
  double surface = 0.0;       // the surface of the box around both
  double firstSurface = 0.0;  // the surface of the first shape's box
  double secondSurface = 0.0; // the surface of the second shape's box
};

double boxVolume(Bnd_Box const& box) {
  if (box.IsVoid()) return 0.0;
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  return std::max(x1 - x0, 0.0) * std::max(y1 - y0, 0.0) * std::max(z1 - z0, 0.0);
}

/// The volume two boxes share; 0 when either is void or open.
double commonBoxVolume(Bnd_Box const& a, Bnd_Box const& b) {
  if (a.IsVoid() || b.IsVoid() || a.IsOpen() || b.IsOpen()) return 0.0;
  double ax0, ay0, az0, ax1, ay1, az1, bx0, by0, bz0, bx1, by1, bz1;
  a.Get(ax0, ay0, az0, ax1, ay1, az1);
  b.Get(bx0, by0, bz0, bx1, by1, bz1);
  return std::max(std::min(ax1, bx1) - std::max(ax0, bx0), 0.0) * std::max(std::min(ay1, by1) - std::max(ay0, by0), 0.0) *
         std::max(std::min(az1, bz1) - std::max(az0, bz0), 0.0);
}

/// The surface of a box; 0 for a void or open one.
double boxSurface(Bnd_Box const& box) {
  if (box.IsVoid() || box.IsOpen()) return 0.0;
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  return 2.0 * ((x1 - x0) * (y1 - y0) + (y1 - y0) * (z1 - z0) + (z1 - z0) * (x1 - x0));
}

std::optional<BoxVolumes> boxVolumes(TopoDS_Shape const& first, TopoDS_Shape const& second) {
  Bnd_Box const a = boxOfShape(first, false), b = boxOfShape(second, false);
  if (a.IsVoid() || b.IsVoid() || a.IsOpen() || b.IsOpen()) return std::nullopt;
  double ax0, ay0, az0, ax1, ay1, az1, bx0, by0, bz0, bx1, by1, bz1;
  a.Get(ax0, ay0, az0, ax1, ay1, az1);
  b.Get(bx0, by0, bz0, bx1, by1, bz1);
  Bnd_Box common;
  if (std::max(ax0, bx0) <= std::min(ax1, bx1) && std::max(ay0, by0) <= std::min(ay1, by1) &&
      std::max(az0, bz0) <= std::min(az1, bz1))
    common.Update(std::max(ax0, bx0), std::max(ay0, by0), std::max(az0, bz0), std::min(ax1, bx1), std::min(ay1, by1),
                  std::min(az1, bz1));
  Bnd_Box around = a;
  around.Add(b);
  BoxVolumes volumes;
  volumes.common = boxVolume(common);
  volumes.both = boxVolume(a) + boxVolume(b) - volumes.common;
  volumes.surface = boxSurface(around);
  volumes.firstSurface = boxSurface(a);
  volumes.secondSurface = boxSurface(b);
  return volumes;
}

/// How far a right result may stray from a bound found from volumes up to
/// `largest`: a millionth of that volume, and a layer of the fuzzy value and
/// the kernel's tolerance over `surface`, the surface of the box around the
/// operands the bound is found from (faces within it of each other are
/// merged).
double volumeSlack(double largest, double surface, double fuzzyValue) {
  return 1e-6 * largest + (std::max(fuzzyValue, 0.0) + Precision::Confusion()) * surface;
}

/// Whether a result of this volume may be right: always when the volume
/// cannot be measured.
bool admitted(VolumeBounds const& bounds, double volume) { return !std::isfinite(volume) || bounds.admit(volume); }

/// The bounds of the result of a cut by its operands' volumes (none when an
/// operand has faces outside solids or a solid without positive volume): no
/// larger than the arguments' solids together (within their own slack: small
/// arguments cut by a large tool are held to their size), no smaller than
/// the least the argument's solids fill less every tool's solids, and, for
/// one argument and one tool, within the union of their boxes less the least
/// the tool's solids fill (both within the slack of the largest operand).
std::optional<VolumeBounds> cutVolumeBounds(CutOperands const& arguments, CutOperands const& tools,
                                            double fuzzyValue) {
  double argumentsVolume = 0.0, argumentFills = 0.0, toolsVolume = 0.0, toolFills = 0.0, largest = 0.0;
  for (std::size_t i = 0; i < arguments.shapes.size(); ++i) {
    auto const volume = solidsVolume(arguments.shapes[i], arguments.boxes[i]);
    if (!volume) return std::nullopt;
    argumentsVolume += volume->sum;
    argumentFills = volume->atLeast;
    largest = std::max(largest, volume->sum);
  }
  for (std::size_t i = 0; i < tools.shapes.size(); ++i) {
    auto const volume = solidsVolume(tools.shapes[i], tools.boxes[i]);
    if (!volume) return std::nullopt;
    toolsVolume += volume->sum;
    toolFills = volume->atLeast;
    largest = std::max(largest, volume->sum);
  }
  Bnd_Box argumentsBox;
  for (auto const& shape : arguments.shapes) argumentsBox.Add(boxOfShape(shape, false));
  Bnd_Box around = argumentsBox;
  for (auto const& shape : tools.shapes) around.Add(boxOfShape(shape, false));
  double const argumentsSlack = volumeSlack(argumentsVolume, boxSurface(argumentsBox), fuzzyValue);
  double const slack = volumeSlack(largest, boxSurface(around), fuzzyValue);
  VolumeBounds bounds;
  bounds.atLeast(0.0, argumentsSlack);
  bounds.atMost(argumentsVolume, argumentsSlack);
  // Arguments may overlap one another, so only one argument has a known
  // least volume; the tools remove at most all their solids hold.
  if (arguments.shapes.size() == 1) bounds.atLeast(argumentFills - toolsVolume, slack);
  if (arguments.shapes.size() == 1 && tools.shapes.size() == 1)
    if (auto const boxes = boxVolumes(arguments.shapes.front(), tools.shapes.front()))
      bounds.atMost(boxes->both - toolFills, slack);
  return bounds;
}

enum class PairKind { common, fuse };

/// The bounds of the common part or the union of two shapes by their
/// volumes and boxes (none when one is not a single solid of positive
/// volume): the common part is no larger than either operand or their boxes'
/// common part (within the slack of the smaller operand, by which a small
/// common part is told from none), and no smaller than what the two must
/// share to fit the union of their boxes; the union no smaller than either
/// operand, and no larger than both together or the union of their boxes
/// (within the slack of the larger operand, as all its bounds are at least
/// its volume).
std::optional<VolumeBounds> pairVolumeBounds(PairKind kind, TopoDS_Shape const& first, TopoDS_Shape const& second,
                                             double fuzzyValue) {
  auto const a = solidVolume(first, std::nullopt);
  if (!a) return std::nullopt;
  auto const b = solidVolume(second, std::nullopt);
  if (!b) return std::nullopt;
  auto const boxes = boxVolumes(first, second);
  double const largerSlack = volumeSlack(std::max(*a, *b), boxes ? boxes->surface : 0.0, fuzzyValue);
  double const smallerSurface = !boxes ? 0.0 : *a <= *b ? boxes->firstSurface : boxes->secondSurface;
  double const smallerSlack = volumeSlack(std::min(*a, *b), smallerSurface, fuzzyValue);
  VolumeBounds bounds;
  if (kind == PairKind::common) {
    bounds.atLeast(0.0, smallerSlack);
    bounds.atMost(std::min(*a, *b), smallerSlack);
    if (boxes) {
      bounds.atMost(boxes->common, smallerSlack);
      bounds.atLeast(*a + *b - boxes->both, largerSlack);
    }
    bounds.nothing = smallerSlack;
  } else {
    bounds.atLeast(std::max(*a, *b), largerSlack);
    bounds.atMost(*a + *b, largerSlack);
    if (boxes) bounds.atMost(boxes->both, largerSlack);
  }
  return bounds;
}

// --- One kernel operation in a process of its own ----------------------------------------

/// How one kernel operation ended, as the process that ran it tells: one
/// byte, followed by the shape when it gave one.
enum class KernelEnding : char {
  done = 'd',           ///< a shape, or a null one, that passed the checks
  failed = 'f',         ///< the kernel threw or crashed
  exhausted = 'x',      ///< memory ran out
  stopped = 's',        ///< the budget was spent
  invalid = 'i',        ///< the kernel's checker finds the result invalid
  looseTolerance = 't', ///< the result's tolerances lie far above the distance tolerance
  insideRemoved = 'r',  ///< a face of the result lies inside what it must not reach
};

struct KernelOutcome {
  KernelEnding ending = KernelEnding::failed;
  TopoDS_Shape shape;
};

using KernelRun = KernelOperation;

/// Runs the operation on the calling thread, told to stop at `deadline`
/// where the kernel asks, and checks what it gives against `limits`.
KernelOutcome performHere(KernelRun const& run, Clock::time_point deadline, ResultLimits const& limits) {
  Handle(BudgetIndicator) const indicator = new BudgetIndicator(deadline);
  KernelOutcome outcome;
  try {
    outcome.shape = run(indicator->Start());
    outcome.ending = KernelEnding::done;
    if (!indicator->ranOut()) switch (resultFault(outcome.shape, limits)) {
        case ResultFault::none: break;
        case ResultFault::invalid: outcome.ending = KernelEnding::invalid; break;
        case ResultFault::looseTolerance: outcome.ending = KernelEnding::looseTolerance; break;
        case ResultFault::insideRemoved: outcome.ending = KernelEnding::insideRemoved; break;
      }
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
  if (outcome.ending != KernelEnding::done) outcome.shape.Nullify();
  return outcome;
}

/// Writes all of `data` to `fd`; false when the reader is gone.
bool writeAll(int fd, std::string const& data) {
  std::size_t written = 0;
  while (written < data.size()) {
    ssize_t const n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

/// An answer goes with its length before it, in eight bytes, lowest first:
/// the parent knows it has the whole answer without waiting for the pipe to
/// close, which it does only when every process holding its writing end has
/// ended (a child forked meanwhile by another thread holds it too).
constexpr std::size_t headerLength = 8;

std::string lengthHeader(std::size_t length) {
  std::string header(headerLength, '\0');
  for (std::size_t i = 0; i < headerLength; ++i) header[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  return header;
}

/// Whether `data` holds a whole answer after its header.
bool wholeAnswer(std::string const& data) {
  if (data.size() < headerLength) return false;
  std::size_t length = 0;
  for (std::size_t i = 0; i < headerLength; ++i)
    length |= static_cast<std::size_t>(static_cast<unsigned char>(data[i])) << (8 * i);
  return data.size() - headerLength >= length;
}

/// The child's part: performs the operation, hands the outcome to the parent
/// through `fd` and ends the process at once, running no destructor and no
/// exit handler of the parent's state it inherited.
[[noreturn]] void performForParent(KernelRun const& run, Clock::time_point deadline, ResultLimits const& limits, int fd) {
  int status = 0;
  try {
    KernelOutcome const outcome = performHere(run, deadline, limits);
    std::ostringstream stream(std::ios::out | std::ios::binary);
    stream.put(static_cast<char>(outcome.ending));
    if (!outcome.shape.IsNull())
      BinTools::Write(outcome.shape, stream, Standard_True, Standard_False, BinTools_FormatVersion_CURRENT);
    std::string const answer = stream.str();
    if (!writeAll(fd, lengthHeader(answer.size()) + answer)) status = 1;
  } catch (...) {
    // Writing the shape ran out of memory: the parent reads no answer.
    status = 1;
  }
  ::_exit(status);
}

/// Waits for the child to end and gives its status; none when it cannot be
/// had (a host that lets the system reap its children).
std::optional<int> reap(pid_t child) {
  int status = 0;
  for (;;) {
    if (::waitpid(child, &status, 0) == child) return status;
    if (errno != EINTR) return std::nullopt;
  }
}

/// Whether a process is asleep and how much processor time it has had, as
/// the system tells; none when it cannot tell.
struct ProcessState {
  bool sleeping = false;
  bool ended = false;  ///< a zombie, waiting to be reaped
  unsigned long long ticks = 0;
};

std::optional<ProcessState> stateOf(pid_t process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  // The command name stands in parentheses and may hold spaces; the fields
  // after it are the state (3rd) and the user and system times (14th, 15th).
  auto const close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 1));
  std::string state, skipped;
  fields >> state;
  for (int field = 4; field <= 13; ++field) fields >> skipped;
  unsigned long long user = 0, system = 0;
  if (!(fields >> user >> system)) return std::nullopt;
  return ProcessState{state == "S", state == "Z", user + system};
}

/// Reads what the pipe holds now, without waiting.
void drain(int fd, std::string& data) {
  std::array<char, 1 << 16> buffer{};
  for (;;) {
    pollfd waiting{fd, POLLIN, 0};
    if (::poll(&waiting, 1, 0) <= 0) return;
    ssize_t const n = ::read(fd, buffer.data(), buffer.size());
    if (n <= 0) return;
    data.append(buffer.data(), static_cast<std::size_t>(n));
  }
}

/// How the wait for the child's answer ended.
enum class Wait { answered, late, stuck };

/// How long the child may sleep without using the processor and without
/// writing before it counts as stuck, and how often it is looked at then.
constexpr std::chrono::milliseconds stuckAfter{200};
constexpr std::chrono::milliseconds lookEvery{20};

/// Reads what the child writes to `fd` until it has the whole answer or the
/// child has ended (answered), the deadline passes (late), or the child
/// sleeps for stuckAfter without using the processor while it has written
/// nothing (stuck): it does nothing but
/// compute and write, so it then waits for a lock that another thread of the
/// parent held when it was made, which nothing in the child will release.
Wait readUntil(int fd, pid_t child, Clock::time_point deadline, std::string& data) {
  std::array<char, 1 << 16> buffer{};
  std::optional<ProcessState> last;
  std::optional<Clock::time_point> asleepSince;
  for (;;) {
    Clock::time_point const now = Clock::now();
    if (now >= deadline) return Wait::late;
    auto const left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    int const timeout = static_cast<int>(std::min(left, lookEvery).count());
    pollfd waiting{fd, POLLIN, 0};
    int const ready = ::poll(&waiting, 1, timeout);
    if (ready < 0 && errno != EINTR) return Wait::late;
    if (ready > 0) {
      ssize_t const n = ::read(fd, buffer.data(), buffer.size());
      if (n > 0) data.append(buffer.data(), static_cast<std::size_t>(n));
      if (n == 0 || (n > 0 && wholeAnswer(data))) return Wait::answered;
      if (n < 0 && errno != EINTR && errno != EAGAIN) return Wait::late;
      asleepSince.reset();
      continue;
    }
    if (ready < 0) continue;
    auto const state = stateOf(child);
    // Ended: all it wrote is in the pipe, which a child forked meanwhile by
    // another thread may hold open, so its closing is not waited for.
    if (state && state->ended) {
      drain(fd, data);
      return Wait::answered;
    }
    if (state && state->sleeping && last && state->ticks == last->ticks) {
      if (!asleepSince) asleepSince = Clock::now();
      else if (Clock::now() - *asleepSince >= stuckAfter) return Wait::stuck;
    } else {
      asleepSince.reset();
    }
    last = state;
  }
}

/// What the child's answer says; `status` is how it ended, when known.
KernelOutcome decode(std::string const& whole, std::optional<int> status) {
  std::string const data = wholeAnswer(whole) ? whole.substr(headerLength) : std::string();
  if (data.empty()) {
    // Killed by another hand than ours: the system ran out of memory and
    // chose the child. Any other end without an answer is the kernel failing
    // (a crash), which the operands make.
    if (status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL) return {KernelEnding::exhausted, {}};
    return {KernelEnding::failed, {}};
  }
  KernelOutcome outcome;
  switch (static_cast<KernelEnding>(data.front())) {
    case KernelEnding::done:
    case KernelEnding::failed:
    case KernelEnding::exhausted:
    case KernelEnding::stopped:
    case KernelEnding::invalid:
    case KernelEnding::looseTolerance:
    case KernelEnding::insideRemoved:
      outcome.ending = static_cast<KernelEnding>(data.front());
      break;
    default:
      return {KernelEnding::failed, {}};
  }
  if (outcome.ending != KernelEnding::done || data.size() == 1) return outcome;
  try {
    std::istringstream stream(data.substr(1), std::ios::in | std::ios::binary);
    BinTools::Read(outcome.shape, stream);
  } catch (Standard_Failure const&) {
    return {KernelEnding::failed, {}};
  } catch (std::exception const&) {
    return {KernelEnding::exhausted, {}};
  }
  return outcome;
}

/// How often a child that is stuck from its start is made again.
constexpr int attemptsWhenStuck = 3;

/// Runs the operation in a child process of its own and waits for it until
/// the budget is spent, then kills it: some of the kernel's steps never ask
/// whether to go on (the vertex-face and edge-face interferences of nearly
/// coincident faces ran for 38 minutes under a budget of 60 s), and a thread
/// cannot be stopped from outside, while a process can, leaving nothing
/// running and nothing held. The child inherits the operands as they are
/// and sends the shape back in the kernel's binary form, which keeps every
/// number and tolerance. It runs only the kernel's operation and its checks,
/// on its one thread, and ends without running the parent's exit handlers.
/// A lock that another thread of the parent held at the fork (the kernel
/// guards its list of error handlers with one process-wide lock) stays held
/// in the child; a child that sleeps without computing and without writing
/// waits for such a lock, and is killed and made again, a few times, before
/// the operation counts as stopped. Where no child can be made (the system
/// refuses another process or its memory), the operation runs on the
/// calling thread as far as the kernel asks.
KernelOutcome performApart(KernelRun const& run, std::chrono::milliseconds budget, ResultLimits const& limits) {
  Clock::time_point const deadline = deadlineAfter(budget);
  for (int attempt = 1;; ++attempt) {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) return performHere(run, deadline, limits);
    pid_t const child = ::fork();
    if (child < 0) {
      ::close(ends[0]);
      ::close(ends[1]);
      return performHere(run, deadline, limits);
    }
    if (child == 0) {
      ::close(ends[0]);
      performForParent(run, deadline, limits, ends[1]);
    }
    ::close(ends[1]);
    std::string data;
    Wait const wait = readUntil(ends[0], child, deadline, data);
    ::close(ends[0]);
    if (wait == Wait::answered) return decode(data, reap(child));
    ::kill(child, SIGKILL);
    reap(child);
    if (wait == Wait::late || attempt == attemptsWhenStuck) return {KernelEnding::stopped, {}};
  }
}

}  // namespace

TopoDS_Shape runKernelOperation(KernelOperation const& run, BooleanOptions const& options, ResultLimits const& limits,
                                std::string_view failed, std::string_view null) {
  KernelOutcome const outcome = options.apart ? performApart(run, options.budget, limits)
                                              : performHere(run, deadlineAfter(options.budget), limits);
  switch (outcome.ending) {
    case KernelEnding::done:
      if (outcome.shape.IsNull()) reportBoolean(null);
      return outcome.shape;
    case KernelEnding::failed:
      reportBoolean(failed);
      return {};
    case KernelEnding::exhausted:
      reportBoolean(failed, BooleanEnding::exhausted);
      return {};
    case KernelEnding::stopped:
      reportBoolean(texts::booleanStopped, BooleanEnding::stopped);
      return {};
    case KernelEnding::invalid:
      reportBoolean(texts::booleanResultInvalid);
      return {};
    case KernelEnding::looseTolerance:
      reportBoolean(texts::booleanResultTolerance);
      return {};
    case KernelEnding::insideRemoved:
      reportBoolean(texts::cutResultInsideTool);
      return {};
  }
  return {};
}

namespace {

/// Whether the box of all `tools` holds the box of all `arguments`, within
/// the fuzzy value and the kernel's tolerance: if it does not, the tools
/// cannot remove everything. The tools' box is the kernel's quick one, which
/// may be larger than the tools; the arguments' the closest it gives, so that
/// a cut that does remove everything is never doubted.
bool toolsMayCover(std::vector<TopoDS_Shape> const& arguments, std::vector<TopoDS_Shape> const& tools,
                   double fuzzyValue) {
  Bnd_Box argumentsBox, toolsBox;
  for (auto const& shape : arguments) argumentsBox.Add(boxOfShape(shape, true));
  for (auto const& shape : tools) toolsBox.Add(boxOfShape(shape, false));
  return argumentsBox.IsVoid() || boxHolds(toolsBox, argumentsBox, std::max(fuzzyValue, 0.0) + Precision::Confusion());
}

}  // namespace

/// The shapes of both sides of a cut, arguments first.
static std::vector<TopoDS_Shape> allShapes(CutOperands const& arguments, CutOperands const& tools) {
  std::vector<TopoDS_Shape> shapes = arguments.shapes;
  shapes.insert(shapes.end(), tools.shapes.begin(), tools.shapes.end());
  return shapes;
}

BooleanOptions cutOptions(CutOperands const& arguments, CutOperands const& tools, double fuzzyValue) {
  bool const boxesAlone = arguments.allBoxes() && tools.allBoxes();
  bool const here = boxesAlone || fewFlatParts(allShapes(arguments, tools), largestFlatFaceCountHere,
                                               largestFlatEdgeCountHere);
  return {fuzzyValue, !boxesAlone, booleanBudget(), !here};
}

/// The cut itself, each time it is asked for.
static TopoDS_Shape cutOnce(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options) {
  if (arguments.empty() || tools.empty()) return {};
  if (refusedOperands(arguments.shapes) || refusedOperands(tools.shapes)) return {};
  std::vector<TopoDS_Shape> const operands = allShapes(arguments, tools);
  if (refusedForComplexity(operands)) return {};
  std::vector<TopoDS_Shape> toolShapes = tools.shapes;
  if (arguments.shapes.size() == 1 && arguments.boxes.front()) {
    for (std::size_t i = 0; i < toolShapes.size(); ++i) {
      if (!tools.boxes[i]) continue;
      if (auto const inside = insideArgument(*tools.boxes[i], *arguments.boxes.front(), options.fuzzyValue))
        if (TopoDS_Shape shape = makeBox(*inside); !shape.IsNull()) toolShapes[i] = std::move(shape);
    }
  }
  ResultLimits limits = resultLimits(operands, options.fuzzyValue);
  limits.removed = toolShapes;
  TopoDS_Shape const result = runKernelOperation(
      [&](Message_ProgressRange const& range) -> TopoDS_Shape {
        BOPAlgo_BOP operation;
        operation.SetOperation(BOPAlgo_CUT);
        operation.SetNonDestructive(true);
        operation.SetFuzzyValue(options.fuzzyValue);
        operation.SetCheckInverted(options.checkInverted);
        for (auto const& shape : arguments.shapes) operation.AddArgument(shape);
        for (auto const& shape : toolShapes) operation.AddTool(shape);
        operation.Perform(range);
        // Errors the kernel reports leave no result: the null shape is reported.
        if (operation.HasErrors()) return {};
        return operation.Shape();
      },
      options, limits, texts::cutFailed, texts::cutNull);
  // Nothing left where the tools cannot reach everything is the kernel
  // losing its way (it does so on solids near the limit of its tolerance),
  // not a result. Arguments without faces (curves, points) had none to lose.
  if (!result.IsNull() && !hasFaces(result) &&
      std::any_of(arguments.shapes.begin(), arguments.shapes.end(), hasFaces) &&
      !toolsMayCover(arguments.shapes, tools.shapes, options.fuzzyValue)) {
    reportBoolean(texts::cutEmptyUnexplained);
    return {};
  }
  return result;
}

namespace {

template <typename Operation>
TopoDS_Shape pairOperationOnce(TopoDS_Shape const& first, TopoDS_Shape const& second, BooleanOptions const& options,
                               std::string_view failed, std::string_view null) {
  return runKernelOperation(
      [&](Message_ProgressRange const& range) -> TopoDS_Shape {
        TopTools_ListOfShape arguments, tools;
        arguments.Append(first);
        tools.Append(second);
        Operation operation;
        operation.SetArguments(arguments);
        operation.SetTools(tools);
        operation.SetNonDestructive(true);
        operation.SetFuzzyValue(options.fuzzyValue);
        operation.SetCheckInverted(options.checkInverted);
        operation.Build(range);
        return operation.Shape();
      },
      options, resultLimits({first, second}, options.fuzzyValue), failed, null);
}

/// Whether the common part of two solids cannot be empty: the first's centre
/// of mass lies inside both (a kernel that misses where near-tangent faces of
/// large solids cross answers nothing).
bool commonCannotBeEmpty(TopoDS_Shape const& first, TopoDS_Shape const& second) {
  GProp_GProps properties;
  BRepGProp::VolumeProperties(first, properties);
  gp_Pnt const centre = properties.CentreOfMass();
  auto const inside = [&](TopoDS_Shape const& shape) {
    BRepClass3d_SolidClassifier classifier(shape, centre, Precision::Confusion());
    return classifier.State() == TopAbs_IN;
  };
  return inside(first) && inside(second);
}

template <typename Operation>
TopoDS_Shape pairOperation(PairKind kind, TopoDS_Shape const& first, TopoDS_Shape const& second,
                           BooleanOptions const& options, std::string_view failed, std::string_view null) {
  OperationKey const key =
      pairKey(kind == PairKind::common ? OperationKind::common : OperationKind::fuse, first, second, options);
  return unlessRemembered(key, options, [&]() -> TopoDS_Shape {
    if (refusedOperands({first, second}) || refusedForComplexity({first, second})) return {};
    TopoDS_Shape const result = pairOperationOnce<Operation>(first, second, options, failed, null);
    if (result.IsNull()) return result;
    auto const bounds = pairVolumeBounds(kind, first, second, options.fuzzyValue);
    if (!bounds) return result;
    // Bounds are known only for two solids of positive volume.
    double const volume = shapeVolume(result);
    if (!admitted(*bounds, volume) ||
        (kind == PairKind::common && !(volume > bounds->nothing) && commonCannotBeEmpty(first, second))) {
      reportBoolean(texts::booleanVolumeImpossible);
      return {};
    }
    return result;
  });
}

}  // namespace

TopoDS_Shape cut(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options) {
  if (arguments.empty() || tools.empty()) return {};
  return unlessRemembered(cutKey(arguments, tools, options), options, [&]() -> TopoDS_Shape {
    TopoDS_Shape const result = cutOnce(arguments, tools, options);
    if (result.IsNull()) return result;
    if (cutVolumeRuledOut(arguments, tools, options.fuzzyValue, shapeVolume(result))) {
      reportBoolean(texts::booleanVolumeImpossible);
      return {};
    }
    return result;
  });
}

bool cutVolumeRuledOut(CutOperands const& arguments, CutOperands const& tools, double fuzzyValue, double volume) {
  auto const bounds = cutVolumeBounds(arguments, tools, fuzzyValue);
  return bounds && !admitted(*bounds, volume);
}

bool cutIsRemembered(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options) {
  return isRemembered(cutKey(arguments, tools, options), options.budget);
}

TopoDS_Shape common(TopoDS_Shape const& first, TopoDS_Shape const& second, BooleanOptions const& options,
                    std::string_view failed, std::string_view null) {
  return pairOperation<BRepAlgoAPI_Common>(PairKind::common, first, second, options, failed, null);
}

TopoDS_Shape fuse(TopoDS_Shape const& first, TopoDS_Shape const& second, BooleanOptions const& options,
                  std::string_view failed, std::string_view null) {
  return pairOperation<BRepAlgoAPI_Fuse>(PairKind::fuse, first, second, options, failed, null);
}

TopoDS_Shape limitedHalfSpaceSolid(zol::math::_3d::Extent const& box, zol::math::_3d::Matrix const& material) {
  if (!box.isValid() || !isFiniteExtent(box)) {
    reports::report(texts::limitedHalfSpace, texts::limitedHalfSpaceFailed);
    return {};
  }
  auto const origin = material.origin();
  auto const x = material.xAxis();
  auto const y = material.yAxis();
  auto const z = material.zAxis();
  double const infinity = std::numeric_limits<double>::infinity();
  double xMin = infinity, yMin = infinity, xMax = -infinity, yMax = -infinity, zMax = -infinity;
  for (auto const& corner : box.getCornerPoints()) {
    Vector const v{corner.x - origin.x, corner.y - origin.y, corner.z - origin.z};
    xMin = std::min(xMin, v.dot(x));
    xMax = std::max(xMax, v.dot(x));
    yMin = std::min(yMin, v.dot(y));
    yMax = std::max(yMax, v.dot(y));
    zMax = std::max(zMax, v.dot(z));
  }
  double const margin = 1000.0 * zol::math::Epsilon::current().point();
  // A box wholly outside the material has nothing to lose.
  if (zMax + margin <= 0.0) return {};
  auto const at = [&](double u, double v) {
    return gp_Pnt(origin.x + u * x.x + v * y.x, origin.y + u * x.y + v * y.y, origin.z + u * x.z + v * y.z);
  };
  double const depth = zMax + margin;
  return tryOpenCascadeConstruction<TopoDS_Shape>(
      [&]() -> TopoDS_Shape {
        BRepBuilderAPI_MakePolygon polygon;
        polygon.Add(at(xMin - margin, yMin - margin));
        polygon.Add(at(xMax + margin, yMin - margin));
        polygon.Add(at(xMax + margin, yMax + margin));
        polygon.Add(at(xMin - margin, yMax + margin));
        polygon.Close();
        BRepBuilderAPI_MakeFace face(gp_Pln(createGpAx3(material)), polygon.Wire(), true);
        if (!face.IsDone()) return {};
        BRepPrimAPI_MakePrism prism(face.Face(), gp_Vec(z.x * depth, z.y * depth, z.z * depth), false, true);
        return prism.Shape();
      },
      std::string(texts::limitedHalfSpaceFailed), std::string(texts::limitedHalfSpaceNull));
}

}  // namespace zol::kx::geometrykernel
