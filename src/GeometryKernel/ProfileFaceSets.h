#pragma once
// Face sets built from profiles: the points of a profile's loops as rings,
// the caps on the first and last ring, and the side quadrilaterals between
// rings, as the extrusions and sweeps assemble them.

#include <cstddef>
#include <vector>

#include "zol/Core/Math/Vector.h"
#include "zol/Generate/Draw/FaceSets.h"
#include "zol/Generate/Draw/Profile2D.h"

namespace zol::kx::geometrykernel {

using IndexedFace = zol::generate::draw::PolygonalFaceSetOpenGL::Face;

/// The profile's loop points at z = 0, loop after loop (each reversed when
/// `reverse`), with room for `rings` more rings. An empty loop is reported.
std::vector<zol::math::_3d::Point> profileRingPoints(zol::generate::draw::Profile2D const& profile, std::size_t rings,
                                                     bool reverse);
/// The cap on the first ring, facing away from the profile's +z side;
/// reported and empty for a profile without loops.
IndexedFace bottomFace(zol::generate::draw::Profile2D const& profile);
/// The cap on the ring starting at `ringSize`, facing the other way from `bottom`.
IndexedFace topFace(IndexedFace const& bottom, std::size_t ringSize, bool hasHoles);
/// The side quadrilaterals between the ring ending at `index` and the next,
/// loop by loop; soft ones (next to a soft point) into `softFaces` when given.
void addSideFaces(zol::generate::draw::Profile2D const& profile, std::size_t ringSize, std::size_t& index,
                  std::vector<IndexedFace>& faces, std::vector<IndexedFace>* softFaces);
/// Appends the first ring moved by `offset` and the sides up to it.
void addExtrudedRing(zol::generate::draw::Profile2D const& profile, zol::math::_3d::Vector const& offset,
                     std::vector<zol::math::_3d::Point>& points, std::vector<IndexedFace>& faces,
                     std::vector<zol::math::_3d::Point>& softPoints, std::vector<IndexedFace>& softFaces);
/// Whether the profile has per-point flags or its one flag is set.
bool profileHasSoftEdges(zol::generate::draw::Profile2D const& profile);

}  // namespace zol::kx::geometrykernel
