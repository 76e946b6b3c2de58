/*
 * Checks how the hex grid frame lays itself out from host settings and what ShowGrid resets. Cases
 * cover row and column counts, accepted row widths and padding of odd hex text. Others cover
 * toolbar and button visibility, button hints and the status bar values for the cursor byte.
 * Layout and button cases use a bare THexGrid_Frame to see its own defaults; the rest use a
 * ShownFrame.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QToolBar>
#include <QToolButton>

#include "hex_grid_test_support.h"
#include "ui/hexview/hex_status_bar.h"

#include <ostream>

#include "support/param_names.h"

namespace {

using hexgridtest::CountingBytes;
using hexgridtest::Notification;
using hexgridtest::ShownFrame;

// The expected result of one setting: the hex text after padding, the width actually used, and the
// row and column counts.
struct ShowRow {
  const char* note;
  std::string hex;
  int requestedPerRow;
  bool characters;
  std::string shownData;
  int perRow;
  int64_t rows;
  int columns;
};

void PrintTo(const ShowRow& row, std::ostream* os) {
  *os << row.note;
}

class HexGridShowTest : public testing::TestWithParam<ShowRow> {};

TEST_P(HexGridShowTest, LaysOutTheGridFromTheHostSettings) {
  const ShowRow& row = GetParam();
  ui::THexGrid_Frame frame;
  frame.SetData(row.hex);
  frame.SetBytesPerRow(row.requestedPerRow);
  frame.SetShowCharacters(row.characters);
  frame.ShowGrid();
  // Odd-length hex text gets a leading 0, so ABC becomes two bytes, one data row and two rows in
  // all. A requested width of 12 falls back to 10.
  EXPECT_EQ(frame.Data(), row.shownData);
  EXPECT_EQ(frame.BytesPerRow(), row.perRow);
  EXPECT_EQ(frame.Layout().RowCount(), row.rows);
  // Rows are one more than the data rows; columns are one more than the width, plus one with
  // characters. Thus 25 bytes at ten give 3 + 1 = 4 rows and 10 + 1 + 1 = 12 columns with
  // characters, and at sixteen 2 + 1 = 3 rows and 17 columns.
  EXPECT_EQ(frame.Layout().ColumnCount(), row.columns);
  EXPECT_EQ(frame.findChild<QToolButton*>("Dec_TB")->isChecked(), row.perRow == 10);
  EXPECT_EQ(frame.findChild<QToolButton*>("Hex_TB")->isChecked(), row.perRow == 16);
  EXPECT_EQ(frame.findChild<QToolButton*>("Ascii_TB")->isChecked(), row.characters);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HexGridShowTest,
    testing::Values(ShowRow{"no data", "", 10, false, "", 10, 1, 11},
                    ShowRow{"odd digit count", "ABC", 10, false, "0ABC", 10, 2, 11},
                    ShowRow{"ten with characters", CountingBytes(25), 10, true, CountingBytes(25), 10, 4, 12},
                    ShowRow{"sixteen", CountingBytes(25), 16, false, CountingBytes(25), 16, 3, 17},
                    ShowRow{"twelve counts as ten", CountingBytes(25), 12, false, CountingBytes(25), 10, 4, 11}),
    testsupport::NoteName{});

// ShowGrid sends its single 0xA4 only when notification is on.
TEST(HexGridShowGridTest, SplitRequestOnlyWithNotifyOwner) {
  for (bool notify : {true, false}) {
    hexgridtest::RecordingOwner owner;
    ui::THexGrid_Frame frame;
    frame.SetOwner(&owner);
    frame.SetNotifyOwner(notify);
    frame.SetData("0102");
    frame.ShowGrid();
    const std::vector<Notification> expected =
        notify ? std::vector<Notification>{{0xA4, 0}} : std::vector<Notification>{};
    EXPECT_EQ(owner.calls, expected) << "notify " << notify;
  }
}

// ShowGrid turns split off and drops the mouse anchor.
TEST(HexGridShowGridTest, ShowGridTurnsSplitOffAndClearsTheMouseRange) {
  ShownFrame shown(CountingBytes(30));
  shown.frame.SetSplit(true);
  shown.Click({1, 3}, Qt::RightButton);
  ASSERT_TRUE(shown.frame.MouseSelection().HasAnchor());
  ASSERT_TRUE(shown.frame.Range().Split());
  shown.frame.ShowGrid();
  EXPECT_FALSE(shown.frame.Range().Split());
  EXPECT_FALSE(shown.frame.MouseSelection().HasAnchor());
}

// The toolbar shows only when asked; within it, Copy shows only with range selection, while the
// Bin button always shows.
TEST(HexGridShowGridTest, ToolbarAndCopyButtonFollowTheHost) {
  struct Case {
    bool toolbar;
    bool rangeSelect;
  };
  for (const Case c : {Case{true, true}, Case{true, false}, Case{false, false}}) {
    ui::THexGrid_Frame frame;
    frame.SetToolbarVisible(c.toolbar);
    frame.SetRangeSelect(c.rangeSelect);
    frame.SetData("00");
    frame.show();
    frame.ShowGrid();
    QApplication::processEvents();  // the toolbar hides action widgets on its next layout
    auto* toolbar = frame.findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->isVisible(), c.toolbar);
    if (c.toolbar) {
      EXPECT_EQ(toolbar->height(), ui::THexGrid_Frame::kToolbarHeight);
      EXPECT_EQ(frame.findChild<QToolButton*>("Copy_TB")->isVisible(), c.rangeSelect);
      EXPECT_TRUE(frame.findChild<QToolButton*>("Bin_TB")->isVisible());
    }
  }
}

// Every button has a tooltip and an icon, and all but Copy are checkable.
TEST(HexGridShowGridTest, ToolButtonsCarryTheirHints) {
  ui::THexGrid_Frame frame;
  const std::pair<const char*, const char*> hints[] = {{"Dec_TB", "Decimal"},
                                                       {"Hex_TB", "Hex"},
                                                       {"Ascii_TB", "ASCII"},
                                                       {"Copy_TB", "Copy Data"},
                                                       {"Bin_TB", "Show Binary"}};
  for (const auto& [name, hint] : hints) {
    auto* button = frame.findChild<QToolButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->toolTip(), hint);
    EXPECT_FALSE(button->icon().isNull()) << name;
    EXPECT_EQ(button->isCheckable(), std::string(name) != "Copy_TB") << name;
  }
}

struct StatusRow {
  const char* note;
  std::string hex;
  viewlogic::GridCell cell;
  std::array<const char*, 5> values;  // Hex, Dec, Bin, ASCII, Len
};

void PrintTo(const StatusRow& row, std::ostream* os) {
  *os << row.note;
}

class HexGridStatusTest : public testing::TestWithParam<StatusRow> {};

// The range length is 7 though the data has three bytes, so Len reads 00007 whenever the cursor is
// on data.
TEST_P(HexGridStatusTest, ValuePanelsShowTheCursorByte) {
  ShownFrame shown(GetParam().hex);
  shown.frame.GoTo(0, false);
  shown.frame.SetRange({0, 0, 7});
  shown.Click(GetParam().cell);
  const ui::HexStatusBar* bar = shown.frame.StatusBar();
  EXPECT_EQ(bar->objectName(), "Hex_StatusBar");
  const char* labels[] = {" Hex", " Dec", " Bin", " ASCII", " Len"};
  // Panels alternate label and value, with labels at even indexes; panel 10, past the last pair,
  // is empty.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(bar->PanelText(2 * i), labels[i]);
    EXPECT_EQ(bar->PanelText(2 * i + 1), QString::fromLatin1(GetParam().values[i])) << i;
  }
  EXPECT_EQ(bar->PanelText(10), "");
}

// Byte 0x41 shows as 41, 065, 0100.0001 and A. Each value has a leading space, decimals have three
// digits and binary has a dot between nibbles. A cell past the data, or no data at all, clears
// every value, Len included.
INSTANTIATE_TEST_SUITE_P(
    Table, HexGridStatusTest,
    testing::Values(StatusRow{"first byte", "41420A", {1, 1}, {" 41", " 065", " 0100.0001", " A", " 00007"}},
                    StatusRow{"line feed", "41420A", {1, 3}, {" 0A", " 010", " 0000.1010", " \n", " 00007"}},
                    StatusRow{"past the data", "41420A", {1, 4}, {"", "", "", "", ""}},
                    StatusRow{"no data", "", {1, 1}, {"", "", "", "", ""}}),
    testsupport::NoteName{});

}  // namespace
