#include "result/input_link.h"
#include "result/column_texts.h"
#include "result/node_accessors.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace result::test {
namespace {

// What berdecode writes for 30 0D 02 01 05 30 80 01 01 FF 00 00 80 01 07 (its golden file).
const std::string kFifteenBytes = ReadFile(std::filesystem::path(TEST_DATA_DIR) / "ber" / "worked_example.xml");

using InputLinkTest = DocumentTest;

TEST_F(InputLinkTest, ClickedByteSelectsTheNodeThatHoldsIt) {
  ASSERT_EQ(Load(kFifteenBytes), LoadStatus::Ok);
  const struct {
    std::int64_t position;
    const char* selected;  // Pos text of the selected node
    bool deselect;
    Highlight highlight;
    const char* note;
  } rows[] = {
      {0, "0.0", false, {{0, 15}, 1, 1 + kHasChildrenFlag, false}, "first byte of the outer TLV"},
      {1, "0.0", false, {{0, 15}, 1, 1 + kHasChildrenFlag, false}, "its length octet"},
      {2, "2.0", false, {{2, 3}, 1, 1, false}, "first byte of a primitive TLV"},
      {4, "2.0", false, {{2, 3}, 1, 1, false}, "its contents"},
      {6, "5.0", false, {{5, 2}, 1, 1 + kHasChildrenFlag, false}, "inside a constructed header"},
      {10, "7.0", true, {{10, 2}, 0, kGapFlag, false}, "end-of-contents octets between items"},
      {14, "12.0", false, {{12, 3}, 1, 1, false}, "last byte of the last item"},
      {20, "12.0", true, {{20, 1}, 0, kBeyondLastNodeFlag, false}, "after the last item"},
  };
  for (const auto& row : rows) {
    const PositionLookup lookup = NodeAtPosition(Doc(), row.position, 0);
    ASSERT_TRUE(lookup.found) << row.note;
    EXPECT_EQ(PosText(Doc().Node(lookup.node).element), row.selected) << row.note;
    EXPECT_EQ(lookup.deselect, row.deselect) << row.note;
    EXPECT_EQ(lookup.highlight, row.highlight) << row.note;
    EXPECT_EQ(lookup.expand, Doc().Tree().Predecessor(lookup.node)) << row.note;
    EXPECT_EQ(lookup.currentMessageNo, 1) << row.note;
  }
}

TEST_F(InputLinkTest, ClickBuildsTheFirstMessageAndFollowsMessages) {
  const std::string xml =
      "<ASN1_BER_DECODER>"
      "<A pos=\"0.0\" datlen=\"1\" lenpos=\"1\" datpos=\"2\"><X pos=\"2.0\" datlen=\"0\" lenpos=\"3\" "
      "datpos=\"4\"/></A>"
      "<B pos=\"4.0\" datlen=\"1\" lenpos=\"5\" datpos=\"6\">00</B>"
      "</ASN1_BER_DECODER>";
  ASSERT_EQ(Load(xml, LoaderSettings{true, false, 500}), LoadStatus::Ok);
  ASSERT_FALSE(Doc().Node(0).childrenBuilt);
  const PositionLookup lookup = NodeAtPosition(Doc(), 5, 7);
  EXPECT_TRUE(Doc().Node(0).childrenBuilt);
  ASSERT_TRUE(lookup.found);
  EXPECT_EQ(lookup.node, 1u);
  EXPECT_EQ(lookup.currentMessageNo, 2);
  EXPECT_EQ(lookup.highlight, (Highlight{{4, 3}, 1, 1, false}));
  // A TLV with no header length of its own still gets a header of one byte.
  const PositionLookup zero = NodeAtPosition(Doc(), 2, 0);
  EXPECT_EQ(PosText(Doc().Node(zero.node).element), "2.0");
  EXPECT_EQ(zero.highlight.headerWord, 1u);
  EXPECT_EQ(zero.highlight.range, (ByteRange{2, 2}));
}

TEST_F(InputLinkTest, FieldElementHandsSelectionToItsFirstLeaf) {
  const std::string xml =
      "<ASN1_BER_DECODER><M pos=\"0.0\" datlen=\"4\" lenpos=\"1\" datpos=\"2\">"
      "<Bits pos=\"2.0\" datlen=\"16\"><Flag pos=\"2.0\" datlen=\"3\">5</Flag><Rest pos=\"2.3\" "
      "datlen=\"13\">0</Rest></Bits>"
      "</M></ASN1_BER_DECODER>";
  ASSERT_EQ(Load(xml), LoadStatus::Ok);
  const PositionLookup lookup = NodeAtPosition(Doc(), 2, 0);
  ASSERT_TRUE(lookup.found);
  EXPECT_EQ(DisplayName(Doc().Node(lookup.node).element), "Flag");
  EXPECT_EQ(lookup.highlight.headerWord, 0u);  // no 0x8000: the leaf is selected, not a TLV
  EXPECT_EQ(lookup.highlight.range, (ByteRange{2, 3}));
}

TEST_F(InputLinkTest, NothingHappensWithoutAnItemAtZero) {
  ASSERT_EQ(Load("<ASN1_BER_DECODER><A pos=\"3.0\"/></ASN1_BER_DECODER>"), LoadStatus::Ok);
  EXPECT_FALSE(NodeAtPosition(Doc(), 3, 0).found);
  ASSERT_EQ(Load("<ASN1_BER_DECODER><TESSALY_INFORMATION/></ASN1_BER_DECODER>"), LoadStatus::Ok);
  const PositionLookup empty = NodeAtPosition(Doc(), 0, 4);
  EXPECT_FALSE(empty.found);
  EXPECT_EQ(empty.currentMessageNo, 4);
}

TEST_F(InputLinkTest, NodeHighlightForTreeClicks) {
  ASSERT_EQ(Load("<ASN1_BER_DECODER><M pos=\"0.0\" datlen=\"70000\" lenpos=\"1\" datpos=\"4\">"
                 "<E pos=\"4.0\" datlen=\"0\" lenpos=\"5\" datpos=\"6\"/><F datlen=\"2\"/>"
                 "</M></ASN1_BER_DECODER>"),
            LoadStatus::Ok);
  const Highlight big = NodeHighlight(Doc(), 0);
  EXPECT_EQ(big, (Highlight{{0, 70004}, 3, 1 + kHasChildrenFlag, true}));
  EXPECT_EQ(big.MessageLength(), 70004 - 65536);
  EXPECT_EQ(NodeHighlight(Doc(), 1), (Highlight{{4, 2}, 1, 1, true}));
  // No position: the range starts at 0.
  EXPECT_EQ(NodeHighlight(Doc(), 2), (Highlight{{0, 2}, 0, 0, true}));
  ASSERT_EQ(Load("<ASN1_BER_DECODER><M pos=\"9.0\"/></ASN1_BER_DECODER>"), LoadStatus::Ok);
  EXPECT_EQ(NodeHighlight(Doc(), 0).range, (ByteRange{9, 1}));  // nothing long is one byte
}

TEST_F(InputLinkTest, MessageInputHex) {
  const std::string xml =
      "<ASN1_BER_DECODER><A pos=\"0.0\"/>"
      "<TessalyRequestInputData><tessaly_order>"
      "<PDU><PID>0</PID><MESSAGEBODY>30 03 02 01 5</MESSAGEBODY></PDU>"
      "<pdu><MESSAGEBODY>ab</MESSAGEBODY></pdu>"
      "<PDU><messagebody>cd</messagebody></PDU>"
      "</tessaly_order></TessalyRequestInputData></ASN1_BER_DECODER>";
  ASSERT_EQ(Load(xml), LoadStatus::Ok);
  EXPECT_EQ(MessageInputHex(Doc(), 1), "0300302015");
  EXPECT_EQ(MessageInputHex(Doc(), 0), "0300302015");
  EXPECT_EQ(MessageInputHex(Doc(), 2), "ab");
  EXPECT_EQ(MessageInputHex(Doc(), 3), "");  // MESSAGEBODY is matched exactly
  EXPECT_EQ(MessageInputHex(Doc(), 9), "");  // falls back to the last PDU, which has none

  ASSERT_EQ(Load("<ASN1_BER_DECODER><A/><TESSALYREQUESTINPUTDATA><TESSALY_ORDER><PDU><MESSAGEBODY>0102"
                 "</MESSAGEBODY></PDU></TESSALY_ORDER></TESSALYREQUESTINPUTDATA></ASN1_BER_DECODER>"),
            LoadStatus::Ok);
  EXPECT_EQ(MessageInputHex(Doc(), 3), "0102");  // one PDU holds the whole input

  ASSERT_EQ(Load("<ASN1_BER_DECODER><A/><TESSALYREQUESTINPUTDATA><PDU><MESSAGEBODY>01</MESSAGEBODY></PDU>"
                 "</TESSALYREQUESTINPUTDATA></ASN1_BER_DECODER>"),
            LoadStatus::Ok);
  EXPECT_EQ(MessageInputHex(Doc(), 1), "");  // TESSALY_ORDER must come first
  ASSERT_EQ(Load("<ASN1_BER_DECODER><A/></ASN1_BER_DECODER>"), LoadStatus::Ok);
  EXPECT_EQ(MessageInputHex(Doc(), 1), "");
}

}  // namespace
}  // namespace result::test
