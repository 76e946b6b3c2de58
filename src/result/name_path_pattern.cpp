/*
 * Answers whether name paths contain an upper-cased ASCII pattern by working one segment at a
 * time. Learn fills a per-index cache along a path's parent chain from the top down. Each entry
 * records whether the whole text matched and keeps the text's last pattern-length-minus-one
 * characters. Contains reuses those entries to test only a match that ends in the last segment,
 * with or without the "_###" suffix.
 */
#include "result/name_path_pattern.h"

#include "result/node_search.h"

#include <utility>

namespace result {

namespace {

constexpr std::string_view kValueSuffix = "_###";

}  // namespace

NamePathPattern::NamePathPattern(const NamePaths& paths, std::string upperPattern)
    : m_paths(paths), m_pattern(std::move(upperPattern)) {}

std::string NamePathPattern::Lead(std::uint32_t parent) const {
  if (parent == NamePaths::kNone) return {};
  return m_known[parent].tail + ".";
}

const NamePathPattern::Known& NamePathPattern::Learn(std::uint32_t index) {
  // The cache grows to the current path count, so paths stored after construction get an entry
  // still marked unknown.
  if (m_known.size() < m_paths.Size()) m_known.resize(m_paths.Size());
  // The paths up to the nearest known one, learnt from the top down.
  std::vector<std::uint32_t> chain;
  for (std::uint32_t i = index; i != NamePaths::kNone && m_known[i].whole < 0; i = m_paths.Parent(i))
    chain.push_back(i);
  // A match ending in a later segment starts at most keep characters before it. For example,
  // pattern "B.C" keeps 2: parent "AB" leaves tail "AB", and segment "C" gives "AB.C", which holds
  // it. Contains returns before this for an empty pattern, so size() - 1 does not wrap.
  const std::size_t keep = m_pattern.size() - 1;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const std::uint32_t parent = m_paths.Parent(*it);
    std::string end = Lead(parent);
    end += m_paths.Segment(*it);
    Known& known = m_known[*it];
    // A matching parent carries down, since every longer text that begins with a matching one
    // contains the pattern too.
    known.whole = (parent != NamePaths::kNone && m_known[parent].whole == 1) || ContainsUpperAscii(end, m_pattern);
    known.tail = end.size() > keep ? end.substr(end.size() - keep) : std::move(end);
  }
  return m_known[index];
}

bool NamePathPattern::Contains(std::uint32_t index) {
  if (m_pattern.empty() || index >= m_paths.Size()) return false;
  const Known& known = Learn(index);
  const std::string_view segment = m_paths.Segment(index);
  const std::uint32_t parent = m_paths.Parent(index);
  // The suffix goes only when something is left of the path without it.
  const bool suffixed =
      segment.ends_with(kValueSuffix) && (parent != NamePaths::kNone || segment.size() > kValueSuffix.size());
  if (!suffixed) return known.whole == 1;
  // Dropping the suffix changes only the last segment, so a parent's match still holds; otherwise
  // the shortened segment is tested after the parent's tail.
  if (parent != NamePaths::kNone && m_known[parent].whole == 1) return true;
  return ContainsUpperAscii(Lead(parent) + std::string(segment.substr(0, segment.size() - kValueSuffix.size())),
                            m_pattern);
}

}  // namespace result
