// Solids of a result placed inside one another (SolidsInside.h).

#include "GeometryKernel/SolidsInside.h"

#include <cstddef>
#include <optional>
#include <vector>

#include <gp_XY.hxx>
#include <gp_XYZ.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>

#include "GeometryKernel/BooleanDeadline.h"
#include "GeometryKernel/FlatSolids.h"

namespace zol::kx::geometrykernel {

namespace {

/// Whether the segment from `p` to `q` crosses the face: its ends lie on
/// either side of the face's plane farther than `depth`, and it passes the
/// plane inside the face deeper than `depth` from its edges.
bool crossesFace(gp_XYZ const& p, gp_XYZ const& q, FlatFace const& face, double depth) {
  double const hp = (p - face.origin).Dot(face.normal), hq = (q - face.origin).Dot(face.normal);
  if (!((hp > depth && hq < -depth) || (hp < -depth && hq > depth))) return false;
  auto const inside = face.holds(face.inPlane(p + hp / (hp - hq) * (q - p)), depth);
  return inside && *inside;
}

/// Whether an edge of `one` crosses a face of `other` (crossesFace).
bool edgeCrossesFace(FlatSolid const& one, FlatSolid const& other, double depth) {
  for (FlatFace const& face : one.faces())
    for (auto const& loop : face.loops)
      for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
        gp_XYZ const p = face.at(loop[i]), q = face.at(loop[(i + 1) % n]);
        for (FlatFace const& against : other.faces()) {
          walkStep();
          if (crossesFace(p, q, against, depth)) return true;
        }
      }
  return false;
}

}  // namespace

std::optional<bool> liesInside(FlatSolid const& inner, FlatSolid const& outer, double depth, std::size_t& work,
                               std::size_t most) {
  std::size_t innerCorners = 0, outerCorners = 0;
  for (FlatFace const& face : inner.faces())
    for (auto const& loop : face.loops) innerCorners += loop.size();
  for (FlatFace const& face : outer.faces())
    for (auto const& loop : face.loops) outerCorners += loop.size();
  work += (innerCorners + 1) * outer.faces().size() + outerCorners * inner.faces().size();
  if (work > most) return std::nullopt;
  for (FlatFace const& face : inner.faces())
    for (auto const& loop : face.loops)
      for (gp_XY const& corner : loop) {
        walkStep();
        auto const place = outer.place(face.at(corner), depth);
        if (!place) return std::nullopt;
        if (*place == FlatSolid::Place::outside) return false;
      }
  // Its corners on the boundary of `outer` and no edge crossing leave its
  // inside either inside `outer` or wholly out of it, in a void of `outer`
  // (a part filling its holder's cavity, its corners on the cavity's
  // faces): points deep inside it tell which. One point alone may be
  // placed wrong by a ray passing by an edge of the cavity (off it by more
  // than a tie, less than the faces' rounding): left out on that, the part
  // was lost. So it lies inside only where points of different faces,
  // each placed along rays of its own, agree that it does; one placed
  // outside, or on the boundary of `outer` (a face of it through the
  // part), tells that it does not.
  constexpr std::size_t agreeing = 3;
  // Where along its chord each point lies, point after point, so that the
  // chords of a box, which meet at its middle, give points apart.
  constexpr double along[] = {0.5, 1.0 / 3.0, 2.0 / 3.0};
  std::size_t placed = 0, inside = 0;
  for (FlatFace const& face : inner.faces()) {
    work += 3 * inner.faces().size() + outer.faces().size();
    if (work > most) return std::nullopt;
    walkStep();
    auto const from = face.pointInside();
    if (!from) continue;
    gp_XYZ const into = face.normal.Reversed();
    auto const length = inner.firstHit(*from, into, depth);
    if (!length) continue;
    gp_XYZ point = *from + along[placed % std::size(along)] * *length * into;
    if (!inner.holdsDeep(point, depth)) {
      point = *from + 0.5 * *length * into;
      if (!inner.holdsDeep(point, depth)) continue;
    }
    auto const place = outer.place(point, depth, nullptr, placed++);
    if (!place) continue;
    if (*place == FlatSolid::Place::outside) return false;
    if (*place == FlatSolid::Place::boundary) return std::nullopt;
    if (++inside == agreeing) break;
  }
  if (inside < agreeing) return std::nullopt;
  return !edgeCrossesFace(inner, outer, depth) && !edgeCrossesFace(outer, inner, depth);
}

bool solidInsideAnother(std::vector<ClassifiedSolid> const& solids, double depth) {
  std::vector<ClassifiedSolid const*> flat;
  for (auto const& solid : solids)
    if (solid.flat) flat.push_back(&solid);
  if (flat.size() < 2) return false;
  std::size_t work = 0;
  return anyPairOverlapping(flat, [&](std::size_t i, std::size_t j) {
    // Inside, its box lies within the other's: parts that merely touch
    // (a door's leaf beside its frame) are most often told by that alone.
    FlatBox const& outer = flat[j]->box;
    if (!outer.holds(flat[i]->box.low, depth) || !outer.holds(flat[i]->box.high, depth)) return false;
    auto const inside = liesInside(*flat[i]->flat, *flat[j]->flat, depth, work, mostSharingWork);
    return inside && *inside;
  });
}

bool holdsSeveralSolids(TopoDS_Shape const& shape) {
  // Asked of every result: a walk that stops at the second solid and sets up
  // no explorer (whose stack it allocates).
  int solids = 0;
  auto const walk = [&](auto const& self, TopoDS_Shape const& part) -> bool {
    if (part.ShapeType() == TopAbs_SOLID) return ++solids > 1;
    // A simpler part holds none.
    if (part.ShapeType() > TopAbs_SOLID) return false;
    for (TopoDS_Iterator child(part); child.More(); child.Next())
      if (self(self, child.Value())) return true;
    return false;
  };
  return !shape.IsNull() && walk(walk, shape);
}

}  // namespace zol::kx::geometrykernel
