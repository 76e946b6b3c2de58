#pragma once
// Texts of the result window's status bar: three caption panels, three value panels
// and a last empty one.
#include <array>
#include <cstdint>
#include <string>

namespace viewlogic {

// One panel of the result window's status bar.
struct ResultStatusPanel {
  const char* caption;  // fixed text; nullptr for a value panel and the last panel
  int width;            // pixels
  bool sunken;
};

// The seven panels, left to right.
inline constexpr int kResultStatusPanelCount = 7;
extern const std::array<ResultStatusPanel, kResultStatusPanelCount> kResultStatusPanels;

// Panel indices of the value panels.
enum class ResultStatusValue { Messages = 1, FileSize = 3, Marks = 5 };

// The counts panel 1 shows.
struct MessageCounts {
  bool loaded = false;
  int32_t currentMessageNo = 0;
  int32_t visibleMessageCount = 0;
  int32_t messageCount = 0;
  int32_t focusedChildCount = 0;
};

// "0003 - [12/40] - (5)" when loaded, "- [-/-]" otherwise.
std::string MessagePanelText(const MessageCounts& counts);

// The size with its digits grouped in threes by "." and " bytes" after it.
std::string FileSizePanelText(uint64_t resultFileSize);

// The mark count padded with leading zeros to four digits.
std::string MarkPanelText(int32_t markCount);

}  // namespace viewlogic
