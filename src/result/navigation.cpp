/*
 * Moves the focus between results. StepMessage steps across top-level message siblings and passes
 * over hidden ones. StepSameKind walks nodes with a TreeWalk, which may build messages, until one
 * has the focused node's kind. FindMessage turns a 1-based message number into its node and a
 * hidden flag.
 */
#include "result/navigation.h"

namespace result {

NodeId StepMessage(const NodeTree& tree, NodeId focused, WalkDirection direction) {
  if (focused == kNoNode) return kNoNode;
  NodeId message = tree.TopMessageOf(focused);
  for (;;) {
    // The search starts from the focused node's top message, so a focus deep inside a message
    // still steps to the neighbouring message.
    message = direction == WalkDirection::Forward ? tree.NextSibling(message) : tree.PreviousSibling(message);
    if (message == kNoNode || !tree.IsHidden(message)) return message;
  }
}

NodeId StepSameKind(const ResultDocument& document, NodeKinds& kinds, NodeId focused, WalkDirection direction,
                    SubtreeBuilder* builder) {
  if (focused == kNoNode) return kNoNode;
  const std::uint32_t kind = kinds.KindOf(document.Node(focused).nameIndex);
  TreeWalk walk(document.Tree(), direction, true, builder);
  NodeId node = walk.Skips(focused) ? walk.Enter(focused) : walk.Next(focused);
  for (; node != kNoNode; node = walk.Next(node)) {
    if (kinds.KindOf(document.Node(node).nameIndex) == kind) return node;
  }
  return kNoNode;
}

GoToTarget FindMessage(const NodeTree& tree, std::int64_t messageNo) {
  // The range is checked before the cast, so numbers below 1 or beyond the count, including those
  // too large for 32 bits, give an empty target.
  if (messageNo < 1 || messageNo > tree.MessageCount()) return {};
  const NodeId message = tree.MessageNode(static_cast<std::uint32_t>(messageNo));
  if (message == kNoNode) return {};
  return {message, tree.IsHidden(message)};
}

}  // namespace result
