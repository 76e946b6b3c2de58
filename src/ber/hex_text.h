#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Free functions over hex text: two hex digit characters per byte, high nibble
// first, letter case kept as given. None of them allocates more than its result.
namespace ber {

// True for a hex digit of either case.
inline bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Value 0..15 of a hex digit; 0 for any other character.
inline unsigned HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  return 0;
}

// True when the text is non-empty and holds hex digits only.
bool IsHex(std::string_view text);

// True when the text is non-empty, all decimal digits, with an optional leading '-'.
bool IsDecimal(std::string_view text);

// The text with every character that is not a hex digit removed.
std::string HexOnly(std::string_view text);

// HexOnly; with makeEven, a non-empty odd result gets a leading '0'.
std::string CleanHex(std::string_view text, bool makeEven);

// CleanHex in place, for callers that own a large input and want no second copy.
void CleanHexInPlace(std::string& text, bool makeEven);

// The text with every blank (character 32) removed.
std::string StripBlanks(std::string_view text);

// Pads with leading '0' to minLength, then groups from the right with the separator.
std::string PadAndGroup(std::string_view text, int minLength, int groupLength, char separator);

// Groups aligned on the right-hand end; empty in, empty out.
std::string GroupRight(std::string_view text, int groupLength, char separator);

// Leading zeros up to width characters; empty in, empty out.
std::string PadZeros(std::string_view text, int width);

// A separator after every groupLength characters from the left, never at the end.
std::string GroupLeft(std::string_view text, int groupLength, char separator);

// Exactly width binary digits: bit width-1 down to bit 0 of value.
std::string ToBinary(std::uint32_t value, int width);

// Value of a binary text, last character is bit 0; a non-digit stops the
// conversion and the digits to its right count. Held in signed 32 bits.
std::int32_t FromBinary(std::string_view bits);

// Makes text safe inside a double-quoted XML attribute: letters and digits
// stay, control characters go, everything else becomes &#n;.
std::string EscapeChars(std::string_view text);

// EscapeChars appended to `out`, without a temporary.
void AppendEscapedChars(std::string& out, std::string_view text);

// Decodes &#n; and &#xh; references; stops at the first malformed one.
std::string UnescapeChars(std::string_view text);

// Upper-case hex text of raw bytes.
std::string BytesToHex(std::string_view bytes);

// BytesToHex appended to `out`, without a temporary.
void AppendBytesAsHex(std::string& out, std::string_view bytes);

}  // namespace ber
