// The mouths and skins of a cut found and looked at (FlushMouths.h).

#include "GeometryKernel/FlushMouths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include <gp_Dir.hxx>
#include <gp_Lin.hxx>
#include <gp_Pnt.hxx>
#include <gp_XY.hxx>
#include <gp_XYZ.hxx>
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

}  // namespace zol::kx::geometrykernel
