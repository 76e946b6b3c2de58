/*
 * Checks the status bar texts built for the byte under the cursor and the range length, along with
 * the fixed table of eleven status panels.
 */
#include "viewlogic/hexgrid/status_texts.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/param_names.h"

namespace {

using viewlogic::MakeStatusTexts;
using viewlogic::StatusTexts;

struct StatusRow {
  const char* note;
  uint8_t byte;
  int64_t length;
  StatusTexts texts;
};

void PrintTo(const StatusRow& row, std::ostream* os) {
  *os << row.note;
}

class StatusTextsTest : public testing::TestWithParam<StatusRow> {};

TEST_P(StatusTextsTest, ValuePanelsOfTheCursorByte) {
  // Each text starts with a space. Hex has two digits and decimal three. Binary shows two nibbles
  // joined by a dot. The byte itself is unfiltered, and the length is zero-padded to five digits.
  EXPECT_EQ(MakeStatusTexts(GetParam().byte, GetParam().length), GetParam().texts);
}

// A negative length shows as 00000, and a six-digit length is not cut. The explicit length of 2
// keeps the NUL in the expected text.
INSTANTIATE_TEST_SUITE_P(
    Table, StatusTextsTest,
    testing::Values(
        StatusRow{"letter A", 0x41, 10, {" 41", " 065", " 0100.0001", " A", " 00010"}},
        StatusRow{"zero byte and length", 0x00, 0, {" 00", " 000", " 0000.0000", std::string(" \0", 2), " 00000"}},
        StatusRow{"all bits set", 0xFF, 65535, {" FF", " 255", " 1111.1111", " \xFF", " 65535"}},
        StatusRow{"line feed, negative length", 0x0A, -3, {" 0A", " 010", " 0000.1010", " \n", " 00000"}},
        StatusRow{"length of six digits", 0x9C, 123456, {" 9C", " 156", " 1001.1100", " \x9C", " 123456"}}),
    testsupport::NoteName{});

TEST(StatusTextsEmptyTest, NoByteClearsEveryValuePanel) {
  // With no byte every panel is empty, even though a length is given.
  EXPECT_EQ(MakeStatusTexts(std::nullopt, 12), StatusTexts{});
}

TEST(StatusPanelsTest, ElevenPanelsWithLabelsAndWidths) {
  const auto& panels = viewlogic::kStatusPanels;
  const char* labels[] = {" Hex", " Dec", " Bin", " ASCII", " Len"};
  // The first ten panels alternate a label and a value. Panel 10 has a width but neither a label
  // nor a value.
  const int widths[] = {30, 30, 33, 35, 28, 65, 45, 20, 30, 50, 50};
  for (int i = 0; i < viewlogic::kStatusPanelCount; ++i) {
    EXPECT_EQ(panels[i].width, widths[i]) << i;
    EXPECT_EQ(panels[i].isValue, i % 2 == 1 && i < 10) << i;
    if (i % 2 == 0 && i < 10) {
      EXPECT_STREQ(panels[i].label, labels[i / 2]);
    } else {
      EXPECT_EQ(panels[i].label, nullptr) << i;
    }
  }
}

}  // namespace
