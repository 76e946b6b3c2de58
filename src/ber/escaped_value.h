#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ber {

// Appends the readable value of a universal primitive item (RenderValue of its
// type name) escaped as AppendEscapedChars escapes it, without building the
// value first where that is cheap: integers, bit strings and character strings.
// Returns false, appending nothing, when the item has no value.
bool AppendEscapedValue(std::string& out, std::int32_t universalNumber, std::string_view data);

}  // namespace ber
