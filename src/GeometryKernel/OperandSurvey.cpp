// The operands' boxes, sizes, parts and tolerances, measured before the
// kernel runs (OperandSurvey.h).

#include "GeometryKernel/OperandSurvey.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <Bnd_Box.hxx>
#include <BRep_Tool.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <ElCLib.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_Surface.hxx>
#include <gp_Ax2.hxx>
#include <gp_Lin.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_XYZ.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include "GeometryKernel/BooleanDeadline.h"
#include "GeometryKernel/BooleanLimits.h"
#include "GeometryKernel/Boxes.h"
#include "GeometryKernel/FlatSolids.h"
#include "GeometryKernel/KernelBox.h"
#include "GeometryKernel/ShapeParts.h"
#include "HelperFunctionsOC.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::geometrykernel {

/// The box of a shape as the kernel measures it; void when it cannot.
namespace {

/// Adds a face to `box` as the kernel does (BRepBndLib::Add, triangulation
/// used where there is one). A plane without a triangulation bounded by
/// straight edges, each with its line, is boxed as the kernel boxes it, from
/// the same numbers, without setting up its curve and surface tools: each
/// line as the kernel's curve tool gives it (moved by the edge's location)
/// evaluated at both ends of the edge's range, all of it widened by the
/// largest tolerance of the edges and the face. Any other face the kernel
/// measures.
void addFaceBox(TopoDS_Face const& face, Bnd_Box& box) {
  TopLoc_Location location;
  Handle(Geom_Surface) const& surface = BRep_Tool::Surface(face, location);
  bool plain = !surface.IsNull() && surface->DynamicType() == STANDARD_TYPE(Geom_Plane) &&
               BRep_Tool::Triangulation(face, location).IsNull();
  double const infinity = std::numeric_limits<double>::infinity();
  std::array<double, 3> low{infinity, infinity, infinity}, high{-infinity, -infinity, -infinity};
  double gap = BRep_Tool::Tolerance(face);
  bool any = false;
  if (plain)
    forEachEdgeOfFace(face, [&](TopoDS_Edge const& edge) {
      if (!plain) return;
      TopLoc_Location edgeLocation;
      double first = 0.0, last = 0.0;
      Handle(Geom_Curve) const& curve = BRep_Tool::Curve(edge, edgeLocation, first, last);
      if (curve.IsNull() || curve->DynamicType() != STANDARD_TYPE(Geom_Line) || Precision::IsInfinite(first) ||
          Precision::IsInfinite(last)) {
        plain = false;
        return;
      }
      // An edge with a polygon of its own is left to the kernel, which may
      // read that.
      if (TopLoc_Location polygonLocation; !BRep_Tool::Polygon3D(edge, polygonLocation).IsNull()) {
        plain = false;
        return;
      }
      // The curve is a line (told above); an edge in its own place needs
      // no transformation, which leaves a line as it is.
      gp_Lin line = static_cast<Geom_Line const*>(curve.get())->Lin();
      if (!edgeLocation.IsIdentity()) line.Transform(edgeLocation.Transformation());
      for (double const t : {first, last}) {
        gp_Pnt const point = ElCLib::Value(t, line);
        for (int k = 0; k < 3; ++k) {
          low[k] = std::min(low[k], point.Coord(k + 1));
          high[k] = std::max(high[k], point.Coord(k + 1));
        }
      }
      gap = std::max(gap, BRep_Tool::Tolerance(edge));
      any = true;
    });
  if (!plain || !any) {
    BRepBndLib::Add(face, box);
    return;
  }
  box.Update(low[0], low[1], low[2], high[0], high[1], high[2]);
  box.Enlarge(gap);
}

/// The box of a shape as the kernel measures it, a face at a time, so that
/// measuring a large mesh stops at the operation's deadline (walkStep): its
/// faces (addFaceBox), its edges outside faces and its vertices outside
/// edges, each as the kernel boxes it, found in one walk down the structure
/// (each part placed as the shapes above it place it) instead of an
/// explorer for each kind.
Bnd_Box boxOfShapeInSteps(TopoDS_Shape const& shape) {
  Bnd_Box box;
  try {
    auto const walk = [&](auto const& self, TopoDS_Shape const& part, bool inFace) -> void {
      switch (part.ShapeType()) {
        case TopAbs_FACE:
          walkStep();
          addFaceBox(TopoDS::Face(part), box);
          inFace = true;
          break;
        case TopAbs_EDGE:
          if (!inFace) BRepBndLib::Add(part, box);
          return;
        case TopAbs_VERTEX:
          BRepBndLib::Add(part, box);
          return;
        default:
          break;
      }
      for (TopoDS_Iterator child(part); child.More(); child.Next()) self(self, child.Value(), inFace);
    };
    if (!shape.IsNull()) walk(walk, shape, false);
  } catch (Standard_Failure const&) {
    box.SetVoid();
  }
  return box;
}

}  // namespace

Bnd_Box boxOfShape(TopoDS_Shape const& shape, bool optimal) {
  if (!optimal) return boxOfShapeInSteps(shape);
  Bnd_Box box;
  try {
    BRepBndLib::AddOptimal(shape, box, false, false);
  } catch (Standard_Failure const&) {
    box.SetVoid();
  }
  return box;
}

std::optional<FlatBox> boxInFrame(TopoDS_Shape const& shape, gp_Trsf const& toFrame) {
  Bnd_Box box;
  try {
    box = boxOfShape(shape.Moved(TopLoc_Location(toFrame)), false);
  } catch (Standard_Failure const&) {
    return std::nullopt;
  }
  if (box.IsVoid() || box.IsOpen()) return std::nullopt;
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  return FlatBox{{x0, y0, z0}, {x1, y1, z1}};
}

Bnd_Box kernelBoxBounds(KernelBox const& box) {
  // The corners, which the box's edges end at, widened by the tolerance the
  // kernel makes a box's faces and edges with.
  Bnd_Box bounds;
  gp_Ax2 const axes = createGpAx2(box.placement);
  gp_XYZ const origin = axes.Location().XYZ(), x = axes.XDirection().XYZ() * box.x,
               y = axes.YDirection().XYZ() * box.y, z = axes.Direction().XYZ() * box.z;
  for (int i = 0; i < 8; ++i)
    bounds.Add(gp_Pnt(origin + ((i & 1) ? x : gp_XYZ()) + ((i & 2) ? y : gp_XYZ()) + ((i & 4) ? z : gp_XYZ())));
  bounds.Enlarge(Precision::Confusion());
  return bounds;
}

namespace {

bool boxTooLarge(Bnd_Box const& box) {
  double const largest = largestBooleanOperand();
  return !box.IsVoid() && !box.IsOpen() && box.SquareExtent() > largest * largest;
}

}  // namespace

bool operandTooLarge(std::vector<TopoDS_Shape> const& shapes) {
  for (auto const& shape : shapes)
    if (boxTooLarge(boxOfShapeInSteps(shape))) return true;
  return false;
}

bool operandTooLarge(std::vector<Bnd_Box> const& boxes) {
  return std::any_of(boxes.begin(), boxes.end(), boxTooLarge);
}

namespace {

/// An axis-aligned box: from `low` to `high` on each axis, ends included.
struct PartBox {
  std::array<double, 3> low{}, high{};

  bool overlaps(PartBox const& other) const {
    return low[0] <= other.high[0] && other.low[0] <= high[0] && low[1] <= other.high[1] &&
           other.low[1] <= high[1] && low[2] <= other.high[2] && other.low[2] <= high[2];
  }
  // As a BoxTree takes it.
  static constexpr int axes = 3;
  double middle(int axis) const { return low[static_cast<std::size_t>(axis)] + high[static_cast<std::size_t>(axis)]; }
  bool meets(PartBox const& other) const { return overlaps(other); }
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
        walkStep();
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
      walkStep();
      try {
        edgeBoxes[static_cast<std::size_t>(i - 1)] = edgeBox(TopoDS::Edge(m_edges(i)));
      } catch (Standard_Failure const&) {
      }
    }
    m_boxes.reserve(static_cast<std::size_t>(m_faces.Extent() + m_edges.Extent() + m_vertices.Extent()));
    for (int i = 1; i <= m_faces.Extent(); ++i) {
      walkStep();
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
  /// walked against itself (BoxTree::anyPair): the work grows with the boxes
  /// and the pairs that overlap, not with the pairs that overlap along one
  /// axis only, and it stops as soon as a count passes its limit. A few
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
    BoxTree<PartBox> const tree(m_boxes);
    return tree.anyPair([&](std::uint32_t i, std::uint32_t j) { return counter.exceeded(i, j); });
  }

  /// Up to this many boxes (a wall and a few openings) the pairs are taken
  /// one by one: at most 8,128 tests, cheaper than building a tree.
  static constexpr std::size_t smallestTree = 128;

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
};

}  // namespace

OperandsSurvey surveyOperands(std::vector<TopoDS_Shape> const& shapes) {
  // One walk down the structure, a part shared by several met as often: a
  // tolerance is read and a part counted where a map of the parts would
  // cost more.
  OperandsSurvey survey;
  auto const walk = [&](auto const& self, TopoDS_Shape const& part, bool inSolid) -> void {
    walkStep();
    switch (part.ShapeType()) {
      case TopAbs_VERTEX:
        ++survey.vertices;
        survey.largestTolerance = std::max(survey.largestTolerance, BRep_Tool::Tolerance(TopoDS::Vertex(part)));
        return;
      case TopAbs_EDGE:
        ++survey.edges;
        survey.largestTolerance = std::max(survey.largestTolerance, BRep_Tool::Tolerance(TopoDS::Edge(part)));
        break;
      case TopAbs_FACE:
        ++survey.faces;
        if (!inSolid) ++survey.looseFaces;
        survey.largestTolerance = std::max(survey.largestTolerance, BRep_Tool::Tolerance(TopoDS::Face(part)));
        break;
      default:
        break;
    }
    bool const solid = inSolid || part.ShapeType() == TopAbs_SOLID;
    for (TopoDS_Iterator child(part, false, false); child.More(); child.Next()) self(self, child.Value(), solid);
  };
  for (auto const& shape : shapes) walk(walk, shape, false);
  return survey;
}

namespace {

/// The number of pairs of `count` things.
std::size_t pairsOf(std::size_t count) { return count % 2 == 0 ? count / 2 * (count - 1) : (count - 1) / 2 * count; }

}  // namespace

bool operandsTooComplex(std::vector<TopoDS_Shape> const& shapes) {
  return operandsTooComplex(shapes, surveyOperands(shapes));
}

bool operandsTooComplex(std::vector<TopoDS_Shape> const& shapes, OperandsSurvey const& met) {
  // Parts too few to make more pairs than either limit, counted without
  // mapping or measuring them (each as often as it is met, at least as many
  // as there are, each once), cannot pass it; the faces outside solids are
  // counted as OperandParts counts them.
  if (met.looseFaces > largestLooseFaceCount) return true;
  if (pairsOf(met.faces + met.edges + met.vertices) <= largestOverlappingShapePairs &&
      pairsOf(met.faces) <= largestOverlappingFacePairs)
    return false;
  OperandParts parts(shapes);
  return parts.looseFaces() > largestLooseFaceCount ||
         parts.pairsExceed(largestOverlappingShapePairs, largestOverlappingFacePairs);
}

bool boxHolds(Bnd_Box outer, Bnd_Box const& inner, double margin) {
  if (outer.IsVoid() || inner.IsVoid()) return false;
  outer.Enlarge(margin);
  if (outer.IsOpen()) return true;
  if (inner.IsOpen()) return false;
  double ox0, oy0, oz0, ox1, oy1, oz1, ix0, iy0, iz0, ix1, iy1, iz1;
  outer.Get(ox0, oy0, oz0, ox1, oy1, oz1);
  inner.Get(ix0, iy0, iz0, ix1, iy1, iz1);
  return ox0 <= ix0 && oy0 <= iy0 && oz0 <= iz0 && ix1 <= ox1 && iy1 <= oy1 && iz1 <= oz1;
}

bool fewFlatParts(std::vector<TopoDS_Shape> const& shapes, std::size_t faces, std::size_t edges) {
  TopTools_IndexedMapOfShape faceMap, edgeMap;
  for (auto const& shape : shapes) {
    // An explorer meets an edge once for each face that holds it: each part
    // is looked at when it is first met.
    for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next()) {
      int const known = faceMap.Extent();
      if (faceMap.Add(face.Current()) <= known) continue;
      if (static_cast<std::size_t>(faceMap.Extent()) > faces) return false;
      if (BRepAdaptor_Surface(TopoDS::Face(face.Current()), false).GetType() != GeomAbs_Plane) return false;
    }
    for (TopExp_Explorer edge(shape, TopAbs_EDGE); edge.More(); edge.Next()) {
      int const known = edgeMap.Extent();
      if (edgeMap.Add(edge.Current()) <= known) continue;
      if (static_cast<std::size_t>(edgeMap.Extent()) > edges) return false;
      if (BRepAdaptor_Curve(TopoDS::Edge(edge.Current())).GetType() != GeomAbs_Line) return false;
    }
  }
  return true;
}

double largestTolerance(TopoDS_Shape const& shape) {
  // One walk down the structure, a part shared by several met as often: a
  // tolerance is read where a map of the parts would cost more.
  double largest = 0.0;
  auto const walk = [&](auto const& self, TopoDS_Shape const& part) -> void {
    walkStep();
    switch (part.ShapeType()) {
      case TopAbs_VERTEX:
        largest = std::max(largest, BRep_Tool::Tolerance(TopoDS::Vertex(part)));
        return;
      case TopAbs_EDGE:
        largest = std::max(largest, BRep_Tool::Tolerance(TopoDS::Edge(part)));
        break;
      case TopAbs_FACE:
        largest = std::max(largest, BRep_Tool::Tolerance(TopoDS::Face(part)));
        break;
      default:
        break;
    }
    for (TopoDS_Iterator child(part, false, false); child.More(); child.Next()) self(self, child.Value());
  };
  walk(walk, shape);
  return largest;
}

double largestTolerance(std::vector<TopoDS_Shape> const& shapes) {
  double largest = 0.0;
  for (auto const& shape : shapes) largest = std::max(largest, largestTolerance(shape));
  return largest;
}

double resultToleranceBound(double operandsTolerance, double distanceTolerance) {
  return std::max(largestResultTolerance *
                      std::max({distanceTolerance, zol::math::Epsilon::current().point(), Precision::Confusion()}),
                  operandsTolerance);
}

double resultToleranceBound(std::vector<TopoDS_Shape> const& operands, double distanceTolerance) {
  return resultToleranceBound(largestTolerance(operands), distanceTolerance);
}

}  // namespace zol::kx::geometrykernel
