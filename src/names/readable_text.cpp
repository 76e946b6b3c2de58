/*
 * Reads character-string contents as UTF-8: ContentsBytes turns the hex text into octets,
 * SequenceLength checks one sequence at a time, and the text is returned only when every octet
 * belongs to a well-formed sequence. ReadableStringOf adds the tag check in front, while
 * IsPrintableText separately rejects control characters in text already decoded.
 */
#include "names/readable_text.h"

#include "names/contents_bytes.h"

#include <array>

namespace names {
namespace {

constexpr std::array<std::int32_t, 10> kReadableTags = {7, 12, 18, 19, 20, 21, 22, 25, 26, 27};

// Length of the well-formed UTF-8 sequence at the start of bytes; 0 when there is none.
std::size_t SequenceLength(std::string_view bytes) {
  // The cast to unsigned char keeps comparisons against 0x80 and above correct where char is
  // signed.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  // Checked before any continuation byte is read, so a sequence cut off at the end is refused
  // rather than read past.
  if (bytes.size() < length) return 0;
  // The second byte's range is narrowed per lead byte: E0 80 80 fails because low is A0, and ED A0
  // 80 (a surrogate) fails because high is 9F.
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

}  // namespace

bool IsReadableStringTag(std::int32_t number) {
  for (std::int32_t tag : kReadableTags)
    if (tag == number) return true;
  return false;
}

std::optional<std::string> Utf8TextOfContents(std::string_view hex) {
  std::optional<std::string> text = ContentsBytes(hex);
  if (!text) return std::nullopt;
  // Stops at the first malformed sequence, so one bad octet anywhere makes the whole contents
  // unreadable.
  for (std::string_view rest = *text; !rest.empty();) {
    const std::size_t length = SequenceLength(rest);
    if (length == 0) return std::nullopt;
    rest.remove_prefix(length);
  }
  return text;
}

std::optional<std::string> ReadableStringOf(std::int32_t universalNumber, std::string_view hex) {
  if (!IsReadableStringTag(universalNumber)) return std::nullopt;
  return Utf8TextOfContents(hex);
}

bool IsPrintableText(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return false;
    // C1 controls U+0080..U+009F are C2 80..C2 9F.
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F) return false;
  }
  return true;
}

}  // namespace names
