/*
 * Checks what BinGridModel shows for a hex value: how the value is cleaned, the grid's row and
 * column counts, the text of bit, hex, offset and header cells, their colours and the lines
 * between them. Column 0 holds the byte offset and row 0 the headers. Bit columns 1 to 8 × bytes
 * follow, then two hex columns per byte when boHexCol is set, which MakeModel turns on unless
 * given other options.
 */
#include "viewlogic/bitgrid/bin_grid_model.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/param_names.h"

using viewlogic::BinGridColumnKind;
using viewlogic::BinGridMode;
using viewlogic::BinGridModel;
using viewlogic::BinGridOptions;

namespace {

BinGridModel MakeModel(const std::string& value, int bytes, BinGridOptions options = {.boHexCol = true}) {
  BinGridModel model;
  model.SetValue(value);
  model.SetBinGridBytes(bytes);
  model.SetBinGridOptions(options);
  return model;
}

// The bits a row shows, read cell by cell.
std::string RowBits(const BinGridModel& model, int row) {
  std::string bits;
  // Column 0 is the offset column, so the scan starts at 1 and keeps only bit cells.
  for (int col = 1; col < model.ColumnCount(); ++col) {
    if (model.ColumnKind(col) == BinGridColumnKind::Bit) bits += model.CellText(row, col);
  }
  return bits;
}

std::string RowHex(const BinGridModel& model, int row) {
  std::string digits;
  for (int col = 1; col < model.ColumnCount(); ++col) {
    if (model.ColumnKind(col) == BinGridColumnKind::Hex) digits += model.CellText(row, col);
  }
  return digits;
}

struct LayoutCase {
  std::string value;
  int bytes;
  bool hexCol;
  int dataRows;
  int rowCount;
  int columnCount;
  const char* note;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.note;
}

class BinGridLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BinGridLayoutTest, RowsAndColumns) {
  const LayoutCase& c = GetParam();
  const BinGridModel model = MakeModel(c.value, c.bytes, {.boHexCol = c.hexCol});
  EXPECT_EQ(model.DataRows(), c.dataRows) << c.note;
  EXPECT_EQ(model.RowCount(), c.rowCount) << c.note;
  EXPECT_EQ(model.ColumnCount(), c.columnCount) << c.note;
  EXPECT_EQ(model.BitsPerRow(), 8 * model.BinGridBytes()) << c.note;
  EXPECT_EQ(model.ColumnKind(0), BinGridColumnKind::Offset) << c.note;
  // Column indices run from 0, so the last bit column's index equals BitsPerRow, and ColumnCount
  // is the first index past the grid.
  EXPECT_EQ(model.ColumnKind(model.BitsPerRow()), BinGridColumnKind::Bit) << c.note;
  EXPECT_EQ(model.ColumnKind(model.ColumnCount()), BinGridColumnKind::Outside) << c.note;
}

// With hex columns there are 1 + 8 × bytes + 2 × bytes columns: one byte per row gives 11 and four
// give 41, while four without hex give 33. Rows are the data rows plus the header, and five bytes
// at two per row need 3 data rows.
INSTANTIATE_TEST_SUITE_P(Cases, BinGridLayoutTest,
                         ::testing::Values(LayoutCase{"ABCD", 1, true, 2, 3, 11, "two bytes, one per row"},
                                           LayoutCase{"ABC", 2, true, 1, 2, 21, "odd digit count fills one row"},
                                           LayoutCase{"", 1, true, 1, 2, 11, "empty value becomes 00"},
                                           LayoutCase{"ABCD", 4, false, 1, 2, 33, "no hex columns"},
                                           LayoutCase{"0102030405", 2, true, 3, 4, 21, "partly filled last row"},
                                           LayoutCase{"0102030405060708", 4, true, 2, 3, 41, "full rows of four"}),
                         testsupport::NoteName{});

TEST(BinGridModelTest, BytesPerRowIsClamped) {
  const struct {
    int given;
    int stored;
  } cases[] = {{6, 4}, {0, 1}, {-3, 1}, {3, 3}, {4, 4}, {1, 1}};
  for (const auto& c : cases) {
    BinGridModel model;
    model.SetBinGridBytes(c.given);
    EXPECT_EQ(model.BinGridBytes(), c.stored) << c.given;
  }
}

TEST(BinGridModelTest, ValueIsCleanedButNotMadeEven) {
  const struct {
    const char* given;
    const char* stored;
  } cases[] = {{"ab cd\n", "abcd"}, {"ABC", "ABC"}, {"", "00"}, {"xyz", "00"}, {"0-1", "01"}};
  for (const auto& c : cases) {
    BinGridModel model;
    model.SetValue(c.given);
    EXPECT_EQ(model.Value(), c.stored) << c.given;
  }
}

TEST(BinGridModelTest, RowsShowTheirDigitsAsOneBigEndianNumber) {
  // A short row is padded with zero digits. ABC at two bytes per row shows ABC0, and row 2 of
  // 0f1e2d3c4b at four per row holds 4B then three zero bytes, with its hex shown in upper case.
  const struct {
    std::string value;
    int bytes;
    int row;
    std::string bits;
    std::string hex;
  } cases[] = {
      {"ABCD", 1, 1, "10101011", "AB"},
      {"ABCD", 1, 2, "11001101", "CD"},
      {"ABC", 2, 1, "1010101111000000", "ABC0"},
      {"", 1, 1, "00000000", "00"},
      {"0f1e2d3c4b", 4, 2, "01001011000000000000000000000000", "4B000000"},
  };
  for (const auto& c : cases) {
    const BinGridModel model = MakeModel(c.value, c.bytes);
    EXPECT_EQ(RowBits(model, c.row), c.bits) << c.value << " row " << c.row;
    EXPECT_EQ(RowHex(model, c.row), c.hex) << c.value << " row " << c.row;
  }
}

TEST(BinGridModelTest, OffsetsCountBytesInDecimalOrHex) {
  const std::string wide(65538, 'F');
  const std::string justBelow(65537, 'F');
  // An offset is the row's first byte index. At 80 digits and four bytes per row, row 4 starts at
  // byte 12, shown as 0012 or 000C. At one byte per row, row 32769 starts at byte 32768, 8000 in
  // hex.
  const struct {
    std::string value;
    int bytes;
    bool decimal;
    int row;
    std::string offset;
  } cases[] = {
      {"ABCD", 1, true, 1, "0000"},
      {"ABCD", 1, true, 2, "0001"},
      {std::string(80, '0'), 4, true, 4, "0012"},
      {std::string(80, '0'), 4, false, 4, "000C"},
      {justBelow, 1, false, 32769, "8000"},
      {wide, 4, false, 9, "00000020"},
      {wide, 2, true, 6, "00000010"},
  };
  for (const auto& c : cases) {
    const BinGridModel model = MakeModel(c.value, c.bytes, {.boHexCol = true, .boDecimal = c.decimal});
    EXPECT_EQ(model.OffsetText(c.row), c.offset) << c.value.size() << " digits, row " << c.row;
    EXPECT_EQ(model.CellText(c.row, 0), c.offset);
  }
}

TEST(BinGridModelTest, OffsetsWidenAtTheDigitThreshold) {
  // Offsets take 4 digits for values of up to 65537 hex digits, and 8 digits from 65538 on.
  const struct {
    std::size_t digits;
    int width;
  } cases[] = {{2, 4}, {65536, 4}, {65537, 4}, {65538, 8}, {70000, 8}};
  for (const auto& c : cases) {
    const BinGridModel model = MakeModel(std::string(c.digits, '1'), 1);
    EXPECT_EQ(model.OffsetDigits(), c.width) << c.digits;
    EXPECT_EQ(model.OffsetText(1).size(), static_cast<std::size_t>(c.width)) << c.digits;
  }
}

TEST(BinGridModelTest, HeadersFollowTheModeNumbering) {
  // Headers restart for each byte. Byte mode numbers a byte's columns 07 down to 00, so column 12
  // is 04; stream mode counts 00 up to 07, so column 11 is 02. The offset column and the first hex
  // column, 17, have no header.
  const struct {
    BinGridMode mode;
    int col;
    std::string text;
  } cases[] = {
      {BinGridMode::gmByte, 1, "07"},    {BinGridMode::gmByte, 8, "00"},   {BinGridMode::gmByte, 9, "07"},
      {BinGridMode::gmByte, 12, "04"},   {BinGridMode::gmStream, 1, "00"}, {BinGridMode::gmStream, 8, "07"},
      {BinGridMode::gmStream, 11, "02"}, {BinGridMode::gmByte, 0, ""},     {BinGridMode::gmByte, 17, ""},
  };
  for (const auto& c : cases) {
    BinGridModel model = MakeModel("1234", 2);
    model.SetBinGridMode(c.mode);
    EXPECT_EQ(model.CellText(0, c.col), c.text) << "column " << c.col;
  }
}

TEST(BinGridModelTest, CellsAlternateCreamAndCyan) {
  using viewlogic::palette::kCream;
  using viewlogic::palette::kLightCyan;
  const BinGridModel model = MakeModel("12345678", 2);
  const int hex = model.FirstHexColumn();
  // Bit cells alternate cream and light cyan in groups of four, columns 1–4 cream and 5–8 cyan,
  // while hex cells alternate digit by digit. The header row and the offset column use the header
  // face and text colours instead.
  const struct {
    int col;
    viewlogic::BinGridColor background;
  } cases[] = {{1, kCream},           {4, kCream},       {5, kLightCyan},      {8, kLightCyan},
               {9, kCream},           {13, kLightCyan},  {16, kLightCyan},     {hex, kCream},
               {hex + 1, kLightCyan}, {hex + 2, kCream}, {hex + 3, kLightCyan}};
  for (const auto& c : cases) {
    EXPECT_EQ(model.CellColors(2, c.col).background, c.background) << "column " << c.col;
    EXPECT_EQ(model.CellColors(2, c.col).text, viewlogic::palette::kBlack) << "column " << c.col;
  }
  const viewlogic::BinGridCellColors grey{viewlogic::palette::kHeaderFace, viewlogic::palette::kHeaderText};
  EXPECT_EQ(model.CellColors(0, 3), grey);
  EXPECT_EQ(model.CellColors(1, 0), grey);
}

TEST(BinGridModelTest, LinesMarkByteBoundariesAndTheHexArea) {
  const BinGridModel withHex = MakeModel("12345678", 3);
  const int hex = withHex.FirstHexColumn();
  for (int col = 0; col < withHex.ColumnCount(); ++col) {
    // At three bytes per row, byte lines fall before columns 9 and 17 and between the hex digit
    // pairs at hex + 2 and hex + 4; the first hex column gets the divider instead.
    const bool boundary = col == 9 || col == 17 || col == hex + 2 || col == hex + 4;
    EXPECT_EQ(withHex.HasByteLineLeft(col), boundary) << "column " << col;
    EXPECT_EQ(withHex.HasHexDividerLeft(col), col == hex) << "column " << col;
  }
  const BinGridModel withoutHex = MakeModel("12345678", 3, {});
  // The scan runs through ColumnCount itself, so even the index past the grid must have no
  // divider.
  for (int col = 0; col <= withoutHex.ColumnCount(); ++col) {
    EXPECT_FALSE(withoutHex.HasHexDividerLeft(col)) << "column " << col;
  }
}

}  // namespace
