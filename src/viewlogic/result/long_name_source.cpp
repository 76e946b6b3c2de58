/*
 * Remembers the address and size of the last paths, to skip rebuilds.
 */
#include "viewlogic/result/long_name_source.h"

namespace viewlogic {

bool LongNameSource::TakeFor(const result::NamePaths& paths) {
  if (m_paths == &paths && m_size == paths.Size()) return false;
  m_paths = &paths;
  m_size = paths.Size();
  return true;
}

}  // namespace viewlogic
