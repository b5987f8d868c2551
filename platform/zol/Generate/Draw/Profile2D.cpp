/*
 * Builds and queries a 2D outline in which loops and per-loop edge flags are parallel lists,
 * addressed by the same loop and point indices. addInnerContour extends both together. The
 * constructor stores the flags as given, without comparing their sizes with the loop.
 */
#include "zol/Generate/Draw/Profile2D.h"

#include "zol/Core/Math/2D/Polygon2D.h"

#include "zol/Core/Assert/Assert.h"

namespace zol::generate::draw {

Profile2D::Profile2D(Loop loop, std::variant<bool, std::vector<std::vector<bool>>> edges) {
  loops.push_back(std::move(loop));
  if (auto* one = std::get_if<bool>(&edges))
    edgeInformation = *one;
  else
    edgeInformation = std::move(std::get<std::vector<std::vector<bool>>>(edges));
}

Profile2D::Loop& Profile2D::getOuterContour() {
  if (loops.empty()) loops.emplace_back();
  return loops.front();
}

Profile2D::Loop const& Profile2D::getOuterContour() const {
  // Static, so the returned reference stays valid after the call.
  static Loop const none;
  return loops.empty() ? none : loops.front();
}

void Profile2D::addInnerContour(Loop&& loop) {
  if (loops.empty()) {
    loops.emplace_back();
    // The empty outer loop needs its own flag list, or the hole's flags would land at index 0.
    if (auto* perLoop = std::get_if<std::vector<std::vector<bool>>>(&edgeInformation)) perLoop->emplace_back();
  }
  // Read before the move, which leaves loop empty.
  std::size_t const size = loop.size();
  loops.push_back(std::move(loop));
  if (auto* perLoop = std::get_if<std::vector<std::vector<bool>>>(&edgeInformation))
    perLoop->emplace_back(size, false);
}

bool Profile2D::edgeIsSoft(std::size_t loop, std::size_t point) const {
  if (auto const* perLoop = std::get_if<std::vector<std::vector<bool>>>(&edgeInformation)) {
    if (loop >= perLoop->size() || point >= (*perLoop)[loop].size()) {
      assert::report(0, "zol::generate::draw::Profile2D::edgeIsSoft", "Generate/Draw/Profile2D", 0,
                     "Invalid curved indices");
      return false;
    }
    return (*perLoop)[loop][point];
  }
  // A single flag answers for any indices, even ones that name no point.
  return std::get<bool>(edgeInformation);
}

bool isCounterClockwisePolygon(std::vector<math::_2d::Point> const& loop) {
  if (loop.size() < 3) return false;
  return math::_2d::Polygon::signedArea(loop) > 0.0;
}

}  // namespace zol::generate::draw
