#pragma once

#include "result/node_kinds.h"
#include "result/result_document.h"
#include "result/tree_walk.h"

namespace result {

// The nearest visible message before or after the focused node's message;
// kNoNode without a focused node or when there is none.
NodeId StepMessage(const NodeTree& tree, NodeId focused, WalkDirection direction);

// The nearest node of the focused node's kind in walk order, passing over
// hidden messages and building unbuilt ones on the way; kNoNode when there is none.
NodeId StepSameKind(const ResultDocument& document, NodeKinds& kinds, NodeId focused, WalkDirection direction,
                    SubtreeBuilder* builder);

// What going to a message number finds.
struct GoToTarget {
  NodeId message = kNoNode;
  // The message exists but a filter hides it.
  bool hidden = false;
};
GoToTarget FindMessage(const NodeTree& tree, std::int64_t messageNo);

}  // namespace result
