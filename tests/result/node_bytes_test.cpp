/*
 * Checks two byte-range helpers: NodeItemRange, which gives a loaded node's item as an offset and
 * length, and BytesOfHexRange, which cuts a byte range out of a hex string or returns nothing when
 * the range or the text cannot be used. The first tests load documents through the DocumentTest
 * fixture and find nodes by their pos text. The last runs a table of hex inputs as parameters.
 */
#include "result/node_bytes.h"

#include "ber/hex_text.h"
#include "result/node_accessors.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace result::test {
namespace {

// What berdecode writes for 30 0D 02 01 05 30 80 01 01 FF 00 00 80 01 07 (its golden file).
const std::string kFifteenBytes = ReadFile(std::filesystem::path(TEST_DATA_DIR) / "ber" / "worked_example.xml");

using NodeBytesTest = DocumentTest;

// Each range starts at the integer part of pos. The item at 5 has length 7 and so ends just before
// 12, where the last item starts, which puts its end-of-contents octets inside its own length.
TEST_F(NodeBytesTest, ItemRangeCoversHeaderContentsAndEndOfContents) {
  ASSERT_EQ(Load(kFifteenBytes), LoadStatus::Ok);
  const struct {
    const char* pos;
    ByteRange range;
    const char* note;
  } rows[] = {
      {"0.0", {0, 15}, "the whole message"},
      {"2.0", {2, 3}, "a primitive item"},
      {"5.0", {5, 7}, "indefinite length: its end-of-contents octets belong to it"},
      {"7.0", {7, 3}, "inside an indefinite length"},
      {"12.0", {12, 3}, "the last item"},
  };
  for (const auto& row : rows) {
    // Linear search by pos text; if no node has that position, node stays kNoNode and the ASSERT
    // reports the row's note.
    NodeId node = kNoNode;
    for (NodeId id = 0; id < Doc().Tree().Size() && node == kNoNode; ++id)
      if (PosText(Doc().Node(id).element) == row.pos) node = id;
    ASSERT_NE(node, kNoNode) << row.note;
    EXPECT_EQ(NodeItemRange(Doc(), node), std::optional<ByteRange>(row.range)) << row.note;
  }
}

// Each message lacks a positioned item in a different way: the first has a fractional pos and no
// lenpos, the second has no pos, the third has a negative offset. None of them may produce a
// range.
TEST_F(NodeBytesTest, NodesWithoutAnItemHaveNoRange) {
  ASSERT_EQ(Load("<ASN1_BER_DECODER>"
                 "<FIELD pos=\"0.3\" datlen=\"4\">1010</FIELD>"
                 "<NOPOS lenpos=\"1\" datpos=\"2\" datlen=\"1\">05</NOPOS>"
                 "<NEGATIVE pos=\"-4.0\" lenpos=\"1\" datpos=\"2\" datlen=\"1\">05</NEGATIVE>"
                 "</ASN1_BER_DECODER>"),
            LoadStatus::Ok);
  ASSERT_EQ(Doc().Tree().MessageCount(), 3u);
  for (NodeId id = 0; id < 3; ++id)
    EXPECT_EQ(NodeItemRange(Doc(), id), std::nullopt) << DisplayName(Doc().Node(id).element);
}

struct HexRangeRow {
  const char* note;
  const char* hex;
  ByteRange range;
  const char* bytes;  // hex of the result; nullptr for none
};

// Lets gtest print a failing parameter as its note instead of the raw bytes of the struct.
void PrintTo(const HexRangeRow& row, std::ostream* out) {
  *out << row.note;
}

class HexRangeTest : public ::testing::TestWithParam<HexRangeRow> {};

TEST_P(HexRangeTest, TakesTheBytesOfARangeOrNothing) {
  const HexRangeRow& row = GetParam();
  // Offsets count bytes, which are pairs of hex digits: range {2, 3} on 300302017F takes digits 4
  // to 9, giving 02017F.
  const std::optional<std::string> bytes = BytesOfHexRange(row.hex, row.range);
  if (!row.bytes) {
    EXPECT_EQ(bytes, std::nullopt);
    return;
  }
  ASSERT_TRUE(bytes.has_value());
  // BytesToHex writes upper case, so the LowerCase row expects ff in the input to come back as FF.
  EXPECT_EQ(ber::BytesToHex(*bytes), row.bytes);
}

// Rows with nullptr expect nullopt. OnePastTheEnd asks for bytes 3 to 5 of a five-byte value.
// OddLastDigit's seven digits leave half a byte. HugeLengthDoesNotWrap checks that 1 + INT64_MAX
// is rejected rather than wrapping round to a small end.
INSTANTIATE_TEST_SUITE_P(Ranges, HexRangeTest,
                         ::testing::Values(HexRangeRow{"Whole", "300302017F", {0, 5}, "300302017F"},
                                           HexRangeRow{"Inner", "300302017F", {2, 3}, "02017F"},
                                           HexRangeRow{"LowerCase", "30030201ff", {2, 3}, "0201FF"},
                                           HexRangeRow{"HighBitBytes", "80FF00", {0, 3}, "80FF00"},
                                           HexRangeRow{"OnePastTheEnd", "300302017F", {3, 3}, nullptr},
                                           HexRangeRow{"StartPastTheEnd", "3003", {5, 1}, nullptr},
                                           HexRangeRow{"OddLastDigit", "3003020", {2, 2}, nullptr},
                                           HexRangeRow{"NegativeOffset", "3003", {-1, 1}, nullptr},
                                           HexRangeRow{"HugeLengthDoesNotWrap", "3003", {1, INT64_MAX}, nullptr},
                                           HexRangeRow{"NotHex", "30G3", {0, 2}, nullptr}),
                         [](const ::testing::TestParamInfo<HexRangeRow>& info) {
                           // The note doubles as the test name, so every note must be unique and
                           // made only of letters, digits or underscores.
                           return std::string(info.param.note);
                         });

}  // namespace
}  // namespace result::test
