// The search dialog's rules without widgets: when marking is due, and how the
// history list changes on close and lives in the registry stand-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "support/param_names.h"
#include "support/temp_folder.h"
#include "viewlogic/result/search_dialog_rules.h"
#include "viewlogic/result/search_history.h"

namespace viewlogic {
namespace {

using Strings = std::vector<std::string>;

// One close: the stored list before, the text in the search box, and the list expected to be
// stored.
struct HistoryCase {
  const char* note;
  Strings before;
  std::string text;
  Strings after;
};
void PrintTo(const HistoryCase& c, std::ostream* out) {
  *out << c.note;
}

// Builds "t0", "t1" and so on up to count - 1.
Strings Numbered(int count) {
  Strings list;
  for (int i = 0; i < count; ++i) list.push_back("t" + std::to_string(i));
  return list;
}

// Returns a copy with the text put in front.
Strings With(Strings list, const std::string& first) {
  list.insert(list.begin(), first);
  return list;
}

// Returns a copy with the entry at the index removed.
Strings Without(Strings list, std::size_t index) {
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  return list;
}

class HistoryOnCloseTest : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(HistoryOnCloseTest, GivesTheListToStore) {
  EXPECT_EQ(HistoryOnClose(GetParam().before, GetParam().text), GetParam().after);
}

// A text already listed keeps its place instead of moving to the top. Matching is case-sensitive,
// and an empty text is never added. Ten entries grow to eleven. With eleven, the expected list is
// the old one without index 9.
INSTANTIATE_TEST_SUITE_P(Rules, HistoryOnCloseTest,
                         ::testing::Values(HistoryCase{"new text goes on top", {"a", "b"}, "c", {"c", "a", "b"}},
                                           HistoryCase{"listed text keeps its place", {"a", "b"}, "b", {"a", "b"}},
                                           HistoryCase{"comparison is exact", {"abc"}, "ABC", {"ABC", "abc"}},
                                           HistoryCase{"empty text is not kept", {"a"}, "", {"a"}},
                                           HistoryCase{"ten entries still take one more", Numbered(10), "new",
                                                       With(Numbered(10), "new")},
                                           HistoryCase{"eleven entries lose the tenth instead", Numbered(11), "new",
                                                       Without(Numbered(11), 9)}),
                         testsupport::NoteName());

// After Shown, a call with true takes no pass and leaves the pending pass. The first call with
// false takes it, and a second finds nothing pending. OptionClicked sets the pending pass, and
// MarkOrLongNameClicked sets or clears it by its argument. The caption shows index 0 as (1). With
// no column chosen, Find Next is disabled.
TEST(SearchDialogState, MarkingIsDueAfterShowAndOptionClicksOnlyWithText) {
  SearchDialogState state;
  state.Shown();
  EXPECT_FALSE(state.TakeMarkPass(true));
  EXPECT_TRUE(state.TakeMarkPass(false));
  EXPECT_FALSE(state.TakeMarkPass(false));
  state.OptionClicked();
  EXPECT_TRUE(state.MarkPending());
  state.MarkOrLongNameClicked(false);
  EXPECT_FALSE(state.MarkPending());
  state.MarkOrLongNameClicked(true);
  EXPECT_TRUE(state.TakeMarkPass(false));
  EXPECT_EQ(SearchCaption(0), "Search - Decoder Result (1)");
  EXPECT_FALSE(FindNextEnabledForColumns({false, false, false, false}));
  EXPECT_TRUE(FindNextEnabledForColumns({false, false, false, true}));
}

// Each call opens a new Registry over the same two files in the temp folder, so a second instance
// reads what the first wrote.
class SearchHistoryStoreTest : public ::testing::Test {
 protected:
  platform::Registry Registry() const {
    return platform::Registry(m_folder.Path("machine.ini"), m_folder.Path("user.ini"));
  }
  testsupport::TempFolder m_folder;
};

// Only the first ten values are read, in order, and the empty fourth one is skipped, leaving nine.
// The value names end in the zero-based index, so "t1" sits under SearchStr_1. Writing {"x"}
// leaves that value as it was.
TEST_F(SearchHistoryStoreTest, ReadsTenValuesInOrderAndSkipsEmptyOnes) {
  platform::Registry registry = Registry();
  ASSERT_TRUE(registry.EnsureUserKey(platform::kKavKey));
  SearchHistoryStore store(registry);
  Strings eleven = Numbered(11);
  eleven[3] = "";
  ASSERT_TRUE(store.Write(eleven));
  Strings expected = Numbered(10);
  expected.erase(expected.begin() + 3);
  EXPECT_EQ(store.Read(), expected);
  // A shorter list leaves the values beyond its end as they were.
  ASSERT_TRUE(store.Write({"x"}));
  EXPECT_EQ(
      registry.ReadString(platform::RegistryRoot::User, std::string(platform::kKavKey) + "\\Search", "SearchStr_1"),
      "t1");
}

// The store trims the blanks around a value; the history keeps them through the real file.
TEST_F(SearchHistoryStoreTest, TextsKeepTheirBlanksAndQuotesThroughTheFile) {
  platform::Registry registry = Registry();
  ASSERT_TRUE(registry.EnsureUserKey(platform::kKavKey));
  const Strings texts{"  leading", "trailing ", " both ", "\tTab", "\"quoted\"", "\"", "\" half", "   ", "plain"};
  ASSERT_TRUE(SearchHistoryStore(registry).Write(texts));
  EXPECT_EQ(SearchHistoryStore(Registry()).Read(), texts);
  // A text without blanks at its ends is stored as it is.
  EXPECT_EQ(
      registry.ReadString(platform::RegistryRoot::User, std::string(platform::kKavKey) + "\\Search", "SearchStr_8"),
      "plain");
}

// EnsureUserKey is never called. Read then returns no list, Write fails, and the user file is
// never created.
TEST_F(SearchHistoryStoreTest, WithoutTheKeyNothingIsReadOrWritten) {
  SearchHistoryStore store(Registry());
  EXPECT_FALSE(store.Read().has_value());
  EXPECT_FALSE(store.Write({"a"}));
  EXPECT_FALSE(std::filesystem::exists(m_folder.Path("user.ini")));
}

}  // namespace
}  // namespace viewlogic
