/*
 * Checks DecideCellPaint, which chooses a hex cell's background, text colour and cursor frame from
 * the cell's flags, a HexRangeState and a MouseRange. It also checks the RGB that Colour gives for
 * each choice. RangeAt builds a range over a 100-byte layout with 10 bytes per row. Paint fills in
 * the rest of CellPaintInput, so each test names only the byte index, cursor, highlight and mouse
 * selection. The cases cover split ranges, colour by flag, the cursor with and without
 * highlighting, the character column and the maroon mouse range.
 */
#include "viewlogic/hexgrid/cell_paint.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/param_names.h"

namespace {

using namespace viewlogic;

// What a cell outside every range gets: white background, black text and no frame.
constexpr CellPaint kPlain{CellBackground::White, CellTextColour::Black, false};

HexRangeState RangeAt(int64_t start, RangeRequest request, bool split) {
  HexRangeState range;
  range.GoTo(start, HexGridLayout(100, 10, false));
  range.SetSplit(split);
  range.SetRange(request);
  return range;
}

// The third input stays false for hex cells; the character-column test builds its own input with
// it set to true.
CellPaint Paint(const HexRangeState& range, int64_t index, bool cursor, bool highlight, const MouseRange& mouse = {},
                bool rangeSelect = false) {
  return DecideCellPaint(CellPaintInput{index, cursor, false, highlight, rangeSelect}, range, mouse);
}

TEST(CellPaintTest, SplitRangePaintsIdentifierLengthAndContentParts) {
  // Four split bytes starting at 5: one identifier byte, one length byte, and content painted
  // light red, the same as an unsplit range without flags.
  const HexRangeState range = RangeAt(5, RangeRequest{0x0001, 1, 4}, true);
  const CellBackground expected[] = {
      CellBackground::White,             // 4
      CellBackground::IdentifierOctets,  // 5
      CellBackground::LengthOctets,      // 6
      CellBackground::RangeLightRed,     // 7
      CellBackground::RangeLightRed,     // 8
      CellBackground::White,             // 9
  };
  for (int64_t i = 4; i <= 9; ++i) {
    EXPECT_EQ(Paint(range, i, false, true).background, expected[i - 4]) << "byte " << i;
  }
}

TEST(CellPaintTest, SplitContentShorterThanTheRangeLeavesTheRestWhite) {
  // Identifier 2 + length octets 2 > total 3: no content, byte 7 is past all parts.
  const HexRangeState range = RangeAt(3, RangeRequest{0x0002, 2, 3}, true);
  EXPECT_EQ(Paint(range, 4, false, true).background, CellBackground::IdentifierOctets);
  EXPECT_EQ(Paint(range, 5, false, true).background, CellBackground::LengthOctets);
  EXPECT_EQ(Paint(range, 7, false, true).background, CellBackground::White);
}

struct ChoiceRow {
  const char* note;
  uint16_t flags;
  CellBackground background;
  RgbColour colour;
};

void PrintTo(const ChoiceRow& row, std::ostream* os) {
  *os << row.note;
}

class CellPaintRangeColourTest : public testing::TestWithParam<ChoiceRow> {};

TEST_P(CellPaintRangeColourTest, UnsplitRangeUsesTheChosenColour) {
  const HexRangeState range = RangeAt(10, RangeRequest{GetParam().flags, 0, 3}, false);
  // For every flag value the range covers bytes 10 to 12. Only the background changes; the text
  // stays black and the bytes on either side stay plain.
  for (int64_t i = 10; i <= 12; ++i) {
    const CellPaint paint = Paint(range, i, false, true);
    EXPECT_EQ(paint.background, GetParam().background);
    EXPECT_EQ(Colour(paint.background), GetParam().colour);
    EXPECT_EQ(paint.text, CellTextColour::Black);
  }
  EXPECT_EQ(Paint(range, 9, false, true), kPlain);
  EXPECT_EQ(Paint(range, 13, false, true), kPlain);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CellPaintRangeColourTest,
    testing::Values(ChoiceRow{"no flag", 0x0000, CellBackground::RangeLightRed, {0xFF, 0xB9, 0xB9}},
                    ChoiceRow{"constructed header", 0x8001, CellBackground::RangeGrey, {0xE0, 0xE0, 0xE0}},
                    ChoiceRow{"byte after the last item", 0x4000, CellBackground::RangeWhite, {0xFF, 0xFF, 0xFF}},
                    ChoiceRow{"gap between items", 0x2000, CellBackground::RangeOlive, {0xCC, 0xCC, 0x00}}),
    testsupport::NoteName{});

TEST(CellPaintTest, CursorInsideARangeGetsTheFrame) {
  const HexRangeState range = RangeAt(10, RangeRequest{0, 0, 3}, false);
  // The cursor keeps the range colour and only adds the frame.
  const CellPaint cursor = Paint(range, 11, true, true);
  EXPECT_TRUE(cursor.cursorFrame);
  EXPECT_EQ(cursor.background, CellBackground::RangeLightRed);
  EXPECT_FALSE(Paint(range, 12, false, true).cursorFrame);
}

TEST(CellPaintTest, EmptyRangeAtZeroPaintsNothingAndNoFrame) {
  // A zero-length range at 0 covers no byte, so even the cursor on byte 0 gets no frame and stays
  // plain.
  const HexRangeState range = RangeAt(0, RangeRequest{0, 0, 0}, false);
  for (int64_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Paint(range, i, i == 0, true), kPlain) << "byte " << i;
  }
}

TEST(CellPaintTest, WithoutHighlightOnlyTheCursorIsNavyOnYellow) {
  const HexRangeState range = RangeAt(10, RangeRequest{0, 0, 3}, false);
  // With highlight off the range is ignored. The cursor alone is navy with yellow text and no
  // frame, and byte 10 inside the range is plain.
  const CellPaint cursor = Paint(range, 11, true, false);
  EXPECT_EQ(cursor, (CellPaint{CellBackground::Cursor, CellTextColour::Yellow, false}));
  EXPECT_EQ(Colour(cursor.background), (RgbColour{0x00, 0x00, 0x80}));
  EXPECT_EQ(Colour(cursor.text), (RgbColour{0xFF, 0xFF, 0x00}));
  EXPECT_EQ(Paint(range, 10, false, false), kPlain);
}

TEST(CellPaintTest, CharacterColumnNeverTakesRangeColours) {
  const HexRangeState range = RangeAt(0, RangeRequest{0, 0, 20}, false);
  MouseRange mouse;
  mouse.Click(0);
  mouse.Click(15);
  // Character column, highlight, range select and a mouse range over 0..15 are all on, yet byte 3
  // stays plain.
  const CellPaint paint = DecideCellPaint(CellPaintInput{3, false, true, true, true}, range, mouse);
  EXPECT_EQ(paint, kPlain);
}

TEST(CellPaintTest, MouseRangeIsMaroonOnlyWithRangeSelect) {
  const HexRangeState range = RangeAt(0, RangeRequest{0, 0, 30}, false);
  MouseRange mouse;
  mouse.Click(12);
  const CellPaint maroon{CellBackground::MouseRange, CellTextColour::White, false};
  // Anchor alone: only the anchor cell.
  EXPECT_EQ(Paint(range, 12, false, true, mouse, true), maroon);
  EXPECT_NE(Paint(range, 11, false, true, mouse, true).background, CellBackground::MouseRange);
  // A second click before the anchor spans 3 to 12 inclusive, white on maroon.
  mouse.Click(3);
  for (int64_t i = 3; i <= 12; ++i) EXPECT_EQ(Paint(range, i, false, true, mouse, true), maroon);
  // Bytes outside the mouse span keep the range colour, and without range select the span is not
  // shown at all.
  EXPECT_EQ(Paint(range, 2, false, true, mouse, true).background, CellBackground::RangeLightRed);
  EXPECT_EQ(Paint(range, 13, false, true, mouse, true).background, CellBackground::RangeLightRed);
  EXPECT_EQ(Paint(range, 5, false, true, mouse, false).background, CellBackground::RangeLightRed);
  EXPECT_EQ(Colour(CellBackground::MouseRange), (RgbColour{0x80, 0x00, 0x00}));
}

}  // namespace
