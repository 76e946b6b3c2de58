/*
 * Reads pugixml nodes with ASCII-only case folding and strict decimal parsing. Lookups by name
 * rely on callers passing names already in upper case, and AttributeNumber builds on ParseDecimal.
 */
#include "result/xml_text.h"

namespace result {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Names mostly repeat in the same spelling.
  if (a == b) return true;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

bool ContainsIgnoreCase(std::string_view text, std::string_view upperNeedle) {
  // Only text is upper-cased, so a lower-case letter in upperNeedle never matches; an empty needle
  // matches any text.
  if (upperNeedle.size() > text.size()) return false;
  for (std::size_t start = 0; start + upperNeedle.size() <= text.size(); ++start) {
    std::size_t i = 0;
    while (i < upperNeedle.size() && AsciiUpper(text[start + i]) == upperNeedle[i]) ++i;
    if (i == upperNeedle.size()) return true;
  }
  return false;
}

pugi::xml_node DocumentElementOf(pugi::xml_node node) {
  // Starts at the document root, so node may lie anywhere in the tree; non-element children such
  // as a declaration are passed over.
  for (pugi::xml_node child = node.root().first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element) return child;
  return {};
}

pugi::xml_node ChildNamedIgnoreCase(pugi::xml_node parent, std::string_view upperName) {
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element && NameIs(child, upperName)) return child;
  return {};
}

std::optional<std::int64_t> ParseDecimal(std::string_view text) {
  // The same texts as IsDecimal, read in one pass; values past 64 bits are not numbers.
  const bool negative = !text.empty() && text.front() == '-';
  // Both "" and a lone "-" are empty here and are rejected.
  if (negative) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // Nineteen digits cannot overflow 64 unsigned bits; longer texts are checked per digit.
  constexpr std::size_t kSafeDigits = 19;
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // With twenty digits, 18446744073709551615 still passes this check, while ...616 fails:
    // 1844674407370955161 exceeds (UINT64_MAX - 6) / 10.
    if (i >= kSafeDigits && value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  if (negative) {
    // One more than INT64_MAX is allowed, so "-9223372036854775808" gives INT64_MIN; the unsigned
    // subtraction wraps to its bit pattern.
    if (value > static_cast<std::uint64_t>(INT64_MAX) + 1) return std::nullopt;
    return static_cast<std::int64_t>(0 - value);
  }
  if (value > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

std::int64_t AttributeNumber(pugi::xml_node element, const char* name) {
  const pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) return 0;
  // A missing attribute and a malformed one both read as 0, the same as a written 0.
  return ParseDecimal(attribute.value()).value_or(0);
}

std::string_view NodeText(pugi::xml_node node) {
  if (IsTextNode(node) || *node.value() != '\0') return node.value();
  const pugi::xml_node first = node.first_child();
  if (IsTextNode(first)) return first.value();
  return {};
}

}  // namespace result
