#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace result {

// The distinct name paths of one document ("A.B.C"), compared without regard
// to letter case, each stored once and known by a stable index.
//
// A path is kept as its last point-separated segment plus the index of the
// path before it, so a document nested 20,000 levels deep costs one short
// segment per level instead of a copy of every prefix. Every prefix of a stored
// path is stored too; indices are handed out in the order paths first appear.
class NamePaths {
 public:
  // Index of "none", the parent of a top-level segment.
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // Index of parent + "." + name, appended when missing; name alone when parent is kNone.
  std::uint32_t Append(std::uint32_t parent, std::string_view name);

  // Index of a whole path text, none when it is not stored.
  std::optional<std::uint32_t> Find(std::string_view path) const;

  // The path text, in the spelling it was first stored with.
  std::string Text(std::uint32_t index) const;

  // Index of the path before the last segment; kNone for a top-level one.
  std::uint32_t Parent(std::uint32_t index) const { return m_entries[index].parent; }
  // The path's last segment.
  std::string_view Segment(std::uint32_t index) const { return m_entries[index].segment; }

  // Index of the path without a trailing "_###" when that is stored, else index itself.
  std::uint32_t WithoutValueSuffix(std::uint32_t index) const;

  // Number of stored paths.
  std::size_t Size() const { return m_entries.size(); }

  // Empties the list; indices start from 0 again.
  void Clear();

 private:
  struct Entry {
    std::uint32_t parent;
    std::string segment;
  };
  struct Key {
    std::uint32_t parent;
    std::string_view segment;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct KeyEqual {
    bool operator()(const Key& a, const Key& b) const;
  };

  std::uint32_t AppendSegment(std::uint32_t parent, std::string_view segment);
  std::optional<std::uint32_t> FindSegment(std::uint32_t parent, std::string_view segment) const;

  // A deque keeps every segment string in place, so the map's views stay valid.
  std::deque<Entry> m_entries;
  std::unordered_map<Key, std::uint32_t, KeyHash, KeyEqual> m_index;
};

// A path text without a trailing "_###", when something is left of it.
std::string StripValueSuffix(std::string path);

}  // namespace result
