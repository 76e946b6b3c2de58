/*
 * Checks the text helpers that fill a hex grid's cells from a string of hex digits, two per byte.
 * Row offsets and column headers are decimal for ten bytes per row and hex for sixteen. Byte
 * cells, character cells and range texts are all cut from the same digit string. Each helper
 * answers positions outside the data with an empty string or nullopt instead of failing.
 */
#include "viewlogic/hexgrid/hex_cell_texts.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/param_names.h"

namespace {

using namespace viewlogic;

// Data rows are 1-based and the offset is (row - 1) * perRow in eight digits. Row 11 of ten gives
// 100 in decimal, "00000100". Row 11 of sixteen gives 160, which is "000000A0" in hex.
struct OffsetRow {
  const char* note;
  int64_t row;
  int perRow;
  const char* text;
};

// Lets gtest print only the note when it shows a parameter row, instead of the row's raw bytes.
void PrintTo(const OffsetRow& row, std::ostream* os) {
  *os << row.note;
}

class RowOffsetTextTest : public testing::TestWithParam<OffsetRow> {};

TEST_P(RowOffsetTextTest, DecimalForTenHexForSixteen) {
  EXPECT_EQ(RowOffsetText(GetParam().row, GetParam().perRow), GetParam().text);
}

// The last argument names each instance. The two large rows both reach 2,000,000: 125000 * 16
// prints as 001E8480 and 200000 * 10 prints as 02000000.
INSTANTIATE_TEST_SUITE_P(Table, RowOffsetTextTest,
                         testing::Values(OffsetRow{"first row of ten", 1, 10, "00000000"},
                                         OffsetRow{"second row of ten", 2, 10, "00000010"},
                                         OffsetRow{"row 11 of ten", 11, 10, "00000100"},
                                         OffsetRow{"second row of sixteen", 2, 16, "00000010"},
                                         OffsetRow{"row 11 of sixteen", 11, 16, "000000A0"},
                                         OffsetRow{"two million bytes of sixteen", 125001, 16, "001E8480"},
                                         OffsetRow{"two million bytes of ten", 200001, 10, "02000000"}),
                         testsupport::NoteName{});

// Columns 1..perRow carry the byte position column - 1 as two digits. Column 0, the offset column,
// and any column past perRow get no header.
TEST(ColumnHeaderTextTest, TwoDigitsPerByteColumnNoneElsewhere) {
  for (int column = 1; column <= 10; ++column) {
    EXPECT_EQ(ColumnHeaderText(column, 10), "0" + std::to_string(column - 1));
  }
  const char* hexHeaders[] = {"00", "01", "02", "03", "04", "05", "06", "07",
                              "08", "09", "0A", "0B", "0C", "0D", "0E", "0F"};
  for (int column = 1; column <= 16; ++column) {
    EXPECT_EQ(ColumnHeaderText(column, 16), hexHeaders[column - 1]);
  }
  EXPECT_EQ(ColumnHeaderText(0, 10), "");
  EXPECT_EQ(ColumnHeaderText(11, 10), "");
  EXPECT_EQ(ColumnHeaderText(17, 16), "");
}

TEST(HexCellTextTest, OddDigitCountGetsALeadingZero) {
  // MakeHexEven edits its argument in place and only prepends one zero to an odd-length string. An
  // even or empty string is left unchanged.
  const std::pair<std::string, std::string> cases[] = {{"ABC", "0ABC"}, {"ABCD", "ABCD"}, {"", ""}, {"7", "07"}};
  for (auto [text, even] : cases) {
    MakeHexEven(text);
    EXPECT_EQ(text, even);
  }
  std::string data = "ABC";
  MakeHexEven(data);
  // After padding, "0ABC" holds two bytes, and the added zero becomes the high digit of the first
  // byte.
  EXPECT_EQ(HexByteCount(data), 2);
  EXPECT_EQ(ByteCellText(data, 0), "0A");
  EXPECT_EQ(ByteCellText(data, 1), "BC");
}

TEST(HexCellTextTest, ByteCellsAreUpperCaseAndEmptyPastTheData) {
  // Lower-case digits come back upper-case. Index 3 is one past the last of three bytes and gives
  // an empty cell, as does -1.
  const std::string data = "0aff7c";
  EXPECT_EQ(ByteCellText(data, 0), "0A");
  EXPECT_EQ(ByteCellText(data, 1), "FF");
  EXPECT_EQ(ByteCellText(data, 2), "7C");
  EXPECT_EQ(ByteCellText(data, 3), "");
  EXPECT_EQ(ByteCellText(data, -1), "");
  // ByteAt gives the numeric value where ByteCellText gives text, and nullopt where it gives "".
  EXPECT_EQ(ByteAt(data, 1), std::optional<uint8_t>(0xFF));
  EXPECT_EQ(ByteAt(data, 3), std::nullopt);
}

TEST(HexCellTextTest, CharacterColumnKeepsControlAndHighBytes) {
  // 25 bytes: every value 0..24 on 10 per row; the last row holds 5.
  std::string data;
  std::string raw;
  // Builds the bytes 0..24 twice: as hex digit pairs for the helper, and as raw chars for the
  // expected results.
  for (int b = 0; b < 25; ++b) {
    const char digits[] = "0123456789ABCDEF";
    // b >> 4 picks the high digit and b & 15 the low one, so b = 23 appends "17".
    data += {digits[b >> 4], digits[b & 15]};
    raw.push_back(static_cast<char>(b));
  }
  // The row argument is the 1-based data row. Row 3 of ten spans bytes 20..29, clipped to the five
  // bytes 20..24. Row 2 of sixteen spans bytes 16..31, clipped to nine bytes.
  EXPECT_EQ(CharacterCellText(data, 1, 10), raw.substr(0, 10));
  EXPECT_EQ(CharacterCellText(data, 3, 10), raw.substr(20, 5));
  EXPECT_EQ(CharacterCellText(data, 2, 16), raw.substr(16, 9));
  EXPECT_EQ(CharacterCellText(data, 4, 10), "");
  // Bytes come back undecoded, NUL and 0xFF included. The explicit length 3 keeps the NUL in the
  // expected string.
  EXPECT_EQ(CharacterCellText("41FF00", 1, 10), std::string("A\xFF\0", 3));
}

TEST(HexCellTextTest, DrawnCharactersStayInTheirCells) {
  // TAB, LF, CR, NUL, DEL and a C1 code become dots; printable ASCII and Latin-1 stay.
  EXPECT_EQ(DrawnCharacterText(std::string("a\tb\nc\rd\0e\x7F"
                                           "f\x85g\xA0h\xE9~ ",
                                           18)),
            "a.b.c.d.e.f.g\xA0h\xE9~ ");
  // Applied after CharacterCellText, the CR, LF and TAB bytes become dots while 'A' stays.
  EXPECT_EQ(DrawnCharacterText(CharacterCellText("0D0A4109", 1, 10)), "..A.");
}

// first and last are inclusive byte indexes.
struct RangeRow {
  const char* note;
  int64_t first;
  int64_t last;
  const char* hex;
};

void PrintTo(const RangeRow& row, std::ostream* os) {
  *os << row.note;
}

class RangeHexTextTest : public testing::TestWithParam<RangeRow> {};

TEST_P(RangeHexTextTest, ClipsToTheData) {
  // The data holds bytes 0..4. The result is clipped to that span and keeps the input's letter
  // case, as in "ab". An end before the start, or before byte 0, gives an empty string.
  EXPECT_EQ(RangeHexText("00112233ab", GetParam().first, GetParam().last), GetParam().hex);
}

INSTANTIATE_TEST_SUITE_P(Table, RangeHexTextTest,
                         testing::Values(RangeRow{"inside the data", 1, 3, "112233"}, RangeRow{"one byte", 4, 4, "ab"},
                                         RangeRow{"end past the data", 3, 9, "33ab"},
                                         RangeRow{"start before the data", -2, 0, "00"},
                                         RangeRow{"end before the start", 2, 1, ""},
                                         RangeRow{"end before the data", 0, -1, ""},
                                         RangeRow{"wholly past the data", 7, 9, ""}),
                         testsupport::NoteName{});

}  // namespace
