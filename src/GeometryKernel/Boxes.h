#pragma once
// Boxes that may be missing, united; and a tree of boxes, asked for the
// boxes that meet a region or for the pairs of boxes that overlap.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "GeometryKernel/BooleanDeadline.h"
#include "zol/Core/Math/3D/Bounding3D.h"

namespace zol::kx::geometrykernel {

/// Unites `box` into `united`: nothing happens without a box; the first box
/// is taken as it is.
inline void uniteOptionalBox(std::optional<zol::math::_3d::Extent>& united,
                             std::optional<zol::math::_3d::Extent> const& box) {
  if (!box) return;
  if (united)
    united->uniteWith(*box);
  else
    united = box;
}

/// A tree of boxes: each node's box holds its boxes', halves split at the
/// median of the boxes' middles along the axis those middles spread widest
/// (ties by the boxes' order, so the tree is one whatever the sort), a few
/// boxes to a leaf. It is balanced whatever the boxes, and a search grows
/// with the boxes it meets, not with all. Built and searched with stacks of
/// its own, as deep as the tree, each step a walkStep.
///
/// A `Box` gives `static Box empty()`, `void add(Box const&)`, `static
/// constexpr int axes` and `double middle(int axis) const` (twice its
/// middle along an axis, from 0), and `bool meets(Box const&) const`.
///
/// A leaf holds at most `leafSize` boxes, at least one: a leaf size of 0
/// would split a node of one box into an empty half and itself for ever,
/// and is refused with std::invalid_argument.
template <class Box>
class BoxTree {
public:
  BoxTree() = default;
  explicit BoxTree(std::vector<Box> boxes, std::uint32_t leafSize = 4) : m_boxes(std::move(boxes)) {
    if (leafSize == 0) throw std::invalid_argument("a tree of boxes needs a leaf size of at least one box");
    std::size_t const count = m_boxes.size();
    m_order.resize(count);
    for (std::size_t i = 0; i < count; ++i) m_order[i] = static_cast<std::uint32_t>(i);
    if (count == 0) return;
    m_nodes.reserve(2 * count / leafSize + 2);
    m_nodes.push_back({Box::empty(), 0, static_cast<std::uint32_t>(count), 0});
    std::vector<std::uint32_t> unsplit{0};
    while (!unsplit.empty()) {
      walkStep();
      std::uint32_t const index = unsplit.back();
      unsplit.pop_back();
      Node node = m_nodes[index];
      double low[Box::axes], high[Box::axes];
      std::fill(std::begin(low), std::end(low), 0.0);
      std::fill(std::begin(high), std::end(high), 0.0);
      for (std::uint32_t i = node.begin; i < node.end; ++i) {
        Box const& box = m_boxes[m_order[i]];
        node.box.add(box);
        for (int k = 0; k < Box::axes; ++k) {
          double const m = box.middle(k);
          if (i == node.begin || m < low[k]) low[k] = m;
          if (i == node.begin || m > high[k]) high[k] = m;
        }
      }
      if (node.end - node.begin > leafSize) {
        int axis = 0;
        for (int k = 1; k < Box::axes; ++k)
          if (high[k] - low[k] > high[axis] - low[axis]) axis = k;
        std::uint32_t const middle = node.begin + (node.end - node.begin) / 2;
        std::nth_element(m_order.begin() + node.begin, m_order.begin() + middle, m_order.begin() + node.end,
                         [&](std::uint32_t a, std::uint32_t b) {
                           double const x = m_boxes[a].middle(axis), y = m_boxes[b].middle(axis);
                           return x < y || (x == y && a < b);
                         });
        node.left = static_cast<std::uint32_t>(m_nodes.size());
        m_nodes.push_back({Box::empty(), node.begin, middle, 0});
        m_nodes.push_back({Box::empty(), middle, node.end, 0});
        unsplit.push_back(node.left);
        unsplit.push_back(node.left + 1);
      }
      m_nodes[index] = node;
    }
  }

  std::vector<Box> const& boxes() const { return m_boxes; }
  bool empty() const { return m_boxes.empty(); }

  /// Calls `visit` with the index of each box in a leaf whose nodes' boxes
  /// all pass `reaches` (the box given to reaches is a node's), until
  /// `visit` answers true; answers whether it did. The caller tells the
  /// boxes themselves apart (their index is into boxes()).
  template <class Reaches, class Visit>
  bool search(Reaches const& reaches, Visit const& visit) const {
    if (m_nodes.empty()) return false;
    // Halves split at the median, so the tree is at most 32 levels deep for
    // any count of 32-bit indices, and a walk down it holds at most one
    // pending node a level: a stack of its own in place, no allocation and
    // no thread's storage (a visit may search again).
    std::array<std::uint32_t, 2 * 32 + 2> pending;
    std::size_t size = 0;
    pending[size++] = 0;
    while (size > 0) {
      walkStep();
      Node const& node = m_nodes[pending[--size]];
      if (!reaches(node.box)) continue;
      if (!node.leaf()) {
        pending[size++] = node.left;
        pending[size++] = node.left + 1;
        continue;
      }
      for (std::uint32_t i = node.begin; i < node.end; ++i)
        if (visit(m_order[i])) return true;
    }
    return false;
  }

  /// Calls `visit` with the indices of each pair of boxes that meet, until
  /// it answers true; answers whether it did. The tree is walked against
  /// itself: only pairs of nodes whose boxes meet are visited, so the work
  /// grows with the boxes and the pairs that meet.
  template <class Visit>
  bool anyPair(Visit const& visit) const {
    if (m_nodes.empty()) return false;
    auto const both = [&](std::uint32_t i, std::uint32_t j) {
      return m_boxes[i].meets(m_boxes[j]) && visit(i, j);
    };
    // Pairs of nodes still to walk; a node paired with itself stands for
    // the pairs within it.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pending{{0, 0}};
    while (!pending.empty()) {
      walkStep();
      auto const [a, b] = pending.back();
      pending.pop_back();
      Node const& first = m_nodes[a];
      Node const& second = m_nodes[b];
      if (a == b) {
        if (first.leaf()) {
          for (std::uint32_t i = first.begin; i < first.end; ++i)
            for (std::uint32_t j = i + 1; j < first.end; ++j)
              if (both(m_order[i], m_order[j])) return true;
          continue;
        }
        pending.emplace_back(first.left, first.left);
        pending.emplace_back(first.left + 1, first.left + 1);
        if (m_nodes[first.left].box.meets(m_nodes[first.left + 1].box))
          pending.emplace_back(first.left, first.left + 1);
        continue;
      }
      if (first.leaf() && second.leaf()) {
        for (std::uint32_t i = first.begin; i < first.end; ++i)
          for (std::uint32_t j = second.begin; j < second.end; ++j)
            if (both(m_order[i], m_order[j])) return true;
        continue;
      }
      bool const splitFirst = second.leaf() || (!first.leaf() && first.end - first.begin >= second.end - second.begin);
      std::uint32_t const split = splitFirst ? a : b, kept = splitFirst ? b : a;
      for (std::uint32_t const child : {m_nodes[split].left, m_nodes[split].left + 1})
        if (m_nodes[child].box.meets(m_nodes[kept].box)) pending.emplace_back(child, kept);
    }
    return false;
  }

private:
  struct Node {
    Box box;
    std::uint32_t begin = 0, end = 0;  // the boxes in m_order
    std::uint32_t left = 0;            // its halves: left and left + 1; none for a leaf
    bool leaf() const { return left == 0; }
  };
  std::vector<Box> m_boxes;
  std::vector<std::uint32_t> m_order;
  std::vector<Node> m_nodes;
};

}  // namespace zol::kx::geometrykernel
