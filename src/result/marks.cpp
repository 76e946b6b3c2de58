/*
 * Reads and changes the marked flag of NodeTree nodes. ToggleMark flips one flag and reports the
 * change in the count. ClearMarks goes through every node id by index. NextMark searches forward
 * with a TreeWalk and wraps back to the first node at most once.
 */
#include "result/marks.h"

#include "result/tree_walk.h"

namespace result {

int ToggleMark(NodeTree& tree, NodeId id) {
  ResultNode& node = tree.Node(id);
  node.marked = !node.marked;
  return node.marked ? 1 : -1;
}

std::uint32_t ClearMarks(NodeTree& tree) {
  std::uint32_t cleared = 0;
  // Going by raw id rather than by walk reaches the nodes of hidden messages too, so their marks
  // are cleared and counted as well.
  const auto size = static_cast<NodeId>(tree.Size());
  for (NodeId id = 0; id < size; ++id) {
    ResultNode& node = tree.Node(id);
    if (!node.marked) continue;
    node.marked = false;
    ++cleared;
  }
  return cleared;
}

NodeId NextMark(const NodeTree& tree, NodeId focused) {
  // Marks exist only on built nodes, so the walk builds nothing.
  TreeWalk walk(tree, WalkDirection::Forward, true);
  NodeId node = kNoNode;
  if (focused == kNoNode) {
    node = walk.First();
  } else {
    // The search begins past focused; when the walk would pass over focused itself, Enter gives
    // the node it continues with from there.
    node = walk.Skips(focused) ? walk.Enter(focused) : walk.Next(focused);
  }
  // With no focused node the walk already began at First, so a second pass would only repeat it;
  // otherwise one wrap back to First is allowed.
  bool wrapped = focused == kNoNode;
  for (;;) {
    if (node == kNoNode) {
      if (wrapped) return kNoNode;
      wrapped = true;
      node = walk.First();
      continue;
    }
    if (tree.Node(node).marked) return node;
    // Focused is tested for a mark on the line above before this check, so after the wrap a lone
    // mark on focused is still returned, and reaching it unmarked means every node was seen.
    if (wrapped && node == focused) return kNoNode;
    node = walk.Next(node);
  }
}

}  // namespace result
