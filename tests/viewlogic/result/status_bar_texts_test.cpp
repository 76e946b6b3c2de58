/*
 * Checks the status bar of the result window: how the message, file size and mark panels format
 * their numbers, and the fixed panel table. That table alternates captions with sunken value
 * panels, and the value slots named by ResultStatusValue carry no caption.
 */
#include "viewlogic/result/status_bar_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace viewlogic {
namespace {

// When the first field is false, the panel shows "- [-/-]" whatever the other counts are.
// Otherwise the message number is padded to four digits and the next three counts fill the
// brackets and the parentheses. 12345 keeps all five of its digits.
TEST(ResultStatusBarTest, MessagePanel) {
  const struct {
    MessageCounts counts;
    const char* expected;
  } rows[] = {
      {{false, 3, 12, 40, 5}, "- [-/-]"},
      {{true, 3, 12, 40, 5}, "0003 - [12/40] - (5)"},
      {{true, 0, 0, 0, 0}, "0000 - [0/0] - (0)"},
      {{true, 12345, 50000, 50000, 11}, "12345 - [50000/50000] - (11)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(MessagePanelText(row.counts), row.expected);
  }
}

// Digits are grouped in threes from the right with a point between groups, so 1234567 gives
// "1.234.567 bytes". Values below 1000 get no point.
TEST(ResultStatusBarTest, FileSizeGroupedByPoints) {
  const struct {
    uint64_t size;
    const char* expected;
  } rows[] = {
      {0, "0 bytes"},
      {999, "999 bytes"},
      {1000, "1.000 bytes"},
      {1234567, "1.234.567 bytes"},
      {115123456789ULL, "115.123.456.789 bytes"},
  };
  for (const auto& row : rows) EXPECT_EQ(FileSizePanelText(row.size), row.expected);
}

// Counts under four digits are padded with zeros, and longer counts pass through unchanged.
TEST(ResultStatusBarTest, MarkCountPaddedToFourDigits) {
  const struct {
    int32_t marks;
    const char* expected;
  } rows[] = {{0, "0000"}, {7, "0007"}, {1234, "1234"}, {98765, "98765"}};
  for (const auto& row : rows) EXPECT_EQ(MarkPanelText(row.marks), row.expected);
}

// The table is compared row by row with its count asserted first, so a panel added or removed
// fails before any index goes out of range.
TEST(ResultStatusBarTest, PanelTable) {
  const struct {
    const char* caption;
    int width;
    bool sunken;
  } expected[] = {{"Msg", 25, false},  {nullptr, 150, true}, {"Result", 40, false}, {nullptr, 140, true},
                  {"Mark", 35, false}, {nullptr, 35, true},  {nullptr, 50, false}};
  ASSERT_EQ(std::size(expected), kResultStatusPanels.size());
  for (size_t i = 0; i < kResultStatusPanels.size(); ++i) {
    SCOPED_TRACE(i);
    const ResultStatusPanel& panel = kResultStatusPanels[i];
    // Captions are compared for presence first, because a null caption cannot be turned into a
    // std::string.
    EXPECT_EQ(panel.caption == nullptr, expected[i].caption == nullptr);
    if (panel.caption != nullptr && expected[i].caption != nullptr) {
      EXPECT_EQ(std::string(panel.caption), expected[i].caption);
    }
    EXPECT_EQ(panel.width, expected[i].width);
    EXPECT_EQ(panel.sunken, expected[i].sunken);
  }
  // The enum values index into the table and must land on the captionless value panels that the
  // status bar texts are written into.
  EXPECT_EQ(kResultStatusPanels[static_cast<int>(ResultStatusValue::Messages)].caption, nullptr);
  EXPECT_EQ(kResultStatusPanels[static_cast<int>(ResultStatusValue::FileSize)].caption, nullptr);
  EXPECT_EQ(kResultStatusPanels[static_cast<int>(ResultStatusValue::Marks)].caption, nullptr);
}

}  // namespace
}  // namespace viewlogic
