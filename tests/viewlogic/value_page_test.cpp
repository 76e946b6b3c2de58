/*
 * Checks the value page's converters by feeding hex text to ValuePageOutput and SignedDecimal and
 * comparing the text they return. Fixed rows cover each converter's normal output and its Error
 * cases. A second table pins SignedDecimal to two's-complement values from one byte up to 300
 * bytes. A randomized test compares both SignedDecimal and the Integer converter against a local
 * byte-by-byte long division, with Hex turning random bytes into the hex text the two functions
 * take.
 */
#include "viewlogic/workbench/value_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "support/param_names.h"

namespace {

using viewlogic::ValueConverter;

// A row of the table below: which converter runs, its hex input, and the exact text it must
// produce.
struct ValueCase {
  const char* note;
  ValueConverter converter;
  const char* input;
  const char* output;
};

// Lets googletest print a failing case by its note.
void PrintTo(const ValueCase& row, std::ostream* os) {
  *os << row.note;
}

class ValuePageTest : public ::testing::TestWithParam<ValueCase> {};

// Rows show blanks inside the hex ignored ("00 FF" is 255) and an odd digit count padded in front
// ("F" reads as 0F, 15).
TEST_P(ValuePageTest, ShowsTheConverterResultWithoutParentheses) {
  const ValueCase& c = GetParam();
  EXPECT_EQ(viewlogic::ValuePageOutput(c.converter, c.input), c.output) << c.input;
}

// Bit string trace: 03 is the count of unused bits, A5 F0 is 1010 0101 1111 0000, and dropping the
// last three leaves 13 bits, shown in groups of four. A count of 8 gives Error. Object identifier
// trace: 2A is 42 = 40 × 1 + 2, giving "1 2"; 86 48 is 6 × 128 + 72 = 840; and 86 F7 0D is 6 ×
// 16384 + 119 × 128 + 13 = 113549.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValuePageTest,
    ::testing::Values(ValueCase{"boolean zero", ValueConverter::Boolean, "0001", "false"},
                      ValueCase{"boolean nonzero", ValueConverter::Boolean, "01", "true"},
                      ValueCase{"boolean not hex", ValueConverter::Boolean, "xyz", "Error"},
                      ValueCase{"integer minus one", ValueConverter::Integer, "FF", "-1"},
                      ValueCase{"integer with a space", ValueConverter::Integer, "00 FF", "255"},
                      ValueCase{"integer smallest of four bytes", ValueConverter::Integer, "80000000", "-2147483648"},
                      ValueCase{"integer empty", ValueConverter::Integer, "", "Error"},
                      // Longer than four bytes: the value in full.
                      ValueCase{"integer of nine bytes positive", ValueConverter::Integer, "00FFFFFFFFFFFFFFFF",
                                "18446744073709551615"},
                      ValueCase{"integer of nine bytes negative", ValueConverter::Integer, "FF0000000000000000",
                                "-18446744073709551616"},
                      ValueCase{"integer odd digit count", ValueConverter::Integer, "F", "15"},  // makeEven: 0F
                      ValueCase{"bit string", ValueConverter::BitString, "03 A5 F0", "14 BE [1010.0101.1111.0]"},
                      ValueCase{"bit string unused count too big", ValueConverter::BitString, "08FF", "Error"},
                      ValueCase{"object identifier", ValueConverter::ObjectId, "2A 86 48 86 F7 0D", "1 2 840 113549 "},
                      ValueCase{"object identifier blank", ValueConverter::ObjectId, " ", "Error"},
                      ValueCase{"character set", ValueConverter::CharSet, "41 00 42 07", "AB_"},
                      ValueCase{"UTC time", ValueConverter::UtcTime, "393130353036323334355A", "91/05/06 23:45 Z"},
                      ValueCase{"generalized time", ValueConverter::GenTime, "31393835313130363231303632372E335A",
                                "1985/11/06 21:06:27 .3Z"}),
    testsupport::NoteName{});

// The top bit of the first byte is the sign, so "7F" is 127 but "80" is -128. Five FF bytes still
// read as -1, and all-zero content prints a single "0".
TEST(SignedDecimalTest, MatchesTwosComplementAtByteBoundaries) {
  EXPECT_EQ(viewlogic::SignedDecimal("7F"), "127");
  EXPECT_EQ(viewlogic::SignedDecimal("80"), "-128");
  EXPECT_EQ(viewlogic::SignedDecimal("0100"), "256");
  EXPECT_EQ(viewlogic::SignedDecimal("FFFFFFFFFF"), "-1");
  EXPECT_EQ(viewlogic::SignedDecimal("7FFFFFFFFFFFFFFF"), "9223372036854775807");
  EXPECT_EQ(viewlogic::SignedDecimal("0000"), "0");
}

// Values that follow from two's complement alone (each checked with Python's
// int.from_bytes(..., signed=True)), around the byte and 64-bit word sizes.
struct DecimalRow {
  // Doubles as the test name, through the lambda given to INSTANTIATE_TEST_SUITE_P.
  const char* note;
  // A std::string, so rows can build long contents with std::string(count, digit).
  std::string hex;
  const char* decimal;
};

void PrintTo(const DecimalRow& row, std::ostream* out) {
  *out << row.note;
}

class SignedDecimalRowTest : public ::testing::TestWithParam<DecimalRow> {};

// Only the returned text is compared, so a leading zero or a "-0" would fail.
TEST_P(SignedDecimalRowTest, GivesTheTwosComplementValue) {
  EXPECT_EQ(viewlogic::SignedDecimal(GetParam().hex), GetParam().decimal);
}

// Notes hold only letters and digits because googletest accepts no other characters in parameter
// names. FF7F is 65407 - 65536 = -129. In "OddDigitIgnored" the trailing 7 is dropped and 01 gives
// 1, unlike ValuePageOutput above, which padded a lone "F" to 0F.
INSTANTIATE_TEST_SUITE_P(
    Rows, SignedDecimalRowTest,
    ::testing::Values(
        DecimalRow{"Zero", "00", "0"}, DecimalRow{"One", "01", "1"}, DecimalRow{"MinusOneByte", "80", "-128"},
        DecimalRow{"FF7F", "FF7F", "-129"},
        DecimalRow{"LowestOf8Bytes", "80" + std::string(14, '0'), "-9223372036854775808"},
        DecimalRow{"MinusOne9Bytes", std::string(18, 'F'), "-1"},
        DecimalRow{"LowestOf9Bytes", "80" + std::string(16, '0'), "-2361183241434822606848"},
        DecimalRow{"TwoTo128In17Bytes", "01" + std::string(32, '0'), "340282366920938463463374607431768211456"},
        DecimalRow{"HighestOf17Bytes", "7F" + std::string(32, 'F'), "43556142965880123323311949751266331066367"},
        DecimalRow{"LowestOf17Bytes", "80" + std::string(32, '0'), "-43556142965880123323311949751266331066368"},
        DecimalRow{"Negative16Bytes", "81" + std::string(30, '0'), "-168811955464684315858783496655603761152"},
        DecimalRow{"ZeroOf300Bytes", std::string(600, '0'), "0"},
        DecimalRow{"MinusOneOf300Bytes", std::string(600, 'f'), "-1"}, DecimalRow{"OddDigitIgnored", "017", "1"}),
    [](const auto& info) { return std::string(info.param.note); });

// The schoolbook long division the converter used before: slow, but plainly right.
std::string LongDivisionDecimal(const std::vector<uint8_t>& content) {
  // Works on a copy, because the division overwrites the bytes with each quotient. Needs at least
  // one byte, as front() is read.
  std::vector<uint8_t> bytes = content;
  // A set top bit means the content is negative; its magnitude is found by inverting every byte
  // and adding one from the last byte, the carry moving left while a byte wraps to 0. For 80 this
  // gives 7F + 1 = 80, read unsigned as 128.
  const bool negative = bytes.front() & 0x80;
  if (negative) {
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(~b);
    for (size_t i = bytes.size(); i-- > 0;)
      if (++bytes[i] != 0) break;
  }
  // Digits come out least significant first and are reversed at the end; first skips quotient
  // bytes that have become zero.
  std::string digits;
  size_t first = 0;
  while (first < bytes.size()) {
    // Divides the big-endian number by 10 in place. The remainder is below 10, so remainder << 8 |
    // byte stays under 2560. Trace for 01 00 (256): the first pass leaves 00 19 and digit 6, the
    // second 00 02 and digit 5, the third digit 2, so "652" reverses to "256".
    unsigned remainder = 0;
    for (size_t i = first; i < bytes.size(); ++i) {
      const unsigned value = remainder << 8 | bytes[i];
      bytes[i] = static_cast<uint8_t>(value / 10);
      remainder = value % 10;
    }
    // At least one digit is always pushed, so all-zero content yields "0", not an empty string.
    digits.push_back(static_cast<char>('0' + remainder));
    while (first < bytes.size() && bytes[first] == 0) ++first;
  }
  // The '-' goes on last so that reversing puts it in front: "821-" becomes "-128".
  if (negative) digits.push_back('-');
  std::reverse(digits.begin(), digits.end());
  return digits;
}

// Two hex digits per byte, high nibble first, so 0xA5 becomes "A5", or "a5" in lower case.
std::string Hex(const std::vector<uint8_t>& bytes, bool lowerCase) {
  const char* const digits = lowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
  std::string hex;
  for (const uint8_t b : bytes) {
    hex.push_back(digits[b >> 4]);
    hex.push_back(digits[b & 0x0F]);
  }
  return hex;
}

// Random contents of a few hundred sizes, both signs, runs of 00 and FF (where carries
// and leading zeros matter), and some lengths past where big-number libraries switch
// to their faster methods.
TEST(SignedDecimalTest, AgreesWithLongDivisionOnRandomContents) {
  // A fixed seed keeps every run on the same contents, so a failure repeats.
  std::mt19937 random(20261213);
  std::vector<size_t> sizes;
  for (size_t size = 1; size <= 40; ++size) sizes.push_back(size);
  // 40 small sizes, 260 random sizes from 1 to 1500 bytes, and three large ones: 303 contents in
  // all.
  for (int i = 0; i < 260; ++i) sizes.push_back(1 + random() % 1500);
  for (const size_t size : {2048u, 4099u, 8192u}) sizes.push_back(size);
  for (size_t k = 0; k < sizes.size(); ++k) {
    std::vector<uint8_t> bytes(sizes[k]);
    // k % 4 picks the fill; the leading 00 or FF run covers the first half of the bytes.
    const int fill = k % 4;  // random, leading 00s, leading FFs, random with the sign bit set
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    const size_t run = bytes.size() / 2;
    if (fill == 1) std::fill_n(bytes.begin(), run, uint8_t{0x00});
    if (fill == 2) std::fill_n(bytes.begin(), run, uint8_t{0xFF});
    if (fill == 3) bytes.front() |= 0x80;
    const std::string expected = LongDivisionDecimal(bytes);
    // Even k passes lower-case hex to SignedDecimal and odd k upper case, while the Integer
    // converter always gets upper case. ASSERT stops at the first mismatch, so one bad size does
    // not flood the output.
    ASSERT_EQ(viewlogic::SignedDecimal(Hex(bytes, k % 2 == 0)), expected) << sizes[k] << " bytes, fill " << fill;
    ASSERT_EQ(viewlogic::ValuePageOutput(viewlogic::ValueConverter::Integer, Hex(bytes, false)), expected)
        << sizes[k] << " bytes, fill " << fill;
  }
}

}  // namespace
