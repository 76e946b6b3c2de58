// The line index over real files: line ends of every kind, tabs, 8-bit text, lines that
// cross the reader's chunks, and files that cannot be read.
#include "viewlogic/textview/line_index.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/param_names.h"
#include "support/temp_folder.h"

namespace {

using viewlogic::LineIndex;

// One file's bytes, its lines without their line ends, and the widest line in screen columns after
// tab expansion.
struct LineIndexRow {
  const char* note;
  std::string bytes;
  std::vector<std::string> lines;
  int64_t longest;
};

void PrintTo(const LineIndexRow& row, std::ostream* os) {
  *os << row.note;
}

// The reader takes the file a mebibyte at a time; rows put line ends on that seam.
constexpr std::size_t kSeam = std::size_t{1} << 20;

// beforeSeam puts a line end's first byte at the last position of the first chunk, so the CR and
// what follows it arrive in two reads. longLine spans more than three chunks.
std::vector<LineIndexRow> IndexRows() {
  const std::string beforeSeam(kSeam - 1, 'x');
  const std::string longLine(3 * kSeam + 5, 'y');
  // Line lengths count bytes, but longest counts screen columns. In "a\t\tb" the a ends at 1, the
  // tabs run to 8 and 16, and b ends at 17. "1234567890\t" reaches 16 because column 10 tabs to
  // the next stop. Three line ends with nothing else give four empty lines.
  return {
      {"empty file", "", {""}, 0},
      {"one line without a line end", "abc", {"abc"}, 3},
      {"a final line end leaves an empty last line", "abc\r\n", {"abc", ""}, 3},
      {"only line ends", "\r\n\n\r", {"", "", "", ""}, 0},
      {"CR LF LF and lone CR mixed", "a\r\nbb\nccc\rdddd", {"a", "bb", "ccc", "dddd"}, 4},
      {"CR CR LF is a lone CR then CR LF", "a\r\r\nb", {"a", "", "b"}, 1},
      {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}, 1},
      {"tab stops every eight columns",
       "\tab\nabc\td\na\t\tb\n12345678\tx",
       {"\tab", "abc\td", "a\t\tb", "12345678\tx"},
       17},
      {"a tab at the end counts to its stop", "1234567890\t", {"1234567890\t"}, 16},
      {"control bytes other than tab count one column",
       "a\x01\x0b\x0c"
       "b",
       {"a\x01\x0b\x0c"
        "b"},
       5},
      {"Latin-1 bytes are one column each",
       "\xe9t\xe9\r\n\xff\xfe\xa0\x80\x8d\x89\x8a",
       {"\xe9t\xe9", "\xff\xfe\xa0\x80\x8d\x89\x8a"},
       7},
      {"the longest line is not the last", std::string(40, 'a') + "\r\nshort", {std::string(40, 'a'), "short"}, 40},
      {"CR LF split over the reader's seam", beforeSeam + "\r\nz", {beforeSeam, "z"}, static_cast<int64_t>(kSeam - 1)},
      {"lone CR at the reader's seam", beforeSeam + "\rz", {beforeSeam, "z"}, static_cast<int64_t>(kSeam - 1)},
      {"a line longer than three chunks",
       "a\n" + longLine + "\nb",
       {"a", longLine, "b"},
       static_cast<int64_t>(longLine.size())},
  };
}

class LineIndexTest : public testing::TestWithParam<LineIndexRow> {};

// Shared checks for both load paths. The count is asserted first so the loop never reads past
// row.lines. Then come each line's bytes and length, the widest line, the byte size, and that
// lines -1 and LineCount read as empty.
void ExpectLines(const LineIndex& index, const LineIndexRow& row, const char* how) {
  ASSERT_EQ(index.LineCount(), static_cast<int64_t>(row.lines.size())) << how;
  for (std::size_t i = 0; i < row.lines.size(); ++i) {
    const int64_t line = static_cast<int64_t>(i);
    EXPECT_EQ(index.Line(line), row.lines[i]) << how << ", line " << i;
    EXPECT_EQ(index.LineLength(line), static_cast<int64_t>(row.lines[i].size())) << how << ", line " << i;
  }
  EXPECT_EQ(index.LongestLine(), row.longest) << how;
  EXPECT_EQ(index.ByteSize(), row.bytes.size()) << how;
  EXPECT_TRUE(index.Line(-1).empty()) << how;
  EXPECT_TRUE(index.Line(index.LineCount()).empty()) << how;
}

// The same bytes loaded from disk and from memory must give the same index, so the seam rows check
// that the chunked file reader joins lines the way whole-text loading does.
TEST_P(LineIndexTest, LinesAndLongestLineFromFileAndFromMemory) {
  const LineIndexRow& row = GetParam();
  testsupport::TempFolder folder("line_index");
  const std::string path = folder.Write("text.xml", row.bytes).string();
  LineIndex fromFile;
  std::string error;
  ASSERT_TRUE(fromFile.Load(path, &error)) << error;
  ExpectLines(fromFile, row, "file");

  LineIndex fromMemory;
  fromMemory.LoadText(row.bytes);
  ExpectLines(fromMemory, row, "memory");
}

INSTANTIATE_TEST_SUITE_P(Texts, LineIndexTest, testing::ValuesIn(IndexRows()), testsupport::NoteName());

// Each index holds text before the failing Load, so the checks show that failure empties it rather
// than keeping the old lines. A directory is a path that exists but is not a regular file.
TEST(LineIndexLoadTest, UnreadableFilesFailWithTheirPathAndLeaveTheIndexEmpty) {
  testsupport::TempFolder folder("line_index_fail");
  const std::string missing = folder.Path("missing.xml");
  const std::string directory = folder.Dir();
  for (const std::string& path : {missing, directory}) {
    LineIndex index;
    index.LoadText("was here\nbefore");
    std::string error;
    EXPECT_FALSE(index.Load(path, &error)) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(index.LineCount(), 0) << path;
    EXPECT_EQ(index.LongestLine(), 0) << path;
    EXPECT_EQ(index.ByteSize(), 0u) << path;
    EXPECT_TRUE(index.Line(0).empty()) << path;
  }
}

TEST(LineIndexLoadTest, AFileWithoutASizeIsReadToItsEnd) {
  // A pipe has no size to go by: the reader starts small and grows as the text comes.
  testsupport::TempFolder folder("line_index_pipe");
  const std::string path = folder.Path("pipe.xml");
  // Opening a FIFO blocks until both ends are open, so the writer runs on its own thread while
  // Load reads on this one, and is joined only after Load returns.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  std::string text;
  // Rows are added until the text passes three chunks, so the reader must take in several chunks
  // with no size known in advance.
  for (int i = 0; text.size() < 3 * kSeam; ++i) text += "<row n=\"" + std::to_string(i) + "\"/>\r\n";
  std::thread writer([&] { std::ofstream(path, std::ios::binary) << text; });
  LineIndex index;
  std::string error;
  const bool loaded = index.Load(path, &error);
  writer.join();
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(index.ByteSize(), text.size());
  LineIndex expected;
  expected.LoadText(text);
  ASSERT_EQ(index.LineCount(), expected.LineCount());
  // Stops at LineCount() - 2 because the text ends in CR LF, which leaves the last line empty.
  for (int64_t line : {int64_t{0}, expected.LineCount() / 2, expected.LineCount() - 2})
    EXPECT_EQ(index.Line(line), expected.Line(line)) << "line " << line;
}

TEST(LineIndexLoadTest, ReloadReplacesAndClearEmpties) {
  testsupport::TempFolder folder("line_index_reload");
  LineIndex index;
  std::string error;
  ASSERT_TRUE(index.Load(folder.Write("a.xml", "first\r\nfile that is longer\r\n").string(), &error)) << error;
  // The second load must drop the first file's lines and longest width rather than merge with
  // them.
  ASSERT_TRUE(index.Load(folder.Write("b.xml", "second").string(), &error)) << error;
  EXPECT_EQ(index.LineCount(), 1);
  EXPECT_EQ(index.Line(0), "second");
  EXPECT_EQ(index.LongestLine(), 6);
  index.Clear();
  EXPECT_EQ(index.LineCount(), 0);
  EXPECT_EQ(index.ByteSize(), 0u);
}

TEST(LineIndexLoadTest, OverheadIsAFewBytesPerLine) {
  std::string text;
  // 200000 rows each ending in CR LF give 200001 lines, the last one empty. The bound allows 8
  // bytes of index data per line.
  for (int i = 0; i < 200000; ++i) text += "<item pos=\"" + std::to_string(i) + "\"/>\r\n";
  LineIndex index;
  index.LoadText(text);
  ASSERT_EQ(index.LineCount(), 200001);
  EXPECT_EQ(index.Line(123456), "<item pos=\"123456\"/>");
  EXPECT_LE(index.OverheadBytes(), static_cast<uint64_t>(index.LineCount()) * 8);
}

struct ScreenRow {
  const char* note;
  std::string line;
  // Screen column of every character boundary 0..size.
  std::vector<int64_t> screenColumns;
};

void PrintTo(const ScreenRow& row, std::ostream* os) {
  *os << row.note;
}

class ScreenColumnTest : public testing::TestWithParam<ScreenRow> {};

// Every character boundary must map to its screen column and back, so ScreenColumn and
// ColumnNearScreenColumn are inverses there. For example, in "abc\td" boundary 4 is screen column
// 8.
TEST_P(ScreenColumnTest, BoundariesMapBothWays) {
  const ScreenRow& row = GetParam();
  ASSERT_EQ(row.screenColumns.size(), row.line.size() + 1);
  for (std::size_t column = 0; column < row.screenColumns.size(); ++column) {
    const int64_t screen = row.screenColumns[column];
    EXPECT_EQ(viewlogic::ScreenColumn(row.line, static_cast<int64_t>(column)), screen) << "column " << column;
    EXPECT_EQ(viewlogic::ColumnNearScreenColumn(row.line, screen), static_cast<int64_t>(column)) << "screen " << screen;
  }
  EXPECT_EQ(viewlogic::ScreenWidth(row.line), row.screenColumns.back());
  // Past the end each missing character is one column, and clicks land on the end.
  EXPECT_EQ(viewlogic::ScreenColumn(row.line, static_cast<int64_t>(row.line.size()) + 3), row.screenColumns.back() + 3);
  EXPECT_EQ(viewlogic::ColumnNearScreenColumn(row.line, row.screenColumns.back() + 5),
            static_cast<int64_t>(row.line.size()));
  // Negative screen columns clamp to the start of the line.
  EXPECT_EQ(viewlogic::ColumnNearScreenColumn(row.line, -4), 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, ScreenColumnTest,
                         testing::Values(ScreenRow{"no tabs", "abc", {0, 1, 2, 3}},
                                         ScreenRow{"leading tab", "\tab", {0, 8, 9, 10}},
                                         ScreenRow{"tab mid line", "abc\td", {0, 1, 2, 3, 8, 9}},
                                         ScreenRow{"two tabs", "a\t\tb", {0, 1, 8, 16, 17}},
                                         ScreenRow{"tab on a stop", "12345678\tx", {0, 1, 2, 3, 4, 5, 6, 7, 8, 16, 17}},
                                         ScreenRow{"empty line", "", {0}}),
                         testsupport::NoteName());

TEST(ScreenColumnTest, ClicksInsideATabGoToTheNearerSide) {
  // "a\tb": the tab covers screen columns 1..7.
  const struct {
    int64_t screen;
    int64_t column;
  } rows[] = {{1, 1}, {3, 1}, {4, 1}, {5, 2}, {7, 2}, {8, 2}, {9, 3}};
  for (const auto& row : rows)
    EXPECT_EQ(viewlogic::ColumnNearScreenColumn("a\tb", row.screen), row.column) << "screen " << row.screen;
}

// first and count are screen columns, not bytes. A window that cuts a tab gives only the tab's
// spaces inside it: in "a\t\tb" the second tab covers screens 8..15, so 9 to 11 are three spaces.
TEST(ScreenTextTest, ShowsTheScreenColumnsAskedForWithTabsAsSpaces) {
  const struct {
    const char* note;
    std::string line;
    int64_t first;
    int64_t count;
    std::string shown;
  } rows[] = {
      {"whole line", "abc", 0, 10, "abc"},
      {"middle cut", "abcdef", 2, 3, "cde"},
      {"start past the end", "abc", 5, 4, ""},
      {"nothing asked", "abc", 0, 0, ""},
      {"tab expanded", "a\tb", 0, 20, "a       b"},
      {"start inside a tab", "a\tb", 3, 10, "     b"},
      {"end inside a tab", "a\tb", 0, 4, "a   "},
      {"window inside a tab", "a\t\tb", 9, 3, "   "},
      {"Latin-1 kept", "\xe9\t\xff", 0, 9, "\xe9       \xff"},
  };
  for (const auto& row : rows) EXPECT_EQ(viewlogic::ScreenText(row.line, row.first, row.count), row.shown) << row.note;
}

}  // namespace
