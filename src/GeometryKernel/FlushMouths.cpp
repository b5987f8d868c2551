// The mouths and skins of a cut found and looked at (FlushMouths.h).

#include "GeometryKernel/FlushMouths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <gp_Dir.hxx>
#include <gp_Lin.hxx>
#include <gp_Pnt.hxx>
#include <gp_XY.hxx>
#include <gp_XYZ.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>

#include "GeometryKernel/CutOperands.h"
#include "GeometryKernel/FlatSolids.h"

namespace zol::kx::geometrykernel {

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



/// An axis-aligned rectangle of a plane's coordinates.
struct FlatBox2 {
  gp_XY low{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  gp_XY high{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  bool valid() const { return low.X() <= high.X() && low.Y() <= high.Y(); }
  void add(gp_XY const& p) {
    low.SetCoord(std::min(low.X(), p.X()), std::min(low.Y(), p.Y()));
    high.SetCoord(std::max(high.X(), p.X()), std::max(high.Y(), p.Y()));
  }
  FlatBox2 met(FlatBox2 const& other) const {
    FlatBox2 both;
    both.low.SetCoord(std::max(low.X(), other.low.X()), std::max(low.Y(), other.low.Y()));
    both.high.SetCoord(std::min(high.X(), other.high.X()), std::min(high.Y(), other.high.Y()));
    return both;
  }
  bool holds(gp_XY const& p, double margin) const {
    return p.X() >= low.X() - margin && p.X() <= high.X() + margin && p.Y() >= low.Y() - margin &&
           p.Y() <= high.Y() + margin;
  }
  double width() const { return high.X() - low.X(); }
  double height() const { return high.Y() - low.Y(); }
  double diagonal() const { return valid() ? (high - low).Modulus() : 0.0; }
};

/// How far the corners given spread across the line `face` and `other`
/// meet along, within face's plane.
double spreadAcross(FlatFace const& face, FlatFace const& other, std::vector<gp_XYZ> const& corners) {
  gp_XYZ const axis = face.normal.Crossed(other.normal);
  double const sine = axis.Modulus();
  if (!(sine > 0.0) || corners.empty()) return 0.0;
  gp_XYZ const across = axis.Crossed(face.normal) / sine;
  double low = std::numeric_limits<double>::infinity(), high = -low;
  for (gp_XYZ const& p : corners) {
    double const at = (p - face.origin).Dot(across);
    low = std::min(low, at), high = std::max(high, at);
  }
  return high - low;
}

/// How far the tilt of `face` to `other` carries it off a plane parallel to
/// other's across the corners given: the sine of their angle times the
/// corners' spread across the line the two planes turn about.
double tiltCarried(FlatFace const& face, FlatFace const& other, std::vector<gp_XYZ> const& corners) {
  return face.normal.Crossed(other.normal).Modulus() * spreadAcross(face, other, corners);
}

/// The cosine below which two faces of one solid are taken as meant square
/// to each other: 0.06 degrees off a right angle, which a model draws on
/// purpose hardly ever and a grid of 1e-4 gives a side 0.1 m wide.
inline constexpr double squareCosine = 1e-3;

/// The corners of a face's outer loop in space.
std::vector<gp_XYZ> outerCorners(FlatFace const& face) {
  std::vector<gp_XYZ> corners;
  std::size_t const outer = face.outerLoop();
  if (outer < face.loops.size())
    for (gp_XY const& p : face.loops[outer]) corners.push_back(face.at(p));
  return corners;
}

/// A solid's own rounding: how far its corners lie off where they are meant,
/// as its faces show it: four times the most any corner lies off its face's
/// plane (the bend a plane fitted to four rounded corners leaves, half of
/// it and less), or how far the turn of two of its 24 largest faces meant
/// parallel or square to each other carries across the narrower of them,
/// whichever is larger, at most `cap`; none for a solid of the kernel's
/// making, turned or not.
double solidRounding(FlatSolid const& solid, double cap) {
  double offPlane = 0.0;
  for (auto const& face : solid.faces()) offPlane = std::max(offPlane, face.offPlane);
  // The largest faces' planes meant parallel (a box's opposite sides, or
  // pieces of one side), turned to each other: a model's turn turns a
  // solid whole and leaves them so, a grid rounding each corner its own
  // way turns each its own way, as far as a corner's rounding across it.
  constexpr std::size_t largest = 24;
  std::vector<FlatFace const*> faces;
  faces.reserve(solid.faces().size());
  for (auto const& face : solid.faces()) faces.push_back(&face);
  if (faces.size() > largest) {
    std::nth_element(faces.begin(), faces.begin() + largest, faces.end(),
                     [](FlatFace const* a, FlatFace const* b) { return a->area > b->area; });
    faces.resize(largest);
  }
  std::vector<std::vector<gp_XYZ>> corners(faces.size());
  for (std::size_t i = 0; i < faces.size(); ++i) corners[i] = outerCorners(*faces[i]);
  double turned = 0.0;
  for (std::size_t i = 0; i < faces.size(); ++i)
    for (std::size_t j = i + 1; j < faces.size(); ++j) {
      double const cosine = std::abs(faces[i]->normal.Dot(faces[j]->normal));
      if (cosine < parallelCosine && cosine > squareCosine) continue;
      // Across the narrower of the two: a side 0.15 wide rounded turns
      // farther than a face 6 m wide beside it, by as far at its edges.
      double const spread = std::min(spreadAcross(*faces[i], *faces[j], corners[i]),
                                     spreadAcross(*faces[j], *faces[i], corners[j]));
      if (cosine >= parallelCosine)
        turned = std::max(turned, faces[i]->normal.Crossed(faces[j]->normal).Modulus() * spread);
      else if (cosine <= squareCosine)
        // Meant square to each other (a box rounded so that it stays a
        // parallelepiped keeps its opposite sides parallel, not its
        // corners square): how far the rest of the right angle carries.
        turned = std::max(turned, cosine * spread);
    }
  return std::min(cap, std::max(4.0 * offPlane, turned));
}

/// The rectangle about a face's outer loop in another face's plane
/// coordinates.
FlatBox2 loopBoxIn(FlatFace const& face, FlatFace const& plane) {
  FlatBox2 box;
  std::size_t const outer = face.outerLoop();
  if (outer >= face.loops.size()) return box;
  for (gp_XY const& p : face.loops[outer]) box.add(&face == &plane ? p : plane.inPlane(face.at(p)));
  return box;
}

/// How far the part of `argument` that `tool` overlaps reaches across it:
/// the diagonal of where the rectangles about their outer loops meet, in
/// the argument's plane; the tool face's own where they do not.
double overlapExtent(FlatFace const& tool, FlatFace const& argument) {
  FlatBox2 const a = loopBoxIn(argument, argument), t = loopBoxIn(tool, argument);
  FlatBox2 const both = a.met(t);
  return both.valid() ? both.diagonal() : t.diagonal();
}

/// The corners of where the rectangles about the two faces' outer loops
/// meet, in space on the argument's plane; the tool face's own corners
/// where they do not.
std::vector<gp_XYZ> overlapCorners(FlatFace const& tool, FlatFace const& argument) {
  FlatBox2 const a = loopBoxIn(argument, argument), t = loopBoxIn(tool, argument);
  FlatBox2 const both = a.met(t);
  if (!both.valid()) return outerCorners(tool);
  return {argument.at(both.low), argument.at({both.high.X(), both.low.Y()}), argument.at(both.high),
          argument.at({both.low.X(), both.high.Y()})};
}

/// The part of an argument's face a tool's face overlaps, as a skin between
/// them is looked at: the rectangle where theirs meet in the argument's
/// plane, and the two faces' loops there.
struct SkinRows {
  FlatBox2 box;
  std::vector<std::vector<gp_XY>> loops;
  double side = 0.0;

  /// About how many points rows `spacing` apart give.
  double count(double spacing) const {
    if (!(spacing > 0.0)) return 0.0;
    double along = 0.0;
    for (auto const& loop : loops)
      for (std::size_t i = 0, n = loop.size(); i < n; ++i) along += (loop[(i + 1) % n] - loop[i]).Modulus();
    return (std::floor(box.width() / spacing) + 2.0) * (std::floor(box.height() / spacing) + 2.0) +
           2.0 * along / spacing + 6.0 * static_cast<double>(loops.size()) * 4.0;
  }

  /// The points, on the argument's plane: rows `spacing` apart across the
  /// rectangle `inset` in from its sides; along each edge of the loops
  /// every `spacing`, `inset` off it either way; and about each corner,
  /// `inset` off it along the rectangle's diagonals. Those outside either
  /// face are left for the caller to pass over.
  void points(FlatFace const& argument, double spacing, double inset, std::vector<gp_XYZ>& out) const {
    if (!box.valid() || !(spacing > 0.0)) return;
    auto const rowsAlong = [&](double low, double high) {
      std::vector<double> at;
      double const from = low + inset, to = high - inset;
      if (!(to > from)) {
        at.push_back(0.5 * (low + high));
        return at;
      }
      std::size_t const n = static_cast<std::size_t>(std::ceil((to - from) / spacing));
      for (std::size_t i = 0; i <= n; ++i) at.push_back(from + (to - from) * static_cast<double>(i) / static_cast<double>(n));
      return at;
    };
    for (double const u : rowsAlong(box.low.X(), box.high.X()))
      for (double const v : rowsAlong(box.low.Y(), box.high.Y())) out.push_back(argument.at({u, v}));
    for (auto const& loop : loops)
      for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
        gp_XY const a = loop[i], b = loop[(i + 1) % n];
        gp_XY const along = b - a;
        double const length = along.Modulus();
        for (double const du : {-inset, inset})
          for (double const dv : {-inset, inset}) out.push_back(argument.at(a + gp_XY(du, dv)));
        if (!(length > 2.0 * inset)) continue;
        gp_XY const unit = along / length, off(-unit.Y() * inset, unit.X() * inset);
        std::size_t const steps = static_cast<std::size_t>(std::ceil((length - 2.0 * inset) / spacing));
        for (std::size_t j = 0; j <= steps; ++j) {
          gp_XY const p = a + unit * (inset + (length - 2.0 * inset) * static_cast<double>(j) / static_cast<double>(steps));
          if (!box.holds(p, inset)) continue;
          out.push_back(argument.at(p + off));
          out.push_back(argument.at(p - off));
        }
      }
  }
};

SkinRows skinRows(FlatFace const& tool, FlatFace const& argument) {
  SkinRows rows;
  FlatBox2 const a = loopBoxIn(argument, argument), t = loopBoxIn(tool, argument);
  rows.box = a.met(t);
  if (!rows.box.valid()) return rows;
  rows.side = std::max(rows.box.width(), rows.box.height());
  for (auto const& loop : tool.loops) {
    std::vector<gp_XY>& in = rows.loops.emplace_back();
    for (gp_XY const& p : loop) in.push_back(argument.inPlane(tool.at(p)));
  }
  // The argument's loops where they cross the overlap (a door's foot whose
  // sides lie along the wall's faces).
  for (auto const& loop : argument.loops) {
    FlatBox2 around;
    for (gp_XY const& p : loop) around.add(p);
    if (around.met(rows.box).valid()) rows.loops.push_back(loop);
  }
  return rows;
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
                        double rounding, double cap, double tolerance) {
  FlushMouths mouths;
  mouths.rounding = rounding;
  mouths.reach = 1e-3 * rounding;
  mouths.toolRounding.assign(tools.size(), rounding);
  struct Near {
    FlatFace const* face;
    ClassifiedSolid const* solid;
    bool tool;
    std::size_t operand;
    /// Its solid's index in `owns`.
    std::size_t of;
  };
  std::vector<Near> near;
  std::vector<FlatBox> toolBoxes;
  // Each solid's own rounding (solidRounding), read once one of its faces
  // is paired.
  std::vector<std::pair<FlatSolid const*, std::optional<double>>> owns;
  for (std::size_t t = 0; t < tools.size(); ++t)
    for (auto const& solid : tools[t].solids)
      if (solid.flat) {
        toolBoxes.push_back(solid.box);
        owns.push_back({&*solid.flat, std::nullopt});
        for (auto const& face : solid.flat->faces()) near.push_back({&face, &solid, true, t, owns.size() - 1});
      }
  if (near.empty()) return mouths;
  for (std::size_t a = 0; a < arguments.size(); ++a)
    for (auto const& solid : arguments[a].solids)
      if (solid.flat) {
        bool any = false;
        for (auto const& face : solid.flat->faces())
          if (std::any_of(toolBoxes.begin(), toolBoxes.end(),
                          [&](FlatBox const& box) { return box.overlaps(face.box, cap); })) {
            if (!any) owns.push_back({&*solid.flat, std::nullopt});
            any = true;
            near.push_back({&face, &solid, false, a, owns.size() - 1});
          }
      }
  auto const own = [&](Near const& n) {
    auto& [solid, found] = owns[n.of];
    if (!found) found = solidRounding(*solid, cap);
    return *found;
  };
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
      // A pair's own rounding: how far its two solids' corners may lie off
      // where they are meant (four of their own roundings: two faces meant
      // on one plane, each rounded, lie up to twice a corner's rounding
      // apart, which their fitted planes understate by half and more: a
      // rounded box's corners may move a face whole, which bends it none),
      // or how far the two faces' turn to each other carries one off the
      // other across their own overlap, whichever is larger. Faces of a mesh
      // or polygons each rounded lie turned to each other where their own
      // corners lie on their planes (a rounded plan's vertical sides are
      // planes exactly), and the grid moves corners alike along every
      // axis, so where the planes' tilt is small by chance, the turn of the
      // outlines' long edges meant to run alike within the planes shows it
      // as well. Neither the larger face's whole extent (a wall's back 8 m
      // long beside a niche's 1 m) nor another pair's turn: a tool turned a
      // little by the model leaves a skin thicker than its own turn carries
      // across its own face, which a right cut keeps.
      double const tilt = tiltCarried(*tool.face, *argument.face, overlapCorners(*tool.face, *argument.face));
      double const turn = edgesTurn(edges(i), edges(j)) * overlapExtent(*tool.face, *argument.face);
      double const solids = 2.0 * std::max(own(tool), own(argument));
      pairs.push_back({&tool, &argument, std::min(tool.face->area, argument.face->area),
                       std::min(cap, std::max({4.0 * tolerance, solids, tilt, turn}))});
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
  // The pairs whose tool's face lies inside the argument's farther than the
  // pair's rounding and within the cap at a point looked through, and at
  // none within the rounding: a skin the model holds between them, looked
  // at whole below.
  std::vector<std::size_t> skinPairs;
  auto const look = [&](std::size_t k, double within) {
    FlatFace const &tool = *pairs[k].tool->face, &argument = *pairs[k].argument->face;
    double const edge = 8.0 * within, step = 2.0 * within, margin = 0.25 * within;
    points.clear();
    mouthPoints(tool, points);
    mouthPoints(argument, points);
    bool skin = false;
    for (gp_XYZ const& point : points) {
      if (found[k].size() >= mostMouthSegments) break;
      gp_XY const uv = argument.inPlane(point);
      gp_XYZ const at = argument.at(uv);
      double const apart = (at - tool.origin).Dot(tool.normal);
      if (std::abs(apart) > within) {
        // The tool's face inside the argument's (at lies outside the tool).
        if (apart <= cap) skin = true;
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
    if (found[k].empty()) {
      if (skin) skinPairs.push_back(k);
      return;
    }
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
  // The first point of each pair before the second of any: every mouth
  // looked through once (up to mostMouths of them), the rest of the
  // segments shared out after.
  std::size_t const most = std::max(mostMouthSegments, std::min<std::size_t>(
                                                           mostMouths, static_cast<std::size_t>(std::count_if(
                                                                           found.begin(), found.end(),
                                                                           [](auto const& f) { return !f.empty(); }))));
  takeInTurn(found, most, mouths.segments);
  if (skinPairs.empty()) return mouths;
  // Each skin looked at whole: rows across the part of the argument's face
  // the tool's overlaps, and along every edge of either and about every
  // corner, each point moved in from the edges by a few roundings. Rows at
  // a sixteenth of the skin's larger side, coarser alike for all where the
  // cut's skins would take more than mostSkinPoints: so a skin opened at an
  // edge strip, a corner or its middle wider than the spacing is seen.
  std::vector<SkinRows> rows;
  rows.reserve(skinPairs.size());
  double wanted = 0.0;
  for (std::size_t const k : skinPairs) {
    rows.push_back(skinRows(*pairs[k].tool->face, *pairs[k].argument->face));
    wanted += rows.back().count(rows.back().side / 16.0);
  }
  double const coarser = wanted > static_cast<double>(mostSkinPoints)
                             ? std::sqrt(wanted / static_cast<double>(mostSkinPoints))
                             : 1.0;
  // Each curved tool's classifier, loaded once for all the skins' points.
  std::vector<std::unique_ptr<BRepClass3d_SolidClassifier>> classifiers;
  for (std::size_t s = 0; s < skinPairs.size(); ++s) {
    std::size_t const k = skinPairs[s];
    FlatFace const &tool = *pairs[k].tool->face, &argument = *pairs[k].argument->face;
    double const within = pairs[k].rounding;
    double const inset = std::max(8.0 * within, 0.5 * cap);
    points.clear();
    rows[s].points(argument, coarser * rows[s].side / 16.0, inset, points);
    for (gp_XYZ const& at : points) {
      double const apart = (at - tool.origin).Dot(tool.normal);
      if (!(apart > within && apart <= cap)) continue;
      if (tool.holds(tool.inPlane(at), 0.5 * inset) != true ||
          argument.holds(argument.inPlane(at), 0.5 * inset) != true)
        continue;
      gp_XYZ const middle = at - 0.5 * apart * argument.normal;
      double const depth = 0.25 * apart;
      // A part of the skin another tool takes (a window through a niche's
      // back), curved or not, is no skin the result keeps; one whose place
      // in a curved tool cannot be told is taken as taken.
      std::size_t curvedIndex = 0;
      bool const taken = std::any_of(tools.begin(), tools.end(), [&](OperandSolids const& operand) {
        return std::any_of(operand.solids.begin(), operand.solids.end(), [&](ClassifiedSolid const& solid) {
          std::size_t const index = solid.flat ? 0 : curvedIndex++;
          if (solid.box.valid() && !solid.box.holds(middle, depth)) return false;
          if (solid.flat) return solid.flat->place(middle, depth) != FlatSolid::Place::outside;
          if (index >= classifiers.size()) classifiers.resize(index + 1);
          auto const place = placeByClassifier(classifiers[index], solid.solid, middle, depth);
          return !place || *place != FlatSolid::Place::outside;
        });
      });
      if (!taken && placeIn(*pairs[k].argument->solid, middle, depth) == FlatSolid::Place::inside)
        mouths.skins.push_back({middle, apart, argument.normal});
    }
  }
  return mouths;
}

bool skinLost(TopoDS_Shape const& result, FlushMouths const& mouths, std::vector<ClassifiedSolid> const* solids) {
  if (mouths.skins.empty() || result.IsNull()) return false;
  std::vector<ClassifiedSolid> read;
  if (!solids) solids = &(read = classifiedSolids(result, true));
  // A result not bounded by planes (beside a round window): the kernel's
  // classifier misplaces points inside a skin a few tolerances thick, so a
  // skin is held there where a face of the result crosses the line through
  // its middle along its normal within three quarters of its thickness
  // (the faces bounding it, a half on either side); one opened leaves none.
  bool const curved = std::any_of(solids->begin(), solids->end(), [](ClassifiedSolid const& s) { return !s.flat; });
  std::optional<IntCurvesFace_ShapeIntersector> hits;
  for (FlushMouths::Skin const& skin : mouths.skins) {
    if (curved) {
      try {
        if (!hits) hits.emplace().Load(result, std::max(mouths.reach, Precision::Confusion()));
        gp_XYZ const from = skin.middle - 0.75 * skin.thickness * skin.normal;
        hits->Perform(gp_Lin(gp_Pnt(from), gp_Dir(skin.normal)), 0.0, 1.5 * skin.thickness);
        if (hits->IsDone() && hits->NbPnt() == 0) return true;
      } catch (Standard_Failure const&) {
      }
      continue;
    }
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

}  // namespace zol::kx::geometrykernel
