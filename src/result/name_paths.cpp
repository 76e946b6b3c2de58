/*
 * Stores name paths as a tree of segments linked to their parents, kept in a deque, with a hash
 * map from (parent index, segment view) to index for lookups that ignore case. Append and Find
 * split a dotted text at its points and go segment by segment through AppendSegment or
 * FindSegment. Text rebuilds a path by following parent links upward and joining the segments in
 * reverse. WithoutValueSuffix drops a trailing "_###" as an index, and StripValueSuffix drops it
 * from text.
 */
#include "result/name_paths.h"

#include "result/xml_text.h"

#include <cstring>
#include <vector>

namespace result {

namespace {

constexpr std::string_view kValueSuffix = "_###";

}  // namespace

std::size_t NamePaths::KeyHash::operator()(const Key& key) const {
  // Eight bytes at a time, seeded with the parent index. Clearing bit 5 of
  // every byte folds ASCII letter case; it merges a few other bytes too,
  // which only costs a comparison.
  constexpr std::uint64_t kFold = 0xDFDFDFDFDFDFDFDFull;
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  // Seeding with the length keeps apart segments whose zero-padded last word is equal, such as "A"
  // and "A\0"; the parent keeps equal segments under different parents apart.
  std::uint64_t hash = (static_cast<std::uint64_t>(key.parent) << 32) ^ key.segment.size();
  const char* data = key.segment.data();
  std::size_t left = key.segment.size();
  while (left > 0) {
    std::uint64_t word = 0;
    const std::size_t take = left < 8 ? left : 8;
    std::memcpy(&word, data, take);
    hash = (hash ^ (word & kFold)) * kMultiplier;
    // The shift-xor moves high bits produced by the multiply into the low bits that bucket
    // selection uses.
    hash ^= hash >> 29;
    data += take;
    left -= take;
  }
  return static_cast<std::size_t>(hash);
}

bool NamePaths::KeyEqual::operator()(const Key& a, const Key& b) const {
  // Any two keys this treats as equal must get the same hash from KeyHash, or the map would miss
  // them.
  return a.parent == b.parent && EqualsIgnoreCase(a.segment, b.segment);
}

std::uint32_t NamePaths::Append(std::uint32_t parent, std::string_view name) {
  // A name holding points adds one segment per part, so the text "A.B.C" has
  // one index however its parts came together.
  std::uint32_t index = parent;
  std::size_t start = 0;
  while (true) {
    const std::size_t point = name.find('.', start);
    // Splits "A.B" into "A" and then "B". An empty part, as in "A..B" or after a trailing point,
    // becomes an empty segment of its own.
    const std::string_view segment = name.substr(start, point == std::string_view::npos ? point : point - start);
    index = AppendSegment(index, segment);
    if (point == std::string_view::npos) return index;
    start = point + 1;
  }
}

std::optional<std::uint32_t> NamePaths::Find(std::string_view path) const {
  std::uint32_t index = kNone;
  std::size_t start = 0;
  while (true) {
    const std::size_t point = path.find('.', start);
    const std::string_view segment = path.substr(start, point == std::string_view::npos ? point : point - start);
    // Stops at the first segment that is missing, since no longer path can be stored without its
    // prefix.
    const std::optional<std::uint32_t> found = FindSegment(index, segment);
    if (!found) return std::nullopt;
    index = *found;
    if (point == std::string_view::npos) return index;
    start = point + 1;
  }
}

std::string NamePaths::Text(std::uint32_t index) const {
  if (index >= m_entries.size()) return {};
  std::vector<std::uint32_t> chain;
  std::size_t length = 0;
  for (std::uint32_t i = index; i != kNone; i = m_entries[i].parent) {
    chain.push_back(i);
    // The +1 counts one point per segment, one more than the text needs, so the reserve always
    // suffices.
    length += m_entries[i].segment.size() + 1;
  }
  std::string text;
  text.reserve(length);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (it != chain.rbegin()) text.push_back('.');
    text += m_entries[*it].segment;
  }
  return text;
}

// With "A.B" and "A.B_###" both stored, the index of "A.B_###" maps to "A.B". A top-level "_###"
// stays as it is, and so does a suffixed path whose bare form was never stored.
std::uint32_t NamePaths::WithoutValueSuffix(std::uint32_t index) const {
  if (index >= m_entries.size()) return index;
  const Entry& entry = m_entries[index];
  // The suffix goes only when something is left of the path without it.
  const bool longer = entry.parent != kNone || entry.segment.size() > kValueSuffix.size();
  if (!entry.segment.ends_with(kValueSuffix) || !longer) return index;
  const std::string_view bare = std::string_view(entry.segment).substr(0, entry.segment.size() - kValueSuffix.size());
  return FindSegment(entry.parent, bare).value_or(index);
}

std::string StripValueSuffix(std::string path) {
  // Works on the whole text: "A_###" becomes "A", while "_###" alone is kept.
  if (path.size() > kValueSuffix.size() && path.ends_with(kValueSuffix)) path.resize(path.size() - kValueSuffix.size());
  return path;
}

void NamePaths::Clear() {
  m_index.clear();
  m_entries.clear();
}

std::uint32_t NamePaths::AppendSegment(std::uint32_t parent, std::string_view segment) {
  // An existing case-insensitive match is returned, so the spelling seen first stays the stored
  // one.
  if (const std::optional<std::uint32_t> found = FindSegment(parent, segment)) return *found;
  const auto index = static_cast<std::uint32_t>(m_entries.size());
  const Entry& entry = m_entries.emplace_back(Entry{parent, std::string(segment)});
  // The key views the deque's own copy, not the caller's name, so it stays valid after the
  // argument is gone.
  m_index.emplace(Key{parent, entry.segment}, index);
  return index;
}

std::optional<std::uint32_t> NamePaths::FindSegment(std::uint32_t parent, std::string_view segment) const {
  const auto it = m_index.find(Key{parent, segment});
  if (it == m_index.end()) return std::nullopt;
  return it->second;
}

}  // namespace result
