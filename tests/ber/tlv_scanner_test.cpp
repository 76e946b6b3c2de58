/*
 * Checks ScanBer, which turns hex text into a flat list of items. Each item holds its class, type,
 * number, length, content digits, a complete flag, the offsets of its identifier, length and
 * content, its level, its header or item length and its count of open indefinite forms. The scan
 * also reports the bytes present and the bytes analysed. Each table row compares the items
 * rendered by Describe, both counts and a status of "200", which every row expects, truncated and
 * malformed input included.
 */
#include "ber/tlv_scanner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <ostream>

#include "support/param_names.h"

namespace {

using namespace ber;

// One item as "class type number length data flag pclass plength pdata level struclen eoclevel".
std::string Describe(const OutputList& item) {
  // Empty content is printed as "-", so that every row keeps twelve blank-separated fields.
  std::ostringstream out;
  out << item.tagClass << ' ' << item.type << ' ' << item.number << ' ' << item.length << ' '
      << (item.data.empty() ? "-" : std::string(item.data)) << ' ' << (item.dataflag ? 'T' : 'F') << ' ' << item.pclass
      << ' ' << item.plength << ' ' << item.pdata << ' ' << item.level << ' ' << item.struclen << ' ' << item.eoclevel;
  return out.str();
}

// inputLength counts the bytes the hex digits make. analysedLength stops where the scan stopped.
// For example "020405" has 3 bytes, but an INTEGER announcing 4 content bytes is analysed only up
// to its 2-byte header, and its flag is F.
struct ScanCase {
  const char* note;
  std::string input;
  std::vector<std::string> items;
  std::uint32_t inputLength;
  std::uint32_t analysedLength;
};

void PrintTo(const ScanCase& c, std::ostream* os) {
  *os << c.note;
}

class TlvScannerTest : public testing::TestWithParam<ScanCase> {};

TEST_P(TlvScannerTest, ItemsAndStatistics) {
  const ScanCase& c = GetParam();
  const ScanResult result = ScanBer(c.input);
  std::vector<std::string> actual;
  for (const OutputList& item : result.items) actual.push_back(Describe(item));
  EXPECT_EQ(actual, c.items);
  EXPECT_EQ(result.inputLength, c.inputLength);
  EXPECT_EQ(result.analysedLength, c.analysedLength);
  EXPECT_EQ(result.status.code, "200");
}

// Columns: class type number length data dataflag pclass plength pdata level struclen eoclevel.
const ScanCase kScanCases[] = {
    {"worked example",
     "30 0D 02 01 05 30 80 01 01 FF 00 00 80 01 07",
     {"0 1 16 13 - T 0 1 2 0 2 0", "0 0 2 1 05 T 2 3 4 1 3 0", "0 1 16 0 - T 5 6 7 1 2 1", "0 0 1 1 FF T 7 8 9 2 3 1",
      "255 255 0 0 - T 10 11 0 1 2 1", "2 0 0 1 07 T 12 13 14 1 3 0"},
     15,
     15},
    {"empty sequence", "3000", {"0 1 16 0 - T 0 1 2 0 2 0"}, 2, 2},
    {"empty sequence beside an integer", "3000 020105", {"0 1 16 0 - T 0 1 2 0 2 0", "0 0 2 1 05 T 2 3 4 0 3 0"}, 5, 5},
    {"sequence announcing more than present",
     "3005020105",
     {"0 1 16 5 - F 0 1 2 0 2 0", "0 0 2 1 05 T 2 3 4 1 3 0"},
     5,
     5},
    {"integer cut off", "020405", {"0 0 2 4 05 F 0 1 2 0 2 0"}, 3, 2},
    {"two-octet length cut off", "0482 0100 AA", {"0 0 4 256 AA F 0 1 4 0 4 0"}, 5, 4},
    {"00 00 outside indefinite form", "0000", {"0 0 0 0 - T 0 1 2 0 2 0"}, 2, 2},
    {"end-of-contents", "3080 0000", {"0 1 16 0 - T 0 1 2 0 2 1", "255 255 0 0 - T 2 3 0 0 2 1"}, 4, 4},
    {"indefinite form as last byte", "3080", {"0 1 16 0 - F 0 1 0 0 2 0"}, 2, 2},
    {"definite inside indefinite",
     "3080 3003 020105 020106 0000",
     {"0 1 16 0 - T 0 1 2 0 2 1", "0 1 16 3 - T 2 3 4 1 2 1", "0 0 2 1 05 T 4 5 6 2 3 1", "0 0 2 1 06 T 7 8 9 1 3 1",
      "255 255 0 0 - T 10 11 0 0 2 1"},
     12,
     12},
    {"empty NULL then sibling",
     "3080 0500 020105 0000",
     {"0 1 16 0 - T 0 1 2 0 2 1", "0 0 5 0 - T 2 3 4 1 2 1", "0 0 2 1 05 T 4 5 6 1 3 1", "255 255 0 0 - T 7 8 0 0 2 1"},
     9,
     9},
    {"indefinite primitive", "0480 010203 0000", {"0 0 4 0 010203 T 0 1 2 0 5 1", "255 255 0 0 - T 5 6 0 0 2 1"}, 7, 7},
    {"indefinite primitive not closed", "0480 0102", {"0 0 4 0 01 T 0 1 2 0 3 1"}, 4, 3},
    {"indefinite primitive, one byte", "0480 01", {"0 0 4 0 01 F 0 1 2 0 3 1"}, 3, 3},
    {"long form as last byte", "3081", {"0 1 16 0 - F 0 1 0 0 2 0"}, 2, 2},
    {"three length octets", "3083 010000", {"0 1 16 0 - F 0 1 0 0 4 0"}, 5, 4},
    {"long-form length zero", "3081 00 020105", {"0 1 16 0 - F 0 1 0 0 3 0"}, 6, 3},
    {"long-form length cut off", "3082 01", {"0 1 16 0 - F 0 1 0 0 3 0"}, 3, 3},
    {"high-tag number", "1F 81 00 01 00", {"0 0 128 1 00 T 0 3 4 0 5 0"}, 5, 5},
    {"high-tag, nothing after it", "5F", {"1 0 0 0 - F 0 0 0 0 1 0"}, 1, 1},
    {"high-tag, no room for length", "5F 21", {"1 0 0 0 - F 0 0 0 0 2 0"}, 2, 2},
    {"high-tag, six subsequent octets", "1F 80 80 80 80 80 01 00", {"0 0 0 0 - F 0 0 0 0 7 0"}, 8, 7},
    {"high-tag, five octets fitting 31 bits", "1F 87 FF FF FF 7F 00", {"0 0 2147483647 0 - T 0 6 7 0 7 0"}, 7, 7},
    {"high-tag, too large for 31 bits", "1F 88 80 80 80 00 00", {"0 0 0 0 - F 0 0 0 0 6 0"}, 7, 6},
    {"identifier only", "02", {"0 0 2 0 - F 0 0 0 0 1 0"}, 1, 1},
    {"lower case kept", "30030201ff", {"0 1 16 3 - T 0 1 2 0 2 0", "0 0 2 1 ff T 2 3 4 1 3 0"}, 5, 5},
    {"overrun of the parent",
     "30 02 020105 020106",
     {"0 1 16 2 - T 0 1 2 0 2 0", "0 0 2 1 05 T 2 3 4 1 3 0", "0 0 2 1 06 T 5 6 7 0 3 0"},
     8,
     8},
    {"odd digit count", "300d0", {"0 0 3 0 - T 0 1 2 0 2 0", "3 0 16 0 - F 2 0 0 0 1 0"}, 3, 3},
    {"two PDUs", "020105 020106", {"0 0 2 1 05 T 0 1 2 0 3 0", "0 0 2 1 06 T 3 4 5 0 3 0"}, 6, 6},
    {"no hex digits", "xyz, ", {}, 0, 0},
    {"stray end-of-contents after closing",
     "3080 0000 0000",
     {"0 1 16 0 - T 0 1 2 0 2 1", "255 255 0 0 - T 2 3 0 0 2 1", "0 0 0 0 - T 4 5 6 0 2 0"},
     6,
     6},
    {"dataflag needs two more bytes inside indefinite form",
     "3080 0401AA",
     {"0 1 16 0 - T 0 1 2 0 2 1", "0 0 4 1 AA F 2 3 4 1 3 1"},
     5,
     5},
    {"nested indefinite forms",
     "3080 3180 0000 0000",
     {"0 1 16 0 - T 0 1 2 0 2 1", "0 1 17 0 - T 2 3 4 1 2 2", "255 255 0 0 - T 4 5 0 1 2 2",
      "255 255 0 0 - T 6 7 0 0 2 1"},
     8,
     8},
};

// Worked example: the outer SEQUENCE's length 0D=13 covers the 15 bytes minus its 2-byte header,
// and its offsets are 0, 1 and 2. The inner "30 80" is level 1 with an open-form count of 1, and
// so are its BOOLEAN and the closing end-of-contents item (class 255, offset 10, at the level of
// the construction it closes). The context item "80 01 07" that follows returns to a count of 0.
INSTANTIATE_TEST_SUITE_P(Cases, TlvScannerTest, testing::ValuesIn(kScanCases), testsupport::NoteName{});

TEST(TlvScannerBasicsTest, DataViewsSurviveMovingTheResult) {
  ScanResult first = ScanBer("0401AA");
  // The item data is compared after the move, so the views in `items` must still refer to live
  // text once the ScanResult has changed owner.
  const ScanResult moved = std::move(first);
  ASSERT_EQ(moved.items.size(), 1u);
  EXPECT_EQ(moved.items[0].data, "AA");
}

TEST(TlvScannerBasicsTest, DeepIndefiniteNestingIsLinear) {
  // 30 80 x N then 00 00 x N: every level closes in reverse order.
  constexpr int kDepth = 20000;
  std::string hex;
  for (int i = 0; i < kDepth; ++i) hex += "3080";
  for (int i = 0; i < kDepth; ++i) hex += "0000";
  const ScanResult result = ScanBer(hex);
  ASSERT_EQ(result.items.size(), 2u * kDepth);
  for (int i = 0; i < kDepth; ++i) {
    EXPECT_EQ(result.items[static_cast<std::size_t>(i)].level, i);
    const OutputList& eoc = result.items[static_cast<std::size_t>(2 * kDepth - 1 - i)];
    ASSERT_TRUE(eoc.IsEndOfContents());
    EXPECT_EQ(eoc.level, i);
    EXPECT_EQ(eoc.eoclevel, static_cast<std::uint32_t>(i + 1));
  }
}

}  // namespace
