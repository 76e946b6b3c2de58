#pragma once

#include "result/name_paths.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace result {

// Which name paths hold a pattern, ASCII case ignored, found without building any
// path's text. A path holds the pattern when the path before it does, or when the
// pattern ends in its last segment: then it starts no further back than the last
// pattern-length-minus-one characters of the path before. Those characters are kept
// per path, so a path nested n levels deep costs the length of its last segment,
// not of all n.
class NamePathPattern {
 public:
  // `upperPattern` is upper-cased ASCII; an empty one is held by no path.
  NamePathPattern(const NamePaths& paths, std::string upperPattern);

  // Whether the path's text without a trailing "_###" (see StripValueSuffix) holds
  // the pattern. Paths stored after construction are answered too.
  bool Contains(std::uint32_t index);

 private:
  struct Known {
    // -1 not yet worked out, else whether the whole text (suffix kept) holds it.
    std::int8_t whole = -1;
    // The text's last characters, at most one fewer than the pattern's.
    std::string tail;
  };

  // Works out `index` and every path before it not yet known.
  const Known& Learn(std::uint32_t index);
  // The characters a match ending in `segment` may start in: the tail of the path
  // before (and a point) or nothing for a top-level segment.
  std::string Lead(std::uint32_t parent) const;

  const NamePaths& m_paths;
  std::string m_pattern;
  std::vector<Known> m_known;
};

}  // namespace result
