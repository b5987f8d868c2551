#include "GeometryKernel/CutPrisms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ElSLib.hxx>
#include <Geom2d_Line.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pln.hxx>
#include <gp_XYZ.hxx>

#include "GeometryKernel/BooleanDeadline.h"
#include "GeometryKernel/FlatSolids.h"
#include "GeometryKernel/PlanarWires.h"
#include "GeometryKernel/WritableCopy.h"

namespace zol::kx::geometrykernel {

namespace {

/// One face as its corners in the order its outer wire walks them, and the
/// unit normal of its plane (as the surface gives it).
struct Polygon {
  std::vector<gp_XYZ> corners;
  gp_XYZ normal;
  double offset = 0.0;  ///< normal . a point of the plane
  TopoDS_Face face;
  std::vector<void const*> vertices;  ///< the corners' vertices, told apart by what they are
};


/// Stores on each straight edge its curve on the plane of `face`: the line
/// through its ends' parameters, walked as fast as the edge's line (a
/// plane's parameters are lengths), so that nothing computes it again at
/// each look. The edge's tolerance, and its vertices', are raised to cover
/// how far its ends lie off the plane as the kernel's checker measures it
/// (the edge's line against this one at the same parameter, which it holds
/// to less than the edge's tolerance; two such lines stray most at their
/// ends): a corner put on a plane it does not quite lie in (a side of a
/// rounded mesh, whose four corners are not one plane, or a corner moved
/// along a rounded side edge) lies off it by up to a few roundings, more
/// than the kernel's least tolerance. A vertex is kept at least as loose as
/// its edges, as the kernel keeps them. Edges of other curves are left to
/// the kernel.
void storeLinesOnPlane(TopTools_ListOfShape const& edges, TopoDS_Face const& face) {
  TopLoc_Location place;
  Handle(Geom_Plane) const plane = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(face, place));
  if (plane.IsNull()) return;
  gp_Pln const pln = plane->Pln();
  gp_Trsf const into = place.Transformation().Inverted();
  BRep_Builder builder;
  TopTools_ListOfShape others;
  for (TopTools_ListOfShape::Iterator item(edges); item.More(); item.Next()) {
    TopoDS_Edge const& edge = TopoDS::Edge(item.Value());
    double first = 0.0, last = 0.0;
    Handle(Geom_Curve) const curve = BRep_Tool::Curve(edge, first, last);
    if (Handle(Geom_Line)::DownCast(curve).IsNull()) {
      others.Append(edge);
      continue;
    }
    gp_Pnt const from = curve->Value(first).Transformed(into), to = curve->Value(last).Transformed(into);
    double u0 = 0.0, v0 = 0.0, u1 = 0.0, v1 = 0.0;
    ElSLib::Parameters(pln, from, u0, v0);
    ElSLib::Parameters(pln, to, u1, v1);
    gp_Vec2d const along(u1 - u0, v1 - v0);
    if (!(along.Magnitude() > gp::Resolution()) || !(last > first)) {
      others.Append(edge);
      continue;
    }
    gp_Dir2d const direction(along);
    gp_Pnt2d const origin(u0 - first * direction.X(), v0 - first * direction.Y());
    Handle(Geom2d_Line) const line = new Geom2d_Line(origin, direction);
    double reach = 0.0;
    for (auto const& [t, end] : {std::pair(first, from), std::pair(last, to)}) {
      gp_Pnt2d const uv = line->Value(t);
      reach = std::max(reach, end.Distance(ElSLib::Value(uv.X(), uv.Y(), pln)));
    }
    // A little more than the distance, so that the checker's own rounding
    // of the same points (a few units of the coordinates' last digit) stays
    // below it.
    double const size = std::max(curve->Value(first).XYZ().Modulus(), curve->Value(last).XYZ().Modulus());
    double const tolerance =
        std::max(BRep_Tool::Tolerance(edge), reach * (1.0 + 1e-3) + 64.0 * std::numeric_limits<double>::epsilon() * size);
    builder.UpdateEdge(edge, line, face, tolerance);
    for (TopoDS_Iterator vertex(edge); vertex.More(); vertex.Next())
      if (vertex.Value().ShapeType() == TopAbs_VERTEX && tolerance > BRep_Tool::Tolerance(TopoDS::Vertex(vertex.Value())))
        builder.UpdateVertex(TopoDS::Vertex(vertex.Value()), tolerance);
  }
  if (!others.IsEmpty()) BRepLib::BuildPCurveForEdgesOnPlane(others, face);
}

/// A face as a polygon; none where it is not a plane bounded by one wire of
/// straight edges.
std::optional<Polygon> polygonOf(TopoDS_Face const& face) {
  BRepAdaptor_Surface const surface(face, false);
  if (surface.GetType() != GeomAbs_Plane) return std::nullopt;
  gp_Pln const plane = surface.Plane();
  Polygon polygon;
  polygon.normal = plane.Axis().Direction().XYZ();
  polygon.offset = polygon.normal.Dot(plane.Location().XYZ());
  polygon.face = face;
  int wires = 0;
  for (TopoDS_Iterator part(face); part.More(); part.Next()) ++wires;
  if (wires != 1) return std::nullopt;
  TopoDS_Wire const wire = TopoDS::Wire(TopoDS_Iterator(face).Value());
  // The wire walked by its edges' vertices alone: with the face, the walk
  // would find each edge's curve on it, which a plane computes anew at every
  // look where none is stored (a tenth of a cut by an opening of 128 sides).
  for (TopoDS_Iterator edge(wire); edge.More(); edge.Next())
    if (edge.Value().ShapeType() != TopAbs_EDGE || !isStraight(TopoDS::Edge(edge.Value()))) return std::nullopt;
  for (auto const& [edge, corner] : walkOfWire(wire)) {
    polygon.corners.push_back(BRep_Tool::Pnt(corner).XYZ());
    polygon.vertices.push_back(corner.TShape().get());
  }
  if (polygon.corners.size() < 3) return std::nullopt;
  return polygon;
}

gp_XYZ average(std::vector<gp_XYZ> const& points) {
  gp_XYZ sum(0, 0, 0);
  for (auto const& p : points) sum += p;
  return sum / static_cast<double>(points.size());
}

/// A prism: the corners of one cap, those of the other in the same order
/// (each the first's moved along the prism's vector), and the unit normal of
/// the caps' planes pointing from the first cap to the second.
struct Prism {
  std::vector<gp_XYZ> bottom, top;
  gp_XYZ axis;
  /// The side faces, the i-th from the i-th corner to the next, where the
  /// sides share the caps' vertices; none otherwise.
  std::vector<TopoDS_Face> sides;
};

/// The quadrilaterals of `faces` that run along the sides of `cap`, in the
/// order of its corners, each found by the two vertices it shares with the
/// cap; none where any is not.
std::vector<TopoDS_Face> sidesAlong(Polygon const& cap, std::vector<Polygon> const& faces,
                                    std::vector<std::size_t> const& quads) {
  std::map<std::pair<void const*, void const*>, std::size_t> byCorners;
  auto const key = [](void const* a, void const* b) { return a < b ? std::pair(a, b) : std::pair(b, a); };
  for (std::size_t const q : quads)
    for (std::size_t i = 0; i < 4; ++i)
      byCorners.emplace(key(faces[q].vertices[i], faces[q].vertices[(i + 1) % 4]), q);
  std::size_t const n = cap.vertices.size();
  std::vector<TopoDS_Face> sides;
  for (std::size_t i = 0; i < n; ++i) {
    auto const found = byCorners.find(key(cap.vertices[i], cap.vertices[(i + 1) % n]));
    if (found == byCorners.end() || &faces[found->second] == &cap) return {};
    sides.push_back(faces[found->second].face);
  }
  return sides;
}

/// The corners of `second` in the order of those of `first`, where each is
/// one of the first's moved by `move` (a loop walked either way from any
/// corner); none otherwise.
std::optional<std::vector<gp_XYZ>> movedLoop(std::vector<gp_XYZ> const& first, std::vector<gp_XYZ> const& second,
                                             gp_XYZ const& move, double tolerance) {
  std::size_t const n = first.size();
  if (second.size() != n || n == 0) return std::nullopt;
  auto const near = [&](gp_XYZ const& a, gp_XYZ const& b) { return (a - b).Modulus() <= tolerance; };
  std::size_t start = n;
  for (std::size_t j = 0; j < n && start == n; ++j)
    if (near(second[j], first[0] + move)) start = j;
  if (start == n) return std::nullopt;
  for (int const step : {1, -1}) {
    std::vector<gp_XYZ> ordered;
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t const k = step > 0 ? (start + i) % n : (start + n - i) % n;
      if (!near(second[k], first[i] + move)) break;
      ordered.push_back(second[k]);
    }
    if (ordered.size() == n) return ordered;
  }
  return std::nullopt;
}

/// The second cap's corners in the order of the first's, where the second
/// is the first moved by one vector; none otherwise.
std::optional<std::vector<gp_XYZ>> matched(Polygon const& first, Polygon const& second, double tolerance) {
  return movedLoop(first.corners, second.corners, average(second.corners) - average(first.corners), tolerance);
}

/// The most sides of a prism that is handed to the kernel as given: its few
/// side edges crossing the arguments' faces cost the kernel little, while a
/// cap moved into an argument's face whose corners lie a few tolerances off
/// its plane (a mesh rounded by its exporter) would hand it faces a few
/// tolerances apart, which it resolves worse than crossing edges.
constexpr std::size_t mostSidesLeftAsGiven = 7;

/// The prisms a solid is, one for each pair of its faces that can be its
/// caps (a box is one three ways); none where it is not a prism.
std::vector<Prism> prismsOf(TopoDS_Shape const& shape, double tolerance) {
  TopExp_Explorer solids(shape, TopAbs_SOLID);
  if (!solids.More()) return {};
  TopoDS_Shape const solid = solids.Current();
  solids.Next();
  if (solids.More() || TopExp_Explorer(shape, TopAbs_FACE, TopAbs_SOLID).More()) return {};
  int shells = 0;
  for (TopExp_Explorer shell(solid, TopAbs_SHELL); shell.More(); shell.Next()) ++shells;
  if (shells != 1) return {};
  std::size_t count = 0;
  for (TopExp_Explorer face(solid, TopAbs_FACE); face.More(); face.Next()) ++count;
  if (count < mostSidesLeftAsGiven + 3) return {};
  std::vector<Polygon> faces;
  for (TopExp_Explorer face(solid, TopAbs_FACE); face.More(); face.Next()) {
    auto polygon = polygonOf(TopoDS::Face(face.Current()));
    if (!polygon) return {};
    faces.push_back(std::move(*polygon));
  }
  std::size_t const n = faces.size() - 2;
  std::vector<std::size_t> caps, sides;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    if (faces[i].corners.size() == n) caps.push_back(i);
    if (faces[i].corners.size() == 4) sides.push_back(i);
  }
  // Every face but the caps is a quadrilateral.
  std::vector<Prism> prisms;
  for (std::size_t a = 0; a < caps.size(); ++a)
    for (std::size_t b = a + 1; b < caps.size(); ++b) {
      Polygon const& first = faces[caps[a]];
      Polygon const& second = faces[caps[b]];
      if (std::abs(std::abs(first.normal.Dot(second.normal)) - 1.0) > 1e-9) continue;
      std::size_t const quads = sides.size() - (n == 4 ? 2 : 0);
      if (quads != n) continue;
      auto top = matched(first, second, tolerance);
      if (!top) continue;
      gp_XYZ axis = first.normal;
      if (axis.Dot(average(*top) - average(first.corners)) < 0.0) axis.Reverse();
      prisms.push_back({first.corners, std::move(*top), axis, sidesAlong(first, faces, sides)});
    }
  return prisms;
}

/// The arguments' corners and faces, where every face is a plane bounded by
/// straight edges; none otherwise.
struct ArgumentPlanes {
  std::vector<gp_XYZ> corners;
  std::vector<Polygon> faces;  // normal and offset only
};

std::optional<ArgumentPlanes> argumentPlanes(std::vector<TopoDS_Shape> const& arguments) {
  ArgumentPlanes planes;
  for (auto const& shape : arguments) {
    for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next()) {
      BRepAdaptor_Surface const surface(TopoDS::Face(face.Current()), false);
      if (surface.GetType() != GeomAbs_Plane) return std::nullopt;
      gp_Pln const plane = surface.Plane();
      Polygon polygon;
      polygon.normal = plane.Axis().Direction().XYZ();
      polygon.offset = polygon.normal.Dot(plane.Location().XYZ());
      planes.faces.push_back(std::move(polygon));
    }
    TopTools_IndexedMapOfShape edges, vertices;
    TopExp::MapShapes(shape, TopAbs_EDGE, edges);
    for (int i = 1; i <= edges.Extent(); ++i)
      if (!BRep_Tool::Degenerated(TopoDS::Edge(edges(i))) && !isStraight(TopoDS::Edge(edges(i)))) return std::nullopt;
    TopExp::MapShapes(shape, TopAbs_VERTEX, vertices);
    for (int i = 1; i <= vertices.Extent(); ++i) planes.corners.push_back(BRep_Tool::Pnt(TopoDS::Vertex(vertices(i))).XYZ());
  }
  if (planes.corners.empty() || planes.faces.empty()) return std::nullopt;
  return planes;
}

/// Whether a face of the arguments lies in the plane across `axis` at
/// `height`.
bool faceAt(ArgumentPlanes const& planes, gp_XYZ const& axis, double height, double tolerance) {
  return std::any_of(planes.faces.begin(), planes.faces.end(), [&](Polygon const& face) {
    double const along = face.normal.Dot(axis);
    return std::abs(std::abs(along) - 1.0) <= 1e-9 && std::abs(face.offset * along - height) <= tolerance;
  });
}

/// The corners of a cap moved along the prism's side edges into the plane
/// across the axis at `height`.
std::vector<gp_XYZ> capAt(Prism const& prism, double height) {
  std::vector<gp_XYZ> corners;
  for (std::size_t i = 0; i < prism.bottom.size(); ++i) {
    gp_XYZ const side = prism.top[i] - prism.bottom[i];
    corners.push_back(prism.bottom[i] + ((height - prism.axis.Dot(prism.bottom[i])) / prism.axis.Dot(side)) * side);
  }
  return corners;
}

/// A face on a plane `surface` in `location`, bounded by `edges`, each with
/// its orientation along the loop; the loop as given where `along`, walked
/// the other way otherwise. The edges get their curves on the plane, and
/// tolerances that cover how far their ends lie off it (storeLinesOnPlane).
TopoDS_Face faceOnPlane(Handle(Geom_Surface) const& surface, TopLoc_Location const& location,
                        std::vector<TopoDS_Shape> const& edges, bool along) {
  BRep_Builder builder;
  TopoDS_Face face;
  builder.MakeFace(face, surface, location, Precision::Confusion());
  TopoDS_Wire wire;
  builder.MakeWire(wire);
  TopTools_ListOfShape list;
  for (auto const& edge : edges) {
    builder.Add(wire, edge);
    list.Append(edge);
  }
  wire.Closed(true);
  builder.Add(face, along ? wire : TopoDS::Wire(wire.Reversed()));
  storeLinesOnPlane(list, face);
  return face;
}

/// A face in `plane` (its normal outwards) bounded by `edges`, each with its
/// orientation along the loop, which runs counter-clockwise about the normal.
TopoDS_Face planeFace(gp_Pln const& plane, std::vector<TopoDS_Shape> const& edges) {
  return faceOnPlane(new Geom_Plane(plane), TopLoc_Location(), edges, true);
}

/// The edges of two loops of corners, the second each of the first's moved,
/// and of the rungs between them: the i-th of each loop from its i-th corner
/// to the next, the i-th rung from the first loop's i-th corner to the
/// second's, all sharing their corners' vertices.
struct Ladder {
  std::vector<TopoDS_Edge> lower, upper, rungs;
};

Ladder ladderOf(std::vector<gp_XYZ> const& first, std::vector<gp_XYZ> const& second) {
  std::size_t const n = first.size();
  BRep_Builder builder;
  std::vector<TopoDS_Vertex> low(n), high(n);
  for (std::size_t i = 0; i < n; ++i) {
    builder.MakeVertex(low[i], gp_Pnt(first[i]), Precision::Confusion());
    builder.MakeVertex(high[i], gp_Pnt(second[i]), Precision::Confusion());
  }
  auto const edge = [](TopoDS_Vertex const& from, TopoDS_Vertex const& to) {
    BRepBuilderAPI_MakeEdge made(from, to);
    if (!made.IsDone()) throw Standard_Failure("an edge of no length");
    return made.Edge();
  };
  Ladder ladder{std::vector<TopoDS_Edge>(n), std::vector<TopoDS_Edge>(n), std::vector<TopoDS_Edge>(n)};
  for (std::size_t i = 0; i < n; ++i) {
    ladder.lower[i] = edge(low[i], low[(i + 1) % n]);
    ladder.upper[i] = edge(high[i], high[(i + 1) % n]);
    ladder.rungs[i] = edge(low[i], high[i]);
  }
  return ladder;
}

/// A face on the plane of `given` facing `normal`, bounded by `edges`, each
/// with its orientation along the loop, which runs counter-clockwise about
/// `normal`: the given face's surface, in its place (facing the other way
/// round where `normal` faces against it, as a hole's side faces a prism's).
TopoDS_Face reversedOn(TopoDS_Face const& given, gp_XYZ const& normal, std::vector<TopoDS_Shape> const& edges) {
  TopLoc_Location location;
  Handle(Geom_Surface) const surface = BRep_Tool::Surface(given, location);
  BRepAdaptor_Surface const placed(given, false);
  gp_Ax3 const axes = placed.Plane().Position();
  bool const along = axes.XDirection().XYZ().Crossed(axes.YDirection().XYZ()).Dot(normal) > 0.0;
  TopoDS_Face const face = faceOnPlane(surface, location, edges, along);
  return along ? face : TopoDS::Face(face.Reversed());
}

/// The caps of a prism made that lie where the prism it is made from had
/// its own, so that they lie on that prism's boundary too.
struct CapsKept {
  bool bottom = false, top = false;
};

/// The solid of a prism: its caps and a quadrilateral for each side, every
/// face facing outwards. Where `madeSides` is given, the side faces made are
/// added to it, and the caps `kept` names.
TopoDS_Shape prismSolid(std::vector<gp_XYZ> bottom, std::vector<gp_XYZ> top, gp_XYZ const& axis,
                        std::vector<TopoDS_Face>* madeSides = nullptr, CapsKept kept = {}) {
  std::size_t const n = bottom.size();
  // The caps' corners run counter-clockwise seen from the top.
  gp_XYZ turning(0, 0, 0);
  for (std::size_t i = 0; i < n; ++i) turning += bottom[i].Crossed(bottom[(i + 1) % n]);
  if (turning.Dot(axis) < 0.0) {
    std::reverse(bottom.begin(), bottom.end());
    std::reverse(top.begin(), top.end());
  }
  BRep_Builder builder;
  Ladder const ladder = ladderOf(bottom, top);
  auto const& lower = ladder.lower;
  auto const& upper = ladder.upper;
  auto const& sides = ladder.rungs;
  TopoDS_Shell shell;
  builder.MakeShell(shell);
  std::vector<TopoDS_Shape> loop;
  for (std::size_t i = n; i-- > 0;) loop.push_back(lower[i].Reversed());
  TopoDS_Face const bottomCap = planeFace(gp_Pln(gp_Pnt(bottom[0]), gp_Dir(axis.Reversed())), loop);
  builder.Add(shell, bottomCap);
  loop.clear();
  for (std::size_t i = 0; i < n; ++i) loop.push_back(upper[i]);
  TopoDS_Face const topCap = planeFace(gp_Pln(gp_Pnt(top[0]), gp_Dir(axis)), loop);
  builder.Add(shell, topCap);
  if (madeSides && kept.bottom) madeSides->push_back(bottomCap);
  if (madeSides && kept.top) madeSides->push_back(topCap);
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t const j = (i + 1) % n;
    // A plane among the side's four corners, which a prism of rounded
    // corners does not quite hold in one plane: through their centre,
    // across the sum of the cross products of its sides, so that each
    // corner lies off it by about a quarter of the side's twist, not the
    // whole of it as off a plane through three of them; its tolerance
    // covers that.
    std::array<gp_XYZ, 4> const corners{bottom[i], bottom[j], top[j], top[i]};
    gp_XYZ const centre = 0.25 * (corners[0] + corners[1] + corners[2] + corners[3]);
    gp_XYZ normal(0, 0, 0);
    for (std::size_t k = 0; k < 4; ++k) normal += (corners[k] - centre).Crossed(corners[(k + 1) % 4] - centre);
    if (normal.Modulus() <= std::numeric_limits<double>::min()) throw Standard_Failure("a prism's side");
    TopoDS_Face const side =
        planeFace(gp_Pln(gp_Pnt(centre), gp_Dir(normal)), {lower[i], sides[j], upper[i].Reversed(), sides[i].Reversed()});
    builder.Add(shell, side);
    if (madeSides) madeSides->push_back(side);
  }
  shell.Closed(true);
  TopoDS_Solid solid;
  builder.MakeSolid(solid);
  builder.Add(solid, shell);
  return solid;
}

/// The prism cut down to the arguments' span along its axis, where a cap
/// reaches beyond a face of theirs across the axis; none where neither does.
/// Its side faces are added to `madeSides`, and a cap left where the
/// prism's lay.
std::optional<TopoDS_Shape> withinArguments(Prism const& prism, ArgumentPlanes const& planes, double tolerance,
                                            std::vector<TopoDS_Face>& madeSides) {
  double low = std::numeric_limits<double>::infinity(), high = -low;
  for (auto const& corner : planes.corners) {
    double const height = prism.axis.Dot(corner);
    low = std::min(low, height);
    high = std::max(high, height);
  }
  double bottom = prism.axis.Dot(average(prism.bottom)), top = prism.axis.Dot(average(prism.top));
  CapsKept kept{true, true};
  if (top > high + tolerance && faceAt(planes, prism.axis, high, tolerance)) top = high, kept.top = false;
  if (bottom < low - tolerance && faceAt(planes, prism.axis, low, tolerance)) bottom = low, kept.bottom = false;
  if ((kept.top && kept.bottom) || !(top - bottom > tolerance)) return std::nullopt;
  return prismSolid(capAt(prism, bottom), capAt(prism, top), prism.axis, &madeSides, kept);
}

/// A prism's corners moved along its side edges into the plane of `onto`'s
/// first cap, along `onto`'s side edges.
std::vector<gp_XYZ> alongInto(std::vector<gp_XYZ> const& corners, Prism const& onto) {
  gp_XYZ const side = onto.top.front() - onto.bottom.front();
  double const height = onto.axis.Dot(onto.bottom.front());
  std::vector<gp_XYZ> moved;
  moved.reserve(corners.size());
  for (auto const& corner : corners)
    moved.push_back(corner + ((height - onto.axis.Dot(corner)) / onto.axis.Dot(side)) * side);
  return moved;
}

/// The span of a prism's caps along the axis of `along`, lower first.
std::pair<double, double> spanAlong(Prism const& prism, Prism const& along) {
  double const a = along.axis.Dot(average(prism.bottom)), b = along.axis.Dot(average(prism.top));
  return {std::min(a, b), std::max(a, b)};
}

/// Whether two prisms are pieces of one: the caps of `b`, moved along the
/// side edges of `a` into the plane of its first cap, are that cap, corner
/// for corner within `tolerance` (so `b` lies in the infinite prism of `a`,
/// and `a` in that of `b`), and their spans along the axis meet or overlap.
bool onePrism(Prism const& a, Prism const& b, double tolerance) {
  if (a.bottom.size() != b.bottom.size()) return false;
  if (std::abs(std::abs(a.axis.Dot(b.axis)) - 1.0) > 1e-9) return false;
  gp_XYZ const none(0, 0, 0);
  if (!movedLoop(a.bottom, alongInto(b.bottom, a), none, tolerance) ||
      !movedLoop(a.bottom, alongInto(b.top, a), none, tolerance))
    return false;
  auto const [aLow, aHigh] = spanAlong(a, a);
  auto const [bLow, bHigh] = spanAlong(b, a);
  return std::max(aLow, bLow) <= std::min(aHigh, bHigh) + tolerance;
}

/// The box of a prism's corners, widened by `tolerance` each way.
struct CornerBox {
  gp_XYZ low, high;
};

CornerBox cornerBox(Prism const& prism, double tolerance) {
  double const infinity = std::numeric_limits<double>::infinity();
  gp_XYZ low(infinity, infinity, infinity), high(-infinity, -infinity, -infinity);
  for (auto const* cap : {&prism.bottom, &prism.top})
    for (auto const& corner : *cap)
      for (int i = 1; i <= 3; ++i) {
        low.SetCoord(i, std::min(low.Coord(i), corner.Coord(i) - tolerance));
        high.SetCoord(i, std::max(high.Coord(i), corner.Coord(i) + tolerance));
      }
  return {low, high};
}

bool boxesMeet(CornerBox const& a, CornerBox const& b) {
  for (int i = 1; i <= 3; ++i)
    if (a.low.Coord(i) > b.high.Coord(i) || b.low.Coord(i) > a.high.Coord(i)) return false;
  return true;
}

/// Whether prism `a` comes before `b` by its caps' centres, lower cap first,
/// coordinate by coordinate: which of the pieces of one prism gives the
/// merged one its corners, whatever the order the tools came in.
bool before(Prism const& a, Prism const& b) {
  auto const key = [](Prism const& prism) {
    gp_XYZ first = average(prism.bottom), second = average(prism.top);
    auto const less = [](gp_XYZ const& p, gp_XYZ const& q) {
      return std::tuple(p.X(), p.Y(), p.Z()) < std::tuple(q.X(), q.Y(), q.Z());
    };
    if (less(second, first)) std::swap(first, second);
    return std::tuple(first.X(), first.Y(), first.Z(), second.X(), second.Y(), second.Z());
  };
  return key(a) < key(b);
}

/// The root of `i` among sets joined by their roots, shortening the path.
std::size_t rootOf(std::vector<std::size_t>& parent, std::size_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

/// A point in the plane across a column, where the column's direction is
/// projected away.
struct Flat {
  double u = 0.0, v = 0.0;
};

Flat operator-(Flat a, Flat b) { return {a.u - b.u, a.v - b.v}; }
double cross(Flat a, Flat b) { return a.u * b.v - a.v * b.u; }
double dot(Flat a, Flat b) { return a.u * b.u + a.v * b.v; }

/// Points projected along a direction onto the plane across it through the
/// origin, in coordinates whose turn from the first axis to the second is
/// counter-clockwise seen from the direction's head.
struct Across {
  gp_XYZ u, v;

  explicit Across(gp_XYZ const& direction) {
    gp_Ax3 const axes(gp_Pnt(0, 0, 0), gp_Dir(direction));
    u = axes.XDirection().XYZ();
    v = axes.YDirection().XYZ();
  }
  Flat operator()(gp_XYZ const& point) const { return {point.Dot(u), point.Dot(v)}; }
};

double pointToSegment(Flat p, Flat a, Flat b) {
  Flat const ab = b - a;
  double const length = dot(ab, ab);
  double const t = length > 0.0 ? std::clamp(dot(p - a, ab) / length, 0.0, 1.0) : 0.0;
  Flat const d = p - Flat{a.u + t * ab.u, a.v + t * ab.v};
  return std::sqrt(dot(d, d));
}

/// The distance between two segments: nothing where they cross.
double segmentToSegment(Flat a, Flat b, Flat c, Flat d) {
  double const onCdA = cross(d - c, a - c), onCdB = cross(d - c, b - c);
  double const onAbC = cross(b - a, c - a), onAbD = cross(b - a, d - a);
  if (((onCdA < 0.0 && onCdB > 0.0) || (onCdA > 0.0 && onCdB < 0.0)) &&
      ((onAbC < 0.0 && onAbD > 0.0) || (onAbC > 0.0 && onAbD < 0.0)))
    return 0.0;
  return std::min({pointToSegment(a, c, d), pointToSegment(b, c, d), pointToSegment(c, a, b), pointToSegment(d, a, b)});
}

/// Whether a point lies inside loops that bound a region (each crossing of
/// a loop passes in or out of it).
bool insideLoops(Flat p, std::vector<std::vector<Flat>> const& loops) {
  bool inside = false;
  for (auto const& loop : loops)
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
      Flat const a = loop[i], b = loop[j];
      if ((a.v > p.v) != (b.v > p.v) && p.u < a.u + (p.v - a.v) / (b.v - a.v) * (b.u - a.u)) inside = !inside;
    }
  return inside;
}

struct FlatBox {
  double lowU = std::numeric_limits<double>::infinity(), lowV = lowU;
  double highU = -std::numeric_limits<double>::infinity(), highV = highU;

  void add(Flat p) {
    lowU = std::min(lowU, p.u), lowV = std::min(lowV, p.v);
    highU = std::max(highU, p.u), highV = std::max(highV, p.v);
  }
  bool holds(Flat p, double margin) const {
    return p.u >= lowU - margin && p.u <= highU + margin && p.v >= lowV - margin && p.v <= highV + margin;
  }
  bool meets(FlatBox const& other, double margin) const {
    return other.lowU <= highU + margin && lowU <= other.highU + margin && other.lowV <= highV + margin &&
           lowV <= other.highV + margin;
  }
};

FlatBox segmentBox(Flat a, Flat b) {
  FlatBox box;
  box.add(a);
  box.add(b);
  return box;
}

/// Whether a loop is simple with room to spare: every side longer than
/// `margin`, sides apart from one another by more than it, and neighbours
/// not folding back onto each other. The sides are swept in the order of
/// their lowest first coordinate, each compared with those whose box it
/// meets.
bool simpleLoop(std::vector<Flat> const& loop, double margin) {
  std::size_t const n = loop.size();
  std::vector<FlatBox> boxes(n);
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) {
    Flat const a = loop[i], b = loop[(i + 1) % n];
    if (std::sqrt(dot(b - a, b - a)) <= margin) return false;
    boxes[i] = segmentBox(a, b);
    order[i] = i;
  }
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return boxes[a].lowU < boxes[b].lowU; });
  for (std::size_t x = 0; x < n; ++x)
    for (std::size_t y = x + 1; y < n && boxes[order[y]].lowU <= boxes[order[x]].highU + margin; ++y) {
      std::size_t const i = std::min(order[x], order[y]), j = std::max(order[x], order[y]);
      if (!boxes[i].meets(boxes[j], margin)) continue;
      Flat const a = loop[i], b = loop[(i + 1) % n], c = loop[j], d = loop[(j + 1) % n];
      if (j == i + 1) {  // b is c
        if (pointToSegment(d, a, b) <= margin || pointToSegment(a, c, d) <= margin) return false;
      } else if (i == 0 && j == n - 1) {  // d is a
        if (pointToSegment(c, a, b) <= margin || pointToSegment(b, c, d) <= margin) return false;
      } else if (segmentToSegment(a, b, c, d) <= margin) {
        return false;
      }
    }
  return true;
}

/// A face of a solid being punched, as it lies in the solid, with its
/// plane (the normal facing out of the solid) and the corners of each of
/// its loops.
struct SolidFace {
  TopoDS_Face face;
  gp_XYZ normal;
  double offset = 0.0;
  std::vector<std::vector<gp_XYZ>> loops;
  bool made = false;  ///< holed or made by a punch
};

/// The faces of a solid, each a plane bounded by loops of straight edges,
/// as the faces of flat solids are read; none where any is not.
std::optional<std::vector<SolidFace>> solidFaces(TopoDS_Shape const& solid) {
  auto const flat = FlatSolid::of(solid);
  if (!flat) return std::nullopt;
  // A solid read as planes holds its faces read, in the order an explorer
  // meets them.
  std::vector<SolidFace> faces;
  std::size_t index = 0;
  for (TopExp_Explorer explorer(solid, TopAbs_FACE); explorer.More(); explorer.Next(), ++index) {
    walkStep();
    TopoDS_Face const& face = TopoDS::Face(explorer.Current());
    if (index >= flat->faces().size() ||
        (face.Orientation() != TopAbs_FORWARD && face.Orientation() != TopAbs_REVERSED))
      return std::nullopt;
    // A wire inside the face or outside it bounds nothing, and reading
    // leaves it out: the punch is not made where one lies.
    for (TopoDS_Iterator wire(face); wire.More(); wire.Next())
      if (wire.Value().Orientation() != TopAbs_FORWARD && wire.Value().Orientation() != TopAbs_REVERSED)
        return std::nullopt;
    FlatFace const& read = flat->faces()[index];
    SolidFace record{face, read.normal, read.normal.Dot(read.origin), {}};
    for (auto const& loop : read.loops) {
      // A face of no area (its loop two edges lying on each other) is not
      // made again as a polygon: the punch is not made where one lies.
      if (loop.size() < 3) return std::nullopt;
      record.loops.emplace_back();
      for (gp_XY const& corner : loop) record.loops.back().push_back(read.at(corner));
    }
    if (record.loops.empty()) return std::nullopt;
    faces.push_back(std::move(record));
  }
  if (index != flat->faces().size()) return std::nullopt;
  return faces;
}

/// The one solid of the shapes, where they hold nothing else and it is one
/// shell of which every edge bounds two faces; a null shape otherwise.
TopoDS_Shape closedSolidOf(TopoDS_Shape const& shape) {
  TopExp_Explorer solids(shape, TopAbs_SOLID);
  if (!solids.More()) return {};
  TopoDS_Shape const solid = solids.Current();
  solids.Next();
  if (solids.More() || TopExp_Explorer(shape, TopAbs_FACE, TopAbs_SOLID).More() ||
      TopExp_Explorer(shape, TopAbs_EDGE, TopAbs_FACE).More() || TopExp_Explorer(shape, TopAbs_VERTEX, TopAbs_EDGE).More())
    return {};
  int shells = 0;
  for (TopoDS_Iterator part(solid); part.More(); part.Next())
    if (part.Value().ShapeType() != TopAbs_SHELL || ++shells > 1) return {};
  if (shells != 1) return {};
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
  TopExp::MapShapesAndUniqueAncestors(solid, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
  for (int i = 1; i <= edgeFaces.Extent(); ++i)
    if (edgeFaces(i).Extent() != 2) return {};
  return solid;
}

/// Punches one prism through the solid of `faces` (punchedThrough): false,
/// with the faces as they were, where it does not pass straight through two
/// of them.
bool punch(std::vector<SolidFace>& faces, Prism prism, double tolerance) {
  std::size_t const n = prism.bottom.size();
  gp_XYZ const along = average(prism.top) - average(prism.bottom);
  if (along.Modulus() <= tolerance) return false;
  gp_XYZ const d = along / along.Modulus();
  for (std::size_t i = 0; i < n; ++i) {
    gp_XYZ const side = prism.top[i] - prism.bottom[i];
    if ((side - side.Dot(d) * d).Modulus() > tolerance) return false;
  }
  double const margin = 10.0 * tolerance;
  Across const across(d);
  std::vector<Flat> section(n);
  for (std::size_t i = 0; i < n; ++i) section[i] = across(prism.bottom[i]);
  double area = 0.0;
  for (std::size_t i = 0; i < n; ++i) area += cross(section[i], section[(i + 1) % n]);
  if (std::abs(area) <= margin * margin) return false;
  if (area < 0.0) {  // counter-clockwise seen from the direction's head
    std::reverse(prism.bottom.begin(), prism.bottom.end());
    std::reverse(prism.top.begin(), prism.top.end());
    std::reverse(section.begin(), section.end());
    // The side from the i-th corner to the next was the one from the
    // (n - 2 - i)-th.
    if (!prism.sides.empty()) {
      std::reverse(prism.sides.begin(), prism.sides.end());
      std::rotate(prism.sides.begin(), prism.sides.begin() + 1, prism.sides.end());
    }
  }
  if (!simpleLoop(section, margin)) return false;
  FlatBox sectionBox;
  for (Flat const p : section) sectionBox.add(p);
  // Every face apart from the column, or holding its whole section: none
  // comes within the margin of the section's sides, and no corner of one
  // lies inside it; the section's first corner inside a face's loops then
  // puts the whole section inside them.
  std::vector<std::size_t> crossed;
  for (std::size_t k = 0; k < faces.size(); ++k) {
    walkStep();
    std::vector<std::vector<Flat>> loops;
    FlatBox box;
    for (auto const& loop : faces[k].loops) {
      loops.emplace_back();
      for (auto const& corner : loop) {
        loops.back().push_back(across(corner));
        box.add(loops.back().back());
      }
    }
    if (!box.meets(sectionBox, margin)) continue;
    for (auto const& loop : loops)
      for (std::size_t i = 0; i < loop.size(); ++i) {
        Flat const a = loop[i], b = loop[(i + 1) % loop.size()];
        if (!segmentBox(a, b).meets(sectionBox, margin)) continue;
        if (sectionBox.holds(a, 0.0) && insideLoops(a, {section})) return false;
        for (std::size_t j = 0; j < n; ++j)
          if (segmentToSegment(a, b, section[j], section[(j + 1) % n]) <= margin) return false;
      }
    if (insideLoops(section.front(), loops)) crossed.push_back(k);
  }
  if (crossed.size() != 2) return false;
  // The column enters the solid through the face that faces against its
  // direction and leaves it through the one that faces along it, each
  // crossed at a slant, not grazed.
  double const steepest = 0.01;
  std::size_t enter = crossed[0], leave = crossed[1];
  if (faces[enter].normal.Dot(d) > 0.0) std::swap(enter, leave);
  if (!(faces[enter].normal.Dot(d) < -steepest) || !(faces[leave].normal.Dot(d) > steepest)) return false;
  // Each side edge of the prism crosses the two faces' planes where the
  // hole's corners are: they lie on the prism's sides as it was given.
  std::vector<gp_XYZ> low(n), high(n);
  for (std::size_t i = 0; i < n; ++i) {
    gp_XYZ const side = prism.top[i] - prism.bottom[i];
    double const length = side.Modulus();
    auto const hit = [&](SolidFace const& face) {
      return length * (face.offset - face.normal.Dot(prism.bottom[i])) / face.normal.Dot(side);
    };
    double const in = hit(faces[enter]), out = hit(faces[leave]);
    // The prism reaches both faces, whose planes do not meet inside the column.
    if (in < -tolerance || out > length + tolerance || !(out - in > margin)) return false;
    low[i] = prism.bottom[i] + (in / length) * side;
    high[i] = prism.bottom[i] + (out / length) * side;
  }
  BRep_Builder builder;
  Ladder const ladder = ladderOf(low, high);
  auto const& lowEdges = ladder.lower;
  auto const& highEdges = ladder.upper;
  auto const& sides = ladder.rungs;
  // The hole in each face runs clockwise about the face's outer normal:
  // counter-clockwise about the direction in the face entered, clockwise in
  // the face left.
  auto const holed = [&](SolidFace& face, std::vector<TopoDS_Shape> const& loop, std::vector<gp_XYZ> const& corners) {
    TopoDS_Face made = TopoDS::Face(face.face.EmptyCopied());
    for (TopoDS_Iterator wire(face.face); wire.More(); wire.Next()) builder.Add(made, wire.Value());
    TopoDS_Wire hole;
    builder.MakeWire(hole);
    TopTools_ListOfShape edges;
    for (auto const& part : loop) {
      builder.Add(hole, part);
      edges.Append(part);
    }
    hole.Closed(true);
    builder.Add(made, hole);
    storeLinesOnPlane(edges, made);
    face.face = made;
    face.loops.push_back(corners);
    face.made = true;
  };
  std::vector<TopoDS_Shape> loop;
  for (std::size_t i = 0; i < n; ++i) loop.push_back(lowEdges[i]);
  holed(faces[enter], loop, low);
  loop.clear();
  for (std::size_t i = n; i-- > 0;) loop.push_back(highEdges[i].Reversed());
  holed(faces[leave], loop, high);
  // Each side of the column faces into it, out of the solid. It lies on the
  // prism's side, whose plane it keeps where the prism gives one (as a cut
  // by the kernel keeps a tool's face), so that what checks the result
  // knows it for a piece of the tool's boundary.
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t const j = (i + 1) % n;
    gp_XYZ normal = d.Crossed(low[j] - low[i]);
    double const length = normal.Modulus();
    if (length <= std::numeric_limits<double>::min()) throw Standard_Failure("a hole's side");
    normal /= length;
    std::vector<TopoDS_Shape> const loop{sides[i], highEdges[i], sides[j].Reversed(), lowEdges[i].Reversed()};
    TopoDS_Face const face = prism.sides.empty() ? planeFace(gp_Pln(gp_Pnt(low[i]), gp_Dir(normal)), loop)
                                                 : reversedOn(prism.sides[i], normal, loop);
    faces.push_back({face, normal, normal.Dot(low[i]), {{low[i], high[i], high[j], low[j]}}, true});
  }
  return true;
}

}  // namespace

std::vector<TopoDS_Shape> mergedPrisms(std::vector<TopoDS_Shape> const& tools, double tolerance) {
  return mergedPrismPieces(tools, tolerance).tools;
}

MergedPrisms mergedPrismPieces(std::vector<TopoDS_Shape> const& tools, double tolerance) {
  try {
    std::vector<std::optional<Prism>> prisms(tools.size());
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < tools.size(); ++i) {
      auto candidates = prismsOf(tools[i], tolerance);
      if (candidates.size() != 1) continue;
      prisms[i] = std::move(candidates.front());
      found.push_back(i);
    }
    if (found.size() < 2) return {};
    // Pieces of one prism meet, so their boxes do: the prisms are swept in
    // the order of their boxes' lowest x, each compared with those whose
    // box starts before its own ends.
    std::vector<CornerBox> boxes(tools.size());
    for (std::size_t const i : found) boxes[i] = cornerBox(*prisms[i], tolerance);
    std::sort(found.begin(), found.end(),
              [&](std::size_t a, std::size_t b) { return boxes[a].low.X() < boxes[b].low.X(); });
    std::vector<std::size_t> parent(tools.size());
    for (std::size_t i = 0; i < parent.size(); ++i) parent[i] = i;
    bool any = false;
    for (std::size_t a = 0; a < found.size(); ++a)
      for (std::size_t b = a + 1; b < found.size() && boxes[found[b]].low.X() <= boxes[found[a]].high.X(); ++b) {
        std::size_t const i = found[a], j = found[b];
        if (!boxesMeet(boxes[i], boxes[j]) || !onePrism(*prisms[i], *prisms[j], tolerance)) continue;
        std::size_t const ri = rootOf(parent, i), rj = rootOf(parent, j);
        if (ri == rj) continue;
        parent[std::max(ri, rj)] = std::min(ri, rj);
        any = true;
      }
    if (!any) return {};
    // Each set of pieces becomes one prism over the span of them all, in
    // the place of its first piece; the corners are those of the piece
    // that comes first by its caps (before).
    std::vector<std::size_t> chosen(tools.size(), tools.size());
    for (std::size_t const i : found) {
      std::size_t const root = rootOf(parent, i);
      if (chosen[root] == tools.size() || before(*prisms[i], *prisms[chosen[root]])) chosen[root] = i;
    }
    std::vector<double> low(tools.size(), std::numeric_limits<double>::infinity());
    std::vector<double> high(tools.size(), -std::numeric_limits<double>::infinity());
    for (std::size_t const i : found) {
      std::size_t const root = rootOf(parent, i);
      auto const [from, to] = spanAlong(*prisms[i], *prisms[chosen[root]]);
      low[root] = std::min(low[root], from);
      high[root] = std::max(high[root], to);
    }
    std::vector<std::size_t> pieces(tools.size(), 0);
    for (std::size_t const i : found) ++pieces[rootOf(parent, i)];
    // The root of a set is its first piece (sets are joined under the
    // lower index).
    MergedPrisms result;
    std::vector<std::size_t> placeOf(tools.size());
    for (std::size_t i = 0; i < tools.size(); ++i) {
      std::size_t const root = rootOf(parent, i);
      if (root != i) {
        result.pieces[placeOf[root]].push_back(i);
        continue;
      }
      placeOf[i] = result.tools.size();
      result.pieces.push_back({i});
      if (pieces[i] < 2) {
        result.tools.push_back(tools[i]);
        continue;
      }
      Prism const& piece = *prisms[chosen[i]];
      result.tools.push_back(prismSolid(capAt(piece, low[i]), capAt(piece, high[i]), piece.axis));
    }
    return result;
  } catch (Standard_Failure const&) {
    return {};
  }
}

std::optional<PunchedSolid> punchedThrough(std::vector<TopoDS_Shape> const& arguments,
                                           std::vector<TopoDS_Shape> const& tools, double tolerance) {
  if (arguments.size() != 1 || tools.empty()) return std::nullopt;
  try {
    std::vector<Prism> prisms;
    for (auto const& tool : tools) {
      auto candidates = prismsOf(tool, tolerance);
      if (candidates.size() != 1) return std::nullopt;
      prisms.push_back(std::move(candidates.front()));
    }
    // The result is built of a copy of the argument, so that nothing is
    // written into a shape other threads may read (adding a part to a shape
    // marks the part as held).
    TopoDS_Shape const solid = closedSolidOf(writableCopy(arguments.front()));
    if (solid.IsNull()) return std::nullopt;
    auto faces = solidFaces(solid);
    if (!faces) return std::nullopt;
    for (auto const& prism : prisms)
      if (!punch(*faces, prism, tolerance)) return std::nullopt;
    BRep_Builder builder;
    TopoDS_Shell shell;
    builder.MakeShell(shell);
    PunchedSolid punched;
    for (auto const& face : *faces) {
      builder.Add(shell, face.face);
      if (!face.made) punched.kept.Add(face.face);
    }
    shell.Closed(true);
    TopoDS_Solid solidMade;
    builder.MakeSolid(solidMade);
    builder.Add(solidMade, shell);
    punched.shape = solidMade;
    return punched;
  } catch (Standard_Failure const&) {
    return std::nullopt;
  }
}

std::vector<TopoDS_Shape> prismsWithinArguments(std::vector<TopoDS_Shape> const& arguments,
                                                std::vector<TopoDS_Shape> const& tools, double tolerance,
                                                std::vector<TopoDS_Shape>* sides) {
  if (sides) sides->clear();
  try {
    std::optional<std::optional<ArgumentPlanes>> planes;
    std::vector<TopoDS_Shape> result = tools;
    std::vector<TopoDS_Shape> sidesMade(tools.size());
    bool any = false;
    for (std::size_t i = 0; i < result.size(); ++i)
      for (auto const& prism : prismsOf(result[i], tolerance)) {
        if (!planes) planes = argumentPlanes(arguments);
        if (!*planes) return {};
        std::vector<TopoDS_Face> made;
        if (auto const within = withinArguments(prism, **planes, tolerance, made)) {
          result[i] = *within;
          BRep_Builder builder;
          TopoDS_Compound compound;
          builder.MakeCompound(compound);
          for (TopoDS_Face const& side : made) builder.Add(compound, side);
          sidesMade[i] = compound;
          any = true;
          break;
        }
      }
    if (!any) return {};
    if (sides) *sides = std::move(sidesMade);
    return result;
  } catch (Standard_Failure const&) {
    return {};
  }
}

}  // namespace zol::kx::geometrykernel
