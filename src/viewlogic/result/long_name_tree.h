#pragma once
// The tree the long-names dialog shows: every name path of a result document ("Rec.callingNumber"),
// sorted without regard to case and hung under one another by their point-separated levels.
#include <cstddef>
#include <string>
#include <vector>

namespace viewlogic {

struct LongNameNode {
  std::string name;           // the part after the last "."
  int level = 1;              // 1 + the number of "." in the long name
  std::size_t listIndex = 0;  // index into LongNameTree::longNames
  int parent = -1;            // node index; -1 at the top level
  std::vector<int> children;  // node indices, in order
};

struct LongNameTree {
  // The sorted paths, each without a trailing "_###"; an entry with an empty last part has no node.
  std::vector<std::string> longNames;
  // In the order they were added; a parent comes before its children.
  std::vector<LongNameNode> nodes;
  // Node indices of the top level, in order.
  std::vector<int> topLevel;

  const std::string& LongName(int node) const { return longNames[nodes[static_cast<std::size_t>(node)].listIndex]; }
};

// Paths that differ only in letter case give one entry. A path ending in "_###" names a value
// leaf: it loses the suffix and, past the first entry, never becomes the parent of what follows.
LongNameTree BuildLongNameTree(std::vector<std::string> paths);

}  // namespace viewlogic
