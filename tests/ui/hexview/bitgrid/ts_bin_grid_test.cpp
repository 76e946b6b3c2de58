/*
 * Exercises a shown TTsBinGrid directly: clicks and arrow keys that move the cursor within the bit
 * columns, right-button and shift-arrow selection, painted colours sampled from a grabbed
 * viewport, cell and offset-column sizes, and scrolling the current row into view. ShownGrid sets
 * options, bytes per row and value before showing and focusing the grid, so key clicks reach it
 * and cell rectangles reflect the final layout. Positions come from the grid's CellRect and model
 * column indexes rather than fixed pixels.
 */
#include "ui/hexview/bitgrid/ts_bin_grid.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <string>

using viewlogic::BinGridMode;

namespace {

// A shown grid with room for a few rows and all columns of four bytes.
struct ShownGrid {
  explicit ShownGrid(const std::string& value, int bytes = 1) {
    // The height is the 12-pixel header, a one-pixel line and six 17-pixel rows each followed by a
    // line, plus a small margin.
    grid.resize(700, 12 + 1 + 6 * 18 + 4);
    grid.SetBinGridOptions({.boHexCol = true, .boDecimal = true});
    grid.SetBinGridBytes(bytes);
    grid.SetValue(value);
    grid.show();
    grid.setFocus();
    QCoreApplication::processEvents();
  }
  QPoint Center(int row, int col) const { return grid.CellRect(row, col).center(); }
  // Reads one pixel in from the cell's bottom-right corner of a viewport snapshot, so it samples
  // the cell's fill rather than its edge.
  QColor PixelNearCorner(int row, int col) {
    const QImage image = grid.viewport()->grab().toImage();
    const QRect rect = grid.CellRect(row, col);
    return image.pixelColor(rect.right() - 1, rect.bottom() - 1);
  }
  ui::TTsBinGrid grid;
};

// With two bytes per row the hex columns follow the last bit column; clicks on a hex column,
// further right, or near the viewport's right edge all snap to the last bit column on the clicked
// row.
TEST(TsBinGridTest, ClickAtOrRightOfTheLastBitColumnLandsOnIt) {
  ShownGrid shown("0011223344", 2);
  const int last = shown.grid.Model().LastBitColumn();
  const int hex = shown.grid.Model().FirstHexColumn();
  const struct {
    QPoint point;
    int row;
    int col;
  } cases[] = {
      {shown.Center(2, 5), 2, 5},
      {shown.Center(1, last), 1, last},
      {shown.Center(3, hex), 3, last},
      {shown.Center(2, hex + 3), 2, last},
      {QPoint(shown.grid.viewport()->width() - 2, shown.Center(1, 1).y()), 1, last},
  };
  for (const auto& c : cases) {
    QTest::mouseClick(shown.grid.viewport(), Qt::LeftButton, {}, c.point);
    EXPECT_EQ(shown.grid.CurrentRow(), c.row) << c.point.x() << "," << c.point.y();
    EXPECT_EQ(shown.grid.CurrentCol(), c.col) << c.point.x() << "," << c.point.y();
  }
}

// Row 0 is the header and column 0 the offsets, so clicks there leave the cursor at 2,3.
TEST(TsBinGridTest, ClicksOnHeaderOrOffsetsKeepTheCursor) {
  ShownGrid shown("0011223344", 1);
  shown.grid.SetCurrentCell(2, 3);
  QTest::mouseClick(shown.grid.viewport(), Qt::LeftButton, {}, shown.Center(0, 5));
  QTest::mouseClick(shown.grid.viewport(), Qt::LeftButton, {}, shown.Center(4, 0));
  EXPECT_EQ(shown.grid.CurrentRow(), 2);
  EXPECT_EQ(shown.grid.CurrentCol(), 3);
}

// Right at the last bit column stays put instead of entering the hex columns, and Down keeps the
// column.
TEST(TsBinGridTest, ArrowKeysStopAtTheLastBitColumn) {
  ShownGrid shown("00112233", 1);
  const int last = shown.grid.Model().LastBitColumn();
  shown.grid.SetCurrentCell(1, last - 1);
  QTest::keyClick(&shown.grid, Qt::Key_Right);
  EXPECT_EQ(shown.grid.CurrentCol(), last);
  QTest::keyClick(&shown.grid, Qt::Key_Right);
  EXPECT_EQ(shown.grid.CurrentCol(), last);
  QTest::keyClick(&shown.grid, Qt::Key_Down);
  EXPECT_EQ(shown.grid.CurrentRow(), 2);
  QTest::keyClick(&shown.grid, Qt::Key_Left);
  EXPECT_EQ(shown.grid.CurrentCol(), last - 1);
}

// SelectionText is the plain bit string without the frame's dot grouping.
TEST(TsBinGridTest, EscapeClearsTheSelection) {
  ShownGrid shown("1234", 1);
  shown.grid.SetBinGridSelStart(4);
  shown.grid.SetBinGridSelCount(8);
  ASSERT_EQ(shown.grid.SelectionText(), "01000001");
  QTest::keyClick(&shown.grid, Qt::Key_Escape);
  EXPECT_EQ(shown.grid.BinGridSelCount(), 0);
  EXPECT_EQ(shown.grid.SelectionText(), "");
}

// Each pass builds a new grid, so the first pass's clicks cannot affect the second; a final left
// click clears the right-button selection.
TEST(TsBinGridTest, RightButtonSelectsOnlyWithTheSelectOption) {
  for (const bool select : {false, true}) {
    ShownGrid shown("F0F0", 1);
    shown.grid.SetBinGridOptions({.boHexCol = true, .boSelect = select});
    QTest::mouseClick(shown.grid.viewport(), Qt::RightButton, {}, shown.Center(1, 2));
    QTest::mouseClick(shown.grid.viewport(), Qt::RightButton, {}, shown.Center(1, 5));
    if (!select) {
      EXPECT_EQ(shown.grid.BinGridSelCount(), 0);
      continue;
    }
    // Columns 2..5 of byte F0 are bits 6..3 in byte numbering.
    EXPECT_EQ(shown.grid.BinGridSelPos(), 0);
    EXPECT_EQ(shown.grid.BinGridSelStart(), 3);
    EXPECT_EQ(shown.grid.BinGridSelCount(), 4);
    EXPECT_EQ(shown.grid.SelectionText(), "1110");
    QTest::mouseClick(shown.grid.viewport(), Qt::LeftButton, {}, shown.Center(1, 2));
    EXPECT_EQ(shown.grid.BinGridSelCount(), 0);
  }
}

// In stream mode Shift+Right then Shift+Down extend a selection from column 7 of row 1.
TEST(TsBinGridTest, ShiftArrowsExtendTheSelection) {
  ShownGrid shown("00FF", 1);
  shown.grid.SetBinGridOptions({.boHexCol = true, .boSelect = true});
  shown.grid.SetBinGridMode(BinGridMode::gmStream);
  shown.grid.SetCurrentCell(1, 7);
  QTest::keyClick(&shown.grid, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(&shown.grid, Qt::Key_Down, Qt::ShiftModifier);
  // Stream bits 6 of byte 0 to 7 of byte 1.
  EXPECT_EQ(shown.grid.BinGridSelPos(), 0);
  EXPECT_EQ(shown.grid.BinGridSelStart(), 6);
  EXPECT_EQ(shown.grid.BinGridSelCount(), 10);
  QTest::keyClick(&shown.grid, Qt::Key_Left);
  EXPECT_EQ(shown.grid.BinGridSelCount(), 10) << "a plain arrow only moves";
}

// Bit columns alternate cream and cyan in four-column groups within each byte, the selection
// colour overrides them, and the second hex column takes it too while its neighbours stay cream.
TEST(TsBinGridTest, PaintsGroupsSelectionAndByteLines) {
  ShownGrid shown("0F0F", 2);
  shown.grid.SetBinGridSelStart(0);
  shown.grid.SetBinGridSelCount(2);  // bits 1 and 0 of byte 0: columns 7 and 8
  shown.grid.SetBinGridSelColor(QColor(0xFF, 0xB9, 0xB9));
  shown.grid.SetCurrentCell(1, 12);
  QCoreApplication::processEvents();
  const int hex = shown.grid.Model().FirstHexColumn();
  const QColor cream(0xFF, 0xFB, 0xF0);
  const QColor cyan(0xE1, 0xFF, 0xFF);
  const QColor selected(0xFF, 0xB9, 0xB9);
  const struct {
    int col;
    QColor colour;
  } cells[] = {{1, cream}, {5, cyan},  {6, cyan},    {7, selected},       {8, selected},
               {9, cream}, {13, cyan}, {hex, cream}, {hex + 1, selected}, {hex + 2, cream}};
  for (const auto& c : cells) {
    EXPECT_EQ(shown.PixelNearCorner(1, c.col), c.colour) << "column " << c.col;
  }
  const QImage image = shown.grid.viewport()->grab().toImage();
  // Column 9 starts byte two, so the pixel just inside its left edge is the grey byte line.
  const QRect byteTwo = shown.grid.CellRect(1, 9);
  EXPECT_EQ(image.pixelColor(byteTwo.left() + 1, byteTwo.bottom() - 1), QColor(0x80, 0x80, 0x80));
  const QRect firstHex = shown.grid.CellRect(0, hex);
  EXPECT_EQ(image.pixelColor(firstHex.left(), firstHex.center().y()), QColor(Qt::black));
  // The header cell's bottom-right pixel is light grey, and the focused cell's left edge is blue.
  const QRect header = shown.grid.CellRect(0, 3);
  EXPECT_EQ(image.pixelColor(header.right(), header.bottom()), QColor(0xD4, 0xD4, 0xD4));
  const QRect focused = shown.grid.CellRect(1, 12);
  EXPECT_EQ(image.pixelColor(focused.left(), focused.top() + 5), QColor(0, 0, 255));
}

// The offset column is 28 wide and bit and hex cells 13 wide; the header row is 12 high and data
// rows 17.
TEST(TsBinGridTest, CellSizes) {
  ShownGrid shown("00112233", 2);
  const struct {
    int row;
    int col;
    QSize size;
  } cells[] = {{0, 0, {28, 12}},
               {0, 5, {13, 12}},
               {1, 0, {28, 17}},
               {2, 1, {13, 17}},
               {2, shown.grid.Model().FirstHexColumn(), {13, 17}}};
  for (const auto& c : cells) {
    EXPECT_EQ(shown.grid.CellRect(c.row, c.col).size(), c.size) << c.row << "/" << c.col;
  }
  // Neighbouring cells are one grid line apart.
  EXPECT_EQ(shown.grid.CellRect(1, 2).left() - shown.grid.CellRect(1, 1).right(), 2);
  EXPECT_EQ(shown.grid.CellRect(2, 1).top() - shown.grid.CellRect(1, 1).bottom(), 2);
}

// 65538 hex digits make 32,769 bytes, the first size padded to eight offset digits, so only the
// wide grid grows past kOffsetWidth.
TEST(TsBinGridTest, OffsetColumnWidensForEightDigits) {
  ShownGrid narrow("00", 1);
  ShownGrid wide(std::string(65538, '0'), 1);
  EXPECT_EQ(narrow.grid.OffsetColumnWidth(), ui::TTsBinGrid::kOffsetWidth);
  EXPECT_GT(wide.grid.OffsetColumnWidth(), ui::TTsBinGrid::kOffsetWidth);
  EXPECT_EQ(wide.grid.CellRect(1, 1).left(), wide.grid.OffsetColumnWidth() + ui::TTsBinGrid::kGridLine);
}

// From byte 10,000 on decimal offsets have five digits, from 32,769 bytes on they are
// padded to eight; the offset font is proportional, so every width is measured.
TEST(TsBinGridTest, OffsetColumnHoldsTheLastOffset) {
  // Each expected text is the offset of the last row's first byte: 32,768 bytes at three per row
  // need 10,923 rows, the last starting at 10,922 × 3 = 32,766; 1,000,000 bytes at four per row
  // end at 999,996, hex F423C.
  const struct {
    size_t bytes;
    int bytesPerRow;
    bool decimal;
    const char* lastOffset;
  } cases[] = {
      {10'001, 1, true, "10000"},        {10'001, 1, false, "2710"},       {32'768, 1, true, "32767"},
      {32'768, 3, true, "32766"},        {1'000'000, 1, true, "00999999"}, {1'000'000, 1, false, "000F423F"},
      {1'000'000, 4, false, "000F423C"},
  };
  for (const auto& c : cases) {
    ui::TTsBinGrid grid;
    grid.resize(700, 200);
    grid.SetBinGridOptions({.boHexCol = true, .boDecimal = c.decimal});
    grid.SetBinGridBytes(c.bytesPerRow);
    grid.SetValue(std::string(2 * c.bytes, '5'));
    grid.show();
    const std::string last = grid.Model().OffsetText(grid.RowCount() - 1);
    ASSERT_EQ(last, c.lastOffset) << c.bytes << " bytes";
    // The column must reach the last offset's measured advance in the offset font plus the left
    // inset.
    const int textRight =
        ui::TTsBinGrid::kOffsetInset + QFontMetrics(grid.OffsetFont()).horizontalAdvance(last.c_str());
    EXPECT_GE(grid.OffsetColumnWidth(), textRight) << last;
    EXPECT_EQ(grid.CellRect(1, 1).left(), grid.OffsetColumnWidth() + ui::TTsBinGrid::kGridLine) << last;
  }
}

// The rows jump from the middle to near the top, the bottom and the first row, so scrolling is
// checked in both directions.
TEST(TsBinGridTest, SettingTheCurrentRowScrollsItIntoView) {
  ShownGrid shown(std::string(400, 'A'), 1);  // 200 data rows
  const int visible = shown.grid.VisibleRowCount();
  ASSERT_GT(visible, 2);
  const int rows[] = {150, 3, 200, 1};
  for (const int row : rows) {
    shown.grid.SetCurrentCell(row, 1);
    EXPECT_GE(row, shown.grid.TopRow()) << row;
    EXPECT_LT(row, shown.grid.TopRow() + visible) << row;
    EXPECT_FALSE(shown.grid.CellRect(row, 1).isEmpty()) << row;
  }
  // The scroll range's maximum is the data row count less the rows that fit on screen.
  EXPECT_EQ(shown.grid.verticalScrollBar()->maximum(), 200 - visible);
}

}  // namespace
