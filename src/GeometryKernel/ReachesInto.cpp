// Faces and edges of a result placed against the solids it must not reach
// into (ReachesInto.h).

#include "GeometryKernel/ReachesInto.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include <Bnd_Box.hxx>
#include <BRep_Tool.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_Surface.hxx>
#include <gp_Pnt.hxx>
#include <IntTools_Context.hxx>
#include <NCollection_DataMap.hxx>
#include <Precision.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Solid.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>

#include "GeometryKernel/BooleanDeadline.h"
#include "GeometryKernel/CheckHelpers.h"
#include "GeometryKernel/EnclosedVolume.h"
#include "GeometryKernel/FlatSolids.h"
#include "GeometryKernel/OperandSurvey.h"
#include "GeometryKernel/ResultLimits.h"
#include "GeometryKernel/ShapeParts.h"

namespace zol::kx::geometrykernel {

namespace {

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

}  // namespace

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

}  // namespace zol::kx::geometrykernel
