/*
 * Checks the converters, which take hex digits (blanks allowed, as in "00 01") and return nullopt
 * when they fail. For a boolean only the first byte counts. Integers are read as two's complement,
 * for up to four bytes. Bit strings, object identifiers, character strings and times are each
 * turned into their display text.
 */
#include "ber/value_converters.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace ber;

struct ConverterRow {
  std::string input;
  std::optional<std::string> expected;  // nullopt: the converter fails
};

void ExpectRows(std::optional<std::string> (*converter)(std::string_view), const std::vector<ConverterRow>& rows) {
  for (const ConverterRow& row : rows) EXPECT_EQ(converter(row.input), row.expected) << "input: " << row.input;
}

TEST(ValueConvertersTest, Boolean) {
  // A zero first byte gives "00" and any other first byte gives "01". The rest is ignored, so
  // "0001" gives "00". Empty input or a non-hex digit fails.
  ExpectRows(BooleanValue, {{"00", "00"},
                            {"01", "01"},
                            {"FF", "01"},
                            {"0000", "00"},
                            {"0001", "00"},
                            {"", std::nullopt},
                            {"0g", std::nullopt}});
}

TEST(ValueConvertersTest, Integer) {
  ExpectRows(IntegerValue, {{"00 01", "0001"}, {"FF", "FF"}, {"", std::nullopt}, {"0x", std::nullopt}});
  struct Row {
    std::string hex;
    std::optional<std::int32_t> value;
  };
  // The sign comes from the first byte: "80" is -128 and "FF" is -1, but "00FF" is 255. Four bytes
  // are the most accepted, so "80000000" gives INT32_MIN and five bytes give nullopt.
  const Row rows[] = {
      {"05", 5},
      {"7F", 127},
      {"80", -128},
      {"FF", -1},
      {"00FF", 255},
      {"0100", 256},
      {"FFFFFFFF", -1},
      {"7FFFFFFF", 2147483647},
      {"80000000", INT32_MIN},
      {"8000", -32768},
      {"800000", -8388608},
      {"0001", 1},
      {"0102030405", std::nullopt},
      {"", std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(IntegerNumber(row.hex), row.value) << row.hex;
}

TEST(ValueConvertersTest, BitString) {
  // The content is shifted right by the unused count, and the significant bits are listed in
  // groups of four. For "0317": 0x17 >> 3 = 2, giving "02", and the 8 − 3 = 5 bits are 00010,
  // written "0001.0". For "03A5F0", A5F0 >> 3 = 14BE, followed by 13 bits.
  ExpectRows(BitStringValue,
             {
                 {"0780", "01 [1]"},
                 {"03A5F0", "14 BE [1010.0101.1111.0]"},
                 {"00A5F0", "A5 F0 [1010.0101.1111.0000]"},
                 {"0403", "00 [0000]"},  // unused bits need not be zero, only the last byte's value counts
                 {"0317", "02 [0001.0]"},
                 {"03 A5 F0", "14 BE [1010.0101.1111.0]"},
                 {"08FF", std::nullopt},  // more than 7 unused bits
                 {"03F9", std::nullopt},  // last byte above F8
                 {"07", std::nullopt},    // no content byte
                 {"", std::nullopt},
                 {"00AG", std::nullopt},
             });
}

TEST(ValueConvertersTest, ObjectId) {
  // The first subidentifier X is split into two numbers, the first taken from X / 40 in these
  // rows. 2A = 42 gives "1 2", 50 = 80 gives "2 0" and 27 = 39 gives "0 39". For 8837, (8 << 7) +
  // 0x37 = 1079 gives "2 999". An unfinished or oversized number prints -1, and every number is
  // followed by a blank.
  ExpectRows(ObjectIdValue, {
                                {"2A864886F70D", "1 2 840 113549 "},
                                {"2B06010401", "1 3 6 1 4 1 "},
                                {"00", "0 0 "},
                                {"8182", "0 -1 "},  // never ended
                                {"88", "0 -1 "},
                                {"2A", "1 2 "},
                                {"50", "2 0 "},
                                {"2A03", "1 2 3 "},
                                {"27", "0 39 "},
                                {"28", "1 0 "},
                                {"8837", "2 999 "},
                                {"2A 03", "1 2 3 "},
                                {"2A8FFFFFFF7F", "1 2 -1 "},  // 35 bits do not fit in 31
                                {"2A87FFFFFF7F03", "1 2 2147483647 3 "},
                                {"", std::nullopt},
                                {"  ", std::nullopt},
                                {"2Z", std::nullopt},
                            });
}

TEST(ValueConvertersTest, CharSet) {
  EXPECT_EQ(CharSetValue("414243"), "ABC");
  // The printable bytes stay, while the two non-printable bytes 00 and 07 yield a single "_". The
  // 8-bit byte FF passes through unchanged.
  EXPECT_EQ(CharSetValue("41004207"), "AB_");
  EXPECT_EQ(CharSetValue(""), "");
  EXPECT_EQ(CharSetValue("20"), " ");
  EXPECT_EQ(CharSetValue("FF"), "\xFF");
  EXPECT_EQ(CharSetValue("414"), "A");  // a final single digit is ignored
}

TEST(ValueConvertersTest, Times) {
  const auto chars = [](std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : text) {
      hex.push_back(kDigits[c >> 4]);
      hex.push_back(kDigits[c & 15]);
    }
    return hex;
  };
  struct Row {
    std::string text;
    std::string utc;
    std::string gen;
  };
  // Both converters place their separators at fixed character positions without looking at the
  // characters. UTC splits the text 2/2/2 2:2:2 and GenTime splits it 4/2/2 2:2:2, with the rest
  // after a blank. So "9105062345-0500" gives "45:-0:50 0" as a generalized time, and empty input
  // gives a lone blank.
  const Row rows[] = {
      {"910506234540Z", "91/05/06 23:45:40 Z", "9105/06/23 45:40 Z"},
      {"9105062345-0500", "91/05/06 23:45 -0500", "9105/06/23 45:-0:50 0"},
      {"910506234540+0100", "91/05/06 23:45:40 +0100", "9105/06/23 45:40 +0100"},
      {"19851106210627.3Z", "19/85/11 06:21:06 27.3Z", "1985/11/06 21:06:27 .3Z"},
      {"9105062345Z", "91/05/06 23:45 Z", "9105/06/23 45: Z"},
      {"9105", "91/05/ ", "9105/ "},
      {"", " ", " "},
      {"9105062345z0", "91/05/06 23:45 z0", "9105/06/23 45:z0 "},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(UtcTimeValue(chars(row.text)), row.utc) << row.text;
    EXPECT_EQ(GenTimeValue(chars(row.text)), row.gen) << row.text;
  }
}

}  // namespace
