#include "names/document_items.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "ber/tag_names.h"
#include "names/oid_names.h"
#include "result/node_accessors.h"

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

std::uint64_t Unsigned(std::int64_t value) {
  return value < 0 ? 0 : static_cast<std::uint64_t>(value);
}

std::size_t HexDigits(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  return count;
}

asn1::Item ItemOf(pugi::xml_node element, std::uint64_t parentEnd) {
  asn1::Item item;
  if (!ParseElementTag(element.name(), item)) {
    // A name the decoder does not write fits no tag of any type.
    item.tagClass = asn1::TagClass::Private;
    item.number = UINT32_MAX;
  }
  const std::optional<std::int32_t> pos = result::BytePos(element);
  const std::uint64_t begin = Unsigned(pos.value_or(0));
  item.headerOffset = begin;
  item.contentOffset = begin + Unsigned(result::HeaderLength(element) + result::LengthFieldSize(element));
  item.contentLength = Unsigned(result::DataLength(element));
  // The engine writes an item whose length octets are missing with no length positions.
  const bool headerCut = !pos || result::HeaderLength(element) <= 0 || result::LengthFieldSize(element) <= 0;
  const bool hasChildElement = result::IsConstructed(element);
  item.indefinite = item.constructed && item.contentLength == 0 && hasChildElement;
  if (!item.constructed) {
    item.contentHex = result::HasValueText(element) ? std::string_view(element.first_child().value()) : "";
    item.broken = headerCut || HexDigits(item.contentHex) < 2 * item.contentLength;
  } else {
    item.broken = headerCut || (!item.indefinite && item.contentOffset + item.contentLength > parentEnd);
  }
  return item;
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
  std::vector<Open> stack;
  auto push = [&](NodeId node) {
    const std::uint64_t parentEnd = stack.empty() ? UINT64_MAX : stack.back().end;
    const asn1::Item item = ItemOf(tree.Node(node).element, parentEnd);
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
    const NodeId child = tree.Child(top.node, top.nextRow++);
    if (result::NodeKind(tree.Node(child).element) != result::ElementKind::Tlv) continue;
    push(child);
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
  for (std::int32_t universal = 1; universal <= 28; ++universal) {
    if (ber::UniversalTypeName(universal) == number) {
      item.number = static_cast<std::uint32_t>(universal);
      return true;
    }
  }
  return false;
}

void BuildMessageItems(const result::ResultDocument& document, NodeId message, asn1::ItemTree& items,
                       std::vector<NodeId>& nodes) {
  items.Clear();
  nodes.clear();
  if (result::NodeKind(document.Node(message).element) != result::ElementKind::Tlv) return;
  AddSubtree(document, message, items, nodes);
}

std::string DatabaseOidName(std::string_view dotted) {
  const std::optional<OidName> name = OidNameOf(dotted);
  return name ? OidNameLine(*name) : std::string();
}

}  // namespace names
