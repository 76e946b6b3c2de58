#pragma once

#include "result/node_tree.h"

namespace result {

enum class WalkDirection { Forward, Backward };

// Builds the subtree of a message a walk is about to enter. Returns false when
// the walk must stop (the build failed or the window is closing).
class SubtreeBuilder {
 public:
  virtual ~SubtreeBuilder() = default;
  virtual bool Build(NodeId message) = 0;
};

// Steps through a node tree in pre-order (forward) or reverse pre-order
// (backward). A walk that skips hidden messages passes over each of them as a
// whole; with a builder, an unbuilt message is built before the walk enters it,
// so its nodes are visited too.
class TreeWalk {
 public:
  TreeWalk(const NodeTree& tree, WalkDirection direction, bool skipHidden, SubtreeBuilder* builder = nullptr);

  // The node after id in walk order; kNoNode at the end or when the builder stopped the walk.
  NodeId Next(NodeId id);

  // The first node of a forward walk over the whole tree.
  NodeId First();

  // id itself when the walk may visit it, else the next node it may visit.
  NodeId Enter(NodeId id);

  // The builder refused a message: the walk ended early.
  bool Stopped() const { return m_stopped; }

  // Whether the walk passes over id without visiting it.
  bool Skips(NodeId id) const { return m_skipHidden && !m_tree.IsMessageVisible(id); }

 private:
  // Arriving at a message node: hidden ones are passed over, unbuilt ones built.
  NodeId ArriveForward(NodeId id);
  bool EnsureBuilt(NodeId message);
  NodeId DeepestLast(NodeId id) const;

  const NodeTree& m_tree;
  WalkDirection m_direction;
  bool m_skipHidden;
  SubtreeBuilder* m_builder;
  bool m_stopped = false;
};

}  // namespace result
