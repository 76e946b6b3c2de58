/*
 * Picks the readable form of a universal primitive value by its type name and hands the hex data
 * to the matching converter. A value that is found comes back wrapped as " (text)". A converter's
 * rejection passes on as no value, and so does an unknown type name.
 */
#include "ber/value_render.h"

#include "ber/value_converters.h"

#include <array>

namespace ber {
namespace {

constexpr std::array<std::string_view, 9> kCharacterStringTypes = {
    "PRINTABLE_STRING", "TELETEX_STRING", "VIDEOTEX_STRING", "IA5_STRING",        "GRAPHIC_STRING",
    "VISIBLE_STRING",   "GENERAL_STRING", "NUMERIC_STRING",  "OBJECT_DESCRIPTOR",
};

std::string Parenthesised(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 3);
  out += " (";
  out += text;
  out += ')';
  return out;
}

std::optional<std::string> RenderInteger(std::string_view data) {
  const std::optional<std::string> digits = IntegerValue(data);
  if (!digits) return std::nullopt;
  // Beyond four bytes only the width is given: ten digits give "(40 bit integer)".
  if (digits->size() > 8) {
    std::string text = "(";
    text += std::to_string(digits->size() / 2 * 8);
    text += " bit integer)";
    return text;
  }
  const std::optional<std::int32_t> number = IntegerNumber(*digits);
  if (!number) return std::nullopt;
  return Parenthesised(std::to_string(*number));
}

}  // namespace

std::optional<std::string> RenderValue(std::string_view typeName, std::string_view data) {
  if (typeName == "BOOLEAN") {
    const std::optional<std::string> flag = BooleanValue(data);
    if (!flag) return std::nullopt;
    return std::string(*flag == "01" ? " (true)" : " (false)");
  }
  if (typeName == "INTEGER") return RenderInteger(data);
  if (typeName == "BITSTRING") {
    const std::optional<std::string> bits = BitStringValue(data);
    if (!bits) return std::nullopt;
    return Parenthesised(*bits);
  }
  if (typeName == "OBJECT_ID") {
    const std::optional<std::string> arcs = ObjectIdValue(data);
    if (!arcs) return std::nullopt;
    return Parenthesised(*arcs);
  }
  // NULL has a value, the empty text, unlike an unknown type name.
  if (typeName == "NULL") return std::string();
  for (std::string_view name : kCharacterStringTypes)
    if (typeName == name) return Parenthesised(CharSetValue(data));
  if (typeName == "UTC_TIME") return Parenthesised(UtcTimeValue(data));
  if (typeName == "GENERALIZED_TIME") return Parenthesised(GenTimeValue(data));
  return std::nullopt;
}

}  // namespace ber
