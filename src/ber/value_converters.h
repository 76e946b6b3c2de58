#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Converters from the content octets of one value, as hex text, to readable
// text. A converter that rejects its input returns no value.
namespace ber {

// "01" when the first byte is not 00, "00" when it is; fails unless hex.
std::optional<std::string> BooleanValue(std::string_view hex);

// The blank-free hex text; fails unless that is hex. Its number: IntegerNumber.
std::optional<std::string> IntegerValue(std::string_view hex);

// Two's-complement value of one to four content bytes; none for other sizes or non-hex.
std::optional<std::int32_t> IntegerNumber(std::string_view hex);

// Re-aligned bytes in upper-case hex, each followed by a blank, then the bits
// in brackets grouped by four, e.g. "14 BE [1010.0101.1111.0]".
std::optional<std::string> BitStringValue(std::string_view hex);

// Arcs in decimal, each followed by one blank; -1 for an unterminated or
// oversized subidentifier. Fails on empty input.
std::optional<std::string> ObjectIdValue(std::string_view hex);

// Characters of the octets: 00 dropped, 01..1F as '_', others as the 8-bit character.
std::string CharSetValue(std::string_view hex);

// "YY/MM/DD hh:mm:ss " followed by the rest (zone, fraction); pieces that do not fit are skipped.
std::string UtcTimeValue(std::string_view hex);

// As UtcTimeValue with a four-digit year.
std::string GenTimeValue(std::string_view hex);

}  // namespace ber
