#pragma once
// Tools of a cut that are prisms (a polygon swept straight along a vector,
// as openings are given), cut down along their axis to where the arguments
// lie. An opening modelled deeper than its wall crosses the wall's faces
// with every side edge, and the kernel pays for each such crossing with a
// search for touching points that costs it about as much as the rest of the
// cut (a round window of 128 sides through a wall: 0.9 of its time); a tool
// whose caps lie on the wall's faces meets them in faces lying on faces,
// which the kernel resolves in a fraction of that. The cut is the same: the
// arguments lie wholly between the planes the caps are moved to. Tools
// that are pieces of one prism (an opening given as two prisms of one
// polygon meeting inside the wall) are merged into it, so that the kernel
// cuts one opening rather than splitting each piece's cap of many sides by
// the other's.

#include <cstddef>
#include <optional>
#include <vector>

#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Shape.hxx>

namespace zol::kx::geometrykernel {

/// The tools with each prism among them of eight sides or more (one solid
/// of one shell: two caps of n corners, one the other moved along the prism's vector, and n
/// quadrilateral sides, every face a plane, every edge a line) that reaches
/// beyond the arguments along its axis cut down to them: each cap beyond
/// them moved, along the prism's vector, into the plane of the arguments'
/// face farthest out along the axis (a face of theirs lying in the plane
/// across the axis through their extreme corner, within `tolerance`); a cap
/// is left where no face lies so, or where it lies within the arguments'
/// span. Only where every face of the arguments is a plane bounded by
/// straight edges, so that their corners bound them. Every face of a prism
/// made holds its edges' curves on its plane, and its edges and corners
/// tolerances that cover how far they lie off it (the sides of a prism of
/// rounded corners are not quite planes): the kernel's checker accepts the
/// prism as made. Where `sides` is given, it is set to a compound of the
/// faces of each tool cut down that lie on the prism it was cut from (null
/// for a tool kept as given): its side faces, each on a side of that prism
/// within the span of the side, and a cap left where the prism's cap lay
/// (a blind window's, whose bottom the wall keeps), so that a face of a cut
/// by it, which keeps the surface of the face it was split from, lies on
/// that prism's boundary. (Its faces are made on planes of their own: made
/// on the given prism's planes, the kernel's cut of a gable wall by its
/// round window cost a seventh more.) Empty where no tool changes.
std::vector<TopoDS_Shape> prismsWithinArguments(std::vector<TopoDS_Shape> const& arguments,
                                                std::vector<TopoDS_Shape> const& tools, double tolerance,
                                                std::vector<TopoDS_Shape>* sides = nullptr);

/// The tools with the prisms among them (as above, of eight sides or more)
/// that are pieces of one prism merged into it: two pieces are of one where
/// the caps of each, moved along the other's side edges into the plane of
/// its cap, are that cap corner for corner within `tolerance`, and their
/// spans along the axis meet or overlap (an opening given as two prisms
/// of one polygon whose caps lie on each other, or that overlap). A set of
/// pieces, joined through any chain of such pairs whatever the tools'
/// order, becomes one prism over the span of them all, in the place of its
/// first piece, its corners those of the piece whose caps' centres come
/// first. The kernel then cuts one opening instead of two whose caps of
/// many sides lie on each other, which costs it several times as much
/// (splitting each cap by the other's edges). Every face of a prism made
/// holds its edges' curves on its plane and tolerances that cover its
/// corners, as above. Empty where no prisms merge.
std::vector<TopoDS_Shape> mergedPrisms(std::vector<TopoDS_Shape> const& tools, double tolerance);

/// mergedPrisms with what each tool of it is: `tools` as mergedPrisms gives
/// them (empty where no prisms merge), and for each the indices, in the
/// tools given, of those it stands for: the pieces it is the union of
/// (every point of a piece lies in it, within `tolerance`, and every point of
/// it in a piece), or the one tool it is, kept as given.
struct MergedPrisms {
  std::vector<TopoDS_Shape> tools;
  std::vector<std::vector<std::size_t>> pieces;
};
MergedPrisms mergedPrismPieces(std::vector<TopoDS_Shape> const& tools, double tolerance);

/// The cut of one solid by prisms (as above, of eight sides or more) that
/// each pass straight through it, made without the kernel's boolean: the
/// column each prism's polygon sweeps along its side edges meets the
/// solid's boundary in two of its faces alone, each a plane that holds the
/// column's section well inside it (farther than a few times `tolerance`
/// from its edges and from every other face), the prism reaching the far
/// side of both; the column between them is then the solid's, and the cut
/// gives each of the two faces the section as a hole and the solid the
/// column's sides as faces. The prisms are punched one after another, each
/// through the solid the earlier ones left. The solid is one closed shell
/// whose faces are all planes bounded by straight edges; the result is
/// built of a copy of it, and says which of its faces are the argument's as
/// they were; the hole's edges and corners get tolerances that cover how
/// far they lie off each face they bound (the prism's sides keep its
/// planes, which a rounded mesh's corners do not quite lie in). None where any of this does not hold, where the kernel
/// cuts instead (an opening ending inside its wall, crossing an edge of it
/// or another opening, or in a solid of curved faces). A wall cut by a round
/// window of 128 sides costs the kernel's boolean 55 ms: it intersects each
/// of the window's faces with each of the wall's, where this needs only the
/// two it passes through. Its walks over the solid's faces give up at the
/// operation's deadline (DeadlinePassed).
struct PunchedSolid {
  TopoDS_Shape shape;
  /// The faces of the result that are copies of the argument's, unholed.
  TopTools_IndexedMapOfShape kept;
};
std::optional<PunchedSolid> punchedThrough(std::vector<TopoDS_Shape> const& arguments,
                                           std::vector<TopoDS_Shape> const& tools, double tolerance);

}  // namespace zol::kx::geometrykernel
