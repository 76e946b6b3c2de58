/*
 * Reads a whole file through one descriptor that is opened without blocking. It checks with fstat
 * on that same descriptor that the file is a regular one, then reads until end of file. Each
 * failure along the way becomes a status.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace platform {

RegularFileStatus ReadRegularFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  // ENOENT and ENOTDIR both mean nothing is at the path, including a path that runs through a
  // regular file; any other error, such as EACCES, is Unreadable.
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? RegularFileStatus::Missing : RegularFileStatus::Unreadable;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    return RegularFileStatus::Unreadable;
  }
  // The type is tested on the open descriptor rather than the path, so it is the type of the very
  // file that gets read.
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return RegularFileStatus::NotRegular;
  }
  // st_size only sizes the reservation; the loop reads until read returns 0, so a file that
  // changes size meanwhile is still read to its end.
  if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      // An interrupted read is retried rather than treated as a failure.
      if (errno == EINTR) continue;
      ::close(fd);
      // Bytes already read are dropped, so bytes is empty whenever the status is not Read.
      bytes.clear();
      return RegularFileStatus::Unreadable;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return RegularFileStatus::Read;
}

}  // namespace platform
