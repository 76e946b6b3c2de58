/*
 * Writes a whole file through AtomicFileWriter, committing only when writing all of the text
 * succeeded.
 */
#include "platform/replace_file.h"

#include "platform/atomic_file.h"

namespace platform {

bool ReplaceFile(const std::string& path, std::string_view text) {
  AtomicFileWriter writer(path);
  return writer.Write(text) && writer.Commit();
}

}  // namespace platform
