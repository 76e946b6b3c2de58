#include "viewlogic/hexgrid/hex_range_state.h"

#include <gtest/gtest.h>

namespace {

using namespace viewlogic;

struct GoToRow {
  int64_t bytes;
  int perRow;
  int64_t index;
  GridCell cell;
  int64_t rangeStart;
};

class HexRangeGoToTest : public testing::TestWithParam<GoToRow> {};

TEST_P(HexRangeGoToTest, CursorCellAndRangeStart) {
  const GoToRow& row = GetParam();
  HexRangeState range;
  EXPECT_EQ(range.GoTo(row.index, HexGridLayout(row.bytes, row.perRow, false)), row.cell);
  EXPECT_EQ(range.RangeStart(), row.rangeStart);
}

INSTANTIATE_TEST_SUITE_P(Table, HexRangeGoToTest,
                         testing::Values(GoToRow{25, 10, 0, {1, 1}, 0}, GoToRow{25, 10, 23, {3, 4}, 23},
                                         GoToRow{25, 16, 23, {2, 8}, 23},
                                         GoToRow{25, 10, 27, {3, 8}, 27},  // past the data, still on the last row
                                         GoToRow{25, 10, 30, {1, 1}, 1},   // past the last row
                                         GoToRow{25, 16, 40, {1, 9}, 1},
                                         GoToRow{0, 10, 0, {1, 1}, 1},  // empty data has no data row
                                         GoToRow{25, 10, -4, {1, 1}, 1}));

TEST(HexRangeStateTest, EmptyRangeAtZeroEndsBeforeTheStart) {
  HexRangeState range;
  range.GoTo(0, HexGridLayout(25, 10, false));
  range.SetRange(RangeRequest{0, 0, 0});
  EXPECT_EQ(range.RangeEnd(), -1);
  EXPECT_FALSE(range.HasRange());
  EXPECT_EQ(range.LengthShown(), 0);
}

TEST(HexRangeStateTest, SetRangeWithoutSplitKeepsThePartsAndSetsTheEnd) {
  HexRangeState range;
  range.GoTo(5, HexGridLayout(25, 10, false));
  range.SetRange(RangeRequest{0x8002, 1, 4});
  EXPECT_EQ(range.RangeEnd(), 8);
  EXPECT_EQ(range.LengthShown(), 4);
  EXPECT_EQ(range.IdentifierLength(), 0);
  EXPECT_EQ(range.ContentLength(), 0);
  EXPECT_EQ(range.ColourChoice(), RangeColourChoice::Grey);
  EXPECT_EQ(range.FirstContentByte(), 5);
}

TEST(HexRangeStateTest, SplitOnReappliesTheLastRequestOnce) {
  HexRangeState range;
  range.GoTo(5, HexGridLayout(25, 10, false));
  range.SetRange(RangeRequest{0x0001, 1, 4});
  EXPECT_TRUE(range.SetSplit(true));
  EXPECT_TRUE(range.Split());
  EXPECT_EQ(range.IdentifierLength(), 1);
  EXPECT_EQ(range.LengthOctetsLength(), 1);
  EXPECT_EQ(range.ContentLength(), 2);
  EXPECT_EQ(range.FirstContentByte(), 7);
  EXPECT_FALSE(range.SetSplit(true));  // already on: nothing to reapply
  EXPECT_FALSE(range.SetSplit(false));
  EXPECT_FALSE(range.Split());
  EXPECT_EQ(range.FirstContentByte(), 5);
}

TEST(HexRangeStateTest, SplitOnWithoutAnyRequestHasNothingToReapply) {
  HexRangeState range;
  EXPECT_FALSE(range.SetSplit(true));
  EXPECT_TRUE(range.Split());
  EXPECT_FALSE(range.HasRange());
}

TEST(HexRangeStateTest, IdentifierLengthComesFromTheLowTwelveFlagBits) {
  HexRangeState range;
  range.SetSplit(true);
  range.GoTo(0, HexGridLayout(100, 10, false));
  range.SetRange(RangeRequest{0x8003, 2, 40});
  EXPECT_EQ(range.IdentifierLength(), 3);
  EXPECT_EQ(range.LengthOctetsLength(), 2);
  EXPECT_EQ(range.ContentLength(), 35);
  EXPECT_EQ(range.LastRequest(), (RangeRequest{0x8003, 2, 40}));
}

struct ColourRow {
  uint16_t flags;
  RangeColourChoice choice;
};

class RangeColourForTest : public testing::TestWithParam<ColourRow> {};

TEST_P(RangeColourForTest, HighestFlagBitWins) {
  EXPECT_EQ(RangeColourFor(GetParam().flags), GetParam().choice);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RangeColourForTest,
    testing::Values(ColourRow{0x0000, RangeColourChoice::LightRed}, ColourRow{0x0FFF, RangeColourChoice::LightRed},
                    ColourRow{0x8000, RangeColourChoice::Grey}, ColourRow{0xE000, RangeColourChoice::Grey},
                    ColourRow{0x4000, RangeColourChoice::White}, ColourRow{0x6000, RangeColourChoice::White},
                    ColourRow{0x2001, RangeColourChoice::Olive}));

}  // namespace
