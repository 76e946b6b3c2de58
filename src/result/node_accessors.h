#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

// Per-element texts and numbers, computed from the element each time they are
// asked for. Texts are UTF-8, as pugixml hands them over.
namespace result {

// Kind of element: a TLV item carries lenpos, a field element does not.
enum class ElementKind { Tlv = 1, Field = 2 };

// The pos attribute text; empty when there is none.
std::string_view PosText(pugi::xml_node element);

// Integer part of pos (the text before the point); none when pos is missing,
// has no point, or the part before it is not a 32-bit decimal integer.
std::optional<std::int32_t> BytePos(pugi::xml_node element);

// BytePos of a pos text.
std::optional<std::int32_t> ParseBytePos(std::string_view pos);

// The digit after the point of pos; none when there is no digit there.
std::optional<int> BitOffset(pugi::xml_node element);

// lenpos - BytePos; 0 when lenpos is missing or BytePos cannot be read.
std::int64_t HeaderLength(pugi::xml_node element);

// datpos - lenpos, each 0 when missing or not decimal.
std::int64_t LengthFieldSize(pugi::xml_node element);

// datlen; 0 when missing or not decimal. Counts bits for a field element.
std::int64_t DataLength(pugi::xml_node element);

// HeaderLength + LengthFieldSize + DataLength.
std::int64_t TotalLength(pugi::xml_node element);

// Tlv when the element has lenpos; Field otherwise and for no element.
ElementKind NodeKind(pugi::xml_node element);

// Text of the first child node when that is character data; else a single blank.
std::string_view ValueText(pugi::xml_node element);

// The element name, "NULL" for the decoder's dummy tag; empty for no element.
std::string_view DisplayName(pugi::xml_node element);

// The dr attribute with character references decoded; a single blank without dr.
std::string DescriptionText(pugi::xml_node element);

// True when the element shows as a leaf with a value: its first child is text.
bool HasValueText(pugi::xml_node element);

// True when the element has children and its first child is an element.
bool IsConstructed(pugi::xml_node element);

// Decodes &amp; &lt; &gt; &quot; and decimal &#n; references. An ampersand
// that starts none of them is kept as it is, so the text stays readable.
std::string DecodeCharacterReferences(std::string_view text);

// DecodeCharacterReferences appended to out.
void AppendDecodedReferences(std::string_view text, std::string& out);

// Each pair of hex digits as the character with that code (U+0000..U+00FF, in
// UTF-8). Characters that are not hex digits are skipped; an odd last digit is ignored.
std::string HexToText(std::string_view hex);

// HexToText with every code below 32 shown as the character 127.
std::string HexToAscii(std::string_view hex);

}  // namespace result
