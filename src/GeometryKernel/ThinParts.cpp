#include "GeometryKernel/ThinParts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <Precision.hxx>

#include "GeometryKernel/Boxes.h"
#include "GeometryKernel/FlatSolids.h"
#include "GeometryKernel/PlanePolygons.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::geometrykernel {

double thinPartFloor(double operandsTolerance) {
  return 8.0 * std::max({operandsTolerance, zol::math::Epsilon::current().point(), Precision::Confusion()});
}

namespace {

/// One face of an operand's solid, with what it belongs to.
struct FaceOf {
  FlatFace const* face;
  FlatBox box;  ///< the face's, widened by the thickest part looked for
  bool meets(FaceOf const& other) const { return box.overlaps(other.box, 0.0); }
};

/// The most two planes bounding a thin part are tilted apart (the sine of
/// their angle): a wedge tilted more is thin over a strip too narrow to
/// tell, and faces of small meshes meeting at an edge are not paired.
constexpr double mostTilt = 0.05;

/// The most corners of a face (or of the overlap of two) the points of a
/// part are spread from: more tell little more of a part between two faces
/// and cost as many looks.
constexpr std::size_t mostSpread = 16;

/// The most pairs of corners of two faces clipped against each other: the
/// clip costs one look per pair, and faces of more (a prism of thousands of
/// sides) are read by the points spread over each alone.
constexpr std::size_t mostClipped = 4096;

/// The outer loop of a face, walked so that it encloses to its left; empty
/// where it encloses nothing.
std::vector<gp_XY> outerLoop(FlatFace const& face) {
  std::size_t const outer = face.outerLoop();
  if (outer == face.loops.size()) return {};
  std::vector<gp_XY> loop = face.loops[outer];
  if (twiceArea(loop) < 0.0) std::reverse(loop.begin(), loop.end());
  return loop;
}

/// Whether a loop enclosing to its left is convex: no corner turns right
/// (by more than the rounding of its coordinates).
bool convex(std::vector<gp_XY> const& loop) {
  for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
    gp_XY const a = loop[(i + 1) % n] - loop[i], b = loop[(i + 2) % n] - loop[(i + 1) % n];
    if (a.Crossed(b) < -1e-9 * a.Modulus() * b.Modulus()) return false;
  }
  return true;
}

/// Points spread over a loop enclosing to its left: the centre of its
/// area and the centres of the triangles from it to each edge (of up to
/// mostSpread edges, evenly apart), so that a face split along one diagonal
/// and one split along the other, lying over each other, share some.
std::vector<gp_XY> spread(std::vector<gp_XY> const& loop) {
  std::vector<gp_XY> points;
  auto const found = areaCentre(loop);
  if (!found) return points;
  gp_XY const centre = *found;
  points.push_back(centre);
  std::size_t const n = loop.size(), step = (n + mostSpread - 1) / mostSpread;
  for (std::size_t i = 0; i < n; i += step) points.push_back((centre + loop[i] + loop[(i + 1) % n]) / 3.0);
  return points;
}

/// Points of `a`'s plane lying over both faces, inside each one's loops
/// `reach` from its edges: spread over the overlap of their outer loops
/// where both are convex and of few enough corners (so that faces
/// overlapping only along a strip are met there), else over each face
/// alone, and each kept where it lies inside both (their holes left out).
std::vector<gp_XYZ> pointsOverBoth(FlatFace const& a, FlatFace const& b, double reach) {
  std::vector<gp_XY> const aLoop = outerLoop(a);
  std::vector<gp_XY> bLoop = outerLoop(b);
  for (gp_XY& p : bLoop) p = a.inPlane(b.at(p));
  // b's loop seen from a's side encloses to its right where the two face
  // opposite ways.
  if (twiceArea(bLoop) < 0.0) std::reverse(bLoop.begin(), bLoop.end());
  std::vector<gp_XY> candidates;
  if (aLoop.size() >= 3 && bLoop.size() >= 3 && aLoop.size() * bLoop.size() <= mostClipped &&
      convex(aLoop) && convex(bLoop)) {
    candidates = spread(convexOverlap(bLoop, aLoop));
  } else {
    candidates = spread(aLoop);
    for (gp_XY const& p : spread(bLoop)) candidates.push_back(p);
  }
  std::vector<gp_XYZ> points;
  for (gp_XY const& uv : candidates) {
    gp_XYZ const point = a.at(uv);
    auto const inA = a.holds(uv, reach);
    auto const inB = b.holds(b.inPlane(point), reach);
    if (inA && *inA && inB && *inB) points.push_back(point);
  }
  return points;
}

/// Whether face `a` comes before face `b` in an order of their places
/// alone, so that a pair is read alike whichever way the tree hands it.
bool before(FlatFace const& a, FlatFace const& b) {
  for (int axis = 1; axis <= 3; ++axis) {
    if (a.box.low.Coord(axis) != b.box.low.Coord(axis)) return a.box.low.Coord(axis) < b.box.low.Coord(axis);
    if (a.box.high.Coord(axis) != b.box.high.Coord(axis)) return a.box.high.Coord(axis) < b.box.high.Coord(axis);
  }
  return false;
}

}  // namespace

ThinParts thinParts(std::vector<OperandSolids> const& arguments, std::vector<OperandSolids> const& tools,
                    double floor, double thickest) {
  ThinParts found;
  if (!(thickest > floor)) return found;
  std::vector<FlatSolid const*> argumentSolids, toolSolids;
  for (auto const& operand : arguments)
    for (auto const& solid : operand.solids)
      if (solid.flat) argumentSolids.push_back(&*solid.flat);
  for (auto const& operand : tools)
    for (auto const& solid : operand.solids)
      if (solid.flat) toolSolids.push_back(&*solid.flat);
  std::vector<FaceOf> faces;
  for (auto const* group : {&argumentSolids, &toolSolids})
    for (FlatSolid const* solid : *group)
      for (FlatFace const& face : solid->faces()) {
        FlatBox box = face.box;
        gp_XYZ const widen(thickest, thickest, thickest);
        box.low -= widen;
        box.high += widen;
        faces.push_back({&face, box});
      }
  if (faces.size() < 2) return found;
  std::vector<FlatBox> boxes;
  boxes.reserve(faces.size());
  for (auto const& face : faces) boxes.push_back(face.box);
  BoxTree<FlatBox> const tree(std::move(boxes));
  // Where a point lies against a group of solids: inside one deeper than
  // `margin`, outside them all farther, or none where it cannot be told.
  auto const inAny = [](std::vector<FlatSolid const*> const& solids, gp_XYZ const& point,
                        double margin) -> std::optional<bool> {
    bool inside = false;
    for (FlatSolid const* solid : solids) {
      if (!solid->box().holds(point, margin)) continue;
      auto const place = solid->place(point, margin);
      if (!place || *place == FlatSolid::Place::boundary) return std::nullopt;
      inside = inside || *place == FlatSolid::Place::inside;
    }
    return inside;
  };
  tree.anyPair([&](std::size_t i, std::size_t j) {
    FlatFace const* a = faces[i].face;
    FlatFace const* b = faces[j].face;
    if (before(*b, *a)) std::swap(a, b);
    // Parallel planes: facing each other across a gap or a fin between two
    // tools, back to back across material, or the same way, an argument's
    // face and a tool's across the sliver the tool leaves; or planes tilted
    // a little apart, bounding a wedge (a fin between two tools, one cut
    // aslant through a wall's depth).
    double const sine = a->normal.Crossed(b->normal).Modulus();
    bool const parallel = std::abs(a->normal.Dot(b->normal)) > parallelCosine;
    if (!parallel && !(sine < mostTilt)) return false;
    // How far b's corners lie off a's plane: the two bound a part only where
    // some lie farther than the floor and not all as far as the thickest
    // (a wedge runs from one to the other, however far the points chosen as
    // their planes' lie). Tilted planes are paired only where b's corners
    // lie off a's plane within twice the thickest of each other, so that
    // faces meeting at an edge (the sides of a solid) are not.
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (std::vector<gp_XY> const& loop : b->loops)
      for (gp_XY const& p : loop) {
        double const off = (b->at(p) - a->origin).Dot(a->normal);
        low = std::min(low, off);
        high = std::max(high, off);
      }
    if (!(low <= high)) return false;
    double const nearest = low <= 0.0 && high >= 0.0 ? 0.0 : std::min(std::abs(low), std::abs(high));
    double const farthest = std::max(std::abs(low), std::abs(high));
    if (!(farthest > floor && nearest < thickest)) return false;
    if (!parallel && !(high - low < 2.0 * thickest)) return false;
    double const apart = std::min(farthest, thickest);
    // Points spread over where the two lie over each other, each placed
    // half way to the other face's plane and told as thick as the faces
    // lie apart there: one point may lie over where the part is not (a
    // fin's tools reach past the wall) or on an edge of the operands.
    for (gp_XYZ const& from : pointsOverBoth(*a, *b, apart)) {
      double const height = (from - b->origin).Dot(b->normal);
      double const thickness = std::abs(height);
      if (!(thickness > floor && thickness < thickest)) continue;
      gp_XYZ const middle = from - 0.5 * height * b->normal;
      double const margin = 0.25 * thickness;
      auto const inArgument = inAny(argumentSolids, middle, margin);
      auto const inTool = inAny(toolSolids, middle, margin);
      if (!inArgument || !inTool) continue;
      found.parts.push_back({middle, thickness, *inArgument && !*inTool});
    }
    return false;
  });
  // The points of a pair are those of its faces' places, whichever way the
  // tree hands it; the order the pairs are met in does not matter to what
  // is told.
  return found;
}

bool thinPartLost(ThinParts const& thin, double thickest, TopoDS_Shape const& result,
                  std::vector<ClassifiedSolid> const* solids) {
  if (thin.parts.empty()) return false;
  bool const any = std::any_of(thin.parts.begin(), thin.parts.end(),
                               [&](ThinPart const& part) { return part.thickness < thickest; });
  if (!any) return false;
  std::vector<ClassifiedSolid> read;
  if (!solids) solids = &(read = classifiedSolids(result));
  for (ThinPart const& part : thin.parts) {
    if (!(part.thickness < thickest)) continue;
    double const margin = 0.25 * part.thickness;
    bool inside = false, undecided = false;
    for (ClassifiedSolid const& solid : *solids) {
      auto const place = placeIn(solid, part.point, margin);
      if (!place || *place == FlatSolid::Place::boundary) undecided = true;
      else if (*place == FlatSolid::Place::inside) inside = true;
    }
    if (part.kept ? (!inside && !undecided) : inside) return true;
  }
  return false;
}

}  // namespace zol::kx::geometrykernel
