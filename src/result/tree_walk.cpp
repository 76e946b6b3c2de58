/*
 * Walks a NodeTree node by node, forward in pre-order or backward in reverse, with message nodes
 * at consecutive ids from 0. Arriving at a message can first have the SubtreeBuilder build its
 * children. Once the builder refuses, m_stopped latches and Next returns kNoNode from then on.
 */
#include "result/tree_walk.h"

namespace result {

TreeWalk::TreeWalk(const NodeTree& tree, WalkDirection direction, bool skipHidden, SubtreeBuilder* builder)
    : m_tree(tree), m_direction(direction), m_skipHidden(skipHidden), m_builder(builder) {}

bool TreeWalk::EnsureBuilt(NodeId message) {
  if (m_stopped) return false;
  const ResultNode& node = m_tree.Node(message);
  // Nothing is built without a builder, for children already built, or where init is not allowed;
  // the walk goes on.
  if (m_builder == nullptr || node.childrenBuilt || !node.initAllowed) return true;
  if (!m_builder->Build(message)) m_stopped = true;
  return !m_stopped;
}

NodeId TreeWalk::DeepestLast(NodeId id) const {
  while (m_tree.Node(id).childCount > 0) id = m_tree.Node(id).firstChild + m_tree.Node(id).childCount - 1;
  return id;
}

NodeId TreeWalk::ArriveForward(NodeId id) {
  while (id != kNoNode && m_tree.IsMessage(id)) {
    if (!(m_skipHidden && m_tree.IsHidden(id))) return EnsureBuilt(id) ? id : kNoNode;
    id = id + 1 < m_tree.MessageCount() ? id + 1 : kNoNode;
  }
  return id;
}

NodeId TreeWalk::First() {
  return m_tree.MessageCount() == 0 ? kNoNode : ArriveForward(0);
}

NodeId TreeWalk::Enter(NodeId id) {
  if (id == kNoNode || !Skips(id)) return id;
  // A skipped id is replaced by what follows its whole top message: forward, the next visible
  // message; backward, the last node of the previous one.
  const NodeId message = m_tree.TopMessageOf(id);
  if (m_direction == WalkDirection::Forward)
    return message + 1 < m_tree.MessageCount() ? ArriveForward(message + 1) : kNoNode;
  return Next(message);
}

NodeId TreeWalk::Next(NodeId id) {
  if (id == kNoNode || m_stopped) return kNoNode;
  if (m_direction == WalkDirection::Forward) {
    if (m_tree.IsMessage(id) && !EnsureBuilt(id)) return kNoNode;
    return ArriveForward(m_tree.Successor(id));
  }
  if (!m_tree.IsMessage(id)) return m_tree.Predecessor(id);
  // Before a message comes the last node of the message before it.
  for (NodeId message = id; message > 0;) {
    --message;
    if (m_skipHidden && m_tree.IsHidden(message)) continue;
    return EnsureBuilt(message) ? DeepestLast(message) : kNoNode;
  }
  return kNoNode;
}

}  // namespace result
