/*
 * Checks MouseRange, which builds a byte range from clicks. The first click sets the anchor and
 * each later click moves the end. First, Last, Length and Contains report the span in reading
 * order, whichever side of the anchor the end lies on. Clear forgets both, so the next click sets
 * a new anchor.
 */
#include "viewlogic/hexgrid/mouse_range.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "support/param_names.h"

namespace {

using viewlogic::MouseRange;

struct ClickRow {
  const char* note;
  // Byte indexes, clicked in this order.
  std::vector<int64_t> clicks;
  bool complete;
  int64_t first;
  int64_t last;
  int64_t length;
};

void PrintTo(const ClickRow& row, std::ostream* os) {
  *os << row.note;
}

class MouseRangeTest : public testing::TestWithParam<ClickRow> {};

TEST_P(MouseRangeTest, ReadingOrderFromAnchorToLastClick) {
  MouseRange range;
  for (int64_t click : GetParam().clicks) range.Click(click);
  EXPECT_TRUE(range.HasAnchor());
  EXPECT_EQ(range.IsComplete(), GetParam().complete);
  EXPECT_EQ(range.First(), GetParam().first);
  EXPECT_EQ(range.Last(), GetParam().last);
  EXPECT_EQ(range.Length(), GetParam().length);
  EXPECT_TRUE(range.Contains(GetParam().first));
  EXPECT_TRUE(range.Contains(GetParam().last));
  EXPECT_FALSE(range.Contains(GetParam().first - 1));
  EXPECT_FALSE(range.Contains(GetParam().last + 1));
}

// With clicks 5, 20, 1 the end moves from 20 to 1, so the range is 1..5 with length 5 - 1 + 1 = 5.
// A lone anchor already counts as a one-byte range but is not complete.
INSTANTIATE_TEST_SUITE_P(Table, MouseRangeTest,
                         testing::Values(ClickRow{"anchor only", {12}, false, 12, 12, 1},
                                         ClickRow{"end before the anchor", {12, 3}, true, 3, 12, 10},
                                         ClickRow{"end after the anchor", {3, 12}, true, 3, 12, 10},
                                         ClickRow{"end on the anchor", {7, 7}, true, 7, 7, 1},
                                         ClickRow{"third click moves the end", {5, 20, 1}, true, 1, 5, 5}),
                         testsupport::NoteName{});

TEST(MouseRangeClearTest, ClearForgetsAnchorAndEnd) {
  MouseRange range;
  range.Click(4);
  range.Click(9);
  range.Clear();
  EXPECT_FALSE(range.HasAnchor());
  EXPECT_FALSE(range.IsComplete());
  // After Clear the length is 0, and not even the old anchor byte is contained.
  EXPECT_EQ(range.Length(), 0);
  EXPECT_FALSE(range.Contains(4));
  range.Click(2);
  EXPECT_FALSE(range.IsComplete());
  EXPECT_EQ(range.First(), 2);
}

}  // namespace
