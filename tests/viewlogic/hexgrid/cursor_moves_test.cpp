/*
 * Checks the hex grid's cursor arithmetic on HexGridLayout. It covers the cell each navigation key
 * leads to, the empty result when there are no data rows, and the cell that holds the same byte
 * after the bytes per row change. Cells are {row, column}, both counted from 1, and the byte index
 * is (row - 1) * bytes per row + column - 1.
 */
#include "viewlogic/hexgrid/cursor_moves.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/param_names.h"

namespace {

using namespace viewlogic;

struct KeyRow {
  const char* note;
  GridCell from;
  GridKey key;
  GridCell to;
};

void PrintTo(const KeyRow& row, std::ostream* os) {
  *os << row.note;
}

// 25 bytes, 10 per row: rows 1..3, the last holding bytes 20..24 in columns 1..5.
class CursorKeyTest : public testing::TestWithParam<KeyRow> {};

TEST_P(CursorKeyTest, TargetCell) {
  // The last argument is 2. PageDown from row 1 reaches row 3, the last row, and PageUp from row 3
  // reaches row 1, the first.
  const HexGridLayout layout(25, 10, true);
  const auto target = KeyTarget(layout, GetParam().from, GetParam().key, 2);
  // Every key here gives a target. Targets are not held to byte cells: CtrlEnd gives {3, 10} on a
  // row whose bytes end at column 5.
  ASSERT_TRUE(target.has_value());
  EXPECT_EQ(*target, GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Table, CursorKeyTest,
                         testing::Values(KeyRow{"right within a row", {1, 5}, GridKey::Right, {1, 6}},
                                         KeyRow{"right wraps forward", {1, 10}, GridKey::Right, {2, 1}},
                                         KeyRow{"right stops on the last row", {3, 10}, GridKey::Right, {3, 10}},
                                         KeyRow{"left wraps back", {2, 1}, GridKey::Left, {1, 10}},
                                         KeyRow{"left stops on the first row", {1, 1}, GridKey::Left, {1, 1}},
                                         KeyRow{"left within a row", {2, 4}, GridKey::Left, {2, 3}},
                                         KeyRow{"up stops on the first row", {1, 4}, GridKey::Up, {1, 4}},
                                         KeyRow{"down", {1, 4}, GridKey::Down, {2, 4}},
                                         KeyRow{"down stops on the last row", {3, 4}, GridKey::Down, {3, 4}},
                                         KeyRow{"page down", {1, 4}, GridKey::PageDown, {3, 4}},
                                         KeyRow{"page up", {3, 4}, GridKey::PageUp, {1, 4}},
                                         KeyRow{"home", {2, 4}, GridKey::Home, {2, 1}},
                                         KeyRow{"end", {2, 4}, GridKey::End, {2, 10}},
                                         KeyRow{"ctrl home", {2, 4}, GridKey::CtrlHome, {1, 1}},
                                         KeyRow{"ctrl end", {1, 4}, GridKey::CtrlEnd, {3, 10}},
                                         KeyRow{"up from the character column", {2, 11}, GridKey::Up, {1, 10}}),
                         testsupport::NoteName{});

// Zero bytes means no data rows, so both functions return no cell rather than {1, 1}.
TEST(CursorMovesTest, NoDataRowsNoTarget) {
  const HexGridLayout empty(0, 16, false);
  EXPECT_FALSE(KeyTarget(empty, {1, 1}, GridKey::Down, 5).has_value());
  EXPECT_FALSE(ClampToByteCells(empty, {1, 1}).has_value());
}

struct RelayoutRow {
  const char* note;
  int fromPerRow;
  GridCell from;
  int toPerRow;
  GridCell to;
};

void PrintTo(const RelayoutRow& row, std::ostream* os) {
  *os << row.note;
}

class CellKeepingByteTest : public testing::TestWithParam<RelayoutRow> {};

TEST_P(CellKeepingByteTest, SameByteInTheNewLayout) {
  const HexGridLayout from(40, GetParam().fromPerRow, false);
  const HexGridLayout to(40, GetParam().toPerRow, true);
  // Byte 23 is {3, 4} at ten per row and {2, 8} at sixteen. Byte 47, which is {3, 16} at sixteen
  // per row, lies past the 40 bytes. At ten per row it would fall in row 5, so the row is held to
  // 4 while column 8 is kept.
  EXPECT_EQ(CellKeepingByte(from, GetParam().from, to), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Table, CellKeepingByteTest,
                         testing::Values(RelayoutRow{"byte 23 from ten to sixteen", 10, {3, 4}, 16, {2, 8}},
                                         RelayoutRow{"byte 23 from sixteen to ten", 16, {2, 8}, 10, {3, 4}},
                                         RelayoutRow{"first byte", 10, {1, 1}, 16, {1, 1}},
                                         RelayoutRow{"byte 39 from ten to sixteen", 10, {4, 10}, 16, {3, 8}},
                                         RelayoutRow{"byte 47 clamped to the last row", 16, {3, 16}, 10, {4, 8}}),
                         testsupport::NoteName{});

}  // namespace
