// The witnesses of a cut found from its operands (CutWitnesses.h): taken,
// kept and thin points for each pair of a tool's solid and an argument's,
// for each argument's solid alone, and for each piece the tools leave apart.
// It reports nothing: witnessFault looks at a result through them.

#include "GeometryKernel/CutWitnesses.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <Bnd_Box.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <Geom_ElementarySurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_Surface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <gp.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_XY.hxx>
#include <gp_XYZ.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_TShape.hxx>

#include "GeometryKernel/CutOperands.h"
#include "GeometryKernel/FlatSolids.h"
#include "GeometryKernel/OperandSurvey.h"
#include "GeometryKernel/ShapeParts.h"

namespace zol::kx::geometrykernel {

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

}  // namespace zol::kx::geometrykernel
