#pragma once

#include <cstdint>

#include <pugixml.hpp>

namespace result {

// Index of a node in its document's tree.
using NodeId = std::uint32_t;

// "No node".
inline constexpr NodeId kNoNode = UINT32_MAX;

// The record of one tree node. It refers to its DOM element and keeps its
// position; every text is computed from the element when asked for.
struct ResultNode {
  // Number of the message the node belongs to, 1-based.
  std::uint32_t messageNo = 0;
  // Message nodes: the subtree has been built. True for every node below a message.
  bool childrenBuilt = true;
  // Index of the node's name path in the document's namePaths.
  std::uint32_t nameIndex = 0;
  // User mark.
  bool marked = false;
  // A message whose flag is false is never built.
  bool initAllowed = true;
  // Message nodes: the message matched an active filter.
  bool filterMatched = false;
  // The element the node shows; owned by the document's DOM.
  pugi::xml_node element;
  // Integer part of the element's pos, -1 without one.
  std::int32_t nodePos = -1;

  // Tree links, maintained by the tree. A node's children sit at consecutive
  // ids, so the child at row r is firstChild + r.
  NodeId parent = kNoNode;
  NodeId firstChild = kNoNode;
  std::uint32_t childCount = 0;
};

}  // namespace result
