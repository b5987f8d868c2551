#pragma once
// The boundary of a right cut, witnessed. A right cut's boundary is the
// arguments' boundary outside every tool and the tools' boundary inside the
// arguments: a point just inside an argument's face (or just outside a
// tool's), outside every tool and inside some argument, lies inside the
// result; one just outside an argument's face, or just inside a tool's, lies
// outside it. Points are spread over every face of every solid of every
// operand, curved ones too, a share for each solid, and a point each curved
// tool takes is found inside each argument's solid it meets; each is told
// against the operands once for the cut (in closed form
// against solids bounded by planes, by the kernel's classifier against any
// other, where every face lies farther than the margin from it), and every
// candidate result is held to them: so a corner a curved tool leaves of a
// wall, a door's head moved off its tool, a round window's material kept and
// a face of the argument moved in are all seen, wherever the tools are
// curved.

#include <cstddef>
#include <optional>
#include <vector>

#include <TopoDS_Shape.hxx>
#include <gp_XYZ.hxx>

#include "GeometryKernel/CutOperands.h"
#include "GeometryKernel/CutWitnesses.h"
#include "GeometryKernel/FlatSolids.h"

namespace zol::kx::geometrykernel {

/// Points beside the operands' faces whose place a right cut fixes: `kept`,
/// which it holds inside, and taken, which it leaves outside. Each lies a
/// step of four times `depth` off its face along the face's normal (or,
/// for a curved tool's, inside the tool and an argument's solid), and
/// farther than twice `depth` from every operand's boundary, as told once
/// for the cut; none where an operand holds faces outside its solids (it
/// has no inside to tell). `depth` is how far a right result's faces may
/// lie from the operands' (boundaryDepth), far finer than the tolerance
/// bound, so that a face moved a millimetre is seen.
struct BoundaryWitnesses {
  struct Point {
    gp_XYZ at;
    bool kept = false;
  };
  std::vector<Point> points;
  double depth = 0.0;
};

/// How far the faces of a right result made at `fuzzyValue` may lie from
/// the operands' faces they stand for: the fuzzy value, twice the largest
/// tolerance the operands or the result hold (a face lies anywhere within
/// its tolerance), and ten times the distance tolerance, whichever is
/// largest, never more than `bound` (the result's tolerance bound). Rounded
/// up to a power of two, so that the candidates of one cut share a few.
double boundaryDepth(double fuzzyValue, double operandsTolerance, double resultTolerance, double bound);

/// The most face points a face gives (mostBoundaryPointsPerFace), and the
/// most face points the faces of one solid of an operand give together
/// (mostBoundaryPointsPerSolid), both counted in face points; each face
/// point gives two witness points, one either side of its face. Every face
/// of a solid gives its first point before any gives a second, so that each
/// face is witnessed once within its solid's share, and each solid has a
/// share of its own, tools' solids as arguments', so that an argument of
/// many faces, or a cut of many tools, spends no other solid's share.
/// Besides those, each tool's solid gives one point it takes from each
/// argument's solid it meets (on its axis, a curved tool's cylinder's or
/// cone's, or one a faceted tool's faces give, inside both; a faceted
/// tool's moved through a point inside it where that misses, as over a
/// profile that is not convex), whatever the shares reach; and a faceted
/// tool's faces along its axis lay their first points across the
/// arguments' solids they run through.
inline constexpr std::size_t mostBoundaryPointsPerFace = 16;
inline constexpr std::size_t mostBoundaryPointsPerSolid = 20;

/// Whether a tool's face on a cylinder or a cone whose axis runs along a
/// plane face of an argument (within a thousandth of a radian) comes within
/// `within` of that face's plane somewhere over their common span, the two
/// faces' boxes that near: a round window a hair past a wall's head or
/// tangent to its foot, a cone whose top crosses the head. Far from the
/// origin the kernel cuts such a tool wrong at some placements, a result
/// valid to its checker and missing a few per cent of its volume, which
/// the same cut near the origin gets right.
bool curvedToolGrazes(std::vector<OperandSolids> const& arguments, std::vector<OperandSolids> const& tools,
                      double within);

/// Whether `solid` holds `point` farther than `margin` inside (true) or
/// leaves it farther than that outside (false), as the witnesses of a cut's
/// boundary place points: in closed form for a solid bounded by planes; for
/// any other, where every face lies farther than the margin, from the face
/// nearest the point where that one is a plane, a cylinder or a sphere whose
/// point nearest lies inside it and every other face lies farther by more
/// than the margin, else by the kernel's classifier. None where that is not
/// told.
std::optional<bool> solidHoldsBeyond(ClassifiedSolid const& solid, gp_XYZ const& point, double margin);

/// The points of a cut of `arguments` less `tools` (as operandSolids reads
/// them) for results whose faces lie within `depth` of where they belong.
BoundaryWitnesses boundaryWitnesses(std::vector<OperandSolids> const& arguments, std::vector<OperandSolids> const& tools,
                                    double depth);

/// What the points tell of a cut's result: that it holds a point a right
/// cut leaves outside (keepsTaken) or leaves outside one it holds
/// (lacksKept), each told only where the result's boundary lies farther
/// than the witnesses' depth from the point: in closed form for a solid of the result
/// bounded by planes, by the kernel's classifier (loaded once a solid) for
/// any other. `solids`, where given, are the result's solids as the checks
/// read them (ResultMeasure::solids).
WitnessFault boundaryFault(TopoDS_Shape const& result, BoundaryWitnesses const& witnesses,
                           std::vector<ClassifiedSolid> const* solids = nullptr);

}  // namespace zol::kx::geometrykernel
