#pragma once

#include "result/result_node.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace result {

// The tree of result nodes of one document. Message nodes are the top level
// and hold the ids 0 .. MessageCount() - 1 in message order; the children of
// any node hold consecutive ids, so parent, row and child lookups are O(1).
// Nodes live in fixed-size chunks: ids and references stay valid while the
// tree grows.
class NodeTree {
 public:
  NodeTree();
  ~NodeTree();
  NodeTree(NodeTree&&) noexcept;
  NodeTree& operator=(NodeTree&&) noexcept;

  // Number of nodes.
  std::size_t Size() const { return m_size; }

  // How often Clear or Truncate ran: an index over the nodes that sees this
  // change knows that ids it covered are gone or were reused.
  std::uint64_t Shrinks() const { return m_shrinks; }

  // The node record; id must be valid.
  ResultNode& Node(NodeId id) { return m_chunks[id >> kChunkBits][id & kChunkMask]; }
  const ResultNode& Node(NodeId id) const { return m_chunks[id >> kChunkBits][id & kChunkMask]; }

  // Number of message (top-level) nodes.
  std::uint32_t MessageCount() const { return m_messageCount; }

  // The node of message number messageNo (1-based); kNoNode when there is none.
  NodeId MessageNode(std::uint32_t messageNo) const;

  // True for a top-level node.
  bool IsMessage(NodeId id) const { return id < m_messageCount; }

  // Parent node; kNoNode for a message node.
  NodeId Parent(NodeId id) const { return Node(id).parent; }

  // Number of children; top-level count for kNoNode.
  std::uint32_t ChildCount(NodeId id) const;

  // Child at row; top-level node at row for kNoNode; kNoNode when out of range.
  NodeId Child(NodeId id, std::uint32_t row) const;

  // Row of the node among its parent's children.
  std::uint32_t Row(NodeId id) const;

  // Number of ancestors: 0 for a message node.
  int Depth(NodeId id) const;

  // The message node of a node: its top-level ancestor or itself; kNoNode for kNoNode.
  NodeId TopMessageOf(NodeId id) const;

  // Next and previous sibling; kNoNode at the ends.
  NodeId NextSibling(NodeId id) const;
  NodeId PreviousSibling(NodeId id) const;

  // Pre-order successor over the built nodes; kNoNode after the last node.
  NodeId Successor(NodeId id) const;

  // Pre-order successor that also tracks the depth of the node it returns.
  NodeId Successor(NodeId id, int& depth) const;

  // Pre-order predecessor: the deepest last descendant of the previous
  // sibling, else the parent; kNoNode before the first node.
  NodeId Predecessor(NodeId id) const;

  // The last node in pre-order; kNoNode for an empty tree.
  NodeId Last() const;

  // The visible state of the node's message; true for kNoNode.
  bool IsMessageVisible(NodeId id) const { return id == kNoNode || !IsHidden(TopMessageOf(id)); }

  // Message nodes hidden by a filter.
  bool IsHidden(NodeId messageId) const { return m_hidden[messageId] != 0; }
  void SetHidden(NodeId messageId, bool hidden) { m_hidden[messageId] = hidden ? 1 : 0; }

  // Removes every node.
  void Clear();

  // Appends a message node; only before any children exist. Its messageNo
  // becomes its id + 1.
  NodeId AddMessage(const ResultNode& node);

  // Appends count children below parent at consecutive ids and links them;
  // returns the first id. The parent must have no children. The children take
  // the parent's messageNo, which is how a node finds its message at any depth.
  NodeId AddChildren(NodeId parent, std::uint32_t count);

  // Drops every node from id size on and unlinks them from parent; undoes a
  // failed build of parent's subtree.
  void Truncate(std::size_t size, NodeId parent);

 private:
  static constexpr unsigned kChunkBits = 12;
  static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
  static constexpr std::uint32_t kChunkMask = kChunkSize - 1;

  NodeId Append();

  std::vector<std::unique_ptr<ResultNode[]>> m_chunks;
  std::size_t m_size = 0;
  std::uint64_t m_shrinks = 0;
  std::uint32_t m_messageCount = 0;
  std::vector<std::uint8_t> m_hidden;
};

}  // namespace result
