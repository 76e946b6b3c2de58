// NamePathPattern against the text it stands in for: the whole path built, its
// value suffix stripped, searched with the pattern.
#include "result/name_path_pattern.h"

#include "result/node_search.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace result {
namespace {

using testsupport::NoteName;

struct PatternCase {
  const char* note;
  // Each path as its segments from the top; all share prefixes through NamePaths.
  std::vector<std::vector<std::string>> paths;
  std::vector<std::string> patterns;
};

void PrintTo(const PatternCase& row, std::ostream* os) {
  *os << row.note;
}

class NamePathPatternTest : public ::testing::TestWithParam<PatternCase> {};

// Every pattern on every path, asked deepest path first (so that the paths before it
// are learnt on the way) and again in storing order.
TEST_P(NamePathPatternTest, AnswersAsTheStrippedPathTextDoes) {
  const PatternCase& row = GetParam();
  NamePaths paths;
  std::vector<std::uint32_t> leaves;
  for (const std::vector<std::string>& segments : row.paths) {
    std::uint32_t index = NamePaths::kNone;
    for (const std::string& segment : segments) index = paths.Append(index, segment);
    leaves.push_back(index);
  }
  for (const std::string& pattern : row.patterns) {
    NamePathPattern deepFirst(paths, UpperAscii(pattern));
    NamePathPattern inOrder(paths, UpperAscii(pattern));
    for (auto it = leaves.rbegin(); it != leaves.rend(); ++it) {
      const std::string text = StripValueSuffix(paths.Text(*it));
      EXPECT_EQ(deepFirst.Contains(*it), ContainsUpperAscii(text, UpperAscii(pattern))) << pattern << " in " << text;
    }
    for (std::uint32_t i = 0; i < paths.Size(); ++i) {
      const std::string text = StripValueSuffix(paths.Text(i));
      EXPECT_EQ(inOrder.Contains(i), ContainsUpperAscii(text, UpperAscii(pattern))) << pattern << " in " << text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, NamePathPatternTest,
    ::testing::Values(
        PatternCase{"within one segment", {{"Rec", "Anumber"}, {"Rec", "Other"}}, {"num", "REC", "x", "Rec.Anumber"}},
        PatternCase{"across points",
                    {{"A", "B", "C", "D"}, {"AB", "CD"}},
                    {"A.B", "B.C.D", "a.b.c.d", "B.CD", "AB.C", ".", "..", "A.B.C.D.E"}},
        PatternCase{"pattern longer than the segments",
                    {{"ab", "cd", "ef", "gh"}},
                    {"b.cd.ef.g", "ab.cd.ef.gh", "d.ef.gh", "cd.ef.gx"}},
        PatternCase{"value suffix stripped only at the end",
                    {{"Seq", "Int_###"}, {"Seq_###", "X"}, {"Int_###"}, {"_###"}, {"S", "_###"}},
                    {"_###", "Int_", "Int", "Seq_###.X", "###", "S.", "S._"}},
        PatternCase{"letter case ignored", {{"mIxEd", "CaSe_###"}}, {"MIXED.CASE", "d.c", "case_"}},
        PatternCase{"empty pattern and empty segments", {{"A", "", "B"}}, {"", "A..B", ".."}}),
    NoteName());

// A path 40,000 levels deep: each level is learnt from the one above it, so asking
// every level costs the levels, not their square (at 40,000 levels the square is
// 1.6 billion characters of path text).
TEST(NamePathPatternDepthTest, EveryLevelOfADeepPathIsAnswered) {
  constexpr int kLevels = 40000;
  NamePaths paths;
  std::vector<std::uint32_t> levels;
  std::uint32_t index = NamePaths::kNone;
  for (int i = 0; i < kLevels; ++i) levels.push_back(index = paths.Append(index, i == kLevels - 1 ? "Leaf" : "S"));
  NamePathPattern leaf(paths, "S.LEAF");
  NamePathPattern absent(paths, "S.S.X");
  for (int i = 0; i < kLevels; ++i) {
    ASSERT_EQ(leaf.Contains(levels[i]), i == kLevels - 1) << i;
    ASSERT_FALSE(absent.Contains(levels[i])) << i;
  }
}

}  // namespace
}  // namespace result
