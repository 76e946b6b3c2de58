/*
 * Holds the result status bar's panel layout and formats the texts of its three value panels.
 */
#include "viewlogic/result/status_bar_texts.h"

#include "ber/hex_text.h"

namespace viewlogic {

// Captioned panels alternate with sunken value panels at indices 1, 3 and 5, as ResultStatusValue
// numbers them; the last panel has neither.
const std::array<ResultStatusPanel, kResultStatusPanelCount> kResultStatusPanels{{
    {"Msg", 25, false},
    {nullptr, 150, true},
    {"Result", 40, false},
    {nullptr, 140, true},
    {"Mark", 35, false},
    {nullptr, 35, true},
    {nullptr, 50, false},
}};

std::string MessagePanelText(const MessageCounts& counts) {
  if (!counts.loaded) return "- [-/-]";
  return ber::PadZeros(std::to_string(counts.currentMessageNo), 4) + " - [" +
         std::to_string(counts.visibleMessageCount) + "/" + std::to_string(counts.messageCount) + "] - (" +
         std::to_string(counts.focusedChildCount) + ")";
}

std::string FileSizePanelText(uint64_t resultFileSize) {
  // E.g. 1234567 gives "1.234.567 bytes".
  return ber::GroupRight(std::to_string(resultFileSize), 3, '.') + " bytes";
}

std::string MarkPanelText(int32_t markCount) {
  return ber::PadZeros(std::to_string(markCount), 4);
}

}  // namespace viewlogic
