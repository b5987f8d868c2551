#include "GeometryKernel/ThinParts.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <Precision.hxx>

#include "GeometryKernel/Boxes.h"
#include "GeometryKernel/FlatSolids.h"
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

/// A point of `over`'s plane that lies over `under` (inside its loops,
/// `reach` from its edges), projected from `over`'s point inside.
std::optional<gp_XYZ> pointOver(FlatFace const& over, FlatFace const& under, double reach) {
  auto const from = over.pointInside();
  if (!from) return std::nullopt;
  auto const inside = under.holds(under.inPlane(*from), reach);
  if (!inside || !*inside) return std::nullopt;
  return from;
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
    FlatFace const& a = *faces[i].face;
    FlatFace const& b = *faces[j].face;
    // Parallel planes: facing each other across a gap or a fin between two
    // tools, back to back across material, or the same way, an argument's
    // face and a tool's across the sliver the tool leaves.
    if (!(std::abs(a.normal.Dot(b.normal)) > parallelCosine)) return false;
    double const thickness = std::abs((b.origin - a.origin).Dot(a.normal));
    if (!(thickness > floor && thickness < thickest)) return false;
    auto from = pointOver(a, b, thickness);
    FlatFace const* on = &b;
    if (!from) {
      from = pointOver(b, a, thickness);
      on = &a;
    }
    if (!from) return false;
    // Half way from the point to the other face's plane.
    double const height = (*from - on->origin).Dot(on->normal);
    gp_XYZ const middle = *from - 0.5 * height * on->normal;
    double const margin = 0.25 * thickness;
    auto const inArgument = inAny(argumentSolids, middle, margin);
    auto const inTool = inAny(toolSolids, middle, margin);
    if (!inArgument || !inTool) return false;
    found.parts.push_back({middle, thickness, *inArgument && !*inTool});
    return false;
  });
  // One point for a part told from either face's side is enough; the order
  // the pairs are met in does not matter to what is told.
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
