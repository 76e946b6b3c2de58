/*
 * Renders a universal primitive item's value as escaped attribute text, collecting it in an
 * EscapeBuffer over the output string. AppendEscapedValue picks the renderer by universal number.
 * Character strings, hex integers, hex bit strings and the two time types are built here, and
 * every other type goes through RenderValue and AppendEscapedChars. Each renderer wraps its text
 * in an escaped space and parentheses. The integer and bit string renderers refuse bad input
 * before writing anything, so a refusal appends nothing.
 */
#include "ber/escaped_value.h"

#include "ber/escape_buffer.h"
#include "ber/hex_text.h"
#include "ber/tag_names.h"
#include "ber/value_converters.h"
#include "ber/value_render.h"

#include <charconv>

namespace ber {
namespace {

constexpr std::string_view kOpen = "&#32;&#40;";  // " ("
constexpr std::string_view kClose = "&#41;";      // ")"
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Byte `index` of hex text at two digits per byte: index 1 reads digits 2 and 3.
unsigned ByteAt(std::string_view hex, std::size_t index) {
  return HexDigitValue(hex[2 * index]) << 4 | HexDigitValue(hex[2 * index + 1]);
}

// Each digit goes through Char, which keeps digits as they are and turns a minus sign into a
// reference.
void Decimal(EscapeBuffer& buffer, std::int64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  for (const char* c = digits; c != result.ptr; ++c) buffer.Char(static_cast<unsigned char>(*c));
}

// Hex digits only (the scanner's data always is): RenderInteger's text.
bool Integer(EscapeBuffer& buffer, std::string_view hex) {
  // Over 8 digits exceeds 32 bits, so only the size is shown: 10 digits (5 bytes) give "(40 bit
  // integer)".
  if (hex.size() > 8) {
    buffer.Text("&#40;");
    Decimal(buffer, static_cast<std::int64_t>(hex.size() / 2 * 8));
    buffer.Text("&#32;bit&#32;integer&#41;");
    return true;
  }
  // A failed conversion makes the whole value absent; nothing has been written at this point.
  const std::optional<std::int32_t> number = IntegerNumber(hex);
  if (!number) return false;
  buffer.Text(kOpen);
  Decimal(buffer, *number);
  buffer.Text(kClose);
  return true;
}

// Hex digits only: BitStringValue in parentheses. The hex part is the
// significant bits right-aligned in whole bytes; the bits follow in groups of four.
bool BitString(EscapeBuffer& buffer, std::string_view hex) {
  // Needs the unused-bits byte plus at least one content byte, an unused count of 0 to 7, and a
  // last byte no greater than (0xFF << unused) & 0xFF, which for 3 unused bits is 0xF8.
  if (hex.size() < 4 || hex.size() % 2 != 0) return false;
  const std::size_t count = hex.size() / 2 - 1;  // content bytes after the unused-bits count
  const unsigned unused = ByteAt(hex, 0);
  if (unused > 7 || ByteAt(hex, count) > ((0xFFu << unused) & 0xFFu)) return false;
  buffer.Text(kOpen);
  unsigned previous = 0;
  for (std::size_t k = 1; k <= count; ++k) {
    const unsigned current = ByteAt(hex, k);
    // Shifts the content right by the unused count, taking high bits from the previous byte. With
    // 4 unused bits and bytes AB CD, the first pair is 0x00AB >> 4 = 0A and the second is (0xABCD
    // >> 4) & 0xFF = BC.
    const unsigned aligned = ((previous << 8 | current) >> unused) & 0xFFu;
    buffer.Plain(kHexDigits[aligned >> 4]);
    buffer.Plain(kHexDigits[aligned & 0x0F]);
    buffer.Text("&#32;");
    previous = current;
  }
  buffer.Text("&#91;");
  // Lists bits from the first byte's top bit, leaving out the last byte's unused low bits. A
  // separator goes before every fourth bit except the very first, so 12 significant bits give
  // three groups of four.
  for (std::size_t k = 1; k <= count; ++k) {
    const unsigned byte = ByteAt(hex, k);
    const unsigned bits = k == count ? 8 - unused : 8;
    for (unsigned b = 0; b < bits; ++b) {
      if ((k > 1 || b > 0) && b % 4 == 0) buffer.Text("&#46;");
      buffer.Plain((byte >> (7 - b)) & 1u ? '1' : '0');
    }
  }
  buffer.Text("&#93;");
  buffer.Text(kClose);
  return true;
}

// CharSetValue in parentheses.
void CharacterString(EscapeBuffer& buffer, std::string_view hex) {
  buffer.Text(kOpen);
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    const unsigned code = HexDigitValue(hex[i]) << 4 | HexDigitValue(hex[i + 1]);
    // Zero bytes are dropped and other control codes become an underscore before escaping; an odd
    // trailing digit is ignored.
    if (code != 0) buffer.Char(code < 32 ? static_cast<unsigned char>('_') : static_cast<unsigned char>(code));
  }
  buffer.Text(kClose);
}

// Longest time, in content bytes, put together on the stack; longer ones are rare
// enough to take the general path.
constexpr std::size_t kTimeBytes = 64;

// TimeValue in parentheses: the characters of the octets with the separators
// put in where the pieces fit.
void Time(EscapeBuffer& buffer, std::string_view hex, std::size_t yearDigits) {
  // The caller allows at most 2 * kTimeBytes digits, so no more than kTimeBytes characters land in
  // this array.
  char chars[kTimeBytes];
  std::size_t size = 0;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    const unsigned code = HexDigitValue(hex[i]) << 4 | HexDigitValue(hex[i + 1]);
    if (code != 0) chars[size++] = code < 32 ? '_' : static_cast<char>(code);
  }
  std::string_view rest(chars, size);
  const auto escaped = [&](std::string_view text) {
    for (char c : text) buffer.Char(static_cast<unsigned char>(c));
  };
  // Writes the next `count` characters and their separator only when that many remain; otherwise
  // nothing is taken and the characters are left for the trailing text.
  const auto take = [&](std::size_t count, std::string_view suffix) {
    if (rest.size() < count) return;
    escaped(rest.substr(0, count));
    buffer.Text(suffix);
    rest.remove_prefix(count);
  };
  buffer.Text(kOpen);
  take(yearDigits, "&#47;");
  take(2, "&#47;");
  take(2, "&#32;");
  take(2, "&#58;");
  take(2, "");
  // Seconds are taken only when the text after the minutes does not start with a zone marker.
  // "240101123045Z" gives "(24/01/01 12:30:45 Z)", while "2401011230+0100" stops after the minutes
  // and leaves "+0100" for the tail.
  if (rest.size() >= 2 && rest[0] != 'Z' && rest[0] != 'z' && rest[0] != '+' && rest[0] != '-') {
    buffer.Text("&#58;");
    take(2, "");
  }
  buffer.Text("&#32;");
  escaped(rest);
  buffer.Text(kClose);
}

// The universal types RenderValue gives a value for.
bool HasValue(std::int32_t number) {
  return (number >= 1 && number <= 3) || (number >= 5 && number <= 7) || (number >= 18 && number <= 27);
}

bool IsCharacterString(std::int32_t number) {
  switch (number) {
    case 7:   // OBJECT_DESCRIPTOR
    case 18:  // NUMERIC_STRING
    case 19:  // PRINTABLE_STRING
    case 20:  // TELETEX_STRING
    case 21:  // VIDEOTEX_STRING
    case 22:  // IA5_STRING
    case 25:  // GRAPHIC_STRING
    case 26:  // VISIBLE_STRING
    case 27:  // GENERAL_STRING
      return true;
    default:
      return false;
  }
}

}  // namespace

bool AppendEscapedValue(std::string& out, std::int32_t universalNumber, std::string_view data) {
  // Returns before any buffer exists, so a type without a value appends nothing.
  if (!HasValue(universalNumber)) return false;
  EscapeBuffer buffer(out);
  bool rendered = true;
  if (IsCharacterString(universalNumber)) {
    CharacterString(buffer, data);
  } else if (universalNumber == 2 && IsHex(data)) {
    rendered = Integer(buffer, data);
  } else if (universalNumber == 3 && IsHex(data)) {
    rendered = BitString(buffer, data);
  } else if ((universalNumber == 23 || universalNumber == 24) && data.size() <= 2 * kTimeBytes) {
    Time(buffer, data, universalNumber == 23 ? 2 : 4);
  } else {
    // The general path escapes RenderValue's text straight into `out`. The buffer holds nothing
    // yet, so returning without its Flush loses nothing.
    const std::string_view typeName = UniversalTypeName(universalNumber);
    if (typeName.empty()) return false;
    const std::optional<std::string> value = RenderValue(typeName, data);
    if (!value) return false;
    AppendEscapedChars(out, *value);
    return true;
  }
  if (rendered) buffer.Flush();
  return rendered;
}

}  // namespace ber
