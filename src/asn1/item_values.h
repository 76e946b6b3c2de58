#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "asn1/type.h"

// Values of primitive contents given as hex digits (blanks allowed), as the matcher names them.
namespace asn1 {

// The contents octets; none when a character is neither a hex digit nor a blank or a
// digit is left over.
std::optional<std::string> HexBytes(std::string_view hex);

// A two's complement INTEGER or ENUMERATED of one to eight octets; none otherwise.
std::optional<std::int64_t> IntegerValue(std::string_view hex);

// The dotted form of OBJECT IDENTIFIER contents; none when they are malformed.
std::optional<std::string> DottedOid(std::string_view hex);

// The names of the named bits that are set in BIT STRING contents, joined by ", ".
std::string SetBitNames(std::string_view hex, const std::vector<NamedNumber>& bits);

}  // namespace asn1
