#include "result/input_link.h"

#include "ber/hex_text.h"
#include "result/node_accessors.h"
#include "result/xml_text.h"

#include <cstring>

namespace result {

namespace {

// Sums and differences of attribute numbers saturate: contradicting
// attributes give a wrong range, never an overflow.
std::int64_t Add(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? INT64_MAX : INT64_MIN;
}

std::int64_t Subtract(std::int64_t a, std::int64_t b) {
  std::int64_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? INT64_MAX : INT64_MIN;
}

// The byte at index of hex text holding two digits a byte; none outside it.
std::optional<unsigned> ByteAt(std::string_view hex, std::int64_t index) {
  if (index < 0 || static_cast<std::uint64_t>(index) >= hex.size() / 2) return std::nullopt;
  const std::size_t at = static_cast<std::size_t>(index) * 2;
  if (!ber::IsHexDigit(hex[at]) || !ber::IsHexDigit(hex[at + 1])) return std::nullopt;
  return static_cast<unsigned>(ber::HexDigitValue(hex[at]) << 4 | ber::HexDigitValue(hex[at + 1]));
}

// A TLV of datlen 0 whose item ends with end-of-contents octets. With children the
// length can only be indefinite; without, the document reads as for a definite length
// 0 and only the length octet of the input (0x80) tells.
bool IsIndefinite(const NodeTree& tree, NodeId id, std::string_view input) {
  const pugi::xml_node element = tree.Node(id).element;
  if (NodeKind(element) != ElementKind::Tlv || DataLength(element) != 0) return false;
  if (tree.ChildCount(id) > 0) return true;
  if (LengthFieldSize(element) != 1 || !element.attribute("lenpos")) return false;
  return ByteAt(input, element.attribute("lenpos").as_llong(-1)) == 0x80u;
}

NodeId LastChild(const NodeTree& tree, NodeId id) {
  return tree.Node(id).firstChild + tree.Node(id).childCount - 1;
}

// One past the last byte of the node's item when its last child's item ends
// at childEnd (only read for an indefinite length); none without a byte position.
std::optional<std::int64_t> EndAfter(const NodeTree& tree, NodeId id, std::optional<std::int64_t> childEnd,
                                     std::string_view input) {
  const pugi::xml_node element = tree.Node(id).element;
  const std::optional<std::int32_t> start = BytePos(element);
  if (!start) return std::nullopt;
  if (!IsIndefinite(tree, id, input)) return Add(*start, TotalLength(element));
  if (tree.ChildCount(id) == 0) return Add(Add(*start, TotalLength(element)), 2);
  if (childEnd) return Add(*childEnd, 2);
  return Add(*start, TotalLength(element));
}

// One past the last byte of the node's item. The chain of last children is
// walked down and back up without recursion: indefinite lengths nest as deep
// as the document does.
std::optional<std::int64_t> ItemEnd(const NodeTree& tree, NodeId id, std::string_view input) {
  NodeId node = id;
  while (tree.ChildCount(node) > 0 && IsIndefinite(tree, node, input)) node = LastChild(tree, node);
  std::optional<std::int64_t> end = EndAfter(tree, node, std::nullopt, input);
  while (node != id) {
    node = tree.Parent(node);
    end = EndAfter(tree, node, end, input);
  }
  return end;
}

std::int64_t LengthOf(const NodeTree& tree, NodeId id, std::optional<std::int64_t> end) {
  const pugi::xml_node element = tree.Node(id).element;
  const std::optional<std::int32_t> start = BytePos(element);
  if (!end || !start) return TotalLength(element);
  return Subtract(*end, *start);
}

// A click's range: zero bytes show as one.
std::int64_t ShownLength(std::int64_t length) {
  return length == 0 ? 1 : length;
}

struct Holder {
  NodeId node = kNoNode;
  std::int64_t length = 0;
};

// The nearest TLV ancestor whose item holds position, seen from node, whose item ends at end.
Holder AncestorHolding(const NodeTree& tree, NodeId node, std::optional<std::int64_t> end, std::int64_t position,
                       std::string_view input) {
  for (NodeId parent = tree.Parent(node); parent != kNoNode; node = parent, parent = tree.Parent(node)) {
    std::optional<std::int64_t> childEnd;
    if (IsIndefinite(tree, parent, input)) {
      const NodeId last = LastChild(tree, parent);
      childEnd = last == node ? end : ItemEnd(tree, last, input);
    }
    end = EndAfter(tree, parent, childEnd, input);
    const pugi::xml_node element = tree.Node(parent).element;
    if (!end || NodeKind(element) != ElementKind::Tlv) continue;
    const std::int64_t start = *BytePos(element);
    const std::int64_t length = ShownLength(LengthOf(tree, parent, end));
    if (start <= position && position < Add(start, length)) return {parent, length};
  }
  return {};
}

}  // namespace

std::int64_t ItemLength(const ResultDocument& document, NodeId id, std::string_view input) {
  const NodeTree& tree = document.Tree();
  if (!IsIndefinite(tree, id, input)) return TotalLength(document.Node(id).element);
  return LengthOf(tree, id, ItemEnd(tree, id, input));
}

std::optional<Highlight> NodeHighlight(const ResultDocument& document, NodeId id, std::string_view input) {
  const ResultNode& node = document.Node(id);
  const std::optional<std::int32_t> start = BytePos(node.element);
  if (!start) return std::nullopt;
  Highlight highlight;
  highlight.select = true;
  highlight.range.offset = *start;
  highlight.headerWord = static_cast<std::uint32_t>(HeaderLength(node.element));
  if (document.Tree().ChildCount(id) > 0) highlight.headerWord += kHasChildrenFlag;
  highlight.range.length = ShownLength(ItemLength(document, id, input));
  highlight.lengthFieldSize = LengthFieldSize(node.element);
  return highlight;
}

std::string MessageInputHex(const ResultDocument& document, std::int64_t messageNo) {
  const pugi::xml_node section = document.State().inputData;
  if (!section) return {};
  const pugi::xml_node order = section.first_child();
  if (!NameIs(order, "TESSALY_ORDER")) return {};
  const std::int64_t index = messageNo < 1 ? 0 : messageNo - 1;
  pugi::xml_node pdu = order.first_child();
  for (std::int64_t i = 0; i < index && pdu.next_sibling(); ++i) pdu = pdu.next_sibling();
  if (!NameIs(pdu, "PDU")) return {};
  const pugi::xml_node body = pdu.child("MESSAGEBODY");
  if (!body) return {};
  // Saved input is clean hex already, which the in-place cleaning only reads.
  std::string hex(*body.value() != '\0' ? body.value() : NodeText(body.first_child()));
  ber::CleanHexInPlace(hex, true);
  return hex;
}

PositionLookup NodeAtPosition(ResultDocument& document, std::int64_t position, std::int32_t currentMessageNo,
                              std::string_view input) {
  PositionLookup lookup;
  lookup.currentMessageNo = currentMessageNo;
  const NodeTree& tree = document.Tree();
  if (tree.MessageCount() == 0) return lookup;
  const NodeId first = 0;
  lookup.status = document.InitialiseMessage(first, false);
  if (lookup.status != LoadStatus::Ok) return lookup;
  lookup.currentMessageNo = static_cast<std::int32_t>(tree.Node(first).messageNo);

  const WalkStop stop = document.Positions().Find(tree, position);
  NodeId node = stop.node;
  if (node == kNoNode) return lookup;

  // Start and header come from the node found; a field element with children
  // hands the selection to its first leaf.
  const pugi::xml_node found = tree.Node(node).element;
  std::int64_t start = tree.Node(node).nodePos;
  std::uint32_t headerWord = static_cast<std::uint32_t>(HeaderLength(found));
  if (tree.ChildCount(node) > 0) {
    if (NodeKind(found) == ElementKind::Field) {
      while (tree.ChildCount(node) > 0) node = tree.Successor(node);
    } else {
      headerWord += kHasChildrenFlag;
    }
  }
  pugi::xml_node element = tree.Node(node).element;
  if (NodeKind(element) == ElementKind::Tlv && headerWord == 0) headerWord = 1;

  const std::optional<std::int64_t> end = ItemEnd(tree, node, input);
  std::int64_t length = ShownLength(LengthOf(tree, node, end));
  std::int64_t lengthFieldSize = LengthFieldSize(element);
  bool deselect = false;
  if (Add(start, length) <= position) {
    // Past the node's item, an enclosing item may still hold the click: the
    // end-of-contents octets of an indefinite length belong to no child.
    const Holder holder = AncestorHolding(tree, node, end, position, input);
    if (holder.node != kNoNode) {
      node = holder.node;
      element = tree.Node(node).element;
      start = tree.Node(node).nodePos;
      headerWord = static_cast<std::uint32_t>(HeaderLength(element)) + kHasChildrenFlag;
      lengthFieldSize = LengthFieldSize(element);
      length = holder.length;
    } else {
      deselect = true;
      lengthFieldSize = 0;
      if (stop.endPassed || stop.nextPos == -1) {
        // Nothing with a position follows: the click lies beyond the last node.
        headerWord = kBeyondLastNodeFlag;
        start = position;
        length = 1;
      } else {
        headerWord = kGapFlag;
        start = Add(start, length);
        length = Subtract(stop.nextPos, start);
        if (length <= 0) length = 1;
      }
    }
  }

  lookup.found = true;
  lookup.node = node;
  lookup.expand = tree.Predecessor(node);
  lookup.deselect = deselect;
  lookup.currentMessageNo = static_cast<std::int32_t>(tree.Node(node).messageNo);
  lookup.highlight = Highlight{{start, length}, lengthFieldSize, headerWord, false};
  return lookup;
}

}  // namespace result
