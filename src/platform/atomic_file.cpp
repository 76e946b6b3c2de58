#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

namespace platform {
namespace {

constexpr std::size_t kBufferSize = 1 << 20;

// The names of the files being written, for the signal handler; a handler may only
// read them and call unlink.
constexpr int kSlots = 64;
std::atomic<const char*> g_unfinished[kSlots];

int Register(const char* name) {
  for (int slot = 0; slot < kSlots; ++slot) {
    const char* empty = nullptr;
    if (g_unfinished[slot].compare_exchange_strong(empty, name)) return slot;
  }
  return -1;
}

void Unregister(int& slot) {
  if (slot >= 0) g_unfinished[slot].store(nullptr);
  slot = -1;
}

extern "C" void RemoveUnfinishedAndEnd(int signal) {
  for (std::atomic<const char*>& name : g_unfinished)
    if (const char* path = name.load()) ::unlink(path);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// The sibling names are the target's name, a point, eight hexadecimal digits and
// ".tmp".
bool IsSiblingName(std::string_view name, std::string_view base) {
  constexpr std::size_t kTail = 1 + 8 + 4;
  if (name.size() != base.size() + kTail || !name.starts_with(base) || !name.ends_with(".tmp")) return false;
  if (name[base.size()] != '.') return false;
  for (std::size_t i = base.size() + 1; i < base.size() + 9; ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// A writer holds a lock on its file while it lives, so a sibling that can be locked
// was left by one that was killed.
void RemoveLeftSiblings(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const std::string base = target.filename().string();
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsSiblingName(entry->d_name, base)) continue;
    const std::string path = (folder / entry->d_name).string();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(path.c_str());
    ::close(fd);
  }
  ::closedir(dir);
}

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

// The descriptor a name for an open one stands for: /dev/stdout, /dev/fd/1,
// /proc/self/fd/1. Writing to it keeps the caller's file position and append mode,
// which opening the name again would not.
int StandardName(const std::string& path) {
  if (path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!path.starts_with(prefix) || path.size() == prefix.size()) continue;
    int fd = 0;
    for (const char c : std::string_view(path).substr(prefix.size())) {
      if (c < '0' || c > '9' || fd > 100000) return -1;
      fd = fd * 10 + (c - '0');
    }
    return fd;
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
  m_buffer.reserve(kBufferSize);
  if (const int fd = StandardName(m_target); fd >= 0) {
    OpenDirect(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    return;
  }
  struct stat old {};
  const bool exists = ::stat(m_target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    if (S_ISDIR(old.st_mode)) {
      m_error = EISDIR;
      return;
    }
    OpenDirect(::open(m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    return;
  }
  std::error_code ec;
  if (std::filesystem::is_symlink(m_target, ec)) {
    m_target = std::filesystem::weakly_canonical(m_target, ec).string();
    if (ec) {
      m_error = ec.value();
      return;
    }
  }
  if (exists && ::access(m_target.c_str(), W_OK) != 0) {
    m_error = errno;
    return;
  }
  RemoveLeftSiblings(m_target);
  m_fd = CreateSibling(m_target, m_sibling);
  if (m_fd < 0) {
    m_error = errno;
    m_sibling.clear();
    return;
  }
  m_slot = Register(m_sibling.c_str());
  ::flock(m_fd, LOCK_EX | LOCK_NB);
  m_ok = true;
  if (!exists) return;
  if (::fchmod(m_fd, old.st_mode & 07777) != 0) {
    Fail();
    return;
  }
  // Only a privileged process may give a file away; others keep their own.
  if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) && ::fchown(m_fd, old.st_uid, old.st_gid) == 0)
    ::fchmod(m_fd, old.st_mode & 07777);
}

void AtomicFileWriter::OpenDirect(int fd) {
  m_direct = true;
  m_fd = fd;
  m_ok = fd >= 0;
  if (!m_ok) m_error = errno;
}

AtomicFileWriter::~AtomicFileWriter() {
  if (m_fd >= 0) ::close(m_fd);
  if (!m_committed && !m_sibling.empty()) ::unlink(m_sibling.c_str());
  Unregister(m_slot);
}

bool AtomicFileWriter::Fail() {
  if (m_error == 0) m_error = errno != 0 ? errno : EIO;
  m_ok = false;
  return false;
}

bool AtomicFileWriter::Flush() {
  if (m_ok && !m_buffer.empty() && !WriteAll(m_fd, m_buffer)) Fail();
  m_buffer.clear();
  return m_ok;
}

bool AtomicFileWriter::Write(std::string_view bytes) {
  if (!m_ok) return false;
  if (m_buffer.size() + bytes.size() > kBufferSize && !Flush()) return false;
  if (bytes.size() >= kBufferSize) return WriteAll(m_fd, bytes) || Fail();
  m_buffer.append(bytes);
  return true;
}

bool AtomicFileWriter::Commit() {
  if (!m_ok || m_committed) return false;
  // A pipe or terminal cannot be synced; what was written has reached it.
  if (Flush() && !m_direct && ::fsync(m_fd) != 0) Fail();
  if (::close(m_fd) != 0 && m_ok) Fail();
  m_fd = -1;
  if (m_ok && !m_direct) {
    Unregister(m_slot);
    if (::rename(m_sibling.c_str(), m_target.c_str()) != 0) Fail();
  }
  m_committed = m_ok;
  return m_ok;
}

void RemoveUnfinishedFilesOnSignals() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemoveUnfinishedAndEnd;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
}

}  // namespace platform
