#include "viewlogic/hexgrid/cursor_moves.h"

#include <gtest/gtest.h>

namespace {

using namespace viewlogic;

struct KeyRow {
  GridCell from;
  GridKey key;
  GridCell to;
};

// 25 bytes, 10 per row: rows 1..3, the last holding bytes 20..24 in columns 1..5.
class CursorKeyTest : public testing::TestWithParam<KeyRow> {};

TEST_P(CursorKeyTest, TargetCell) {
  const HexGridLayout layout(25, 10, true);
  const auto target = KeyTarget(layout, GetParam().from, GetParam().key, 2);
  ASSERT_TRUE(target.has_value());
  EXPECT_EQ(*target, GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CursorKeyTest,
    testing::Values(KeyRow{{1, 5}, GridKey::Right, {1, 6}}, KeyRow{{1, 10}, GridKey::Right, {2, 1}},  // wraps forward
                    KeyRow{{3, 10}, GridKey::Right, {3, 10}},  // not on the last row
                    KeyRow{{2, 1}, GridKey::Left, {1, 10}},    // wraps back
                    KeyRow{{1, 1}, GridKey::Left, {1, 1}},     // not on the first row
                    KeyRow{{2, 4}, GridKey::Left, {2, 3}}, KeyRow{{1, 4}, GridKey::Up, {1, 4}},
                    KeyRow{{1, 4}, GridKey::Down, {2, 4}}, KeyRow{{3, 4}, GridKey::Down, {3, 4}},
                    KeyRow{{1, 4}, GridKey::PageDown, {3, 4}}, KeyRow{{3, 4}, GridKey::PageUp, {1, 4}},
                    KeyRow{{2, 4}, GridKey::Home, {2, 1}}, KeyRow{{2, 4}, GridKey::End, {2, 10}},
                    KeyRow{{2, 4}, GridKey::CtrlHome, {1, 1}}, KeyRow{{1, 4}, GridKey::CtrlEnd, {3, 10}},
                    KeyRow{{2, 11}, GridKey::Up, {1, 10}}));  // character column is not a target

TEST(CursorMovesTest, NoDataRowsNoTarget) {
  const HexGridLayout empty(0, 16, false);
  EXPECT_FALSE(KeyTarget(empty, {1, 1}, GridKey::Down, 5).has_value());
  EXPECT_FALSE(ClampToByteCells(empty, {1, 1}).has_value());
}

struct RelayoutRow {
  int fromPerRow;
  GridCell from;
  int toPerRow;
  GridCell to;
};

class CellKeepingByteTest : public testing::TestWithParam<RelayoutRow> {};

TEST_P(CellKeepingByteTest, SameByteInTheNewLayout) {
  const HexGridLayout from(40, GetParam().fromPerRow, false);
  const HexGridLayout to(40, GetParam().toPerRow, true);
  EXPECT_EQ(CellKeepingByte(from, GetParam().from, to), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Table, CellKeepingByteTest,
                         testing::Values(RelayoutRow{10, {3, 4}, 16, {2, 8}},  // byte 23
                                         RelayoutRow{16, {2, 8}, 10, {3, 4}}, RelayoutRow{10, {1, 1}, 16, {1, 1}},
                                         RelayoutRow{10, {4, 10}, 16, {3, 8}},    // byte 39
                                         RelayoutRow{16, {3, 16}, 10, {4, 8}}));  // byte 47: row clamped

}  // namespace
