// Values the matcher reads from primitive contents given as hex digits.

#include <gtest/gtest.h>

#include <optional>

#include "asn1/item_values.h"
#include "support/param_names.h"

namespace {

// `value` is nullopt where IntegerValue must reject the input.
struct IntegerRow {
  std::string note;
  const char* hex;
  std::optional<std::int64_t> value;
};

class IntegerValueTest : public testing::TestWithParam<IntegerRow> {};

TEST_P(IntegerValueTest, TwosComplement) {
  EXPECT_EQ(asn1::IntegerValue(GetParam().hex), GetParam().value);
}

// Worked rows: "FF7F" is 0xFF7F = 65407, and 65407 - 65536 = -129. "01 0a" gives 0x010A = 266,
// with lower case and blanks accepted. Eight octets reach INT64_MIN, but nine octets are refused
// even with a leading zero, so the limit is on the octet count, not the value. An odd number of
// digits is refused.
INSTANTIATE_TEST_SUITE_P(
    Rows, IntegerValueTest,
    testing::Values(IntegerRow{"zero", "00", 0}, IntegerRow{"largest one octet", "7F", 127},
                    IntegerRow{"smallest one octet", "80", -128}, IntegerRow{"minus one in two octets", "FFFF", -1},
                    IntegerRow{"minus 129", "FF7F", -129}, IntegerRow{"positive with a zero octet first", "0080", 128},
                    IntegerRow{"lower case and blanks", "01 0a", 266},
                    IntegerRow{"eight octets", "8000000000000000", INT64_MIN},
                    IntegerRow{"nine octets", "008000000000000000", std::nullopt},
                    IntegerRow{"no octet", "", std::nullopt}, IntegerRow{"half an octet", "123", std::nullopt},
                    IntegerRow{"not hex", "0G", std::nullopt}),
    testsupport::NoteName{});

struct OidRow {
  std::string note;
  const char* hex;
  std::optional<std::string> dotted;
};

class DottedOidTest : public testing::TestWithParam<OidRow> {};

TEST_P(DottedOidTest, Arcs) {
  EXPECT_EQ(asn1::DottedOid(GetParam().hex), GetParam().dotted);
}

// "8837" gives (8 × 128) + 55 = 1079. With first arc 2 that leaves 1079 - 80 = 999, hence "2.999".
// An arc beginning with a 0x80 octet counts as padded and is refused, and so is an arc whose last
// octet still has its high bit set.
INSTANTIATE_TEST_SUITE_P(Rows, DottedOidTest,
                         testing::Values(OidRow{"common name", "550403", "2.5.4.3"},
                                         OidRow{"sha256 with rsa", "2A864886F70D01010B", "1.2.840.113549.1.1.11"},
                                         OidRow{"first arcs two and more than 39", "8837", "2.999"},
                                         OidRow{"zero zero", "00", "0.0"}, OidRow{"arc cut off", "2A86", std::nullopt},
                                         OidRow{"padded arc", "2A8001", std::nullopt},
                                         OidRow{"empty", "", std::nullopt}),
                         testsupport::NoteName{});

// The first octet counts the unused bits. Bits are numbered from the top bit of the first content
// octet, and only bits with a name in `bits` are listed.
TEST(SetBitNamesTest, NamesOnlyTheBitsThatAreSetAndPresent) {
  const std::vector<asn1::NamedNumber> bits = {
      {"zero", 0, false}, {"one", 1, false}, {"seven", 7, false}, {"eight", 8, false}};
  // One octet, no unused bits: 1000 0001.
  EXPECT_EQ(asn1::SetBitNames("0081", bits), "zero, seven");
  // Bit 7 lies among the unused bits.
  EXPECT_EQ(asn1::SetBitNames("01FF", bits), "zero, one");
  // Bit 8 in the second octet.
  EXPECT_EQ(asn1::SetBitNames("004080", bits), "one, eight");
  // An unused-bit octet with no content names nothing, and so does no octet at all.
  EXPECT_EQ(asn1::SetBitNames("00", bits), "");
  EXPECT_EQ(asn1::SetBitNames("", bits), "");
}

}  // namespace
