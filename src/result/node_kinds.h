#pragma once

#include "result/name_paths.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace result {

// Nodes are of the same kind when their name paths without "_###" are equal.
// Each name-path index maps to a kind number, worked out once per index, so a
// walk compares integers instead of path texts. The list may grow while a walk
// builds messages: new indices are taken in on first use.
class NodeKinds {
 public:
  explicit NodeKinds(const NamePaths& paths) : m_paths(paths) {}

  std::uint32_t KindOf(std::uint32_t nameIndex);

  // Forgets every index; for a list that was emptied by a new load.
  void Clear();

 private:
  const NamePaths& m_paths;
  std::vector<std::uint32_t> m_kindOfIndex;
  std::unordered_map<std::string, std::uint32_t> m_kindOfPath;
};

}  // namespace result
