#include "viewlogic/result/long_name_tree.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace viewlogic {
namespace {

constexpr std::string_view kLeafSuffix = "_###";

unsigned char FoldCase(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// Letters compare in lower case, so "_" comes before them; other bytes compare as they are.
// Deep documents give long paths sharing long beginnings, so equal stretches are skipped a word
// at a time and only a word holding a difference is folded.
int CompareIgnoringCase(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < common) {
    if (i + sizeof(std::uint64_t) <= common) {
      std::uint64_t wordA = 0;
      std::uint64_t wordB = 0;
      std::memcpy(&wordA, a.data() + i, sizeof wordA);
      std::memcpy(&wordB, b.data() + i, sizeof wordB);
      if (wordA == wordB) {
        i += sizeof(std::uint64_t);
        continue;
      }
    }
    for (const std::size_t end = std::min(i + sizeof(std::uint64_t), common); i < end; ++i) {
      const unsigned char foldedA = FoldCase(a[i]);
      const unsigned char foldedB = FoldCase(b[i]);
      if (foldedA != foldedB) return foldedA < foldedB ? -1 : 1;
    }
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Sorted without regard to case, one entry of those differing only in case: the one given first.
std::vector<std::string> SortIgnoringCase(std::vector<std::string> paths) {
  std::stable_sort(paths.begin(), paths.end(),
                   [](const std::string& a, const std::string& b) { return CompareIgnoringCase(a, b) < 0; });
  paths.erase(std::unique(paths.begin(), paths.end(),
                          [](const std::string& a, const std::string& b) { return CompareIgnoringCase(a, b) == 0; }),
              paths.end());
  return paths;
}

// Builds the nodes. A step back goes from the last node through the tree in reverse pre-order
// to the nearest node of the entry's level or of level 1. While every node went to the end of
// the pre-order, that order is the insertion order and the step back is a look-up of the latest
// node of each of the two levels; walking would cost a whole subtree on every step back, which
// a deep document makes quadratic. Entries whose parent paths are missing can put a node in
// the middle of the pre-order; from then on the step back walks.
class Builder {
 public:
  explicit Builder(LongNameTree& tree) : m_tree(tree) {}

  void Add(std::size_t i) {
    std::string& entry = m_tree.longNames[i];
    bool leaf = false;
    if (entry.size() > kLeafSuffix.size() && entry.ends_with(kLeafSuffix)) {
      entry.resize(entry.size() - kLeafSuffix.size());
      leaf = true;
    }
    const int level = 1 + static_cast<int>(std::count(entry.begin(), entry.end(), '.'));
    const std::size_t point = entry.rfind('.');
    std::string name = point == std::string::npos ? entry : entry.substr(point + 1);
    if (name.empty()) return;

    if (level <= m_lastLevel && m_last >= 0) {
      const int target = StepBack(level);
      m_parent = target >= 0 ? Node(target).parent : -1;
      m_mayParent = true;
    }
    Append(std::move(name), level, i);
    if ((!leaf || i == 0) && m_mayParent) m_parent = m_last;
    m_mayParent = !leaf;
    m_lastLevel = level;
  }

 private:
  LongNameNode& Node(int node) { return m_tree.nodes[static_cast<std::size_t>(node)]; }

  const std::vector<int>& Siblings(int node) {
    const int parent = Node(node).parent;
    return parent >= 0 ? Node(parent).children : m_tree.topLevel;
  }

  // -1 when the walk passes the first node without a match: that node is at the top level,
  // so the new parent is the top level either way.
  int StepBack(int level) {
    if (m_inOrder) {
      const int sameLevel = static_cast<std::size_t>(level) < m_latestOfLevel.size() ? m_latestOfLevel[level] : -1;
      const int levelOne = m_latestOfLevel.size() > 1 ? m_latestOfLevel[1] : -1;
      return std::max(sameLevel, levelOne);
    }
    int node = m_last;
    while (node >= 0 && Node(node).level != level && Node(node).level != 1) node = PreviousInPreOrder(node);
    return node;
  }

  int PreviousInPreOrder(int node) {
    const std::size_t position = m_siblingPosition[static_cast<std::size_t>(node)];
    if (position == 0) return Node(node).parent;
    int previous = Siblings(node)[position - 1];
    while (!Node(previous).children.empty()) previous = Node(previous).children.back();
    return previous;
  }

  void Append(std::string name, int level, std::size_t i) {
    const int node = static_cast<int>(m_tree.nodes.size());
    const std::size_t depth = m_parent >= 0 ? m_depth[static_cast<std::size_t>(m_parent)] + 1 : 0;
    // The new node ends the pre-order when its parent is an ancestor of (or is) the node ending it.
    if (m_parent >= 0 && (depth > m_spine.size() || m_spine[depth - 1] != m_parent)) m_inOrder = false;
    m_spine.resize(std::min(depth, m_spine.size()));
    m_spine.push_back(node);

    m_tree.nodes.push_back({std::move(name), level, i, m_parent, {}});
    std::vector<int>& siblings = m_parent >= 0 ? Node(m_parent).children : m_tree.topLevel;
    m_siblingPosition.push_back(siblings.size());
    siblings.push_back(node);
    m_depth.push_back(depth);
    if (m_latestOfLevel.size() <= static_cast<std::size_t>(level)) m_latestOfLevel.resize(level + 1, -1);
    m_latestOfLevel[level] = node;
    m_last = node;
  }

  LongNameTree& m_tree;
  int m_parent = -1;
  int m_last = -1;
  int m_lastLevel = 1;
  bool m_mayParent = true;

  bool m_inOrder = true;
  std::vector<int> m_latestOfLevel;            // by level
  std::vector<int> m_spine;                    // the ancestors of the last node in pre-order and that node, by depth
  std::vector<std::size_t> m_depth;            // by node
  std::vector<std::size_t> m_siblingPosition;  // by node
};

}  // namespace

LongNameTree BuildLongNameTree(std::vector<std::string> paths) {
  LongNameTree tree;
  tree.longNames = SortIgnoringCase(std::move(paths));
  Builder builder(tree);
  for (std::size_t i = 0; i < tree.longNames.size(); ++i) builder.Add(i);
  return tree;
}

}  // namespace viewlogic
