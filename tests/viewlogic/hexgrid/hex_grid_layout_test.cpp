/*
 * Checks HexGridLayout, which lays a byte count out as a grid. The grid has one header row, one
 * offset column, a column for each byte of a row, and an optional character column last. The shape
 * tests fix the counts of rows and columns. The index tests convert between byte index and cell in
 * both directions. The width tests check that column widths and left edges add up to the total
 * width for a given widthOfW.
 */
#include "viewlogic/hexgrid/hex_grid_layout.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/param_names.h"

namespace {

using viewlogic::GridCell;
using viewlogic::HexGridLayout;

// rows = 1 header row + ceil(bytes / perRow), so 25 bytes at ten per row give 1 + 3 = 4. columns =
// 1 + perRow, plus 1 when characters are shown. characterColumn is perRow + 1, or -1 when the
// character column is off.
struct LayoutRow {
  const char* note;
  int64_t bytes;
  int requestedPerRow;
  bool characters;
  int perRow;
  int64_t rows;
  int columns;
  int characterColumn;
};

void PrintTo(const LayoutRow& row, std::ostream* os) {
  *os << row.note;
}

class HexGridLayoutShapeTest : public testing::TestWithParam<LayoutRow> {};

TEST_P(HexGridLayoutShapeTest, RowsColumnsAndCharacterColumn) {
  const LayoutRow& row = GetParam();
  const HexGridLayout layout(row.bytes, row.requestedPerRow, row.characters);
  EXPECT_EQ(layout.BytesPerRow(), row.perRow);
  EXPECT_EQ(layout.RowCount(), row.rows);
  EXPECT_EQ(layout.ColumnCount(), row.columns);
  EXPECT_EQ(layout.CharacterColumn(), row.characterColumn);
}

// The requests of 8 and 0 per row both fall back to ten. A negative byte count leaves only the
// header row. 2,000,000 / 16 gives 125,000 data rows plus the header.
INSTANTIATE_TEST_SUITE_P(Table, HexGridLayoutShapeTest,
                         testing::Values(LayoutRow{"empty: header row only", 0, 10, false, 10, 1, 11, -1},
                                         LayoutRow{"three data rows, the last partly filled", 25, 10, false, 10, 4, 11,
                                                   -1},
                                         LayoutRow{"two data rows of sixteen", 25, 16, false, 16, 3, 17, -1},
                                         LayoutRow{"character column last", 25, 16, true, 16, 3, 18, 17},
                                         LayoutRow{"exactly full rows", 20, 10, true, 10, 3, 12, 11},
                                         LayoutRow{"eight per row counts as ten", 1, 8, false, 10, 2, 11, -1},
                                         LayoutRow{"zero per row counts as ten", 1, 0, false, 10, 2, 11, -1},
                                         LayoutRow{"negative count is empty", -5, 16, false, 16, 1, 17, -1},
                                         LayoutRow{"two million bytes", 2000000, 16, false, 16, 125001, 17, -1}),
                         testsupport::NoteName{});

// Cells are {row, column}, with data rows and byte columns counted from 1: row = index / perRow +
// 1 and column = index % perRow + 1.
struct IndexRow {
  const char* note;
  int perRow;
  int64_t index;
  GridCell cell;
};

void PrintTo(const IndexRow& row, std::ostream* os) {
  *os << row.note;
}

class HexGridLayoutIndexTest : public testing::TestWithParam<IndexRow> {};

TEST_P(HexGridLayoutIndexTest, ByteIndexAndCellMapBothWays) {
  const IndexRow& row = GetParam();
  // The layout holds 100 bytes, so every listed index is a held byte. Turning the character column
  // on does not move the byte columns.
  const HexGridLayout layout(100, row.perRow, true);
  EXPECT_EQ(layout.CellOf(row.index), row.cell);
  EXPECT_EQ(layout.IndexAt(row.cell), row.index);
  EXPECT_TRUE(layout.HoldsByte(row.cell));
}

// For 99 at sixteen per row, 99 / 16 = 6 and 99 % 16 = 3, giving cell {7, 4}.
INSTANTIATE_TEST_SUITE_P(Table, HexGridLayoutIndexTest,
                         testing::Values(IndexRow{"first byte", 10, 0, {1, 1}},
                                         IndexRow{"end of the first row of ten", 10, 9, {1, 10}},
                                         IndexRow{"start of the second row of ten", 10, 10, {2, 1}},
                                         IndexRow{"byte 23 of ten per row", 10, 23, {3, 4}},
                                         IndexRow{"byte 23 of sixteen per row", 16, 23, {2, 8}},
                                         IndexRow{"end of the first row of sixteen", 16, 15, {1, 16}},
                                         IndexRow{"last byte of sixteen per row", 16, 99, {7, 4}}),
                         testsupport::NoteName{});

TEST(HexGridLayoutTest, CellsOutsideTheByteColumnsHaveNoIndex) {
  const HexGridLayout layout(25, 10, true);
  // The cells listed are the header row 0, the offset column 0, the character column 11, row 4
  // past the three data rows, and negative coordinates.
  const GridCell notBytes[] = {{0, 1}, {1, 0}, {1, 11}, {4, 1}, {-1, 3}, {2, -1}};
  for (const GridCell& cell : notBytes) {
    EXPECT_EQ(layout.IndexAt(cell), -1) << cell.row << "," << cell.column;
    EXPECT_FALSE(layout.HoldsByte(cell)) << cell.row << "," << cell.column;
  }
  // The last row's cells past the data are byte positions without a byte.
  EXPECT_EQ(layout.IndexAt({3, 6}), 25);
  // (3 - 1) * 10 + 5 = 25 equals the byte count, so IndexAt still answers but HoldsByte refuses.
  // Cell {3, 5} is byte 24, the last one.
  EXPECT_FALSE(layout.HoldsByte({3, 6}));
  EXPECT_TRUE(layout.HoldsByte({3, 5}));
}

struct WidthRow {
  const char* note;
  int perRow;
  bool characters;
  int widthOfW;
};

void PrintTo(const WidthRow& row, std::ostream* os) {
  *os << row.note;
}

class HexGridLayoutWidthTest : public testing::TestWithParam<WidthRow> {};

TEST_P(HexGridLayoutWidthTest, ColumnWidthsAndEdgesAddUp) {
  const WidthRow& row = GetParam();
  const HexGridLayout layout(40, row.perRow, row.characters);
  // The offset column is 67 wide and each byte column 26, whatever widthOfW is. Only the character
  // column depends on it, at widthOfW * perRow + 12.
  EXPECT_EQ(layout.ColumnWidth(0, row.widthOfW), 67);
  // Byte column c starts at 67 + 26 * (c - 1).
  int expectedLeft = 67;
  for (int c = 1; c <= row.perRow; ++c) {
    EXPECT_EQ(layout.ColumnWidth(c, row.widthOfW), 26);
    EXPECT_EQ(layout.ColumnLeft(c, row.widthOfW), expectedLeft);
    expectedLeft += 26;
  }
  const int charWidth = row.characters ? row.widthOfW * row.perRow + 12 : 0;
  if (row.characters) {
    EXPECT_EQ(layout.ColumnWidth(layout.CharacterColumn(), row.widthOfW), charWidth);
  }
  // For sixteen with characters and widthOfW 9: 67 + 16 * 26 = 483, plus 9 * 16 + 12 = 156, gives
  // a total of 639.
  EXPECT_EQ(layout.TotalWidth(row.widthOfW), expectedLeft + charWidth);
}

INSTANTIATE_TEST_SUITE_P(Table, HexGridLayoutWidthTest,
                         testing::Values(WidthRow{"ten without characters", 10, false, 7},
                                         WidthRow{"ten with characters", 10, true, 7},
                                         WidthRow{"sixteen with characters", 16, true, 9},
                                         WidthRow{"sixteen without characters", 16, false, 9}),
                         testsupport::NoteName{});

}  // namespace
