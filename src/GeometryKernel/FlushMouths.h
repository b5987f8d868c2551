#pragma once
// Where a cut's tools open its arguments' faces flush (their mouths), and
// the skins the model holds between a tool's face and an argument's: found
// once from the operands, within their rounding (operandsRounding,
// flushMouths), and looked at in a result: a face left across a mouth
// (mouthShut), a skin lost (skinLost). The cut's gate reports the first as
// a result keeping what a tool takes, the second as one lacking what the
// argument keeps.

#include <array>
#include <cstddef>
#include <vector>

#include <gp_XYZ.hxx>
#include <TopoDS_Shape.hxx>

#include "GeometryKernel/CutOperands.h"
#include "GeometryKernel/FlatSolids.h"

namespace zol::kx::geometrykernel {

/// How far the faces of a cut's operands may lie off where they are meant
/// to lie, their rounding: at least `tolerance` (the distance tolerance),
/// and for faces read off meshes or polygons four times the most any of
/// their corners lies off its face's plane (FlatFace::offPlane), no more
/// than `cap`. The operands' largest, not a pair's own: a triangle's
/// corners lie on its plane however they were rounded, while the merged
/// sides of one mesh show what its grid did to all of it; and two faces
/// meant to lie on one plane, each rounded, lie up to twice a corner's
/// rounding apart, which a face of four corners or more understates by
/// about half as its plane fits them. A mesh rounded to 1e-5 holds sides
/// 2 to 5 um off their planes, a kernel box none (the distance tolerance).
double operandsRounding(std::vector<OperandSolids> const& arguments, std::vector<OperandSolids> const& tools,
                        double tolerance, double cap);

/// Where a cut's tools open its arguments' faces: where a tool's face and
/// an argument's face, both planes, are parallel, face the same way and lie
/// within the pair's rounding of each other over their overlap (an opening
/// flush with a wall's face, or a door's foot with its wall's), the tool
/// takes what lies under the argument's face there, so a right cut holds no
/// face across the overlap however the rounding left them. A pair's
/// rounding is its own, at most `cap`, the largest of: four distance
/// tolerances (`tolerance`); twice the larger of its two solids' own
/// roundings (how far a solid's corners lie off where they are meant as its
/// faces show it: four times the most any corner lies off its face's plane,
/// or how far two of its largest faces meant parallel or square turn to
/// each other across the narrower; none for a solid of the kernel's making,
/// which a model's turn turns whole: a mesh window's corners rounded one
/// way move a face 9 um whole and bend it none, which its plane alone does
/// not show); how far the two planes' tilt carries one off the other across
/// their own overlap (across the line they turn about); and the turn of
/// their outlines' long edges meant to run alike times the overlap's
/// diagonal (a mesh rounded so that each box stays a parallelepiped keeps
/// its faces planes and a wall's side and its window's parallel, 5 um apart,
/// their edges turned). Not the larger face's whole extent (a wall's back 8
/// m long beside a niche's 1 m), nor another pair's: a tool turned a little
/// by the model leaves a skin thicker than its own turn carries across its
/// own face, which a right cut keeps. Each flush pair is looked at along
/// short segments along the argument face's normal, each through a point of
/// the overlap inside both faces farther than eight of the pair's roundings
/// from their edges, from twice that rounding beyond the argument's face, a
/// point no argument holds, to as far inside it, a point the tool holds:
/// where another solid of the arguments meets the face from beyond (layers
/// of a wall face to face, a window flush with a neighbouring part, whose
/// face a right cut keeps), where a face of the arguments rises past the
/// tool's face over it, from within four of the pair's roundings of its
/// plane to past two (a comb's teeth standing on a slot along its gaps'
/// floor: nothingBeyond), or where the tool is thinner than that, no
/// segment is taken. Every pair found flush gives one segment before any
/// gives a second, up to mostMouths pairs (a wall of 80 flush windows'
/// mouths each looked through), then more shared out over the pairs from
/// the largest up to mostMouthSegments a cut in all where fewer pairs are
/// flush; the faces paired through their boxes sorted along x. A pair none
/// of whose points lies within its rounding and one farther inside within
/// the cap holds a skin (FlushMouths::skins).
inline constexpr std::size_t mostMouthSegments = 64;
inline constexpr std::size_t mostMouths = 1024;
/// About the most points a cut's skins are looked at by, all told: each
/// skin in rows a sixteenth of its larger side apart, across it and along
/// every edge of its two faces, coarser alike for all where more.
inline constexpr std::size_t mostSkinPoints = 16384;
struct FlushMouths {
  std::vector<std::array<gp_XYZ, 2>> segments;
  /// How near a face must come to a segment to count as crossing it.
  double reach = 0.0;
  /// The operands' rounding the mouths were looked for within.
  double rounding = 0.0;
  /// For each tool, the largest rounding a pair of its faces was found
  /// flush within, no less than the operands': how far that tool's faces
  /// may lie off the arguments' they open.
  std::vector<double> toolRounding;
  /// Where a tool's face lies inside an argument's face it is paired with
  /// farther than the pair's rounding (and within the cap), the pair opening
  /// no mouth and no tool holding the point: the middle of the skin between
  /// the two, which a right cut keeps, and how thick it is there. Points of
  /// every such skin, in rows across the two faces' overlap, along each of
  /// their edges and about each corner, in from the edges by eight of the
  /// pair's roundings or half the cap, whichever is larger (so a skin opened
  /// at an edge strip or a corner is seen); a tool, curved or not, holds a
  /// point only where it lies inside that tool or its place there cannot be
  /// told.
  struct Skin {
    gp_XYZ middle;
    double thickness = 0.0;
    /// The argument face's normal there.
    gp_XYZ normal;
  };
  std::vector<Skin> skins;
};
FlushMouths flushMouths(std::vector<OperandSolids> const& arguments, std::vector<OperandSolids> const& tools,
                        double rounding, double cap, double tolerance);

/// Whether a face of a cut's result crosses a segment of `mouths`: a skin,
/// sheet or sliver left across a flush opening's mouth or under a door's
/// foot, thinner than the rounding (the kernel, meeting faces that close,
/// may keep one and close the opening over a cavity of the right volume).
/// Told in closed form for solids read as faces of planes (`solids`, where
/// given, as classifiedSolids gives them), along the segments' lines by the
/// kernel for any other result.
bool mouthShut(TopoDS_Shape const& result, FlushMouths const& mouths,
               std::vector<ClassifiedSolid> const* solids = nullptr);

/// Whether a cut's result lost a skin of `mouths` (FlushMouths::skins): no
/// solid of it holds the skin's middle a quarter of its thickness inside,
/// where that is told; for a result not bounded by planes, no face of it
/// crosses the line through the skin's middle along its normal within three
/// quarters of its thickness (the kernel's classifier misplaces points in a
/// skin that thin). A way that pushes tools' faces, or a fuzzy value,
/// merges a skin thinner than it (a door's foot five tolerances above its
/// wall's) and cuts the opening through: valid, of about the right volume,
/// and beside every witness, whose points lie farther off.
bool skinLost(TopoDS_Shape const& result, FlushMouths const& mouths,
              std::vector<ClassifiedSolid> const* solids = nullptr);

}  // namespace zol::kx::geometrykernel
