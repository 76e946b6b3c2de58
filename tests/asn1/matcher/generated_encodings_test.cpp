// Random valid encodings of real types, decoded by the engine, match without a mismatch.

#include <gtest/gtest.h>

#include "asn1/matcher/decoded_pdu.h"
#include "asn1/module_reader.h"
#include "asn1/support/encoding_generator.h"
#include "asn1/type_matcher.h"
#include "support/param_names.h"

namespace {

using asn1test::DecodedPdu;

// `set` is a folder below DataDir()/modules; `options` shapes the generated encodings.
struct GeneratedRow {
  std::string note;
  const char* set;
  const char* type;
  asn1test::GeneratorOptions options;
};

class GeneratedEncodingsTest : public testing::TestWithParam<GeneratedRow> {};

// Reads the row's module set and generates 40 encodings of the type. The generator is built with 7
// and the row's options. Each encoding must decode to a message, and every item the matcher
// returns must have an empty mismatch.
TEST_P(GeneratedEncodingsTest, MatchWithoutMismatch) {
  const GeneratedRow& row = GetParam();
  const asn1::ModuleSet set = asn1::ReadModuleFiles({asn1test::DataDir() + "/modules/" + row.set});
  const asn1::Type* type = set.FindType(row.type);
  ASSERT_NE(type, nullptr);
  asn1test::EncodingGenerator generator(set, 7, row.options);
  const asn1::TypeMatcher matcher(set);
  std::size_t items = 0;
  for (int i = 0; i < 40; ++i) {
    const std::string bytes = generator.Encode(*type);
    ASSERT_FALSE(bytes.empty());
    const DecodedPdu pdu(bytes);
    ASSERT_TRUE(pdu.Ok());
    const asn1::MatchResult result = matcher.Match(pdu.Items(), *type);
    for (std::uint32_t j = 0; j < result.items.size(); ++j)
      ASSERT_EQ(result.items[j].mismatch, "") << "encoding " << i << " item " << j << ": " << asn1test::HexOf(bytes);
    items += pdu.Items().Size();
  }
  // Not every value is the smallest one.
  EXPECT_GT(items, 40u * 4);
}

// Half of the constructed values get indefinite lengths and half of the strings are split into
// segments.
asn1test::GeneratorOptions Indefinite() {
  asn1test::GeneratorOptions options;
  options.indefiniteChance = 0.5;
  options.segmentedChance = 0.5;
  return options;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GeneratedEncodingsTest,
    testing::Values(GeneratedRow{"call detail record", "gprscdr", "GPRSRecord", {}},
                    GeneratedRow{"certificate", "pkix", "Certificate", {}},
                    GeneratedRow{"ldap message", "ldap", "LDAPMessage", {}},
                    GeneratedRow{"kerberos request indefinite lengths", "kerberos", "AS-REQ", Indefinite()},
                    GeneratedRow{"snmp message indefinite lengths", "snmp", "Message", Indefinite()}),
    testsupport::NoteName{});

}  // namespace
