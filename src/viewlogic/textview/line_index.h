#pragma once
// The lines of a text file held as its bytes plus the start of every line, so that a
// view can show any line of a file of millions of lines without laying out the rest.
// Bytes are characters one to one (Latin-1); CR LF, LF and a lone CR each end a line.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace viewlogic {

// Tab stops every this many screen columns.
inline constexpr int64_t kTabWidth = 8;

class LineIndex {
 public:
  // Replaces the contents with the file's. On failure the index is empty and `error`
  // (when given) names the file and the reason.
  bool Load(const std::string& path, std::string* error);
  // Replaces the contents with a copy of `bytes`.
  void LoadText(std::string_view bytes);
  void Clear();

  // 0 once cleared; a loaded text has at least one line, and a line end at its very
  // end is followed by an empty last line, as in an editor.
  int64_t LineCount() const { return static_cast<int64_t>(m_startLow.size()); }
  // The line's characters without its end; empty outside 0..LineCount()-1.
  std::string_view Line(int64_t line) const;
  int64_t LineLength(int64_t line) const { return static_cast<int64_t>(Line(line).size()); }
  // Screen columns of the widest line, tabs expanded.
  int64_t LongestLine() const { return m_longest; }
  uint64_t ByteSize() const { return m_size; }
  // Bytes the index keeps besides the text itself.
  uint64_t OverheadBytes() const;

 private:
  uint64_t Start(int64_t line) const;
  // Scans bytes [m_scanned, available) for line ends; a CR at `available` - 1 waits for
  // the next chunk unless `atEnd`, as it may be the first half of CR LF.
  void Scan(uint64_t available, bool atEnd);
  void AddLineStart(uint64_t start);

  std::unique_ptr<char[]> m_bytes;
  uint64_t m_size = 0;
  // Line starts modulo 2^32 (four bytes a line); m_highLines lists the lines at which the
  // upper half grows, one entry per 4 GiB of text.
  std::vector<uint32_t> m_startLow;
  std::vector<int64_t> m_highLines;
  int64_t m_longest = 0;
  // Scanner state between chunks.
  uint64_t m_scanned = 0;
  int64_t m_column = 0;
};

// The screen column at which character `column` of `line` starts (tabs expanded);
// `column` past the end counts one column per missing character.
int64_t ScreenColumn(std::string_view line, int64_t column);
// Screen columns the whole line takes.
inline int64_t ScreenWidth(std::string_view line) {
  return ScreenColumn(line, static_cast<int64_t>(line.size()));
}
// The character boundary (0..size) nearest to screen column `screenColumn`.
int64_t ColumnNearScreenColumn(std::string_view line, int64_t screenColumn);
// The characters shown in screen columns [first, first + count), tabs turned into spaces;
// the result starts exactly at `first` and ends where the line ends or at `count`.
std::string ScreenText(std::string_view line, int64_t first, int64_t count);

}  // namespace viewlogic
