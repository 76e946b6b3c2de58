/*
 * Checks the result tree's column table, which columns a setting set and document state show, the
 * header menu's entries and the tree font chosen by the small-font setting. The table's order must
 * match the Column enum, because DecideColumnVisibility returns visibility indexed by column.
 */
#include "viewlogic/result/tree_columns.h"

#include <gtest/gtest.h>

#include <string>

#include "viewlogic/result/tree_font.h"

namespace viewlogic {
namespace {

using result::Column;

// Each table entry's column must equal its index, so the table can be indexed by Column directly.
TEST(ResultTreeColumnsTest, CaptionsAndWidthsInIndexOrder) {
  const struct {
    const char* caption;
    int width;
  } expected[] = {{"Parameter", 380}, {"Pos", 50}, {"Len", 50}, {"Value", 80}, {"No.", 45}, {"Description", 10}};
  ASSERT_EQ(std::size(expected), kTreeColumns.size());
  for (size_t i = 0; i < kTreeColumns.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(static_cast<size_t>(kTreeColumns[i].column), i);
    EXPECT_EQ(result::ColumnCaption(kTreeColumns[i].column), expected[i].caption);
    EXPECT_EQ(kTreeColumns[i].width, expected[i].width);
  }
  EXPECT_EQ(kInitialAutoSizeColumn, Column::Description);
}

// Visible columns as a string of the column indices that are shown.
std::string Shown(const ColumnVisibility& visibility) {
  std::string shown;
  for (size_t i = 0; i < visibility.visible.size(); ++i)
    if (visibility.visible[i]) shown += std::to_string(i);
  return shown;
}

// Columns 0 and 3 are always shown. The four settings drive columns 1, 2, 4 and 5 in that order,
// but before a document is accepted only the third one counts. Description becomes the auto-size
// column only after acceptance with the fourth setting on, and the Value width is reset in exactly
// those cases. Document commands and the input data page follow acceptance.
TEST(ResultTreeColumnsTest, VisibilityRule) {
  const struct {
    ColumnSettings settings;
    bool accepted;
    const char* shown;
    Column autoSize;
    bool valueWidthReset;
    bool documentCommands;
  } rows[] = {
      // Before any document was accepted only No. follows its setting.
      {{true, true, true, true}, false, "034", Column::Value, false, false},
      {{true, true, false, true}, false, "03", Column::Value, false, false},
      {{false, false, false, false}, false, "03", Column::Value, false, false},
      // Afterwards every setting counts; Description decides the auto-size column.
      {{true, true, true, true}, true, "012345", Column::Description, true, true},
      {{true, true, true, false}, true, "01234", Column::Value, false, true},
      {{false, true, false, true}, true, "0235", Column::Description, true, true},
      {{true, false, true, false}, true, "0134", Column::Value, false, true},
      {{false, false, false, false}, true, "03", Column::Value, false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.shown << " accepted " << row.accepted);
    const ColumnVisibility visibility = DecideColumnVisibility(row.settings, row.accepted);
    EXPECT_EQ(Shown(visibility), row.shown);
    EXPECT_EQ(visibility.autoSizeColumn, row.autoSize);
    EXPECT_EQ(visibility.valueWidthReset, row.valueWidthReset);
    EXPECT_EQ(visibility.documentCommands, row.documentCommands);
    EXPECT_EQ(visibility.inputDataPage, row.documentCommands);
  }
}

// The header menu offers only the four optional columns, and it captions Len as "Length" while the
// tree header says "Len".
TEST(ResultTreeColumnsTest, HeaderMenuEntriesNameTheirColumns) {
  const struct {
    const char* caption;
    Column column;
  } expected[] = {
      {"No.", Column::No}, {"Pos", Column::Pos}, {"Length", Column::Len}, {"Description", Column::Description}};
  ASSERT_EQ(std::size(expected), kHeaderMenuEntries.size());
  for (size_t i = 0; i < kHeaderMenuEntries.size(); ++i) {
    EXPECT_EQ(std::string(kHeaderMenuEntries[i].caption), expected[i].caption);
    EXPECT_EQ(kHeaderMenuEntries[i].column, expected[i].column);
  }
}

// The small-font setting picks between two fixed pairs, compared as a whole.
TEST(ResultTreeColumnsTest, FontBySmallFontSetting) {
  EXPECT_EQ(TreeFontFor(true), (TreeFontSize{8, 14}));
  EXPECT_EQ(TreeFontFor(false), (TreeFontSize{10, 18}));
}

}  // namespace
}  // namespace viewlogic
