/*
 * Turns a go-to target into a dialog step and typed text into a message number.
 */
#include "viewlogic/result/goto_rules.h"

#include <algorithm>

namespace viewlogic {

GoToStep DecideGoTo(const result::GoToTarget& target) {
  GoToStep step;
  // Unknown number: the default step, with kNoNode and no information.
  if (target.message == result::kNoNode) return step;
  if (target.hidden) {
    step.information = kMessageNotVisible;
    return step;
  }
  step.message = target.message;
  return step;
}

bool GoToFieldAccepts(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::int32_t> GoToFieldValue(std::string_view text, std::int32_t messageCount) {
  // A lone "-" is not accepted; "-" followed by digits always gives 1.
  if (text.size() > 1 && text.front() == '-' && GoToFieldAccepts(text.substr(1))) return 1;
  if (!GoToFieldAccepts(text)) return std::nullopt;
  // A message count of 0 or less still leaves 1 as the top.
  const std::int32_t top = std::max(messageCount, 1);
  // Leading zeros say nothing; more digits than the top has are beyond it.
  const std::size_t first = std::min(text.find_first_not_of('0'), text.size());
  const std::string_view digits = text.substr(first);
  // More than ten significant digits exceed the 32-bit range and go to the top; ten or fewer fit
  // in 64 bits for the clamp, so "0042" with 30 messages gives 30 and "000" gives 1.
  if (digits.size() > 10) return top;
  std::int64_t value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 1, top));
}

}  // namespace viewlogic
