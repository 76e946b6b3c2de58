/*
 * Small text rules of the data page: cleaned hex formatted into fixed lines, and two checks on the
 * raw text.
 */
#include "viewlogic/workbench/data_text.h"

#include <algorithm>

#include "ber/hex_text.h"

namespace viewlogic {

std::string FormatDataText(std::string_view text) {
  // 70 digits give lines of 32, 32 and 6, each followed by '\n'; an empty result from CleanHex
  // gives an empty string.
  constexpr size_t kLineLength = 32;
  const std::string hex = ber::CleanHex(text, false);
  std::string out;
  out.reserve(hex.size() + hex.size() / kLineLength + 1);
  for (size_t start = 0; start < hex.size(); start += kLineLength) {
    const size_t end = std::min(hex.size(), start + kLineLength);
    for (size_t i = start; i < end; ++i) {
      const char c = hex[i];
      out.push_back(c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    out.push_back('\n');
  }
  return out;
}

bool HasHexDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return ber::IsHexDigit(c); });
}

bool IsPduTooLong(std::string_view text, int32_t maxPduLength) {
  // Widening to int64_t keeps the doubling of a large int32_t from overflowing; the limit allows
  // two characters for each byte.
  return static_cast<int64_t>(text.size()) > 2 * static_cast<int64_t>(maxPduLength);
}

}  // namespace viewlogic
