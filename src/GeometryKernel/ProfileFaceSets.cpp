/*
 * Turns a 2D profile into the indexed faces of an extruded solid: a bottom, a top and the side
 * quads between two rings of points. The profile's loops are laid end to end, so a corner's number
 * is the sizes of the loops before it plus its place in its own. Each higher ring repeats that
 * numbering, shifted by the ring size, and all face builders rely on this order.
 */
#include "GeometryKernel/ProfileFaceSets.h"

#include <cstdint>
#include <utility>
#include <variant>

#include "GeometryKernel/GeometryKernelReportTexts.h"

namespace zol::kx::geometrykernel {

namespace {
namespace draw = zol::generate::draw;
namespace _3d = zol::math::_3d;
}  // namespace

std::vector<_3d::Point> profileRingPoints(draw::Profile2D const& profile, std::size_t rings, bool reverse) {
  std::size_t count = 0;
  for (auto const& loop : profile.loops) count += loop.size();
  std::vector<_3d::Point> points;
  points.reserve(count * (rings + 1));
  for (auto const& loop : profile.loops) {
    // An empty loop adds no points, so the numbers of later loops stay in step with bottomFace.
    if (loop.empty()) {
      reports::report(texts::profileLoopEmpty);
      continue;
    }
    if (reverse)
      for (auto it = loop.rbegin(); it != loop.rend(); ++it) points.push_back({it->x, it->y, 0.0});
    else
      for (auto const& p : loop) points.push_back({p.x, p.y, 0.0});
  }
  return points;
}

IndexedFace bottomFace(draw::Profile2D const& profile) {
  IndexedFace face;
  if (profile.loops.empty()) {
    reports::report(texts::profileWithoutLoops);
    return face;
  }
  // Runs against the loop order: loops of 4 and 3 corners give outer 3,2,1,0 and hole 6,5,4. The
  // unsigned k stops at 1, as it cannot go below zero.
  auto reversedRange = [](std::size_t start, std::size_t size) {
    std::vector<std::uint32_t> loop;
    loop.reserve(size);
    for (std::size_t k = size; k > 0; --k) loop.push_back(static_cast<std::uint32_t>(start + k - 1));
    return loop;
  };
  face.outer = reversedRange(0, profile.loops.front().size());
  if (profile.loops.size() > 1) {
    std::size_t start = profile.loops.front().size();
    for (std::size_t l = 1; l < profile.loops.size(); ++l) {
      face.inners.push_back(reversedRange(start, profile.loops[l].size()));
      start += profile.loops[l].size();
    }
  }
  return face;
}

// Reversing the bottom again restores the loop order, so the two caps wind oppositely: 3,2,1,0
// with ring size 4 becomes 4,5,6,7.
IndexedFace topFace(IndexedFace const& bottom, std::size_t ringSize, bool hasHoles) {
  auto shiftedReverse = [ringSize](std::vector<std::uint32_t> const& loop) {
    std::vector<std::uint32_t> top;
    top.reserve(loop.size());
    for (auto it = loop.rbegin(); it != loop.rend(); ++it) top.push_back(static_cast<std::uint32_t>(*it + ringSize));
    return top;
  };
  IndexedFace top;
  top.outer = shiftedReverse(bottom.outer);
  if (hasHoles) {
    if (bottom.inners.empty()) reports::report(texts::bottomWithoutVoids);
    for (auto const& inner : bottom.inners) top.inners.push_back(shiftedReverse(inner));
  }
  return top;
}

// On entry index is the lower ring's last point.
void addSideFaces(draw::Profile2D const& profile, std::size_t ringSize, std::size_t& index,
                  std::vector<IndexedFace>& faces, std::vector<IndexedFace>* softFaces) {
  auto const n32 = [](std::size_t i) { return static_cast<std::uint32_t>(i); };
  std::size_t const N = ringSize;
  for (std::size_t i = 0; i < profile.loops.size(); ++i) {
    std::size_t const n = profile.loops[i].size();
    index += 1;
    auto place = [&](IndexedFace&& face, std::size_t a, std::size_t b) {
      bool const soft = softFaces && !std::holds_alternative<std::monostate>(profile.edgeInformation) &&
                        (profile.edgeIsSoft(i, a) || profile.edgeIsSoft(i, b));
      (soft ? *softFaces : faces).push_back(std::move(face));
    };
    for (std::size_t j = 1; j < n; ++j) {
      index += 1;
      // Lower edge forwards, upper edge back. With one loop of 4, the quads are 0,1,5,4, then
      // 1,2,6,5, then 2,3,7,6, and the closing one is 3,0,4,7.
      place(IndexedFace{{n32(index - N - 1), n32(index - N), n32(index), n32(index - 1)}, {}}, j, j - 1);
      if (j == n - 1)
        place(IndexedFace{{n32(index - N), n32(index - n - N + 1), n32(index - n + 1), n32(index)}, {}}, 0, n - 1);
    }
  }
}

bool profileHasSoftEdges(draw::Profile2D const& profile) {
  // Per-edge flags count as soft even if all are false.
  if (std::holds_alternative<std::vector<std::vector<bool>>>(profile.edgeInformation)) return true;
  auto const* single = std::get_if<bool>(&profile.edgeInformation);
  return single && *single;
}

void addExtrudedRing(draw::Profile2D const& profile, _3d::Vector const& offset, std::vector<_3d::Point>& points,
                     std::vector<IndexedFace>& faces, std::vector<_3d::Point>& softPoints,
                     std::vector<IndexedFace>& softFaces) {
  // Taken before points grows; everything already in points counts as the lower ring.
  std::size_t const N = points.size();
  bool const soft = profileHasSoftEdges(profile);
  for (std::size_t k = 0; k < N; ++k) {
    _3d::Point const moved = points[k] + offset;
    points.push_back(moved);
    if (soft) softPoints.push_back(moved);
  }
  std::size_t index = N - 1;
  addSideFaces(profile, N, index, faces, &softFaces);
}

}  // namespace zol::kx::geometrykernel
