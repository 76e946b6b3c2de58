#include "result/position_index.h"

#include "result/node_accessors.h"

#include <algorithm>

namespace result {

template <typename T>
void BlockMaxima<T>::Clear() {
  for (std::vector<T>& level : m_levels) level.clear();
}

template <typename T>
void BlockMaxima<T>::Resize(std::size_t size) {
  for (unsigned k = 0; k < kLevels; ++k) {
    const std::size_t span = std::size_t{1} << (kBits * k);
    m_levels[k].resize((size + span - 1) / span);
  }
}

template <typename T>
void BlockMaxima<T>::Refresh(std::size_t low, std::size_t high) {
  if (low >= high) return;
  for (unsigned k = 1; k < kLevels; ++k) {
    low >>= kBits;
    high = ((high - 1) >> kBits) + 1;
    const std::vector<T>& below = m_levels[k - 1];
    for (std::size_t block = low; block < high; ++block) {
      const std::size_t first = block << kBits;
      const std::size_t end = std::min(first + (std::size_t{1} << kBits), below.size());
      m_levels[k][block] = *std::max_element(below.begin() + static_cast<std::ptrdiff_t>(first),
                                             below.begin() + static_cast<std::ptrdiff_t>(end));
    }
  }
}

template <typename T>
std::size_t BlockMaxima<T>::FindFirst(std::size_t low, std::size_t high, T bound) const {
  std::size_t i = low;
  while (i < high) {
    // The largest aligned block that starts at i and ends within the range.
    unsigned k = 0;
    while (k + 1 < kLevels) {
      const std::size_t span = std::size_t{1} << (kBits * (k + 1));
      if ((i & (span - 1)) != 0 || high - i < span) break;
      ++k;
    }
    if (m_levels[k][i >> (kBits * k)] >= bound) {
      std::size_t j = i >> (kBits * k);
      while (k > 0) {
        --k;
        j <<= kBits;
        while (m_levels[k][j] < bound) ++j;
      }
      return j;
    }
    i += std::size_t{1} << (kBits * k);
  }
  return high;
}

template <typename T>
std::size_t BlockMaxima<T>::FindLast(std::size_t low, std::size_t high, T bound) const {
  std::size_t end = high;
  while (end > low) {
    // The largest aligned block that ends at end and starts within the range.
    unsigned k = 0;
    while (k + 1 < kLevels) {
      const std::size_t span = std::size_t{1} << (kBits * (k + 1));
      if ((end & (span - 1)) != 0 || end - low < span) break;
      ++k;
    }
    const std::size_t start = end - (std::size_t{1} << (kBits * k));
    if (m_levels[k][start >> (kBits * k)] >= bound) {
      std::size_t j = start >> (kBits * k);
      while (k > 0) {
        --k;
        j = (j << kBits) + ((std::size_t{1} << kBits) - 1);
        while (m_levels[k][j] < bound) --j;
      }
      return j;
    }
    end = start;
  }
  return high;
}

template class BlockMaxima<std::uint32_t>;
template class BlockMaxima<std::uint8_t>;

PositionIndex::PositionIndex() = default;

void PositionIndex::Clear() {
  m_size = 0;
  m_messageCount = 0;
  m_maxPos.Clear();
  m_flags.Clear();
}

std::uint32_t PositionIndex::Key(const NodeTree& tree, NodeId id) {
  const std::int32_t pos = tree.Node(id).nodePos;
  return pos == -1 ? 0 : static_cast<std::uint32_t>(pos);
}

std::uint8_t PositionIndex::OwnFlag(const NodeTree& tree, NodeId id) {
  const std::string_view pos = PosText(tree.Node(id).element);
  if (pos.empty()) return kNoPosText;
  return pos == "0.0" ? kZeroPos : kPosText;
}

void PositionIndex::SetOwn(const NodeTree& tree, NodeId id) {
  m_maxPos.Set(id, Key(tree, id));
  m_flags.Set(id, OwnFlag(tree, id));
}

void PositionIndex::Update(const NodeTree& tree) {
  if (tree.Shrinks() != m_shrinks || tree.MessageCount() != m_messageCount || tree.Size() < m_size) {
    Clear();
    m_shrinks = tree.Shrinks();
    m_messageCount = tree.MessageCount();
  }
  const std::size_t old = m_size;
  const std::size_t size = tree.Size();
  if (size == old) return;
  m_maxPos.Resize(size);
  m_flags.Resize(size);

  // A message that got its subtree may also have got its position from it,
  // which the subtree's maxima cover.
  m_touched.clear();
  for (std::size_t i = old; i < size; ++i) {
    const auto id = static_cast<NodeId>(i);
    SetOwn(tree, id);
    const NodeId parent = tree.Parent(id);
    if (parent != kNoNode && parent < old && tree.Node(parent).firstChild == id) m_touched.push_back(parent);
  }
  for (std::size_t i = size; i-- > old;) {
    const NodeId parent = tree.Parent(static_cast<NodeId>(i));
    if (parent == kNoNode) continue;
    m_maxPos.Set(parent, std::max(m_maxPos.Get(parent), m_maxPos.Get(i)));
    m_flags.Set(parent, std::max(m_flags.Get(parent), m_flags.Get(i)));
  }

  m_maxPos.Refresh(old, size);
  m_flags.Refresh(old, size);
  std::sort(m_touched.begin(), m_touched.end());
  for (std::size_t run = 0; run < m_touched.size();) {
    std::size_t end = run + 1;
    while (end < m_touched.size() && m_touched[end] == m_touched[end - 1] + 1) ++end;
    m_maxPos.Refresh(m_touched[run], m_touched[end - 1] + std::size_t{1});
    m_flags.Refresh(m_touched[run], m_touched[end - 1] + std::size_t{1});
    run = end;
  }
  m_size = size;
}

NodeId PositionIndex::FirstZero(const NodeTree& tree) const {
  std::size_t found = m_flags.FindFirst(0, tree.MessageCount(), kZeroPos);
  if (found == tree.MessageCount()) return kNoNode;
  auto id = static_cast<NodeId>(found);
  while (OwnFlag(tree, id) != kZeroPos) {
    const ResultNode& node = tree.Node(id);
    found = m_flags.FindFirst(node.firstChild, std::size_t{node.firstChild} + node.childCount, kZeroPos);
    id = static_cast<NodeId>(found);
  }
  return id;
}

NodeId PositionIndex::DescendTo(const NodeTree& tree, NodeId id, std::uint32_t bound) const {
  // The subtree reaches the bound, so while the node itself does not, one of its children does.
  while (Key(tree, id) < bound) {
    const ResultNode& node = tree.Node(id);
    id =
        static_cast<NodeId>(m_maxPos.FindFirst(node.firstChild, std::size_t{node.firstChild} + node.childCount, bound));
  }
  return id;
}

NodeId PositionIndex::FirstAtLeast(const NodeTree& tree, NodeId from, std::uint32_t bound) const {
  // After a node in pre-order come its descendants, then the later siblings of
  // it and of each of its ancestors, each followed by its own subtree.
  const ResultNode& start = tree.Node(from);
  if (start.childCount > 0) {
    const std::size_t end = std::size_t{start.firstChild} + start.childCount;
    const std::size_t found = m_maxPos.FindFirst(start.firstChild, end, bound);
    if (found < end) return DescendTo(tree, static_cast<NodeId>(found), bound);
  }
  for (NodeId id = from;;) {
    const NodeId parent = tree.Parent(id);
    const std::size_t end = parent == kNoNode
                                ? tree.MessageCount()
                                : std::size_t{tree.Node(parent).firstChild} + tree.Node(parent).childCount;
    const std::size_t found = m_maxPos.FindFirst(std::size_t{id} + 1, end, bound);
    if (found < end) return DescendTo(tree, static_cast<NodeId>(found), bound);
    if (parent == kNoNode) return kNoNode;
    id = parent;
  }
}

NodeId PositionIndex::LastWithPosTextBefore(const NodeTree& tree, NodeId id) const {
  // Before a node in pre-order come the subtrees of its earlier siblings, last
  // first, then its parent.
  for (;;) {
    const NodeId parent = tree.Parent(id);
    const std::size_t first = parent == kNoNode ? 0 : tree.Node(parent).firstChild;
    const std::size_t found = m_flags.FindLast(first, id, kPosText);
    if (found < id) {
      auto last = static_cast<NodeId>(found);
      // The last node with pos text in that subtree: in its last child subtree that has any, else the node.
      for (;;) {
        const ResultNode& node = tree.Node(last);
        const std::size_t end = std::size_t{node.firstChild} + node.childCount;
        const std::size_t child = node.childCount == 0 ? end : m_flags.FindLast(node.firstChild, end, kPosText);
        if (child == end) return last;
        last = static_cast<NodeId>(child);
      }
    }
    if (parent == kNoNode) return kNoNode;
    if (OwnFlag(tree, parent) != kNoPosText) return parent;
    id = parent;
  }
}

WalkStop PositionIndex::Find(const NodeTree& tree, std::int64_t position) const {
  WalkStop stop;
  const NodeId zero = FirstZero(tree);
  if (zero == kNoNode) return stop;
  if (position == 0) {
    stop.node = zero;
    return stop;
  }
  // Clicks compare as unsigned, so one before the input lies after every node.
  const auto target = static_cast<std::uint64_t>(position);
  if (target < UINT32_MAX) {
    const NodeId reached = FirstAtLeast(tree, zero, static_cast<std::uint32_t>(target));
    if (reached != kNoNode) {
      stop.nextPos = tree.Node(reached).nodePos;
      stop.node = Key(tree, reached) == target ? reached : LastWithPosTextBefore(tree, reached);
      return stop;
    }
  }
  // The walk ran on to the last node: one without a position stops it like
  // a position of UINT32_MAX would, anything else lets it pass the end.
  const NodeId last = tree.Last();
  stop.nextPos = tree.Node(last).nodePos;
  if (target <= UINT32_MAX && stop.nextPos == -1) {
    stop.node = target == UINT32_MAX ? last : LastWithPosTextBefore(tree, last);
    return stop;
  }
  stop.endPassed = true;
  stop.node = last;
  return stop;
}

}  // namespace result
