#include "GeometryKernel/CutPrisms.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <Geom_Plane.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <gp_XYZ.hxx>

namespace zol::kx::geometrykernel {

namespace {

/// One face as its corners in the order its outer wire walks them, and the
/// unit normal of its plane (as the surface gives it).
struct Polygon {
  std::vector<gp_XYZ> corners;
  gp_XYZ normal;
  double offset = 0.0;  ///< normal . a point of the plane
};

bool isLine(TopoDS_Edge const& edge) { return BRepAdaptor_Curve(edge).GetType() == GeomAbs_Line; }

/// A face as a polygon; none where it is not a plane bounded by one wire of
/// straight edges.
std::optional<Polygon> polygonOf(TopoDS_Face const& face) {
  BRepAdaptor_Surface const surface(face, false);
  if (surface.GetType() != GeomAbs_Plane) return std::nullopt;
  gp_Pln const plane = surface.Plane();
  Polygon polygon;
  polygon.normal = plane.Axis().Direction().XYZ();
  polygon.offset = polygon.normal.Dot(plane.Location().XYZ());
  int wires = 0;
  for (TopoDS_Iterator part(face); part.More(); part.Next()) ++wires;
  if (wires != 1) return std::nullopt;
  TopoDS_Wire const wire = TopoDS::Wire(TopoDS_Iterator(face).Value());
  // The wire walked by its edges' vertices alone: with the face, the walk
  // would find each edge's curve on it, which a plane computes anew at every
  // look where none is stored (a tenth of a cut by an opening of 128 sides).
  for (BRepTools_WireExplorer edges(wire); edges.More(); edges.Next()) {
    if (!isLine(edges.Current())) return std::nullopt;
    polygon.corners.push_back(BRep_Tool::Pnt(edges.CurrentVertex()).XYZ());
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
};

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
      prisms.push_back({first.corners, std::move(*top), axis});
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
      if (!BRep_Tool::Degenerated(TopoDS::Edge(edges(i))) && !isLine(TopoDS::Edge(edges(i)))) return std::nullopt;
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

/// A face in `plane` (its normal outwards) bounded by `edges`, each with its
/// orientation along the loop, which runs counter-clockwise about the normal.
TopoDS_Face planeFace(gp_Pln const& plane, std::vector<TopoDS_Shape> const& edges) {
  BRep_Builder builder;
  TopoDS_Face face;
  builder.MakeFace(face, new Geom_Plane(plane), Precision::Confusion());
  TopoDS_Wire wire;
  builder.MakeWire(wire);
  TopTools_ListOfShape list;
  for (auto const& edge : edges) {
    builder.Add(wire, edge);
    list.Append(edge);
  }
  wire.Closed(true);
  builder.Add(face, wire);
  BRepLib::BuildPCurveForEdgesOnPlane(list, face);
  return face;
}

/// The solid of a prism: its caps and a quadrilateral for each side, every
/// face facing outwards.
TopoDS_Shape prismSolid(std::vector<gp_XYZ> bottom, std::vector<gp_XYZ> top, gp_XYZ const& axis) {
  std::size_t const n = bottom.size();
  // The caps' corners run counter-clockwise seen from the top.
  gp_XYZ turning(0, 0, 0);
  for (std::size_t i = 0; i < n; ++i) turning += bottom[i].Crossed(bottom[(i + 1) % n]);
  if (turning.Dot(axis) < 0.0) {
    std::reverse(bottom.begin(), bottom.end());
    std::reverse(top.begin(), top.end());
  }
  BRep_Builder builder;
  std::vector<TopoDS_Vertex> low(n), high(n);
  for (std::size_t i = 0; i < n; ++i) {
    builder.MakeVertex(low[i], gp_Pnt(bottom[i]), Precision::Confusion());
    builder.MakeVertex(high[i], gp_Pnt(top[i]), Precision::Confusion());
  }
  auto const edge = [](TopoDS_Vertex const& from, TopoDS_Vertex const& to) {
    BRepBuilderAPI_MakeEdge made(from, to);
    if (!made.IsDone()) throw Standard_Failure("a prism's edge");
    return made.Edge();
  };
  std::vector<TopoDS_Edge> lower(n), upper(n), sides(n);
  for (std::size_t i = 0; i < n; ++i) {
    lower[i] = edge(low[i], low[(i + 1) % n]);
    upper[i] = edge(high[i], high[(i + 1) % n]);
    sides[i] = edge(low[i], high[i]);
  }
  TopoDS_Shell shell;
  builder.MakeShell(shell);
  std::vector<TopoDS_Shape> loop;
  for (std::size_t i = n; i-- > 0;) loop.push_back(lower[i].Reversed());
  builder.Add(shell, planeFace(gp_Pln(gp_Pnt(bottom[0]), gp_Dir(axis.Reversed())), loop));
  loop.clear();
  for (std::size_t i = 0; i < n; ++i) loop.push_back(upper[i]);
  builder.Add(shell, planeFace(gp_Pln(gp_Pnt(top[0]), gp_Dir(axis)), loop));
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t const j = (i + 1) % n;
    gp_XYZ const normal = (bottom[j] - bottom[i]).Crossed(top[i] - bottom[i]);
    if (normal.Modulus() <= std::numeric_limits<double>::min()) throw Standard_Failure("a prism's side");
    builder.Add(shell, planeFace(gp_Pln(gp_Pnt(bottom[i]), gp_Dir(normal)),
                                 {lower[i], sides[j], upper[i].Reversed(), sides[i].Reversed()}));
  }
  shell.Closed(true);
  TopoDS_Solid solid;
  builder.MakeSolid(solid);
  builder.Add(solid, shell);
  return solid;
}

/// The prism cut down to the arguments' span along its axis, where a cap
/// reaches beyond a face of theirs across the axis; none where neither does.
std::optional<TopoDS_Shape> withinArguments(Prism const& prism, ArgumentPlanes const& planes, double tolerance) {
  double low = std::numeric_limits<double>::infinity(), high = -low;
  for (auto const& corner : planes.corners) {
    double const height = prism.axis.Dot(corner);
    low = std::min(low, height);
    high = std::max(high, height);
  }
  double bottom = prism.axis.Dot(average(prism.bottom)), top = prism.axis.Dot(average(prism.top));
  bool moved = false;
  if (top > high + tolerance && faceAt(planes, prism.axis, high, tolerance)) top = high, moved = true;
  if (bottom < low - tolerance && faceAt(planes, prism.axis, low, tolerance)) bottom = low, moved = true;
  if (!moved || !(top - bottom > tolerance)) return std::nullopt;
  return prismSolid(capAt(prism, bottom), capAt(prism, top), prism.axis);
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

}  // namespace

std::vector<TopoDS_Shape> mergedPrisms(std::vector<TopoDS_Shape> const& tools, double tolerance) {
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
    std::vector<TopoDS_Shape> result;
    for (std::size_t i = 0; i < tools.size(); ++i) {
      if (rootOf(parent, i) != i) continue;
      if (pieces[i] < 2) {
        result.push_back(tools[i]);
        continue;
      }
      Prism const& piece = *prisms[chosen[i]];
      result.push_back(prismSolid(capAt(piece, low[i]), capAt(piece, high[i]), piece.axis));
    }
    return result;
  } catch (Standard_Failure const&) {
    return {};
  }
}

std::vector<TopoDS_Shape> prismsWithinArguments(std::vector<TopoDS_Shape> const& arguments,
                                                std::vector<TopoDS_Shape> const& tools, double tolerance) {
  try {
    std::optional<std::optional<ArgumentPlanes>> planes;
    std::vector<TopoDS_Shape> result = tools;
    bool any = false;
    for (auto& tool : result)
      for (auto const& prism : prismsOf(tool, tolerance)) {
        if (!planes) planes = argumentPlanes(arguments);
        if (!*planes) return {};
        if (auto const within = withinArguments(prism, **planes, tolerance)) {
          tool = *within;
          any = true;
          break;
        }
      }
    if (!any) return {};
    return result;
  } catch (Standard_Failure const&) {
    return {};
  }
}

}  // namespace zol::kx::geometrykernel
