/*
 * Derives the text a user reads for a result element: the dotted form and registered names of an
 * OBJECT_ID leaf, or the text of a universal string leaf. PrimitiveTypeName is checked first on
 * every path, so only leaves named UNIVERSAL_PRIMITIVE_ that carry value text produce anything.
 * ElementDottedOid feeds both the tip and the cell. ElementNameTip tries the identifier before the
 * readable text, and it cuts long text to kMaxTipBytes.
 */
#include "names/node_names.h"

#include "ber/tag_names.h"
#include "names/readable_text.h"
#include "result/node_accessors.h"

#include <charconv>
#include <string_view>

namespace names {
namespace {

constexpr std::string_view kUniversalPrimitive = "UNIVERSAL_PRIMITIVE_";
constexpr std::string_view kReserved = "RESERVED";

// The type part of a universal primitive leaf's name; empty for any other element.
std::string_view PrimitiveTypeName(pugi::xml_node element) {
  if (!result::HasValueText(element)) return {};
  const std::string_view name = element.name();
  if (!name.starts_with(kUniversalPrimitive)) return {};
  return name.substr(kUniversalPrimitive.size());
}

// The universal tag number a type name stands for; none for RESERVED and unknown names.
std::optional<std::int32_t> UniversalNumber(std::string_view typeName) {
  if (typeName.empty() || typeName == kReserved) return std::nullopt;
  // A name listed by UniversalTypeName for 1 through 28 maps to that number before any numeric
  // reading is tried.
  for (std::int32_t number = 1; number <= 28; ++number)
    if (ber::UniversalTypeName(number) == typeName) return number;
  // Otherwise the whole name must parse as a decimal number, so UNIVERSAL_PRIMITIVE_30 gives 30,
  // while trailing text after the digits gives none.
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(typeName.data(), typeName.data() + typeName.size(), number);
  if (error != std::errc() || end != typeName.data() + typeName.size()) return std::nullopt;
  return number;
}

// Cuts text to at most limit bytes without splitting a UTF-8 sequence.
std::string CutText(std::string text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  // The three-byte UTF-8 ellipsis is added after the cut, so the result can run up to three bytes
  // past limit.
  text += "\xE2\x80\xA6";
  return text;
}

}  // namespace

std::optional<std::string> ElementDottedOid(pugi::xml_node element) {
  if (PrimitiveTypeName(element) != "OBJECT_ID") return std::nullopt;
  // The Description's arcs are used only when the element has a dr attribute, and when they do not
  // parse, the content octets decide.
  if (element.attribute("dr"))
    if (std::optional<std::string> dotted = DottedOidOfArcList(result::DescriptionText(element))) return dotted;
  return DottedOidOfContents(result::ValueText(element));
}

std::optional<OidName> ElementOidName(pugi::xml_node element) {
  const std::optional<std::string> dotted = ElementDottedOid(element);
  if (!dotted) return std::nullopt;
  return OidNameOf(*dotted);
}

std::optional<std::string> ElementReadableText(pugi::xml_node element) {
  const std::string_view typeName = PrimitiveTypeName(element);
  // RESERVED contents are read as UTF-8 and kept only when non-empty and printable, because the
  // tag could be one of several types.
  if (typeName == kReserved) {
    std::optional<std::string> text = Utf8TextOfContents(result::ValueText(element));
    if (!text || text->empty() || !IsPrintableText(*text)) return std::nullopt;
    return text;
  }
  const std::optional<std::int32_t> number = UniversalNumber(typeName);
  if (!number) return std::nullopt;
  return ReadableStringOf(*number, result::ValueText(element));
}

std::string ElementNameTip(pugi::xml_node element) {
  if (const std::optional<std::string> dotted = ElementDottedOid(element)) {
    const std::optional<OidName> name = OidNameOf(*dotted);
    // A well-formed identifier with no registered name gives an empty tip and does not fall back
    // to readable text.
    return name ? *dotted + ": " + OidNameLine(*name) : std::string();
  }
  if (std::optional<std::string> text = ElementReadableText(element)) return CutText(std::move(*text), kMaxTipBytes);
  return {};
}

std::string ElementNameCell(pugi::xml_node element) {
  const std::optional<OidName> name = ElementOidName(element);
  return name ? OidNameLine(*name) : std::string();
}

}  // namespace names
