#include "file_sink.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

FileSink::FileSink() = default;

FileSink::~FileSink() {
  if (m_tempPath.empty()) return;
  // Not committed: leave no partial document behind.
  std::fclose(m_file);
  ::unlink(m_tempPath.c_str());
}

bool FileSink::OpenFile(const std::string& path, std::string& error) {
  std::string pattern = path + ".XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    return false;
  }
  // mkstemp makes the file private; a document gets the usual permissions.
  ::fchmod(fd, 0666 & ~CurrentUmask());
  m_file = ::fdopen(fd, "wb");
  if (m_file == nullptr) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    ::close(fd);
    ::unlink(pattern.c_str());
    m_file = stdout;
    return false;
  }
  m_finalPath = path;
  m_tempPath = pattern;
  return true;
}

bool FileSink::Write(std::string_view chunk) {
  if (m_failed) return false;
  m_failed = std::fwrite(chunk.data(), 1, chunk.size(), m_file) != chunk.size();
  return !m_failed;
}

std::string FileSink::Target() const {
  return m_tempPath.empty() ? std::string("standard output") : "'" + m_finalPath + "'";
}

bool FileSink::Commit(std::string& error) {
  const std::string target = Target();
  if (std::fflush(m_file) != 0) m_failed = true;
  if (!m_failed && !m_tempPath.empty()) {
    const bool closed = std::fclose(m_file) == 0;
    m_file = stdout;
    if (!closed || std::rename(m_tempPath.c_str(), m_finalPath.c_str()) != 0) {
      m_failed = true;
      ::unlink(m_tempPath.c_str());
    }
    m_tempPath.clear();
  }
  if (m_failed) error = "cannot write " + target + ": " + std::strerror(errno);
  return !m_failed;
}
