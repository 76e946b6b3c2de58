#include "viewlogic/hexgrid/hex_grid_layout.h"

#include <gtest/gtest.h>

namespace {

using viewlogic::GridCell;
using viewlogic::HexGridLayout;

struct LayoutRow {
  int64_t bytes;
  int requestedPerRow;
  bool characters;
  int perRow;
  int64_t rows;
  int columns;
  int characterColumn;
};

class HexGridLayoutShapeTest : public testing::TestWithParam<LayoutRow> {};

TEST_P(HexGridLayoutShapeTest, RowsColumnsAndCharacterColumn) {
  const LayoutRow& row = GetParam();
  const HexGridLayout layout(row.bytes, row.requestedPerRow, row.characters);
  EXPECT_EQ(layout.BytesPerRow(), row.perRow);
  EXPECT_EQ(layout.RowCount(), row.rows);
  EXPECT_EQ(layout.ColumnCount(), row.columns);
  EXPECT_EQ(layout.CharacterColumn(), row.characterColumn);
}

INSTANTIATE_TEST_SUITE_P(Table, HexGridLayoutShapeTest,
                         testing::Values(LayoutRow{0, 10, false, 10, 1, 11, -1},   // empty: header row only
                                         LayoutRow{25, 10, false, 10, 4, 11, -1},  // 3 data rows, last partly filled
                                         LayoutRow{25, 16, false, 16, 3, 17, -1},  // 2 data rows
                                         LayoutRow{25, 16, true, 16, 3, 18, 17},   // character column last
                                         LayoutRow{20, 10, true, 10, 3, 12, 11},   // exactly full rows
                                         LayoutRow{1, 8, false, 10, 2, 11, -1},    // other widths count as 10
                                         LayoutRow{1, 0, false, 10, 2, 11, -1},
                                         LayoutRow{-5, 16, false, 16, 1, 17, -1},  // negative count is empty
                                         LayoutRow{2000000, 16, false, 16, 125001, 17, -1}));

struct IndexRow {
  int perRow;
  int64_t index;
  GridCell cell;
};

class HexGridLayoutIndexTest : public testing::TestWithParam<IndexRow> {};

TEST_P(HexGridLayoutIndexTest, ByteIndexAndCellMapBothWays) {
  const IndexRow& row = GetParam();
  const HexGridLayout layout(100, row.perRow, true);
  EXPECT_EQ(layout.CellOf(row.index), row.cell);
  EXPECT_EQ(layout.IndexAt(row.cell), row.index);
  EXPECT_TRUE(layout.HoldsByte(row.cell));
}

INSTANTIATE_TEST_SUITE_P(Table, HexGridLayoutIndexTest,
                         testing::Values(IndexRow{10, 0, {1, 1}}, IndexRow{10, 9, {1, 10}}, IndexRow{10, 10, {2, 1}},
                                         IndexRow{10, 23, {3, 4}}, IndexRow{16, 23, {2, 8}}, IndexRow{16, 15, {1, 16}},
                                         IndexRow{16, 99, {7, 4}}));

TEST(HexGridLayoutTest, CellsOutsideTheByteColumnsHaveNoIndex) {
  const HexGridLayout layout(25, 10, true);
  const GridCell notBytes[] = {{0, 1}, {1, 0}, {1, 11}, {4, 1}, {-1, 3}, {2, -1}};
  for (const GridCell& cell : notBytes) {
    EXPECT_EQ(layout.IndexAt(cell), -1) << cell.row << "," << cell.column;
    EXPECT_FALSE(layout.HoldsByte(cell)) << cell.row << "," << cell.column;
  }
  // The last row's cells past the data are byte positions without a byte.
  EXPECT_EQ(layout.IndexAt({3, 6}), 25);
  EXPECT_FALSE(layout.HoldsByte({3, 6}));
  EXPECT_TRUE(layout.HoldsByte({3, 5}));
}

struct WidthRow {
  int perRow;
  bool characters;
  int widthOfW;
};

class HexGridLayoutWidthTest : public testing::TestWithParam<WidthRow> {};

TEST_P(HexGridLayoutWidthTest, ColumnWidthsAndEdgesAddUp) {
  const WidthRow& row = GetParam();
  const HexGridLayout layout(40, row.perRow, row.characters);
  EXPECT_EQ(layout.ColumnWidth(0, row.widthOfW), 67);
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
  EXPECT_EQ(layout.TotalWidth(row.widthOfW), expectedLeft + charWidth);
}

INSTANTIATE_TEST_SUITE_P(Table, HexGridLayoutWidthTest,
                         testing::Values(WidthRow{10, false, 7}, WidthRow{10, true, 7}, WidthRow{16, true, 9},
                                         WidthRow{16, false, 9}));

}  // namespace
