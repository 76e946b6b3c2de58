#include "result/input_link.h"

#include "ber/hex_text.h"
#include "result/node_accessors.h"
#include "result/xml_text.h"

#include <cstring>

namespace result {

namespace {

// Positions compare as unsigned, so "no position" (-1) lies after every byte.
std::uint32_t AsUnsigned(std::int32_t pos) {
  return static_cast<std::uint32_t>(pos);
}

}  // namespace

Highlight NodeHighlight(const ResultDocument& document, NodeId id) {
  const ResultNode& node = document.Node(id);
  Highlight highlight;
  highlight.select = true;
  highlight.range.offset = BytePos(node.element).value_or(0);
  highlight.headerWord = static_cast<std::uint32_t>(HeaderLength(node.element));
  if (document.Tree().ChildCount(id) > 0) highlight.headerWord += kHasChildrenFlag;
  const std::int64_t length = TotalLength(node.element);
  highlight.range.length = length == 0 ? 1 : length;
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
  return ber::CleanHex(NodeText(body.first_child()), true);
}

PositionLookup NodeAtPosition(ResultDocument& document, std::int64_t position, std::int32_t currentMessageNo) {
  PositionLookup lookup;
  lookup.currentMessageNo = currentMessageNo;
  NodeTree& tree = document.Tree();
  if (tree.MessageCount() == 0) return lookup;
  const NodeId first = 0;
  lookup.status = document.InitialiseMessage(first, false);
  if (lookup.status != LoadStatus::Ok) return lookup;
  lookup.currentMessageNo = static_cast<std::int32_t>(tree.Node(first).messageNo);

  // Positions count from the item at 0.0; anything before it is not input.
  NodeId node = first;
  while (node != kNoNode && PosText(tree.Node(node).element) != "0.0") node = tree.Successor(node);
  if (node == kNoNode) return lookup;

  const auto target = static_cast<std::uint64_t>(position);
  std::uint32_t reached = AsUnsigned(tree.Node(node).nodePos);
  std::int64_t nextPos = reached;
  bool endPassed = false;
  while (reached < target) {
    const NodeId successor = tree.Successor(node);
    if (successor == kNoNode) {
      endPassed = true;
      break;
    }
    node = successor;
    lookup.currentMessageNo = static_cast<std::int32_t>(tree.Node(node).messageNo);
    while (tree.Node(node).nodePos == -1) {
      const NodeId next = tree.Successor(node);
      if (next == kNoNode) break;
      node = next;
    }
    reached = AsUnsigned(tree.Node(node).nodePos);
    nextPos = tree.Node(node).nodePos;
  }
  if (reached != target && !endPassed) {
    node = tree.Predecessor(node);
    while (node != kNoNode && PosText(tree.Node(node).element).empty()) node = tree.Predecessor(node);
  }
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
  const pugi::xml_node element = tree.Node(node).element;
  if (NodeKind(element) == ElementKind::Tlv && headerWord == 0) headerWord = 1;

  lookup.found = true;
  lookup.node = node;
  lookup.expand = tree.Predecessor(node);

  std::int64_t length = TotalLength(element);
  if (length == 0) length = 1;
  std::int64_t lengthFieldSize = LengthFieldSize(element);
  if (start + length <= position) {
    lookup.deselect = true;
    lengthFieldSize = 0;
    if (endPassed) {
      headerWord = kBeyondLastNodeFlag;
      start = position;
      length = 1;
    } else {
      headerWord = kGapFlag;
      start += length;
      length = nextPos - start;
      // A gap that ends at a node without a position has no length of its own.
      if (length <= 0) length = 1;
    }
  }
  lookup.highlight = Highlight{{start, length}, lengthFieldSize, headerWord, false};
  return lookup;
}

}  // namespace result
