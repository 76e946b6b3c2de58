#pragma once
// The go-to dialog's rules without widgets: what its number field takes and where a
// number leads.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "result/navigation.h"

namespace viewlogic {

// The box of a go-to whose message a filter hides.
inline constexpr const char kMessageNotVisible[] = "Message is not visible !";

// Where a go-to leads.
struct GoToStep {
  // The message to select; none when there is nothing to go to.
  result::NodeId message = result::kNoNode;
  // Shown in an information box instead; empty for none.
  std::string information;
};

// A visible message is selected; a hidden one is reported; an unknown number does nothing.
GoToStep DecideGoTo(const result::GoToTarget& target);

// The number field takes digits only: "3.5" must not read as 35.
bool GoToFieldAccepts(std::string_view text);

// The number a typed text stands for: digits, below 1 becoming 1 and beyond the last
// message the last message; a minus sign before digits is a number below 1, so "-5"
// becomes 1 and never 5. None for any other text.
std::optional<std::int32_t> GoToFieldValue(std::string_view text, std::int32_t messageCount);

}  // namespace viewlogic
