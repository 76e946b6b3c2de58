#pragma once
// Writing a file so that a failure never leaves it half written: the bytes go to a
// new file beside the target, which replaces the target only once all of them are
// on disk.
#include <string>
#include <string_view>

namespace platform {

class AtomicFileWriter {
 public:
  // Creates the file beside `target`; Ok() tells whether that worked. An existing
  // target keeps its permissions; a symbolic link stays and its target is replaced.
  explicit AtomicFileWriter(const std::string& target);
  // Without a successful Commit the new file is removed and the target stays as it was.
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool Ok() const { return m_ok; }
  // Appends bytes; after a failure every further call fails too.
  bool Write(std::string_view bytes);
  // Flushes to disk and renames over the target; false leaves the target untouched.
  bool Commit();

 private:
  bool Flush();

  std::string m_target;
  std::string m_sibling;
  std::string m_buffer;
  int m_fd = -1;
  bool m_ok = false;
  bool m_committed = false;
};

}  // namespace platform
