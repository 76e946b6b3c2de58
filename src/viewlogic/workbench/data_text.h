#pragma once
// Rules of the data-stream page that do not need a widget.
#include <cstdint>
#include <string>
#include <string_view>

namespace viewlogic {

// The Format command: hex digits only, upper case, 32 to a line, each line ended by "\n".
std::string FormatDataText(std::string_view text);

// The Grid-Mode button is enabled only while the text holds a hex digit.
bool HasHexDigit(std::string_view text);

// Every character counts, blanks and line breaks included.
bool IsPduTooLong(std::string_view text, int32_t maxPduLength);

}  // namespace viewlogic
