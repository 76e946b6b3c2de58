/*
 * Stores result nodes in chunks of 4096 records addressed by id, and keeps them as a tree whose
 * links are ids. Messages fill ids 0 to MessageCount() - 1, and each node's children form one
 * consecutive run of ids, given by firstChild and childCount. Row, sibling and child lookups are
 * arithmetic on these ids, and the pre-order moves combine them. AddMessage must run for every
 * message before AddChildren builds any subtree. Clear and Truncate bump a shrink counter that
 * outside indexes compare to see that ids were dropped.
 */
#include "result/node_tree.h"

#include <cassert>

namespace result {

NodeTree::NodeTree() = default;
NodeTree::~NodeTree() = default;
NodeTree::NodeTree(NodeTree&&) noexcept = default;
NodeTree& NodeTree::operator=(NodeTree&&) noexcept = default;

NodeId NodeTree::MessageNode(std::uint32_t messageNo) const {
  // Message numbers start at 1, and message m sits at id m - 1; 0 and numbers past the count give
  // kNoNode.
  if (messageNo < 1 || messageNo > m_messageCount) return kNoNode;
  return messageNo - 1;
}

std::uint32_t NodeTree::ChildCount(NodeId id) const {
  if (id == kNoNode) return m_messageCount;
  return Node(id).childCount;
}

NodeId NodeTree::Child(NodeId id, std::uint32_t row) const {
  if (row >= ChildCount(id)) return kNoNode;
  // At the top level, row r is message id r.
  if (id == kNoNode) return row;
  return Node(id).firstChild + row;
}

std::uint32_t NodeTree::Row(NodeId id) const {
  const NodeId parent = Node(id).parent;
  // A message's row is its id, since messages fill the ids from 0.
  if (parent == kNoNode) return id;
  return id - Node(parent).firstChild;
}

int NodeTree::Depth(NodeId id) const {
  int depth = 0;
  for (NodeId p = Node(id).parent; p != kNoNode; p = Node(p).parent) ++depth;
  return depth;
}

NodeId NodeTree::TopMessageOf(NodeId id) const {
  if (id == kNoNode) return kNoNode;
  // Works at any depth because AddMessage sets messageNo to id + 1 and AddChildren copies it to
  // every child.
  return Node(id).messageNo - 1;
}

NodeId NodeTree::NextSibling(NodeId id) const {
  const NodeId parent = Node(id).parent;
  const std::uint32_t row = Row(id);
  // Siblings are consecutive ids, so the next one is id + 1 while the row stays below the parent's
  // child count.
  if (row + 1 >= ChildCount(parent)) return kNoNode;
  return id + 1;
}

NodeId NodeTree::PreviousSibling(NodeId id) const {
  if (Row(id) == 0) return kNoNode;
  return id - 1;
}

NodeId NodeTree::Successor(NodeId id) const {
  int depth = 0;
  return Successor(id, depth);
}

NodeId NodeTree::Successor(NodeId id, int& depth) const {
  const ResultNode& node = Node(id);
  if (node.childCount > 0) {
    ++depth;
    return node.firstChild;
  }
  // Climbs until some ancestor has a later sibling, and each level climbed without one lowers
  // depth by 1: a last child at depth 2 whose parent has a next sibling returns that sibling with
  // depth 1.
  for (NodeId n = id; n != kNoNode; n = Node(n).parent) {
    const NodeId sibling = NextSibling(n);
    if (sibling != kNoNode) return sibling;
    --depth;
  }
  return kNoNode;
}

NodeId NodeTree::Predecessor(NodeId id) const {
  const NodeId sibling = PreviousSibling(id);
  if (sibling == kNoNode) return Node(id).parent;
  NodeId n = sibling;
  while (Node(n).childCount > 0) n = Node(n).firstChild + Node(n).childCount - 1;
  return n;
}

NodeId NodeTree::Last() const {
  if (m_messageCount == 0) return kNoNode;
  NodeId n = m_messageCount - 1;
  while (Node(n).childCount > 0) n = Node(n).firstChild + Node(n).childCount - 1;
  return n;
}

void NodeTree::Clear() {
  m_chunks.clear();
  m_size = 0;
  // Any later Shrinks() value differs, so indexes built over the old ids start over.
  ++m_shrinks;
  m_messageCount = 0;
  m_hidden.clear();
}

NodeId NodeTree::Append() {
  // A chunk is added only when m_size reaches the chunk count times 4096; existing chunks never
  // move, so references stay valid.
  if ((m_size >> kChunkBits) >= m_chunks.size()) m_chunks.push_back(std::make_unique<ResultNode[]>(kChunkSize));
  const auto id = static_cast<NodeId>(m_size++);
  // Reset to defaults, since a slot kept by Truncate may still hold an old record.
  Node(id) = ResultNode{};
  return id;
}

NodeId NodeTree::AddMessage(const ResultNode& node) {
  // Messages must take their ids before any child does, or the ids 0 .. MessageCount() - 1 would
  // not all be messages.
  assert(m_size == m_messageCount);
  const NodeId id = Append();
  Node(id) = node;
  Node(id).messageNo = id + 1;
  Node(id).parent = kNoNode;
  Node(id).firstChild = kNoNode;
  Node(id).childCount = 0;
  ++m_messageCount;
  m_hidden.push_back(0);
  return id;
}

NodeId NodeTree::AddChildren(NodeId parent, std::uint32_t count) {
  assert(Node(parent).childCount == 0);
  // A zero count leaves the parent childless and returns kNoNode.
  if (count == 0) return kNoNode;
  const auto first = static_cast<NodeId>(m_size);
  const std::uint32_t messageNo = Node(parent).messageNo;
  for (std::uint32_t i = 0; i < count; ++i) {
    ResultNode& child = Node(Append());
    child.parent = parent;
    child.messageNo = messageNo;
  }
  Node(parent).firstChild = first;
  Node(parent).childCount = count;
  return first;
}

void NodeTree::Truncate(std::size_t size, NodeId parent) {
  assert(size >= m_messageCount && size <= m_size);
  m_size = size;
  ++m_shrinks;
  // Keeps just the chunks that hold ids below size: size 5000 gives (5000 + 4095) >> 12 = 2
  // chunks.
  m_chunks.resize((m_size + kChunkMask) >> kChunkBits);
  // The parent's links are cleared only when its first child lies in the dropped range.
  if (parent != kNoNode && Node(parent).firstChild >= size) {
    Node(parent).firstChild = kNoNode;
    Node(parent).childCount = 0;
  }
}

}  // namespace result
