/*
 * Checks the bit-grid navigation functions against tables of expected results. The tables cover
 * the rows to scroll to for a selection, where a click or an arrow key puts the cursor, and which
 * bit range lies between two cells. The last test stores a computed range through the model's
 * selection setters and checks that IsBitSelected marks the same cells.
 */
#include "viewlogic/bitgrid/bin_grid_navigation.h"

#include <gtest/gtest.h>

#include <string>

using viewlogic::BinGridBitRange;
using viewlogic::BinGridCell;
using viewlogic::BinGridMode;
using viewlogic::BinGridModel;
using viewlogic::BinGridScrollRows;

namespace {

// Every model has the hex column option on. Byte mode is the default, so only the bit-range tests
// pass another mode.
BinGridModel ModelInMode(const std::string& value, int bytes, BinGridMode mode = BinGridMode::gmByte) {
  BinGridModel model;
  model.SetValue(value);
  model.SetBinGridBytes(bytes);
  model.SetBinGridOptions({.boHexCol = true});
  model.SetBinGridMode(mode);
  return model;
}

TEST(BinGridNavigationTest, RefreshBitsScrollRows) {
  const struct {
    int selPos;
    int bytes;
    int visible;
    int rowCount;
    BinGridScrollRows rows;
    const char* note;
  } cases[] = {
      {0, 1, 10, 100, {1, 1}, "first row"},
      {1, 2, 10, 100, {1, 1}, "inside the first row"},
      {1, 1, 10, 100, {1, 10}, "row 1, a screenful below"},
      {50, 1, 10, 100, {50, 59}, "middle"},
      {89, 1, 10, 100, {89, 98}, "last full screen"},
      {90, 1, 10, 100, {90, 99}, "the screen reaches the end"},
      {95, 1, 10, 100, {95, 99}, "near the end"},
      {8, 4, 5, 100, {2, 6}, "four bytes per row"},
      {5000, 1, 10, 100, {99, 99}, "past the data"},
      {3, 1, 0, 100, {3, 2}, "no visible row"},
  };
  // The table fixes the rule. The first row is selPos / bytes, held to rowCount - 1, and the last
  // row is first + visible - 1, also held to rowCount - 1. Row 0 is the exception and gives {1,
  // 1}. Examples: selPos 8 with 4 bytes and 5 visible rows gives {2, 6}; selPos 5000 is held to
  // 99; zero visible rows gives last = first - 1, which is {3, 2}.
  for (const auto& c : cases) {
    EXPECT_EQ(viewlogic::RefreshBitsScrollRows(c.selPos, c.bytes, c.visible, c.rowCount), c.rows) << c.note;
  }
}

TEST(BinGridNavigationTest, ClicksRightOfTheBitsLandOnTheLastBitColumn) {
  // For each row width, a column left of LastBitColumn passes through unchanged. Any column at or
  // right of it lands on it, including columns past ColumnCount.
  for (int bytes = 1; bytes <= 4; ++bytes) {
    const BinGridModel model = ModelInMode("0011223344", bytes);
    const int last = model.LastBitColumn();
    const struct {
      int col;
      int cursor;
    } cases[] = {{1, 1},
                 {3, 3},
                 {last - 1, last - 1},
                 {last, last},
                 {last + 1, last},
                 {model.ColumnCount() - 1, last},
                 {model.ColumnCount() + 5, last}};
    for (const auto& c : cases) {
      EXPECT_EQ(viewlogic::CursorColumnForClick(model, c.col), c.cursor) << bytes << " bytes, column " << c.col;
    }
  }
}

TEST(BinGridNavigationTest, ArrowsStayOnDataRowsAndBitColumns) {
  const BinGridModel model = ModelInMode("001122", 1);  // rows 1..3, bit columns 1..8
  const struct {
    BinGridCell from;
    int dx;
    int dy;
    BinGridCell to;
  } cases[] = {
      {{1, 8}, 1, 0, {1, 8}}, {{1, 3}, 1, 0, {1, 4}}, {{1, 1}, -1, 0, {1, 1}}, {{1, 1}, 0, -1, {1, 1}},
      {{3, 2}, 0, 1, {3, 2}}, {{2, 2}, 0, 1, {3, 2}}, {{1, 5}, 0, 10, {3, 5}}, {{2, 4}, 99, 0, {2, 8}},
  };
  // Moves are clamped, not wrapped: {2, 4} moved 99 columns stops at column 8, {1, 5} moved down
  // 10 rows stops at row 3, and a step off row 1 or column 1 stays put.
  for (const auto& c : cases) {
    EXPECT_EQ(viewlogic::MoveCursor(model, c.from, c.dx, c.dy), c.to)
        << c.from.row << "/" << c.from.col << " by " << c.dx << "," << c.dy;
  }
}

TEST(BinGridNavigationTest, BitRangeBetweenTwoCells) {
  const struct {
    BinGridMode mode;
    int bytes;
    BinGridCell anchor;
    BinGridCell cell;
    BinGridBitRange range;
    const char* note;
  } cases[] = {
      {BinGridMode::gmByte, 1, {1, 4}, {1, 6}, {0, 2, 3}, "bits 4..2"},
      {BinGridMode::gmByte, 1, {1, 6}, {1, 4}, {0, 2, 3}, "backwards"},
      {BinGridMode::gmStream, 1, {1, 3}, {1, 5}, {0, 2, 3}, "stream bits 2..4"},
      {BinGridMode::gmByte, 1, {2, 8}, {2, 8}, {1, 0, 1}, "single bit of byte 1"},
      {BinGridMode::gmByte, 1, {1, 1}, {2, 8}, {0, 7, 2}, "bit 7 of byte 0 to bit 0 of byte 1"},
      {BinGridMode::gmStream, 2, {1, 13}, {2, 2}, {1, 4, 6}, "stream across rows"},
  };
  // In stream mode a cell's bit index is (row - 1) * 8 * bytes + col - 1. With 2 bytes per row,
  // {1, 13} is index 12 and {2, 2} is index 17. That gives pos 12 / 8 = 1, start 12 % 8 = 4 and
  // count 17 - 12 + 1 = 6. Byte mode counts columns from the high bit, so columns 4..6 are bits
  // 4..2.
  for (const auto& c : cases) {
    const BinGridModel model = ModelInMode("0011223344", c.bytes, c.mode);
    EXPECT_EQ(viewlogic::BitRangeBetween(model, c.anchor, c.cell), c.range) << c.note;
  }
}

TEST(BinGridNavigationTest, SelectedRangeMarksTheChosenCells) {
  // A range picked between two cells marks both of them and nothing outside.
  for (const BinGridMode mode : {BinGridMode::gmByte, BinGridMode::gmStream}) {
    BinGridModel model = ModelInMode("0011223344", 2, mode);
    // The same two cells give different ranges in the two modes, yet once stored in the model both
    // must mark exactly columns 3..7.
    const BinGridBitRange range = viewlogic::BitRangeBetween(model, {1, 3}, {1, 7});
    model.SetBinGridSelPos(range.pos);
    model.SetBinGridSelStart(range.start);
    model.SetBinGridSelCount(range.count);
    for (int col = 1; col <= model.LastBitColumn(); ++col) {
      EXPECT_EQ(model.IsBitSelected(1, col), col >= 3 && col <= 7) << "column " << col;
    }
  }
}

}  // namespace
