#include "viewlogic/workbench/value_page.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/param_names.h"

namespace {

using viewlogic::ValueConverter;

struct ValueCase {
  const char* note;
  ValueConverter converter;
  const char* input;
  const char* output;
};

void PrintTo(const ValueCase& row, std::ostream* os) {
  *os << row.note;
}

class ValuePageTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValuePageTest, ShowsTheConverterResultWithoutParentheses) {
  const ValueCase& c = GetParam();
  EXPECT_EQ(viewlogic::ValuePageOutput(c.converter, c.input), c.output) << c.input;
}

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

TEST(SignedDecimalTest, MatchesTwosComplementAtByteBoundaries) {
  EXPECT_EQ(viewlogic::SignedDecimal("7F"), "127");
  EXPECT_EQ(viewlogic::SignedDecimal("80"), "-128");
  EXPECT_EQ(viewlogic::SignedDecimal("0100"), "256");
  EXPECT_EQ(viewlogic::SignedDecimal("FFFFFFFFFF"), "-1");
  EXPECT_EQ(viewlogic::SignedDecimal("7FFFFFFFFFFFFFFF"), "9223372036854775807");
  EXPECT_EQ(viewlogic::SignedDecimal("0000"), "0");
}

}  // namespace
