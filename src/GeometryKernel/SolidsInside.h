#pragma once
// Whether a solid of a cut's result lies inside another, sharing material
// with it (solidInsideAnother): a part held inside its holder left whole
// inside it counts twice; the cut's gate reports it as a solid inside
// another. The look at two solids bounded by planes (liesInside) serves the
// cut of solids one at a time too, which leaves out a solid another holds.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "GeometryKernel/BooleanDeadline.h"
#include "GeometryKernel/FlatSolids.h"

namespace zol::kx::geometrykernel {

/// Whether solid `inner` lies inside solid `outer`, touching its boundary
/// or not, both bounded by planes: no corner of it outside `outer` farther
/// than `depth`, no edge of either crossing a face of the other (a part
/// resting on its holder's floor), and points deep inside it inside
/// `outer`, so that the two share material. `work` is raised by the edges
/// times the faces looked at; none where it would pass `most`, or where too
/// few points deep inside it are placed, or they disagree.
std::optional<bool> liesInside(FlatSolid const& inner, FlatSolid const& outer, double depth, std::size_t& work,
                               std::size_t most);

/// Beyond this many points and edges times the faces looked at, which
/// solids share material is not told.
inline constexpr std::size_t mostSharingWork = 4'000'000;

/// Calls `visit` with each pair of `solids` (their indices; each one solid
/// bounded by planes) whose boxes overlap, either way round, met sweeping
/// along x, until it answers true; answers whether it did.
template <typename Visit>
bool anyPairOverlapping(std::vector<ClassifiedSolid const*> const& solids, Visit const& visit) {
  std::vector<std::size_t> along(solids.size());
  for (std::size_t i = 0; i < along.size(); ++i) along[i] = i;
  auto const lowOf = [&](std::size_t i) { return solids[i]->box.low.X(); };
  std::sort(along.begin(), along.end(), [&](std::size_t a, std::size_t b) { return lowOf(a) < lowOf(b); });
  for (std::size_t a = 0; a < along.size(); ++a)
    for (std::size_t b = a + 1; b < along.size() && lowOf(along[b]) <= solids[along[a]]->box.high.X(); ++b) {
      walkStep();
      if (visit(along[a], along[b]) || visit(along[b], along[a])) return true;
    }
  return false;
}

/// Whether a solid of a result lies inside another, sharing material with
/// it (liesInside): a part held inside its holder that the
/// kernel left whole inside it, rather than as its void (a box on its
/// holder's floor, cut with it), counts twice. Solids that cross each
/// other's surface are not looked for: a part crossing another's keeps
/// what they share, as the cut of the whole gives it.
bool solidInsideAnother(std::vector<ClassifiedSolid> const& solids, double depth);

/// Whether a shape holds more than one solid.
bool holdsSeveralSolids(TopoDS_Shape const& shape);

}  // namespace zol::kx::geometrykernel
