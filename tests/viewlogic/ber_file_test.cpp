// Reading a file the workbench opens: its start alone, then the rest, whatever the
// size the caller was told.
#include "viewlogic/workbench/ber_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/param_names.h"
#include "support/temp_folder.h"

namespace {

struct ReadRow {
  const char* note;
  std::size_t fileBytes;
  long long sizeHintDelta;  // added to the true size; the hint is 0 below 0
};

class ReadFileBytesTest : public testing::TestWithParam<ReadRow> {};

// Bytes that differ from position to position, so that a piece read twice or
// left out shows.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

TEST_P(ReadFileBytesTest, HeadThenRestIsTheWholeFile) {
  const ReadRow& row = GetParam();
  const testsupport::TempFolder folder("brevik_read_file_bytes");
  const std::string expected = Pattern(row.fileBytes);
  const std::filesystem::path path = folder.Write("input.bin", expected);
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in);

  std::string bytes;
  ASSERT_TRUE(viewlogic::ReadMoreBytes(in, viewlogic::kResultHeadBytes, bytes));
  EXPECT_EQ(bytes, expected.substr(0, viewlogic::kResultHeadBytes));

  const long long hint = static_cast<long long>(row.fileBytes) + row.sizeHintDelta;
  ASSERT_TRUE(viewlogic::ReadRestBytes(in, hint < 0 ? 0 : static_cast<std::uintmax_t>(hint), bytes));
  EXPECT_EQ(bytes.size(), expected.size());
  EXPECT_TRUE(bytes == expected);
}

const ReadRow kReadRows[] = {
    {"empty file", 0, 0},
    {"shorter than the head", 100, 0},
    {"exactly the head", 4096, 0},
    {"one byte past the head", 4097, 0},
    {"three megabytes, size known", 3u << 20, 0},
    {"three megabytes, size unknown", 3u << 20, -(3ll << 20)},
    {"three megabytes, told one byte less", 3u << 20, -1},
    {"three megabytes, told a megabyte more", 3u << 20, 1 << 20},
};
INSTANTIATE_TEST_SUITE_P(Sizes, ReadFileBytesTest, testing::ValuesIn(kReadRows), testsupport::NoteName());

}  // namespace
