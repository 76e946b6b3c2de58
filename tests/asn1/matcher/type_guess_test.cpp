// The type guess: the top-level type that names most of a PDU, and ties reported as ties.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "asn1/matcher/decoded_pdu.h"
#include "asn1/module_reader.h"
#include "asn1/type_guess.h"

namespace {

using asn1test::DecodedPdu;

// Left and Right differ only in component names, and under AUTOMATIC TAGS both components get [0],
// so the two types encode the same way; Longer adds a second component and Other is a SET.
constexpr const char* kGuessModule = R"(
Guess DEFINITIONS AUTOMATIC TAGS ::= BEGIN
Left ::= SEQUENCE { x INTEGER }
Right ::= SEQUENCE { y INTEGER }
Longer ::= SEQUENCE { x INTEGER, z BOOLEAN }
Other ::= SET { s INTEGER }
END
)";

TEST(TypeGuessTest, EqualMatchesAreATie) {
  const asn1::ModuleSet set = asn1::ReadModuleText(kGuessModule, "guess.asn");
  const DecodedPdu pdu = DecodedPdu::FromHex("30 03 80 01 05");
  ASSERT_TRUE(pdu.Ok());
  // ranking lists the types that name part of the PDU, best first; tiedAtTop counts how many share
  // the top score.
  const asn1::TypeGuess guess = asn1::GuessType(asn1::TypeMatcher(set), pdu.Items());
  ASSERT_TRUE(guess.IsTie());
  EXPECT_EQ(guess.tiedAtTop, 2u);
  EXPECT_EQ(guess.ranking[0].type->name, "Left");
  EXPECT_EQ(guess.ranking[1].type->name, "Right");
  // Longer misses a component, which puts a mismatch on the PDU itself; a SET never
  // starts with a SEQUENCE tag: neither names anything.
  EXPECT_EQ(guess.ranking.size(), 2u);
}

TEST(TypeGuessTest, MoreOfThePduWins) {
  const asn1::ModuleSet set = asn1::ReadModuleText(kGuessModule, "guess.asn");
  // Longer can name both components of this PDU while Left and Right cannot, so Longer ranks alone
  // at the top and Best returns it.
  const DecodedPdu pdu = DecodedPdu::FromHex("30 06 80 01 05 81 01 FF");
  ASSERT_TRUE(pdu.Ok());
  const asn1::TypeGuess guess = asn1::GuessType(asn1::TypeMatcher(set), pdu.Items());
  EXPECT_FALSE(guess.IsTie());
  ASSERT_NE(guess.Best(), nullptr);
  EXPECT_EQ(guess.Best()->name, "Longer");
}

TEST(TypeGuessTest, CertificateIsGuessedAsCertificate) {
  const asn1::ModuleSet set = asn1::ReadModuleFiles({asn1test::DataDir() + "/modules/pkix"});
  // Each sample must match Certificate with no mismatch at all, not merely rank first.
  for (const char* sample : {"openssl-leaf-cert.der", "certs/Amazon_Root_CA_1.der"}) {
    const DecodedPdu pdu(asn1test::ReadSample(sample));
    ASSERT_TRUE(pdu.Ok()) << sample;
    const asn1::TypeGuess guess = asn1::GuessType(asn1::TypeMatcher(set), pdu.Items());
    ASSERT_NE(guess.Best(), nullptr) << sample;
    EXPECT_EQ(guess.Best()->name, "Certificate") << sample;
    EXPECT_FALSE(guess.IsTie()) << sample;
    EXPECT_EQ(guess.ranking.front().mismatches, 0u) << sample;
  }
}

// Being guessed as a certificate is the failure this test guards against; the guess must still be
// CertificateList.
TEST(TypeGuessTest, CrlIsNotTakenForACertificate) {
  const asn1::ModuleSet set = asn1::ReadModuleFiles({asn1test::DataDir() + "/modules/pkix"});
  const DecodedPdu pdu(asn1test::ReadSample("openssl-crl-1.der"));
  ASSERT_TRUE(pdu.Ok());
  const asn1::TypeGuess guess = asn1::GuessType(asn1::TypeMatcher(set), pdu.Items());
  ASSERT_NE(guess.Best(), nullptr);
  EXPECT_EQ(guess.Best()->name, "CertificateList");
}

}  // namespace
