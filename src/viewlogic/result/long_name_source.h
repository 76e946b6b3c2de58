#pragma once
// Which name paths the program's one long-names dialog last built its tree from. The
// dialog serves every result window: the tree is built again when another window's
// paths ask for it, when the paths grew (messages built since), or once marked outdated.
#include <cstddef>

#include "result/name_paths.h"

namespace viewlogic {

class LongNameSource {
 public:
  // Whether the tree must be built for these paths; from now on it counts as built from them.
  bool TakeFor(const result::NamePaths& paths);
  // The next TakeFor builds again, whatever paths ask.
  void Outdate() { m_paths = nullptr; }
  bool Built() const { return m_paths != nullptr; }

 private:
  const result::NamePaths* m_paths = nullptr;
  std::size_t m_size = 0;
};

}  // namespace viewlogic
