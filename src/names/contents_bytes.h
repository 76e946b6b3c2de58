#pragma once
// The bytes of a node's contents as the document holds them: hex digits, with blanks
// and line breaks between them allowed.
#include <optional>
#include <string>
#include <string_view>

namespace names {

// None when a character is neither a hex digit nor white space, or a digit is left over.
std::optional<std::string> ContentsBytes(std::string_view hex);

}  // namespace names
