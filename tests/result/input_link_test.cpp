/*
 * Tests how a click on an input byte is mapped to a result-tree node, and how a tree node is
 * mapped back to bytes. Each test loads a document through the DocumentTest fixture and then
 * queries it through Doc(): NodeAtPosition gives the selected node, highlight, node to expand and
 * message number for a byte; NodeHighlight and ItemLength give the byte span for a tree click;
 * MessageInputHex gives a message's input hex. BlockMaxima is checked against a plain scan.
 * PositionIndex::Find is checked against LiteralWalk, a node-by-node walk, on random documents
 * from DocumentMaker whose messages are built in shuffled batches.
 */
#include "result/input_link.h"
#include "result/column_texts.h"
#include "result/node_accessors.h"
#include "result/position_index.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace result::test {
namespace {

// What berdecode writes for 30 0D 02 01 05 30 80 01 01 FF 00 00 80 01 07 (its golden file).
const std::string kFifteenBytes = ReadFile(std::filesystem::path(TEST_DATA_DIR) / "ber" / "worked_example.xml");

using InputLinkTest = DocumentTest;

// The first built node whose element has the name.
NodeId NodeNamed(const ResultDocument& document, std::string_view name) {
  // Ids are tried in ascending order, so with duplicate names the lowest id wins; callers assert
  // against kNoNode, which is returned when no element has the name.
  for (NodeId id = 0; id < document.Tree().Size(); ++id)
    if (DisplayName(document.Node(id).element) == name) return id;
  return kNoNode;
}

// Each row fixes one click. In click rows the last Highlight member is false, while the tree-click
// rows further down expect true for the same span.
TEST_F(InputLinkTest, ClickedByteSelectsTheNodeThatHoldsIt) {
  // Nodes from kFifteenBytes are identified by their pos text, for example "5.0" for the
  // indefinite-length item that starts at byte 5.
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
      {6, "5.0", false, {{5, 7}, 1, 1 + kHasChildrenFlag, false}, "indefinite length: up to its end-of-contents"},
      {8, "7.0", false, {{7, 3}, 1, 1, false}, "inside the item of an indefinite length"},
      // Was a gap after 7.0: the walk stops there, but the 00 00 close 5.0.
      {10, "5.0", false, {{5, 7}, 1, 1 + kHasChildrenFlag, false}, "end-of-contents octets belong to 5.0"},
      {11, "5.0", false, {{5, 7}, 1, 1 + kHasChildrenFlag, false}, "second end-of-contents octet"},
      {14, "12.0", false, {{12, 3}, 1, 1, false}, "last byte of the last item"},
      {20, "12.0", true, {{20, 1}, 0, kBeyondLastNodeFlag, false}, "after the last item"},
  };
  // The third argument of NodeAtPosition is the current message number; 0 is passed here and every
  // row expects message 1.
  for (const auto& row : rows) {
    const PositionLookup lookup = NodeAtPosition(Doc(), row.position, 0);
    ASSERT_TRUE(lookup.found) << row.note;
    EXPECT_EQ(PosText(Doc().Node(lookup.node).element), row.selected) << row.note;
    EXPECT_EQ(lookup.deselect, row.deselect) << row.note;
    EXPECT_EQ(lookup.highlight, row.highlight) << row.note;
    // The node to expand is expected to be the tree Predecessor of the chosen node in every row.
    EXPECT_EQ(lookup.expand, Doc().Tree().Predecessor(lookup.node)) << row.note;
    EXPECT_EQ(lookup.currentMessageNo, 1) << row.note;
  }
}

// The first message is built lazily: after this load its children are absent until a click needs
// them.
TEST_F(InputLinkTest, ClickBuildsTheFirstMessageAndFollowsMessages) {
  const std::string xml =
      "<ASN1_BER_DECODER>"
      "<A pos=\"0.0\" datlen=\"1\" lenpos=\"1\" datpos=\"2\"><X pos=\"2.0\" datlen=\"0\" lenpos=\"3\" "
      "datpos=\"4\"/></A>"
      "<B pos=\"4.0\" datlen=\"1\" lenpos=\"5\" datpos=\"6\">00</B>"
      "</ASN1_BER_DECODER>";
  // With these settings node 0 starts without children, which the next assertion checks.
  ASSERT_EQ(Load(xml, LoaderSettings{true, false, 500}), LoadStatus::Ok);
  ASSERT_FALSE(Doc().Node(0).childrenBuilt);
  // Byte 5 falls inside B, whose span {4, 3} runs over bytes 4..6. The message number 7 passed in
  // is replaced by B's message number, 2.
  const PositionLookup lookup = NodeAtPosition(Doc(), 5, 7);
  // The lookup builds A's children before it searches.
  EXPECT_TRUE(Doc().Node(0).childrenBuilt);
  ASSERT_TRUE(lookup.found);
  // B keeps id 1 even though A's children were built after loading.
  EXPECT_EQ(lookup.node, 1u);
  EXPECT_EQ(lookup.currentMessageNo, 2);
  EXPECT_EQ(lookup.highlight, (Highlight{{4, 3}, 1, 1, false}));
  // The walk steps back from message 2 to the last leaf of message 1.
  const PositionLookup leaf = NodeAtPosition(Doc(), 3, 7);
  EXPECT_EQ(PosText(Doc().Node(leaf.node).element), "2.0");
  EXPECT_EQ(leaf.currentMessageNo, 1);
  // A TLV with no header length of its own still gets a header of one byte.
  const PositionLookup zero = NodeAtPosition(Doc(), 2, 0);
  EXPECT_EQ(PosText(Doc().Node(zero.node).element), "2.0");
  EXPECT_EQ(zero.highlight.headerWord, 1u);
  EXPECT_EQ(zero.highlight.range, (ByteRange{2, 2}));
}

// Bits is a field element without lenpos or datpos; a click on its first byte must land on its
// first leaf, Flag, rather than on Bits or M.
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

// There are two ways to find nothing: a document with no "0.0" item, and a document with no
// positioned item at all.
TEST_F(InputLinkTest, NothingHappensWithoutAnItemAtZero) {
  ASSERT_EQ(Load("<ASN1_BER_DECODER><A pos=\"3.0\"/></ASN1_BER_DECODER>"), LoadStatus::Ok);
  // The only item starts at 3.0. The walk begins at "0.0", so even a click on byte 3 finds
  // nothing.
  EXPECT_FALSE(NodeAtPosition(Doc(), 3, 0).found);
  ASSERT_EQ(Load("<ASN1_BER_DECODER><TESSALY_INFORMATION/></ASN1_BER_DECODER>"), LoadStatus::Ok);
  // When nothing is found, the message number passed in (4) comes back unchanged.
  const PositionLookup empty = NodeAtPosition(Doc(), 0, 4);
  EXPECT_FALSE(empty.found);
  EXPECT_EQ(empty.currentMessageNo, 4);
}

// 30 80 30 80 02 01 05 00 00 00 00: indefinite lengths nested twice.
const char* const kNestedIndefinite =
    "<ASN1_BER_DECODER><Outer pos=\"0.0\" datlen=\"0\" lenpos=\"1\" datpos=\"2\">"
    "<Inner pos=\"2.0\" datlen=\"0\" lenpos=\"3\" datpos=\"4\"><Int pos=\"4.0\" datlen=\"1\" lenpos=\"5\" "
    "datpos=\"6\">05</Int></Inner></Outer></ASN1_BER_DECODER>";

// Rows for clicks that land past the end of some TLV. The click either selects an enclosing item
// or marks bytes as a gap or as lying beyond the last node.
struct PastItemRow {
  const char* xml;
  std::int64_t position;
  const char* selected;  // name of the selected node
  bool deselect;
  Highlight highlight;
  std::int32_t messageNo;
  const char* note;
};

// The note is printed so that a failure names its row.
void PrintTo(const PastItemRow& row, std::ostream* out) {
  *out << row.note;
}

class ClickPastAnItemTest : public DocumentTest, public ::testing::WithParamInterface<PastItemRow> {};

// Each row loads its own document, so rows do not share built state.
TEST_P(ClickPastAnItemTest, SelectsTheEnclosingItemOrMarksTheBytes) {
  const PastItemRow& row = GetParam();
  ASSERT_EQ(Load(row.xml), LoadStatus::Ok);
  const PositionLookup lookup = NodeAtPosition(Doc(), row.position, 0);
  ASSERT_TRUE(lookup.found);
  EXPECT_EQ(DisplayName(Doc().Node(lookup.node).element), row.selected);
  EXPECT_EQ(lookup.deselect, row.deselect);
  EXPECT_EQ(lookup.highlight, row.highlight);
  EXPECT_EQ(lookup.expand, Doc().Tree().Predecessor(lookup.node));
  EXPECT_EQ(lookup.currentMessageNo, row.messageNo);
}

// A is empty at 0, and the nodes after it have no pos. Nothing after A can end a gap, so a click
// past A counts as beyond the end.
const char* const kTrailingWithoutPos =
    "<ASN1_BER_DECODER><A pos=\"0.0\" datlen=\"0\" lenpos=\"1\" datpos=\"2\"/><B/><C/></ASN1_BER_DECODER>";
// A is two bytes at 0 and B starts at 6, which leaves bytes 2..5 as a gap between messages.
const char* const kTwoMessages =
    "<ASN1_BER_DECODER><A pos=\"0.0\" datlen=\"0\" lenpos=\"1\" datpos=\"2\"/>"
    "<B pos=\"6.0\" datlen=\"1\" lenpos=\"7\" datpos=\"8\">00</B></ASN1_BER_DECODER>";
// A's span is 2 + 6 = 8 bytes, while its only child B ends at byte 3. Bytes 4..7 still belong to
// A.
const char* const kTrailingContent =
    "<ASN1_BER_DECODER><A pos=\"0.0\" datlen=\"6\" lenpos=\"1\" datpos=\"2\">"
    "<B pos=\"2.0\" datlen=\"0\" lenpos=\"3\" datpos=\"4\"/></A></ASN1_BER_DECODER>";
// M's span is 2 + 30 = 32 bytes. Bits has datlen 16, so byte 10 lies past the field but still
// inside M.
const char* const kBitField =
    "<ASN1_BER_DECODER><M pos=\"0.0\" datlen=\"30\" lenpos=\"1\" datpos=\"2\"><Bits pos=\"2.0\" datlen=\"16\">"
    "<Flag pos=\"2.0\" datlen=\"1\">1</Flag></Bits></M></ASN1_BER_DECODER>";

INSTANTIATE_TEST_SUITE_P(
    Rows, ClickPastAnItemTest,
    ::testing::Values(
        PastItemRow{
            kNestedIndefinite, 7, "Inner", false, {{2, 7}, 1, 1 + kHasChildrenFlag, false}, 1, "InnerEndOfContents"},
        PastItemRow{
            kNestedIndefinite, 9, "Outer", false, {{0, 11}, 1, 1 + kHasChildrenFlag, false}, 1, "OuterEndOfContents"},
        PastItemRow{
            kNestedIndefinite, 11, "Int", true, {{11, 1}, 0, kBeyondLastNodeFlag, false}, 1, "AfterTheOuterItem"},
        PastItemRow{
            kTrailingContent, 5, "A", false, {{0, 8}, 1, 1 + kHasChildrenFlag, false}, 1, "ContentAfterTheLastChild"},
        PastItemRow{kBitField,
                    10,
                    "M",
                    false,
                    {{0, 32}, 1, 1 + kHasChildrenFlag, false},
                    1,
                    "FieldLengthsCountBitsSoTheTlvHoldsTheClick"},
        PastItemRow{kTwoMessages, 3, "A", true, {{2, 4}, 0, kGapFlag, false}, 1, "GapBeforeTheNextMessage"},
        PastItemRow{kTwoMessages, 9, "B", true, {{9, 1}, 0, kBeyondLastNodeFlag, false}, 2, "AfterTheLastMessage"},
        PastItemRow{kTrailingWithoutPos,
                    5,
                    "A",
                    true,
                    {{5, 1}, 0, kBeyondLastNodeFlag, false},
                    1,
                    "GapUpToNodesWithoutPositionIsBeyondTheEnd"}),
    [](const ::testing::TestParamInfo<PastItemRow>& info) { return std::string(info.param.note); });

// A, empty at 0, and B at 6, with the input the grid shows: only the length octet tells
// an empty indefinite length (30 80 00 00) from a definite one (30 00).
struct EmptyItemRow {
  // Hex of the input bytes, passed as the fourth argument of NodeAtPosition. It may be empty or
  // shorter than a full header.
  const char* input;
  std::int64_t position;
  bool deselect;
  Highlight highlight;
  // With indefinite input this is 4 (30 80 00 00). Otherwise it is the two header bytes.
  std::int64_t itemLength;  // of A, as a tree click highlights and the copy commands take it
  const char* note;
};

// The note is printed so that a failure names its row.
void PrintTo(const EmptyItemRow& row, std::ostream* out) {
  *out << row.note;
}

class EmptyItemTest : public DocumentTest, public ::testing::WithParamInterface<EmptyItemRow> {};

// Every row loads the same document. Only the input hex changes, and with it how long A is taken
// to be.
TEST_P(EmptyItemTest, EndOfContentsOfAnEmptyIndefiniteLengthBelongToItsItem) {
  const EmptyItemRow& row = GetParam();
  ASSERT_EQ(Load(kTwoMessages), LoadStatus::Ok);
  // Clicks on A's end-of-contents select A. Clicks after them fall into the gap, which ends before
  // B at 6.
  const PositionLookup lookup = NodeAtPosition(Doc(), row.position, 0, row.input);
  ASSERT_TRUE(lookup.found);
  EXPECT_EQ(DisplayName(Doc().Node(lookup.node).element), "A");
  EXPECT_EQ(lookup.deselect, row.deselect);
  EXPECT_EQ(lookup.highlight, row.highlight);
  // A is node 0. ItemLength and the tree-click highlight must agree with each other and with the
  // click rows.
  EXPECT_EQ(ItemLength(Doc(), 0, row.input), row.itemLength);
  EXPECT_EQ(NodeHighlight(Doc(), 0, row.input)->range.length, row.itemLength);
}

// Where the input does not show an indefinite length (a definite length, no input, or input cut
// short before the length octet), A falls back to two bytes and the gap {2, 4} starts right after
// it.
INSTANTIATE_TEST_SUITE_P(
    Rows, EmptyItemTest,
    ::testing::Values(EmptyItemRow{"3080000000000500", 2, false, {{0, 4}, 1, 1, false}, 4, "FirstEndOfContentsOctet"},
                      EmptyItemRow{"3080000000000500", 3, false, {{0, 4}, 1, 1, false}, 4, "SecondEndOfContentsOctet"},
                      EmptyItemRow{
                          "3080000000000500", 4, true, {{4, 2}, 0, kGapFlag, false}, 4, "GapAfterTheEndOfContents"},
                      EmptyItemRow{"3000000000000500", 2, true, {{2, 4}, 0, kGapFlag, false}, 2, "DefiniteLengthZero"},
                      EmptyItemRow{"", 2, true, {{2, 4}, 0, kGapFlag, false}, 2, "WithoutInputTheDocumentAlone"},
                      EmptyItemRow{"30", 2, true, {{2, 4}, 0, kGapFlag, false}, 2, "InputEndsBeforeTheLengthOctet"}),
    [](const ::testing::TestParamInfo<EmptyItemRow>& info) { return std::string(info.param.note); });

// The second Highlight member matches datpos minus lenpos in these rows: 4 - 1 = 3 for the first
// M, 2 - 1 = 1 for the others, and 0 where neither is given.
TEST_F(InputLinkTest, NodeHighlightForTreeClicks) {
  // An empty optional means that clicking the node clears any highlight.
  const struct {
    const char* xml;
    const char* node;
    std::optional<Highlight> highlight;
    const char* note;
  } rows[] = {
      {"<ASN1_BER_DECODER><M pos=\"0.0\" datlen=\"70000\" lenpos=\"1\" datpos=\"4\">"
       "<E pos=\"4.0\" datlen=\"0\" lenpos=\"5\" datpos=\"6\"/><F datlen=\"2\"/></M></ASN1_BER_DECODER>",
       "M", Highlight{{0, 70004}, 3, 1 + kHasChildrenFlag, true}, "a length past 16 bits is kept whole"},
      {"<ASN1_BER_DECODER><M pos=\"0.0\" datlen=\"9\" lenpos=\"1\" datpos=\"2\">"
       "<E pos=\"4.0\" datlen=\"0\" lenpos=\"5\" datpos=\"6\"/><F datlen=\"2\"/></M></ASN1_BER_DECODER>",
       "E", Highlight{{4, 2}, 1, 1, true}, "length 0 without children: header and length field"},
      {"<ASN1_BER_DECODER><M pos=\"0.0\" datlen=\"9\" lenpos=\"1\" datpos=\"2\">"
       "<E pos=\"4.0\" datlen=\"0\" lenpos=\"5\" datpos=\"6\"/><F datlen=\"2\"/></M></ASN1_BER_DECODER>",
       "F", std::nullopt, "no position clears the highlight"},
      {kNestedIndefinite, "Outer", Highlight{{0, 11}, 1, 1 + kHasChildrenFlag, true}, "nested indefinite lengths"},
      {kNestedIndefinite, "Inner", Highlight{{2, 7}, 1, 1 + kHasChildrenFlag, true}, "inner indefinite length"},
      {"<ASN1_BER_DECODER><I pos=\"0.0\" datlen=\"0\" lenpos=\"1\" datpos=\"2\">"
       "<J pos=\"2.0\" datlen=\"0\" lenpos=\"3\" datpos=\"4\"/><K/></I></ASN1_BER_DECODER>",
       "I", Highlight{{0, 2}, 1, 1 + kHasChildrenFlag, true}, "last child without position: the end is unknown"},
      {"<ASN1_BER_DECODER><M pos=\"9.0\"/></ASN1_BER_DECODER>", "M", Highlight{{9, 1}, 0, 0, true},
       "nothing long is one byte"},
  };
  // Each row loads its own document and looks up its node by name.
  for (const auto& row : rows) {
    ASSERT_EQ(Load(row.xml), LoadStatus::Ok) << row.note;
    const NodeId id = NodeNamed(Doc(), row.node);
    ASSERT_NE(id, kNoNode) << row.note;
    EXPECT_EQ(NodeHighlight(Doc(), id), row.highlight) << row.note;
  }
  // The kFifteenBytes item at 5.0 gets the same {5, 7} span from a tree click as from a byte
  // click; only the last member differs.
  ASSERT_EQ(Load(kFifteenBytes), LoadStatus::Ok);
  // Child 1 of node 0 is the indefinite-length item.
  const NodeId item = Doc().Tree().Child(0, 1);
  ASSERT_EQ(PosText(Doc().Node(item).element), "5.0");
  EXPECT_EQ(NodeHighlight(Doc(), item), (Highlight{{5, 7}, 1, 1 + kHasChildrenFlag, true}));
}

// Message numbers are mapped to the PDU entries of the input-data block, and each message body is
// turned into hex.
TEST_F(InputLinkTest, MessageInputHex) {
  const std::string xml =
      "<ASN1_BER_DECODER><A pos=\"0.0\"/>"
      "<TessalyRequestInputData><tessaly_order>"
      "<PDU><PID>0</PID><MESSAGEBODY>30 03 02 01 5</MESSAGEBODY></PDU>"
      "<pdu><MESSAGEBODY>ab</MESSAGEBODY></pdu>"
      "<PDU><messagebody>cd</messagebody></PDU>"
      "</tessaly_order></TessalyRequestInputData></ASN1_BER_DECODER>";
  // A single top-level element still lets the PDU list be read.
  ASSERT_EQ(Load(xml), LoadStatus::Ok);
  // Spaces are dropped. The nine digits 300302015 are then padded with a leading 0 to give an even
  // count, 0300302015.
  EXPECT_EQ(MessageInputHex(Doc(), 1), "0300302015");
  // Message 0 reads the same PDU as message 1.
  EXPECT_EQ(MessageInputHex(Doc(), 0), "0300302015");
  // The lower-case pdu element is still accepted as the second PDU.
  EXPECT_EQ(MessageInputHex(Doc(), 2), "ab");
  EXPECT_EQ(MessageInputHex(Doc(), 3), "");  // MESSAGEBODY is matched exactly
  EXPECT_EQ(MessageInputHex(Doc(), 9), "");  // falls back to the last PDU, which has none

  // The container elements are also accepted in upper case.
  ASSERT_EQ(Load("<ASN1_BER_DECODER><A/><TESSALYREQUESTINPUTDATA><TESSALY_ORDER><PDU><MESSAGEBODY>0102"
                 "</MESSAGEBODY></PDU></TESSALY_ORDER></TESSALYREQUESTINPUTDATA></ASN1_BER_DECODER>"),
            LoadStatus::Ok);
  EXPECT_EQ(MessageInputHex(Doc(), 3), "0102");  // one PDU holds the whole input

  // Here PDU sits directly under the request element, with no order element between them.
  ASSERT_EQ(Load("<ASN1_BER_DECODER><A/><TESSALYREQUESTINPUTDATA><PDU><MESSAGEBODY>01</MESSAGEBODY></PDU>"
                 "</TESSALYREQUESTINPUTDATA></ASN1_BER_DECODER>"),
            LoadStatus::Ok);
  EXPECT_EQ(MessageInputHex(Doc(), 1), "");  // TESSALY_ORDER must come first
  // A document without any input-data block has no message hex.
  ASSERT_EQ(Load("<ASN1_BER_DECODER><A/></ASN1_BER_DECODER>"), LoadStatus::Ok);
  EXPECT_EQ(MessageInputHex(Doc(), 1), "");
}

// BlockMaxima is filled, patched and queried here, and every FindFirst and FindLast answer is
// compared with a plain scan of the same values.
TEST(BlockMaximaTest, FindsWhatAScanFinds) {
  // A fixed seed makes every run draw the same values and ranges.
  std::mt19937 random(7);
  const struct {
    std::size_t size;
    std::uint32_t largeOneIn;  // how rare an entry above the small ones is
  } rows[] = {{1, 2}, {63, 8}, {65, 8}, {4097, 64}, {4097, 4000}, {300000, 50}, {300000, 100000}};
  for (const auto& row : rows) {
    // Most entries are below 10. One in largeOneIn lies between 10 and 1009.
    const auto next = [&] { return random() % row.largeOneIn == 0 ? 10 + random() % 1000 : random() % 10; };
    BlockMaxima<std::uint32_t> maxima;
    std::vector<std::uint32_t> values;
    // Grown in steps, as the index grows with the tree, then changed here and there.
    for (const std::size_t size : {row.size / 3, row.size - row.size / 4, row.size}) {
      const std::size_t old = values.size();
      values.resize(size);
      maxima.Resize(size);
      for (std::size_t i = old; i < size; ++i) maxima.Set(i, values[i] = next());
      maxima.Refresh(old, size);
    }
    // Single changes refresh exactly the entry that was changed.
    for (int change = 0; change < 20; ++change) {
      const std::size_t i = random() % row.size;
      maxima.Set(i, values[i] = next());
      maxima.Refresh(i, i + 1);
    }
    for (int query = 0; query < 400; ++query) {
      // Half of the ranges start or end at a block edge and are about a block
      // long, where an off-by-one would show.
      std::size_t low = random() % (row.size + 1);
      // Both low and high lie in [0, size], so empty ranges are tested too.
      std::size_t high = low + random() % (row.size + 1 - low);
      if (random() % 2 == 0) {
        // The span is either 1 << 6 or 1 << 12.
        const std::size_t span = std::size_t{1} << (6 * (1 + random() % 2));
        const std::size_t edge = random() % (row.size / span + 1) * span;
        const std::size_t length = span - 1 + random() % 3;
        const bool endsAtEdge = random() % 2 == 0;
        // Taking min(edge, length) keeps the subtraction from going below 0 when the edge is 0.
        low = endsAtEdge ? edge - std::min(edge, length) : edge;
        high = std::min(endsAtEdge ? edge : edge + length, row.size);
      }
      // The bound runs from 1 to 1010, just above the largest ordinary value, 1009.
      std::uint32_t bound = 1 + random() % 1010;
      // A large entry just outside the range must not be found.
      const std::size_t outside = random() % 2 == 0 ? low - 1 : high;
      if (random() % 2 == 0 && outside < row.size) {
        maxima.Set(outside, values[outside] = 2000);
        maxima.Refresh(outside, outside + 1);
        // Ordinary values stay at 1009 or below, so with bound 1500 only an entry of 2000 can
        // match. The oracle still counts earlier plantings that lie inside the range.
        bound = 1500;
      }
      std::size_t first = low;
      while (first < high && values[first] < bound) ++first;
      std::size_t last = high;
      while (last > low && values[last - 1] < bound) --last;
      // When nothing matches, FindLast is expected to return high, not low.
      const std::size_t expectedLast = last == low ? high : last - 1;
      // FindFirst is expected to return the first index in [low, high) whose value is at least the
      // bound, or high when there is none.
      ASSERT_EQ(maxima.FindFirst(low, high, bound), first) << row.size << " [" << low << ", " << high << ") " << bound;
      ASSERT_EQ(maxima.FindLast(low, high, bound), expectedLast)
          << row.size << " [" << low << ", " << high << ") " << bound;
    }
  }
}

// The walk node by node, as the window first did it: the oracle for PositionIndex.
WalkStop LiteralWalk(const NodeTree& tree, std::int64_t position) {
  // If the tree has no "0.0" node, stop is returned exactly as default-constructed.
  WalkStop stop;
  // The walk starts at the first node in Successor order whose pos text is exactly "0.0".
  NodeId node = tree.Size() == 0 ? kNoNode : 0;
  while (node != kNoNode && PosText(tree.Node(node).element) != "0.0") node = tree.Successor(node);
  if (node == kNoNode) return stop;
  // A negative click becomes a huge target after this cast, so the walk runs to the end of the
  // tree.
  const auto target = static_cast<std::uint64_t>(position);
  // reached is 32-bit, so a target of 2^32 or more is never reached and the walk always runs past
  // the end.
  auto reached = static_cast<std::uint32_t>(tree.Node(node).nodePos);
  stop.nextPos = reached;
  // The walk steps forward until it reaches the target. nextPos records the pos of the last node
  // reached.
  while (reached < target) {
    const NodeId successor = tree.Successor(node);
    if (successor == kNoNode) {
      stop.endPassed = true;
      break;
    }
    node = successor;
    // Nodes with nodePos -1 are skipped; the last node is kept even if it is one of them.
    while (tree.Node(node).nodePos == -1) {
      const NodeId next = tree.Successor(node);
      if (next == kNoNode) break;
      node = next;
    }
    reached = static_cast<std::uint32_t>(tree.Node(node).nodePos);
    stop.nextPos = tree.Node(node).nodePos;
  }
  // When the walk overshoots the target, it steps back to the nearest earlier node that has any
  // pos text at all.
  if (reached != target && !stop.endPassed) {
    node = tree.Predecessor(node);
    while (node != kNoNode && PosText(tree.Node(node).element).empty()) node = tree.Predecessor(node);
  }
  stop.node = node;
  return stop;
}

// Random result documents: messages of nested TLV and field elements, some
// without pos, some at -1 or below, positions in no order, "0.0" now and then
// (or never), and now and then a message whose build fails halfway.
class DocumentMaker {
 public:
  // The same seed always yields the same sequence of documents.
  explicit DocumentMaker(std::uint32_t seed) : m_random(seed) {}

  // Positions run up to about Span(): rising as a decoder writes them, with
  // now and then a node without pos; or rising with every oddity above mixed
  // in; or in no order at all.
  std::string Document() {
    // Each document draws a fresh mode, and m_next is reset so that positions start over.
    m_mode = static_cast<Mode>(Pick(3));
    m_next = -1;
    std::string xml = "<ASN1_BER_DECODER>";
    // One document in ten has 60 to 259 messages; the rest have 1 to 8.
    const int messages = Pick(10) == 0 ? 60 + Pick(200) : 1 + Pick(8);
    // About one document in three has a message whose build fails.
    for (int i = 0; i < messages; ++i) Element(xml, 0, Pick(6) == 0, i > 0 && Pick(3 * messages) == 0);
    return xml + "</ASN1_BER_DECODER>";
  }

  // Outside Unordered mode this is the last position handed out, or -1 if none was handed out.
  int Span() const { return m_mode == Mode::Unordered ? 40 : m_next; }

  // Pick returns a value in [0, count); every random choice in this class goes through it.
  int Pick(int count) { return static_cast<int>(m_random() % static_cast<std::uint32_t>(count)); }

 private:
  enum class Mode { Decoder, Odd, Unordered };

  // Decoder mode writes rising "n.0" positions, starting at 0 with steps of 1 to 3, and one node
  // in twenty has no pos. The other modes add missing pos, -1, values from -2 to -4, stray "0.0"
  // and non-zero fractions.
  std::string Pos() {
    if (m_mode == Mode::Decoder) {
      if (Pick(20) == 0) return {};
      m_next = m_next < 0 ? 0 : m_next + 1 + Pick(3);
      return std::to_string(m_next) + ".0";
    }
    switch (Pick(12)) {
      case 0:
      case 1:
      case 2:
        return {};
      case 3:
        return "-1.0";
      case 4:
        return std::to_string(-2 - Pick(3)) + ".0";
      case 5:
        return "0.0";
      default:
        // In Odd mode positions never fall, but they can repeat, since the step can be 0.
        if (m_mode == Mode::Odd) m_next = std::max(m_next, 0) + Pick(4);
        return std::to_string(m_mode == Mode::Odd ? m_next : Pick(40)) + "." + std::to_string(Pick(8));
    }
  }

  void Element(std::string& xml, int depth, bool field, bool breaks) {
    xml += "<E";
    // In a message that breaks, nested elements get the unparsable pos "bad" one time in three,
    // while the message element itself keeps a normal pos.
    const std::string pos = breaks && depth > 0 && Pick(3) == 0 ? "bad" : Pos();
    if (!pos.empty()) xml += " pos=\"" + pos + "\"";
    const int at = Pick(40);
    // Only TLV elements get lenpos and datpos, and datpos is always lenpos + 1. Field elements get
    // neither.
    if (!field) xml += " lenpos=\"" + std::to_string(at + 1) + "\" datpos=\"" + std::to_string(at + 2) + "\"";
    xml += " datlen=\"" + std::to_string(Pick(5)) + "\"";
    // Now and then a wide node, so siblings are searched by blocks.
    const int children = depth >= 4 ? 0 : (depth == 1 && Pick(12) == 0 ? 60 + Pick(120) : Pick(5));
    if (children == 0) {
      xml += Pick(2) == 0 ? "/>" : ">0A</E>";
      return;
    }
    xml += ">";
    // A field's children are all fields, and one child in five of a TLV becomes a field.
    for (int i = 0; i < children; ++i) Element(xml, depth + 1, field || Pick(5) == 0, breaks);
    xml += "</E>";
  }

  // All randomness, including the shuffle in the test, comes from this engine.
  std::mt19937 m_random;
  Mode m_mode = Mode::Decoder;
  int m_next = -1;
};

struct SeedRow {
  std::uint32_t seed;
  const char* name;
};

void PrintTo(const SeedRow& row, std::ostream* out) {
  *out << row.name;
}

// Each seed runs the whole randomized comparison.
class WalkIndexTest : public DocumentTest, public ::testing::WithParamInterface<SeedRow> {};

// Messages are built in batches, in no order, between rounds of clicks, so the
// index is brought up to date by new subtrees, and anew after a failed build.
TEST_P(WalkIndexTest, FindsWhereTheLiteralWalkStops) {
  // The shuffle and the batch clicks draw from the same maker, so each seed fixes the whole run.
  DocumentMaker maker(GetParam().seed);
  for (int document = 0; document < 40; ++document) {
    const std::string xml = maker.Document();
    // The last setting is 0 here, and every message is built explicitly below.
    ASSERT_EQ(Load(xml, LoaderSettings{true, false, 0}), LoadStatus::Ok) << xml;
    const NodeTree& tree = Doc().Tree();
    const NodeId count = tree.MessageCount();
    std::vector<NodeId> order(count);
    for (NodeId i = 0; i < count; ++i) order[i] = i;
    // This is a Fisher-Yates shuffle of the message build order.
    for (NodeId i = count - 1; i > 0; --i) std::swap(order[i], order[static_cast<NodeId>(maker.Pick(int(i) + 1))]);
    // Batches hold count / 8 + 1 messages, so a document is built in at most eight rounds.
    const NodeId batch = count / 8 + 1;
    for (NodeId next = 0; next < count; next += batch) {
      // A failed build in one batch must leave the index consistent for the rounds that follow.
      for (NodeId i = next; i < next + batch && i < count; ++i) Doc().InitialiseMessage(order[i], false);
      // These fixed clicks cover negative positions, the largest 32-bit values and 2^32, all of
      // which drive the walk past the end.
      std::vector<std::int64_t> clicks = {-1, INT64_MIN, UINT32_MAX - 1, UINT32_MAX, std::int64_t{1} << 32};
      // The stride yields about 48 clicks from 0 to Span() + 8, so positions past the last node
      // are included.
      const std::int64_t stride = maker.Span() / 48 + 1;
      for (std::int64_t position = 0; position < maker.Span() + 8; position += stride) clicks.push_back(position);
      // At and after the last node of each message just built (where a
      // subtree's maximum is), and nodes from all over the tree.
      std::vector<NodeId> targets;
      for (NodeId i = next; i < next + batch && i < count; ++i) {
        NodeId last = order[i];
        while (tree.ChildCount(last) > 0) last = tree.Child(last, tree.ChildCount(last) - 1);
        targets.push_back(last);
      }
      // About 16 nodes, spread evenly over the ids, are added as targets.
      for (std::size_t id = 0; id < tree.Size(); id += tree.Size() / 16 + 1) targets.push_back(static_cast<NodeId>(id));
      for (const NodeId id : targets) {
        // Clicking at a node's pos and one past it probes the exact-hit case and the overshoot
        // case.
        clicks.push_back(tree.Node(id).nodePos);
        clicks.push_back(tree.Node(id).nodePos + std::int64_t{1});
      }
      for (const std::int64_t position : clicks) {
        const WalkStop expected = LiteralWalk(tree, position);
        // Find must match the walk on the node, on whether the end was passed, and on nextPos.
        const WalkStop stop = Doc().Positions().Find(tree, position);
        ASSERT_EQ(stop.node, expected.node) << "click " << position << " in " << xml;
        ASSERT_EQ(stop.endPassed, expected.endPassed) << "click " << position << " in " << xml;
        ASSERT_EQ(stop.nextPos, expected.nextPos) << "click " << position << " in " << xml;
      }
    }
  }
}

// Each seed is named so that a failing run can be repeated.
INSTANTIATE_TEST_SUITE_P(Seeds, WalkIndexTest,
                         ::testing::Values(SeedRow{1, "Seed1"}, SeedRow{2, "Seed2"}, SeedRow{3, "Seed3"},
                                           SeedRow{20240611, "Seed20240611"}, SeedRow{0xC0FFEE, "SeedC0ffee"}),
                         [](const ::testing::TestParamInfo<SeedRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace result::test
