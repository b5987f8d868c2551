#pragma once
// Which regions of space the faces of a mesh bound: about each edge the faces
// are taken in the order they turn about it, each pair of neighbours bounding
// a wedge of one region, and each face is paired across its edges with the
// faces that bound the same region. The faces so joined are the groups that
// become shells, each face turned to face as its group; and which closed
// group holds which.

#include <cstdint>
#include <vector>

#include "GeometryKernel/JoinerMesh.h"

namespace zol::kx::geometrykernel::joining {

/// The faces joined through the edges they are paired across.
struct Group {
  std::vector<std::uint32_t> faces;
  bool closed = true;
  /// Closed, but enclosing no more than its area times the tolerance: a
  /// flat mesh seen from both sides, or a part thinner than the tolerance.
  bool flat = false;
  double volume = 0.0;  // enclosed by the faces as turned; positive when they face outwards
  bool givenOutwards = true;  // whether most of its area was given facing outwards
  bool cavity = false;        // the surface of a cavity: a void of its holder or nothing
  /// Whether more of its area was given one way than the other: a filling
  /// given each way round with its cavity faces as that cavity's holder.
  bool facingKnown = true;
  std::uint32_t twin = none;  // a group on the other side of its faces (a cavity it fills)
  Point low, high;      // the box of its corners
};

/// Faces joined through the edges exactly two of them run along (in
/// `patchOf`, each face's patch), and for the faces of a patch that closes
/// and encloses a volume the side its material lies on: +1 along the face's
/// normal as given, -1 against it, 0 where not known.
std::vector<std::int8_t> closedPatchMaterial(Mesh const& mesh, std::vector<std::uint32_t>& patchOf);

/// Pairs each face with its neighbours about its edges across the regions
/// of space they bound, whatever the winding of the faces: the surfaces
/// that enclose a volume become the parts, a face bounding parts on both
/// sides is a face of each (a copy added for the second), and the faces
/// that bound nothing are paired where two of them alone meet. The faces
/// of `asGiven` (each face's closed surface as given, none for the others;
/// empty for none) stay out of the regions, each surface paired within
/// itself. True where a face was given more often than the parts it bounds
/// need (a repeat, for the caller to report).
bool pairFaces(Mesh& mesh, std::vector<std::uint32_t> const& asGiven = {});

/// The closed surfaces the polygons give as they are: faces joined through
/// the edges exactly two of them run along, which run along every edge of
/// theirs exactly twice, opposite ways, and enclose a volume. Each face's
/// surface; none for faces of no such surface. Read before `pairFaces`.
std::vector<std::uint32_t> closedAsGiven(Mesh const& mesh);
/// The same, with the side of each face of such a surface its material lies
/// on: +1 along its normal as given, -1 against it, 0 for faces of none.
std::vector<std::uint32_t> closedAsGiven(Mesh const& mesh, std::vector<std::int8_t>& materialAlong);

/// Whether the rule of regions left a closed surface as given unsettled:
/// some of its faces in an open group, or in one closed group with the faces
/// of another such surface (parts crossing where they share edges), or
/// sharing an edge with an open group whose faces close on themselves (a
/// part crossing into another lets the other's region run out through it).
/// Those surfaces are added to `asGiven` (sized to the faces given where
/// empty), to be solids of their own as given.
bool takeUnsettledAsGiven(Mesh const& mesh, std::vector<std::uint32_t> const& surface, std::vector<Group> const& groups,
                          std::vector<std::uint32_t>& asGiven);

/// Undoes `pairFaces`: the `count` faces given, unpaired, without copies.
void unpairFaces(Mesh& mesh, std::size_t count);

/// Reports the open groups whose faces close on themselves (every edge of
/// theirs run along by two polygons or more): a part lost, or one that
/// encloses no volume beyond the tolerance.
void reportLostPolygons(Mesh const& mesh, std::size_t count, std::vector<Group> const& groups);

/// The groups, measured, with the way each face is turned to face as its group.
std::vector<Group> joinGroups(Mesh const& mesh, std::vector<bool>& turned);

/// For each closed group, the smallest closed group that holds it wholly,
/// its surface crossing none of the holder's; none for the others.
std::vector<std::uint32_t> holders(Mesh const& mesh, std::vector<Group> const& groups,
                                   std::vector<bool> const& turned);

}  // namespace zol::kx::geometrykernel::joining
