/*
 * Checks how the hex grid frame hands over to its bit view, TBinGrid_Frame, and back. Clicking
 * Bin_TB must hide or disable the byte controls and give the bit grid the frame's data and a
 * selection taken from the range and the owner's reply. Other tests cover refreshing the range
 * while bits show and the two ways back to the bytes. ShownFrame supplies the frame and a
 * recording owner whose calls are cleared just before the step under test.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

#include "hex_grid_test_support.h"
#include "ui/hexview/bitgrid/bin_grid_frame.h"
#include "ui/hexview/bitgrid/ts_bin_grid.h"
#include "ui/hexview/hex_status_bar.h"

#include <ostream>

#include "support/param_names.h"

namespace {

using hexgridtest::CountingBytes;
using hexgridtest::Notification;
using hexgridtest::ShownFrame;
using viewlogic::GridCell;

struct BinaryRow {
  const char* note;
  bool split;
  uint16_t flags;
  int selPos;
  int selCount;
  std::vector<Notification> sent;
};

// Lets gtest print a failing row by its note.
void PrintTo(const BinaryRow& row, std::ostream* os) {
  *os << row.note;
}

class HexGridShowBinaryTest : public testing::TestWithParam<BinaryRow> {};

TEST_P(HexGridShowBinaryTest, BitViewTakesDataRangeAndOwnersBitRange) {
  const BinaryRow& row = GetParam();
  ShownFrame shown(CountingBytes(30));
  // The owner answers only notification 0xA5, setting the bit range to 3, 5 during the call, so
  // the table's bit count of 5 comes from this reply.
  shown.owner.answer = [&shown](uint32_t code, int64_t) {
    if (code == 0xA5) shown.frame.SetBitRange(3, 5);
  };
  shown.frame.GoTo(6, true);
  shown.frame.SetSplit(row.split);
  shown.frame.SetRange({row.flags, 2, 6});
  // Clearing here keeps only the notifications sent by opening the bit view.
  shown.owner.calls.clear();
  shown.frame.findChild<QToolButton*>("Bin_TB")->click();

  ASSERT_TRUE(shown.frame.BinaryShown());
  ui::TBinGrid_Frame* bits = shown.frame.BinaryFrame();
  ASSERT_NE(bits, nullptr);
  EXPECT_TRUE(bits->isVisible());
  EXPECT_FALSE(shown.Grid().isVisible());
  EXPECT_FALSE(shown.frame.findChild<QToolBar*>()->isVisible());
  EXPECT_FALSE(shown.frame.StatusBar()->isVisible());
  for (const char* name : {"Dec_TB", "Hex_TB", "Ascii_TB", "Copy_TB"}) {
    EXPECT_FALSE(shown.frame.findChild<QToolButton*>(name)->isEnabled()) << name;
  }
  EXPECT_TRUE(shown.frame.findChild<QToolButton*>("Bin_TB")->isChecked());
  EXPECT_EQ(bits->Grid()->Value(), shown.frame.Data());
  EXPECT_EQ(bits->Grid()->BinGridSelPos(), row.selPos);
  EXPECT_EQ(bits->Grid()->BinGridSelCount(), row.selCount);
  EXPECT_EQ(shown.owner.calls, row.sent);
}

// The third row expects no notification and an empty selection, so the owner's reply never runs
// for it.
INSTANTIATE_TEST_SUITE_P(Table, HexGridShowBinaryTest,
                         testing::Values(BinaryRow{"unsplit from the range start", false, 0x0001, 6, 5, {{0xA5, 0}}},
                                         // The first content byte: 6 + 1 + 2.
                                         BinaryRow{
                                             "split from the first content byte", true, 0x0001, 9, 5, {{0xA5, 0}}},
                                         BinaryRow{"constructed header has no bits", true, 0x8001, 0, 0, {}}),
                         testsupport::NoteName{});

// Changing the range while bits show moves the bit selection to the new cursor byte 12 and sends
// two notifications without leaving the bit view.
TEST(HexGridShowBinaryTest, SetRangeWhileBitsShowRefreshesTheBitView) {
  ShownFrame shown(CountingBytes(30));
  shown.frame.GoTo(4, true);
  shown.frame.SetRange({0, 0, 2});
  shown.frame.ShowBinary(true);
  shown.owner.calls.clear();
  shown.frame.GoTo(12, true);
  shown.frame.SetRange({0, 0, 3});
  EXPECT_EQ(shown.frame.BinaryFrame()->Grid()->BinGridSelPos(), 12);
  EXPECT_EQ(shown.owner.calls, (std::vector<Notification>{{0xA4, 0}, {0xA5, 0}}));
  // The cursor stays where it was while the byte view is hidden.
  EXPECT_EQ(shown.frame.CurrentCell(), (GridCell{1, 5}));
}

// Returning through the bit frame's HexGrid_TB restores the grid, status bar and buttons and
// reports byte 17 to the owner between two other notifications.
TEST(HexGridShowBinaryTest, ShowHexReturnsToTheBytesAtTheBitPosition) {
  ShownFrame shown(CountingBytes(30));
  shown.frame.GoTo(17, false);
  shown.frame.SetRange({0, 0, 2});
  shown.frame.ShowBinary(true);
  shown.owner.calls.clear();
  shown.frame.BinaryFrame()->findChild<QToolButton*>("HexGrid_TB")->click();
  EXPECT_FALSE(shown.frame.BinaryShown());
  EXPECT_TRUE(shown.Grid().isVisible());
  EXPECT_TRUE(shown.frame.StatusBar()->isVisible());
  EXPECT_FALSE(shown.frame.findChild<QToolButton*>("Bin_TB")->isChecked());
  EXPECT_TRUE(shown.frame.findChild<QToolButton*>("Dec_TB")->isEnabled());
  EXPECT_EQ(shown.frame.CurrentCell(), (GridCell{2, 8}));
  EXPECT_EQ(shown.owner.calls, (std::vector<Notification>{{0xA4, 0}, {0xA1, 17}, {0xA4, 0}}));
}

// The toolbar stays hidden after ShowGrid because SetToolbarVisible(false) was called while bits
// showed.
TEST(HexGridShowBinaryTest, ShowGridLeavesTheBitViewAndKeepsAHiddenToolbarHidden) {
  ShownFrame shown(CountingBytes(30));
  shown.frame.ShowBinary(true);
  shown.frame.SetToolbarVisible(false);
  shown.frame.ShowGrid();
  EXPECT_FALSE(shown.frame.BinaryShown());
  EXPECT_FALSE(shown.frame.BinaryFrame()->isVisible());
  EXPECT_TRUE(shown.Grid().isVisible());
  EXPECT_FALSE(shown.frame.findChild<QToolBar*>()->isVisible());
}

}  // namespace
