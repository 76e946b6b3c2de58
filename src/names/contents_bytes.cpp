/*
 * Turns a node's hex text into raw bytes, two digits per byte with the high nibble first, skipping
 * blanks, tabs and line breaks.
 */
#include "names/contents_bytes.h"

#include "ber/hex_text.h"

namespace names {

std::optional<std::string> ContentsBytes(std::string_view hex) {
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  int high = -1;
  for (char c : hex) {
    if (c == ' ' || c == '\r' || c == '\n' || c == '\t') continue;
    if (!ber::IsHexDigit(c)) return std::nullopt;
    const int digit = static_cast<int>(ber::HexDigitValue(c));
    if (high < 0) {
      high = digit;
    } else {
      // For example, "3 f" holds 3 as high, then 15 comes in and the byte is 0x3F.
      bytes.push_back(static_cast<char>(high << 4 | digit));
      high = -1;
    }
  }
  if (high >= 0) return std::nullopt;
  return bytes;
}

}  // namespace names
