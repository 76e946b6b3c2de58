#pragma once

#include "result/node_tree.h"

#include <cstdint>

namespace result {

// Flips the node's mark; returns the change of the mark count, +1 or -1.
int ToggleMark(NodeTree& tree, NodeId id);

// Clears every mark, hidden messages included; returns how many were set.
std::uint32_t ClearMarks(NodeTree& tree);

// The first marked node of a visible message after focused in pre-order,
// continuing from the first node after the last. Every node is visited at most
// once and focused itself last, so a single mark is found again from itself.
// kNoNode when no visible node is marked.
NodeId NextMark(const NodeTree& tree, NodeId focused);

}  // namespace result
