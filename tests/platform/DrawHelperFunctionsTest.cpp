/*
 * Checks the selection of list elements by positions that count from 1, in its two forms: one
 * fills a vector, the other returns an optional triple. Both refuse positions below 1 or beyond
 * the list and report the first such position once. They differ in what remains after a failure:
 * the vector keeps the elements picked so far, the triple is not returned at all.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "zol/Core/Assert/Assert.h"
#include "zol/Generate/Draw/DrawHelperFunctions.h"

using zol::assert::ScopedRecorder;
using zol::generate::draw::select_at_offset1_indices;

namespace {

std::vector<std::string> const letters{"a", "b", "c"};

void expectIllegalIndexReported(ScopedRecorder const& recorder) {
  // A size other than 1 ends this helper before front() is used, so an empty list is never read.
  auto const reports = recorder.reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports.front().message, "Illegal index");
  EXPECT_EQ(reports.front().function, "zol::generate::draw::select_at_offset1_indices");
  EXPECT_EQ(reports.front().file, "Generate/Draw/DrawHelperFunctions");
  EXPECT_EQ(reports.front().kind, 0);
}

TEST(SelectAtOffset1Indices, ListPicksInIndexOrderAndStopsAtTheFirstIllegalIndex) {
  struct Case {
    char const* name;
    std::vector<std::int64_t> indices;
    bool picked;
    std::vector<std::string> out;
  };
  // The list has three elements, so 1 to 3 are legal. For {1, 4} the "a" is picked before 4 fails;
  // for {0, 1} the first index fails and the output stays empty.
  Case const cases[] = {
      {"indices in their own order", {3, 1}, true, {"c", "a"}},
      {"an index repeated", {2, 2, 2}, true, {"b", "b", "b"}},
      {"no indices", {}, true, {}},
      {"one beyond the list keeps what came before", {1, 4}, false, {"a"}},
      {"zero is never a position", {0, 1}, false, {}},
      {"a negative index is never a position", {2, -1}, false, {"b"}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRecorder recorder;
    // The old content must be gone afterwards, even when there are no indices or the first one is
    // illegal.
    std::vector<std::string> out{"left over"};
    EXPECT_EQ(select_at_offset1_indices(out, letters, c.indices), c.picked);
    EXPECT_EQ(out, c.out);
    if (c.picked)
      EXPECT_TRUE(recorder.reports().empty());
    else
      expectIllegalIndexReported(recorder);
  }
}

TEST(SelectAtOffset1Indices, TripleGivesThreeValuesOrNone) {
  {
    ScopedRecorder recorder;
    auto const picked = select_at_offset1_indices(letters, std::array<std::int64_t, 3>{3, 1, 2});
    ASSERT_TRUE(picked);
    EXPECT_EQ(*picked, (std::array<std::string, 3>{"c", "a", "b"}));
    EXPECT_TRUE(recorder.reports().empty());
  }
  // The illegal index stands second, first and third in turn, so each place in the triple is
  // checked.
  for (auto const& indices : {std::array<std::int64_t, 3>{1, 4, 2}, std::array<std::int64_t, 3>{0, 1, 2},
                              std::array<std::int64_t, 3>{1, 2, -3}}) {
    ScopedRecorder recorder;
    EXPECT_FALSE(select_at_offset1_indices(letters, indices));
    expectIllegalIndexReported(recorder);
  }
}

}  // namespace
