// The filter dialog's rules without widgets: caption, tab labels and colours, the start
// tab, when the condition can be chosen and the texts of the definitions list.
#include "viewlogic/result/filter_dialog_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace viewlogic {
namespace {

// Only the part after the last '/' is kept, following two spaces; kFilterDialogInitialCaption is a
// separate fixed caption.
TEST(FilterDialogRulesTest, CaptionShowsTheFileNameWithoutFolder) {
  EXPECT_EQ(FilterDialogCaption("/home/u/filters/FilterCalls.ini"), "Filter Settings  (FilterCalls.ini)");
  EXPECT_EQ(FilterDialogCaption("Filter.ini"), "Filter Settings  (Filter.ini)");
  EXPECT_EQ(std::string(kFilterDialogInitialCaption), "Filter Definition");
}

// n counts from 0 and the label shows n+1 padded to two digits, so 8 gives "Filter 09" and 9 gives
// "Filter 10".
TEST(FilterDialogRulesTest, TabLabelsCountFromOneWithTwoDigits) {
  const struct {
    int n;
    const char* label;
  } rows[] = {{0, "Filter 01"}, {8, "Filter 09"}, {9, "Filter 10"}};
  for (const auto& row : rows) EXPECT_EQ(FilterTabLabel(row.n), row.label) << row.n;
}

// A filter in use is maroon whatever its activity; otherwise active is green and inactive navy.
TEST(FilterDialogRulesTest, TabColourPutsUseBeforeActivity) {
  const struct {
    bool inUse;
    bool active;
    RgbColour colour;
  } rows[] = {{true, true, palette::kMaroon},
              {true, false, palette::kMaroon},
              {false, true, palette::kGreen},
              {false, false, palette::kNavy}};
  for (const auto& row : rows) {
    EXPECT_EQ(FilterTabColour(row.inUse, row.active), row.colour)
        << "in use " << row.inUse << ", active " << row.active;
  }
}

// Stored tab numbers 0 to 9 are kept, and anything else, negative or too large, starts on tab 0.
TEST(FilterDialogRulesTest, StartTabOutsideTheTenFiltersIsTheFirst) {
  const struct {
    int stored;
    int start;
  } rows[] = {{0, 0}, {4, 4}, {9, 9}, {10, 0}, {-1, 0}, {1000, 0}};
  for (const auto& row : rows) EXPECT_EQ(FilterStartTab(row.stored), row.start) << row.stored;
}

// Patterns 0, 1 and 2 of slot 3 are set; the condition is enabled only when both the param and
// value patterns are non-empty, whatever the description.
TEST(FilterDialogRulesTest, ConditionNeedsBothParamAndValue) {
  const struct {
    const char* param;
    const char* value;
    const char* description;
    bool enabled;
  } rows[] = {
      {"", "", "", false}, {"p", "", "d", false}, {"", "v", "d", false}, {"p", "v", "", true}, {"p", "v", "d", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.param) + "/" + row.value + "/" + row.description);
    result::FilterSet set;
    set.SetPattern(3, 0, row.param);
    set.SetPattern(3, 1, row.value);
    set.SetPattern(3, 2, row.description);
    EXPECT_EQ(FilterLinkEnabled(set.Slot(3)), row.enabled);
  }
}

// Index 0 gives "Parameter" though passed "Param"; DefinitionPattern prefixes "[NOT] " to a
// negated criterion, even to an empty pattern.
TEST(FilterDialogRulesTest, DefinitionTexts) {
  EXPECT_EQ(DefinitionCaption(0, "Param"), "Parameter");
  EXPECT_EQ(DefinitionCaption(1, "Value"), "Value");
  EXPECT_EQ(DefinitionCaption(2, "Description"), "Description");
  EXPECT_EQ(DefinitionCaption(3, "Time"), "Time");

  const struct {
    result::Criterion criterion;
    const char* text;
  } rows[] = {
      {{"Param", "abc", false}, "abc"},
      {{"Param", "abc", true}, "[NOT] abc"},
      {{"Time", "", true}, "[NOT] "},
      {{"Time", "", false}, ""},
  };
  for (const auto& row : rows) EXPECT_EQ(DefinitionPattern(row.criterion), row.text) << row.text;
}

}  // namespace
}  // namespace viewlogic
