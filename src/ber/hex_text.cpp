/*
 * Text helpers for hex and digit strings: recognising hex and decimal, stripping non-hex
 * characters, zero padding and grouping, and binary conversion. Also holds the document's
 * character escaping and its reverse. AppendEscapedChars passes each character through
 * EscapeBuffer, and UnescapeChars reads decimal or hex references back into bytes. Most helpers
 * return a new string; CleanHexInPlace and the Append functions write into the caller's.
 */
#include "ber/hex_text.h"

#include "ber/escape_buffer.h"

#include <algorithm>

namespace ber {

// Empty text is not hex, so callers needing at least one digit can rely on this check alone.
bool IsHex(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsHexDigit);
}

// One leading minus is allowed; empty text is not decimal.
bool IsDecimal(std::string_view text) {
  if (text.empty()) return false;
  if (text.front() == '-') text.remove_prefix(1);
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string HexOnly(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (IsHexDigit(c)) out.push_back(c);
  return out;
}

std::string CleanHex(std::string_view text, bool makeEven) {
  std::string out;
  out.reserve(text.size() + 1);
  if (makeEven) {
    // Count first so an odd result gets its leading zero without a shift.
    const auto digits = std::count_if(text.begin(), text.end(), IsHexDigit);
    // An odd count gets a leading zero: "ABC" becomes "0ABC".
    if (digits % 2 != 0) out.push_back('0');
  }
  for (char c : text)
    if (IsHexDigit(c)) out.push_back(c);
  return out;
}

void CleanHexInPlace(std::string& text, bool makeEven) {
  // Text that is clean already (from a file of raw bytes, say) is only read, never moved.
  const auto firstOther = std::find_if_not(text.begin(), text.end(), IsHexDigit);
  // The removal starts at the first non-hex character, because everything before it already stands
  // in place.
  const auto end = std::remove_if(firstOther, text.end(), [](char c) { return !IsHexDigit(c); });
  text.erase(end, text.end());
  // " 0a 1" becomes "0a1" and then "00a1".
  if (makeEven && text.size() % 2 != 0) text.insert(text.begin(), '0');
}

std::string StripBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

// Pads with leading zeros to minLength, then groups from the right so that a short group falls at
// the front. "12345" with groups of 2 and ':' gives "1:23:45".
std::string PadAndGroup(std::string_view text, int minLength, int groupLength, char separator) {
  std::string padded;
  if (minLength > 0 && text.size() < static_cast<std::size_t>(minLength))
    padded.assign(static_cast<std::size_t>(minLength) - text.size(), '0');
  padded.append(text);
  if (groupLength <= 0) return padded;

  const std::size_t length = padded.size();
  const auto group = static_cast<std::size_t>(groupLength);
  if (group >= length) return padded;

  std::string out;
  out.reserve(length + length / group + 1);
  const std::size_t lead = length % group;
  out.append(padded, 0, lead);
  for (std::size_t i = lead; i < length; i += group) {
    // When the length divides evenly, `out` is still empty here, so no separator goes in front of
    // the first group.
    if (!out.empty()) out.push_back(separator);
    out.append(padded, i, group);
  }
  return out;
}

std::string GroupRight(std::string_view text, int groupLength, char separator) {
  if (text.empty()) return {};
  return PadAndGroup(text, 0, groupLength, separator);
}

// Empty text stays empty rather than turning into zeros.
std::string PadZeros(std::string_view text, int width) {
  if (text.empty()) return {};
  return PadAndGroup(text, width, 0, ' ');
}

// Groups from the left, so a short group falls at the end: "12345" with 2 and ' ' gives "12 34 5".
std::string GroupLeft(std::string_view text, int groupLength, char separator) {
  if (groupLength <= 0 || text.size() <= static_cast<std::size_t>(groupLength)) return std::string(text);
  const auto group = static_cast<std::size_t>(groupLength);
  std::string out;
  out.reserve(text.size() + text.size() / group);
  for (std::size_t i = 0; i < text.size(); i += group) {
    if (i != 0) out.push_back(separator);
    out.append(text.substr(i, group));
  }
  return out;
}

// Writes the low `width` bits, most significant first, and bits beyond 32 stay '0'. ToBinary(5, 4)
// is "0101".
std::string ToBinary(std::uint32_t value, int width) {
  if (width <= 0) return {};
  std::string out(static_cast<std::size_t>(width), '0');
  for (int bit = 0; bit < width && bit < 32; ++bit)
    if ((value >> bit) & 1u) out[static_cast<std::size_t>(width - 1 - bit)] = '1';
  return out;
}

// Reads from the last character back and stops at the first non-digit, so "x101" gives 5.
// Positions at 32 and beyond add nothing.
std::int32_t FromBinary(std::string_view bits) {
  // Unsigned arithmetic wraps like the signed 32-bit sum would, without undefined behaviour.
  std::uint32_t sum = 0;
  std::size_t power = 0;
  for (auto it = bits.rbegin(); it != bits.rend(); ++it, ++power) {
    const char c = *it;
    if (c < '0' || c > '9') break;
    if (power < 32) sum += static_cast<std::uint32_t>(c - '0') << power;
  }
  return static_cast<std::int32_t>(sum);
}

void AppendEscapedChars(std::string& out, std::string_view text) {
  EscapeBuffer buffer(out);
  for (char c : text) buffer.Char(static_cast<unsigned char>(c));
  buffer.Flush();
}

std::string EscapeChars(std::string_view text) {
  std::string out;
  AppendEscapedChars(out, text);
  return out;
}

// Reads references of the form "&#" followed by decimal digits, or by 'x' and hex digits, up to
// ';'. At the first one that does not parse it returns what was read so far. Only a code's low
// byte is kept, so "&#321;" gives 'A'.
std::string UnescapeChars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '&') {
      out.push_back(text[i++]);
      continue;
    }
    // The two characters after the ampersand are skipped without being checked.
    i = std::min(i + 2, text.size());  // the ampersand and the number sign
    const bool hex = i < text.size() && text[i] == 'x';
    if (hex) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ';') {
      const char c = text[i];
      const bool digit = (c >= '0' && c <= '9') || (hex && IsHexDigit(c));
      if (!digit) return out;
      ++i;
    }
    const std::string_view digits = text.substr(start, i - start);
    // Rejects an empty number such as "&#;".
    if (!(hex ? IsHex(digits) : IsDecimal(digits))) return out;
    std::uint32_t code = 0;
    // HexDigitValue also serves decimal digits, since '0' to '9' have the same values in both
    // bases.
    for (char c : digits) code = code * (hex ? 16u : 10u) + HexDigitValue(c);
    out.push_back(static_cast<char>(code & 0xFFu));
    if (i < text.size()) ++i;  // the semicolon
  }
  return out;
}

std::string BytesToHex(std::string_view bytes) {
  std::string out;
  AppendBytesAsHex(out, bytes);
  return out;
}

void AppendBytesAsHex(std::string& out, std::string_view bytes) {
  // Uppercase digits, two per byte, written into space that is sized once up front: byte 0x3F
  // becomes "3F".
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const std::size_t start = out.size();
  out.resize(start + bytes.size() * 2);
  char* to = out.data() + start;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    *to++ = kDigits[b >> 4];
    *to++ = kDigits[b & 0x0F];
  }
}

}  // namespace ber
