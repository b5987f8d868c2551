#include "GeometryKernel/BooleanCut.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <unordered_map>

#include <BOPAlgo_BOP.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_Surface.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Message_ProgressRange.hxx>
#include <Precision.hxx>
#include <Standard_OutOfMemory.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>
#include <gp_XYZ.hxx>

#include "FrameworkReportTexts.h"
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

std::optional<std::chrono::milliseconds> rememberedBudget(BooleanEnding ending, std::chrono::milliseconds budget) {
  switch (ending) {
    case BooleanEnding::failed:
      return std::chrono::milliseconds::max();
    case BooleanEnding::stopped:
      return budget;
    case BooleanEnding::exhausted:
      return std::nullopt;
  }
  return std::nullopt;
}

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

/// Tells the kernel to stop once the budget is spent. The kernel asks from
/// any of its threads, so the answer is kept in an atomic.
class BudgetIndicator : public Message_ProgressIndicator {
public:
  explicit BudgetIndicator(std::chrono::milliseconds budget) : m_deadline(deadlineAfter(budget)) {}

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
  using Clock = std::chrono::steady_clock;

  /// A budget too long to add to the clock is none at all.
  static Clock::time_point deadlineAfter(std::chrono::milliseconds budget) {
    Clock::time_point const now = Clock::now();
    if (budget >= std::chrono::duration_cast<std::chrono::milliseconds>(Clock::time_point::max() - now))
      return Clock::time_point::max();
    return now + budget;
  }

  Clock::time_point const m_deadline;
  std::atomic<bool> m_ranOut{false};
};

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

  std::optional<std::string> message;
  BooleanEnding ending = BooleanEnding::failed;

private:
  static thread_local FailureNote* current;
  FailureNote* m_outer;
};

thread_local FailureNote* FailureNote::current = nullptr;

void reportBoolean(std::string_view message, BooleanEnding ending = BooleanEnding::failed) {
  FailureNote::note(message, ending);
  reports::report(reports::opencascade::construction, message);
}

/// The box of a shape as the kernel measures it; void when it cannot.
Bnd_Box boxOfShape(TopoDS_Shape const& shape, bool optimal) {
  Bnd_Box box;
  try {
    if (optimal) BRepBndLib::AddOptimal(shape, box, false, false);
    else BRepBndLib::Add(shape, box);
  } catch (Standard_Failure const&) {
    box.SetVoid();
  }
  return box;
}

/// Whether any shape is too large for the kernel's tolerance (reported).
/// An unbounded shape (a half space) has no size to measure.
bool refusedOperands(std::vector<TopoDS_Shape> const& shapes) {
  double const largest = largestBooleanOperand();
  for (auto const& shape : shapes) {
    Bnd_Box const box = boxOfShape(shape, false);
    if (box.IsVoid() || box.IsOpen()) continue;
    if (box.SquareExtent() > largest * largest) {
      reportBoolean(texts::booleanOperandTooLarge);
      return true;
    }
  }
  return false;
}

// --- Operands too complex for the kernel -----------------------------------------------

/// An axis-aligned box: from `low` to `high` on each axis, ends included.
struct PartBox {
  std::array<double, 3> low{}, high{};

  bool overlaps(PartBox const& other) const {
    return low[0] <= other.high[0] && other.low[0] <= high[0] && low[1] <= other.high[1] &&
           other.low[1] <= high[1] && low[2] <= other.high[2] && other.low[2] <= high[2];
  }
  void add(PartBox const& other) {
    for (std::size_t k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], other.low[k]);
      high[k] = std::max(high[k], other.high[k]);
    }
  }
  void add(gp_XYZ const& point) {
    for (int k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], point.Coord(k + 1));
      high[k] = std::max(high[k], point.Coord(k + 1));
    }
  }
  void enlarge(double by) {
    for (std::size_t k = 0; k < 3; ++k) low[k] -= by, high[k] += by;
  }
  static PartBox empty() {
    double const infinity = std::numeric_limits<double>::infinity();
    return {{infinity, infinity, infinity}, {-infinity, -infinity, -infinity}};
  }
  /// The kernel's own box; none for a void one.
  static std::optional<PartBox> of(Bnd_Box const& box) {
    if (box.IsVoid()) return std::nullopt;
    PartBox part;
    box.Get(part.low[0], part.low[1], part.low[2], part.high[0], part.high[1], part.high[2]);
    return part;
  }
};

/// The box the kernel measures a shape to without its triangulation; none
/// when it cannot.
std::optional<PartBox> kernelBox(TopoDS_Shape const& shape) {
  Bnd_Box box;
  try {
    BRepBndLib::Add(shape, box, false);
  } catch (Standard_Failure const&) {
    return std::nullopt;
  }
  return PartBox::of(box);
}

/// The box of an edge and the tolerance it is widened by.
struct EdgeBox {
  PartBox box;        // not yet widened
  double gap = 0.0;

  PartBox widened() const {
    PartBox result = box;
    result.enlarge(gap);
    return result;
  }
};

/// The box of an edge: for a straight one, the ends of its segment of the
/// line and its tolerance (as the kernel measures it, without setting up its
/// curve tools); any other as the kernel measures it, tolerance included.
std::optional<EdgeBox> edgeBox(TopoDS_Edge const& edge) {
  TopLoc_Location location;
  double first = 0.0, last = 0.0;
  Handle(Geom_Curve) const& curve = BRep_Tool::Curve(edge, location, first, last);
  if (curve.IsNull() || curve->DynamicType() != STANDARD_TYPE(Geom_Line) || Precision::IsInfinite(first) ||
      Precision::IsInfinite(last)) {
    if (auto const box = kernelBox(edge)) return EdgeBox{*box, 0.0};
    return std::nullopt;
  }
  gp_Pnt start = curve->Value(first), end = curve->Value(last);
  if (!location.IsIdentity()) {
    start.Transform(location.Transformation());
    end.Transform(location.Transformation());
  }
  EdgeBox box{PartBox::empty(), BRep_Tool::Tolerance(edge)};
  box.box.add(start.XYZ());
  box.box.add(end.XYZ());
  return box;
}

/// The faces, edges and vertices of one operation's operands, each once, with
/// their boxes: each box is measured once and serves both counts of
/// overlapping pairs. A face records whether it lies outside closed solids
/// (anywhere among the operands) and the vertices of its edges.
class OperandParts {
public:
  explicit OperandParts(std::vector<TopoDS_Shape> const& shapes) {
    for (auto const& shape : shapes) walk(shape, false);
  }

  /// How many faces lie outside closed solids, each as often as it is met.
  std::size_t looseFaces() const { return m_looseFaces; }

  /// Whether more than `shapeLimit` pairs of faces, edges and vertices have
  /// boxes that overlap, or more than `faceLimit` pairs of faces that count
  /// (both outside closed solids, or sharing no vertex). Faces are counted
  /// once however many operands or solids hold them, as the kernel lists each
  /// sub-shape once.
  bool pairsExceed(std::size_t shapeLimit, std::size_t faceLimit) {
    measure();
    return overlappingPairsExceed(shapeLimit, faceLimit);
  }

private:
  struct Face {
    bool loose = false;
    /// Its edges (indices into m_edges less one) in m_faceEdges, and its
    /// vertices (indices into m_vertices, sorted) in m_faceVertices.
    std::size_t firstEdge = 0, endEdge = 0, firstVertex = 0, endVertex = 0;
  };

  /// Adds the faces, edges and vertices of `shape` in one walk down its
  /// structure (cheaper than an explorer for each kind).
  void walk(TopoDS_Shape const& shape, bool inSolid) {
    switch (shape.ShapeType()) {
      case TopAbs_FACE:
        if (!inSolid) ++m_looseFaces;
        addFace(shape, !inSolid);
        return;
      case TopAbs_EDGE:
        addEdge(shape);
        return;
      case TopAbs_VERTEX:
        m_vertices.Add(shape);
        return;
      default:
        break;
    }
    bool const solid = inSolid || shape.ShapeType() == TopAbs_SOLID;
    for (TopoDS_Iterator part(shape); part.More(); part.Next()) walk(part.Value(), solid);
  }

  void addFace(TopoDS_Shape const& shape, bool loose) {
    int const before = m_faces.Extent();
    int const index = m_faces.Add(shape);
    if (index <= before) {
      m_faceData[static_cast<std::size_t>(index - 1)].loose |= loose;
      return;
    }
    Face face;
    face.loose = loose;
    face.firstEdge = m_faceEdges.size();
    face.firstVertex = m_faceVertices.size();
    auto const addFaceEdge = [&](TopoDS_Shape const& edgeShape) {
      std::size_t const edge = addEdge(edgeShape);
      m_faceEdges.push_back(edge);
      for (std::size_t i = m_edgeVertexStart[edge]; i < m_edgeVertexStart[edge + 1]; ++i)
        m_faceVertices.push_back(m_edgeVertices[i]);
    };
    // A face holds wires of edges, and may hold edges and vertices of its own.
    for (TopoDS_Iterator part(shape); part.More(); part.Next()) {
      TopoDS_Shape const& child = part.Value();
      if (child.ShapeType() == TopAbs_WIRE) {
        for (TopoDS_Iterator edge(child); edge.More(); edge.Next())
          if (edge.Value().ShapeType() == TopAbs_EDGE) addFaceEdge(edge.Value());
      } else if (child.ShapeType() == TopAbs_EDGE) {
        addFaceEdge(child);
      } else if (child.ShapeType() == TopAbs_VERTEX) {
        m_faceVertices.push_back(m_vertices.Add(child));
      }
    }
    face.endEdge = m_faceEdges.size();
    auto const begin = m_faceVertices.begin() + static_cast<std::ptrdiff_t>(face.firstVertex);
    std::sort(begin, m_faceVertices.end());
    m_faceVertices.erase(std::unique(begin, m_faceVertices.end()), m_faceVertices.end());
    face.endVertex = m_faceVertices.size();
    m_faceData.push_back(face);
  }

  /// The edge's index less one, its vertices recorded when it is new.
  std::size_t addEdge(TopoDS_Shape const& shape) {
    int const before = m_edges.Extent();
    int const index = m_edges.Add(shape);
    if (index > before) {
      for (TopoDS_Iterator vertex(shape); vertex.More(); vertex.Next())
        m_edgeVertices.push_back(m_vertices.Add(vertex.Value()));
      m_edgeVertexStart.push_back(m_edgeVertices.size());
    }
    return static_cast<std::size_t>(index - 1);
  }

  bool sharesVertex(Face const& a, Face const& b) const {
    auto const first = m_faceVertices.begin();
    bool const aSmaller = a.endVertex - a.firstVertex <= b.endVertex - b.firstVertex;
    Face const& small = aSmaller ? a : b;
    Face const& large = aSmaller ? b : a;
    auto const largeBegin = first + static_cast<std::ptrdiff_t>(large.firstVertex);
    auto const largeEnd = first + static_cast<std::ptrdiff_t>(large.endVertex);
    for (std::size_t i = small.firstVertex; i < small.endVertex; ++i)
      if (std::binary_search(largeBegin, largeEnd, m_faceVertices[i])) return true;
    return false;
  }

  /// The boxes of all parts: a vertex's point widened by its tolerance, an
  /// edge's by edgeBox, a planar face's as the union of its edges' boxes (as
  /// the kernel measures a planar face, from the edges already measured), any
  /// other face as the kernel measures it. Each is measured once.
  void measure() {
    std::vector<std::optional<EdgeBox>> edgeBoxes(static_cast<std::size_t>(m_edges.Extent()));
    for (int i = 1; i <= m_edges.Extent(); ++i) {
      try {
        edgeBoxes[static_cast<std::size_t>(i - 1)] = edgeBox(TopoDS::Edge(m_edges(i)));
      } catch (Standard_Failure const&) {
      }
    }
    m_boxes.reserve(static_cast<std::size_t>(m_faces.Extent() + m_edges.Extent() + m_vertices.Extent()));
    for (int i = 1; i <= m_faces.Extent(); ++i) {
      TopoDS_Face const& face = TopoDS::Face(m_faces(i));
      std::optional<PartBox> box;
      TopLoc_Location location;
      Handle(Geom_Surface) const& surface = BRep_Tool::Surface(face, location);
      Face const& data = m_faceData[static_cast<std::size_t>(i - 1)];
      if (!surface.IsNull() && surface->DynamicType() == STANDARD_TYPE(Geom_Plane) && data.endEdge > data.firstEdge) {
        // The kernel widens the box of a planar face's edges by the largest
        // of their tolerances and the face's.
        PartBox planar = PartBox::empty();
        double gap = BRep_Tool::Tolerance(face);
        bool complete = true;
        for (std::size_t e = data.firstEdge; e < data.endEdge && complete; ++e) {
          auto const& edge = edgeBoxes[m_faceEdges[e]];
          complete = edge.has_value();
          if (!complete) break;
          planar.add(edge->box);
          gap = std::max(gap, edge->gap);
        }
        if (complete) {
          planar.enlarge(gap);
          box = planar;
        }
      }
      if (!box) box = kernelBox(face);
      if (box) add(*box, i - 1);
    }
    for (auto const& edge : edgeBoxes)
      if (edge) add(edge->widened(), notAFace);
    for (int i = 1; i <= m_vertices.Extent(); ++i) {
      TopoDS_Vertex const& vertex = TopoDS::Vertex(m_vertices(i));
      PartBox box = PartBox::empty();
      box.add(BRep_Tool::Pnt(vertex).XYZ());
      box.enlarge(BRep_Tool::Tolerance(vertex));
      add(box, notAFace);
    }
  }

  static constexpr int notAFace = -1;

  void add(PartBox const& box, int face) {
    m_boxes.push_back(box);
    m_boxFaces.push_back(face);
  }

  /// Whether the pair of boxes `i` and `j` overlap; counts it (and the pair
  /// of faces it may be) and tells whether a count has passed its limit.
  struct Counter {
    OperandParts const& parts;
    std::size_t shapeLimit, faceLimit;
    std::size_t shapePairs = 0, facePairs = 0;

    bool exceeded(std::size_t i, std::size_t j) {
      if (!parts.m_boxes[i].overlaps(parts.m_boxes[j])) return false;
      if (++shapePairs > shapeLimit) return true;
      int const a = parts.m_boxFaces[i], b = parts.m_boxFaces[j];
      if (a == notAFace || b == notAFace) return false;
      Face const& first = parts.m_faceData[static_cast<std::size_t>(a)];
      Face const& second = parts.m_faceData[static_cast<std::size_t>(b)];
      if (!(first.loose && second.loose) && parts.sharesVertex(first, second)) return false;
      return ++facePairs > faceLimit;
    }
  };

  /// The pairs of overlapping boxes are found through a tree of boxes
  /// (halves split at the median of their centres along their longest side,
  /// so it is balanced whatever the boxes), walked against itself: only pairs
  /// of nodes whose boxes overlap are visited, so the work grows with the
  /// boxes and the pairs that overlap, not with the pairs that overlap along
  /// one axis only, and it stops as soon as a count passes its limit. A few
  /// boxes are simply taken pair by pair.
  bool overlappingPairsExceed(std::size_t shapeLimit, std::size_t faceLimit) {
    Counter counter{*this, shapeLimit, faceLimit};
    std::size_t const count = m_boxes.size();
    if (count < 2) return false;
    if (count <= smallestTree) {
      for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = i + 1; j < count; ++j)
          if (counter.exceeded(i, j)) return true;
      return false;
    }
    buildTree();
    // Pairs of nodes still to walk; a node paired with itself stands for the
    // pairs within it.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pending{{0, 0}};
    while (!pending.empty()) {
      auto const [a, b] = pending.back();
      pending.pop_back();
      Node const& first = m_nodes[a];
      Node const& second = m_nodes[b];
      if (a == b) {
        if (first.leaf()) {
          for (std::uint32_t i = first.begin; i < first.end; ++i)
            for (std::uint32_t j = i + 1; j < first.end; ++j)
              if (counter.exceeded(m_order[i], m_order[j])) return true;
          continue;
        }
        pending.emplace_back(first.left, first.left);
        pending.emplace_back(first.left + 1, first.left + 1);
        if (m_nodes[first.left].box.overlaps(m_nodes[first.left + 1].box))
          pending.emplace_back(first.left, first.left + 1);
        continue;
      }
      // Two nodes whose boxes overlap.
      if (first.leaf() && second.leaf()) {
        for (std::uint32_t i = first.begin; i < first.end; ++i)
          for (std::uint32_t j = second.begin; j < second.end; ++j)
            if (counter.exceeded(m_order[i], m_order[j])) return true;
        continue;
      }
      bool const splitFirst = second.leaf() || (!first.leaf() && first.end - first.begin >= second.end - second.begin);
      std::uint32_t const split = splitFirst ? a : b, kept = splitFirst ? b : a;
      for (std::uint32_t const child : {m_nodes[split].left, m_nodes[split].left + 1})
        if (m_nodes[child].box.overlaps(m_nodes[kept].box)) pending.emplace_back(child, kept);
    }
    return false;
  }

  /// Up to this many boxes (a wall and a few openings) the pairs are taken
  /// one by one: at most 8,128 tests, cheaper than building a tree.
  static constexpr std::size_t smallestTree = 128;
  static constexpr std::uint32_t leafSize = 4;

  struct Node {
    PartBox box;
    std::uint32_t begin = 0, end = 0;  // the boxes in m_order
    std::uint32_t left = 0;            // its halves: left and left + 1; none for a leaf
    bool leaf() const { return left == 0; }
  };

  void buildTree() {
    std::size_t const count = m_boxes.size();
    m_order.resize(count);
    for (std::size_t i = 0; i < count; ++i) m_order[i] = static_cast<std::uint32_t>(i);
    m_nodes.clear();
    m_nodes.reserve(2 * count / leafSize + 2);
    m_nodes.push_back({PartBox::empty(), 0, static_cast<std::uint32_t>(count), 0});
    std::vector<std::uint32_t> unsplit{0};
    while (!unsplit.empty()) {
      std::uint32_t const index = unsplit.back();
      unsplit.pop_back();
      Node node = m_nodes[index];
      PartBox centres = PartBox::empty();
      for (std::uint32_t i = node.begin; i < node.end; ++i) {
        PartBox const& box = m_boxes[m_order[i]];
        node.box.add(box);
        centres.add(gp_XYZ(0.5 * (box.low[0] + box.high[0]), 0.5 * (box.low[1] + box.high[1]),
                           0.5 * (box.low[2] + box.high[2])));
      }
      if (node.end - node.begin > leafSize) {
        std::size_t axis = 0;
        for (std::size_t k = 1; k < 3; ++k)
          if (centres.high[k] - centres.low[k] > centres.high[axis] - centres.low[axis]) axis = k;
        std::uint32_t const middle = node.begin + (node.end - node.begin) / 2;
        auto const centre = [&](std::uint32_t i) { return m_boxes[i].low[axis] + m_boxes[i].high[axis]; };
        std::nth_element(m_order.begin() + node.begin, m_order.begin() + middle, m_order.begin() + node.end,
                         [&](std::uint32_t x, std::uint32_t y) { return centre(x) < centre(y); });
        node.left = static_cast<std::uint32_t>(m_nodes.size());
        m_nodes.push_back({PartBox::empty(), node.begin, middle, 0});
        m_nodes.push_back({PartBox::empty(), middle, node.end, 0});
        unsplit.push_back(node.left);
        unsplit.push_back(node.left + 1);
      }
      m_nodes[index] = node;
    }
  }

  TopTools_IndexedMapOfShape m_faces, m_edges, m_vertices;
  std::vector<Face> m_faceData;
  std::vector<std::size_t> m_faceEdges;
  std::vector<int> m_faceVertices;
  /// The vertices of edge e are m_edgeVertices from m_edgeVertexStart[e] to
  /// m_edgeVertexStart[e + 1].
  std::vector<int> m_edgeVertices;
  std::vector<std::size_t> m_edgeVertexStart{0};
  std::size_t m_looseFaces = 0;

  std::vector<PartBox> m_boxes;
  std::vector<int> m_boxFaces;  // the face a box is of, or notAFace
  std::vector<std::uint32_t> m_order;
  std::vector<Node> m_nodes;
};

/// Whether the operands of one operation are more than the kernel can finish
/// in bounded time and memory (reported): too many faces outside closed
/// solids (a soup of triangles joins into as many open shells); too many
/// pairs of faces, edges and vertices whose boxes overlap at all, which the
/// kernel lists before it looks at any (a step that never asks whether to go
/// on, whose time and memory grow with their number: a fan of many faces
/// round one apex, whose boxes all hold the apex, gives a number that grows
/// with the square of its faces, a jagged cone of 6,000 sides 73 million
/// pairs, cut in 21 s, of 20,000 sides about 800 million, 230 s and 8.5 GB
/// before the cut failed, while the parts of a clean solid overlap only their
/// neighbours); or too many pairs of faces whose boxes overlap, counting a
/// pair of which one face lies in a closed solid only when the two share no
/// vertex. Faces of a solid that share a vertex are neighbours on its
/// boundary (every face of a closed mesh overlaps its neighbours' boxes, and
/// only theirs), so that count stays near zero for a clean solid however many
/// of its faces meet at one apex, and near the number of faces that meet for
/// a cut. Faces outside closed solids count whatever they share: a corner
/// shared by loose triangles says nothing of how they lie, and the kernel
/// intersects them all the same (triangles strewn round one common corner, an
/// open fan round one apex), while a clean open mesh overlaps only its
/// neighbours' boxes, a dozen or so a triangle. Both counts are taken in one
/// walk over the pairs of overlapping boxes, which stops at either limit.
bool refusedForComplexity(std::vector<TopoDS_Shape> const& shapes) {
  OperandParts parts(shapes);
  if (parts.looseFaces() > largestLooseFaceCount ||
      parts.pairsExceed(largestOverlappingShapePairs, largestOverlappingFacePairs)) {
    reportBoolean(texts::booleanTooComplex);
    return true;
  }
  return false;
}

// --- Volumes that rule a result out -----------------------------------------------------

double shapeVolume(TopoDS_Shape const& shape) {
  GProp_GProps properties;
  BRepGProp::VolumeProperties(shape, properties);
  return properties.Mass();
}

/// The volume of a shape that is one solid and nothing else, when it is
/// positive: a box made here by its lengths, any other by the kernel.
std::optional<double> solidVolume(TopoDS_Shape const& shape, std::optional<KernelBox> const& box) {
  if (box) {
    double const volume = box->x * box->y * box->z;
    return volume > 0.0 ? std::optional<double>(volume) : std::nullopt;
  }
  TopExp_Explorer solids(shape, TopAbs_SOLID);
  if (!solids.More()) return std::nullopt;
  solids.Next();
  if (solids.More() || TopExp_Explorer(shape, TopAbs_FACE, TopAbs_SOLID).More()) return std::nullopt;
  double const volume = shapeVolume(shape);
  return volume > 0.0 && std::isfinite(volume) ? std::optional<double>(volume) : std::nullopt;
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
/// operand is not a single solid of positive volume): no larger than the
/// arguments together (within their own slack: small arguments cut by a
/// large tool are held to their size), no smaller than the argument less
/// every tool, and, for one argument and one tool, within the union of their
/// boxes less the tool (both within the slack of the largest operand).
std::optional<VolumeBounds> cutVolumeBounds(CutOperands const& arguments, CutOperands const& tools,
                                            double fuzzyValue) {
  double argumentsVolume = 0.0, toolsVolume = 0.0, largest = 0.0;
  for (std::size_t i = 0; i < arguments.shapes.size(); ++i) {
    auto const volume = solidVolume(arguments.shapes[i], arguments.boxes[i]);
    if (!volume) return std::nullopt;
    argumentsVolume += *volume;
    largest = std::max(largest, *volume);
  }
  for (std::size_t i = 0; i < tools.shapes.size(); ++i) {
    auto const volume = solidVolume(tools.shapes[i], tools.boxes[i]);
    if (!volume) return std::nullopt;
    toolsVolume += *volume;
    largest = std::max(largest, *volume);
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
  // Arguments may overlap one another, so only one argument has a known volume.
  if (arguments.shapes.size() == 1) bounds.atLeast(argumentsVolume - toolsVolume, slack);
  if (arguments.shapes.size() == 1 && tools.shapes.size() == 1)
    if (auto const boxes = boxVolumes(arguments.shapes.front(), tools.shapes.front()))
      bounds.atMost(boxes->both - toolsVolume, slack);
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

// --- Operations remembered as failed ----------------------------------------------------

enum class OperationKind : std::uint64_t { cut = 1, common = 2, fuse = 3 };

/// A fingerprint of an operation: its kind, the options that change its
/// result, and its operands' geometry (every vertex's coordinates, a point
/// on every edge, every face's surface type and orientation and a point
/// within it, exact doubles), hashed twice, with the counts of faces, edges
/// and vertices. The point within a face tells apart faces that share their
/// boundary and differ inside (a surface bulging one way or the other); a
/// planar face has none, as its boundary fixes it.
class OperationFingerprint {
public:
  struct Key {
    std::uint64_t first = 0, second = 0;
    std::size_t faces = 0, edges = 0, vertices = 0;
    bool operator==(Key const&) const = default;
  };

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

using OperationKey = OperationFingerprint::Key;

OperationFingerprint fingerprintOf(OperationKind kind, BooleanOptions const& options) {
  OperationFingerprint fingerprint;
  fingerprint.add(static_cast<std::uint64_t>(kind));
  fingerprint.add(options.fuzzyValue);
  fingerprint.add(static_cast<std::uint64_t>(options.checkInverted));
  return fingerprint;
}

OperationKey cutKey(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options) {
  OperationFingerprint fingerprint = fingerprintOf(OperationKind::cut, options);
  for (CutOperands const* side : {&arguments, &tools}) {
    fingerprint.add(static_cast<std::uint64_t>(side->shapes.size()));
    for (std::size_t i = 0; i < side->shapes.size(); ++i) {
      fingerprint.add(static_cast<std::uint64_t>(side->boxes[i].has_value()));
      fingerprint.addShape(side->shapes[i]);
    }
  }
  return fingerprint.key();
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

  void remember(OperationKey const& key, std::string message, std::chrono::milliseconds budget) {
    std::lock_guard const lock(m_mutex);
    auto [entry, added] = m_entries.insert_or_assign(key, Entry{std::move(message), budget});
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

private:
  struct Entry {
    std::string message;
    /// The largest budget the failure stands for: any for a failure that
    /// does not depend on it.
    std::chrono::milliseconds budget;
  };
  struct Hash {
    std::size_t operator()(OperationKey const& key) const { return static_cast<std::size_t>(key.first); }
  };

  mutable std::mutex m_mutex;
  std::unordered_map<OperationKey, Entry, Hash> m_entries;
  std::deque<OperationKey> m_order;
};

FailedOperations& failedOperations() {
  static FailedOperations operations;
  return operations;
}

/// Runs `compute` unless the operation is remembered as failed under the
/// options' budget, which is reported again instead; a failure `compute`
/// reports is remembered as its ending asks.
template <typename Compute>
TopoDS_Shape unlessRemembered(OperationKey const& key, BooleanOptions const& options, Compute&& compute) {
  if (auto const message = failedOperations().find(key, options.budget)) {
    reportBoolean(*message);
    return {};
  }
  std::optional<std::string> failure;
  BooleanEnding ending = BooleanEnding::failed;
  TopoDS_Shape result;
  {
    FailureNote note;
    result = compute();
    failure = std::move(note.message);
    ending = note.ending;
  }
  if (!result.IsNull()) failedOperations().forget(key);
  else if (failure)
    if (auto const budget = rememberedBudget(ending, options.budget))
      failedOperations().remember(key, *failure, *budget);
  return result;
}

/// Runs one boolean operation of the kernel within the budget: `run` builds
/// the operation, performs it with the range it is given and returns its
/// shape. A kernel failure is reported with `failed`, a stop with its own
/// text, a null shape with `null`; each gives a null shape. The operation
/// lives inside `run`, so its memory is freed before the result is looked at.
template <typename Run>
TopoDS_Shape runWithinBudget(Run&& run, BooleanOptions const& options, std::string_view failed,
                             std::string_view null) {
  Handle(BudgetIndicator) const budget = new BudgetIndicator(options.budget);
  // A stopped operation may fail on its way out; the stop is what happened.
  auto const reportFailure = [&](BooleanEnding ending) {
    if (budget->ranOut()) reportBoolean(texts::booleanStopped, BooleanEnding::stopped);
    else reportBoolean(failed, ending);
  };
  TopoDS_Shape shape;
  try {
    shape = run(budget->Start());
  } catch (Standard_OutOfMemory const&) {
    // The kernel's own word for memory running out.
    reportFailure(BooleanEnding::exhausted);
    return {};
  } catch (Standard_Failure const&) {
    reportFailure(BooleanEnding::failed);
    return {};
  } catch (std::exception const&) {
    // Memory running out (std::bad_alloc) inside the kernel, or another
    // exception of the standard library: the operation is given up like a
    // failed one, and the caller keeps its operands.
    reportFailure(BooleanEnding::exhausted);
    return {};
  }
  if (budget->ranOut()) {
    reportBoolean(texts::booleanStopped, BooleanEnding::stopped);
    return {};
  }
  if (shape.IsNull()) {
    reportBoolean(null);
    return {};
  }
  return shape;
}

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
  if (argumentsBox.IsVoid()) return true;
  if (toolsBox.IsVoid()) return false;
  toolsBox.Enlarge(std::max(fuzzyValue, 0.0) + Precision::Confusion());
  if (toolsBox.IsOpen() || argumentsBox.IsOpen()) return toolsBox.IsOpen();
  double ax0, ay0, az0, ax1, ay1, az1, tx0, ty0, tz0, tx1, ty1, tz1;
  argumentsBox.Get(ax0, ay0, az0, ax1, ay1, az1);
  toolsBox.Get(tx0, ty0, tz0, tx1, ty1, tz1);
  return tx0 <= ax0 && ty0 <= ay0 && tz0 <= az0 && ax1 <= tx1 && ay1 <= ty1 && az1 <= tz1;
}

}  // namespace

BooleanOptions cutOptions(CutOperands const& arguments, CutOperands const& tools, double fuzzyValue) {
  return {fuzzyValue, !(arguments.allBoxes() && tools.allBoxes())};
}

/// The cut itself, each time it is asked for.
static TopoDS_Shape cutOnce(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options) {
  if (arguments.empty() || tools.empty()) return {};
  if (refusedOperands(arguments.shapes) || refusedOperands(tools.shapes)) return {};
  std::vector<TopoDS_Shape> operands = arguments.shapes;
  operands.insert(operands.end(), tools.shapes.begin(), tools.shapes.end());
  if (refusedForComplexity(operands)) return {};
  std::vector<TopoDS_Shape> toolShapes = tools.shapes;
  if (arguments.shapes.size() == 1 && arguments.boxes.front()) {
    for (std::size_t i = 0; i < toolShapes.size(); ++i) {
      if (!tools.boxes[i]) continue;
      if (auto const inside = insideArgument(*tools.boxes[i], *arguments.boxes.front(), options.fuzzyValue))
        if (TopoDS_Shape shape = makeBox(*inside); !shape.IsNull()) toolShapes[i] = std::move(shape);
    }
  }
  TopoDS_Shape const result = runWithinBudget(
      [&](Message_ProgressRange const& range) -> TopoDS_Shape {
        BOPAlgo_BOP operation;
        operation.SetOperation(BOPAlgo_CUT);
        operation.SetFuzzyValue(options.fuzzyValue);
        operation.SetCheckInverted(options.checkInverted);
        for (auto const& shape : arguments.shapes) operation.AddArgument(shape);
        for (auto const& shape : toolShapes) operation.AddTool(shape);
        operation.Perform(range);
        // Errors the kernel reports leave no result: the null shape is reported.
        if (operation.HasErrors()) return {};
        return operation.Shape();
      },
      options, texts::cutFailed, texts::cutNull);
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
  return runWithinBudget(
      [&](Message_ProgressRange const& range) -> TopoDS_Shape {
        TopTools_ListOfShape arguments, tools;
        arguments.Append(first);
        tools.Append(second);
        Operation operation;
        operation.SetArguments(arguments);
        operation.SetTools(tools);
        operation.SetFuzzyValue(options.fuzzyValue);
        operation.SetCheckInverted(options.checkInverted);
        operation.Build(range);
        return operation.Shape();
      },
      options, failed, null);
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
  OperationFingerprint fingerprint =
      fingerprintOf(kind == PairKind::common ? OperationKind::common : OperationKind::fuse, options);
  fingerprint.addShape(first);
  fingerprint.addShape(second);
  return unlessRemembered(fingerprint.key(), options, [&]() -> TopoDS_Shape {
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
    if (auto const bounds = cutVolumeBounds(arguments, tools, options.fuzzyValue);
        bounds && !admitted(*bounds, shapeVolume(result))) {
      reportBoolean(texts::booleanVolumeImpossible);
      return {};
    }
    return result;
  });
}

bool cutIsRemembered(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options) {
  return failedOperations().find(cutKey(arguments, tools, options), options.budget).has_value();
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
