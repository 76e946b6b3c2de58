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
  // target keeps its permissions, and its owner where the process may set it; a
  // write-protected one is refused; a symbolic link stays and its target is replaced.
  // A target that is no regular file (a FIFO, a device, /dev/stdout) cannot be
  // replaced: the bytes go straight into it. Files beside the target left by writers
  // that ended without removing theirs (killed) are removed first.
  explicit AtomicFileWriter(const std::string& target);
  // Without a successful Commit the new file is removed and the target stays as it was.
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool Ok() const { return m_ok; }
  // The errno of the first failure; 0 while there is none.
  int Error() const { return m_error; }
  // Appends bytes; after a failure every further call fails too.
  bool Write(std::string_view bytes);
  // Flushes to disk and renames over the target; false leaves the target untouched
  // (a target written straight into holds what reached it).
  bool Commit();

 private:
  bool Flush();
  bool Fail();
  void OpenDirect(int fd);

  std::string m_target;
  std::string m_sibling;
  std::string m_buffer;
  int m_fd = -1;
  int m_error = 0;
  int m_slot = -1;
  bool m_direct = false;
  bool m_ok = false;
  bool m_committed = false;
};

// Makes SIGINT, SIGTERM and SIGHUP remove the files of writers in progress before the
// process ends as the signal would end it. For programs that do not handle those
// signals themselves; a signal that is ignored stays ignored.
void RemoveUnfinishedFilesOnSignals();

}  // namespace platform
