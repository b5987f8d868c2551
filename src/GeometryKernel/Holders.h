#pragma once
// Which closed part of a mesh holds which: for each part, the smallest of
// the others that holds it wholly. The joining of polygons asks it to make a
// part given facing the other way from its holder a void of it.

#include <cstdint>
#include <span>
#include <vector>

#include <gp_Ax3.hxx>

#include "zol/Core/Math/Vector.h"

namespace zol::kx::geometrykernel {

/// A closed part of a mesh: its faces, the volume they enclose and the box of
/// their corners.
struct ClosedPart {
  struct Face {
    /// Numbers of points: the outer loop first, counter-clockwise about the
    /// plane's normal, then its holes, clockwise.
    std::span<std::vector<std::uint32_t> const> loops;
    gp_Ax3 plane;
    bool outwards = true;  // whether the plane's normal points out of the part
  };
  std::vector<Face> faces;
  double volume = 0.0;  // enclosed by the faces, positive
  /// The surface of a cavity, whatever fills it: its rays pass over the
  /// parts whose surfaces they start on (its filling), not stopped by them,
  /// and it holds nothing (what lies inside it lies inside its filling).
  bool cavity = false;
  zol::math::_3d::Point low, high;
};

/// What `holdersOfParts` gives a part that no part holds.
inline constexpr std::uint32_t heldByNone = UINT32_MAX;

/// For each part, the smallest other part that holds it wholly: a point of
/// its surface lies inside the holder, its box within the holder's and its
/// volume below the holder's, and no edge of either passes through a face of
/// the other (points within `tolerance` of a face lie on it);
/// `heldByNone` for a part no part holds. It is found along a ray from the
/// part's surface to the nearest faces of other parts: a part the ray leaves
/// there holds it; a neighbour it enters there has the same holder. A ray
/// that starts on another part's surface tells nothing along any axis: the
/// part's next face is tried, past the few tries a part has otherwise. A part
/// whose rays tell nothing (they start on another part's surface or run
/// through edges) or whose holder's surface it crosses is held by none. The
/// faces the rays meet are found through grids of columns along the axes,
/// each ray along the axis least crowded where it starts, so the work grows
/// with the faces near each part's rays (a ray pays for the corners of a
/// face it meets), not with how deep parts nest or how many crowd a column.
/// It stops at a bound linear in the faces and corners, of which each part
/// has its own share: a part the bound stops is held by none, and the others
/// are still placed.
std::vector<std::uint32_t> holdersOfParts(std::vector<zol::math::_3d::Point> const& points,
                                          std::vector<ClosedPart> const& parts, double tolerance);

}  // namespace zol::kx::geometrykernel
