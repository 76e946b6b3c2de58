// The scanner's items and the document's nodes give the matcher the same items, so that
// berview (from the document) and the stream path (from the scanner) name alike.

#include <gtest/gtest.h>

#include "asn1/matcher/decoded_pdu.h"
#include "asn1/scanner_items.h"
#include "ber/tlv_scanner.h"
#include "support/param_names.h"

namespace {

struct ScannedRow {
  std::string note;
  // Hex text, or a sample file when it starts with "sample:".
  std::string input;
};

std::string BytesOfRow(const ScannedRow& row) {
  // rfind with position 0 tests for the prefix, and substr(7) drops the 7 characters of "sample:".
  if (row.input.rfind("sample:", 0) == 0) return asn1test::ReadSample(row.input.substr(7));
  return asn1test::BytesOf(row.input);
}

class ScannerItemsTest : public testing::TestWithParam<ScannedRow> {};

TEST_P(ScannerItemsTest, SameItemsAsTheDocument) {
  const std::string bytes = BytesOfRow(GetParam());
  ASSERT_FALSE(bytes.empty());
  const asn1test::DecodedPdu pdu(bytes);
  ASSERT_TRUE(pdu.Ok());
  // The same bytes are decoded twice: the document path through DecodedPdu, and the scanner path
  // from hex text through ScanBer, then BuildScannedItems starting at scanned item 0.
  const ber::ScanResult scan = ber::ScanBer(asn1test::HexOf(bytes));
  asn1::ItemTree scanned;
  const std::size_t end = asn1::BuildScannedItems(scan.items, 0, scanned);
  EXPECT_GT(end, 0u);

  const asn1::ItemTree& fromDocument = pdu.Items();
  // Equal sizes are required first, so the loop can compare the two trees index by index in
  // pre-order.
  ASSERT_EQ(scanned.Size(), fromDocument.Size());
  for (std::uint32_t i = 0; i < scanned.Size(); ++i) {
    const asn1::Item& a = scanned.At(i);
    const asn1::Item& b = fromDocument.At(i);
    EXPECT_EQ(a.tagClass, b.tagClass) << "item " << i;
    // The document names some universal numbers alike; the scanner knows the number.
    if (!b.anyReservedUniversal) {
      EXPECT_EQ(a.number, b.number) << "item " << i;
    }
    EXPECT_EQ(a.constructed, b.constructed) << "item " << i;
    EXPECT_EQ(a.indefinite, b.indefinite) << "item " << i;
    EXPECT_EQ(a.broken, b.broken) << "item " << i;
    EXPECT_EQ(a.headerOffset, b.headerOffset) << "item " << i;
    EXPECT_EQ(a.subtreeEnd, b.subtreeEnd) << "item " << i;
    // A broken item is compared only on its header, flags and subtree end; its content fields are
    // not compared.
    if (a.broken) continue;
    EXPECT_EQ(a.contentOffset, b.contentOffset) << "item " << i;
    EXPECT_EQ(a.contentLength, b.contentLength) << "item " << i;
    // Content hex is compared only for primitive items, since a constructed item's content is its
    // child items.
    if (!a.constructed) {
      EXPECT_EQ(a.contentHex, b.contentHex) << "item " << i;
    }
  }
}

// In the high-tag row, BF is a constructed context tag whose number follows as 81 00, that is
// 1*128 + 0 = 128, with a 3-octet INTEGER 5 inside. The cut-short row checks that both paths mark
// the same item broken.
INSTANTIATE_TEST_SUITE_P(Rows, ScannerItemsTest,
                         testing::Values(ScannedRow{"certificate", "sample:openssl-leaf-cert.der"},
                                         ScannedRow{"ldap message", "sample:sample-LDAPMessage-1.ber"},
                                         ScannedRow{"kerberos request", "sample:krb5-as-req-1.ber"},
                                         ScannedRow{"indefinite lengths and a constructed string",
                                                    "30 80 02 01 01 24 80 04 02 41 42 00 00 00 00"},
                                         ScannedRow{"universal number the document calls reserved",
                                                    "30 04 0C 02 41 42"},
                                         ScannedRow{"high tag number", "BF 81 00 03 02 01 05"},
                                         ScannedRow{"sequence cut short", "30 06 02 01 01"}),
                         testsupport::NoteName{});

}  // namespace
