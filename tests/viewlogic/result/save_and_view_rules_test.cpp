// The Save command's choices and paths, what each view of the result window shows,
// and when the shared web page is written again.
#include <gtest/gtest.h>

#include <string>

#include "viewlogic/result/result_views.h"
#include "viewlogic/result/save_rules.h"

namespace viewlogic {
namespace {

// Each row gives the selected scope, the message, visible and mark counts, and the expected
// choice; the three flags and the resulting scope are compared as one value. With fewer than two
// messages every flag is off and All is forced. Otherwise a selected scope whose option is off
// falls back to All. For example, Visible with 5 messages and 5 visible gives All, while 2 visible
// keeps Visible.
TEST(SaveRulesTest, MessagesGroupFollowsCountsAndFallsBackToAll) {
  const struct {
    const char* note;
    SaveScope selected;
    int32_t messages, visible, marks;
    SaveScopeChoice expected;
  } rows[] = {
      {"one message offers only all", SaveScope::Marked, 1, 1, 3, {false, false, false, SaveScope::All}},
      {"no message offers only all", SaveScope::Current, 0, 0, 0, {false, false, false, SaveScope::All}},
      {"nothing hidden, nothing marked", SaveScope::All, 5, 5, 0, {false, true, false, SaveScope::All}},
      {"visible disabled while selected", SaveScope::Visible, 5, 5, 1, {false, true, true, SaveScope::All}},
      {"visible kept under a filter", SaveScope::Visible, 5, 2, 0, {true, true, false, SaveScope::Visible}},
      {"marked disabled while selected", SaveScope::Marked, 5, 2, 0, {true, true, false, SaveScope::All}},
      {"marked kept with a mark", SaveScope::Marked, 2, 2, 1, {false, true, true, SaveScope::Marked}},
      {"current stays", SaveScope::Current, 2, 2, 0, {false, true, false, SaveScope::Current}},
  };
  // The note is streamed into the failure message, so a failing row names itself.
  for (const auto& row : rows)
    EXPECT_EQ(SaveScopeFor(row.selected, row.messages, row.visible, row.marks), row.expected) << row.note;
}

// The suggested name is the base name with ".xml" in place of its extension, and the temporary
// copy uses that name inside the temp folder. The start folder is the folder part of the third
// argument.
TEST(SaveRulesTest, PathsComeFromTheBaseNameAndTheFolders) {
  const SavePaths paths = SavePathsFor("/data/Temp/12345.XML", "/data/Temp/", "/home/u/results/");
  EXPECT_EQ(paths.suggestedName, "12345.xml");
  EXPECT_EQ(paths.tempFile, "/data/Temp/12345.xml");
  EXPECT_EQ(paths.startFolder, "/home/u/results/");
  // The base name ends at the first dot, so "a.b.c" gives "a.xml" rather than "a.b.xml".
  EXPECT_EQ(SavePathsFor("/x/a.b.c", "/t/", "/r/file.ini").tempFile, "/t/a.xml");
  // A file path as the third argument keeps only its folder, so "/r/file.ini" starts in "/r/". An
  // empty argument stays empty.
  EXPECT_EQ(SavePathsFor("/x/plain", "/t/", "/r/file.ini").startFolder, "/r/");
  EXPECT_EQ(SavePathsFor("/x/plain", "/t/", "").startFolder, "");
}

// Only the last path component is checked for a dot, so "/out.d/result" still gets ".xml". An
// existing extension is kept, and a path ending in a slash is left alone.
TEST(SaveRulesTest, ChosenNameWithoutExtensionGetsXml) {
  const struct {
    const char* chosen;
    const char* saved;
  } rows[] = {{"/out/result", "/out/result.xml"},
              {"/out/result.txt", "/out/result.txt"},
              {"/out.d/result", "/out.d/result.xml"},
              {"/out/", "/out/"}};
  for (const auto& row : rows) EXPECT_EQ(WithXmlSuffix(row.chosen), row.saved) << row.chosen;
}

// With the second argument false, Tree leaves enableCommands empty so the commands are not
// touched. With the third true, it asks to show the filter bar.
TEST(ResultViewsTest, EachViewShowsItsPartsAndSetsTheCommands) {
  const ViewLayout tree = LayoutFor(ResultView::Tree, true, false);
  EXPECT_TRUE(tree.treeVisible && tree.dockVisible && tree.statusBarVisible);
  EXPECT_FALSE(tree.xmlTextVisible);
  EXPECT_EQ(tree.enableCommands, true);
  EXPECT_EQ(tree.filterBar, FilterBarChange::Keep);
  EXPECT_EQ(LayoutFor(ResultView::Tree, true, true).filterBar, FilterBarChange::Show);
  EXPECT_EQ(LayoutFor(ResultView::Tree, false, false).enableCommands, std::nullopt);

  // The XML text view hides the tree, dock and status bar, hides the filter bar and disables the
  // commands.
  const ViewLayout xml = LayoutFor(ResultView::XmlText, true, true);
  EXPECT_TRUE(xml.xmlTextVisible);
  EXPECT_FALSE(xml.treeVisible || xml.dockVisible || xml.statusBarVisible);
  EXPECT_EQ(xml.filterBar, FilterBarChange::Hide);
  EXPECT_EQ(xml.enableCommands, false);

  // The web view keeps the tree visible but hides the dock and status bar. It leaves the filter
  // bar alone and disables the commands.
  const ViewLayout web = LayoutFor(ResultView::Web, true, true);
  EXPECT_TRUE(web.treeVisible);
  EXPECT_FALSE(web.xmlTextVisible || web.dockVisible || web.statusBarVisible);
  EXPECT_EQ(web.filterBar, FilterBarChange::Keep);
  EXPECT_EQ(web.enableCommands, false);

  // Each view maps to the command that selects it.
  EXPECT_EQ(ViewCommand(ResultView::Tree), ResultCommand::TreeView);
  EXPECT_EQ(ViewCommand(ResultView::XmlText), ResultCommand::XmlText);
  EXPECT_EQ(ViewCommand(ResultView::Web), ResultCommand::WebDisplay);
}

// Until Written is called the page counts as outdated. Afterwards, only the stamp passed to
// Written counts as current, so a stamp differing in any field, or a default one, calls for a
// rewrite. Reset forgets the stored stamp.
TEST(ResultViewsTest, WebPageIsWrittenOncePerDocumentUnlessSomeoneElseWroteIt) {
  WebPageState page;
  const platform::FileStamp mine{true, 100, 5, 7};
  EXPECT_TRUE(page.Outdated(mine));
  page.Written(mine);
  EXPECT_FALSE(page.Outdated(mine));
  EXPECT_TRUE(page.Outdated(platform::FileStamp{true, 100, 6, 7})) << "rewritten by another window";
  EXPECT_TRUE(page.Outdated(platform::FileStamp{})) << "deleted";
  page.Reset();
  EXPECT_TRUE(page.Outdated(mine)) << "a new document";
}

}  // namespace
}  // namespace viewlogic
