#include "names/document_items.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_map>

#include "ber/tag_names.h"
#include "names/oid_names.h"
#include "result/node_accessors.h"
#include "result/xml_text.h"

namespace names {
namespace {

using result::NodeId;

bool ParseClass(std::string_view text, asn1::TagClass& tagClass) {
  if (text == "UNIVERSAL") {
    tagClass = asn1::TagClass::Universal;
  } else if (text == "APPLICATION") {
    tagClass = asn1::TagClass::Application;
  } else if (text == "CONTEXT") {
    tagClass = asn1::TagClass::Context;
  } else if (text == "PRIVATE") {
    tagClass = asn1::TagClass::Private;
  } else {
    return false;
  }
  return true;
}

std::size_t HexDigits(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  return count;
}

// True when `text` is `literal`; compares no further than the first difference.
template <std::size_t N>
bool Is(const char* text, const char (&literal)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (text[i] != literal[i]) return false;
  return true;
}

// A decimal attribute value; none when it is not one.
std::optional<std::uint64_t> Decimal(const char* text) {
  std::uint64_t value = 0;
  const char* end = text;
  while (*end >= '0' && *end <= '9') {
    value = value * 10 + static_cast<std::uint64_t>(*end - '0');
    ++end;
  }
  if (end == text || value > UINT32_MAX) return std::nullopt;
  return value;
}

// The item of a TLV element; false for a field element (no lenpos).
bool ItemOf(pugi::xml_node element, std::uint64_t parentEnd, asn1::Item& item) {
  item = asn1::Item{};
  if (!ParseElementTag(element.name(), item)) {
    // A name the decoder does not write fits no tag of any type.
    item.tagClass = asn1::TagClass::Private;
    item.number = UINT32_MAX;
  }
  // One pass over the attributes: pos, lenpos, datpos, datlen.
  std::optional<std::uint64_t> pos, lenpos, datpos, datlen;
  bool tlv = false;
  for (pugi::xml_attribute attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) {
    const char* name = attribute.name();
    if (Is(name, "pos")) {
      pos = Decimal(attribute.value());
    } else if (Is(name, "lenpos")) {
      tlv = true;
      lenpos = Decimal(attribute.value());
    } else if (Is(name, "datpos")) {
      datpos = Decimal(attribute.value());
    } else if (Is(name, "datlen")) {
      datlen = Decimal(attribute.value());
    }
  }
  if (!tlv) return false;
  item.headerOffset = pos.value_or(0);
  item.contentOffset = datpos.value_or(0);
  item.contentLength = datlen.value_or(0);
  // The engine writes an item whose length octets are missing with no length positions.
  const bool headerCut = !pos || !lenpos || !datpos || *lenpos <= *pos || *datpos <= *lenpos;
  if (headerCut) item.contentOffset = item.headerOffset;
  const pugi::xml_node first = element.first_child();
  item.indefinite = item.constructed && item.contentLength == 0 && first.type() == pugi::node_element;
  if (!item.constructed) {
    item.contentHex = result::NodeText(element);
    // The engine writes plain digits: only a text of another length needs counting.
    const std::size_t digits =
        item.contentHex.size() == 2 * item.contentLength ? item.contentHex.size() : HexDigits(item.contentHex);
    item.broken = headerCut || digits < 2 * item.contentLength;
  } else {
    item.broken = headerCut || (!item.indefinite && item.contentOffset + item.contentLength > parentEnd);
  }
  return true;
}

void AddSubtree(const result::ResultDocument& document, NodeId id, asn1::ItemTree& items, std::vector<NodeId>& nodes) {
  // An explicit stack: a document may nest deeper than recursion should go.
  struct Open {
    NodeId node;
    std::uint32_t item;
    std::uint32_t nextRow;
    // Where the item's contents end, and where its last child so far ends.
    std::uint64_t end;
    std::uint64_t childrenEnd;
  };
  const result::NodeTree& tree = document.Tree();
  thread_local std::vector<Open> stack;
  stack.clear();
  asn1::Item item;
  auto push = [&](NodeId node) {
    const std::uint64_t parentEnd = stack.empty() ? UINT64_MAX : stack.back().end;
    if (!ItemOf(tree.Node(node).element, parentEnd, item)) return;
    const std::uint32_t index = items.Open(item);
    nodes.push_back(node);
    const std::uint64_t end = item.indefinite ? parentEnd : item.contentOffset + item.contentLength;
    if (!stack.empty()) stack.back().childrenEnd = std::max(stack.back().childrenEnd, end);
    stack.push_back({node, index, 0, end, item.contentOffset});
  };
  push(id);
  while (!stack.empty()) {
    Open& top = stack.back();
    if (top.nextRow >= tree.ChildCount(top.node)) {
      // Children that stop short of the stated length: the input ended inside the item.
      asn1::Item& item = items.At(top.item);
      if (item.constructed && !item.indefinite && top.childrenEnd < top.end) item.broken = true;
      items.Close();
      stack.pop_back();
      continue;
    }
    push(tree.Child(top.node, top.nextRow++));
  }
}

}  // namespace

bool ParseElementTag(std::string_view name, asn1::Item& item) {
  const std::size_t classEnd = name.find('_');
  if (classEnd == std::string_view::npos) return false;
  const std::size_t formEnd = name.find('_', classEnd + 1);
  if (formEnd == std::string_view::npos) return false;
  if (!ParseClass(name.substr(0, classEnd), item.tagClass)) return false;
  const std::string_view form = name.substr(classEnd + 1, formEnd - classEnd - 1);
  if (form != "PRIMITIVE" && form != "CONSTRUCTED") return false;
  item.constructed = form == "CONSTRUCTED";
  const std::string_view number = name.substr(formEnd + 1);
  item.anyReservedUniversal = false;
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc() && end == number.data() + number.size()) {
    item.number = value;
    return true;
  }
  if (item.tagClass != asn1::TagClass::Universal) return false;
  if (number == "RESERVED") {
    item.number = 11;
    item.anyReservedUniversal = true;
    return true;
  }
  static const std::unordered_map<std::string_view, std::uint32_t> kUniversalNumbers = [] {
    std::unordered_map<std::string_view, std::uint32_t> numbers;
    for (std::int32_t universal = 28; universal >= 1; --universal)
      numbers[ber::UniversalTypeName(universal)] = static_cast<std::uint32_t>(universal);
    return numbers;
  }();
  const auto found = kUniversalNumbers.find(number);
  if (found == kUniversalNumbers.end()) return false;
  item.number = found->second;
  return true;
}

void BuildMessageItems(const result::ResultDocument& document, NodeId message, asn1::ItemTree& items,
                       std::vector<NodeId>& nodes) {
  items.Clear();
  nodes.clear();
  AddSubtree(document, message, items, nodes);
}

std::string DatabaseOidName(std::string_view dotted) {
  const std::optional<OidName> name = OidNameOf(dotted);
  return name ? OidNameLine(*name) : std::string();
}

}  // namespace names
