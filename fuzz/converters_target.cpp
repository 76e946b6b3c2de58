/*
 * Fuzz target that checks the ber text helpers and value converters against properties worked out
 * again here, one Check function per area. RunConvertersTarget first has TakeParameters consume up
 * to eight leading bytes into a Parameters value, then hex-encodes what is left and hands the raw
 * text, its hex form or the parameters to each check. That order matters, because TakeParameters
 * shortens the view it is given. The checks share no state, and any property that fails goes
 * through FUZZ_REQUIRE.
 */
#include "fuzz/converters_target.h"

#include "fuzz/fuzz_check.h"

#include "ber/hex_text.h"
#include "ber/tag_names.h"
#include "ber/value_converters.h"
#include "ber/value_render.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {
namespace {

// Small numbers drawn from the first bytes of the input.
struct Parameters {
  int groupLength = 0;  // -2..17
  int minLength = 0;    // -2..61
  int width = 0;        // -1..38
  char separator = '.';
  std::uint32_t value = 0;
};

// Bytes the input lacks stay zero, so an empty input gives groupLength -2, minLength -2, width -1,
// separator '.' and value 0.
Parameters TakeParameters(std::string_view& input) {
  static constexpr char kSeparators[] = {'.', ' ', ':', '-', '_', '|', '/', ','};
  Parameters p;
  std::uint8_t head[8] = {};
  const std::size_t taken = std::min(input.size(), sizeof head);
  std::copy_n(input.begin(), taken, head);
  input.remove_prefix(taken);
  // The offsets make zero and negative lengths reachable: head[0] of 0 gives groupLength -2, and 2
  // gives 0.
  p.groupLength = head[0] % 20 - 2;
  p.minLength = head[1] % 64 - 2;
  p.width = head[2] % 40 - 1;
  p.separator = kSeparators[head[3] % sizeof kSeparators];
  // Big-endian: bytes 01 02 03 04 give value 0x01020304.
  p.value = std::uint32_t{head[4]} << 24 | std::uint32_t{head[5]} << 16 | std::uint32_t{head[6]} << 8 | head[7];
  return p;
}

// Keeps empty parts, so "a..b" splits into "a", "", "b", and empty text gives one empty part; the
// last substr takes npos - start and is clamped to the rest of the text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

std::string Without(std::string_view text, char separator) {
  std::string out;
  for (char c : text)
    if (c != separator) out.push_back(c);
  return out;
}

bool IsDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsAlphanumeric(char c) {
  return IsDecimalDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// HexOnly must keep exactly the input's hex digits in order, and CleanHex with true must add one
// leading zero when their count is odd, so "abc" becomes "0abc"; the in-place forms must agree
// with both.
void CheckCleaning(std::string_view text) {
  const std::string hexOnly = ber::HexOnly(text);
  FUZZ_REQUIRE(std::all_of(hexOnly.begin(), hexOnly.end(), ber::IsHexDigit));
  FUZZ_REQUIRE(hexOnly.size() == static_cast<std::size_t>(std::count_if(text.begin(), text.end(), ber::IsHexDigit)));
  FUZZ_REQUIRE(ber::CleanHex(text, false) == hexOnly);

  const std::string even = ber::CleanHex(text, true);
  FUZZ_REQUIRE(even.size() % 2 == 0);
  FUZZ_REQUIRE(even == (hexOnly.size() % 2 != 0 ? "0" + hexOnly : hexOnly));
  std::string inPlace(text);
  ber::CleanHexInPlace(inPlace, true);
  FUZZ_REQUIRE(inPlace == even);
  inPlace.assign(text);
  ber::CleanHexInPlace(inPlace, false);
  FUZZ_REQUIRE(inPlace == hexOnly);

  FUZZ_REQUIRE(ber::IsHex(text) == (!text.empty() && hexOnly.size() == text.size()));
  // Only one direction is checked: accepted decimal text is an optional minus followed by digits
  // only.
  if (ber::IsDecimal(text)) {
    const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
    FUZZ_REQUIRE(std::all_of(digits.begin(), digits.end(), IsDecimalDigit));
  }

  const std::string stripped = ber::StripBlanks(text);
  FUZZ_REQUIRE(stripped == Without(text, ' '));
}

// padded is worked out here: minLength 5 and hex "abc" give "00abc", and groupLength 2 then
// expects "0.0a.bc". No separator is a hex digit, so removing separators recovers the digits
// exactly.
void CheckGrouping(std::string_view hex, const Parameters& p) {
  const std::size_t padTo = p.minLength > 0 ? static_cast<std::size_t>(p.minLength) : 0;
  const std::string padded = std::string(padTo > hex.size() ? padTo - hex.size() : 0, '0') + std::string(hex);
  const std::string grouped = ber::PadAndGroup(hex, p.minLength, p.groupLength, p.separator);
  FUZZ_REQUIRE(Without(grouped, p.separator) == padded);
  if (p.groupLength <= 0) {
    FUZZ_REQUIRE(grouped == padded);
  } else {
    // Groups aligned on the right: only the first may be short, none is empty.
    const auto group = static_cast<std::size_t>(p.groupLength);
    const std::vector<std::string_view> parts = Split(grouped, p.separator);
    for (std::size_t k = 0; k < parts.size(); ++k) {
      // Empty padded text leaves grouped empty, and Split then returns one empty part, which the
      // loop must not reject.
      if (padded.empty()) break;
      FUZZ_REQUIRE(!parts[k].empty());
      FUZZ_REQUIRE(k == 0 ? parts[k].size() <= group : parts[k].size() == group);
    }
  }
  // GroupRight must match PadAndGroup with no minimum length, except that empty hex gives an empty
  // string.
  FUZZ_REQUIRE(ber::GroupRight(hex, p.groupLength, p.separator) ==
               (hex.empty() ? std::string() : ber::PadAndGroup(hex, 0, p.groupLength, p.separator)));
  const std::string zeros = ber::PadZeros(hex, p.minLength);
  FUZZ_REQUIRE(zeros == (hex.empty() ? std::string() : padded));

  const std::string left = ber::GroupLeft(hex, p.groupLength, p.separator);
  FUZZ_REQUIRE(Without(left, p.separator) == hex);
  if (p.groupLength > 0 && !hex.empty()) {
    // Groups counted from the left: only the last may be short, none is empty.
    const auto group = static_cast<std::size_t>(p.groupLength);
    const std::vector<std::string_view> parts = Split(left, p.separator);
    for (std::size_t k = 0; k < parts.size(); ++k) {
      FUZZ_REQUIRE(!parts[k].empty());
      FUZZ_REQUIRE(k + 1 == parts.size() ? parts[k].size() <= group : parts[k].size() == group);
    }
  }
}

// ToBinary must give exactly max(width, 0) characters of 0 and 1. Reading them back gives the
// value's low width bits: value 0x1F5 with width 4 gives "0101", which is 5.
void CheckBinary(std::string_view text, const Parameters& p) {
  const std::string bits = ber::ToBinary(p.value, p.width);
  FUZZ_REQUIRE(bits.size() == static_cast<std::size_t>(std::max(p.width, 0)));
  FUZZ_REQUIRE(std::all_of(bits.begin(), bits.end(), [](char c) { return c == '0' || c == '1'; }));
  if (p.width >= 1 && p.width <= 32) {
    // Width 32 needs its own mask because shifting a 32-bit value by 32 is undefined.
    const std::uint32_t mask = p.width == 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << p.width) - 1;
    FUZZ_REQUIRE(ber::FromBinary(bits) == static_cast<std::int32_t>(p.value & mask));
  }
  // Any text at all: the digits right of the last non-digit count.
  const std::int32_t fromText = ber::FromBinary(text);
  const bool binary = std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '1'; });
  // At most 31 digits, so the parsed number is non-negative and fits int32 before ToBinary writes
  // it back at the same width.
  if (binary && text.size() <= 31)
    FUZZ_REQUIRE(ber::ToBinary(static_cast<std::uint32_t>(fromText), static_cast<int>(text.size())) == text);
}

// Escaped text may hold only alphanumerics and the characters &, # and ;, so every other character
// must be written as a reference. Unescaping drops characters below code 32.
void CheckEscaping(std::string_view text) {
  const std::string escaped = ber::EscapeChars(text);
  FUZZ_REQUIRE(std::all_of(escaped.begin(), escaped.end(),
                           [](char c) { return IsAlphanumeric(c) || c == '&' || c == '#' || c == ';'; }));
  std::string withoutControls;
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 32) withoutControls.push_back(c);
  FUZZ_REQUIRE(ber::UnescapeChars(escaped) == withoutControls);

  // The hexadecimal reference form of every character decodes to the text itself.
  std::string references;
  // 'A' becomes "&#x41;".
  for (char c : text) references += "&#x" + ber::BytesToHex(std::string_view(&c, 1)) + ";";
  FUZZ_REQUIRE(ber::UnescapeChars(references) == text);

  // Unescaping arbitrary text never makes it longer.
  FUZZ_REQUIRE(ber::UnescapeChars(text).size() <= text.size());
}

// Builds a well-formed content: unused is text[0] % 8, and the last byte's low bits are cleared,
// so with 3 unused bits 0xFF becomes 0xF8. The expected hex prefix is the content shifted right by
// the unused bits, followed by the significant bits in brackets.
void CheckBitString(std::string_view text) {
  if (text.size() < 2) return;
  // A first byte of 0..7 unused bits and a last byte with those bits clear always passes.
  const unsigned unused = static_cast<unsigned char>(text[0]) % 8;
  std::string content(text.substr(1));
  content.back() = static_cast<char>(static_cast<unsigned char>(content.back()) & (0xFFu << unused));
  const std::string digits = ber::BytesToHex(std::string(1, static_cast<char>(unused)) + content);
  const std::optional<std::string> value = ber::BitStringValue(digits);
  FUZZ_REQUIRE(value.has_value());

  std::string bits;
  for (char c : content) bits += ber::ToBinary(static_cast<unsigned char>(c), 8);
  bits.resize(bits.size() - unused);
  // Left-padding with the unused zeros brings the bit count back to a multiple of 8, so each
  // 8-character slice is one byte of the expected prefix.
  const std::string aligned = std::string(unused, '0') + bits;
  std::string expected;
  for (std::size_t i = 0; i < aligned.size(); i += 8) {
    expected += ber::BytesToHex(std::string(1, static_cast<char>(ber::FromBinary(aligned.substr(i, 8)))));
    expected += ' ';
  }
  expected += '[';
  FUZZ_REQUIRE(value->starts_with(expected));
  FUZZ_REQUIRE(value->ends_with("]"));
  const std::string_view grouped =
      std::string_view(*value).substr(expected.size(), value->size() - expected.size() - 1);
  FUZZ_REQUIRE(Without(grouped, '.') == bits);
}

// Fewer than two hex digits must give no value. Otherwise the value is a list of blank-terminated
// arcs, one more than the number of subidentifiers, because the first subidentifier yields two
// arcs.
void CheckObjectId(std::string_view hex) {
  const std::optional<std::string> arcs = ber::ObjectIdValue(hex);
  if (hex.size() < 2) {
    FUZZ_REQUIRE(!arcs.has_value());
    return;
  }
  FUZZ_REQUIRE(arcs.has_value() && arcs->ends_with(' '));
  // One subidentifier per byte with bit 8 clear, plus an unterminated one at the end.
  std::size_t subids = 0;
  bool open = false;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    // Only the high digit of each byte is read, for the continuation bit: for 2A 03 86, 2A and 03
    // end a subidentifier and 86 leaves one open, giving 3 subidentifiers and 4 arcs.
    open = (ber::HexDigitValue(hex[i]) & 0x8) != 0;
    if (!open) ++subids;
  }
  if (open) ++subids;
  const std::vector<std::string_view> parts = Split(std::string_view(*arcs).substr(0, arcs->size() - 1), ' ');
  FUZZ_REQUIRE(parts.size() == subids + 1);
  FUZZ_REQUIRE(parts[0] == "0" || parts[0] == "1" || parts[0] == "2");
  for (std::size_t k = 1; k < parts.size(); ++k)
    FUZZ_REQUIRE(parts[k] == "-1" ||
                 (!parts[k].empty() && std::all_of(parts[k].begin(), parts[k].end(), IsDecimalDigit)));
}

// Arcs taken from the input, encoded base 128, must come back unchanged.
void CheckObjectIdRoundTrip(std::string_view text) {
  std::vector<std::uint32_t> subids;
  // At most 16 subidentifiers, each from four input bytes; a trailing partial group is ignored.
  for (std::size_t i = 0; i + 4 <= text.size() && subids.size() < 16; i += 4) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) v = v << 8 | static_cast<unsigned char>(text[i + k]);
    // Spread over every encoded size, from one to five base-128 groups.
    subids.push_back((v & 0x7FFFFFFFu) >> (7 * (v % 5)));
  }
  if (subids.empty()) return;
  std::string bytes;
  for (std::uint32_t v : subids) {
    // Base-128 encoding with the most significant group first and bit 8 set on all groups but the
    // last: 300 becomes 82 2C.
    std::string groups(1, static_cast<char>(v & 0x7F));
    for (v >>= 7; v != 0; v >>= 7) groups.insert(groups.begin(), static_cast<char>(0x80 | (v & 0x7F)));
    bytes += groups;
  }
  const std::int64_t first = subids[0];
  // The first subidentifier yields two arcs: 85 gives "2 5", 41 gives "1 1" and 7 gives "0 7".
  const std::int64_t arc1 = first < 40 ? 0 : (first < 80 ? 1 : 2);
  std::string expected = std::to_string(arc1) + ' ' + std::to_string(first - 40 * arc1) + ' ';
  for (std::size_t k = 1; k < subids.size(); ++k) expected += std::to_string(subids[k]) + ' ';
  FUZZ_REQUIRE(ber::ObjectIdValue(ber::BytesToHex(bytes)) == expected);
}

// CharSetValue must drop NUL bytes and turn other control characters into '_'.
void CheckCharacters(std::string_view text, std::string_view hex) {
  std::string expected;
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code != 0) expected.push_back(code < 32 ? '_' : c);
  }
  FUZZ_REQUIRE(ber::CharSetValue(hex) == expected);

  // Times: the rest after the last piece always follows a blank at the end.
  for (const std::string& time : {ber::UtcTimeValue(hex), ber::GenTimeValue(hex)}) {
    FUZZ_REQUIRE(time.size() >= expected.size() + 1 && time.size() <= expected.size() + 7);
    FUZZ_REQUIRE(time.find(' ') != std::string::npos);
  }

  // Well-formed times made of the input's digits: YYYYMMDDhhmmss, two-digit year from index 2.
  std::string digits;
  // Fourteen digits, one per input byte modulo 10, filled with i % 10 past the input's end.
  for (std::size_t i = 0; i < 14; ++i)
    digits.push_back(static_cast<char>('0' + (i < text.size() ? static_cast<unsigned char>(text[i]) % 10 : i % 10)));
  const auto piece = [&](std::size_t from, std::size_t count) { return digits.substr(from, count); };
  const std::string date = piece(4, 2) + "/" + piece(6, 2) + " " + piece(8, 2) + ":" + piece(10, 2);
  const auto chars = [](const std::string& characters) { return ber::BytesToHex(characters); };

  // UTCTime keeps digits 2 to 13: "YYMMDDhhmmssZ" must render as "YY/MM/DD hh:mm:ss Z".
  FUZZ_REQUIRE(ber::UtcTimeValue(chars(piece(2, 12) + "Z")) == piece(2, 2) + "/" + date + ":" + piece(12, 2) + " Z");
  // Without seconds, a zone offset or designator follows the minutes directly.
  const std::string zone = std::string(1, "+-Zz"[digits[0] % 4]) + piece(10, 4);
  FUZZ_REQUIRE(ber::UtcTimeValue(chars(piece(2, 10) + zone)) == piece(2, 2) + "/" + date + " " + zone);
  FUZZ_REQUIRE(ber::GenTimeValue(chars(digits + ".5+0100")) ==
               piece(0, 4) + "/" + date + ":" + piece(12, 2) + " .5+0100");
}

// BooleanValue must accept exactly what IsHex accepts, giving "00" when the text starts with "00"
// and "01" otherwise. IntegerValue must accept blank-stripped hex and return it unchanged.
void CheckScalars(std::string_view text, std::string_view hex) {
  for (std::string_view s : {text, hex}) {
    const std::optional<std::string> flag = ber::BooleanValue(s);
    FUZZ_REQUIRE(flag.has_value() == ber::IsHex(s));
    if (flag) FUZZ_REQUIRE(*flag == (s.starts_with("00") ? "00" : "01"));

    const std::string stripped = ber::StripBlanks(s);
    const std::optional<std::string> digits = ber::IntegerValue(s);
    FUZZ_REQUIRE(digits.has_value() == ber::IsHex(stripped));
    if (digits) FUZZ_REQUIRE(*digits == stripped);
  }
  // Two's complement of one to four bytes, read through 64 bits.
  for (std::size_t size = 0; size <= std::min<std::size_t>(hex.size(), 10); ++size) {
    const std::string_view digits = hex.substr(0, size);
    const std::optional<std::int32_t> number = ber::IntegerNumber(digits);
    if (size == 0 || size > 8) {
      FUZZ_REQUIRE(!number.has_value());
      continue;
    }
    FUZZ_REQUIRE(number.has_value());
    std::int64_t value = 0;
    for (char c : digits) value = value * 16 + ber::HexDigitValue(c);
    const std::int64_t bits = 8 * static_cast<std::int64_t>((size + 1) / 2);
    if (value >= std::int64_t{1} << (bits - 1)) value -= std::int64_t{1} << bits;
    FUZZ_REQUIRE(*number == value);
  }
}

// Each universal number from 1 to 28 must have a name, and certain names must render in fixed ways
// on both the raw text and its hex form.
void CheckRendering(std::string_view text, std::string_view hex) {
  for (std::int32_t number = 1; number <= 28; ++number) {
    const std::string_view name = ber::UniversalTypeName(number);
    FUZZ_REQUIRE(!name.empty());
    for (std::string_view s : {text, hex}) {
      const std::optional<std::string> value = ber::RenderValue(name, s);
      if (name == "NULL") FUZZ_REQUIRE(value && value->empty());
      if (name == "OCTETSTRING" || name == "SEQUENCE" || name == "SET" || name == "RESERVED") FUZZ_REQUIRE(!value);
      if (name == "IA5_STRING" || name == "UTC_TIME")
        FUZZ_REQUIRE(value && value->starts_with(" (") && value->ends_with(")"));
      if (value && name == "INTEGER" && ber::IsHex(s) && s.size() <= 8)
        FUZZ_REQUIRE(*value == " (" + std::to_string(*ber::IntegerNumber(s)) + ")");
    }
  }
}

// AppendElementName must equal ClassName, TypeName and NumberName joined by underscores, for
// large, small, negative and 255 values.
void CheckNames(const Parameters& p) {
  const auto a = static_cast<std::int32_t>(p.value);
  const auto b = static_cast<std::int32_t>(p.value % 300);
  // Lies in -4..35, so negative element numbers are covered.
  const auto c = static_cast<std::int32_t>(p.value >> 8) % 40 - 4;
  for (std::int32_t tagClass : {a, b, c, std::int32_t{255}}) {
    for (std::int32_t type : {a, b % 3, std::int32_t{255}}) {
      std::string name;
      ber::AppendElementName(name, tagClass, type, c);
      FUZZ_REQUIRE(name == ber::ClassName(tagClass) + "_" + ber::TypeName(type) + "_" + ber::NumberName(tagClass, c));
    }
  }
}

}  // namespace

void RunConvertersTarget(std::string_view input) {
  const Parameters p = TakeParameters(input);
  const std::string hex = ber::BytesToHex(input);
  // Hex has two digits per byte and passes IsHex exactly when the input is not empty.
  FUZZ_REQUIRE(hex.size() == 2 * input.size() && ber::IsHex(hex) == !input.empty());

  CheckCleaning(input);
  CheckGrouping(hex, p);
  // The input's own hex digits can have an odd count, which the hex of whole bytes never has.
  CheckGrouping(ber::HexOnly(input), p);
  CheckBinary(input, p);
  CheckEscaping(input);
  CheckBitString(input);
  CheckObjectId(hex);
  CheckObjectIdRoundTrip(input);
  CheckCharacters(input, hex);
  CheckScalars(input, hex);
  CheckRendering(input, hex);
  CheckNames(p);

  // The converters on the text as typed must not fault, whatever it holds.
  (void)ber::BitStringValue(input);
  (void)ber::ObjectIdValue(input);
  (void)ber::CharSetValue(input);
  (void)ber::UtcTimeValue(input);
  (void)ber::GenTimeValue(input);
}

}  // namespace fuzz
