#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <pugixml.hpp>

// Small readers over pugixml nodes shared by the loader, the accessors and the
// lookups. Letter case is folded for ASCII letters only: every name the decoder
// writes is ASCII.
namespace result {

// Upper case of an ASCII letter; any other byte unchanged.
inline char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// True when both texts are equal without regard to ASCII letter case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// True when the upper-cased text contains upperNeedle (given in upper case).
bool ContainsIgnoreCase(std::string_view text, std::string_view upperNeedle);

// True for a node that holds character data (text or CDATA).
inline bool IsTextNode(pugi::xml_node node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// True for an element that starts with text: parsed with parse_embed_pcdata,
// that text is the element's own value rather than a child node.
inline bool StartsWithText(pugi::xml_node element) {
  return *element.value() != '\0' || IsTextNode(element.first_child());
}

// True when the node's name, upper-cased, equals upperName.
inline bool NameIs(pugi::xml_node node, std::string_view upperName) {
  return EqualsIgnoreCase(node.name(), upperName);
}

// The root element of the document the node belongs to.
pugi::xml_node DocumentElementOf(pugi::xml_node node);

// First child element whose name, upper-cased, equals upperName.
pugi::xml_node ChildNamedIgnoreCase(pugi::xml_node parent, std::string_view upperName);

// The value of a decimal integer text (optional '-', digits only) that fits 64 bits.
std::optional<std::int64_t> ParseDecimal(std::string_view text);

// The attribute as a decimal integer; 0 when missing or not decimal.
std::int64_t AttributeNumber(pugi::xml_node element, const char* name);

// Text of an element: the value of its first child node when that is character
// data, else empty. For a text node its own value.
std::string_view NodeText(pugi::xml_node node);

}  // namespace result
