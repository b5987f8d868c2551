#include "GeometryKernel/FailedBooleans.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Plane.hxx>
#include <Geom_Surface.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pnt.hxx>

#include "FrameworkReportTexts.h"
#include "GeometryKernel/BooleanDeadline.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"

namespace zol::kx::geometrykernel {

namespace {

/// The largest budget under which an operation that ended so is remembered
/// as failed: any for a failure, which the operands make; up to the one it
/// ran under for a stop; none when memory ran out, or the budget was spent
/// before a worker took the operation up (waiting for a free worker, or for
/// one to start), which say nothing of the operands (asked again, it may well
/// succeed).
std::optional<std::chrono::milliseconds> rememberedBudget(BooleanEnding ending, std::chrono::milliseconds budget) {
  switch (ending) {
    case BooleanEnding::failed:
      return std::chrono::milliseconds::max();
    case BooleanEnding::stopped:
      return budget;
    case BooleanEnding::exhausted:
    case BooleanEnding::unstarted:
      return std::nullopt;
  }
  return std::nullopt;
}

/// The report of the boolean that failed last on this thread and how it
/// ended, while a FailureNote listens: the table of failed operations
/// remembers it.
class FailureNote {
public:
  FailureNote() : m_outer(current) { current = this; }
  ~FailureNote() { current = m_outer; }
  FailureNote(FailureNote const&) = delete;
  FailureNote& operator=(FailureNote const&) = delete;

  static void note(std::string_view message, BooleanEnding ending) {
    if (!current) return;
    current->message = std::string(message);
    current->ending = ending;
  }

  /// An operation of this call and of every call around it that asked for
  /// a worker ran there, or ran on this thread for want of one.
  static void notePlace(bool inWorker) {
    for (FailureNote* note = current; note; note = note->m_outer) (inWorker ? note->ranApart : note->ranHere) = true;
  }

  std::optional<std::string> message;
  BooleanEnding ending = BooleanEnding::failed;
  bool ranHere = false, ranApart = false;

private:
  static thread_local FailureNote* current;
  FailureNote* m_outer;
};

thread_local FailureNote* FailureNote::current = nullptr;

}  // namespace

namespace {
thread_local HeldBooleanReports* heldReports = nullptr;
}  // namespace

HeldBooleanReports::HeldBooleanReports() : m_outer(heldReports) { heldReports = this; }
HeldBooleanReports::~HeldBooleanReports() { heldReports = m_outer; }

void noteRanHere() { FailureNote::notePlace(false); }

void noteRanInWorker() { FailureNote::notePlace(true); }

void reportBoolean(std::string_view message, BooleanEnding ending) {
  if (heldReports) {
    heldReports->message = std::string(message);
    heldReports->ending = ending;
    return;
  }
  FailureNote::note(message, ending);
  reports::report(reports::opencascade::construction, message);
}

namespace {

/// A fingerprint of an operation: its kind, the options that change its
/// result, and its operands' geometry (every vertex's coordinates, a point
/// on every edge, every face's surface type and orientation and a point
/// within it, exact doubles), hashed twice, with the counts of faces, edges
/// and vertices. The point within a face tells apart faces that share their
/// boundary and differ inside (a surface bulging one way or the other); a
/// planar face has none, as its boundary fixes it.
class OperationFingerprint {
public:
  using Key = OperationKey;

  void add(std::uint64_t value) {
    m_key.first = mix(m_key.first ^ value);
    m_key.second = mix(m_key.second + value * 0x9E3779B97F4A7C15ULL);
  }
  void add(double value) { add(std::bit_cast<std::uint64_t>(value)); }
  void add(gp_Pnt const& point) {
    add(point.X());
    add(point.Y());
    add(point.Z());
  }

  void addShape(TopoDS_Shape const& shape) {
    add(static_cast<std::uint64_t>(shape.ShapeType()) << 8 | static_cast<std::uint64_t>(shape.Orientation()));
    addPart(shape);
  }

  Key const& key() const { return m_key; }

private:
  /// Adds every face, edge and vertex met on one walk down the shape's
  /// structure, each as often as it is met (cheaper than an explorer for
  /// each kind, which walks the whole structure again).
  void addPart(TopoDS_Shape const& shape) {
    switch (shape.ShapeType()) {
      case TopAbs_FACE:
        addFace(TopoDS::Face(shape));
        break;
      case TopAbs_EDGE:
        addEdge(TopoDS::Edge(shape));
        break;
      case TopAbs_VERTEX:
        ++m_key.vertices;
        add(BRep_Tool::Pnt(TopoDS::Vertex(shape)));
        return;
      default:
        break;
    }
    for (TopoDS_Iterator part(shape); part.More(); part.Next()) addPart(part.Value());
  }

  void addFace(TopoDS_Face const& face) {
    walkStep();
    ++m_key.faces;
    add(static_cast<std::uint64_t>(face.Orientation()));
    TopLoc_Location location;
    if (Handle(Geom_Surface) const& surface = BRep_Tool::Surface(face, location); !surface.IsNull()) {
      // The type's descriptor is one object for the process, as the
      // fingerprint is: its address tells the type.
      Handle(Standard_Type) const& type = surface->DynamicType();
      add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type.get())));
      // A plane is fixed by the face's boundary, which the edges and
      // vertices give; only a curved surface can differ inside it.
      if (type != STANDARD_TYPE(Geom_Plane)) addInside(face, *surface, location);
    }
  }

  void addEdge(TopoDS_Edge const& edge) {
    ++m_key.edges;
    add(static_cast<std::uint64_t>(edge.Orientation()));
    TopLoc_Location location;
    double first = 0.0, last = 0.0;
    if (Handle(Geom_Curve) const& curve = BRep_Tool::Curve(edge, location, first, last); !curve.IsNull()) {
      add(first);
      add(last);
      add(curve->Value(0.5 * (first + last)).Transformed(location.Transformation()));
    }
  }

  /// The surface's point at the middle of the face's parameters; the finite
  /// end of a range unbounded on one side, 0 for one unbounded on both.
  void addInside(TopoDS_Face const& face, Geom_Surface const& surface, TopLoc_Location const& location) {
    auto const middle = [](double low, double high) {
      bool const lowFinite = std::abs(low) < Precision::Infinite(), highFinite = std::abs(high) < Precision::Infinite();
      if (lowFinite && highFinite) return 0.5 * (low + high);
      return lowFinite ? low : highFinite ? high : 0.0;
    };
    try {
      double u0 = 0.0, u1 = 0.0, v0 = 0.0, v1 = 0.0;
      BRepTools::UVBounds(face, u0, u1, v0, v1);
      add(surface.Value(middle(u0, u1), middle(v0, v1)).Transformed(location.Transformation()));
    } catch (Standard_Failure const&) {
      // A face whose parameters the kernel cannot bound is told by the rest.
    }
  }

  static std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
  }

  Key m_key{0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL};
};

OperationFingerprint fingerprintOf(BooleanKind kind, BooleanOptions const& options) {
  OperationFingerprint fingerprint;
  fingerprint.add(static_cast<std::uint64_t>(kind));
  fingerprint.add(options.fuzzyValue);
  fingerprint.add(static_cast<std::uint64_t>(options.checkInverted));
  return fingerprint;
}

/// The key with the place the operation would run in now.
OperationKey placed(OperationKey key, BooleanOptions const& options) {
  key.inWorker = options.apart && booleanPlace() == BooleanPlace::workers && !noBooleanWorkerToBeHad();
  return key;
}


/// The operations that failed, were stopped or were refused, so that asking
/// for the same one again fails at once with the same report rather than
/// paying the kernel (or its budget) again: every query of an item (its
/// drawing, box, volume, area) may ask for the same boolean. A stop stands
/// only for budgets up to the one it ran under. Process-wide, shared by all
/// threads, and bounded: the oldest entry makes room for a new one.
class FailedOperations {
public:
  static constexpr std::size_t capacity = 512;

  /// The report of a remembered failure of the operation under `budget`.
  std::optional<std::string> find(OperationKey const& key, std::chrono::milliseconds budget) const {
    std::lock_guard const lock(m_mutex);
    auto const found = m_entries.find(key);
    if (found == m_entries.end() || found->second.budget < budget) return std::nullopt;
    return found->second.message;
  }

  void remember(OperationKey const& key, std::string message, std::chrono::milliseconds budget, bool stopped) {
    std::lock_guard const lock(m_mutex);
    auto [entry, added] = m_entries.insert_or_assign(key, Entry{std::move(message), budget, stopped});
    if (!added) return;
    m_order.push_back(key);
    if (m_order.size() > capacity) {
      m_entries.erase(m_order.front());
      m_order.pop_front();
    }
  }

  /// Forgets an operation that succeeded under a larger budget.
  void forget(OperationKey const& key) {
    std::lock_guard const lock(m_mutex);
    if (m_entries.erase(key) == 0) return;
    m_order.erase(std::find(m_order.begin(), m_order.end(), key));
  }

  /// Forgets every operation remembered as stopped by its budget.
  void forgetStops() {
    std::lock_guard const lock(m_mutex);
    std::erase_if(m_entries, [](auto const& entry) { return entry.second.stopped; });
    std::erase_if(m_order, [&](OperationKey const& key) { return !m_entries.contains(key); });
  }

private:
  struct Entry {
    std::string message;
    /// The largest budget the failure stands for: any for a failure that
    /// does not depend on it.
    std::chrono::milliseconds budget;
    /// Whether the operation was stopped by its budget.
    bool stopped = false;
  };
  struct Hash {
    std::size_t operator()(OperationKey const& key) const { return static_cast<std::size_t>(key.first); }
  };

  friend void zol::kx::geometrykernel::lockFailedBooleans();
  friend void zol::kx::geometrykernel::unlockFailedBooleans();

  mutable std::mutex m_mutex;
  std::unordered_map<OperationKey, Entry, Hash> m_entries;
  std::deque<OperationKey> m_order;
};

/// Never destroyed: a thread may cut while the host exits, and the handlers
/// of a fork take its lock whenever the host forks.
FailedOperations& failedOperations() {
  static FailedOperations* const operations = new FailedOperations;
  return *operations;
}

}  // namespace

OperationKey cutKey(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options) {
  OperationFingerprint fingerprint = fingerprintOf(BooleanKind::cut, options);
  for (CutOperands const* side : {&arguments, &tools}) {
    fingerprint.add(static_cast<std::uint64_t>(side->shapes.size()));
    for (std::size_t i = 0; i < side->shapes.size(); ++i) {
      fingerprint.add(static_cast<std::uint64_t>(side->boxes[i].has_value()));
      fingerprint.addShape(side->shapes[i]);
    }
  }
  return placed(fingerprint.key(), options);
}

OperationKey pairKey(BooleanKind kind, TopoDS_Shape const& first, TopoDS_Shape const& second,
                     BooleanOptions const& options) {
  OperationFingerprint fingerprint = fingerprintOf(kind, options);
  fingerprint.addShape(first);
  fingerprint.addShape(second);
  return placed(fingerprint.key(), options);
}

TopoDS_Shape unlessRemembered(std::function<OperationKey()> const& keyOf, BooleanOptions const& options,
                              std::function<TopoDS_Shape()> const& compute) {
  WalkDeadline const walks(options.deadline);
  OperationKey key;
  try {
    key = keyOf();
  } catch (DeadlinePassed const&) {
    reportBoolean(texts::booleanStopped, BooleanEnding::stopped);
    return {};
  }
  if (auto const message = failedOperations().find(key, options.budget)) {
    reportBoolean(*message);
    return {};
  }
  std::optional<std::string> failure;
  BooleanEnding ending = BooleanEnding::failed;
  TopoDS_Shape result;
  {
    FailureNote note;
    try {
      result = compute();
    } catch (DeadlinePassed const&) {
      result.Nullify();
      reportBoolean(texts::booleanStopped, BooleanEnding::stopped);
    }
    failure = std::move(note.message);
    ending = note.ending;
    // Where it ran, which may not be where it would have run when asked: an
    // operation of it that asked for a worker ran here where none was to be
    // had (some of them, or all), or one came to be had meanwhile. One that
    // ran nowhere (its operands refused) stays where it was asked to run.
    if (note.ranHere) key.inWorker = false;
    else if (note.ranApart) key.inWorker = true;
  }
  if (!result.IsNull()) failedOperations().forget(key);
  else if (failure)
    if (auto const budget = rememberedBudget(ending, options.budget))
      failedOperations().remember(key, *failure, *budget, ending == BooleanEnding::stopped);
  return result;
}

void forgetBooleanStops() { failedOperations().forgetStops(); }

void lockFailedBooleans() { failedOperations().m_mutex.lock(); }

void unlockFailedBooleans() { failedOperations().m_mutex.unlock(); }

bool isRemembered(OperationKey const& key, std::chrono::milliseconds budget) {
  return failedOperations().find(key, budget).has_value();
}

}  // namespace zol::kx::geometrykernel
