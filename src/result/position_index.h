#pragma once

#include "result/node_tree.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace result {

// Maxima over an array with a block maximum for every 64, 64^2, ... entries, so
// the first or last entry of a range that reaches a bound is found without
// reading every entry in between.
template <typename T>
class BlockMaxima {
 public:
  void Clear();

  // Sets the number of entries; new ones are 0 until Set and Refresh.
  void Resize(std::size_t size);

  std::size_t Size() const { return m_levels[0].size(); }
  T Get(std::size_t index) const { return m_levels[0][index]; }

  // Sets one entry; the block maxima follow after Refresh.
  void Set(std::size_t index, T value) { m_levels[0][index] = value; }

  // Recomputes the block maxima over the entries [low, high).
  void Refresh(std::size_t low, std::size_t high);

  // First index in [low, high) whose entry is at least bound; high when none is.
  std::size_t FindFirst(std::size_t low, std::size_t high, T bound) const;

  // Last index in [low, high) whose entry is at least bound; high when none is.
  std::size_t FindLast(std::size_t low, std::size_t high, T bound) const;

 private:
  static constexpr unsigned kBits = 6;
  // Six levels cover 2^36 entries, more than a node id can count.
  static constexpr unsigned kLevels = 6;

  std::vector<T> m_levels[kLevels];
};

// Where the pre-order walk of a grid click stops.
struct WalkStop {
  // The node the walk ends on, after stepping back over nodes without pos;
  // kNoNode when no built node has pos "0.0".
  NodeId node = kNoNode;
  // The walk went past the last node.
  bool endPassed = false;
  // The position of the last node the walk reached before stepping back: the
  // first at or after the click, -1 for a trailing node without one.
  std::int64_t nextPos = 0;

  bool operator==(const WalkStop&) const = default;
};

// Finds where the walk of a grid click stops without visiting every node on
// the way. The walk starts at the first node in pre-order whose pos is "0.0",
// goes on to the first later node whose position, compared as unsigned, is at
// least the click (nodes at -1, "no position", are passed over unless they
// trail the tree), and steps back from there over nodes without pos text
// unless the position is the click itself.
//
// Per node the index keeps the largest position in its built subtree and
// whether the subtree holds pos text or a "0.0", with block maxima over node
// ids: a node's children and the messages sit at consecutive ids, so the
// first subtree that reaches the click is found by block, and the walk
// descends by subtree maxima.
class PositionIndex {
 public:
  PositionIndex();

  // Brings the index up to the tree. Nodes added since the last call are
  // indexed in one reverse pass (children have larger ids than their parents),
  // which hands their maxima on to the messages they hang from. A tree that
  // shrank or gained messages is indexed anew.
  void Update(const NodeTree& tree);

  // Forgets every node.
  void Clear();

  // Where the walk stops for a click on position; the index must be up to date.
  WalkStop Find(const NodeTree& tree, std::int64_t position) const;

 private:
  // Flags of a subtree: the larger the more it holds.
  enum Flag : std::uint8_t { kNoPosText = 0, kPosText = 1, kZeroPos = 2 };

  static std::uint32_t Key(const NodeTree& tree, NodeId id);
  static std::uint8_t OwnFlag(const NodeTree& tree, NodeId id);
  void SetOwn(const NodeTree& tree, NodeId id);

  NodeId FirstZero(const NodeTree& tree) const;
  NodeId FirstAtLeast(const NodeTree& tree, NodeId from, std::uint32_t bound) const;
  NodeId DescendTo(const NodeTree& tree, NodeId id, std::uint32_t bound) const;
  NodeId LastWithPosTextBefore(const NodeTree& tree, NodeId id) const;

  std::size_t m_size = 0;
  std::uint32_t m_messageCount = 0;
  std::uint64_t m_shrinks = 0;
  // Largest position in each built subtree, unsigned, with -1 taken as 0.
  BlockMaxima<std::uint32_t> m_maxPos;
  // The largest Flag in each built subtree.
  BlockMaxima<std::uint8_t> m_flags;
  std::vector<NodeId> m_touched;
};

}  // namespace result
