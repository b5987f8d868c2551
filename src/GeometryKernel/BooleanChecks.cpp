#include "GeometryKernel/BooleanChecks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <typeinfo>
#include <utility>

#include <BOPTools_AlgoTools3D.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Builder.hxx>
#include <BRep_CurveRepresentation.hxx>
#include <BRep_GCurve.hxx>
#include <BRep_ListIteratorOfListOfCurveRepresentation.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_TFace.hxx>
#include <BRep_TVertex.hxx>
#include <BRepCheck_Edge.hxx>
#include <BRepCheck_Face.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepCheck_Shell.hxx>
#include <BRepCheck_Solid.hxx>
#include <BRepCheck_Vertex.hxx>
#include <BRepCheck_Wire.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Line.hxx>
#include <gp_Lin.hxx>
#include <Geom_ElementarySurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom2d_Line.hxx>
#include <gp_Lin2d.hxx>
#include <ElCLib.hxx>
#include <ElSLib.hxx>
#include <gp_Pln.hxx>
#include <gp_XY.hxx>
#include <Geom_Surface.hxx>
#include <GProp_GProps.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <IntTools_Context.hxx>
#include <Poly_Triangulation.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopLoc_Location.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopTools_DataMapOfShapeInteger.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec.hxx>
#include <gp_XYZ.hxx>

#include "GeometryKernel/BooleanDeadline.h"
#include "GeometryKernel/BooleanLimits.h"
#include "GeometryKernel/Boxes.h"
#include "GeometryKernel/FlatSolids.h"
#include "GeometryKernel/GeometryChecks.h"
#include "GeometryKernel/PlanePolygons.h"
#include "GeometryKernel/ShapeParts.h"
#include "GeometryKernel/SolidVoids.h"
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

ResultLimits resultLimits(std::vector<TopoDS_Shape> operands, double distanceTolerance, double operandsTolerance) {
  double const bound = resultToleranceBound(operandsTolerance, distanceTolerance);
  ResultLimits limits;
  limits.operands = std::move(operands);
  limits.toleranceBound = bound;
  limits.distanceTolerance = std::max(distanceTolerance, Precision::Confusion());
  return limits;
}

ResultLimits resultLimits(std::vector<TopoDS_Shape> operands, double distanceTolerance) {
  double const operandsTolerance = largestTolerance(operands);
  return resultLimits(std::move(operands), distanceTolerance, operandsTolerance);
}

ShellMeasure measureShell(TopoDS_Shape const& shell, bool withArea) {
  // Coordinates are taken from one vertex of the shell, so that a shell far
  // from the origin keeps the digits of its size.
  TopoDS_Shape const anyVertex = firstPart(shell, TopAbs_VERTEX);
  if (anyVertex.IsNull()) return {};
  gp_XYZ const origin = BRep_Tool::Pnt(TopoDS::Vertex(anyVertex)).XYZ();
  // A plane bounded by straight edges: its vector area is half the sum of
  // the cross products of its edges' ends, walked as the face faces (holes
  // the other way round), and it adds a cone from the origin to the volume:
  // a third of that area times the distance of its plane, taken at a corner.
  ShellMeasure measure;
  bool allFlat = true;
  forEachPart(shell, TopAbs_FACE, [&](TopoDS_Shape const& part) {
    if (!allFlat) return;
    walkStep();
    TopoDS_Face const& face = TopoDS::Face(part);
    TopLoc_Location location;
    Handle(Geom_Surface) const& surface = BRep_Tool::Surface(face, location);
    bool flat = !surface.IsNull() && surface->DynamicType() == STANDARD_TYPE(Geom_Plane);
    gp_XYZ area(0.0, 0.0, 0.0);
    std::optional<gp_XYZ> corner;
    thread_local std::vector<TopoDS_Edge> faceEdges;
    faceEdges.clear();
    if (flat) forEachEdgeOfFace(face, [&](TopoDS_Edge const& edge) { faceEdges.push_back(edge); });
    for (std::size_t e = 0; flat && e < faceEdges.size(); ++e) {
      TopoDS_Edge const& edge = faceEdges[e];
      if (BRep_Tool::Degenerated(edge)) continue;
      TopLoc_Location edgeLocation;
      double first = 0.0, last = 0.0;
      Handle(Geom_Curve) const& curve = BRep_Tool::Curve(edge, edgeLocation, first, last);
      TopoDS_Vertex start, end;
      TopExp::Vertices(edge, start, end, true);
      if (curve.IsNull() || curve->DynamicType() != STANDARD_TYPE(Geom_Line) || start.IsNull() || end.IsNull()) {
        flat = false;
        break;
      }
      gp_XYZ const p = BRep_Tool::Pnt(start).XYZ() - origin, q = BRep_Tool::Pnt(end).XYZ() - origin;
      area += p.Crossed(q);
      if (!corner) corner = p;
    }
    faceEdges.clear();
    if (!flat) {
      allFlat = false;
      return;
    }
    area *= 0.5;
    if (corner) measure.volume += corner->Dot(area) / 3.0;
    measure.area += area.Modulus();
  });
  if (!allFlat) {
    GProp_GProps volume, surfaceArea;
    BRepGProp::VolumeProperties(shell, volume);
    if (withArea) BRepGProp::SurfaceProperties(shell, surfaceArea);
    return {volume.Mass(), withArea ? surfaceArea.Mass() : 0.0};
  }
  return measure;
}

namespace {

/// A point inside the face: the middle of its parameters' box where that
/// lies in it (a convex face, as most are), else where the kernel finds one
/// (which costs it a hatching of the face); none where it finds none.
std::optional<gp_Pnt> pointInside(TopoDS_Face const& face, Handle(IntTools_Context) const& context) {
  double u0 = 0.0, u1 = 0.0, v0 = 0.0, v1 = 0.0;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  gp_Pnt2d const middle(0.5 * (u0 + u1), 0.5 * (v0 + v1));
  if (Handle(Geom_Surface) const surface = BRep_Tool::Surface(face);
      !surface.IsNull() && context->IsPointInFace(face, middle))
    return surface->Value(middle.X(), middle.Y());
  gp_Pnt point;
  gp_Pnt2d parameters;
  if (BOPTools_AlgoTools3D::PointInFace(face, point, parameters, context) != 0) return std::nullopt;
  return point;
}

/// Boxes told from the ends of the lines of a face bounded by straight
/// edges, without the kernel measuring it.
struct CornerBoxes {
  /// A box within the kernel's box of the face: that of the ends, drawn in
  /// on each side by the largest tolerance of their vertices (the face's box
  /// holds the lines' ends, each within its vertex's tolerance of the vertex,
  /// as the checker asks), and along an axis the face is too thin for that
  /// (a face across it) the middle of the ends along it.
  Bnd_Box within;
  /// A box about the kernel's box of a plane without a triangulation: that
  /// of the ends widened by the largest tolerance of the face and its edges
  /// (the kernel boxes such a face by its edges, each line by its ends
  /// widened by its tolerance, and widens that by the face's), and a hair
  /// more for the rounding of the ends; none for another face.
  std::optional<Bnd_Box> around;
};

/// The corner boxes of a face; none for a face with another edge or
/// without an edge.
std::optional<CornerBoxes> cornerBoxes(TopoDS_Face const& face) {
  double const infinity = std::numeric_limits<double>::infinity();
  std::array<double, 3> low{infinity, infinity, infinity}, high{-infinity, -infinity, -infinity};
  double reach = 0.0;
  double gap = BRep_Tool::Tolerance(face);
  bool any = false;
  for (TopoDS_Iterator wires(face); wires.More(); wires.Next()) {
    if (wires.Value().ShapeType() != TopAbs_WIRE) return std::nullopt;
    for (TopoDS_Iterator edges(wires.Value()); edges.More(); edges.Next()) {
      if (edges.Value().ShapeType() != TopAbs_EDGE) return std::nullopt;
      TopoDS_Edge const& edge = TopoDS::Edge(edges.Value());
      TopLoc_Location location;
      double first = 0.0, last = 0.0;
      Handle(Geom_Curve) const& curve = BRep_Tool::Curve(edge, location, first, last);
      if (curve.IsNull() || curve->DynamicType() != STANDARD_TYPE(Geom_Line) || Precision::IsInfinite(first) ||
          Precision::IsInfinite(last))
        return std::nullopt;
      for (double const t : {first, last}) {
        gp_Pnt point = curve->Value(t);
        if (!location.IsIdentity()) point.Transform(location.Transformation());
        for (int k = 0; k < 3; ++k) {
          low[k] = std::min(low[k], point.Coord(k + 1));
          high[k] = std::max(high[k], point.Coord(k + 1));
        }
      }
      for (TopoDS_Iterator vertex(edge, false, false); vertex.More(); vertex.Next())
        if (vertex.Value().ShapeType() == TopAbs_VERTEX)
          reach = std::max(reach, BRep_Tool::Tolerance(TopoDS::Vertex(vertex.Value())));
      gap = std::max(gap, BRep_Tool::Tolerance(edge));
      any = true;
    }
  }
  if (!any) return std::nullopt;
  CornerBoxes boxes;
  TopLoc_Location location;
  Handle(Geom_Surface) const& surface = BRep_Tool::Surface(face, location);
  if (!surface.IsNull() && surface->DynamicType() == STANDARD_TYPE(Geom_Plane) &&
      BRep_Tool::Triangulation(face, location).IsNull()) {
    double size = 1.0;
    for (int k = 0; k < 3; ++k) size = std::max({size, std::abs(low[k]), std::abs(high[k])});
    double const wider = gap + 1e-9 * size;
    Bnd_Box around;
    around.Update(low[0] - wider, low[1] - wider, low[2] - wider, high[0] + wider, high[1] + wider, high[2] + wider);
    boxes.around = around;
  }
  reach += 2.0 * Precision::Confusion();
  for (int k = 0; k < 3; ++k) {
    if (low[k] + reach <= high[k] - reach) {
      low[k] += reach, high[k] -= reach;
    } else {
      double const middle = 0.5 * (low[k] + high[k]);
      low[k] = high[k] = middle;
    }
  }
  boxes.within.Update(low[0], low[1], low[2], high[0], high[1], high[2]);
  return boxes;
}

/// Whether a face or an edge of `result` lies inside a solid of `removed`
/// deeper than `depth`. A right cut splits the argument's faces and edges
/// where the tools' faces cross them and keeps only the pieces outside the
/// tools, with the tools' faces that close them, which lie on the tools'
/// boundary; a kernel lost on nearly coincident faces of touching parts may
/// keep a piece inside as if it were outside (the middle of a box crossed by
/// an opening left standing), or leave a part uncut, which its checker
/// accepts and whose volume lies between what the operands allow. A face
/// of a right result lies wholly on one side of every tool, so one point in
/// it tells, and only a face whose box a tool's box holds can lie inside
/// that tool; an edge left crossing a tool is told by its middle, where
/// that lies in the tool's box. Faces the cut took from a tool, and
/// their edges, lie on its boundary and are not classified against it. That
/// keeps the classifications to the parts about the tools. A face or an edge
/// that crosses a tool and lies outside it in its middle still passes. Faces
/// on the surface of a union of tools (`unions`), and their edges, lie on the
/// boundary of those tools together and are not classified against any of
/// them: a window given as two prisms and cut as one leaves reveals that
/// span both, on neither's own faces.
bool reachesInto(TopoDS_Shape const& result, TopTools_IndexedMapOfShape const& faces,
                 std::vector<TopoDS_Shape> const& removed, std::vector<std::optional<Bnd_Box>> const& removedBoxes,
                 std::vector<ResultLimits::RemovedUnion> const& unions, double depth) {
  struct Inside {
    TopoDS_Solid solid;
    Bnd_Box box;
    /// Whether it encloses a volume, measured when first asked.
    std::optional<bool> encloses;
    /// Its faces as polygons, read when the kernel's classifier first finds
    /// a point inside it (none inside where it is not bounded by planes).
    std::optional<std::optional<FlatSolid>> flat;
  };
  std::vector<Inside> solids;
  // The solids of the i-th of `removed` are solids[firstSolid[i]] up to
  // solids[firstSolid[i + 1]].
  std::vector<std::size_t> firstSolid;
  for (std::size_t i = 0; i < removed.size(); ++i) {
    firstSolid.push_back(solids.size());
    // A shape that is a solid was boxed as one where its box is known.
    if (removed[i].ShapeType() == TopAbs_SOLID && i < removedBoxes.size() && removedBoxes[i]) {
      solids.push_back({TopoDS::Solid(removed[i]), *removedBoxes[i], std::nullopt, std::nullopt});
      continue;
    }
    forEachPart(removed[i], TopAbs_SOLID, [&](TopoDS_Shape const& solid) {
      solids.push_back({TopoDS::Solid(solid), boxOfShape(solid, false), std::nullopt, std::nullopt});
    });
  }
  firstSolid.push_back(solids.size());
  if (solids.empty()) return false;
  // An inside-out solid's classification is turned round, and an open one
  // has no inside: neither tells where the result must not reach, and no
  // point is classified against it. Measured only where a point is to be.
  auto const encloses = [&](Inside& tool) {
    if (!tool.encloses) tool.encloses = enclosedVolume(tool.solid) > 0.0;
    return *tool.encloses;
  };
  // A face the cut took from a tool (split, it keeps the tool face's
  // surface) lies on that tool's boundary, and so do its edges: they need no
  // classification against it, which costs most where a point lies on a
  // boundary, but still against the other tools.
  struct ToolSurface {
    Geom_Surface const* surface;
    TopLoc_Location location;
    std::size_t tool;
  };
  std::vector<ToolSurface> toolSurfaces;
  for (std::size_t k = 0; k < solids.size(); ++k)
    forEachPart(solids[k].solid, TopAbs_FACE, [&](TopoDS_Shape const& face) {
      TopLoc_Location location;
      Handle(Geom_Surface) const& surface = BRep_Tool::Surface(TopoDS::Face(face), location);
      toolSurfaces.push_back({surface.get(), location, k});
    });
  // A union's surfaces stand for every solid of the tools it is the union of.
  for (auto const& made : unions) {
    if (made.shape.IsNull()) continue;
    forEachPart(made.shape, TopAbs_FACE, [&](TopoDS_Shape const& face) {
      TopLoc_Location location;
      Handle(Geom_Surface) const& surface = BRep_Tool::Surface(TopoDS::Face(face), location);
      for (std::size_t const piece : made.pieces)
        if (piece < removed.size())
          for (std::size_t k = firstSolid[piece]; k < firstSolid[piece + 1]; ++k)
            toolSurfaces.push_back({surface.get(), location, k});
    });
  }
  auto const bySurface = [](ToolSurface const& a, ToolSurface const& b) { return std::less<>()(a.surface, b.surface); };
  std::sort(toolSurfaces.begin(), toolSurfaces.end(), bySurface);
  auto const toolsOf = [&](TopoDS_Face const& face) {
    ToolSurface key{nullptr, {}, 0};
    key.surface = BRep_Tool::Surface(face, key.location).get();
    std::vector<std::size_t> tools;
    auto const [first, last] = std::equal_range(toolSurfaces.begin(), toolSurfaces.end(), key, bySurface);
    for (auto entry = first; entry != last; ++entry)
      if (entry->location.IsEqual(key.location)) tools.push_back(entry->tool);
    return tools;
  };
  // Set up where a point is first to be found or placed: most results have
  // no face or edge about a tool to classify.
  Handle(IntTools_Context) context;
  auto const contextNow = [&]() -> Handle(IntTools_Context) const& {
    if (context.IsNull()) context = new IntTools_Context;
    return context;
  };
  // The kernel's classifier may find a point on the tool's boundary inside
  // it, whatever its tolerance: a point of a result's face lying on a mesh
  // tool's face, on the diagonal between two of its triangles. Where the
  // tool is bounded by planes, a point is inside only where the classifier
  // finds it inside and the closed form places it deeper than `depth` (or
  // the rays cannot tell). The closed form is asked first: a point it
  // places outside or on the boundary is not inside whatever the classifier
  // finds, and the classifier, whose loading reads every face of the tool
  // (36 M instructions for a window's prism of 130 faces, where the look in
  // closed form costs a few thousand), is not asked of it.
  auto const inside = [&](Inside& tool, gp_Pnt const& point) {
    if (!encloses(tool)) return false;
    if (!tool.flat) tool.flat = FlatSolid::of(tool.solid);
    if (*tool.flat) {
      auto const place = (*tool.flat)->place(point.XYZ(), depth);
      if (place && *place != FlatSolid::Place::inside) return false;
    }
    BRepClass3d_SolidClassifier& classifier = contextNow()->SolidClassifier(tool.solid);
    classifier.Perform(point, depth);
    return classifier.State() == TopAbs_IN;
  };
  auto const among = [](std::vector<std::size_t> const& tools, std::size_t k) {
    return std::find(tools.begin(), tools.end(), k) != tools.end();
  };
  // An edge is told by its middle, against each tool whose box holds it
  // and on none of whose faces it lies (through any face that holds it).
  // Only the edges of faces whose box meets a tool's are looked at, after
  // the edges of faces on a tool are mapped with the tools they lie on.
  /// The tools an edge lies on, the first 64 by a bit each.
  struct ToolSet {
    std::uint64_t first = 0;
    std::vector<std::size_t> more;
    void add(std::size_t k) {
      if (k < 64) first |= std::uint64_t{1} << k;
      else if (!has(k)) more.push_back(k);
    }
    bool has(std::size_t k) const {
      return k < 64 ? ((first >> k) & 1u) != 0 : std::find(more.begin(), more.end(), k) != more.end();
    }
  };
  NCollection_DataMap<TopoDS_Shape, ToolSet, TopTools_ShapeMapHasher> onToolEdges;
  auto const middleOf = [](TopoDS_Edge const& edge) -> std::optional<gp_Pnt> {
    if (BRep_Tool::Degenerated(edge)) return std::nullopt;
    double first = 0.0, last = 0.0;
    Handle(Geom_Curve) const& curve = BRep_Tool::Curve(edge, first, last);
    if (curve.IsNull()) return std::nullopt;
    return curve->Value(0.5 * (first + last));
  };
  std::vector<int> nearTools;
  for (int i = 1; i <= faces.Extent(); ++i) {
    walkStep();
    TopoDS_Face const& face = TopoDS::Face(faces(i));
    std::vector<std::size_t> const onTools = toolsOf(face);
    std::optional<CornerBoxes> const corners = cornerBoxes(face);
    std::optional<Bnd_Box> faceBox;
    std::optional<gp_Pnt> point;
    for (std::size_t k = 0; k < solids.size(); ++k) {
      if (among(onTools, k)) continue;
      // A tool's box that does not hold the box within the face's does not
      // hold the face's box, and one that holds the box about it does: the
      // face's box is measured only where neither tells.
      if (corners && !boxHolds(solids[k].box, corners->within, depth)) continue;
      if (!corners || !corners->around || !boxHolds(solids[k].box, *corners->around, depth)) {
        if (!faceBox) faceBox = boxOfShape(face, false);
        if (!boxHolds(solids[k].box, *faceBox, depth)) continue;
      }
      if (!encloses(solids[k])) continue;
      if (!point && !(point = pointInside(face, contextNow()))) break;
      if (inside(solids[k], *point)) return true;
    }
    if (!onTools.empty())
      forEachEdgeOfFace(face, [&](TopoDS_Edge const& edge) {
        ToolSet* known = onToolEdges.ChangeSeek(edge);
        if (!known) known = onToolEdges.Bound(edge, ToolSet());
        for (std::size_t const k : onTools) known->add(k);
      });
    // The face's edges lie in the box about it.
    if (!corners || !corners->around ||
        std::any_of(solids.begin(), solids.end(),
                    [&](Inside const& tool) { return !tool.box.IsOut(*corners->around); }))
      nearTools.push_back(i);
  }
  TopTools_MapOfShape told;
  // Whether the edge lies inside a tool it is not on, told once (an edge is
  // met through each face that holds it).
  auto const edgeInside = [&](TopoDS_Shape const& part) {
    walkStep();
    TopoDS_Edge const& edge = TopoDS::Edge(part);
    auto const middle = middleOf(edge);
    if (!middle) return false;
    ToolSet const* on = nullptr;
    bool sought = false, telling = false;
    for (std::size_t k = 0; k < solids.size(); ++k) {
      if (solids[k].box.IsOut(*middle)) continue;
      if (!sought) {
        on = onToolEdges.Seek(edge);
        sought = true;
      }
      if (on && on->has(k)) continue;
      if (!telling) {
        if (!told.Add(edge)) return false;
        telling = true;
      }
      if (inside(solids[k], *middle)) return true;
    }
    return false;
  };
  for (int const i : nearTools) {
    bool reaches = false;
    forEachEdgeOfFace(faces(i), [&](TopoDS_Edge const& edge) { reaches = reaches || edgeInside(edge); });
    if (reaches) return true;
  }
  // Edges outside faces (a cut curve).
  bool reaches = false;
  auto const outsideFaces = [&](auto const& self, TopoDS_Shape const& part) -> void {
    if (reaches) return;
    if (part.ShapeType() == TopAbs_EDGE) {
      reaches = edgeInside(part);
      return;
    }
    if (part.ShapeType() == TopAbs_FACE || part.ShapeType() == TopAbs_VERTEX) return;
    for (TopoDS_Iterator child(part); child.More(); child.Next()) self(self, child.Value());
  };
  outsideFaces(outsideFaces, result);
  return reaches;
}

/// Whether the statuses hold no error.
bool clean(BRepCheck_ListOfStatus const& statuses) {
  for (auto const status : statuses)
    if (status != BRepCheck_NoError) return false;
  return true;
}

/// One straight edge of a flat face in the plane's parameters, which measure
/// lengths as the plane does: from `start` to `end` as the wire walks it.
struct FlatSegment {
  gp_XY start, end;
  TopoDS_Shape startVertex, endVertex;
  double tolerance = 0.0;  // the largest of the edge's and its vertices'
  std::size_t wire = 0;
  /// The edge's line at the parameters of `start` and `end`.
  gp_XYZ lineStart, lineEnd;
};

/// Whether point `p` lies within `reach` of the segment from `s` to `e`:
/// told from the segment's box first, which holds all that lies within.
bool pointNear(gp_XY const& p, gp_XY const& s, gp_XY const& e, double reach) {
  if (p.X() < std::min(s.X(), e.X()) - reach || p.X() > std::max(s.X(), e.X()) + reach ||
      p.Y() < std::min(s.Y(), e.Y()) - reach || p.Y() > std::max(s.Y(), e.Y()) + reach)
    return false;
  return distanceToSegment(p, s, e) <= reach;
}

/// The distance between two segments of the plane.
double segmentDistance(FlatSegment const& a, FlatSegment const& b) {
  auto const side = [](gp_XY const& s, gp_XY const& e, gp_XY const& p) { return (e - s).Crossed(p - s); };
  double const d1 = side(a.start, a.end, b.start), d2 = side(a.start, a.end, b.end);
  double const d3 = side(b.start, b.end, a.start), d4 = side(b.start, b.end, a.end);
  if (((d1 > 0.0 && d2 < 0.0) || (d1 < 0.0 && d2 > 0.0)) && ((d3 > 0.0 && d4 < 0.0) || (d3 < 0.0 && d4 > 0.0)))
    return 0.0;
  return std::min({distanceToSegment(a.start, b.start, b.end), distanceToSegment(a.end, b.start, b.end),
                   distanceToSegment(b.start, a.start, a.end), distanceToSegment(b.end, a.start, a.end)});
}

/// Whether point `p` lies inside the closed polygon of `segments` (those of
/// one wire), by the parity of the crossings of a ray from it along one of
/// four directions (+u, -u, +v, -v by `direction`); none where the point
/// lies within `tolerance` of an edge or the ray passes within it of a
/// corner (a ray along an edge, or through a vertex, where rounding in the
/// last bits decides which side the corner falls).
std::optional<bool> insidePolygon(gp_XY const& p, std::vector<FlatSegment const*> const& segments,
                                  std::size_t direction, double tolerance) {
  auto const turned = [direction](gp_XY const& q) {
    switch (direction % 4) {
      case 0: return q;
      case 1: return gp_XY(-q.X(), -q.Y());
      case 2: return gp_XY(q.Y(), -q.X());
      default: return gp_XY(-q.Y(), q.X());
    }
  };
  gp_XY const point = turned(p);
  bool inside = false;
  for (auto const* segment : segments) {
    gp_XY const a = turned(segment->start);
    gp_XY const b = turned(segment->end);
    FlatSegment const dot{p, p, {}, {}, 0.0, 0, {}, {}}, edge{segment->start, segment->end, {}, {}, 0.0, 0, {}, {}};
    if (segmentDistance(dot, edge) <= tolerance) return std::nullopt;
    if (std::abs(a.Y() - point.Y()) <= tolerance && a.X() > point.X()) return std::nullopt;
    if ((a.Y() > point.Y()) != (b.Y() > point.Y())) {
      double const u = a.X() + (point.Y() - a.Y()) * (b.X() - a.X()) / (b.Y() - a.Y());
      if (u > point.X()) inside = !inside;
    }
  }
  return inside;
}

/// Where the wire `w` lies against the wire `other`: inside it or not, told
/// from the middle of one of w's edges by a ray that ties with no corner;
/// none where every ray from the middle of each of its first edges ties.
std::optional<bool> wireInside(std::vector<FlatSegment const*> const& w, std::vector<FlatSegment const*> const& other,
                               double tolerance) {
  constexpr std::size_t edgesTried = 8;
  for (std::size_t i = 0; i < std::min(w.size(), edgesTried); ++i) {
    gp_XY const middle = 0.5 * (w[i]->start + w[i]->end);
    for (std::size_t direction = 0; direction < 4; ++direction)
      if (auto const inside = insidePolygon(middle, other, direction, tolerance)) return inside;
  }
  return std::nullopt;
}

/// How near a distance may lie to the bound the kernel's checker holds it
/// to for the checker's own rounding of the same points to decide, the
/// coordinates of the size `size` (that of the farthest point looked at).
double checkerRounding(double size) { return 64.0 * std::numeric_limits<double>::epsilon() * std::max(1.0, size); }

/// Whether two edges of a wire that share one vertex meet only within that
/// vertex's reach as the kernel's checker of a wire finds them: it crosses
/// their curves on the face with no tolerance, and any crossing inside one
/// of them must lie, on the first edge's line at the crossing's parameter,
/// within the tolerance of one of their vertices. Where their curves' ends
/// at the vertex do not coincide (a cut leaves them up to the edges'
/// tolerances apart), the curves may cross a little way inside both: at a
/// corner of 25 degrees a gap of 2 um between the ends put the crossing 5 um
/// in, beyond a vertex of 2.8 um. False where such a crossing may lie beyond
/// the reach (the checker decides), true where none does. `aStarts`: whether
/// `a` starts at the vertex, and so `bStarts`.
bool meetWithinVertex(FlatSegment const& a, bool aStarts, FlatSegment const& b, bool bStarts,
                      TopoDS_Vertex const& vertex) {
  gp_XY const& nearA = aStarts ? a.start : a.end;
  gp_XY const& nearB = bStarts ? b.start : b.end;
  if (nearA.X() == nearB.X() && nearA.Y() == nearB.Y()) return true;
  gp_XY const alongA = (aStarts ? a.end : a.start) - nearA, alongB = (bStarts ? b.end : b.start) - nearB;
  gp_XYZ const& lineNearA = aStarts ? a.lineStart : a.lineEnd;
  gp_XYZ const& lineNearB = bStarts ? b.lineStart : b.lineEnd;
  gp_XYZ const lineAlongA = (aStarts ? a.lineEnd : a.lineStart) - lineNearA;
  gp_XYZ const lineAlongB = (bStarts ? b.lineEnd : b.lineStart) - lineNearB;
  double const across = alongA.Crossed(alongB);
  gp_XYZ const point = BRep_Tool::Pnt(vertex).XYZ();
  double const bound = BRep_Tool::Tolerance(vertex) - checkerRounding(point.Modulus());
  if (std::abs(across) <= 1e-9 * alongA.Modulus() * alongB.Modulus()) {
    // Running on nearly straight through the vertex, they cross, if at
    // all, within the gap between their ends; folding back along each
    // other is the checker's to tell.
    if (alongA.Dot(alongB) > 0.0) return false;
    double const gap = (nearB - nearA).Modulus();
    double const stretchA = lineAlongA.Modulus() / alongA.Modulus(), stretchB = lineAlongB.Modulus() / alongB.Modulus();
    return (lineNearA - point).Modulus() + gap * stretchA < bound &&
           (lineNearB - point).Modulus() + gap * stretchB < bound;
  }
  // Where along each the crossing lies, from its end at the vertex; ends
  // within a hair of the other's curve count as crossing it.
  double const s = (nearB - nearA).Crossed(alongB) / across, t = (nearB - nearA).Crossed(alongA) / across;
  constexpr double hair = 1e-9;
  if (s < -hair || t < -hair || s > 1.0 + hair || t > 1.0 + hair) return true;
  // A line and its line on the plane run at one parameter (the closed form
  // holds them to it), so the crossing's point on each line lies as far
  // along it.
  return (lineNearA + std::max(0.0, s) * lineAlongA - point).Modulus() < bound &&
         (lineNearB + std::max(0.0, t) * lineAlongB - point).Modulus() < bound;
}

/// What checking flat faces reuses from face to face of one result, so that
/// a face of many edges does not cost its vectors' growth each time.
struct FlatScratch {
  std::vector<std::pair<TopoDS_Shape, int>> ends;
  std::vector<FlatSegment> segments;
  std::vector<std::size_t> order;
  std::vector<std::vector<FlatSegment const*>> byWire;
};

/// What the kernel's checker asks of a face, in closed form for a plane
/// bounded by straight edges: each edge's line and its curve on the plane
/// agree within the edge's tolerance as the checker measures them, and the
/// line's ends meet its vertices within theirs; each wire closes, walking
/// from vertex to vertex; no two edges of the face cross but at a vertex
/// they share; one wire runs round the face's material (the outer one) and
/// every other round a hole inside it and outside the other holes. Exact
/// where it decides, undecided (none: the kernel's checker decides) where
/// the face is not such a plane and where a tie would decide: a distance
/// within a rounding of its bound, two edges between the same vertices,
/// edges within the tolerance of each other or one folding back along
/// another (the checker knows how far each may stray), a wire of no area (a
/// cut a fraction of a tolerance off leaves one), a hole whose every ray
/// passes a corner of another wire within the tolerance.
std::optional<bool> flatFaceAccepted(TopoDS_Face const& given, FlatScratch& scratch) {
  TopoDS_Face const face = TopoDS::Face(given.Oriented(TopAbs_FORWARD));
  TopLoc_Location location;
  Handle(Geom_Surface) const& surface = BRep_Tool::Surface(face, location);
  if (surface.IsNull() || surface->DynamicType() != STANDARD_TYPE(Geom_Plane)) return std::nullopt;
  gp_Pln const plane = Handle(Geom_Plane)::DownCast(surface)->Pln().Transformed(location.Transformation());
  std::vector<FlatSegment>& segments = scratch.segments;
  segments.clear();
  // Emptied on the way out, so that no shape is held past the check.
  struct Emptied {
    FlatScratch& scratch;
    ~Emptied() {
      scratch.segments.clear();
      scratch.ends.clear();
    }
  } const emptied{scratch};
  std::size_t wireCount = 0;
  for (TopoDS_Iterator wires(face); wires.More(); wires.Next()) {
    if (wires.Value().ShapeType() != TopAbs_WIRE) return std::nullopt;
    // Starts less ends at each vertex. A vertex is its shape and where it is
    // placed: a shape placed twice (the caps of a prism, one the other
    // moved) holds one shape at two places, two vertices.
    // A wire of a few edges keeps its vertices in a list, any other in a map.
    std::size_t edgeCount = 0;
    for (TopoDS_Iterator edges(wires.Value()); edges.More(); edges.Next()) ++edgeCount;
    constexpr std::size_t fewEdges = 16;
    TopTools_DataMapOfShapeInteger ends;
    std::vector<std::pair<TopoDS_Shape, int>>& fewEnds = scratch.ends;
    fewEnds.clear();
    auto const count = [&](TopoDS_Shape const& vertex, int by) {
      if (edgeCount > fewEdges) {
        if (!ends.IsBound(vertex)) ends.Bind(vertex, 0);
        ends.ChangeFind(vertex) += by;
        return;
      }
      for (auto& [known, balance] : fewEnds)
        if (known.IsSame(vertex)) {
          balance += by;
          return;
        }
      fewEnds.emplace_back(vertex, by);
    };
    for (TopoDS_Iterator edges(wires.Value()); edges.More(); edges.Next()) {
      if (edges.Value().ShapeType() != TopAbs_EDGE) return std::nullopt;
      TopoDS_Edge const& edge = TopoDS::Edge(edges.Value());
      if (BRep_Tool::Degenerated(edge)) return std::nullopt;
      TopLoc_Location curveLocation;
      double first = 0.0, last = 0.0;
      Handle(Geom_Curve) const& curve = BRep_Tool::Curve(edge, curveLocation, first, last);
      if (curve.IsNull() || curve->DynamicType() != STANDARD_TYPE(Geom_Line)) return std::nullopt;
      double first2d = 0.0, last2d = 0.0;
      Handle(Geom2d_Curve) const onFace = BRep_Tool::CurveOnSurface(edge, face, first2d, last2d);
      if (onFace.IsNull()) return std::nullopt;
      TopoDS_Vertex start, end;
      TopExp::Vertices(edge, start, end);
      if (start.IsNull() || end.IsNull()) return false;
      // A vertex inside the edge or outside it is checked on the edge's
      // curves at its own parameters: the checker decides.
      for (TopoDS_Iterator vertex(edge); vertex.More(); vertex.Next())
        if (vertex.Value().Orientation() != TopAbs_FORWARD && vertex.Value().Orientation() != TopAbs_REVERSED)
          return std::nullopt;
      double const edgeTolerance = BRep_Tool::Tolerance(edge);
      double const tolerance = std::max({edgeTolerance, BRep_Tool::Tolerance(start), BRep_Tool::Tolerance(end)});
      // The kernel's checker of an edge on a face (BRepCheck_Edge, measuring
      // with BRepLib_ValidateEdge) refuses an edge not marked as walking its
      // curve and its curve on the face alike (same parameter, same range),
      // one whose two ranges differ by more than the parametric confusion,
      // and one whose curve and curve on the face, at the same parameter,
      // give points as far apart as the edge's tolerance (and a unit of
      // rounding, for a line on a plane) or farther at any of 23 parameters
      // from end to end; its checker of a vertex refuses one farther from
      // the curve's end than the larger of its tolerance and the edge's.
      // Where a distance lies so near its bound that the checker's own
      // rounding of the same points decides, the checker decides; so it does
      // under a scaled placement, which changes how parameters measure.
      gp_Trsf const& edgePlace = curveLocation.Transformation();
      if (std::abs(edgePlace.ScaleFactor()) != 1.0 || std::abs(location.Transformation().ScaleFactor()) != 1.0)
        return std::nullopt;
      if (!BRep_Tool::SameParameter(edge) || !BRep_Tool::SameRange(edge)) return false;
      if (std::abs(first2d - first) > Precision::PConfusion() || std::abs(last2d - last) > Precision::PConfusion())
        return false;
      // Within the bound, beyond it, or so near it that rounding decides
      // (none), the coordinates' size given by a vertex's.
      double const rounding =
          checkerRounding(std::max(BRep_Tool::Pnt(start).XYZ().Modulus(), BRep_Tool::Pnt(end).XYZ().Modulus()));
      auto const against = [rounding](double distance, double bound) -> std::optional<bool> {
        if (distance < bound - rounding) return true;
        if (distance > bound + rounding) return false;
        return std::nullopt;
      };
      // The line and its curve on the plane at the line's parameter t, and
      // at an end the vertex there: on the line's end within the larger of
      // its tolerance and the edge's; the checker does not hold the curve's
      // end to a bound of its own (the two others bound it), so a vertex
      // beyond that reach of it is the checker's to decide.
      auto const at = [&](double t, TopoDS_Vertex const* vertex) -> std::optional<bool> {
        gp_Pnt const onLine = curve->Value(t).Transformed(edgePlace);
        gp_Pnt2d const uv = onFace->Value(t);
        gp_Pnt const onPlane = ElSLib::Value(uv.X(), uv.Y(), plane);
        auto const agree = against(onLine.Distance(onPlane), edgeTolerance);
        if (!agree || !*agree || vertex == nullptr) return agree;
        gp_Pnt const point = BRep_Tool::Pnt(*vertex);
        double const bound = std::max(BRep_Tool::Tolerance(*vertex), edgeTolerance);
        auto const onEnd = against(point.Distance(onLine), bound);
        if (!onEnd || !*onEnd) return onEnd;
        if (against(point.Distance(onPlane), bound) != true) return std::nullopt;
        return true;
      };
      // Two lines measured by length (as the plane's parameters are) stray
      // from each other most at their ends; any other curve on the plane is
      // measured where the checker measures it.
      bool const line = onFace->DynamicType() == STANDARD_TYPE(Geom2d_Line);
      if (!line && (first2d < onFace->FirstParameter() - Precision::PConfusion() ||
                    last2d > onFace->LastParameter() + Precision::PConfusion()))
        return std::nullopt;
      constexpr int controlPoints = 22;
      for (int i = 0; i <= controlPoints; i += line ? controlPoints : 1) {
        double t = (static_cast<double>(controlPoints - i) * first + static_cast<double>(i) * last) /
                   static_cast<double>(controlPoints);
        TopoDS_Vertex const* vertex = nullptr;
        if (i == 0) t = first, vertex = &start;
        if (i == controlPoints) t = last, vertex = &end;
        auto const agree = at(t, vertex);
        if (!agree) return std::nullopt;
        if (!*agree) return false;
      }
      gp_XY a = onFace->Value(first2d).XY(), b = onFace->Value(last2d).XY();
      gp_XYZ lineA = curve->Value(first2d).Transformed(edgePlace).XYZ();
      gp_XYZ lineB = curve->Value(last2d).Transformed(edgePlace).XYZ();
      TopoDS_Shape from = start, to = end;
      if (edge.Orientation() == TopAbs_REVERSED) std::swap(a, b), std::swap(lineA, lineB), std::swap(from, to);
      else if (edge.Orientation() != TopAbs_FORWARD) return std::nullopt;
      if ((b - a).Modulus() <= tolerance) return false;  // an edge without length
      count(from, 1);
      count(to, -1);
      segments.push_back({a, b, from, to, tolerance, wireCount, lineA, lineB});
    }
    for (TopTools_DataMapIteratorOfDataMapOfShapeInteger balance(ends); balance.More(); balance.Next())
      if (balance.Value() != 0) return false;  // the wire does not close
    for (auto const& [vertex, balance] : fewEnds)
      if (balance != 0) return false;
    ++wireCount;
  }
  if (segments.empty()) return false;
  bool undecided = false;
  // No crossings nor touches but at shared vertices: pairs whose spans
  // along u overlap, found by sorting.
  std::vector<std::size_t>& order = scratch.order;
  order.resize(segments.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto const low = [&](std::size_t i) { return std::min(segments[i].start.X(), segments[i].end.X()); };
  auto const high = [&](std::size_t i) { return std::max(segments[i].start.X(), segments[i].end.X()); };
  std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return low(x) < low(y); });
  auto const apartAlongV = [](FlatSegment const& a, FlatSegment const& b, double gap) {
    return std::min(b.start.Y(), b.end.Y()) > std::max(a.start.Y(), a.end.Y()) + gap ||
           std::min(a.start.Y(), a.end.Y()) > std::max(b.start.Y(), b.end.Y()) + gap;
  };
  for (std::size_t i = 0; i < order.size(); ++i) {
    FlatSegment const& a = segments[order[i]];
    for (std::size_t j = i + 1; j < order.size(); ++j) {
      FlatSegment const& b = segments[order[j]];
      double const tolerance = a.tolerance + b.tolerance;
      if (low(order[j]) > high(order[i]) + tolerance) break;
      // Farther apart along v than that: they neither cross nor come within
      // the tolerance, and share no vertex (the ends an edge has at a vertex
      // lie within the vertex's tolerance of it, and a hair more).
      if (apartAlongV(a, b, tolerance + 2.0 * Precision::Confusion())) continue;
      bool const sharesStart = a.startVertex.IsSame(b.startVertex) || a.startVertex.IsSame(b.endVertex);
      bool const sharesEnd = a.endVertex.IsSame(b.startVertex) || a.endVertex.IsSame(b.endVertex);
      // Two edges between the same vertices, edges within the tolerance of
      // each other, an edge folding back along another: the checker, which
      // knows how far each may stray, decides; edges that cross outright
      // are refused here.
      if (sharesStart && sharesEnd) return std::nullopt;
      // A vertex two wires share (a hole touching the outline or another
      // hole at a corner), or one a wire passes twice (two of its edges
      // starting there, or ending there): whether the wires meet only there
      // is the kernel's checker's to tell, which may find them intersecting
      // where the polygons would touch at a point.
      if ((sharesStart || sharesEnd) &&
          (a.wire != b.wire || a.startVertex.IsSame(b.startVertex) || a.endVertex.IsSame(b.endVertex)))
        return std::nullopt;
      if (!sharesStart && !sharesEnd) {
        if (segmentsCross(a.start, a.end, b.start, b.end, tolerance)) return false;
        if (segmentDistance(a, b) <= tolerance) undecided = true;
        continue;
      }
      // Sharing one vertex: the far end of either must not lie on the other.
      gp_XY const& shared = sharesStart ? a.start : a.end;
      gp_XY const& farA = sharesStart ? a.end : a.start;
      bool const bStarts = b.startVertex.IsSame(sharesStart ? a.startVertex : a.endVertex);
      gp_XY const& farB = bStarts ? b.end : b.start;
      if (pointNear(farA, shared, farB, tolerance) || pointNear(farB, shared, farA, tolerance)) undecided = true;
      else if (!meetWithinVertex(a, sharesStart, b, bStarts, TopoDS::Vertex(sharesStart ? a.startVertex : a.endVertex)))
        undecided = true;
    }
  }
  if (undecided) return std::nullopt;
  // One outer wire running round the material (its area positive), every
  // other a hole inside it and outside the others. A wire that encloses no
  // more than its length times ten tolerances (a face of no area, which a
  // cut a fraction of a tolerance off may leave) is left to the checker.
  auto& byWire = scratch.byWire;
  for (auto& wire : byWire) wire.clear();
  if (byWire.size() < wireCount) byWire.resize(wireCount);
  for (auto const& segment : segments) byWire[segment.wire].push_back(&segment);
  std::optional<std::size_t> outer;
  // Ten times the largest tolerance of the face's edges and vertices: what
  // lies closer than that the checker decides.
  double reach = Precision::Confusion();
  for (auto const& segment : segments) reach = std::max(reach, segment.tolerance);
  reach *= 10.0;
  for (std::size_t w = 0; w < wireCount; ++w) {
    if (byWire[w].empty()) return false;
    double area = 0.0, length = 0.0;
    for (auto const* segment : byWire[w]) {
      area += 0.5 * segment->start.Crossed(segment->end);
      length += (segment->end - segment->start).Modulus();
    }
    if (!(std::abs(area) > length * reach)) return std::nullopt;
    if (area > 0.0) {
      if (outer) return false;
      outer = w;
    }
  }
  if (!outer) return false;
  for (std::size_t w = 0; w < wireCount; ++w) {
    if (w == *outer) continue;
    // Told from the middle of an edge, which touches no other wire (a
    // vertex may), by a ray that passes no corner within the tolerance.
    auto const inOuter = wireInside(byWire[w], byWire[*outer], reach);
    if (!inOuter) return std::nullopt;
    if (!*inOuter) return false;
    for (std::size_t other = 0; other < wireCount; ++other) {
      if (other == w || other == *outer) continue;
      auto const inOther = wireInside(byWire[w], byWire[other], reach);
      if (!inOther) return std::nullopt;
      if (*inOther) return false;
    }
  }
  return true;
}


/// Whether the kernel's checker accepts a face with its wires, edges and
/// vertices, with its geometric checks: what BRepCheck_Analyzer asks of a
/// face and what lies in it, save that each vertex is checked on the edges
/// that hold it and not again against every edge of the face, which the
/// analyzer does by walking the face's edges once for each vertex (a face
/// of 20,000 edges, the base of a cone, took it two seconds); the edges'
/// checks on the face cover where their ends lie on it.
///
/// A face of a few edges that the closed form refuses is asked of the
/// kernel's checks too, and refused only where they refuse it: the closed
/// form stands in for them, and a sliver a few tolerances across (a flush
/// window's mesh cut from a turned and rounded wall's, edges of 6 and 20 um
/// with tolerances of 2.6 um) is one it may refuse where they accept it. A
/// refusal is rare, and a face of few edges cheap to them; a larger one
/// refused stays refused, as their look at its wires grows faster than its
/// edges.
bool checkerAccepts(TopoDS_Face const& face, FlatScratch& scratch) {
  if (auto const flat = flatFaceAccepted(face, scratch)) {
    constexpr int mostEdgesConfirmed = 16;
    if (*flat) return true;
    int edges = 0;
    for (TopExp_Explorer edge(face, TopAbs_EDGE); edge.More() && edges <= mostEdgesConfirmed; edge.Next()) ++edges;
    if (edges > mostEdgesConfirmed) return false;
  }
  Handle(BRepCheck_Face) const faceCheck = new BRepCheck_Face(face);
  if (!clean(faceCheck->Status())) return false;
  for (TopoDS_Iterator wires(face); wires.More(); wires.Next()) {
    if (wires.Value().ShapeType() != TopAbs_WIRE) continue;
    TopoDS_Wire const& wire = TopoDS::Wire(wires.Value());
    Handle(BRepCheck_Wire) const wireCheck = new BRepCheck_Wire(wire);
    wireCheck->InContext(face);
    if (!clean(wireCheck->Status()) || !clean(wireCheck->StatusOnShape(face))) return false;
    for (TopoDS_Iterator edges(wire); edges.More(); edges.Next()) {
      TopoDS_Edge const& edge = TopoDS::Edge(edges.Value());
      Handle(BRepCheck_Edge) const edgeCheck = new BRepCheck_Edge(edge);
      edgeCheck->InContext(face);
      if (!clean(edgeCheck->Status()) || !clean(edgeCheck->StatusOnShape(face))) return false;
      for (TopoDS_Iterator vertices(edge); vertices.More(); vertices.Next()) {
        Handle(BRepCheck_Vertex) const vertexCheck = new BRepCheck_Vertex(TopoDS::Vertex(vertices.Value()));
        vertexCheck->InContext(edge);
        if (!clean(vertexCheck->Status()) || !clean(vertexCheck->StatusOnShape(edge))) return false;
      }
    }
  }
  return faceCheck->IntersectWires() == BRepCheck_NoError && faceCheck->ClassifyWires() == BRepCheck_NoError &&
         faceCheck->OrientationOfWires() == BRepCheck_NoError;
}

}  // namespace

double enclosedVolume(TopoDS_Shape const& shape) {
  if (holdsPartOutside(shape, TopAbs_FACE, TopAbs_SHELL)) {
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties);
    return properties.Mass();
  }
  double volume = 0.0;
  forEachPart(shape, TopAbs_SHELL, [&](TopoDS_Shape const& shell) { volume += measureShell(shell, false).volume; });
  return volume;
}

OperandSolids operandSolids(TopoDS_Shape const& shape) {
  OperandSolids read;
  read.facesOutsideSolids = holdsPartOutside(shape, TopAbs_FACE, TopAbs_SOLID);
  std::size_t solids = 0;
  forEachPart(shape, TopAbs_SOLID, [&](TopoDS_Shape const&) { ++solids; });
  read.solids = classifiedSolids(shape, true);
  read.solidsLeftOut = read.solids.size() != solids;
  return read;
}

namespace {

/// How many points may be placed exactly against one curved tool (the
/// kernel's classifier and its distance to the tool's faces, each a look at
/// all of them) for the points a right cut keeps, and as many again for
/// those it takes: bounded for each tool, so that a cut by many curved tools
/// looks at each as often as a cut by one does. Past that, a point inside
/// such a tool's own box is not kept, nor one that it holds taken.
constexpr std::size_t mostExactLooks = 16;

/// The frame a curved solid is boxed in besides the world's: the axes of
/// the first of its faces whose surface has them (a cylinder's, a cone's,
/// a sphere's or a torus's, an extrusion's direction, a revolution's axis),
/// placed as that face is; none where no face's surface does. A thin
/// cylinder running aslant holds a small part of its box along the world's
/// axes, and all but a sliver of its own.
std::optional<gp_Ax3> ownFrame(TopoDS_Shape const& solid) {
  for (TopExp_Explorer faces(solid, TopAbs_FACE); faces.More(); faces.Next()) {
    TopLoc_Location location;
    Handle(Geom_Surface) surface = BRep_Tool::Surface(TopoDS::Face(faces.Current()), location);
    while (!surface.IsNull() && surface->IsKind(STANDARD_TYPE(Geom_RectangularTrimmedSurface)))
      surface = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface)->BasisSurface();
    if (surface.IsNull() || surface->IsKind(STANDARD_TYPE(Geom_Plane))) continue;
    std::optional<gp_Ax3> frame;
    if (auto const elementary = Handle(Geom_ElementarySurface)::DownCast(surface))
      frame = elementary->Position();
    else if (auto const extrusion = Handle(Geom_SurfaceOfLinearExtrusion)::DownCast(surface))
      frame = gp_Ax3(gp::Origin(), extrusion->Direction());
    else if (auto const revolution = Handle(Geom_SurfaceOfRevolution)::DownCast(surface))
      frame = gp_Ax3(revolution->Axis().Location(), revolution->Axis().Direction());
    if (!frame) continue;
    if (!location.IsIdentity()) frame->Transform(location.Transformation());
    // Right-handed, so that the shape moved into it is not mirrored.
    return gp_Ax3(frame->Location(), frame->Direction(), frame->XDirection());
  }
  return std::nullopt;
}

/// The tools of a cut as the points a right cut keeps and takes are told
/// against them: a tool bounded by planes in closed form; a curved one by
/// its box as the kernel measures it (which holds its faces and their
/// tolerances), along the world's axes and along its own frame's, and, for
/// a point inside both, by the kernel's classifier and the distance to its
/// faces, for a few points of each tool only.
class ToolsAround {
public:
  /// A curved tool, its boxes, and what looks at it exactly.
  struct Curved {
    ClassifiedSolid const* tool = nullptr;
    std::optional<FlatBox> box;
    /// From the world to the tool's own frame, and its box there.
    gp_Trsf toOwn;
    std::optional<FlatBox> own;
    std::size_t keptLooks = 0;
    std::unique_ptr<BRepClass3d_SolidClassifier> classifier;
    TopoDS_Shape boundary;

    /// Whether the point may lie within `margin` of the tool or inside it,
    /// as its boxes tell (widened by `margin`; narrowed where negative).
    bool near(gp_XYZ const& point, double margin) const {
      if (box && !box->holds(point, margin)) return false;
      if (!own) return true;
      gp_XYZ local = point;
      toOwn.Transforms(local);
      return own->holds(local, margin);
    }
    /// The point of the world at `local` in the tool's own frame.
    gp_XYZ fromOwn(gp_XYZ local) const {
      toOwn.Inverted().Transforms(local);
      return local;
    }
  };

  explicit ToolsAround(std::vector<ClassifiedSolid const*> const& tools) {
    for (ClassifiedSolid const* tool : tools) {
      if (tool->flat) {
        m_flat.push_back(tool);
        continue;
      }
      Curved curved;
      curved.tool = tool;
      Bnd_Box const box = boxOfShape(tool->solid, false);
      if (!box.IsVoid() && !box.IsOpen()) {
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        curved.box = FlatBox{{x0, y0, z0}, {x1, y1, z1}};
      }
      if (auto const frame = ownFrame(tool->solid)) {
        curved.toOwn.SetTransformation(*frame);
        curved.own = boxInFrame(tool->solid, curved.toOwn);
      }
      m_curved.push_back(std::move(curved));
    }
  }

  /// Whether the point lies outside every tool, farther than `margin`.
  bool outside(gp_XYZ const& point, double margin) {
    for (ClassifiedSolid const* tool : m_flat)
      if (placeIn(*tool, point, margin) != FlatSolid::Place::outside) return false;
    for (auto& curved : m_curved) {
      if (!curved.near(point, margin)) continue;
      if (curved.keptLooks >= mostExactLooks) return false;
      ++curved.keptLooks;
      if (!placedDeep(curved, point, margin, TopAbs_OUT)) return false;
    }
    return true;
  }

  /// How far along the ray from `from` in `direction` (unit) the first face
  /// of a tool bounded by planes lies beyond `after`, within `reach`; none
  /// where none does.
  std::optional<double> firstHit(gp_XYZ const& from, gp_XYZ const& direction, double reach, double after) const {
    gp_XYZ const to = from + reach * direction;
    FlatBox const ray{{std::min(from.X(), to.X()), std::min(from.Y(), to.Y()), std::min(from.Z(), to.Z())},
                      {std::max(from.X(), to.X()), std::max(from.Y(), to.Y()), std::max(from.Z(), to.Z())}};
    std::optional<double> first;
    for (ClassifiedSolid const* tool : m_flat) {
      if (!tool->box.overlaps(ray, 0.0)) continue;
      auto const hit = tool->flat->firstHit(from, direction, after);
      if (hit && *hit <= reach && (!first || *hit < *first)) first = hit;
    }
    return first;
  }

  std::vector<Curved>& curved() { return m_curved; }

private:
  static TopAbs_State classified(Curved& curved, gp_XYZ const& point) {
    if (!curved.classifier) {
      curved.classifier = std::make_unique<BRepClass3d_SolidClassifier>();
      curved.classifier->Load(curved.tool->solid);
    }
    curved.classifier->Perform(gp_Pnt(point), Precision::Confusion());
    return curved.classifier->State();
  }

  /// The distance from a point to the tool's shells (not to the solid, to
  /// which a point inside lies at no distance).
  static std::optional<double> boundaryDistance(Curved& curved, gp_XYZ const& point) {
    if (curved.boundary.IsNull()) {
      TopoDS_Compound shells;
      BRep_Builder builder;
      builder.MakeCompound(shells);
      for (TopoDS_Iterator shell(curved.tool->solid); shell.More(); shell.Next()) builder.Add(shells, shell.Value());
      curved.boundary = shells;
    }
    // The least distance alone: the kernel's search for the largest too
    // costs as much again.
    BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(gp_Pnt(point)).Vertex(), curved.boundary,
                                        Extrema_ExtFlag_MIN);
    if (!distance.IsDone() || distance.NbSolution() == 0) return std::nullopt;
    return distance.Value();
  }

  /// Whether the kernel's classifier places the point `state` (inside or
  /// outside) of the curved tool, farther than `margin` from its faces.
  static bool placedDeep(Curved& curved, gp_XYZ const& point, double margin, TopAbs_State state) {
    try {
      if (classified(curved, point) != state) return false;
      auto const distance = boundaryDistance(curved, point);
      return distance && *distance > margin;
    } catch (Standard_Failure const&) {
      return false;
    }
  }

  std::vector<ClassifiedSolid const*> m_flat;
  std::vector<Curved> m_curved;
};

/// The thinnest part of an argument the points a right cut keeps are
/// placed in: several times the operands' largest tolerance and the
/// distance tolerance (a twentieth of the tolerance bound, which is a
/// thousand times that), so that the faces of a rounded mesh meant to lie
/// on one plane, up to the rounding apart, hold none between them. The
/// operands' tolerance is found from their solids where first asked for,
/// unless the caller knew it.
class Slimmest {
public:
  Slimmest(double depth, std::optional<double> operandsTolerance, std::vector<ClassifiedSolid const*> const& arguments,
           std::vector<ClassifiedSolid const*> const& tools)
      : m_depth(depth), m_operandsTolerance(operandsTolerance), m_arguments(arguments), m_tools(tools) {}

  double operator()() {
    if (!m_slimmest) {
      if (!m_operandsTolerance) {
        m_operandsTolerance = 0.0;
        for (auto const* solids : {&m_arguments, &m_tools})
          for (ClassifiedSolid const* solid : *solids)
            m_operandsTolerance = std::max(*m_operandsTolerance, largestTolerance(solid->solid));
      }
      m_slimmest = std::max(m_depth / 20.0, 8.0 * *m_operandsTolerance);
    }
    return *m_slimmest;
  }

  /// How far a chord's first face must lie to be met (nearer ones are
  /// passed over: a chord that thin holds no point).
  double after() const { return m_depth / 40.0; }

private:
  double m_depth;
  std::optional<double> m_operandsTolerance;
  std::vector<ClassifiedSolid const*> const& m_arguments;
  std::vector<ClassifiedSolid const*> const& m_tools;
  std::optional<double> m_slimmest;
};

/// The point of the chord from `from` along `direction` (unit) through
/// `argument` (bounded by planes) that a right cut keeps, where there is
/// one: the chord runs to the first face beyond `slimmest.after()` of the
/// argument or of a tool bounded by planes, so that it ends at a tool it
/// meets (a sliver before a tool's face, a fin between two tools); its
/// middle, told with a depth of its own, the smaller of `depth` and a
/// sixth of the chord, where the chord is longer than the slimmest part
/// looked into and the middle lies farther than twice that depth inside the
/// argument and outside every tool. None elsewhere.
std::optional<CutWitnesses::ThinKept> chordKept(ClassifiedSolid const& argument, gp_XYZ const& from,
                                                gp_XYZ const& direction, double depth, Slimmest& slimmest,
                                                ToolsAround& tools) {
  auto length = argument.flat->firstHit(from, direction, slimmest.after());
  if (!length) return std::nullopt;
  if (auto const tool = tools.firstHit(from, direction, *length, slimmest.after())) length = std::min(*length, *tool);
  if (!(*length > slimmest())) return std::nullopt;
  double const own = std::min(depth, *length / 6.0);
  gp_XYZ const point = from + 0.5 * *length * direction;
  if (!solidHoldsDeep(argument, point, 2.0 * own) || !tools.outside(point, 2.0 * own)) return std::nullopt;
  return CutWitnesses::ThinKept{point, own};
}

/// Points of `argument` (a solid bounded by planes) deeper inside it than
/// twice `depth` and outside every tool by as much, added to `kept`, at
/// most `most` of them: the middles of the chords straight in from the
/// middles of its largest faces, and from half way to their first corners,
/// to its far side; where such a chord's middle is not one (it lies in a
/// tool, or the argument is thin there), the point of chordKept along it,
/// added to `thin`, at most `most` of those. Found from the argument alone,
/// so that a part of it no tool's face looks into is looked into too.
void pointsDeepInside(ClassifiedSolid const& argument, double depth, std::size_t most, Slimmest& slimmest,
                      ToolsAround& tools, std::vector<gp_XYZ>& kept, std::vector<CutWitnesses::ThinKept>& thin) {
  constexpr std::size_t facesLookedFrom = 4;
  double const deep = 2.0 * depth;
  std::vector<FlatFace const*> faces;
  faces.reserve(argument.flat->faces().size());
  for (auto const& face : argument.flat->faces()) faces.push_back(&face);
  std::size_t const looked = std::min(faces.size(), facesLookedFrom);
  std::partial_sort(faces.begin(), faces.begin() + static_cast<std::ptrdiff_t>(looked), faces.end(),
                    [](FlatFace const* a, FlatFace const* b) { return a->area > b->area; });
  std::size_t found = 0, thinFound = 0;
  auto const inFrom = [&](gp_XYZ const& from, gp_XYZ const& normal) {
    if (found < most) {
      auto const length = argument.flat->firstHit(from, normal.Reversed(), deep);
      if (length) {
        gp_XYZ const point = from - 0.5 * *length * normal;
        if (solidHoldsDeep(argument, point, deep) && tools.outside(point, deep)) {
          kept.push_back(point);
          ++found;
          return;
        }
      }
    }
    if (thinFound >= most) return;
    if (auto const point = chordKept(argument, from, normal.Reversed(), depth, slimmest, tools)) {
      thin.push_back(*point);
      ++thinFound;
    }
  };
  for (std::size_t i = 0; i < looked && (found < most || thinFound < most); ++i) {
    auto const middle = faces[i]->pointInside();
    if (!middle) continue;
    inFrom(*middle, faces[i]->normal);
    gp_XY const from = faces[i]->inPlane(*middle);
    auto const& outer = faces[i]->loops.front();
    for (std::size_t k = 0; k < std::min<std::size_t>(outer.size(), 4) && (found < most || thinFound < most); ++k) {
      gp_XY const halfway = 0.5 * (from + outer[k]);
      if (faces[i]->holds(halfway, 0.0).value_or(false)) inFrom(faces[i]->at(halfway), faces[i]->normal);
    }
  }
}

/// What may reach the faces of an argument, as the tools' bounds tell it in
/// closed form: a tool bounded by planes lies within its box and within the
/// half spaces its largest faces' planes bound, each moved out to the
/// tool's farthest corner (its own faces' planes for a box or another
/// convex tool: a slot turned aslant, whose box along the world's axes
/// reaches far past it); a curved tool within its boxes along the world's
/// axes and along its own frame's. A face beyond one of those bounds by
/// more than the margin lies apart from the tool: no tool cuts it.
class ToolReach {
public:
  ToolReach(std::vector<ClassifiedSolid const*> const& tools, std::vector<ToolsAround::Curved>& curved) {
    constexpr std::size_t planesOfATool = 12;
    for (ClassifiedSolid const* tool : tools) {
      if (!tool->flat) continue;
      Flat flat{tool->box, {}};
      std::vector<FlatFace const*> faces;
      for (auto const& face : tool->flat->faces()) faces.push_back(&face);
      std::size_t const looked = std::min(faces.size(), planesOfATool);
      std::partial_sort(faces.begin(), faces.begin() + static_cast<std::ptrdiff_t>(looked), faces.end(),
                        [](FlatFace const* a, FlatFace const* b) { return a->area > b->area; });
      for (std::size_t i = 0; i < looked; ++i) flat.planes.push_back({faces[i]->normal, -std::numeric_limits<double>::infinity()});
      for (auto const& face : tool->flat->faces())
        for (auto const& loop : face.loops)
          for (gp_XY const& corner : loop) {
            gp_XYZ const point = face.at(corner);
            for (auto& plane : flat.planes) plane.second = std::max(plane.second, plane.first.Dot(point));
          }
      m_flat.push_back(std::move(flat));
    }
    for (auto& tool : curved) m_curved.push_back(&tool);
  }

  /// Whether a tool may come within `margin` of the face.
  bool reaches(FlatFace const& face, double margin) const {
    for (Flat const& tool : m_flat) {
      if (!tool.box.overlaps(face.box, margin)) continue;
      bool const apart = std::any_of(tool.planes.begin(), tool.planes.end(), [&](auto const& plane) {
        for (auto const& loop : face.loops)
          for (gp_XY const& corner : loop)
            if (!(plane.first.Dot(face.at(corner)) > plane.second + margin)) return false;
        return true;
      });
      if (!apart) return true;
    }
    for (ToolsAround::Curved const* tool : m_curved) {
      if (tool->box && !tool->box->overlaps(face.box, margin)) continue;
      if (!tool->own) return true;
      FlatBox local = FlatBox::empty();
      for (auto const& loop : face.loops)
        for (gp_XY const& corner : loop) {
          gp_XYZ point = face.at(corner);
          tool->toOwn.Transforms(point);
          local.add(FlatBox{point, point});
        }
      if (tool->own->overlaps(local, margin)) return true;
    }
    return false;
  }

private:
  struct Flat {
    FlatBox box;
    /// Each plane's normal and the most any corner of the tool lies along it.
    std::vector<std::pair<gp_XYZ, double>> planes;
  };
  std::vector<Flat> m_flat;
  std::vector<ToolsAround::Curved const*> m_curved;
};

/// A point a right cut keeps in each piece of `argument` (a solid bounded
/// by planes, `looked` the same or a copy of it whose faces are indexed)
/// that the tools leave, added to `thin`: the argument's faces that no tool
/// reaches (ToolReach) are joined through the edges each two of them share
/// alone, so that each group bounds one piece of what the cut keeps (a
/// tooth of a comb standing apart over a slot along its gaps' floor, which
/// no tool's face looks into and the argument's largest faces do not
/// either), and each group is looked into along the chord of chordKept from
/// the middle of its largest face straight in, or from half way to that
/// face's first corners, to the first face of the argument or of a tool.
/// Linear in the argument's faces but for the sort of their edges; one
/// chord, or a few, for each group.
void piecesKept(ClassifiedSolid const& argument, ClassifiedSolid const& looked, double depth, Slimmest& slimmest,
                ToolsAround& tools, ToolReach const& reach, std::vector<CutWitnesses::ThinKept>& thin) {
  std::vector<FlatFace> const& faces = argument.flat->faces();
  std::vector<TopoDS_Shape> shapes;
  shapes.reserve(faces.size());
  forEachPart(argument.solid, TopAbs_FACE, [&](TopoDS_Shape const& face) { shapes.push_back(face); });
  if (shapes.size() != faces.size()) return;
  auto const none = static_cast<std::uint32_t>(faces.size());
  std::vector<std::uint32_t> group(faces.size(), none);
  std::vector<std::pair<TopoDS_TShape const*, std::uint32_t>> edges;
  for (std::uint32_t i = 0; i < none; ++i) {
    if (reach.reaches(faces[i], 2.0 * depth)) continue;
    group[i] = i;
    for (TopExp_Explorer edge(shapes[i], TopAbs_EDGE); edge.More(); edge.Next())
      edges.emplace_back(edge.Current().TShape().get(), i);
  }
  auto const root = [&](std::uint32_t i) {
    while (group[i] != i) i = group[i] = group[group[i]];
    return i;
  };
  std::sort(edges.begin(), edges.end());
  for (std::size_t i = 0; i < edges.size();) {
    std::size_t end = i + 1;
    while (end < edges.size() && edges[end].first == edges[i].first) ++end;
    // An edge shared by two faces that no tool reaches, alone: the material
    // along it is the argument's, untouched, on both sides.
    if (end - i == 2 && edges[i].second != edges[i + 1].second) {
      std::uint32_t const a = root(edges[i].second), b = root(edges[i + 1].second);
      if (a != b) group[std::max(a, b)] = std::min(a, b);
    }
    i = end;
  }
  // The largest face of each group, the first of them on a tie.
  std::vector<std::uint32_t> largest(faces.size(), none);
  for (std::uint32_t i = 0; i < none; ++i) {
    if (group[i] == none) continue;
    std::uint32_t& best = largest[root(i)];
    if (best == none || faces[i].area > faces[best].area) best = i;
  }
  for (std::uint32_t const i : largest) {
    if (i == none) continue;
    FlatFace const& face = faces[i];
    auto const middle = face.pointInside();
    if (!middle) continue;
    if (auto const point = chordKept(looked, *middle, face.normal.Reversed(), depth, slimmest, tools)) {
      thin.push_back(*point);
      continue;
    }
    gp_XY const from = face.inPlane(*middle);
    auto const& outer = face.loops.front();
    for (std::size_t k = 0; k < std::min<std::size_t>(outer.size(), 4); ++k) {
      gp_XY const halfway = 0.5 * (from + outer[k]);
      if (!face.holds(halfway, 0.0).value_or(false)) continue;
      if (auto const point = chordKept(looked, face.at(halfway), face.normal.Reversed(), depth, slimmest, tools)) {
        thin.push_back(*point);
        break;
      }
    }
  }
}

}  // namespace

CutWitnesses cutWitnesses(std::vector<OperandSolids> const& arguments, std::vector<OperandSolids> const& tools,
                          double depth, std::optional<double> operandsTolerance) {
  // The faces of a tool whose middles are looked from: its largest.
  constexpr std::size_t facesLookedFrom = 12;
  constexpr std::size_t perPair = 2;
  double const deep = 2.0 * depth;
  std::vector<ClassifiedSolid const*> argumentSolids, toolSolids;
  // Only solids bounded by planes are looked into, in closed form: the
  // kernel's classifier for a curved solid costs a curved cut a sixth more.
  // Where every argument is solids bounded by planes, a face of the result
  // is looked for outside them all.
  bool argumentsFlat = true;
  for (auto const& operand : arguments) {
    // A curved solid, or one that encloses nothing, is not looked into.
    if (operand.facesOutsideSolids || operand.solidsLeftOut) argumentsFlat = false;
    for (auto const& solid : operand.solids) {
      if (solid.flat) argumentSolids.push_back(&solid);
      else argumentsFlat = false;
    }
  }
  if (argumentSolids.empty()) return {};
  for (auto const& operand : tools)
    for (auto const& solid : operand.solids) toolSolids.push_back(&solid);
  bool const toolsFlat = std::all_of(toolSolids.begin(), toolSolids.end(),
                                     [](ClassifiedSolid const* tool) { return tool->flat.has_value(); });
  ToolsAround around(toolSolids);
  Slimmest slimmest(depth, operandsTolerance, argumentSolids, toolSolids);
  CutWitnesses witnesses;
  for (ClassifiedSolid const* tool : toolSolids)
    forEachPart(tool->solid, TopAbs_FACE, [&](TopoDS_Shape const& face) {
      TopLoc_Location location;
      witnesses.toolSurfaces.push_back(BRep_Tool::Surface(TopoDS::Face(face), location).get());
    });
  std::sort(witnesses.toolSurfaces.begin(), witnesses.toolSurfaces.end(), std::less<>());
  for (ClassifiedSolid const* toolSolid : toolSolids) {
    ClassifiedSolid const& tool = *toolSolid;
    if (!tool.flat) continue;
    // The middles of the tool's largest faces with their normals, found
    // once for every argument.
    std::vector<std::pair<gp_XYZ, gp_XYZ>> middles, spread;
    {
      std::vector<FlatFace const*> faces;
      for (auto const& face : tool.flat->faces()) faces.push_back(&face);
      std::size_t const looked = std::min(faces.size(), facesLookedFrom);
      std::partial_sort(faces.begin(), faces.begin() + static_cast<std::ptrdiff_t>(looked), faces.end(),
                        [](FlatFace const* a, FlatFace const* b) { return a->area > b->area; });
      for (std::size_t i = 0; i < looked; ++i) {
        auto const middle = faces[i]->pointInside();
        if (!middle) continue;
        middles.emplace_back(*middle, faces[i]->normal);
        // Half way from the middle to each of the first corners, so that
        // arguments over part of the face (layers of a wall) are met too.
        gp_XY const from = faces[i]->inPlane(*middle);
        auto const& outer = faces[i]->loops.front();
        for (std::size_t k = 0; k < std::min<std::size_t>(outer.size(), 4); ++k) {
          gp_XY const halfway = 0.5 * (from + outer[k]);
          if (faces[i]->holds(halfway, 0.0).value_or(false))
            spread.emplace_back(faces[i]->at(halfway), faces[i]->normal);
        }
      }
    }
    // The middles of the chords into the tool from each of those points, in
    // their order, each found where first asked (most cuts find their points
    // among the first) and kept for every argument; none for a point whose
    // chord meets no face.
    std::vector<std::pair<gp_XYZ, gp_XYZ> const*> chordsFrom;
    for (auto const* points : {&middles, &spread})
      for (auto const& point : *points) chordsFrom.push_back(&point);
    std::vector<std::optional<std::optional<gp_XYZ>>> chordsIn(chordsFrom.size());
    auto const chordIn = [&](std::size_t i) -> std::optional<gp_XYZ> const& {
      if (!chordsIn[i]) {
        auto const& [from, normal] = *chordsFrom[i];
        auto const length = tool.flat->firstHit(from, normal.Reversed(), deep);
        chordsIn[i] = length ? std::optional<gp_XYZ>(from - 0.5 * *length * normal) : std::nullopt;
      }
      return *chordsIn[i];
    };
    // Whether the tool holds each chord's middle deep, told once for all
    // arguments where first asked.
    std::vector<std::optional<bool>> chordInTool(chordsIn.size());
    for (ClassifiedSolid const* argumentSolid : argumentSolids) {
      ClassifiedSolid const& argument = *argumentSolid;
      if (!tool.box.overlaps(argument.box, 0.0)) continue;
      std::size_t taken = 0, kept = 0, thin = 0;
      if (tool.box.overlaps(argument.box, -2.0 * deep)) {
        auto const tryTaken = [&](gp_XYZ const& point, std::optional<bool>* inTool) {
          if (taken >= perPair) return;
          if (!inTool) {
            if (!solidHoldsDeep(tool, point, deep)) return;
          } else {
            if (!*inTool) *inTool = solidHoldsDeep(tool, point, deep);
            if (!**inTool) return;
          }
          if (!solidHoldsDeep(argument, point, deep)) return;
          witnesses.taken.push_back(point);
          ++taken;
        };
        FlatBox const common{
            {std::max(tool.box.low.X(), argument.box.low.X()), std::max(tool.box.low.Y(), argument.box.low.Y()),
             std::max(tool.box.low.Z(), argument.box.low.Z())},
            {std::min(tool.box.high.X(), argument.box.high.X()), std::min(tool.box.high.Y(), argument.box.high.Y()),
             std::min(tool.box.high.Z(), argument.box.high.Z())}};
        tryTaken(common.centre(), nullptr);
        for (std::size_t i = 0; i < chordsIn.size() && taken < perPair; ++i)
          if (auto const& chord = chordIn(i); chord && common.holds(*chord, 0.0)) tryTaken(*chord, &chordInTool[i]);
      }
      // Out of the tool, from the middle of a face or half way to its
      // corners where that lies inside the argument, to the argument's
      // boundary; where that chord's middle is not one (the tool's face
      // lies a hair from the argument's, leaving a sliver before it, or the
      // chord runs on into another tool), the point of chordKept along it.
      for (auto const* points : {&middles, &spread})
        for (auto const& [from, normal] : *points) {
          if (kept >= perPair && thin >= perPair) break;
          if (kept < perPair && solidHoldsDeep(argument, from, deep)) {
            auto const length = argument.flat->firstHit(from, normal, deep);
            if (length) {
              gp_XYZ const point = from + 0.5 * *length * normal;
              if (solidHoldsDeep(argument, point, deep) && around.outside(point, deep)) {
                witnesses.kept.push_back(point);
                ++kept;
                continue;
              }
            }
          }
          if (thin >= perPair || !argument.box.holds(from, 0.0)) continue;
          if (auto const point = chordKept(argument, from, normal, depth, slimmest, around)) {
            witnesses.thin.push_back(*point);
            ++thin;
          }
        }
    }
  }
  // Each solid of each argument is looked into on its own, whether the cut
  // has one argument or several, of one solid or several: several
  // arguments, which may overlap one another, bound the result's volume
  // from above only, and one argument less its tools from below only by
  // all the tools hold, nothing where a tool reaches far past it (a slab
  // cut off a wall whole). A solid of an argument lost whole (the back
  // layer of a wall beside the front one a niche ends in) is missed by the
  // points above, which look only where a tool's face looks into it; its
  // material away from every tool is kept.
  for (ClassifiedSolid const* argument : argumentSolids)
    pointsDeepInside(*argument, depth, perPair, slimmest, around, witnesses.kept, witnesses.thin);
  if (argumentsFlat) {
    // The look at a result places many points against the arguments and
    // the tools: each is asked of through a tree of its faces' boxes.
    witnesses.arguments.reserve(argumentSolids.size());
    for (ClassifiedSolid const* argument : argumentSolids) {
      witnesses.arguments.push_back(*argument);
      witnesses.arguments.back().flat->indexFaces();
    }
  }
  // And each piece of every argument's solid that the tools leave apart
  // from the rest (a solid of the result to be) by the faces no tool
  // reaches: a piece lost whole, which neither a tool's face nor the
  // argument's largest faces look into, is told. Its chords run through the
  // argument's faces indexed, where they are.
  ToolReach const reach(toolSolids, around.curved());
  for (std::size_t i = 0; i < argumentSolids.size(); ++i)
    piecesKept(*argumentSolids[i], argumentsFlat ? witnesses.arguments[i] : *argumentSolids[i], depth, slimmest, around,
               reach, witnesses.thin);
  if (argumentsFlat) {
    // A tool of faces outside solids, or of a solid left out, has faces
    // the result may lie on that no solid read holds.
    bool const toolsRead = toolsFlat && std::none_of(tools.begin(), tools.end(), [](OperandSolids const& tool) {
                             return tool.facesOutsideSolids || tool.solidsLeftOut;
                           });
    if (toolsRead) {
      witnesses.tools.reserve(toolSolids.size());
      for (ClassifiedSolid const* tool : toolSolids) {
        witnesses.tools.push_back(*tool->flat);
        witnesses.tools.back().indexFaces();
      }
    }
  }
  return witnesses;
}

namespace {

/// The point of a face at the middle of its parameters' range, where the
/// face holds it; none where it does not, or the range is unbounded.
std::optional<gp_XYZ> middleOfFace(TopoDS_Face const& face) {
  try {
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    if (!std::isfinite(u1 - u0) || !std::isfinite(v1 - v0)) return std::nullopt;
    gp_Pnt2d const middle(0.5 * (u0 + u1), 0.5 * (v0 + v1));
    if (BRepTopAdaptor_FClass2d(face, Precision::PConfusion()).Perform(middle) != TopAbs_IN) return std::nullopt;
    return BRepAdaptor_Surface(face).Value(middle.X(), middle.Y()).XYZ();
  } catch (Standard_Failure const&) {
    return std::nullopt;
  }
}

}  // namespace

WitnessFault witnessFault(TopoDS_Shape const& result, CutWitnesses const& witnesses, double depth,
                          std::vector<ClassifiedSolid> const* read) {
  bool const points = !witnesses.taken.empty() || !witnesses.kept.empty() || !witnesses.thin.empty();
  if ((!points && witnesses.arguments.empty()) || result.IsNull()) return WitnessFault::none;
  // The points come of operands bounded by planes; a solid of the result
  // that is not (a cut by a curved tool, or one the kernel gave another
  // curve for an edge) is classified by its classifier, inside its box as
  // the kernel measures it; its volume is not measured (the check of the
  // result's volume has done so). Where no point is to be placed, such a
  // solid is not boxed either: only its flat faces are looked at.
  std::vector<ClassifiedSolid> readHere;
  if (!read) {
    readHere = classifiedSolids(result, true);
    if (points)
      for (auto& solid : readHere) {
        if (solid.flat) continue;
        Bnd_Box box;
        try {
          BRepBndLib::Add(solid.solid, box);
        } catch (Standard_Failure const&) {
          box.SetVoid();
        }
        // A solid the kernel cannot box is classified wherever a point lies.
        if (box.IsVoid() || box.IsOpen()) {
          double const infinity = std::numeric_limits<double>::infinity();
          solid.box = {{-infinity, -infinity, -infinity}, {infinity, infinity, infinity}};
          continue;
        }
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        solid.box = {{x0, y0, z0}, {x1, y1, z1}};
      }
  }
  std::vector<ClassifiedSolid> const& solids = read ? *read : readHere;
  // The kernel's classifier of a curved solid may tell a point wrongly where
  // its ray meets the solid's edges edge on (a point in the plane of a
  // niche's top, along the edges the niche leaves in a wall's faces), which
  // it does not a hair away. So where it tells a curved solid to hold a
  // point a tool takes, or every solid to leave a point kept, the curved
  // ones are asked again at the point moved a quarter of the margin along a
  // direction along no axis, with the margin less that step: a point
  // farther than the margin inside or outside is farther than that there,
  // so only an answer both agree on stands. Asked only where the first
  // answer would refuse the result, which a right one seldom meets.
  gp_XYZ const aside(0.36, 0.48, 0.8);
  // A curved solid's classifier is loaded once, for every point placed in
  // it: loading it reads all the solid's faces, which costs several times
  // what placing a point does.
  std::vector<std::unique_ptr<BRepClass3d_SolidClassifier>> classifiers(solids.size());
  auto const placed = [&](std::size_t i, gp_XYZ const& point, double margin) -> std::optional<FlatSolid::Place> {
    ClassifiedSolid const& solid = solids[i];
    if (solid.flat || !solid.box.holds(point, margin)) return placeIn(solid, point, margin);
    return placeByClassifier(classifiers[i], solid.solid, point, margin);
  };
  auto const holdsDeep = [&](std::size_t i, gp_XYZ const& point, double margin) {
    ClassifiedSolid const& solid = solids[i];
    if (solid.flat || !solid.box.holds(point, -margin)) return solidHoldsDeep(solid, point, margin);
    return placed(i, point, margin) == FlatSolid::Place::inside;
  };
  auto const holdsTaken = [&](std::size_t i, gp_XYZ const& point) {
    if (!holdsDeep(i, point, depth)) return false;
    double const step = depth / 4.0;
    return solids[i].flat || holdsDeep(i, point + step * aside, depth - step);
  };
  for (std::size_t i = 0; i < solids.size(); ++i)
    for (auto const& point : witnesses.taken)
      if (holdsTaken(i, point)) return WitnessFault::keepsTaken;
  auto const lacks = [&](gp_XYZ const& point, double margin) {
    for (std::size_t i = 0; i < solids.size(); ++i)
      if (placed(i, point, margin) != FlatSolid::Place::outside) return false;
    double const step = margin / 4.0;
    for (std::size_t i = 0; i < solids.size(); ++i)
      if (!solids[i].flat && placed(i, point + step * aside, margin - step) != FlatSolid::Place::outside) return false;
    return true;
  };
  for (auto const& point : witnesses.kept)
    if (lacks(point, depth)) return WitnessFault::lacksKept;
  // A point of a thin part, told with its own depth: a result that lacks it
  // shaved the part off or lost it whole.
  for (auto const& thin : witnesses.thin)
    if (lacks(thin.point, std::min(depth, thin.depth))) return WitnessFault::lacksKept;
  // A face of the result outside every argument: only where each argument
  // was read. A face of an argument kept as it was lies on it, and so does
  // a piece of one: a face on the surface of an argument's face, placed as
  // that face is, which no tool's face shares (the kernel splits a face on
  // its surface; what it takes from a tool lies on the tool's), lying
  // within that face's bounds, its corners and edges as well as a point
  // inside it (FlatFace::liesWithin): an argument that is not convex has
  // faces whose planes run on past them, across what it does not hold (the
  // notch of an L-shaped wall), and a face on such a plane reaching there,
  // even one whose point inside lies on the argument's face, is placed like
  // any other, its corners placed too, and the pieces of its edges between
  // the places where the outlines of the faces along its plane meet them
  // (each by its middle: an edge between two corners of a comb-shaped
  // wall's teeth runs over the gap between them). A face on a surface of its
  // own that lies along the plane of such a face of an argument (parallel
  // and its corners within `depth`: a face made afresh on the plane, as
  // unifying faces makes one) is taken as on that face's surface: a piece
  // of it where it lies within it, else placed with its corners and its
  // edges' pieces, and by the point inside each hole of those faces that
  // it covers (a face made afresh over a hole through the wall meets no
  // edge of the hole). A face placed has its point inside placed against
  // each argument: one outside them all lies beyond them. Its point inside,
  // where it lies inside an argument away from every argument's boundary,
  // lies on a tool's boundary where every tool was read (a right cut's
  // faces are pieces of its operands' faces, what it takes from a tool
  // turned inside out): a face on neither (a hole cut by an opening other
  // than the tool) lies on no operand. Each face placed costs a walk down
  // the trees of the arguments' faces' boxes for each of its points, to the
  // faces about the point and along its rays, each piece a look at the
  // faces it may be a piece of (and a face placed one at the edges of the
  // faces along its plane), so each of the two works has a bound (a tool
  // slicing a fine mesh), charged by what the looks cost. Past it every
  // face still has its point inside and, along an argument's face, its
  // corners placed, and the first face whose rule asks more (its edges'
  // pieces, a hole it may cover, whether it is a piece at all), where what
  // it placed lies in place, ends the look unfinished: what was not looked
  // at is not passed.
  if (witnesses.arguments.empty()) return WitnessFault::none;
  constexpr std::size_t mostPieceEdges = 4'000'000;
  FlatBox around = FlatBox::empty();
  // The arguments' faces by their surfaces: each with where it places its
  // surface, the face itself (to tell it kept as it was) and, where no
  // tool's face shares its surface, the face read.
  struct ArgumentFace {
    Geom_Surface const* surface;
    TopLoc_Location location;
    TopoDS_TShape const* shape;
    TopLoc_Location placed;
    FlatFace const* face;
  };
  std::vector<ArgumentFace> surfaces;
  for (auto const& argument : witnesses.arguments) {
    around.add(argument.box);
    // A solid read as planes holds its faces read, in the order walked here.
    std::vector<FlatFace> const& read = argument.flat->faces();
    std::size_t index = 0;
    forEachPart(argument.solid, TopAbs_FACE, [&](TopoDS_Shape const& face) {
      std::size_t const at = index++;
      walkStep();
      TopLoc_Location location;
      Geom_Surface const* const surface = BRep_Tool::Surface(TopoDS::Face(face), location).get();
      bool const split = at < read.size() && !std::binary_search(witnesses.toolSurfaces.begin(),
                                                                 witnesses.toolSurfaces.end(), surface, std::less<>());
      surfaces.push_back({surface, location, face.TShape().get(), face.Location(), split ? &read[at] : nullptr});
    });
  }
  auto const bySurface = [](ArgumentFace const& a, ArgumentFace const& b) {
    return std::less<>()(a.surface, b.surface);
  };
  std::sort(surfaces.begin(), surfaces.end(), bySurface);
  // The edges of argument faces looked at for pieces, with the corners of
  // the faces looked at.
  std::size_t pieceEdges = 0;
  // The arguments' faces read (those no tool's face shares a surface with),
  // in a tree of their boxes, for a face of the result on a surface of its
  // own that lies along one of them (a face made afresh on the plane, as
  // unifying faces makes one, or any face of a result read back from a
  // worker): the faces it may lie along are found among those whose boxes
  // meet its, as those on its surface are, however many faces share one
  // plane (a comb's teeth) or one distance from the middle (the sides of a
  // prism of many sides). They are taken in the order the arguments hold them, so that what is
  // found does not hang on where their surfaces lie in memory.
  std::vector<FlatFace const*> split, readFaces;
  std::vector<FlatBox> readBoxes;
  for (auto const& entry : surfaces)
    if (entry.face) split.push_back(entry.face);
  std::sort(split.begin(), split.end(), std::less<>());
  for (auto const& argument : witnesses.arguments)
    for (FlatFace const& face : argument.flat->faces())
      if (std::binary_search(split.begin(), split.end(), &face, std::less<>()))
        readFaces.push_back(&face), readBoxes.push_back(face.box);
  BoxTree<FlatBox> const readTree(std::move(readBoxes));
  // The argument faces whose planes `face` lies along (FlatFace::alongPlaneOf,
  // within `depth`) and whose boxes meet its, in the arguments' order; true
  // where one of them is `face` itself corner for corner (sameFace), which
  // is taken as kept as it was, whatever else it lies along. Each other one
  // whose box meets its and whose normal is parallel to its adds its
  // corners to the work of the pieces.
  thread_local std::vector<std::size_t> met;
  auto const alongPlanes = [&](FlatFace const& face, std::vector<FlatFace const*>& found) {
    std::size_t corners = 0;
    for (auto const& loop : face.loops) corners += loop.size();
    if (corners == 0) return false;
    met.clear();
    readTree.search([&](FlatBox const& node) { return node.overlaps(face.box, depth); },
                    [&](std::uint32_t i) {
                      if (readTree.boxes()[i].overlaps(face.box, depth)) met.push_back(i);
                      return false;
                    });
    std::sort(met.begin(), met.end());
    for (std::size_t const i : met)
      if (sameFace(face, *readFaces[i], depth)) return true;
    for (std::size_t const i : met) {
      FlatFace const& other = *readFaces[i];
      if (std::abs(face.normal.Dot(other.normal)) < parallelCosine) continue;
      pieceEdges += corners;
      if (face.alongPlaneOf(other, depth)) found.push_back(&other);
    }
    return false;
  };
  // Where a point lies against the arguments: outside them all, on the
  // boundary of one, or inside one away from every boundary.
  // A point whose place cannot be told against an argument is not taken
  // for outside it, nor for inside. `work`, where given, is raised by what
  // the look cost.
  enum class Against { outside, boundary, inside, untold };
  auto const against = [&](gp_XYZ const& point, std::size_t* work = nullptr, std::optional<double> within = {}) {
    double const margin = within.value_or(depth);
    if (work) ++*work;
    if (!around.holds(point, margin)) return Against::outside;
    Against place = Against::outside;
    for (auto const& argument : witnesses.arguments) {
      auto const in = placeIn(argument, point, margin, work);
      if (in == FlatSolid::Place::boundary) return Against::boundary;
      if (!in) place = Against::untold;
      else if (*in == FlatSolid::Place::inside && place == Against::outside) place = Against::inside;
    }
    return place;
  };
  auto const onTool = [&](gp_XYZ const& point) {
    return std::any_of(witnesses.tools.begin(), witnesses.tools.end(), [&](FlatSolid const& tool) {
      return tool.box().holds(point, depth) && tool.distance(point) <= depth;
    });
  };
  auto const corners = [](FlatFace const& face) {
    std::size_t count = 0;
    for (auto const& loop : face.loops) count += loop.size();
    return count;
  };
  // What placing the points past each face's point inside and corners cost
  // (the middles of its edges' pieces, the points inside the holes it
  // covers, each placed against every argument).
  std::size_t looked = 0;
  std::vector<FlatFace const*> along;
  std::vector<gp_XYZ> middles, holes;
  // How near an argument's boundary a middle of a face's edge pieces lies
  // on a right result: within the tolerances of that face and of the
  // operands (a few times over), far less than the tolerance bound.
  std::optional<double> operandsTolerance = witnesses.operandsTolerance;
  auto const sharpReach = [&](TopoDS_Shape const& face) {
    if (!operandsTolerance) {
      operandsTolerance = 0.0;
      for (auto const& argument : witnesses.arguments)
        operandsTolerance = std::max(*operandsTolerance, largestTolerance(argument.solid));
    }
    return 4.0 * std::max({*operandsTolerance, largestTolerance(face), Precision::Confusion()});
  };
  for (auto const& solid : solids) {
    // A solid read as planes holds its faces read, in the order walked here.
    std::size_t index = 0;
    std::optional<WitnessFault> found;
    forEachPart(solid.solid, TopAbs_FACE, [&](TopoDS_Shape const& face) {
      std::size_t const at = index++;
      if (found) return;
      walkStep();
      TopLoc_Location location;
      ArgumentFace const key{BRep_Tool::Surface(TopoDS::Face(face), location).get(), {}, nullptr, {}, nullptr};
      auto const [first, last] = std::equal_range(surfaces.begin(), surfaces.end(), key, bySurface);
      along.clear();
      for (auto entry = first; entry != last; ++entry) {
        if (!entry->location.IsEqual(location)) continue;
        if (entry->shape == face.TShape().get() && entry->placed.IsEqual(face.Location())) return;
        if (entry->face) along.push_back(entry->face);
      }
      // A face not bounded by lines is looked at only at the point of the
      // middle of its parameters' range, where the face holds it: a right
      // cut's faces lie within the arguments, and far from the origin the
      // kernel, cutting a cone whose top crosses a wall's head, kept the
      // cone's cap 0.1 in front of the wall and the wall's front whole.
      std::optional<FlatFace> readHere;
      FlatFace const* flat = nullptr;
      if (solid.flat && at < solid.flat->faces().size()) flat = &solid.flat->faces()[at];
      else if ((readHere = flatFaceOf(face))) flat = &*readHere;
      if (!flat) {
        if (auto const middle = middleOfFace(TopoDS::Face(face)); middle && against(*middle) == Against::outside)
          found = WitnessFault::beyondArguments;
        return;
      }
      auto const point = flat->pointInside();
      if (!point) return;
      // A face on no argument face's surface lies on those whose planes it
      // lies along, as if it were on theirs; one that is an argument's face
      // corner for corner is kept as it was, as a face of a worker's result
      // read back is, so that the look there is the look here.
      if (along.empty() && alongPlanes(*flat, along)) return;
      bool const onSurface = !along.empty();
      // Past the bound of the pieces' work, a face is not told a piece of
      // an argument's face, nor are its edges cut into pieces: its point
      // inside and its corners are still placed below, and where they all
      // lie where they may, the look is unfinished.
      bool whole = pieceEdges <= mostPieceEdges;
      if (whole)
        for (FlatFace const* argumentFace : along) {
          if (!argumentFace->box.holds(flat->box.low, depth) || !argumentFace->box.holds(flat->box.high, depth))
            continue;
          if (argumentFace->distance(*point) <= depth && flat->liesWithin(*argumentFace, depth, pieceEdges)) return;
          if (pieceEdges > mostPieceEdges) {
            whole = false;
            break;
          }
        }
      // A face along an argument face's plane that is no piece of it is
      // placed by its corners and by the middles of its edges' pieces
      // between the places where those faces' outlines meet them: an edge
      // from corner to corner of a non-convex face may run across what that
      // face does not hold (the gap between two teeth of a comb-shaped wall,
      // filled) while every corner and the point inside lie on it. And by
      // the point inside each hole of those faces that it covers: a face
      // made afresh over a hole through the argument meets none of the
      // hole's edges, and all else it holds lies on the argument.
      middles.clear();
      holes.clear();
      if (onSurface && whole) {
        flat->edgePieceMiddles(along, depth, middles, pieceEdges);
        for (FlatFace const* argumentFace : along) {
          if (argumentFace->loops.size() < 2 || !argumentFace->box.overlaps(flat->box, depth)) continue;
          // The outline is the loop enclosing most, every other a hole.
          std::size_t outline = 0;
          double largest = -1.0;
          for (std::size_t k = 0; k < argumentFace->loops.size(); ++k) {
            auto const& loop = argumentFace->loops[k];
            double const twice = twiceArea(loop);
            pieceEdges += loop.size();
            if (std::abs(twice) > largest) largest = std::abs(twice), outline = k;
          }
          for (std::size_t k = 0; k < argumentFace->loops.size(); ++k) {
            if (k == outline) continue;
            FlatBox span = FlatBox::empty();
            for (gp_XY const& corner : argumentFace->loops[k]) {
              gp_XYZ const placed = argumentFace->at(corner);
              span.add({placed, placed});
            }
            if (!span.overlaps(flat->box, depth)) continue;
            FlatFace inHole;
            inHole.origin = argumentFace->origin, inHole.normal = argumentFace->normal;
            inHole.u = argumentFace->u, inHole.v = argumentFace->v;
            inHole.loops = {argumentFace->loops[k]};
            auto const within = inHole.pointInside();
            if (!within) continue;
            pieceEdges += flat->loops.size() + corners(*flat);
            if (auto const covered = flat->holds(flat->inPlane(*within), depth); covered && *covered)
              holes.push_back(*within);
          }
        }
        if (pieceEdges > mostPieceEdges) whole = false;
      }
      if (onSurface && !whole) middles.clear(), holes.clear();
      // The point inside and, for a face along an argument's face, its
      // corners are placed whatever the work: then the middles of its
      // edges' pieces and its holes' points while the placements stay
      // within their bound; a face whose points were not all placed, where
      // none placed lies out of place, leaves the look unfinished.
      switch (against(*point)) {
        case Against::outside: found = WitnessFault::beyondArguments; return;
        case Against::inside:
          if (!witnesses.tools.empty() && !onTool(*point)) {
            found = WitnessFault::offOperands;
            return;
          }
          break;
        case Against::boundary:
        case Against::untold: break;
      }
      if (!onSurface) return;
      // A face on an argument's face's surface but past its bounds may hold
      // its point inside on that face, and reach outside with its corners,
      // between them along its edges, or over a hole of that face.
      for (auto const& loop : flat->loops)
        for (gp_XY const& corner : loop)
          if (against(flat->at(corner)) == Against::outside) {
            found = WitnessFault::beyondArguments;
            return;
          }
      // A face not looked at wholly leaves the result refused whatever the
      // rest hold: the look ends there.
      if (!whole) {
        found = WitnessFault::unfinished;
        return;
      }
      // A middle the tolerance bound places on an argument's boundary but
      // that lies outside every argument farther than the face's own
      // tolerances lies across a gap of the argument narrower than twice
      // that bound (the gaps of a comb of two thousand teeth, filled): the
      // face is no piece of the argument's, however near its sides lie.
      std::optional<double> sharp;
      for (auto const* points : {&holes, &middles})
        for (gp_XYZ const& placed : *points) {
          if (looked >= witnesses.mostPlacingWork) {
            found = WitnessFault::unfinished;
            return;
          }
          Against const place = against(placed, &looked);
          if (place == Against::boundary && points == &middles) {
            if (!sharp) sharp = sharpReach(face);
            if (against(placed, &looked, *sharp) == Against::outside) {
              found = WitnessFault::beyondArguments;
              return;
            }
          }
          if (place == Against::outside) {
            found = WitnessFault::beyondArguments;
            return;
          }
        }
    });
    if (found) return *found;
  }
  return WitnessFault::none;
}

namespace {

/// Whether the kernel's checker of solids finds the shells of `solid` nested
/// as a solid's must be (BRepCheck_Solid, which looks at the solid alone,
/// not at its faces).
bool shellsNest(TopoDS_Shape const& solid) {
  // The checker loads a classifier of every shell, whose cost grows with
  // their edges (two prisms of 1,000 sides, one the other's void: 430 M
  // instructions, four times the rest of the solid's checks); past this
  // many edges the closed forms above alone decide, reading the same planes.
  constexpr int mostEdgesChecked = 512;
  // The explorer meets an edge once for each face holding it: the distinct
  // ones are counted, in one table of open addressing with about twice as
  // many slots as the edges it holds at most, so that a probe stays short.
  constexpr int slots = 1024;
  static_assert((slots & (slots - 1)) == 0 && slots >= 2 * mostEdgesChecked);
  std::vector<TopoDS_Shape> seen(slots);
  int edges = 0;
  for (TopExp_Explorer edge(solid, TopAbs_EDGE); edge.More() && edges <= mostEdgesChecked; edge.Next()) {
    TopoDS_Shape const& met = edge.Current();
    int slot = TopTools_ShapeMapHasher::HashCode(met, slots) - 1;
    while (!seen[slot].IsNull() && !seen[slot].IsSame(met)) slot = (slot + 1) & (slots - 1);
    if (seen[slot].IsNull()) seen[slot] = met, ++edges;
  }
  if (edges > mostEdgesChecked) return true;
  try {
    Handle(BRepCheck_Solid) const check = new BRepCheck_Solid(TopoDS::Solid(solid));
    return clean(check->Status());
  } catch (Standard_Failure const&) {
    return false;
  }
}

}  // namespace

namespace {

/// Whether `solid`, read as faces of planes, is thicker than `wide` (twice
/// its volume over its area) and each of its faces wider (twice its area
/// over its perimeter) and each edge longer: no ray of the kernel's
/// classifier then runs within a tolerance zone narrower than `wide` across
/// a face or through the solid.
bool allWiderThan(FlatSolid const& solid, double volume, double wide) {
  double area = 0.0;
  for (FlatFace const& face : solid.faces()) {
    double perimeter = 0.0;
    for (auto const& loop : face.loops)
      for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
        double const edge = (loop[(i + 1) % n] - loop[i]).Modulus();
        if (!(edge > wide)) return false;
        perimeter += edge;
      }
    if (!(2.0 * face.area > wide * perimeter)) return false;
    area += face.area;
  }
  return 2.0 * volume > wide * area;
}

}  // namespace

/// Whether the kernel's classifier tells a point far outside each solid of
/// `shape` (a metre past the low corner of its box) outside it. A solid
/// whose shells close, are oriented and enclose volume may still be read
/// inside out by it: a tooth of a rounded comb, its faces slivers under
/// tolerances of a quarter of a millimetre, was told inside from the
/// infinite point and from every point a metre away, and so would be every
/// point a host placed against it. One classification a solid (the
/// classifier loads each of its faces), asked by the gate once, of the
/// candidate that passed every other check. A solid the checks read as
/// faces of planes is boxed by what they read; any other by the kernel.
/// Where `wide` is given, a solid the checks read as faces of planes
/// enclosing volume as they face (so facing outwards), thicker than it and
/// whose faces and edges are all wider, is told outward without the
/// classifier: what the classifier misread were solids of faces no wider
/// than their tolerances (at most 0.9 times them over the comb's
/// placements, edges at most 190 times) and slivers of three faces a
/// micrometre thick, and a door's frame cut through, of faces 17,000 times
/// wider than its tolerance, costs a twentieth of its cut to classify.
bool solidsReadOutward(TopoDS_Shape const& shape, std::vector<ClassifiedSolid> const* read, double wide) {
  bool outward = true;
  // The solids read are the shape's, in the order they are met, less any
  // that was not handed on.
  std::size_t next = 0;
  forEachPart(shape, TopAbs_SOLID, [&](TopoDS_Shape const& solid) {
    if (!outward) return;
    walkStep();
    ClassifiedSolid const* known = nullptr;
    if (read && next < read->size() && (*read)[next].solid.IsSame(solid)) known = &(*read)[next++];
    if (known && known->flat && known->volume && *known->volume > 0.0 && wide > 0.0 &&
        allWiderThan(*known->flat, *known->volume, wide))
      return;
    gp_Pnt low;
    if (known && known->box.valid()) {
      low = gp_Pnt(known->box.low);
    } else {
      Bnd_Box const box = boxOfShape(solid, false);
      if (box.IsVoid()) return;
      low = box.CornerMin();
    }
    constexpr double away = 1.0;
    gp_Pnt const far = low.Translated(gp_Vec(-away, -away, -away));
    try {
      BRepClass3d_SolidClassifier const classifier(solid, far, Precision::Confusion());
      outward = classifier.State() == TopAbs_OUT;
    } catch (Standard_Failure const&) {
      outward = false;
    }
  });
  return outward;
}

ResultFault solidsFault(TopoDS_Shape const& shape, double flatness, ResultMeasure* result) {
  std::optional<double>* const enclosed = result ? &result->volume : nullptr;
  if (enclosed) enclosed->reset();
  if (result) result->solids.reset();
  // The shells are read as faces of planes where the solids are to be handed
  // on so read, and where a solid holds voids, whose place is told from the
  // faces read: they are measured from the faces read, and each solid is
  // its shells' faces. Any other shell is measured by measureShell, and then
  // no solid is handed on.
  bool reading = result && result->readSolids;
  FaceReading faces;
  std::vector<ClassifiedSolid> read;
  std::vector<std::optional<FlatSolid>> flatShells;
  // The shells' volumes summed as enclosedVolume sums them.
  double volume = 0.0;
  std::size_t measured = 0;
  std::vector<TopoDS_Shape> solids;
  forEachPart(shape, TopAbs_SOLID, [&](TopoDS_Shape const& solid) { solids.push_back(solid); });
  // The solids of one shell read as faces of planes, each with its shell's
  // largest tolerance, sorted by the low end of their boxes along x: read
  // where a void is found reaching its solid's surface, for the part that
  // may fill it.
  struct Part {
    FlatSolid flat;
    double reach = 0.0;
  };
  std::optional<std::vector<Part>> parts;
  double partsReach = 0.0;
  auto const partsRead = [&]() -> std::vector<Part> const& {
    if (parts) return *parts;
    parts.emplace();
    FaceReading reading;
    for (TopoDS_Shape const& solid : solids) {
      walkStep();
      TopoDS_Iterator part(solid);
      if (!part.More() || part.Value().ShapeType() != TopAbs_SHELL) continue;
      TopoDS_Shape const shell = part.Value();
      part.Next();
      if (part.More()) continue;
      std::optional<FlatSolid> flat = FlatSolid::of(shell, reading);
      if (!flat || flat->faces().empty()) continue;
      double const reach = largestTolerance(shell);
      partsReach = std::max(partsReach, reach);
      parts->push_back({std::move(*flat), reach});
    }
    std::sort(parts->begin(), parts->end(),
              [](Part const& a, Part const& b) { return a.flat.box().low.X() < b.flat.box().low.X(); });
    return *parts;
  };
  // Whether a part fills the void `cavity` whose shell's largest tolerance
  // is `reach` (fillsVoid).
  auto const filledByAPart = [&](FlatSolid const& cavity, double reach) {
    std::vector<Part> const& all = partsRead();
    double const low = cavity.box().low.X(), within = 2.0 * (reach + partsReach);
    auto at = std::lower_bound(all.begin(), all.end(), low - within,
                               [](Part const& a, double x) { return a.flat.box().low.X() < x; });
    for (; at != all.end() && at->flat.box().low.X() <= low + within; ++at)
      if (fillsVoid(cavity, at->flat, reach + at->reach)) return true;
    return false;
  };
  std::vector<double> shellReach;
  std::vector<ShellMeasure> shellMeasures;
  for (TopoDS_Shape const& solid : solids) {
    std::vector<TopoDS_Shape> shells;
    std::optional<std::size_t> outer;
    double solidVolume = 0.0;
    flatShells.clear();
    shellReach.clear();
    shellMeasures.clear();
    std::size_t shellCount = 0;
    for (TopoDS_Iterator part(solid); part.More(); part.Next()) shellCount += part.Value().ShapeType() == TopAbs_SHELL;
    for (TopoDS_Iterator part(solid); part.More(); part.Next()) {
      if (part.Value().ShapeType() != TopAbs_SHELL) {
        reading = false;  // its faces would be read with the shells'
        continue;
      }
      std::optional<FlatSolid> flat =
          reading || shellCount > 1 ? FlatSolid::of(part.Value(), faces) : std::nullopt;
      ShellMeasure measure;
      if (flat) {
        FacesMeasure const sum = measureSolid(*flat);
        measure = {sum.volume, sum.area};
      } else {
        reading = false;
        measure = measureShell(part.Value());
      }
      flatShells.push_back(std::move(flat));
      volume += measure.volume;
      solidVolume += measure.volume;
      ++measured;
      // Folded flat, or not measurable (and, for a solid of several shells,
      // against their tolerances below).
      shellMeasures.push_back(measure);
      if (!(std::abs(measure.volume) > flatness * measure.area)) return ResultFault::invalid;
      if (measure.volume > 0.0) {
        if (outer) return ResultFault::invalid;
        outer = shells.size();
      }
      shells.push_back(part.Value());
    }
    if (shells.empty()) continue;
    // Voids alone: a solid turned inside out.
    if (!outer) return ResultFault::invalid;
    // Every void lies inside the outer shell as a whole, apart from it and
    // from every other void by more than their tolerances (voidsPlace): a
    // void whose face crosses the outer shell's, or lies on it within their
    // tolerances (a niche flush with a wall's face given back closed, a
    // cavity of the right volume under the wall's face, its mouth's corners
    // rounded out past that face), holds points outside its solid however
    // few, and one lying outside or inside another void is none of its.
    VoidsPlace place = voidsPlace(shells, *outer, flatShells, {}, &shellReach);
    // Folded flat in a solid of several shells: a shell (the outer one too)
    // enclosing no more than its own largest tolerance over its area. Its
    // faces then lie on each other within what the kernel takes as
    // touching, which its checker of solids finds lying on another shell:
    // two layers of a wall given as two arguments, their touching faces
    // triangulated crosswise and rounded, cut through the first to their
    // contact, gave the first a shell of the faces between the two
    // triangulations, 2 um thick on average (1.1e-6 over its area, the
    // distance tolerance's tenfold) and its edges' tolerances 8 um. A solid
    // of one shell is held to `flatness` alone, sparing it a walk of its
    // shell; the tolerances of several are those the check of their voids
    // reads.
    for (std::size_t s = 0; s < shells.size() && s < shellReach.size(); ++s)
      if (!(std::abs(shellMeasures[s].volume) > shellReach[s] * shellMeasures[s].area)) return ResultFault::invalid;
    // A void another solid of the shape fills is no cavity but the room of
    // a part held inside its holder (a box resting on the floor of a cube,
    // the two one argument cut together): the part may rest on the
    // holder's surface, and the two count the room once.
    if (place == VoidsPlace::reach && solids.size() > 1) {
      std::vector<bool> filled(shells.size(), false);
      bool any = false;
      for (std::size_t v = 0; v < shells.size(); ++v)
        if (v != *outer && flatShells[v] && filledByAPart(*flatShells[v], shellReach[v])) filled[v] = any = true;
      if (any) place = voidsPlace(shells, *outer, flatShells, filled);
    }
    switch (place) {
      case VoidsPlace::held: break;
      case VoidsPlace::reach: return ResultFault::voidReachesSurface;
      case VoidsPlace::outside: return ResultFault::invalid;
    }
    // How the shells nest, as the kernel's checker of solids tells it: no
    // face in two shells, one shell alone that its classifier reads as
    // enclosing (not a hole), and a point of each shell's first edge not
    // outside the solid of any other. The closed forms above read the
    // shells' planes; the checker reads the kernel's classifier, which may
    // tell otherwise where faces lie a few tolerances apart (a holder's
    // room left a void where an opening reaches it). A solid of one shell
    // has nothing to nest, and is not looked at.
    if (shells.size() > 1 && !shellsNest(solid)) return ResultFault::invalid;
    // A solid read is handed on as classifiedSolids gives it: one that
    // encloses no volume is left out.
    if (reading && !flatShells.empty() && solidVolume > 0.0) {
      std::vector<FlatSolid> parts;
      parts.reserve(flatShells.size());
      for (auto& flat : flatShells) parts.push_back(std::move(*flat));
      FlatSolid flatSolid = FlatSolid::joined(std::move(parts));
      FlatBox const box = flatSolid.box();
      read.push_back({solid, std::move(flatSolid), box, solidVolume});
    }
  }
  // Given as enclosedVolume would measure it only where it would measure
  // these shells and no others: no face outside a shell, no shell outside a
  // solid.
  if (enclosed && !holdsPartOutside(shape, TopAbs_FACE, TopAbs_SHELL)) {
    std::size_t shells = 0;
    forEachPart(shape, TopAbs_SHELL, [&](TopoDS_Shape const&) { ++shells; });
    if (shells == measured) *enclosed = volume;
  }
  if (reading) result->solids = std::move(read);
  return ResultFault::none;
}

OperandFaces::OperandFaces(std::vector<TopoDS_Shape> operands, WritableCopies const& copies)
    : m_operands(std::move(operands)), m_copies(copies) {}

TopTools_IndexedMapOfShape OperandFaces::keptAsTheyWere() const {
  TopTools_IndexedMapOfShape kept;
  EdgesAsTheyWere same;
  for (auto const& operand : m_operands)
    forEachPart(operand, TopAbs_FACE, [&](TopoDS_Shape const& face) {
      walkStep();
      if (keptAsItWas(face, same)) kept.Add(face);
    });
  return kept;
}

namespace {

/// Whether a curve of an edge's copy is the one of the edge it copies: of
/// one kind, on the same curves and surfaces (the copy's are the
/// original's, which no algorithm of the kernel changes; one the kernel
/// gave the copy is another), placed alike, over the same range.
bool sameCurve(BRep_CurveRepresentation const& copy, BRep_CurveRepresentation const& was) {
  if (typeid(copy) != typeid(was) || !copy.Location().IsEqual(was.Location())) return false;
  // A curve in space or on a surface has a range (a BRep_GCurve).
  auto const sameRange = [&] {
    auto const& curve = static_cast<BRep_GCurve const&>(copy);
    auto const& wasCurve = static_cast<BRep_GCurve const&>(was);
    return curve.First() == wasCurve.First() && curve.Last() == wasCurve.Last();
  };
  if (copy.IsCurve3D()) return copy.Curve3D() == was.Curve3D() && sameRange();
  if (copy.IsCurveOnSurface()) {
    if (copy.PCurve() != was.PCurve() || copy.Surface() != was.Surface() || !sameRange()) return false;
    return !copy.IsCurveOnClosedSurface() ||
           (copy.PCurve2() == was.PCurve2() && copy.Continuity() == was.Continuity());
  }
  // How smoothly two surfaces meet along the edge.
  return copy.Surface() == was.Surface() && copy.Surface2() == was.Surface2() &&
         copy.Location2().IsEqual(was.Location2()) && copy.Continuity() == was.Continuity();
}

/// The next curve of an edge from `curve` on that the checker reads (no
/// polygons, which a copy does not take along), `curve` moved past it; null
/// where there is none.
BRep_CurveRepresentation const* nextCurve(BRep_ListIteratorOfListOfCurveRepresentation& curve) {
  for (; curve.More(); curve.Next()) {
    BRep_CurveRepresentation const& each = *curve.Value();
    if (each.IsCurve3D() || each.IsCurveOnSurface() || each.IsRegularity()) {
      curve.Next();
      return &each;
    }
  }
  return nullptr;
}

/// Whether `stored`, a curve the kernel stored on an edge's copy, is its
/// line on a plane as the kernel would compute it on every look at the
/// edge on that plane (it stores such curves on the edges of plane faces
/// it meets): a line on the plane over the range of `line`, the edge's
/// line, the two apart by less than `tolerance` at both ends, as the
/// checker asks (two lines agreeing at their ends agree between them: both
/// are measured by length, and so is the plane).
bool lineOnPlane(BRep_CurveRepresentation const& stored, BRep_CurveRepresentation const& line, double tolerance) {
  if (!stored.IsCurveOnSurface() || stored.IsCurveOnClosedSurface() || !line.IsCurve3D()) return false;
  Handle(Geom_Surface) const& surface = stored.Surface();
  Handle(Geom2d_Curve) const& onPlane = stored.PCurve();
  Handle(Geom_Curve) const& curve = line.Curve3D();
  if (surface.IsNull() || onPlane.IsNull() || curve.IsNull()) return false;
  Geom_Surface const& onSurface = *surface;
  Geom2d_Curve const& inPlane = *onPlane;
  Geom_Curve const& inSpace = *curve;
  if (typeid(onSurface) != typeid(Geom_Plane) || typeid(inPlane) != typeid(Geom2d_Line) ||
      typeid(inSpace) != typeid(Geom_Line))
    return false;
  auto const& range = static_cast<BRep_GCurve const&>(stored);
  auto const& lineRange = static_cast<BRep_GCurve const&>(line);
  if (range.First() != lineRange.First() || range.Last() != lineRange.Last() ||
      Precision::IsInfinite(range.First()) || Precision::IsInfinite(range.Last()))
    return false;
  gp_Pln const plane = static_cast<Geom_Plane const&>(onSurface).Pln().Transformed(stored.Location().Transformation());
  gp_Lin const along = static_cast<Geom_Line const&>(inSpace).Lin().Transformed(line.Location().Transformation());
  gp_Lin2d const& alongPlane = static_cast<Geom2d_Line const&>(inPlane).Lin2d();
  // By the checker's rule (as flatFaceAccepted reads it): the two apart by
  // less than the edge's tolerance at both ends; one so near that bound
  // that the checker's own rounding decides is left to the checker.
  for (double const t : {range.First(), range.Last()}) {
    gp_Pnt2d const uv = ElCLib::Value(t, alongPlane);
    gp_Pnt const onLine = ElCLib::Value(t, along);
    double const rounding = checkerRounding(onLine.XYZ().Modulus());
    if (!(onLine.Distance(ElSLib::Value(uv.X(), uv.Y(), plane)) < tolerance - rounding)) return false;
  }
  return true;
}

}  // namespace

bool OperandFaces::keptAsItWas(TopoDS_Shape const& face) const {
  EdgesAsTheyWere same;
  return keptAsItWas(face, same);
}

bool OperandFaces::keptAsItWas(TopoDS_Shape const& face, EdgesAsTheyWere& same) const {
  TopoDS_Shape const original = m_copies.faceCopied(face.TShape().get());
  if (original.IsNull()) return false;
  // The copy and the face it copies walked side by side: the same
  // tolerances, flags, points, curves and surface, each part the copy of the
  // original's, in its order, placed and turned as there. Where the face
  // itself lies does not matter: the result may place a face of an operand
  // anywhere the operand is placed.
  auto const copied = [&](TopoDS_Shape const& part, TopoDS_Shape const& was) {
    return part.ShapeType() == was.ShapeType() && part.Orientation() == was.Orientation() &&
           part.Location().IsEqual(was.Location()) && part.TShape().get() == m_copies.copyOf(was.TShape().get());
  };
  auto const flags = [](TopoDS_Edge const& edge) {
    return std::array{BRep_Tool::SameParameter(edge), BRep_Tool::SameRange(edge), BRep_Tool::Degenerated(edge)};
  };
  // A copy is made with no points of its vertices on curves or surfaces
  // (the kernel's empty copy of a vertex takes its point alone), so any it
  // holds the kernel wrote.
  auto const sameVertex = [](TopoDS_Shape const& part, TopoDS_Shape const& was) {
    auto const& vertex = static_cast<BRep_TVertex const&>(*part.TShape());
    auto const& wasVertex = static_cast<BRep_TVertex const&>(*was.TShape());
    gp_Pnt const& point = vertex.Pnt();
    gp_Pnt const& wasPoint = wasVertex.Pnt();
    return vertex.Tolerance() == wasVertex.Tolerance() && point.X() == wasPoint.X() && point.Y() == wasPoint.Y() &&
           point.Z() == wasPoint.Z() && vertex.Points().IsEmpty();
  };
  auto const sameEdge = [&](TopoDS_Shape const& part, TopoDS_Shape const& was) {
    if (!copied(part, was)) return false;
    if (part.ShapeType() != TopAbs_EDGE) return part.ShapeType() != TopAbs_VERTEX || sameVertex(part, was);
    if (same.holds(part.TShape().get())) return true;
    TopoDS_Edge const& edge = TopoDS::Edge(part);
    TopoDS_Edge const& wasEdge = TopoDS::Edge(was);
    if (BRep_Tool::Tolerance(edge) != BRep_Tool::Tolerance(wasEdge) || flags(edge) != flags(wasEdge)) return false;
    // The curves side by side: one the kernel took away or changed (its
    // curve, its place or its range) is a change; of those it added, only
    // lines on planes it would compute on every look are not. A copy holds
    // no polygon of its own (none is copied), so any it holds is one added.
    BRep_ListIteratorOfListOfCurveRepresentation curve(static_cast<BRep_TEdge const&>(*edge.TShape()).Curves());
    BRep_ListIteratorOfListOfCurveRepresentation wasCurve(static_cast<BRep_TEdge const&>(*wasEdge.TShape()).Curves());
    BRep_CurveRepresentation const* line = nullptr;
    while (BRep_CurveRepresentation const* const wasOne = nextCurve(wasCurve)) {
      if (!curve.More()) return false;
      BRep_CurveRepresentation const& one = *curve.Value();
      if (!sameCurve(one, *wasOne)) return false;
      if (one.IsCurve3D()) line = &one;
      curve.Next();
    }
    for (; curve.More(); curve.Next())
      if (!line || !BRep_Tool::SameParameter(edge) || !lineOnPlane(*curve.Value(), *line, BRep_Tool::Tolerance(edge)))
        return false;
    TopoDS_Iterator vertex(edge, false, false), wasVertex(wasEdge, false, false);
    for (; vertex.More() && wasVertex.More(); vertex.Next(), wasVertex.Next()) {
      if (!copied(vertex.Value(), wasVertex.Value())) return false;
      if (vertex.Value().ShapeType() == TopAbs_VERTEX && !sameVertex(vertex.Value(), wasVertex.Value())) return false;
    }
    if (vertex.More() || wasVertex.More()) return false;
    same.add(part.TShape().get());
    return true;
  };
  auto const& tface = static_cast<BRep_TFace const&>(*face.TShape());
  auto const& wasTFace = static_cast<BRep_TFace const&>(*original.TShape());
  if (tface.Tolerance() != wasTFace.Tolerance() || tface.Surface() != wasTFace.Surface() ||
      !tface.Location().IsEqual(wasTFace.Location()) || tface.NaturalRestriction() != wasTFace.NaturalRestriction())
    return false;
  TopoDS_Iterator part(face, false, false), was(original, false, false);
  for (; part.More() && was.More(); part.Next(), was.Next()) {
    if (part.Value().ShapeType() != TopAbs_WIRE) {
      if (!sameEdge(part.Value(), was.Value())) return false;
      continue;
    }
    if (!copied(part.Value(), was.Value())) return false;
    TopoDS_Iterator edge(part.Value(), false, false), wasEdge(was.Value(), false, false);
    for (; edge.More() && wasEdge.More(); edge.Next(), wasEdge.Next())
      if (!sameEdge(edge.Value(), wasEdge.Value())) return false;
    if (edge.More() || wasEdge.More()) return false;
  }
  return !part.More() && !was.More();
}

namespace {

/// How often a shell holds an edge, and how often more forward than
/// reversed, as the faces holding it turn it; how often any face of it
/// holds it, bounding or not, and the first face of the shell that does.
struct HeldEdge {
  int count = 0, forward = 0;
  int total = 0;
  std::size_t face = 0;
};

/// The faces of one shell joined through the edges they share: a forest
/// of the faces as the shell holds them, in their order.
struct JoinedFaces {
  std::vector<std::size_t> parent;

  std::size_t root(std::size_t face) {
    while (parent[face] != face) face = parent[face] = parent[parent[face]];
    return face;
  }
  void join(std::size_t a, std::size_t b) {
    a = root(a), b = root(b);
    if (a != b) parent[std::max(a, b)] = std::min(a, b);
  }
  /// Whether every face is joined to the first.
  bool one() {
    for (std::size_t face = 0; face < parent.size(); ++face)
      if (root(face) != 0) return false;
    return true;
  }
};

/// How far past the operands' tolerances (and the point tolerance) a vertex
/// of a result may be widened before the faces about it are meshed to see
/// that they can be drawn: right cuts with no fuzzy value widen a vertex to
/// a few of them where pieces meet at a slant. A fuzzy value does not raise
/// it: the kernel's wrong faces at a graze are widened to the same gap
/// whatever the fuzzy value, so right cuts at a fuzzy value pay for the
/// meshing of the faces about the vertices they widen.
constexpr double mostWideningUnmeshed = 10.0;

/// The deflections a face about a widened vertex is meshed at: a host's
/// drawing meshes at its own length tolerance, never finer than a share of
/// the shape's size (meshDeflection), and where the face's loops cross
/// within the vertex whether the mesher notices depends on where its points
/// along the curves fall: a grazed wall's face meshed at 0.01 and 0.005 and
/// was left bare at 0.02, 0.002 and 0.001. A right face meshes at every one.
constexpr std::array<double, 3> deflectionsTried{0.02, 0.005, 0.001};

/// Whether the kernel's mesher gives the face triangles at each of
/// deflectionsTried and at the finest a drawing of its size meshes at,
/// meshing a copy of it (the result may be read by another thread
/// meanwhile) each time afresh.
bool meshable(TopoDS_Face const& face) {
  auto const meshes = [&](double deflection) {
    TopoDS_Shape const copy = BRepBuilderAPI_Copy(face, true, false).Shape();
    BRepMesh_IncrementalMesh const mesh(copy, deflection, false, 0.5, false);
    TopLoc_Location location;
    return !BRep_Tool::Triangulation(TopoDS::Face(copy), location).IsNull();
  };
  try {
    double const finest = std::max(meshDeflection(face, std::numeric_limits<double>::min()), Precision::Confusion());
    for (double const tried : deflectionsTried)
      if (tried > finest && !meshes(tried)) return false;
    return meshes(finest);
  } catch (Standard_Failure const&) {
    return false;
  }
}

/// Whether a face of the result the operation made or changed (not `kept`)
/// holds a vertex widened past mostWideningUnmeshed times the operands'
/// largest tolerance and the point tolerance, and the mesher gives it no
/// triangles. Where the kernel takes a curved tool that grazes a face
/// within the tolerances as touching it on one side of an argument and
/// crossing it on the other (a round window whose top pokes a micrometre
/// past a wall's head), it widens the vertex between to cover the gap: its
/// checker accepts the face, whose loops cross within that vertex, but the
/// mesher leaves it without triangles, and the host would draw the wall's
/// faces missing. Only a result the drawing meshes is looked at, one
/// holding a face that is no plane or an edge that is no line: a shape of
/// planes bounded by lines is drawn from its faces' loops. `largest` is the
/// result's largest tolerance: where it lies within the bound no face is
/// looked at, and the operands' tolerances are read only past it.
template <typename Kept>
bool undrawableFaceAtWidenedVertex(TopTools_IndexedMapOfShape const& faces, std::vector<TopoDS_Shape> const& operands,
                                   double largest, Kept const& kept) {
  double const point = std::max(zol::math::Epsilon::current().point(), Precision::Confusion());
  if (!(largest > mostWideningUnmeshed * point)) return false;
  double const widened = mostWideningUnmeshed * std::max(point, largestTolerance(operands));
  if (!(largest > widened)) return false;
  bool drawnByMeshing = false;
  for (int i = 1; i <= faces.Extent() && !drawnByMeshing; ++i) {
    TopoDS_Face const& face = TopoDS::Face(faces(i));
    TopLoc_Location location;
    Handle(Geom_Surface) const& surface = BRep_Tool::Surface(face, location);
    drawnByMeshing = surface.IsNull() || surface->DynamicType() != STANDARD_TYPE(Geom_Plane);
    forEachEdgeOfFace(face, [&](TopoDS_Edge const& edge) {
      if (drawnByMeshing || BRep_Tool::Degenerated(edge)) return;
      TopLoc_Location edgeLocation;
      double first = 0.0, last = 0.0;
      Handle(Geom_Curve) const& curve = BRep_Tool::Curve(edge, edgeLocation, first, last);
      drawnByMeshing = curve.IsNull() || curve->DynamicType() != STANDARD_TYPE(Geom_Line);
    });
  }
  if (!drawnByMeshing) return false;
  for (int i = 1; i <= faces.Extent(); ++i) {
    walkStep();
    if (kept(faces(i))) continue;
    bool wide = false;
    for (TopExp_Explorer vertex(faces(i), TopAbs_VERTEX); vertex.More() && !wide; vertex.Next())
      wide = BRep_Tool::Tolerance(TopoDS::Vertex(vertex.Current())) > widened;
    if (wide && !meshable(TopoDS::Face(faces(i)))) return true;
  }
  return false;
}

/// resultFault, sparing the checker the faces `kept` tells were the
/// operands' as they were.
template <typename Kept>
ResultFault resultFaultSparing(TopoDS_Shape const& result, ResultLimits const& limits, Kept const& kept,
                               ResultMeasure* measure) {
  if (measure) *measure = ResultMeasure{measure->readSolids};
  if (result.IsNull()) return ResultFault::none;
  // The tolerances first: they cost one walk, the checker far more, and a
  // shape the kernel had to widen that far is wrong whatever the checker says.
  // The faces are mapped on the same walk, each as an explorer meets it
  // first (placed and turned as the shapes above it place and turn it), and
  // the edges of each shell of a solid are counted for the check that it
  // closes and is oriented, which is told after the checker's.
  TopTools_IndexedMapOfShape faces;
  double largest = 0.0;
  bool closed = true;
  NCollection_DataMap<TopoDS_Shape, HeldEdge, TopTools_ShapeMapHasher> held;
  // The faces of the shell being walked, joined through their edges; for
  // each face of the result, the last shell (counted from one) that held it.
  JoinedFaces joined;
  std::vector<std::size_t> shellOfFace;
  std::size_t shells = 0;
  constexpr std::size_t noFace = std::numeric_limits<std::size_t>::max();
  std::size_t inFace = noFace;
  bool heldTwice = false;
  // An edge of a solid's shell with its vertices: its tolerances, and how
  // often the shell holds it and which way, as its checker counts; the face
  // holding it joined to the others that do.
  auto const edgeOfShell = [&](TopoDS_Shape const& part) {
    TopoDS_Edge const& edge = TopoDS::Edge(part);
    largest = std::max(largest, largestTolerance(edge));
    if (inFace == noFace) return;
    HeldEdge* count = held.ChangeSeek(edge);
    if (count == nullptr) count = held.Bound(edge, HeldEdge{0, 0, 0, inFace});
    ++count->total;
    joined.join(count->face, inFace);
    TopAbs_Orientation const orientation = edge.Orientation();
    // Edges inside or outside a face bound nothing; a degenerate one is a point.
    if ((orientation != TopAbs_FORWARD && orientation != TopAbs_REVERSED) || BRep_Tool::Degenerated(edge)) return;
    ++count->count;
    count->forward += orientation == TopAbs_FORWARD ? 1 : -1;
  };
  // Whatever lies in a solid's shell: its tolerances, each face mapped and
  // each edge counted, in one walk.
  auto const inShell = [&](auto const& self, TopoDS_Shape const& part) -> void {
    switch (part.ShapeType()) {
      case TopAbs_EDGE: edgeOfShell(part); return;
      case TopAbs_VERTEX: largest = std::max(largest, largestTolerance(part)); return;
      case TopAbs_FACE: {
        walkStep();
        auto const index = static_cast<std::size_t>(faces.Add(part));
        largest = std::max(largest, BRep_Tool::Tolerance(TopoDS::Face(part)));
        if (shellOfFace.size() <= index) shellOfFace.resize(2 * index + 1, 0);
        heldTwice = heldTwice || shellOfFace[index] == shells;
        shellOfFace[index] = shells;
        inFace = joined.parent.size();
        joined.parent.push_back(inFace);
        for (TopoDS_Iterator child(part); child.More(); child.Next()) self(self, child.Value());
        inFace = noFace;
        return;
      }
      default: break;
    }
    for (TopoDS_Iterator child(part); child.More(); child.Next()) self(self, child.Value());
  };
  auto const above = [&](auto const& self, TopoDS_Shape const& part, bool inSolid) -> void {
    if (part.ShapeType() >= TopAbs_FACE) {
      if (part.ShapeType() == TopAbs_FACE) faces.Add(part);
      largest = std::max(largest, largestTolerance(part));
      return;
    }
    walkStep();
    if (inSolid && part.ShapeType() == TopAbs_SHELL) {
      held.Clear();
      joined.parent.clear();
      ++shells;
      heldTwice = false;
      inShell(inShell, part);
      // An edge two faces hold runs one way in one and the other way in the
      // other, as the faces of a shell turned all out or all in walk it
      // (a seam, which one face holds twice, is walked both ways too): the
      // checker of shells finds a face turned against its neighbour
      // unorientable. An edge more faces hold is walked as often each way.
      bool pinched = false;
      for (NCollection_DataMap<TopoDS_Shape, HeldEdge, TopTools_ShapeMapHasher>::Iterator count(held); count.More();
           count.Next()) {
        HeldEdge const& edge = count.Value();
        pinched = pinched || edge.total > 2;
        if (edge.count == 0) continue;
        closed = closed && edge.count >= 2 && edge.forward == 0;
      }
      // One sheet: every face reached from the first through the edges they
      // share, and no face held twice (the two sides of a sliver, which the
      // checker counts twice and reaches once). A shell that holds an edge
      // in more than two faces is one sheet to the checker only where the
      // faces joined through the other edges make one closed piece about
      // it, not two touching there (a bubble on an edge of a layer): its
      // checker of a shell's closure decides, which looks at every part once.
      closed = closed && !heldTwice && joined.one();
      if (closed && pinched) {
        Handle(BRepCheck_Shell) const shellCheck = new BRepCheck_Shell(TopoDS::Shell(part));
        closed = shellCheck->Closed() == BRepCheck_NoError;
      }
      return;
    }
    for (TopoDS_Iterator child(part); child.More(); child.Next())
      self(self, child.Value(), inSolid || part.ShapeType() == TopAbs_SOLID);
  };
  above(above, result, false);
  if (measure) measure->largestTolerance = largest;
  if (!(largest <= limits.toleranceBound)) return ResultFault::looseTolerance;
  // The checker looks at the faces the operation made or changed, with their
  // wires, edges and vertices; a face of an operand kept as it was is that
  // operand's (checking the untouched base of a cone of 20,000 sides took
  // as long as a third of its cut).
  FlatScratch scratch;
  for (int i = 1; i <= faces.Extent(); ++i) {
    walkStep();
    if (!kept(faces(i)) && !checkerAccepts(TopoDS::Face(faces(i)), scratch)) return ResultFault::invalid;
  }
  // Every shell of a solid closes and is oriented: a face the operation lost
  // leaves edges that only one face holds (each held at least twice, a seam
  // twice by one face, as the kernel's checker of shells asks, counted on
  // the walk above in one map where the checker builds maps of every part
  // and ancestor), and an edge two faces hold is walked once each way, a
  // face kept as it was among them: sparing a face the checker spares it
  // its own checks, not its place in the shell.
  if (!closed) return ResultFault::invalid;
  if (reachesInto(result, faces, limits.removed, limits.removedBoxes, limits.unions, limits.toleranceBound))
    return ResultFault::insideRemoved;
  if (undrawableFaceAtWidenedVertex(faces, limits.operands, largest, kept)) return ResultFault::undrawableFace;
  // Each solid is one outer shell about voids inside it: the kernel lost on
  // touching parts may give a solid of two shells whose second is a
  // neighbouring part added as a void lying outside the first, which the
  // checker accepts and whose volume is less the neighbour's.
  return solidsFault(result, std::max(limits.distanceTolerance, Precision::Confusion()), measure);
}

}  // namespace

bool undrawableFace(TopoDS_Shape const& result, std::vector<TopoDS_Shape> const& operands) {
  if (result.IsNull()) return false;
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(result, TopAbs_FACE, faces);
  return undrawableFaceAtWidenedVertex(faces, operands, largestTolerance(result),
                                       [](TopoDS_Shape const&) { return false; });
}

double operandsRounding(std::vector<OperandSolids> const& arguments, std::vector<OperandSolids> const& tools,
                        double tolerance, double cap) {
  double offPlane = 0.0;
  for (auto const* side : {&arguments, &tools})
    for (auto const& operand : *side)
      for (auto const& solid : operand.solids)
        if (solid.flat)
          for (auto const& face : solid.flat->faces()) offPlane = std::max(offPlane, face.offPlane);
  return std::min(cap, std::max(tolerance, 4.0 * offPlane));
}

namespace {

/// Points spread over a face to look at the mouths through: its point
/// inside, and from up to eight corners of its outer loop a third and two
/// thirds of the way to it.
void mouthPoints(FlatFace const& face, std::vector<gp_XYZ>& points) {
  auto const inside = face.pointInside();
  if (!inside) return;
  points.push_back(*inside);
  std::size_t const outer = face.outerLoop();
  if (outer >= face.loops.size()) return;
  auto const& loop = face.loops[outer];
  std::size_t const stride = std::max<std::size_t>(1, (loop.size() + 7) / 8);
  for (std::size_t i = 0; i < loop.size(); i += stride) {
    gp_XYZ const corner = face.at(loop[i]);
    points.push_back(corner + (*inside - corner) / 3.0);
    points.push_back(corner + 2.0 * (*inside - corner) / 3.0);
  }
}

/// The longest edges of a face's outer loop, as unit directions in space:
/// those at least half as long as its longest, at most 16 of them, whose
/// directions the rounding of their corners turns least.
void longEdges(FlatFace const& face, std::vector<gp_XYZ>& directions) {
  constexpr std::size_t most = 16;
  directions.clear();
  std::size_t const outer = face.outerLoop();
  if (outer >= face.loops.size()) return;
  auto const& loop = face.loops[outer];
  std::vector<std::pair<double, gp_XY>> edges;
  edges.reserve(loop.size());
  double longest = 0.0;
  for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
    gp_XY const along = loop[(i + 1) % n] - loop[i];
    edges.emplace_back(along.Modulus(), along);
    longest = std::max(longest, edges.back().first);
  }
  if (!(longest > 0.0)) return;
  edges.erase(std::remove_if(edges.begin(), edges.end(),
                             [&](std::pair<double, gp_XY> const& e) { return e.first < 0.5 * longest; }),
              edges.end());
  if (edges.size() > most) {
    std::nth_element(edges.begin(), edges.begin() + most, edges.end(),
                     [](auto const& a, auto const& b) { return a.first > b.first; });
    edges.resize(most);
  }
  for (auto const& [length, along] : edges)
    directions.push_back((along.X() * face.u + along.Y() * face.v) / length);
}

/// The sine of the largest angle between an edge of `a` and one of `b`
/// nearly parallel to it (within parallelCosine, either way): how far the
/// rounding of their corners turned two outlines meant to run alike within
/// their planes, which the planes' own tilt does not show.
double edgesTurn(std::vector<gp_XYZ> const& a, std::vector<gp_XYZ> const& b) {
  double turn = 0.0;
  for (gp_XYZ const& p : a)
    for (gp_XYZ const& q : b)
      if (std::abs(p.Dot(q)) >= parallelCosine) turn = std::max(turn, p.Crossed(q).Modulus());
  return turn;
}


/// The first of each list before the second of any, and so on, into `taken`
/// until it holds `most`.
template <typename T>
void takeInTurn(std::vector<std::vector<T>> const& lists, std::size_t most, std::vector<T>& taken) {
  for (std::size_t round = 0; taken.size() < most; ++round) {
    bool any = false;
    for (std::size_t k = 0; k < lists.size() && taken.size() < most; ++k)
      if (round < lists[k].size()) {
        taken.push_back(lists[k][round]);
        any = true;
      }
    if (!any) break;
  }
}

}  // namespace

FlushMouths flushMouths(std::vector<OperandSolids> const& arguments, std::vector<OperandSolids> const& tools,
                        double rounding, double cap) {
  FlushMouths mouths;
  mouths.rounding = rounding;
  mouths.reach = 1e-3 * rounding;
  mouths.toolRounding.assign(tools.size(), rounding);
  struct Near {
    FlatFace const* face;
    ClassifiedSolid const* solid;
    bool tool;
    std::size_t operand;
  };
  std::vector<Near> near;
  std::vector<FlatBox> toolBoxes;
  for (std::size_t t = 0; t < tools.size(); ++t)
    for (auto const& solid : tools[t].solids)
      if (solid.flat) {
        toolBoxes.push_back(solid.box);
        for (auto const& face : solid.flat->faces()) near.push_back({&face, &solid, true, t});
      }
  if (near.empty()) return mouths;
  for (std::size_t a = 0; a < arguments.size(); ++a)
    for (auto const& solid : arguments[a].solids)
      if (solid.flat)
        for (auto const& face : solid.flat->faces())
          if (std::any_of(toolBoxes.begin(), toolBoxes.end(),
                          [&](FlatBox const& box) { return box.overlaps(face.box, cap); }))
            near.push_back({&face, &solid, false, a});
  std::sort(near.begin(), near.end(),
            [](Near const& a, Near const& b) { return a.face->box.low.X() < b.face->box.low.X(); });
  struct Pair {
    Near const* tool;
    Near const* argument;
    double area, rounding;
  };
  std::vector<Pair> pairs;
  // Each face's long edges, read once it is paired.
  std::vector<std::optional<std::vector<gp_XYZ>>> edgesOf(near.size());
  auto const edges = [&](std::size_t i) -> std::vector<gp_XYZ> const& {
    if (!edgesOf[i]) longEdges(*near[i].face, edgesOf[i].emplace());
    return *edgesOf[i];
  };
  for (std::size_t i = 0; i < near.size(); ++i)
    for (std::size_t j = i + 1; j < near.size(); ++j) {
      Near const &a = near[i], &b = near[j];
      if (b.face->box.low.X() > a.face->box.high.X() + cap) break;
      if (a.tool == b.tool || a.face->normal.Dot(b.face->normal) < parallelCosine ||
          !a.face->box.overlaps(b.face->box, cap))
        continue;
      Near const& tool = a.tool ? a : b;
      Near const& argument = a.tool ? b : a;
      // Faces of a mesh or polygons each rounded lie tilted to each other
      // (two rounded corners of a side lie off the other side's plane one
      // way and another), which the faces' own corners may not show: a
      // rounded plan's vertical sides are planes exactly. How far the tilt
      // carries one plane off the other across the larger face is rounding
      // too; faces parallel by their making (kernel boxes, extrusions) show
      // none. The grid moves corners alike along every axis, so where the
      // planes' tilt is small by chance, the turn of the outlines' long
      // edges meant to run alike within the planes shows it as well: a
      // mesh rounded so that each box stays a parallelepiped keeps every
      // face a plane and a wall's side and its window's nearly parallel,
      // yet 5 um apart.
      // How far the tilt carries one plane off the other across the larger
      // face: the grid's doing, shown by one pair and not by another of the
      // same tool (below), and, for faces turned by the model, its turn.
      FlatBox const& larger = tool.face->area > argument.face->area ? tool.face->box : argument.face->box;
      double const turn =
          std::max(tool.face->normal.Crossed(argument.face->normal).Modulus(), edgesTurn(edges(i), edges(j)));
      pairs.push_back({&tool, &argument, std::min(tool.face->area, argument.face->area),
                       std::min(cap, std::max(rounding, turn * (larger.high - larger.low).Modulus()))});
    }
  if (pairs.empty()) return mouths;
  std::stable_sort(pairs.begin(), pairs.end(), [](Pair const& a, Pair const& b) { return a.area > b.area; });
  // The arguments' faces near the tools, which a tool's face must have none
  // of beyond it, gathered once a pair gives points.
  std::vector<FlatFace> argumentFaces;
  // Each pair's points, inside both faces away from their edges, on the
  // argument's plane where the tool's lies within `within` of it.
  std::vector<std::vector<std::array<gp_XYZ, 2>>> found(pairs.size());
  std::vector<gp_XYZ> points;
  // Each pair's skin points: where the tool's face lies inside the
  // argument's farther than twice the pair's rounding and four times the
  // operands' (a door's foot 2.3 tolerances up is cut open to the foot, as
  // one flush), and within the cap,
  // the middle of the skin between them, which a right cut keeps (a door's
  // foot five tolerances above its wall's); kept for a pair with no mouth.
  std::vector<std::vector<FlushMouths::Skin>> skinsOf(pairs.size());
  auto const look = [&](std::size_t k, double within) {
    FlatFace const &tool = *pairs[k].tool->face, &argument = *pairs[k].argument->face;
    double const edge = 8.0 * within, step = 2.0 * within, margin = 0.25 * within;
    points.clear();
    mouthPoints(tool, points);
    mouthPoints(argument, points);
    std::vector<FlushMouths::Skin> skins;
    for (gp_XYZ const& point : points) {
      if (found[k].size() >= mostMouthSegments) break;
      gp_XY const uv = argument.inPlane(point);
      gp_XYZ const at = argument.at(uv);
      double const apart = (at - tool.origin).Dot(tool.normal);
      if (std::abs(apart) > within) {
        // The tool's face inside the argument's (at lies outside the tool).
        if (apart > std::max(2.0 * within, 4.0 * rounding) && apart <= cap && skins.size() < mostMouthSegments &&
            argument.holds(uv, edge) == true && tool.holds(tool.inPlane(at), edge) == true) {
          gp_XYZ const middle = at - 0.5 * apart * argument.normal;
          double const depth = 0.25 * apart;
          bool const taken = std::any_of(tools.begin(), tools.end(), [&](OperandSolids const& operand) {
            return std::any_of(operand.solids.begin(), operand.solids.end(), [&](ClassifiedSolid const& solid) {
              return !solid.flat || (solid.box.holds(middle, depth) &&
                                     solid.flat->place(middle, depth) != FlatSolid::Place::outside);
            });
          });
          if (!taken && placeIn(*pairs[k].argument->solid, middle, depth) == FlatSolid::Place::inside)
            skins.push_back({middle, apart});
        }
        continue;
      }
      if (argument.holds(uv, edge) != true || tool.holds(tool.inPlane(at), edge) != true) continue;
      gp_XYZ const outer = at + step * argument.normal, inner = at - step * argument.normal;
      if (placeIn(*pairs[k].tool->solid, inner, margin) != FlatSolid::Place::inside) continue;
      bool const beyond = std::any_of(arguments.begin(), arguments.end(), [&](OperandSolids const& operand) {
        return std::any_of(operand.solids.begin(), operand.solids.end(), [&](ClassifiedSolid const& solid) {
          if (!solid.flat) return !solid.box.valid() || solid.box.holds(outer, margin);
          return solid.box.holds(outer, margin) && solid.flat->place(outer, margin) != FlatSolid::Place::outside;
        });
      });
      if (!beyond) found[k].push_back({outer, inner});
    }
    // Where the arguments reach beyond the tool's face (a comb's teeth
    // standing on a slot along its gaps' floor), the tool opens no mouth
    // of its own there, and the way that pushes tools moves it not. Looked
    // at only for a pair that gave points; faces within twice the rounding
    // of the tool's plane (the argument's own, however tilted) lie on it,
    // not beyond.
    skinsOf[k] = found[k].empty() ? std::move(skins) : std::vector<FlushMouths::Skin>{};
    if (found[k].empty()) return;
    if (argumentFaces.empty())
      for (Near const& n : near)
        if (!n.tool) argumentFaces.push_back(*n.face);
    if (!nothingBeyond(tool, step, argumentFaces, 2.0 * within)) found[k].clear();
    if (!found[k].empty()) {
      double& own = mouths.toolRounding[pairs[k].tool->operand];
      own = std::max(own, within);
    }
  };
  for (std::size_t k = 0; k < pairs.size(); ++k) look(k, pairs[k].rounding);
  // What rounding a flush pair shows (its tilt), the grid did to the other
  // faces of the same tool too: a pair of it tilted less by chance (a
  // rounded opening's one side and its wall's nearly parallel, 3 um apart)
  // is looked at again within that. Another tool's rounding is not its
  // own: a window turned a little opens its own mouths, not a skin the
  // model holds under a door beside it.
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    double const shown = mouths.toolRounding[pairs[k].tool->operand];
    if (found[k].empty() && pairs[k].rounding < shown) look(k, shown);
  }
  // The first point of each pair before the second of any: every mouth
  // looked through once (up to mostMouths of them), the rest of the
  // segments shared out after.
  std::size_t const most = std::max(mostMouthSegments, std::min<std::size_t>(
                                                           mostMouths, static_cast<std::size_t>(std::count_if(
                                                                           found.begin(), found.end(),
                                                                           [](auto const& f) { return !f.empty(); }))));
  takeInTurn(found, most, mouths.segments);
  // The skins alike, at most as many as the segments.
  takeInTurn(skinsOf, mostMouthSegments, mouths.skins);
  return mouths;
}

bool skinLost(TopoDS_Shape const& result, FlushMouths const& mouths, std::vector<ClassifiedSolid> const* solids) {
  if (mouths.skins.empty() || result.IsNull()) return false;
  std::vector<ClassifiedSolid> read;
  if (!solids) solids = &(read = classifiedSolids(result, true));
  for (FlushMouths::Skin const& skin : mouths.skins) {
    bool held = false, told = true;
    for (ClassifiedSolid const& solid : *solids) {
      if (solid.flat && !solid.box.holds(skin.middle, 0.25 * skin.thickness)) continue;
      auto const place = placeIn(solid, skin.middle, 0.25 * skin.thickness);
      if (!place || *place == FlatSolid::Place::boundary) told = false;
      else if (*place == FlatSolid::Place::inside) held = true;
      if (held) break;
    }
    if (!held && told) return true;
  }
  return false;
}

bool mouthShut(TopoDS_Shape const& result, FlushMouths const& mouths, std::vector<ClassifiedSolid> const* solids) {
  if (mouths.segments.empty() || result.IsNull()) return false;
  std::vector<ClassifiedSolid> read;
  if (!solids) solids = &(read = classifiedSolids(result, true));
  bool const flat = !solids->empty() &&
                    std::all_of(solids->begin(), solids->end(), [](ClassifiedSolid const& s) { return s.flat.has_value(); }) &&
                    !TopExp_Explorer(result, TopAbs_FACE, TopAbs_SOLID).More();
  if (flat) {
    for (auto const& segment : mouths.segments)
      for (auto const& solid : *solids) {
        FlatBox span{segment[0], segment[0]};
        span.add(FlatBox{segment[1], segment[1]});
        if (!solid.flat->box().overlaps(span, mouths.reach)) continue;
        for (auto const& face : solid.flat->faces())
          if (segmentMeetsFace(segment, face, mouths.reach)) return true;
      }
    return false;
  }
  if (!TopExp_Explorer(result, TopAbs_FACE).More()) return false;
  try {
    IntCurvesFace_ShapeIntersector hits;
    hits.Load(result, std::max(mouths.reach, Precision::Confusion()));
    for (auto const& segment : mouths.segments) {
      gp_XYZ const along = segment[1] - segment[0];
      double const length = along.Modulus();
      if (!(length > 0.0)) continue;
      hits.Perform(gp_Lin(gp_Pnt(segment[0]), gp_Dir(along)), 0.0, length);
      if (hits.IsDone() && hits.NbPnt() > 0) return true;
    }
  } catch (Standard_Failure const&) {
  }
  return false;
}

ResultFault resultFault(TopoDS_Shape const& result, ResultLimits const& limits, ResultMeasure* measure) {
  TopTools_IndexedMapOfShape given;
  for (auto const& operand : limits.operands) TopExp::MapShapes(operand, TopAbs_FACE, given);
  return resultFault(result, limits, given, measure);
}

ResultFault resultFault(TopoDS_Shape const& result, ResultLimits const& limits,
                        TopTools_IndexedMapOfShape const& kept, ResultMeasure* measure) {
  return resultFaultSparing(
      result, limits, [&](TopoDS_Shape const& face) { return kept.Contains(face); }, measure);
}

ResultFault resultFault(TopoDS_Shape const& result, ResultLimits const& limits, OperandFaces const& before,
                        ResultMeasure* measure) {
  OperandFaces::EdgesAsTheyWere same;
  return resultFaultSparing(
      result, limits, [&](TopoDS_Shape const& face) { return before.keptAsItWas(face, same); }, measure);
}

}  // namespace zol::kx::geometrykernel
