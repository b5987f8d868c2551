#pragma once
// Where a cut is tried and judged near the origin: how far out its
// arguments must lie for that, and the exact move that brings them there.
// The cut makes its candidates there, and the checks of a far result judge
// it there, where the kernel computes to its tolerance.

#include <optional>

#include <gp_XYZ.hxx>

namespace zol::kx::geometrykernel {

/// The step the move of a cut's operands towards the origin is a multiple
/// of (see cut): a power of two, so that the move is exact, coarse enough
/// that operands within half of it of the origin are left where they lie.
inline constexpr double nearOriginStep = 1024.0;

/// How far from the origin a coordinate of a cut's arguments must lie for
/// the cut to be tried near it (see cut), and for a result to be judged
/// there (cutResultPasses): 2^14. The kernel holds what it computes to its
/// tolerance (Precision::Confusion, 1e-7), and forms products of two
/// coordinates (a point's squared distance to a cylinder's axis, the cross
/// products of where its edges run), each rounded by the coordinate times
/// the spacing of doubles at it: 2^14 times 2^-38 at this reach, 6e-8,
/// within a factor of two of the tolerance; 2.4e-7 at twice it, past the
/// tolerance. Nearer, the move changes nothing the kernel tells apart and
/// every way would run twice for nothing; farther, it changed what the
/// kernel gave: from 5e4 on the kernel's cut of a wall less a cylinder lost
/// corners with no error, 8e4 away its classifier misplaced points 6e-5
/// inside a face, and cuts 1e5 to 1e6 away were drawn right only moved.
inline constexpr double nearOriginReach = 16384.0;

/// The move that brings shapes about `centre` near the origin, exact in
/// binary: `centre` rounded to a multiple of nearOriginStep along each axis
/// (a coordinate less a multiple of a power of two no finer than its own
/// last digit, lying nearer zero than it, loses nothing); none where that
/// leaves them where they are or `centre` is not finite.
std::optional<gp_XYZ> nearOriginMove(gp_XYZ const& centre);

}  // namespace zol::kx::geometrykernel
