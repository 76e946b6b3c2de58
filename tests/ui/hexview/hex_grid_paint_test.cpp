// What the grid paints, read back from the rendered viewport.
#include <gtest/gtest.h>

#include "hex_grid_test_support.h"

#include <ostream>

#include "support/param_names.h"

namespace {

using hexgridtest::CountingBytes;
using hexgridtest::ShownFrame;
using viewlogic::GridCell;

// One painting case: the split state, the range flags and the background expected on each listed
// byte.
struct PaintRow {
  const char* note;
  bool split;
  uint16_t flags;
  std::vector<std::pair<int, QColor>> cells;  // byte index, background
};

void PrintTo(const PaintRow& row, std::ostream* os) {
  *os << row.note;
}

class HexGridPaintTest : public testing::TestWithParam<PaintRow> {};

// The range is bytes 5 to 8. The cursor sits on {3, 1}, byte 20, so no cursor colour covers the
// range.
TEST_P(HexGridPaintTest, RangeColoursReachTheScreen) {
  ShownFrame shown(CountingBytes(30));
  shown.Click({3, 1});  // cursor away from the range
  shown.frame.GoTo(5, false);
  shown.frame.SetSplit(GetParam().split);
  shown.frame.SetRange({GetParam().flags, 1, 4});
  for (const auto& [index, colour] : GetParam().cells) {
    EXPECT_EQ(shown.PaintedBackground(shown.frame.Layout().CellOf(index)), colour) << "byte " << index;
  }
}

// Expected pixel colours, compared exactly with the grab.
const QColor kWhite(255, 255, 255);
const QColor kSky(0xA6, 0xCA, 0xF0);
const QColor kGreen(0xC0, 0xDC, 0xC0);
const QColor kLightRed(0xFF, 0xB9, 0xB9);
const QColor kGrey(0xE0, 0xE0, 0xE0);
const QColor kOlive(0xCC, 0xCC, 0x00);

// With split on, byte 5 is sky, 6 green, and 7 and 8 light red; unsplit, all four are light red.
// Flags 0x8001 paint the range grey, and flags 0x2001 with split turn byte 7 olive.
INSTANTIATE_TEST_SUITE_P(
    Table, HexGridPaintTest,
    testing::Values(PaintRow{"split range",
                             true,
                             0x0001,
                             {{4, kWhite}, {5, kSky}, {6, kGreen}, {7, kLightRed}, {8, kLightRed}, {9, kWhite}}},
                    PaintRow{
                        "unsplit range", false, 0x0001, {{4, kWhite}, {5, kLightRed}, {8, kLightRed}, {9, kWhite}}},
                    PaintRow{"constructed header", false, 0x8001, {{5, kGrey}, {8, kGrey}, {9, kWhite}}},
                    PaintRow{"split gap between items", true, 0x2001, {{5, kSky}, {6, kGreen}, {7, kOlive}}}),
    testsupport::NoteName{});

// Without highlight, the cursor cell is filled navy and its neighbour stays white.
TEST(HexGridPaintCursorTest, CursorIsNavyWithoutHighlight) {
  ShownFrame shown(CountingBytes(30));
  shown.frame.SetHighlight(false);
  shown.Click({2, 4});
  EXPECT_EQ(shown.PaintedBackground({2, 4}), QColor(0, 0, 128));
  EXPECT_EQ(shown.PaintedBackground({2, 5}), kWhite);
}

// An empty range at the cursor paints neither a fill nor the navy frame; the frame is checked at
// the cell's top-left pixel.
TEST(HexGridPaintCursorTest, EmptyRangeLeavesCursorPlain) {
  ShownFrame shown(CountingBytes(30));
  shown.frame.GoTo(0, true);
  shown.frame.SetRange({0, 0, 0});
  EXPECT_EQ(shown.PaintedBackground({1, 1}), kWhite);
  const QImage image = shown.Grid().viewport()->grab().toImage();
  const QRect rect = shown.Grid().CellRect({1, 1});
  EXPECT_EQ(image.pixelColor(rect.topLeft()), kWhite);  // no navy frame
}

// Cursor byte 2 lies inside range 2 to 4, so the cell's top-left pixel is navy while its interior
// keeps the range's light red.
TEST(HexGridPaintCursorTest, CursorInsideRangeGetsANavyFrame) {
  ShownFrame shown(CountingBytes(30));
  shown.frame.GoTo(2, true);
  shown.frame.SetRange({0, 0, 3});
  const QImage image = shown.Grid().viewport()->grab().toImage();
  const QRect rect = shown.Grid().CellRect({1, 3});
  EXPECT_EQ(image.pixelColor(rect.topLeft()), QColor(0, 0, 128));
  EXPECT_EQ(image.pixelColor(rect.left() + 3, rect.bottom() - 2), kLightRed);
}

// Right-clicks on bytes 2 and 11 paint bytes 2 through 11 maroon; byte 12 is outside.
TEST(HexGridPaintCursorTest, MouseRangeIsMaroon) {
  ShownFrame shown(CountingBytes(30));
  shown.Click({1, 3}, Qt::RightButton);
  shown.Click({2, 2}, Qt::RightButton);
  for (int index : {2, 5, 11}) {
    EXPECT_EQ(shown.PaintedBackground(shown.frame.Layout().CellOf(index)), QColor(128, 0, 0)) << index;
  }
  EXPECT_NE(shown.PaintedBackground(shown.frame.Layout().CellOf(12)), QColor(128, 0, 0));
}

// 2000 bytes at sixteen per row fill exactly 125 rows, so Ctrl+End lands on {125, 16}. The whole
// cell must lie in the viewport, with row 125 the last visible one.
TEST(HexGridPaintLastRowTest, JumpToTheLastRowScrollsItIntoView) {
  ShownFrame shown(CountingBytes(2000), 16);
  QTest::keyClick(&shown.Grid(), Qt::Key_End, Qt::ControlModifier);
  const GridCell last = shown.frame.CurrentCell();
  EXPECT_EQ(last, (GridCell{125, 16}));
  const QRect rect = shown.Grid().CellRect(last);
  EXPECT_TRUE(shown.Grid().viewport()->rect().contains(rect)) << rect.top();
  EXPECT_EQ(shown.Grid().TopRow() + shown.Grid().VisibleDataRows() - 1, 125);
}

}  // namespace
