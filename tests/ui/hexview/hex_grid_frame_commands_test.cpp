/*
 * Drives the hex grid frame's Decimal, Hex, ASCII and Copy commands and checks the row width,
 * cursor cell, toolbar button states, clipboard text and the owner's recorded notifications. Each
 * case builds a ShownFrame over counting bytes and places the cursor or a range first. It then
 * clears the owner's record so only the command's own notifications remain, and runs the command.
 * Cells are {row, column}, both counted from 1.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QToolButton>

#include "hex_grid_test_support.h"

#include <ostream>

#include "support/param_names.h"

namespace {

using hexgridtest::CountingBytes;
using hexgridtest::Notification;
using hexgridtest::ShownFrame;
using viewlogic::GridCell;

// One row-width switch: the starting width, the clicked cell, the command to run, the cell the
// cursor should end on and the notifications expected.
struct SwitchRow {
  const char* note;
  int startPerRow;
  GridCell start;
  bool hex;  // run the Hex command, else Decimal
  GridCell end;
  std::vector<Notification> sent;
};

void PrintTo(const SwitchRow& row, std::ostream* os) {
  *os << row.note;
}

class HexGridBytesPerRowTest : public testing::TestWithParam<SwitchRow> {};

TEST_P(HexGridBytesPerRowTest, CommandKeepsTheCursorByteAndTellsTheOwner) {
  const SwitchRow& row = GetParam();
  ShownFrame shown(CountingBytes(40), row.startPerRow);
  shown.Click(row.start);
  shown.owner.calls.clear();
  if (row.hex) {
    shown.frame.HexCommand();
  } else {
    shown.frame.DecimalCommand();
  }
  const int perRow = row.hex ? 16 : 10;
  EXPECT_EQ(shown.frame.BytesPerRow(), perRow);
  EXPECT_EQ(shown.frame.Layout().BytesPerRow(), perRow);
  // Byte 23 at ten per row is {3, 4}, since row 23/10+1 = 3 and column 23%10+1 = 4; at sixteen per
  // row the same byte is {2, 8}, since 23/16+1 = 2 and 23%16+1 = 8.
  EXPECT_EQ(shown.frame.CurrentCell(), row.end);
  // A real switch sends one 0xA3 carrying the new width; a command for the width already in use
  // sends nothing.
  EXPECT_EQ(shown.owner.calls, row.sent);
  EXPECT_EQ(shown.frame.findChild<QToolButton*>("Dec_TB")->isChecked(), !row.hex);
  EXPECT_EQ(shown.frame.findChild<QToolButton*>("Hex_TB")->isChecked(), row.hex);
}

INSTANTIATE_TEST_SUITE_P(Table, HexGridBytesPerRowTest,
                         testing::Values(SwitchRow{"byte 23 to hex", 10, {3, 4}, true, {2, 8}, {{0xA3, 16}}},
                                         SwitchRow{"byte 23 to decimal", 16, {2, 8}, false, {3, 4}, {{0xA3, 10}}},
                                         SwitchRow{"already decimal", 10, {3, 4}, false, {3, 4}, {}},
                                         SwitchRow{"already hex", 16, {1, 2}, true, {1, 2}, {}}),
                         testsupport::NoteName{});

// Ten per row is the ShownFrame default, so clicking Decimal again must keep its button down and
// send nothing.
TEST(HexGridCommandTest, DecimalButtonStaysDownWhenClickedAgain) {
  ShownFrame shown(CountingBytes(40));
  auto* dec = shown.frame.findChild<QToolButton*>("Dec_TB");
  dec->click();
  EXPECT_TRUE(dec->isChecked());
  EXPECT_TRUE(shown.owner.calls.empty());
}

// With sixteen per row the character column is column 17, one past the byte columns. The owner
// gets 0xA3 with the unchanged width, and turning the column off makes CharacterColumn return -1.
TEST(HexGridCommandTest, AsciiCommandAddsTheCharacterColumnAndKeepsTheCursor) {
  ShownFrame shown(CountingBytes(40), 16);
  shown.Click({2, 5});
  shown.owner.calls.clear();
  shown.frame.SetAsciiDown(true);
  shown.frame.AsciiCommand();
  EXPECT_TRUE(shown.frame.ShowCharacters());
  EXPECT_EQ(shown.frame.Layout().CharacterColumn(), 17);
  EXPECT_EQ(shown.frame.CurrentCell(), (GridCell{2, 5}));
  EXPECT_EQ(shown.owner.calls, (std::vector<Notification>{{0xA3, 16}}));
  shown.frame.SetAsciiDown(false);
  shown.frame.AsciiCommand();
  EXPECT_EQ(shown.frame.Layout().CharacterColumn(), -1);
}

struct CopyRow {
  const char* note;
  std::vector<GridCell> rightClicks;
  int32_t rangeStart;
  uint16_t rangeLength;
  int64_t first;
  int64_t last;
  const char* len;
};

void PrintTo(const CopyRow& row, std::ostream* os) {
  *os << row.note;
}

class HexGridCopyTest : public testing::TestWithParam<CopyRow> {};

TEST_P(HexGridCopyTest, CopiesTheMouseRangeOrElseTheHighlightedRange) {
  const std::string data = CountingBytes(30);
  ShownFrame shown(data);
  shown.frame.GoTo(GetParam().rangeStart, false);
  shown.frame.SetRange({0, 0, GetParam().rangeLength});
  // Right-clicks on {2, 3} and {1, 4} are bytes 12 and 3, so in either order the mouse range is
  // bytes 3 to 12. A single right-click leaves only an anchor, and then the highlight is copied.
  for (const GridCell& cell : GetParam().rightClicks) shown.Click(cell, Qt::RightButton);
  QGuiApplication::clipboard()->setText("before");
  shown.frame.findChild<QToolButton*>("Copy_TB")->click();
  // The clipboard holds hex digits, two per byte, so bytes 3 to 12 are the 20 characters from
  // offset 6 of the hex text.
  const std::string expected = data.substr(static_cast<size_t>(GetParam().first) * 2,
                                           static_cast<size_t>(GetParam().last - GetParam().first + 1) * 2);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);
  // Len shows the copied range's length in five digits; in the clipped case it stays 00009
  // although only bytes 27 to 29 exist.
  EXPECT_EQ(shown.frame.StatusValues().len, GetParam().len);
}

INSTANTIATE_TEST_SUITE_P(Table, HexGridCopyTest,
                         testing::Values(CopyRow{"end before the anchor", {{2, 3}, {1, 4}}, 20, 2, 3, 12, " 00010"},
                                         CopyRow{"end after the anchor", {{1, 4}, {2, 3}}, 20, 2, 3, 12, " 00010"},
                                         CopyRow{
                                             "anchor alone copies the highlight", {{1, 6}}, 20, 4, 20, 23, " 00004"},
                                         CopyRow{"no mouse range copies the highlight", {}, 7, 5, 7, 11, " 00005"},
                                         CopyRow{"highlight clipped to the data", {}, 27, 9, 27, 29, " 00009"}),
                         testsupport::NoteName{});

// With range selection off, a right-click neither sets an anchor nor moves the cursor.
TEST(HexGridCopyTest, RightClicksDoNothingWithoutRangeSelect) {
  ShownFrame shown(CountingBytes(30));
  shown.frame.SetRangeSelect(false);
  shown.Click({1, 1});
  shown.Click({2, 3}, Qt::RightButton);
  EXPECT_FALSE(shown.frame.MouseSelection().HasAnchor());
  EXPECT_EQ(shown.frame.CurrentCell(), (GridCell{1, 1}));
}

// A zero-length highlight and no mouse range leave nothing to copy, so the seeded text survives.
TEST(HexGridCopyTest, NothingToCopyLeavesTheClipboardAlone) {
  ShownFrame shown(CountingBytes(30));
  shown.frame.GoTo(0, false);
  shown.frame.SetRange({0, 0, 0});
  QGuiApplication::clipboard()->setText("before");
  shown.frame.CopyData();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

}  // namespace
