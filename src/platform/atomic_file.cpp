#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

namespace platform {
namespace {

constexpr std::size_t kBufferSize = 1 << 20;

// A file of a fresh name beside target; the process umask applies, as to any new file.
int CreateSibling(const std::string& target, std::string& name) {
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(random()));
    name = target + suffix + ".tmp";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(const std::string& target) : m_target(target) {
  std::error_code ec;
  if (std::filesystem::is_symlink(m_target, ec)) {
    m_target = std::filesystem::weakly_canonical(m_target, ec).string();
    if (ec) return;
  }
  struct stat old {};
  const bool exists = ::stat(m_target.c_str(), &old) == 0;
  if (exists && (!S_ISREG(old.st_mode) || ::access(m_target.c_str(), W_OK) != 0)) return;
  m_fd = CreateSibling(m_target, m_sibling);
  if (m_fd < 0) return;
  m_ok = !exists || ::fchmod(m_fd, old.st_mode & 07777) == 0;
  m_buffer.reserve(kBufferSize);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (m_fd >= 0) ::close(m_fd);
  if (!m_committed && !m_sibling.empty()) ::unlink(m_sibling.c_str());
}

bool AtomicFileWriter::Flush() {
  if (m_ok && !m_buffer.empty()) m_ok = WriteAll(m_fd, m_buffer);
  m_buffer.clear();
  return m_ok;
}

bool AtomicFileWriter::Write(std::string_view bytes) {
  if (!m_ok) return false;
  if (m_buffer.size() + bytes.size() > kBufferSize && !Flush()) return false;
  if (bytes.size() >= kBufferSize) return m_ok = WriteAll(m_fd, bytes);
  m_buffer.append(bytes);
  return true;
}

bool AtomicFileWriter::Commit() {
  if (!m_ok || m_committed) return false;
  m_ok = Flush() && ::fsync(m_fd) == 0;
  m_ok = (::close(m_fd) == 0) && m_ok;
  m_fd = -1;
  if (m_ok) m_ok = ::rename(m_sibling.c_str(), m_target.c_str()) == 0;
  m_committed = m_ok;
  return m_ok;
}

}  // namespace platform
