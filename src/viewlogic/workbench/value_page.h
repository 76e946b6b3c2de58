#pragma once
// What the value page of the input frame shows for a typed value.
#include <string>
#include <string_view>

namespace viewlogic {

// The radio buttons of the value page, in their order.
enum class ValueConverter { Boolean, Integer, BitString, ObjectId, CharSet, UtcTime, GenTime };

// The output text for `inputText` as typed (cleaned here to an even count of hex digits).
std::string ValuePageOutput(ValueConverter converter, std::string_view inputText);

// Two's-complement value of big-endian content octets of any length, in decimal.
std::string SignedDecimal(std::string_view hexDigits);

}  // namespace viewlogic
