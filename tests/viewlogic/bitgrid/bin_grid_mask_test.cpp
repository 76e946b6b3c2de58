/*
 * Checks how BinGridModel turns a selection into mask bytes, marked bit cells, marked hex digits
 * and selection text, and how its setters clamp. A selection is made of a byte position, a start
 * bit, a bit count, a numbering mode and a byte order. In byte mode a start counts from a byte's
 * least significant bit; in stream mode it counts from the most significant.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "viewlogic/bitgrid/bin_grid_model.h"

#include "support/param_names.h"

using viewlogic::BinGridColumnKind;
using viewlogic::BinGridMode;
using viewlogic::BinGridModel;
using viewlogic::BinGridSelKind;

namespace {

// Order matters: SetBinGridBytes comes before SetBinGridSelStart because the start is clamped to
// the row's last bit, 8 × bytes − 1.
BinGridModel Selected(const std::string& value, BinGridMode mode, int pos, int start, int count, int bytes = 1) {
  BinGridModel model;
  model.SetValue(value);
  model.SetBinGridBytes(bytes);
  model.SetBinGridOptions({.boHexCol = true});
  model.SetBinGridMode(mode);
  model.SetBinGridSelPos(pos);
  model.SetBinGridSelStart(start);
  model.SetBinGridSelCount(count);
  return model;
}

std::vector<int> Masks(const BinGridModel& model) {
  std::vector<int> masks;
  for (int k = 0; k < model.MaskByteCount(); ++k) masks.push_back(model.MaskByte(k));
  return masks;
}

struct MaskCase {
  BinGridMode mode;
  int start;
  int count;
  std::vector<int> masks;
  const char* note;
};

void PrintTo(const MaskCase& c, std::ostream* os) {
  *os << c.note;
}

class BinGridMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(BinGridMaskTest, MaskBytes) {
  const MaskCase& c = GetParam();
  const BinGridModel model = Selected("FFFFFFFF", c.mode, 0, c.start, c.count, 4);
  EXPECT_EQ(Masks(model), c.masks) << c.note;
  // Indices outside 0..MaskByteCount() − 1 must read as 0 rather than fail.
  EXPECT_EQ(model.MaskByte(-1), 0) << c.note;
  EXPECT_EQ(model.MaskByte(model.MaskByteCount()), 0) << c.note;
}

// Worked: in byte mode, start 2 count 3 sets bits 2–4 from the low end, 00011100 = 0x1C; stream
// mode counts from the high end, giving 00111000 = 0x38. Start 4 count 8 spans (4 + 8 + 7) / 8 = 2
// mask bytes, 0xF0 then 0x0F in byte mode.
INSTANTIATE_TEST_SUITE_P(
    Cases, BinGridMaskTest,
    ::testing::Values(MaskCase{BinGridMode::gmByte, 2, 3, {0x1C}, "within one byte"},
                      MaskCase{BinGridMode::gmStream, 2, 3, {0x38}, "within one byte, stream"},
                      MaskCase{BinGridMode::gmByte, 4, 8, {0xF0, 0x0F}, "across two bytes"},
                      MaskCase{BinGridMode::gmStream, 4, 8, {0x0F, 0xF0}, "across two bytes, stream"},
                      MaskCase{BinGridMode::gmByte, 0, 8, {0xFF}, "one whole byte"},
                      MaskCase{BinGridMode::gmByte, 7, 1, {0x80}, "most significant bit"},
                      MaskCase{BinGridMode::gmStream, 7, 1, {0x01}, "last stream bit"},
                      MaskCase{BinGridMode::gmByte, 3, 21, {0xF8, 0xFF, 0xFF}, "ends on a byte boundary"},
                      MaskCase{BinGridMode::gmStream, 6, 12, {0x03, 0xFF, 0xC0}, "middle byte full"},
                      MaskCase{BinGridMode::gmByte, 1, 0, {}, "no count, no mask"},
                      MaskCase{BinGridMode::gmByte, 12, 3, {0x00, 0x7F}, "start past the first byte shifts it empty"}),
    testsupport::NoteName{});

struct MarkCase {
  BinGridMode mode;
  int start;
  int count;
  std::set<int> columns;
};

// With one byte per row, byte-mode column c shows bit 8 − c and stream column c shows bit c − 1,
// so start 2 count 3 marks columns 4–6 or 3–5.
TEST(BinGridMaskTest, MarkedColumnsFollowTheMask) {
  const MarkCase cases[] = {
      {BinGridMode::gmByte, 2, 3, {4, 5, 6}}, {BinGridMode::gmStream, 2, 3, {3, 4, 5}},
      {BinGridMode::gmByte, 0, 1, {8}},       {BinGridMode::gmStream, 0, 1, {1}},
      {BinGridMode::gmByte, 0, 0, {}},
  };
  for (const MarkCase& c : cases) {
    const BinGridModel model = Selected("FF", c.mode, 0, c.start, c.count);
    std::set<int> marked;
    for (int col = 1; col <= model.LastBitColumn(); ++col) {
      if (model.IsBitSelected(1, col)) marked.insert(col);
      // A bit cell has the selection background exactly when IsBitSelected reports it.
      EXPECT_EQ(model.CellColors(1, col).background == model.SelColor(), model.IsBitSelected(1, col));
    }
    EXPECT_EQ(marked, c.columns) << "start " << c.start << " count " << c.count;
  }
}

TEST(BinGridMaskTest, MaskBytesBelongToFollowingDataBytes) {
  // Bytes 12 34 at one byte per row: row 1 keeps its high half, row 2 its low half.
  const BinGridModel model = Selected("1234", BinGridMode::gmByte, 0, 4, 8);
  const int hex = model.FirstHexColumn();
  const struct {
    int row;
    int col;
    bool selected;
  } digits[] = {{1, hex, true}, {1, hex + 1, false}, {2, hex, false}, {2, hex + 1, true}};
  for (const auto& d : digits) {
    EXPECT_EQ(model.IsHexDigitSelected(d.row, d.col), d.selected) << d.row << "/" << d.col;
  }
  std::string row1, row2;
  for (int col = 1; col <= 8; ++col) {
    row1 += model.IsBitSelected(1, col) ? '1' : '0';
    row2 += model.IsBitSelected(2, col) ? '1' : '0';
  }
  EXPECT_EQ(row1, "11110000");
  EXPECT_EQ(row2, "00001111");
}

TEST(BinGridMaskTest, SelectionStartsAtTheSelectedPosition) {
  const BinGridModel model = Selected("001122334455", BinGridMode::gmStream, 5, 0, 8, 2);
  // Byte 5 is the second byte of row 3.
  for (int row = 1; row < model.RowCount(); ++row) {
    for (int col = 1; col <= model.LastBitColumn(); ++col) {
      EXPECT_EQ(model.IsBitSelected(row, col), row == 3 && col > 8) << row << "/" << col;
    }
  }
}

struct TextCase {
  std::string value;
  BinGridMode mode;
  int pos;
  int start;
  int count;
  BinGridSelKind kind;
  std::string text;
  const char* note;
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.note;
}

class BinGridSelectionTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(BinGridSelectionTextTest, Text) {
  const TextCase& c = GetParam();
  BinGridModel model = Selected(c.value, c.mode, c.pos, c.start, c.count);
  model.SetBinGridSelKind(c.kind);
  EXPECT_EQ(model.SelectionText(), c.text) << c.note;
}

constexpr auto kBig = BinGridSelKind::skBig;
constexpr auto kLittle = BinGridSelKind::skLittle;
constexpr auto kByte = BinGridMode::gmByte;
constexpr auto kStream = BinGridMode::gmStream;

// Worked: A5 is 10100101, so bits 4 down to 1 read 0010, while stream positions 1–4 from the top
// read 0100. For 1234 from bit 4 with count 8, big order gives 0001 from 12 then 0100 from 34.
// Little order puts the last byte first, 0100 then 0001, without reversing the bits. Count 9 on FF
// exceeds its 4 × 2 = 8 bits, giving empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, BinGridSelectionTextTest,
    ::testing::Values(TextCase{"FF", kByte, 0, 2, 3, kLittle, "111", "three bits of one byte"},
                      TextCase{"A5", kByte, 0, 1, 4, kBig, "0010", "bits 4..1 of A5"},
                      TextCase{"A5", kStream, 0, 1, 4, kBig, "0100", "stream bits 1..4 of A5"},
                      TextCase{"1234", kByte, 0, 4, 8, kBig, "00010100", "first byte first"},
                      TextCase{"1234", kByte, 0, 4, 8, kLittle, "01000001", "last byte first"},
                      TextCase{"1234", kStream, 0, 4, 8, kBig, "00100011", "stream across two bytes"},
                      TextCase{"123456", kByte, 0, 4, 16, kBig, "0001001101000110", "middle byte whole"},
                      TextCase{"123456", kByte, 0, 4, 16, kLittle, "0110001101000001", "middle byte whole, reversed"},
                      TextCase{"1234", kByte, 1, 4, 8, kBig, "0011", "bytes past the data are skipped"},
                      TextCase{"ab", kByte, 0, 0, 8, kBig, "10101011", "lower-case digits"},
                      TextCase{"FF", kByte, 0, 0, 8, kBig, "11111111", "count equal to all bits"},
                      TextCase{"FF", kByte, 0, 0, 9, kBig, "", "count above 4 x digits"},
                      TextCase{"FF", kByte, 0, 3, 0, kBig, "", "no count"},
                      TextCase{"1234", kByte, 9, 0, 4, kBig, "", "position past the data"}),
    testsupport::NoteName{});

TEST(BinGridMaskTest, PropertiesAreClamped) {
  BinGridModel model;
  model.SetBinGridBytes(2);
  const struct {
    int given;
    int start;
  } starts[] = {{-4, 0}, {0, 0}, {15, 15}, {16, 15}, {100, 15}};
  for (const auto& s : starts) {
    model.SetBinGridSelStart(s.given);
    EXPECT_EQ(model.BinGridSelStart(), s.start) << s.given;
  }
  model.SetBinGridSelCount(-7);
  EXPECT_EQ(model.BinGridSelCount(), 0);
  model.SetBinGridSelPos(-2);
  EXPECT_EQ(model.BinGridSelPos(), 0);
}

TEST(BinGridMaskTest, HugeCountsStayCheap) {
  BinGridModel model = Selected("FF", kByte, INT_MAX, 7, INT_MAX);
  // Evaluated in 64 bits so the expected ceiling, (7 + INT_MAX + 7) / 8, has no int overflow.
  EXPECT_EQ(model.MaskByteCount(), static_cast<int>((7LL + INT_MAX + 7) / 8));
  EXPECT_EQ(model.SelectionText(), "");
  // Position INT_MAX lies past the single data byte, so nothing is selected. At position 0,
  // byte-mode column 1 shows bit 7, which start 7 covers, while column 2 shows bit 6.
  EXPECT_FALSE(model.IsBitSelected(1, 1));
  model.SetBinGridSelPos(0);
  EXPECT_TRUE(model.IsBitSelected(1, 1));
  EXPECT_FALSE(model.IsBitSelected(1, 2));
}

}  // namespace
