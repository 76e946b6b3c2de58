/*
 * Drives a shown TBinGrid_Frame through its tool buttons, byte-count spin box and read-only
 * selection field, checking that each control reaches the embedded TTsBinGrid and that the field
 * is rebuilt from the grid's value and selection. ShownBinFrame owns one frame per test and finds
 * controls by object name. Select writes value and selection straight into the grid, which does
 * not refresh the field. Each test therefore triggers a refresh through a button, the spin box,
 * RefreshBits or Initialise.
 */
#include "ui/hexview/bitgrid/bin_grid_frame.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <string>

#include "ui/hexview/bitgrid/ts_bin_grid.h"
#include "viewlogic/bitgrid/bin_grid_navigation.h"

using viewlogic::BinGridMode;
using viewlogic::BinGridSelKind;

namespace {

struct ShownBinFrame {
  // Showing the frame and processing pending events lets layout and initial state settle before
  // any test reads geometry or control values.
  ShownBinFrame() {
    frame.resize(520, 300);
    frame.show();
    QCoreApplication::processEvents();
  }
  QToolButton* Button(const char* name) { return frame.findChild<QToolButton*>(name); }
  QLineEdit* Edit() { return frame.findChild<QLineEdit*>("Selection_Edit"); }
  QSpinBox* Spin() { return frame.findChild<QSpinBox*>("Byte_SpinEdit"); }
  // None of these setters updates the selection field by itself, as InitialiseShowsTheSelection
  // confirms.
  void Select(const std::string& value, int pos, int start, int count) {
    frame.Grid()->SetValue(value);
    frame.Grid()->SetBinGridSelPos(pos);
    frame.Grid()->SetBinGridSelStart(start);
    frame.Grid()->SetBinGridSelCount(count);
  }
  ui::TBinGrid_Frame frame;
};

// Checks the defaults set on construction: button hints, checked states and icons, the 1..4 spin
// range, the grid's options, mode, byte order and selection colours, and the navy label.
TEST(BinGridFrameTest, StartsWithTheFrameValues) {
  ShownBinFrame shown;
  const struct {
    const char* name;
    const char* hint;
    bool checked;
  } buttons[] = {{"HexGrid_TB", "Show Hex", false},
                 {"ByteMode_TB", "Byte Mode", true},
                 {"StreamMode_TB", "Stream Mode", false},
                 {"Little_TB", "Little Endian", true},
                 {"Big_TB", "Big Endian", false}};
  for (const auto& b : buttons) {
    QToolButton* button = shown.Button(b.name);
    ASSERT_NE(button, nullptr) << b.name;
    EXPECT_EQ(button->toolTip(), b.hint) << b.name;
    EXPECT_EQ(button->isChecked(), b.checked) << b.name;
    EXPECT_FALSE(button->icon().isNull()) << b.name;
  }
  ASSERT_NE(shown.Spin(), nullptr);
  EXPECT_EQ(shown.Spin()->value(), 1);
  EXPECT_EQ(shown.Spin()->minimum(), 1);
  EXPECT_EQ(shown.Spin()->maximum(), 4);
  ui::TTsBinGrid* grid = shown.frame.Grid();
  EXPECT_EQ(grid->objectName(), "TsBinGrid1");
  EXPECT_EQ(grid->BinGridBytes(), 1);
  EXPECT_EQ(grid->BinGridOptions(), (viewlogic::BinGridOptions{.boHexCol = true, .boDecimal = true}));
  EXPECT_EQ(grid->BinGridMode(), BinGridMode::gmByte);
  EXPECT_EQ(grid->BinGridSelKind(), BinGridSelKind::skLittle);
  EXPECT_EQ(grid->BinGridSelColor(), QColor(0xFF, 0xB9, 0xB9));
  EXPECT_EQ(grid->BinGridSelFontColor(), QColor(Qt::black));
  ASSERT_NE(shown.Edit(), nullptr);
  EXPECT_TRUE(shown.Edit()->isReadOnly());
  const auto* label = shown.frame.findChild<QLabel*>("Selection_Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Selection");
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
}

// With value "1234" (16 bits) and eight bits selected from bit 4, the field shows two
// dot-separated four-bit groups; Big and Little give the same groups in opposite order, and
// toggling back to Big restores the first text.
TEST(BinGridFrameTest, SelectionFieldGroupsTheBitsInTheChosenOrder) {
  ShownBinFrame shown;
  shown.Select("1234", 0, 4, 8);
  const struct {
    const char* button;
    const char* text;
  } steps[] = {{"Big_TB", "0001.0100"}, {"Little_TB", "0100.0001"}, {"Big_TB", "0001.0100"}};
  for (const auto& s : steps) {
    QTest::mouseClick(shown.Button(s.button), Qt::LeftButton);
    EXPECT_EQ(shown.Edit()->text(), s.text) << s.button;
  }
  shown.frame.Grid()->SetBinGridSelCount(17);  // more than the 16 bits of the data
  // RefreshBits is needed because setting the count alone does not redraw the field; a selection
  // running past the data's end leaves it empty.
  shown.frame.RefreshBits();
  EXPECT_EQ(shown.Edit()->text(), "");
}

// Stream mode forces big-endian order and checks Big_TB; switching back to byte mode keeps that
// order, so the field shows the byte-mode big-endian text.
TEST(BinGridFrameTest, StreamModePressesBigEndian) {
  ShownBinFrame shown;
  shown.Select("1234", 0, 4, 8);
  QTest::mouseClick(shown.Button("StreamMode_TB"), Qt::LeftButton);
  EXPECT_TRUE(shown.Button("StreamMode_TB")->isChecked());
  EXPECT_FALSE(shown.Button("ByteMode_TB")->isChecked());
  EXPECT_TRUE(shown.Button("Big_TB")->isChecked());
  EXPECT_FALSE(shown.Button("Little_TB")->isChecked());
  EXPECT_EQ(shown.frame.Grid()->BinGridMode(), BinGridMode::gmStream);
  EXPECT_EQ(shown.frame.Grid()->BinGridSelKind(), BinGridSelKind::skBig);
  EXPECT_EQ(shown.Edit()->text(), "0010.0011");

  QTest::mouseClick(shown.Button("ByteMode_TB"), Qt::LeftButton);
  EXPECT_EQ(shown.frame.Grid()->BinGridMode(), BinGridMode::gmByte);
  EXPECT_TRUE(shown.Button("Big_TB")->isChecked()) << "Byte Mode keeps the byte order";
  EXPECT_EQ(shown.Edit()->text(), "0001.0100");
}

TEST(BinGridFrameTest, SpinChangeRelaysOutAndRefreshes) {
  ShownBinFrame shown;
  // With the selected byte at 600 and one byte per row, the grid has 1 header row plus 1000 data
  // rows.
  shown.Select(std::string(2000, 'C'), 600, 0, 3);  // 1000 bytes
  shown.frame.RefreshBits();
  ui::TTsBinGrid* grid = shown.frame.Grid();
  ASSERT_EQ(grid->RowCount(), 1001);
  grid->SetBinGridSelCount(4);  // not shown until the next refresh
  const struct {
    int bytes;
    int columns;
    int rows;
  } steps[] = {{3, 1 + 24 + 6, 1 + 334}, {4, 1 + 32 + 8, 1 + 250}, {1, 1 + 8 + 2, 1 + 1000}};
  for (const auto& s : steps) {
    // Each spin change must reach the grid, rebuild its layout and refresh the field, which now
    // shows the four-bit count set earlier: bits 3..0 of 0xCC read 1100.
    shown.Spin()->setValue(s.bytes);
    EXPECT_EQ(grid->BinGridBytes(), s.bytes);
    EXPECT_EQ(grid->ColumnCount(), s.columns);
    EXPECT_EQ(grid->RowCount(), s.rows);
    EXPECT_EQ(shown.Edit()->text(), "1100") << s.bytes;
    const viewlogic::BinGridScrollRows rows =
        viewlogic::RefreshBitsScrollRows(600, s.bytes, grid->VisibleRowCount(), grid->RowCount());
    // The current row must equal the last row RefreshBitsScrollRows computes for the same byte
    // position, bytes per row and visible rows.
    EXPECT_EQ(grid->CurrentRow(), rows.last) << s.bytes;
    // The row holding the selected byte is on screen.
    const int selectedRow = 600 / s.bytes + 1;
    // Row 0 is the header, so byte 600 sits on data row 600 / bytes + 1, e.g. row 201 at three
    // bytes per row.
    EXPECT_GE(selectedRow, grid->TopRow()) << s.bytes;
    EXPECT_LT(selectedRow, grid->TopRow() + grid->VisibleRowCount()) << s.bytes;
  }
}

// Only HexGrid_TB emits ShowHexRequested; a byte-order click leaves the count at one.
TEST(BinGridFrameTest, ShowHexAsksTheHostToReturn) {
  ShownBinFrame shown;
  QSignalSpy spy(&shown.frame, &ui::TBinGrid_Frame::ShowHexRequested);
  QTest::mouseClick(shown.Button("HexGrid_TB"), Qt::LeftButton);
  EXPECT_EQ(spy.count(), 1);
  QTest::mouseClick(shown.Button("Big_TB"), Qt::LeftButton);
  EXPECT_EQ(spy.count(), 1);
}

// Processing events after each resize applies the layout, so the field's right edge is measured
// after it has moved with the frame.
TEST(BinGridFrameTest, SelectionFieldKeepsTenPixelsFromTheRightEdge) {
  ShownBinFrame shown;
  for (const int width : {400, 640}) {
    shown.frame.resize(width, 300);
    QCoreApplication::processEvents();
    const QRect field = shown.Edit()->geometry();
    EXPECT_EQ(shown.frame.width() - (field.x() + field.width()), 10) << width;
  }
}

// Select alone leaves the field empty; Initialise fills it with the three bits from bit 2 of 0xFF.
TEST(BinGridFrameTest, InitialiseShowsTheSelection) {
  ShownBinFrame shown;
  shown.Select("FF", 0, 2, 3);
  EXPECT_EQ(shown.Edit()->text(), "");
  shown.frame.Initialise();
  EXPECT_EQ(shown.Edit()->text(), "111");
}

}  // namespace
