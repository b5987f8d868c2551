// The tree of boxes the checks search: a leaf size of 0 is refused, and at
// every leaf size from one box up a search and the walk over pairs find
// what a plain look at every box and every pair finds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "GeometryKernel/Boxes.h"

namespace {

namespace kernel = zol::kx::geometrykernel;

/// An interval of the line, as a BoxTree takes a box.
struct Span {
  double low = 1.0, high = 0.0;
  static Span empty() { return {}; }
  void add(Span const& other) {
    if (other.low > other.high) return;
    if (low > high) {
      *this = other;
      return;
    }
    low = std::min(low, other.low);
    high = std::max(high, other.high);
  }
  static constexpr int axes = 1;
  double middle(int) const { return low + high; }
  bool meets(Span const& other) const { return low <= other.high && other.low <= high; }
};

/// Spans of length 1.5 starting at 0, 1, 2, ...: each meets the next one
/// and no other; and a few spans lying on one point, which all meet.
std::vector<Span> spans() {
  std::vector<Span> result;
  for (int i = 0; i < 37; ++i) result.push_back({double(i), i + 1.5});
  for (int i = 0; i < 3; ++i) result.push_back({100.0, 100.0});
  return result;
}

TEST(GeometryKernelBoxTree, ALeafSizeOfZeroIsRefused) {
  EXPECT_THROW(kernel::BoxTree<Span>(spans(), 0), std::invalid_argument);
  EXPECT_THROW(kernel::BoxTree<Span>({}, 0), std::invalid_argument);
  EXPECT_THROW(kernel::BoxTree<Span>({Span{0.0, 1.0}}, 0), std::invalid_argument);
}

TEST(GeometryKernelBoxTree, ASearchAndThePairsFindWhatALookAtEveryBoxFinds) {
  std::vector<Span> const boxes = spans();
  std::set<std::pair<std::uint32_t, std::uint32_t>> pairs;
  for (std::uint32_t i = 0; i < boxes.size(); ++i)
    for (std::uint32_t j = i + 1; j < boxes.size(); ++j)
      if (boxes[i].meets(boxes[j])) pairs.insert({i, j});
  // 36 neighbours and the three pairs of the spans on one point.
  ASSERT_EQ(pairs.size(), 39u);
  Span const region{9.75, 12.25};
  std::set<std::uint32_t> const within{9, 10, 11, 12};
  for (std::uint32_t const leafSize : {1u, 2u, 4u, 40u, 1000u}) {
    SCOPED_TRACE("a leaf of " + std::to_string(leafSize));
    kernel::BoxTree<Span> const tree(boxes, leafSize);
    std::set<std::uint32_t> met;
    EXPECT_FALSE(tree.search([&](Span const& box) { return box.meets(region); },
                             [&](std::uint32_t i) {
                               if (boxes[i].meets(region)) met.insert(i);
                               return false;
                             }));
    EXPECT_EQ(met, within);
    std::set<std::pair<std::uint32_t, std::uint32_t>> found;
    EXPECT_FALSE(tree.anyPair([&](std::uint32_t i, std::uint32_t j) {
      EXPECT_TRUE(found.insert({std::min(i, j), std::max(i, j)}).second);
      return false;
    }));
    EXPECT_EQ(found, pairs);
  }
}

}  // namespace
