/*
 * Pins the edge behaviour of the text helpers: hex cleaning with and without an even digit count,
 * the hex and decimal predicates, digit grouping and zero padding, binary string conversion,
 * character-reference escaping and unescaping, and byte-to-hex output.
 */
#include "ber/hex_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ber;

// With makeEven set, an odd digit count gets a leading 0, so "abc" becomes "0abc". The last row is
// built with an explicit size so its NUL byte stays in the input and is dropped like the G.
TEST(HexTextTest, CleanHexKeepsDigitsAndCase) {
  struct Row {
    std::string input;
    bool makeEven;
    std::string expected;
  };
  const Row rows[] = {
      {" 30 0a\r\n02 01 05", true, "300a020105"},
      {"abc", true, "0abc"},
      {"abc", false, "abc"},
      {"xyz ghij-+", true, ""},  // no digit: no leading zero either
      {"", true, ""},
      {std::string("G0F\0e", 5), false, "0Fe"},
  };
  // The copying and in-place forms must give the same result on every row.
  for (const Row& row : rows) {
    EXPECT_EQ(CleanHex(row.input, row.makeEven), row.expected) << row.input;
    std::string inPlace = row.input;
    CleanHexInPlace(inPlace, row.makeEven);
    EXPECT_EQ(inPlace, row.expected) << row.input;
  }
  EXPECT_EQ(HexOnly("12 zz AB\tcd"), "12ABcd");
}

// A single leading minus is accepted, even alone, but an empty string passes neither predicate.
TEST(HexTextTest, Predicates) {
  EXPECT_FALSE(IsHex(""));
  EXPECT_FALSE(IsHex("0g"));
  EXPECT_TRUE(IsHex("00ff"));
  EXPECT_TRUE(IsDecimal("-12"));
  EXPECT_FALSE(IsDecimal("1-2"));
  EXPECT_TRUE(IsDecimal("-"));
  EXPECT_FALSE(IsDecimal(""));
  EXPECT_FALSE(IsDecimal("1a"));
}

// GroupRight starts from the right, so "12345" in twos is "1 23 45". GroupLeft leaves the short
// group at the end. PadZeros never shortens, and PadAndGroup pads "5" to six digits before
// grouping.
TEST(HexTextTest, PaddingAndGrouping) {
  EXPECT_EQ(GroupRight("00001111", 4, '.'), "0000.1111");
  EXPECT_EQ(GroupRight("101", 4, '.'), "101");
  EXPECT_EQ(GroupRight("12345", 2, ' '), "1 23 45");
  EXPECT_EQ(GroupRight("123456", 2, ' '), "12 34 56");
  EXPECT_EQ(GroupRight("1234567", 3, '.'), "1.234.567");
  EXPECT_EQ(GroupRight("", 3, '.'), "");
  EXPECT_EQ(PadZeros("7", 3), "007");
  EXPECT_EQ(PadZeros("1234", 3), "1234");
  EXPECT_EQ(PadZeros("", 3), "");
  EXPECT_EQ(PadAndGroup("5", 6, 2, ':'), "00:00:05");
  EXPECT_EQ(PadAndGroup("12", 0, 0, ':'), "12");
  EXPECT_EQ(GroupLeft("1010010111110", 4, '.'), "1010.0101.1111.0");
  EXPECT_EQ(GroupLeft("10100101", 4, '.'), "1010.0101");
  EXPECT_EQ(GroupLeft("1010", 4, '.'), "1010");
  EXPECT_EQ(GroupLeft("", 4, '.'), "");
}

// ToBinary keeps only the low width bits, so 0x1FF at width 8 gives eight ones. FromBinary stops
// at the first non-binary character and yields a 32-bit value, so bit 31 gives INT32_MIN.
TEST(HexTextTest, BinaryConversions) {
  EXPECT_EQ(ToBinary(5, 8), "00000101");
  EXPECT_EQ(ToBinary(0x1FF, 8), "11111111");
  EXPECT_EQ(ToBinary(1, 40), std::string(39, '0') + "1");
  EXPECT_EQ(ToBinary(1, 0), "");
  EXPECT_EQ(FromBinary("0000101"), 5);
  EXPECT_EQ(FromBinary(""), 0);
  EXPECT_EQ(FromBinary("1x101"), 5);                             // stops at the non-digit
  EXPECT_EQ(FromBinary("1" + std::string(31, '0')), INT32_MIN);  // 32 digits wrap negative
  EXPECT_EQ(FromBinary("1" + std::string(40, '0')), 0);          // bits beyond 31 vanish
}

// Letters and digits pass through, control characters are dropped, and space, parentheses, &,
// quote, < and bytes above 127 become decimal references, with 0xE4 becoming 228.
TEST(HexTextTest, EscapeChars) {
  EXPECT_EQ(EscapeChars(" (5)"), "&#32;&#40;5&#41;");
  EXPECT_EQ(EscapeChars("a\tb\x1F"
                        "c"),
            "abc");
  EXPECT_EQ(EscapeChars("\xE4&\"<"), "&#228;&#38;&#34;&#60;");
  EXPECT_EQ(EscapeChars(""), "");
}

// A malformed reference ends decoding and keeps what came before it. A reference cut off by the
// end of the text still counts. Only the low 8 bits survive, so 322 = 256 + 66 gives B.
TEST(HexTextTest, UnescapeChars) {
  struct Row {
    std::string input;
    std::string expected;
  };
  const Row rows[] = {
      {"A&#66;C", "ABC"}, {"A&#x42;C", "ABC"},
      {"A&#x4a;", "AJ"},  {"A&B", "A"},     // malformed reference ends the conversion
      {"A&#;B", "A"},                       // empty digits
      {"A&#6A;", "A"},                      // letter in a decimal reference
      {"A&#66", "AB"},                      // reference ended by the end of the text
      {"&#228;", "\xE4"}, {"&#322;", "B"},  // low 8 bits
      {"&", ""},          {"", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(UnescapeChars(row.input), row.expected) << row.input;

  std::string all;
  for (int c = 32; c < 256; ++c) all.push_back(static_cast<char>(c));
  EXPECT_EQ(UnescapeChars(EscapeChars(all)), all);
}

TEST(HexTextTest, BytesToHexIsUpperCase) {
  EXPECT_EQ(BytesToHex(std::string("\x00\x0a\xff\x30", 4)), "000AFF30");
}

}  // namespace
