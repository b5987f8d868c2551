#pragma once
// The points whose place a right cut fixes, and the look at a result
// through them. cutWitnesses (CutWitnesses.cpp) finds them once from the
// operands: points a tool takes, points the tools leave, thin parts kept,
// each told deep enough from the boundaries to be placed without doubt, and
// the arguments' and tools' solids a result's faces must lie within and on.
// witnessFault (WitnessFault.cpp) places them against a result and looks at
// its faces, and reports the first it finds out of place; the cut's gate
// reports each fault with its own text.

#include <cstddef>
#include <optional>
#include <vector>

#include <Geom_Surface.hxx>
#include <gp_XYZ.hxx>
#include <TopoDS_Shape.hxx>

#include "GeometryKernel/CutOperands.h"
#include "GeometryKernel/FlatSolids.h"

namespace zol::kx::geometrykernel {

/// Points whose place a right cut fixes: `taken`, inside a solid of a tool
/// and a solid of an argument, which a right cut leaves outside its result;
/// `kept`, inside a solid of an argument and outside every tool's, which it
/// keeps inside. Each lies farther than twice `depth` (the tolerance bound
/// of the result) from the boundaries it is told by, found in closed form
/// where the solids are bounded by planes: the centre of the part of a
/// tool's box inside an argument's, and the middles of chords from the
/// middle of each of a tool's largest faces, into the tool (taken) and out
/// of it, through an argument to its boundary (kept). At most two of each
/// for each pair of a tool's solid and an argument's; none where a tool is
/// too thin to hold one, or an argument too thin beside it. Where the cut
/// has several arguments, whose volume then bounds the result's from above
/// only, at most two kept for each argument's solid besides, found from it
/// alone: the middles of chords from its largest faces straight in, outside
/// every tool by more than twice `depth`.
/// Every solid of every argument is looked into so, however many
/// arguments and solids the cut has: one argument less its tools bounds the
/// result's volume from below only by all the tools hold, which says nothing
/// where a tool reaches far past the argument (a slab cut off a wall whole).
/// And each piece of an argument's solid that the tools leave apart (a
/// solid of the result to be) is looked into too, in `thin`: the faces of
/// the solid that no tool reaches (beyond a tool's box, or beyond one of the
/// planes of its largest faces moved out to its farthest corner; a curved
/// tool's, its boxes) are grouped through the edges two of them share, and
/// each group gives the point of a chord from its largest face straight in
/// to the first face of the argument or of a tool (a tooth of a comb
/// standing apart over a slot along its gaps' floor, which no tool's face
/// and none of the argument's largest faces look into).
/// A curved tool takes no point here: what it takes is witnessed beside its
/// faces (boundaryWitnesses, CutBoundary.h), as what it leaves is. A curved
/// tool leaves a point outside it where the point lies outside either of
/// its boxes (a thin cylinder running aslant holds little of its box along
/// the world's axes), or where the kernel's classifier finds it outside and
/// its distance to the tool exceeds the margin. The looks of the classifier
/// are bounded for each curved tool (a few points kept), not for the cut, so
/// that however many curved tools a cut has, each of them is looked at.
/// A part thinner than the tolerance bound (a sliver left before a tool's
/// face, a fin between two tools) is witnessed in `thin`: the middle of a
/// chord from a tool's face out, or from an argument's face in, to the first
/// face of the argument or of a tool, where the chord is longer than
/// several times the operands' tolerances and the distance tolerance (the
/// faces of a rounded mesh meant to lie on one plane lie up to the rounding
/// apart, and a part that thin is none), each with its own depth, the
/// smaller of `depth` and a sixth of its chord: it lies farther than twice
/// that inside the argument and outside every tool. At most two of those
/// for each pair of a tool's solid and an argument's, and two for each
/// argument's solid.
struct CutWitnesses {
  std::vector<gp_XYZ> taken, kept;
  /// A point a right cut keeps, told with a depth of its own.
  struct ThinKept {
    gp_XYZ point;
    double depth = 0.0;
  };
  std::vector<ThinKept> thin;
  /// The arguments' solids bounded by planes, which a face of a right
  /// result never lies outside of.
  std::vector<ClassifiedSolid> arguments;
  /// The surfaces of the tools' faces, in the order of their addresses: a
  /// face of a result on the surface of an argument's face that no tool's
  /// face shares (or on a surface of its own along that face's plane),
  /// lying within that face's bounds (its corners and edges, not only a
  /// point inside it), is a piece of that face.
  std::vector<Geom_Surface const*> toolSurfaces;
  /// The tools' solids, where every tool was read as solids bounded by
  /// planes (and the arguments were): a face of a right result inside an
  /// argument, away from the arguments' boundaries, lies on one of them.
  std::vector<FlatSolid> tools;
  /// The work the placing of a result's points past each face's point
  /// inside and corners may take (the middles of its edges' pieces, the
  /// points inside the holes it covers), counted as the nodes of the trees
  /// of the arguments' faces' boxes and the faces those placements looked
  /// at: reaching it, the look is unfinished (witnessFault).
  std::size_t mostPlacingWork = 4'000'000;
  /// The largest tolerance the operands hold, where the caller knows it;
  /// else found from the arguments' solids when first asked for.
  std::optional<double> operandsTolerance;
};

/// The points of a cut of the operands read as `arguments` and `tools`;
/// `operandsTolerance`, the largest tolerance they hold where the caller
/// knows it, else found from their solids where a thin part asks for it.
CutWitnesses cutWitnesses(std::vector<OperandSolids> const& arguments, std::vector<OperandSolids> const& tools,
                          double depth, std::optional<double> operandsTolerance = std::nullopt);

/// What the points tell of a cut's result: that it keeps a point a tool
/// takes (a solid of it holds the point deeper than `depth`: the kernel may
/// give back the argument uncut, with no error, where a tool's face lies a
/// few tolerances from the argument's), or lacks a point no tool takes
/// (every solid of it leaves the point outside, farther than `depth`, or
/// than its own depth for a thin one: a tool cut twice, a neighbouring part
/// lost, a sliver shaved off), or has a face outside every
/// argument farther than `depth` (a piece of a tool added to a part's shell,
/// a corner of a face past the notch of an L-shaped wall, an edge of one
/// across the gaps of a comb-shaped wall between corners of its teeth), or
/// has a face
/// inside an argument, away from the arguments' boundaries,
/// that lies on no tool's boundary either, farther than `depth` (a hole cut
/// by another opening than the tool); or could not be looked at wholly
/// within the work the look may take (unfinished: a face along an
/// argument's face whose edges' pieces were not all placed, where nothing
/// placed was found out of place); nothing where each point lies where it
/// must, or where its place cannot be told. A curved solid's place of a
/// point, told by the kernel's classifier, stands where it would refuse
/// the result only where the classifier tells it so at the point moved a
/// quarter of the margin too (it may err along a solid's edges).
enum class WitnessFault { none, keepsTaken, lacksKept, beyondArguments, offOperands, unfinished };
/// `solids`, where given, are the result's solids as classifiedSolids gives
/// them (ResultMeasure), which are then not read again.
WitnessFault witnessFault(TopoDS_Shape const& result, CutWitnesses const& witnesses, double depth,
                          std::vector<ClassifiedSolid> const* solids = nullptr);

}  // namespace zol::kx::geometrykernel
