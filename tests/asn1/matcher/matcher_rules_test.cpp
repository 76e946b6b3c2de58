// The matcher's rules on small modules and hand-made encodings decoded by the engine.

#include <gtest/gtest.h>

#include "asn1/matcher/decoded_pdu.h"
#include "asn1/module_reader.h"
#include "asn1/type_guess.h"
#include "asn1/type_matcher.h"
#include "support/param_names.h"

namespace {

using asn1test::DecodedPdu;

// The module uses IMPLICIT TAGS, so a bare [n] replaces the component's own tag (Optionals' [2]
// INTEGER is encoded 82). Wrapped's EXPLICIT [5] instead puts a constructed A5 around the
// universal INTEGER, and the rows below rely on both forms.
constexpr const char* kRulesModule = R"(
Rules DEFINITIONS IMPLICIT TAGS ::= BEGIN
Pair ::= SEQUENCE { a INTEGER, b BOOLEAN }
Holder ::= SEQUENCE { p [0] Pair }
Optionals ::= SEQUENCE { a [0] INTEGER OPTIONAL, b [1] INTEGER DEFAULT 5, c [2] INTEGER }
Unordered ::= SET { a [0] INTEGER, b [1] BOOLEAN }
Open ::= SEQUENCE { a INTEGER, ... }
Alt ::= CHOICE { i INTEGER, b BOOLEAN }
Wrapped ::= SEQUENCE { w [5] EXPLICIT INTEGER }
Chosen ::= SEQUENCE { first Alt, second [3] EXPLICIT Alt }
Strings ::= SEQUENCE { n INTEGER, o OCTET STRING }
Colour ::= ENUMERATED { red(0), green(1), blue(2) }
Level ::= INTEGER { low(1), high(9) }
Flags ::= BIT STRING { read(0), write(1), run(2) }
Named ::= SEQUENCE { colour Colour, level Level, flags Flags, id OBJECT IDENTIFIER }
Tree ::= SEQUENCE { value INTEGER, kids SEQUENCE OF kid Tree }
id-rules OBJECT IDENTIFIER ::= { 1 2 3 4 }
END
)";

// The module is read once, on first use, into a function-local static that every test and matcher
// in this file shares.
const asn1::ModuleSet& RulesSet() {
  static const asn1::ModuleSet set = asn1::ReadModuleText(kRulesModule, "rules.asn");
  return set;
}

// Each call builds a new matcher over the shared set; the result has one entry per decoded item,
// indexed in the same pre-order as pdu.Items().
asn1::MatchResult MatchHex(const DecodedPdu& pdu, const char* typeName) {
  const asn1::Type* type = RulesSet().FindType(typeName);
  EXPECT_NE(type, nullptr) << typeName;
  return asn1::TypeMatcher(RulesSet()).Match(pdu.Items(), *type);
}

// A clean read here means that failures below come from matching, not from reading the module.
TEST(MatcherRulesTest, ModuleLoadsWithoutFindings) {
  EXPECT_TRUE(RulesSet().Findings().empty());
}

struct MismatchRow {
  std::string note;
  const char* type;
  const char* hex;
  // The item (pre-order) that carries the mismatch and words its reason holds.
  std::uint32_t item;
  const char* reason;
};

class MismatchTest : public testing::TestWithParam<MismatchRow> {};

// Besides the reason text, exactly one mismatch must be counted, so one fault may not also produce
// follow-on mismatches.
TEST_P(MismatchTest, MarkedOnTheItemAndNothingBelowIsNamed) {
  const MismatchRow& row = GetParam();
  const DecodedPdu pdu = DecodedPdu::FromHex(row.hex);
  ASSERT_TRUE(pdu.Ok());
  const asn1::MatchResult result = MatchHex(pdu, row.type);
  ASSERT_LT(row.item, result.items.size());
  EXPECT_NE(result.items[row.item].mismatch.find(row.reason), std::string::npos)
      << "reason: '" << result.items[row.item].mismatch << "'";
  EXPECT_EQ(result.mismatches, 1u);
  // The failing item's descendants take the pre-order indices from its first child up to
  // End(item); none of them may carry a field or type name.
  for (std::uint32_t i = asn1::ItemTree::FirstChild(row.item); i < pdu.Items().End(row.item); ++i) {
    EXPECT_EQ(result.items[i].field, "") << "item " << i;
    EXPECT_EQ(result.items[i].type, "") << "item " << i;
  }
  // The items above it keep their names.
  if (row.item != 0) {
    EXPECT_EQ(result.items[0].type, row.type);
  }
}

// Items count in pre-order. In the first row, 30 is item 0, the INTEGER is item 1 and the OCTET
// STRING (tag 04) is item 2, where BOOLEAN b was due. In the Wrapped row, A5 is item 1 and the
// BOOLEAN inside it is item 2.
INSTANTIATE_TEST_SUITE_P(
    Rows, MismatchTest,
    testing::Values(
        MismatchRow{"unexpected tag", "Pair", "30 06 02 01 01 04 01 00", 2, "found [UNIVERSAL 4], expected b"},
        MismatchRow{"missing mandatory component", "Pair", "30 03 02 01 01", 0, "missing b"},
        MismatchRow{"primitive where constructed expected", "Holder", "30 03 80 01 00", 1,
                    "primitive, expected constructed"},
        MismatchRow{"data left over", "Pair", "30 09 02 01 01 01 01 FF 02 01 05", 3, "data left over"},
        MismatchRow{"no alternative for the tag", "Alt", "04 01 00", 0, "no alternative of Alt"},
        MismatchRow{"constructed where primitive expected", "Alt", "22 03 02 01 01", 0,
                    "constructed, expected primitive"},
        MismatchRow{"wrong tag inside an explicit tag", "Wrapped", "30 05 A5 03 01 01 FF", 2,
                    "expected [UNIVERSAL 2], found [UNIVERSAL 1]"},
        MismatchRow{"mandatory component after optional ones missing", "Optionals", "30 03 80 01 01", 0, "missing c"}),
    testsupport::NoteName{});

struct FieldsRow {
  std::string note;
  const char* type;
  const char* hex;
  // Field of each item in pre-order, "|"-separated; "*" for an accepted extension.
  const char* fields;
};

class FieldsTest : public testing::TestWithParam<FieldsRow> {};

// Joins every item's field in pre-order; the top item has no field, so each expected string starts
// with an empty entry before the first "|".
TEST_P(FieldsTest, EveryItemNamedWithoutMismatch) {
  const FieldsRow& row = GetParam();
  const DecodedPdu pdu = DecodedPdu::FromHex(row.hex);
  ASSERT_TRUE(pdu.Ok());
  const asn1::MatchResult result = MatchHex(pdu, row.type);
  EXPECT_EQ(result.mismatches, 0u) << result.items[0].mismatch;
  std::string fields;
  for (std::uint32_t i = 0; i < pdu.Items().Size(); ++i) {
    if (i) fields += "|";
    fields += result.items[i].extension ? "*" : result.items[i].field;
  }
  EXPECT_EQ(fields, row.fields);
}

// In the Chosen row, the untagged CHOICE gives its BOOLEAN the path first/b, A3 is item 2 named
// second, and its INTEGER is second/i. In the Strings row, the 04 segment inside o is an item with
// no field, and the 00 00 end-of-contents octets add no items.
INSTANTIATE_TEST_SUITE_P(
    Rows, FieldsTest,
    testing::Values(FieldsRow{"sequence in order", "Pair", "30 06 02 01 01 01 01 FF", "|a|b"},
                    FieldsRow{"optional and default skipped by tag", "Optionals", "30 03 82 01 07", "|c"},
                    FieldsRow{"default present, optional skipped", "Optionals", "30 06 81 01 02 82 01 07", "|b|c"},
                    FieldsRow{"set in any order", "Unordered", "31 06 81 01 FF 80 01 05", "|b|a"},
                    FieldsRow{"unknown extension after the marker", "Open", "30 06 02 01 01 81 01 00", "|a|*"},
                    FieldsRow{"explicit tag and its value", "Wrapped", "30 05 A5 03 02 01 07", "|w|w"},
                    FieldsRow{"untagged choice shows component and alternative", "Chosen",
                              "30 08 01 01 FF A3 03 02 01 04", "|first/b|second|second/i"},
                    FieldsRow{"indefinite lengths and a constructed string", "Strings",
                              "30 80 02 01 01 24 80 04 02 41 42 00 00 00 00", "|n|o|"},
                    FieldsRow{"recursive type as deep as the data", "Tree", "30 0C 02 01 01 30 07 30 05 02 01 02 30 00",
                              "|value|kids|kid|value|kids"}),
    testsupport::NoteName{});

TEST(MatcherRulesTest, RecursiveTypeStopsWhereTheDataStops) {
  // Each level: Tree { value, kids { kid Tree } }, as deep as one-octet lengths allow.
  std::string bytes = std::string("\x30\x05\x02\x01\x00\x30\x00", 7);
  // Each pass wraps the previous Tree as the only kid and adds 7 octets (30 len, 02 01 01, 30
  // len), so sizes run 7, 14, … 126. The loop stops at 126, whose value part of 124 octets still
  // fits a one-octet length; the next wrap (133) would not.
  while (true) {
    const std::string kids = std::string(1, '\x30') + static_cast<char>(bytes.size()) + bytes;
    const std::string value = std::string("\x02\x01\x01", 3) + kids;
    bytes = std::string(1, '\x30') + static_cast<char>(value.size()) + value;
    if (bytes.size() > 120) break;
  }
  const DecodedPdu pdu(bytes);
  ASSERT_TRUE(pdu.Ok());
  const asn1::MatchResult result = MatchHex(pdu, "Tree");
  EXPECT_EQ(result.mismatches, 0u);
  // Every item, down to the innermost empty kids, must be matched, so the type is expanded exactly
  // as deep as the 18 nested Trees.
  EXPECT_EQ(result.matchedItems, pdu.Items().Size());
}

TEST(MatcherRulesTest, NamedValues) {
  // colour green, level high, flags read and run, id the module's id-rules.
  const DecodedPdu pdu = DecodedPdu::FromHex("30 0F 0A 01 01 02 01 09 03 02 05 A0 06 03 2A 03 04");
  ASSERT_TRUE(pdu.Ok());
  const asn1::MatchResult result = MatchHex(pdu, "Named");
  EXPECT_EQ(result.mismatches, 0u);
  EXPECT_EQ(result.items[1].namedValue, "green");
  EXPECT_EQ(result.items[2].namedValue, "high");
  EXPECT_EQ(result.items[3].namedValue, "read, run");
  EXPECT_EQ(result.items[4].namedValue, "id-rules");
  EXPECT_EQ(result.items[1].type, "Colour");
}

TEST(MatcherRulesTest, OidUnknownToTheModulesAsksTheNamer) {
  const DecodedPdu pdu = DecodedPdu::FromHex("30 0E 0A 01 00 02 01 02 03 01 00 06 03 55 04 03");
  ASSERT_TRUE(pdu.Ok());
  std::string asked;
  const asn1::TypeMatcher matcher(RulesSet(), [&asked](std::string_view dotted) {
    asked = dotted;
    return std::string("commonName");
  });
  const asn1::MatchResult result = matcher.Match(pdu.Items(), *RulesSet().FindType("Named"));
  EXPECT_EQ(asked, "2.5.4.3");
  EXPECT_EQ(result.items[4].namedValue, "commonName");
  EXPECT_EQ(result.items[1].namedValue, "red");
  // Level 2 is neither low(1) nor high(9), so it gets no name.
  EXPECT_EQ(result.items[2].namedValue, "");
}

TEST(MatcherRulesTest, BrokenItemIsNotReportedMissing) {
  // The SEQUENCE says 6 bytes, the input ends after the first component.
  const DecodedPdu pdu = DecodedPdu::FromHex("30 06 02 01 01");
  ASSERT_TRUE(pdu.Ok());
  EXPECT_TRUE(pdu.Items().At(0).broken);
  const asn1::MatchResult result = MatchHex(pdu, "Pair");
  // The missing b of the broken SEQUENCE is not counted, and the component that did arrive is
  // still named.
  EXPECT_EQ(result.mismatches, 0u);
  EXPECT_EQ(result.items[1].field, "a");
}

}  // namespace
