/*
 * Checks HexRangeState, which holds the cursor byte and a highlighted range that starts there.
 * GoTo places the cursor through a HexGridLayout and sets the range start. SetRange then measures
 * a RangeRequest from that start; the request holds flags, a length-octet count and a length. With
 * split on, the range divides into identifier, length octets and content. RangeColourFor picks the
 * highlight colour from the request's high flag bits.
 */
#include "viewlogic/hexgrid/hex_range_state.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/param_names.h"

namespace {

using namespace viewlogic;

// An index that falls in a data row becomes its own range start, even past the last byte of the
// last row. Any other index puts the cursor in row 1 and the range start at 1.
struct GoToRow {
  const char* note;
  int64_t bytes;
  int perRow;
  int64_t index;
  GridCell cell;
  int64_t rangeStart;
};

void PrintTo(const GoToRow& row, std::ostream* os) {
  *os << row.note;
}

class HexRangeGoToTest : public testing::TestWithParam<GoToRow> {};

TEST_P(HexRangeGoToTest, CursorCellAndRangeStart) {
  const GoToRow& row = GetParam();
  HexRangeState range;
  EXPECT_EQ(range.GoTo(row.index, HexGridLayout(row.bytes, row.perRow, false)), row.cell);
  EXPECT_EQ(range.RangeStart(), row.rangeStart);
}

// At sixteen per row, byte 40 would sit in row 3, after the two data rows. The row drops to 1
// while the column stays at 40 % 16 + 1 = 9. Empty data has no data row at all.
INSTANTIATE_TEST_SUITE_P(Table, HexRangeGoToTest,
                         testing::Values(GoToRow{"first byte", 25, 10, 0, {1, 1}, 0},
                                         GoToRow{"byte 23 of ten per row", 25, 10, 23, {3, 4}, 23},
                                         GoToRow{"byte 23 of sixteen per row", 25, 16, 23, {2, 8}, 23},
                                         GoToRow{"past the data on the last row", 25, 10, 27, {3, 8}, 27},
                                         GoToRow{"past the last row of ten", 25, 10, 30, {1, 1}, 1},
                                         GoToRow{"past the last row of sixteen", 25, 16, 40, {1, 9}, 1},
                                         GoToRow{"empty data has no data row", 0, 10, 0, {1, 1}, 1},
                                         GoToRow{"negative index", 25, 10, -4, {1, 1}, 1}),
                         testsupport::NoteName{});

TEST(HexRangeStateTest, EmptyRangeAtZeroEndsBeforeTheStart) {
  HexRangeState range;
  range.GoTo(0, HexGridLayout(25, 10, false));
  // A zero length from start 0 gives end 0 + 0 - 1 = -1, which counts as no range.
  range.SetRange(RangeRequest{0, 0, 0});
  EXPECT_EQ(range.RangeEnd(), -1);
  EXPECT_FALSE(range.HasRange());
  EXPECT_EQ(range.LengthShown(), 0);
}

TEST(HexRangeStateTest, SetRangeWithoutSplitKeepsThePartsAndSetsTheEnd) {
  HexRangeState range;
  range.GoTo(5, HexGridLayout(25, 10, false));
  // end = start + length - 1 = 5 + 4 - 1 = 8. With split off the parts stay zero, content starts
  // at the range start, and the 0x8000 flag gives Grey.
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
  // SetSplit returns true only when turning split on finds an earlier request to apply again.
  EXPECT_TRUE(range.SetSplit(true));
  EXPECT_TRUE(range.Split());
  EXPECT_EQ(range.IdentifierLength(), 1);
  EXPECT_EQ(range.LengthOctetsLength(), 1);
  EXPECT_EQ(range.ContentLength(), 2);
  // Content length is 4 - 1 - 1 = 2, and content starts at 5 + 1 + 1 = 7.
  EXPECT_EQ(range.FirstContentByte(), 7);
  EXPECT_FALSE(range.SetSplit(true));  // already on: nothing to reapply
  // Turning split off returns false, yet the parts are dropped and content starts at 5 again.
  EXPECT_FALSE(range.SetSplit(false));
  EXPECT_FALSE(range.Split());
  EXPECT_EQ(range.FirstContentByte(), 5);
}

TEST(HexRangeStateTest, SplitOnWithoutAnyRequestHasNothingToReapply) {
  HexRangeState range;
  // Split still switches on, even though no request exists to split.
  EXPECT_FALSE(range.SetSplit(true));
  EXPECT_TRUE(range.Split());
  EXPECT_FALSE(range.HasRange());
}

TEST(HexRangeStateTest, IdentifierLengthComesFromTheLowTwelveFlagBits) {
  HexRangeState range;
  // Split is on before GoTo and SetRange, so the first request is split at once.
  range.SetSplit(true);
  range.GoTo(0, HexGridLayout(100, 10, false));
  range.SetRange(RangeRequest{0x8003, 2, 40});
  EXPECT_EQ(range.IdentifierLength(), 3);
  EXPECT_EQ(range.LengthOctetsLength(), 2);
  // The low twelve bits of 0x8003 give an identifier length of 3, and the 0x8000 flag does not
  // count. Content length is 40 - 3 - 2 = 35.
  EXPECT_EQ(range.ContentLength(), 35);
  EXPECT_EQ(range.LastRequest(), (RangeRequest{0x8003, 2, 40}));
}

struct ColourRow {
  const char* note;
  uint16_t flags;
  RangeColourChoice choice;
};

void PrintTo(const ColourRow& row, std::ostream* os) {
  *os << row.note;
}

class RangeColourForTest : public testing::TestWithParam<ColourRow> {};

TEST_P(RangeColourForTest, HighestFlagBitWins) {
  // Bit 0x8000 beats 0x4000, which beats 0x2000. With none of them set the choice is LightRed,
  // whatever the low twelve bits hold.
  EXPECT_EQ(RangeColourFor(GetParam().flags), GetParam().choice);
}

INSTANTIATE_TEST_SUITE_P(Table, RangeColourForTest,
                         testing::Values(ColourRow{"no flag", 0x0000, RangeColourChoice::LightRed},
                                         ColourRow{"identifier length bits only", 0x0FFF, RangeColourChoice::LightRed},
                                         ColourRow{"constructed header", 0x8000, RangeColourChoice::Grey},
                                         ColourRow{"all three flags", 0xE000, RangeColourChoice::Grey},
                                         ColourRow{"byte after the last item", 0x4000, RangeColourChoice::White},
                                         ColourRow{"after the last item and gap", 0x6000, RangeColourChoice::White},
                                         ColourRow{"gap between items", 0x2001, RangeColourChoice::Olive}),
                         testsupport::NoteName{});

}  // namespace
