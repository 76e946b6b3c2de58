#include "viewlogic/textview/line_index.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace viewlogic {
namespace {

// Read in pieces small enough to be scanned while they are still in the cache.
constexpr std::size_t kChunk = std::size_t{1} << 20;

// Nonzero when one of the eight bytes of `word` is below 14: a tab, a line end or
// another control character. Exact for the question "is there one", which is all the
// scanner asks before looking byte by byte.
inline bool HasControlByte(uint64_t word) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kHigh = 0x8080808080808080ULL;
  return ((word - kOnes * 14) & ~word & kHigh) != 0;
}

inline int64_t NextTabStop(int64_t column) {
  return (column / kTabWidth + 1) * kTabWidth;
}

// A file of a hundred megabytes in 4 KiB pages costs tens of thousands of page faults,
// about a third of the load; in 2 MiB pages a few dozen.
void PreferLargePages([[maybe_unused]] char* buffer, [[maybe_unused]] uint64_t size) {
#ifdef __linux__
  constexpr uintptr_t kLargePage = uintptr_t{1} << 21;
  const auto address = reinterpret_cast<uintptr_t>(buffer);
  const uintptr_t first = (address + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t end = (address + size) & ~(kLargePage - 1);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}

std::string ReasonText(int code) {
  return code != 0 ? std::strerror(code) : "read error";
}

}  // namespace

uint64_t LineIndex::OverheadBytes() const {
  return m_startLow.capacity() * sizeof(uint32_t) + m_highLines.capacity() * sizeof(int64_t);
}

void LineIndex::Clear() {
  m_bytes.reset();
  m_size = 0;
  std::vector<uint32_t>().swap(m_startLow);
  m_highLines.clear();
  m_longest = 0;
  m_scanned = 0;
  m_column = 0;
}

uint64_t LineIndex::Start(int64_t line) const {
  const auto high = std::upper_bound(m_highLines.begin(), m_highLines.end(), line) - m_highLines.begin();
  return (static_cast<uint64_t>(high) << 32) | m_startLow[static_cast<std::size_t>(line)];
}

std::string_view LineIndex::Line(int64_t line) const {
  if (line < 0 || line >= LineCount()) return {};
  const uint64_t start = Start(line);
  uint64_t end = m_size;
  if (line + 1 < LineCount()) {
    end = Start(line + 1) - 1;
    if (m_bytes[end] == '\n' && end > start && m_bytes[end - 1] == '\r') --end;
  }
  return {m_bytes.get() + start, static_cast<std::size_t>(end - start)};
}

void LineIndex::AddLineStart(uint64_t start) {
  const uint64_t high = start >> 32;
  while (m_highLines.size() < high) m_highLines.push_back(LineCount());
  m_startLow.push_back(static_cast<uint32_t>(start));
}

void LineIndex::Scan(uint64_t available, bool atEnd) {
  const char* bytes = m_bytes.get();
  uint64_t at = m_scanned;
  int64_t column = m_column;
  while (at < available) {
    // Plain text runs eight bytes at a time; only words holding a control byte are
    // looked at byte by byte.
    while (at + 8 <= available) {
      uint64_t word;
      std::memcpy(&word, bytes + at, 8);
      if (HasControlByte(word)) break;
      at += 8;
      column += 8;
    }
    const uint64_t stop = std::min(available, at + 8);
    for (; at < stop; ++at) {
      const char c = bytes[at];
      if (c == '\t') {
        column = NextTabStop(column);
      } else if (c == '\n') {
        m_longest = std::max(m_longest, column);
        column = 0;
        AddLineStart(at + 1);
      } else if (c == '\r') {
        if (at + 1 == available && !atEnd) {
          // Decide with the next chunk whether an LF follows.
          m_scanned = at;
          m_column = column;
          return;
        }
        m_longest = std::max(m_longest, column);
        column = 0;
        if (at + 1 < available && bytes[at + 1] == '\n') ++at;
        AddLineStart(at + 1);
      } else {
        ++column;
      }
    }
  }
  m_scanned = at;
  m_column = column;
  if (atEnd) m_longest = std::max(m_longest, column);
}

void LineIndex::LoadText(std::string_view bytes) {
  Clear();
  m_bytes.reset(new char[std::max<std::size_t>(bytes.size(), 1)]);
  if (!bytes.empty()) std::memcpy(m_bytes.get(), bytes.data(), bytes.size());
  m_size = bytes.size();
  AddLineStart(0);
  Scan(m_size, true);
}

bool LineIndex::Load(const std::string& path, std::string* error) {
  Clear();
  auto fail = [&](int code) {
    Clear();
    if (error) *error = "Cannot read " + path + ": " + ReasonText(code);
    return false;
  };
  std::error_code sizeError;
  if (std::filesystem::is_directory(path, sizeError)) return fail(EISDIR);
  // The size is a hint: a file that shrinks or grows meanwhile is read as far as it goes.
  uint64_t capacity = std::filesystem::file_size(path, sizeError);
  if (sizeError) capacity = 0;
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return fail(errno);
  capacity = std::max<uint64_t>(capacity + 1, kChunk);
  m_bytes.reset(new (std::nothrow) char[capacity]);
  if (!m_bytes) {
    std::fclose(file);
    return fail(ENOMEM);
  }
  PreferLargePages(m_bytes.get(), capacity);
  AddLineStart(0);
  for (;;) {
    if (m_size == capacity) {
      // Grown beyond the hint (or no hint at all): move to a buffer twice the size.
      const uint64_t larger = capacity * 2;
      std::unique_ptr<char[]> moved(new (std::nothrow) char[larger]);
      if (!moved) {
        std::fclose(file);
        return fail(ENOMEM);
      }
      PreferLargePages(moved.get(), larger);
      std::memcpy(moved.get(), m_bytes.get(), m_size);
      m_bytes = std::move(moved);
      capacity = larger;
    }
    const std::size_t want = static_cast<std::size_t>(std::min<uint64_t>(kChunk, capacity - m_size));
    errno = 0;
    const std::size_t got = std::fread(m_bytes.get() + m_size, 1, want, file);
    m_size += got;
    if (got < want) {
      if (std::ferror(file)) {
        const int code = errno;
        std::fclose(file);
        return fail(code);
      }
      break;
    }
    Scan(m_size, false);
  }
  std::fclose(file);
  Scan(m_size, true);
  return true;
}

int64_t ScreenColumn(std::string_view line, int64_t column) {
  const int64_t inLine = std::clamp<int64_t>(column, 0, static_cast<int64_t>(line.size()));
  const int64_t beyond = std::max<int64_t>(column - inLine, 0);
  if (std::memchr(line.data(), '\t', static_cast<std::size_t>(inLine)) == nullptr) return inLine + beyond;
  int64_t screen = 0;
  for (int64_t i = 0; i < inLine; ++i)
    screen = line[static_cast<std::size_t>(i)] == '\t' ? NextTabStop(screen) : screen + 1;
  return screen + beyond;
}

int64_t ColumnNearScreenColumn(std::string_view line, int64_t screenColumn) {
  const int64_t size = static_cast<int64_t>(line.size());
  if (screenColumn <= 0) return 0;
  if (std::memchr(line.data(), '\t', line.size()) == nullptr) return std::min(screenColumn, size);
  int64_t screen = 0;
  for (int64_t i = 0; i < size; ++i) {
    const int64_t next = line[static_cast<std::size_t>(i)] == '\t' ? NextTabStop(screen) : screen + 1;
    if (screenColumn < next) return screenColumn - screen <= next - screenColumn ? i : i + 1;
    screen = next;
  }
  return size;
}

std::string ScreenText(std::string_view line, int64_t first, int64_t count) {
  std::string text;
  if (count <= 0) return text;
  const int64_t last = first + count;
  if (std::memchr(line.data(), '\t', line.size()) == nullptr) {
    if (first < static_cast<int64_t>(line.size()))
      text.assign(line.substr(static_cast<std::size_t>(std::max<int64_t>(first, 0)), static_cast<std::size_t>(count)));
    return text;
  }
  int64_t screen = 0;
  for (char c : line) {
    if (screen >= last) break;
    const int64_t next = c == '\t' ? NextTabStop(screen) : screen + 1;
    if (next > first) {
      if (c == '\t') {
        text.append(static_cast<std::size_t>(std::min(next, last) - std::max(screen, first)), ' ');
      } else {
        text.push_back(c);
      }
    }
    screen = next;
  }
  return text;
}

}  // namespace viewlogic
