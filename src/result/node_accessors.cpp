/*
 * Reads positions, lengths and texts from pugixml elements, working each one out again on every
 * call. Byte and bit positions come from the "pos" attribute split at its point. Lengths are
 * differences of lenpos, datpos and datlen, read through AttributeNumber. The text helpers turn
 * character references and hex digit pairs into UTF-8 through the local AppendUtf8 and
 * MatchReference.
 */
#include "result/node_accessors.h"

#include "ber/hex_text.h"
#include "result/xml_text.h"

namespace result {

namespace {

constexpr std::string_view kDummyTag = "dummy_tag_inserted_by_tessaly";

// Encodes a code point in one to four bytes by its range; for example, 0xE9 becomes C3 A9. Callers
// pass at most 0x10FFFF, or 255 from hex pairs.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// Length of the reference at the start of text and its code point; 0 when none.
std::size_t MatchReference(std::string_view text, std::uint32_t& code) {
  struct Named {
    std::string_view name;
    char value;
  };
  // The named references are tried before numeric ones; any other name, such as "&apos;", is not
  // matched and stays as written.
  static constexpr Named kNamed[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
  for (const Named& named : kNamed) {
    if (text.starts_with(named.name)) {
      code = static_cast<unsigned char>(named.value);
      return named.name.size();
    }
  }
  if (!text.starts_with("&#")) return 0;
  std::size_t i = 2;
  std::uint32_t value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
    // Giving up once the value passes 0x10FFFF, checked after each digit, keeps the value from
    // overflowing however many digits follow.
    if (value > 0x10FFFF) return 0;
    ++i;
  }
  // A reference needs at least one digit and a closing ';'. For example, "&#65;" gives code 65 and
  // length 5, while "&#65" or "&#;" give 0.
  if (i == 2 || i >= text.size() || text[i] != ';') return 0;
  // Surrogates and NUL have no UTF-8 form worth showing; keep the text as written.
  if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  code = value;
  return i + 1;
}

std::string HexPairsToText(std::string_view hex, bool controlsAsDelete) {
  const std::string digits = ber::HexOnly(hex);
  std::string out;
  out.reserve(digits.size());
  // The i + 1 bound drops an odd last digit.
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
    // Each pair is one code from 0 to 255, written as that code point. So a pair above 7F, such as
    // E9, becomes two UTF-8 bytes, not one.
    std::uint32_t code = ber::HexDigitValue(digits[i]) * 16 + ber::HexDigitValue(digits[i + 1]);
    if (controlsAsDelete && code < 32) code = 127;
    AppendUtf8(out, code);
  }
  return out;
}

}  // namespace

std::string_view PosText(pugi::xml_node element) {
  return element.attribute("pos").value();
}

std::optional<std::int32_t> BytePos(pugi::xml_node element) {
  return ParseBytePos(PosText(element));
}

std::optional<std::int32_t> ParseBytePos(std::string_view pos) {
  const std::size_t point = pos.find('.');
  if (point == std::string_view::npos) return std::nullopt;
  // For example, pos "12.3" gives 12. A missing attribute reads as empty text, which has no point
  // and so gives none.
  const std::optional<std::int64_t> value = ParseDecimal(pos.substr(0, point));
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

std::optional<int> BitOffset(pugi::xml_node element) {
  const std::string_view pos = PosText(element);
  const std::size_t point = pos.find('.');
  // Only the first character after the point is read: "12.3" gives 3, while "12." or "12.x" give
  // none.
  if (point == std::string_view::npos || point + 1 >= pos.size()) return std::nullopt;
  const char digit = pos[point + 1];
  if (digit < '0' || digit > '9') return std::nullopt;
  return digit - '0';
}

std::int64_t HeaderLength(pugi::xml_node element) {
  if (!element.attribute("lenpos")) return 0;
  const std::optional<std::int32_t> start = BytePos(element);
  if (!start) return 0;
  // For example, pos "10.0" with lenpos 11 gives a header of one byte.
  return AttributeNumber(element, "lenpos") - *start;
}

std::int64_t LengthFieldSize(pugi::xml_node element) {
  return AttributeNumber(element, "datpos") - AttributeNumber(element, "lenpos");
}

std::int64_t DataLength(pugi::xml_node element) {
  return AttributeNumber(element, "datlen");
}

std::int64_t TotalLength(pugi::xml_node element) {
  return HeaderLength(element) + LengthFieldSize(element) + DataLength(element);
}

ElementKind NodeKind(pugi::xml_node element) {
  return element.attribute("lenpos") ? ElementKind::Tlv : ElementKind::Field;
}

std::string_view ValueText(pugi::xml_node element) {
  // An element node's own value is empty in pugixml, so for an element the text comes from its
  // first child.
  if (*element.value() != '\0') return element.value();
  const pugi::xml_node first = element.first_child();
  if (!IsTextNode(first)) return " ";
  return first.value();
}

std::string_view DisplayName(pugi::xml_node element) {
  const std::string_view name = element.name();
  if (name == kDummyTag) return "NULL";
  return name;
}

std::string DescriptionText(pugi::xml_node element) {
  const pugi::xml_attribute dr = element.attribute("dr");
  if (!dr) return " ";
  return DecodeCharacterReferences(dr.value());
}

bool HasValueText(pugi::xml_node element) {
  return StartsWithText(element);
}

bool IsConstructed(pugi::xml_node element) {
  return !StartsWithText(element) && element.first_child().type() == pugi::node_element;
}

std::string DecodeCharacterReferences(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendDecodedReferences(text, out);
  return out;
}

void AppendDecodedReferences(std::string_view text, std::string& out) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Runs between ampersands are copied in one piece. On an unmatched '&' only that character is
    // copied and scanning resumes right after it, so "&&amp;" becomes "&&".
    const std::size_t amp = text.find('&', i);
    if (amp == std::string_view::npos) {
      out.append(text.substr(i));
      return;
    }
    out.append(text.substr(i, amp - i));
    std::uint32_t code = 0;
    const std::size_t length = MatchReference(text.substr(amp), code);
    if (length == 0) {
      out.push_back('&');
      i = amp + 1;
      continue;
    }
    AppendUtf8(out, code);
    i = amp + length;
  }
}

std::string HexToText(std::string_view hex) {
  return HexPairsToText(hex, false);
}

std::string HexToAscii(std::string_view hex) {
  return HexPairsToText(hex, true);
}

}  // namespace result
