/*
 * Checks what the hex grid frame reports to its owner when the cursor moves by keys, clicks, the
 * wheel and GoTo. It also checks how the frame takes split and range settings sent back. A cursor
 * report is 0xA1 carrying the byte index, followed by 0xA4 with 0. A wheel move defers its report
 * to the SendNotifyTimer and leaves a pending report, which the next move sends first. In one test
 * the owner answers 0xA4 from inside the notification, turning split on.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWheelEvent>

#include "hex_grid_test_support.h"
#include "viewlogic/hexgrid/owner_messages.h"

#include <ostream>

#include "support/param_names.h"

namespace {

using hexgridtest::CountingBytes;
using hexgridtest::Notification;
using hexgridtest::ShownFrame;
using viewlogic::GridCell;

struct KeyRow {
  const char* note;
  GridCell start;
  std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
  GridCell end;
};

void PrintTo(const KeyRow& row, std::ostream* os) {
  *os << row.note;
}

class HexGridKeyTest : public testing::TestWithParam<KeyRow> {};

TEST_P(HexGridKeyTest, EveryReleasedKeyReportsTheCursorThenAsksForSplit) {
  ShownFrame shown(CountingBytes(45));  // 10 per row: rows 1..5, the last with 5 bytes
  shown.Click(GetParam().start);
  shown.owner.calls.clear();
  std::vector<Notification> expected;
  // The expected calls are built from the cell after each key, so every key adds its own reports.
  for (const auto& [key, modifiers] : GetParam().keys) {
    QTest::keyClick(&shown.Grid(), key, modifiers);
    const GridCell now = shown.frame.CurrentCell();
    // The key's release and each modifier's release report the cursor.
    const int releases = 1 + (modifiers.testFlag(Qt::ControlModifier) ? 1 : 0);
    for (int i = 0; i < releases; ++i) {
      // The index comes from the cell, so {2, 1} reports 10 and {5, 10} reports 49, though the
      // data ends at byte 44.
      expected.push_back({0xA1, static_cast<int32_t>((now.row - 1) * 10 + now.column - 1)});
      expected.push_back({0xA4, 0});
    }
  }
  EXPECT_EQ(shown.frame.CurrentCell(), GetParam().end);
  EXPECT_EQ(shown.owner.calls, expected);
  // Key releases report at once, so nothing is left pending as it is after a wheel move.
  EXPECT_FALSE(shown.frame.NotifyPending());
}

// Right and Left wrap between rows, Home keeps the row, and Ctrl+Home and Ctrl+End reach {1, 1}
// and {5, 10}. Page Down from row 3 stops at the last row.
INSTANTIATE_TEST_SUITE_P(
    Table, HexGridKeyTest,
    testing::Values(KeyRow{"right wraps forward", {1, 10}, {{Qt::Key_Right, Qt::NoModifier}}, {2, 1}},
                    KeyRow{"left wraps back", {2, 1}, {{Qt::Key_Left, Qt::NoModifier}}, {1, 10}},
                    KeyRow{"left stops at the first byte", {1, 1}, {{Qt::Key_Left, Qt::NoModifier}}, {1, 1}},
                    KeyRow{"right stops at the last cell", {5, 10}, {{Qt::Key_Right, Qt::NoModifier}}, {5, 10}},
                    KeyRow{
                        "down twice", {1, 4}, {{Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Down, Qt::NoModifier}}, {3, 4}},
                    KeyRow{"ctrl end", {3, 4}, {{Qt::Key_End, Qt::ControlModifier}}, {5, 10}},
                    KeyRow{"ctrl home", {3, 4}, {{Qt::Key_Home, Qt::ControlModifier}}, {1, 1}},
                    KeyRow{"home", {3, 4}, {{Qt::Key_Home, Qt::NoModifier}}, {3, 1}},
                    KeyRow{"page down", {3, 4}, {{Qt::Key_PageDown, Qt::NoModifier}}, {5, 4}}),
    testsupport::NoteName{});

// At sixteen per row, {2, 3} is byte 18; the left click reports it and drops the anchor the right
// click set.
TEST(HexGridNotifyTest, LeftClickReportsTheClickedByteAndClearsTheMouseRange) {
  ShownFrame shown(CountingBytes(40), 16);
  shown.Click({1, 5}, Qt::RightButton);
  ASSERT_TRUE(shown.frame.MouseSelection().HasAnchor());
  shown.owner.calls.clear();
  shown.Click({2, 3});
  EXPECT_EQ(shown.frame.CurrentCell(), (GridCell{2, 3}));
  EXPECT_EQ(shown.owner.calls, (std::vector<Notification>{{0xA1, 18}, {0xA4, 0}}));
  EXPECT_FALSE(shown.frame.MouseSelection().HasAnchor());
}

// With notification off the cursor still moves from {2, 3} to {2, 4}, but the owner records
// nothing.
TEST(HexGridNotifyTest, NothingIsSentWithoutNotifyOwner) {
  ShownFrame shown(CountingBytes(40), 10, false);
  shown.Click({2, 3});
  QTest::keyClick(&shown.Grid(), Qt::Key_Right);
  EXPECT_TRUE(shown.owner.calls.empty());
  EXPECT_EQ(shown.frame.CurrentCell(), (GridCell{2, 4}));
}

// At ten per row column 11 is the character column, so clicking it leaves the cursor on {1, 2}.
TEST(HexGridNotifyTest, CharacterColumnCannotBeSelected) {
  ShownFrame shown(CountingBytes(40));
  shown.frame.SetShowCharacters(true);
  shown.frame.ShowGrid();
  shown.Click({1, 2});
  shown.Click({2, 11});
  EXPECT_EQ(shown.frame.CurrentCell(), (GridCell{1, 2}));
}

// Builds a vertical wheel event at a viewport point and delivers it synchronously; a delta of -120
// is one notch down, which here moves the cursor one row.
void Wheel(ui::HexGridView& grid, QPoint at, int delta) {
  QWheelEvent event(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(grid.viewport(), &event);
}

// Two notches move the cursor from {2, 3}, byte 12, to {4, 3}, byte 32, and nothing is reported
// until the 100 ms timer fires.
TEST(HexGridNotifyTest, WheelReportsOnceTheTimerFiresAndLeavesTheReportPending) {
  ShownFrame shown(CountingBytes(100));
  shown.Click({2, 3});
  shown.owner.calls.clear();
  auto* timer = shown.frame.findChild<QTimer*>("SendNotifyTimer");
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 100);
  Wheel(shown.Grid(), shown.CellCentre({2, 3}), -120);
  Wheel(shown.Grid(), shown.CellCentre({2, 3}), -120);
  EXPECT_TRUE(timer->isActive());
  EXPECT_TRUE(shown.owner.calls.empty());
  EXPECT_EQ(shown.frame.CurrentCell(), (GridCell{4, 3}));
  // Waits up to two seconds for the timer to fire.
  QTRY_VERIFY_WITH_TIMEOUT(!shown.owner.calls.empty(), 2000);
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(shown.owner.calls, (std::vector<Notification>{{0xA1, 32}, {0xA4, 0}}));
  // Firing the timer leaves the flag set, which is why the click below repeats the report for byte
  // 32.
  EXPECT_TRUE(shown.frame.NotifyPending());
  // The next move first reports the cell it leaves.
  shown.owner.calls.clear();
  shown.Click({1, 1});
  EXPECT_EQ(shown.owner.calls, (std::vector<Notification>{{0xA1, 32}, {0xA4, 0}, {0xA1, 0}, {0xA4, 0}}));
  EXPECT_FALSE(shown.frame.NotifyPending());
}

// Stopping the timer drops the deferred report and clears the flag, while the one-row move to {2,
// 1} stays; the 250 ms wait outlasts the 100 ms interval.
TEST(HexGridNotifyTest, StoppedTimerSendsNothing) {
  ShownFrame shown(CountingBytes(100));
  Wheel(shown.Grid(), shown.CellCentre({1, 1}), -120);
  shown.frame.StopNotifyTimer();
  QTest::qWait(250);
  EXPECT_TRUE(shown.owner.calls.empty());
  EXPECT_FALSE(shown.frame.NotifyPending());
  EXPECT_EQ(shown.frame.CurrentCell(), (GridCell{2, 1}));
}

struct GoToRow {
  const char* note;
  int32_t index;
  bool move;
  GridCell cell;
  int64_t rangeStart;
};

void PrintTo(const GoToRow& row, std::ostream* os) {
  *os << row.note;
}

class HexGridGoToTest : public testing::TestWithParam<GoToRow> {};

// GoTo sends only 0xA4, with no cursor report. With move set, index 23 at ten per row puts the
// cursor on {3, 4}; without it the cursor stays on {1, 2}.
TEST_P(HexGridGoToTest, AsksForSplitFirstThenMovesTheCursor) {
  ShownFrame shown(CountingBytes(25));
  shown.Click({1, 2});
  shown.owner.calls.clear();
  shown.frame.GoTo(GetParam().index, GetParam().move);
  EXPECT_EQ(shown.owner.calls, (std::vector<Notification>{{0xA4, 0}}));
  EXPECT_EQ(shown.frame.CurrentCell(), GetParam().cell);
  EXPECT_EQ(shown.frame.Range().RangeStart(), GetParam().rangeStart);
}

// Indexes outside the 25 bytes, such as 40 or -3, put the cursor on {1, 1} and make RangeStart 1.
INSTANTIATE_TEST_SUITE_P(Table, HexGridGoToTest,
                         testing::Values(GoToRow{"go to and move", 23, true, {3, 4}, 23},
                                         GoToRow{"go to without moving", 23, false, {1, 2}, 23},
                                         GoToRow{"beyond the data", 40, true, {1, 1}, 1},
                                         GoToRow{"negative index", -3, true, {1, 1}, 1}),
                         testsupport::NoteName{});

// A length-4 range from byte 5 ends at 5 + 4 - 1 = 8. With split on, ContentLength is the length
// less one and less the second field: 4 - 1 - 1 = 2.
TEST(HexGridOwnerMessageTest, SplitRequestIsAnsweredAndTheRangeReapplied) {
  ShownFrame shown(CountingBytes(25));
  // The owner answers every split request with "split on", as the result window does
  // for a TLV element.
  shown.owner.answer = [&shown](uint32_t code, int64_t) {
    if (code == 0xA4) shown.frame.SetSplit(true);
  };
  shown.frame.GoTo(5, true);
  shown.frame.SetRange({0x0001, 1, 4});
  EXPECT_TRUE(shown.frame.Range().Split());
  EXPECT_EQ(shown.frame.Range().IdentifierLength(), 1);
  EXPECT_EQ(shown.frame.Range().ContentLength(), 2);
  EXPECT_EQ(shown.frame.Range().RangeEnd(), 8);
  EXPECT_EQ(shown.frame.StatusValues().len, " 00004");
  shown.frame.SetSplit(false);
  EXPECT_FALSE(shown.frame.Range().Split());
}

// 0x10004 is 65540, more than 16 bits hold. RangeEnd is 2 + 65540 - 1 = 65541, ContentLength is
// 65540 - 1 - 3 = 65536, and LengthShown is the full 65540.
TEST(HexGridOwnerMessageTest, RangeLongerThan65535BytesKeepsItsFullLength) {
  ShownFrame shown(CountingBytes(70000));
  shown.frame.GoTo(2, true);
  shown.frame.SetSplit(true);
  shown.frame.SetRange({0x0001, 3, 0x10004});
  EXPECT_EQ(shown.frame.Range().RangeEnd(), 2 + 0x10004 - 1);
  EXPECT_EQ(shown.frame.Range().ContentLength(), 0x10004 - 1 - 3);
  EXPECT_EQ(shown.frame.Range().LengthShown(), 0x10004);
}

}  // namespace
