#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Character strings read as UTF-8 text, beside the document's own rendering of
// their octets one byte per character.
namespace names {

// Universal tag numbers whose octets are read as text: UTF8String (12, which the
// tag names call RESERVED) and the character strings the tag names list, with
// OBJECT_DESCRIPTOR, whose Description shows them as characters.
bool IsReadableStringTag(std::int32_t number);

// The content octets, given as hex text (blanks and line breaks allowed), as
// text when they are well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF. None for malformed UTF-8 or text that is not hex.
std::optional<std::string> Utf8TextOfContents(std::string_view hex);

// Utf8TextOfContents for the tags IsReadableStringTag accepts; none for any other tag.
std::optional<std::string> ReadableStringOf(std::int32_t universalNumber, std::string_view hex);

// True when text holds no control character (C0, DEL or C1).
bool IsPrintableText(std::string_view text);

}  // namespace names
