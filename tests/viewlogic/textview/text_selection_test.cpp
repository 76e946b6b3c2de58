// Positions, selections and caret moves of the large text view, on a line index of a
// small text with CR LF, LF and lone CR line ends and a tab.
#include "viewlogic/textview/text_selection.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/param_names.h"

namespace {

using viewlogic::CaretMove;
using viewlogic::LineIndex;
using viewlogic::TextPosition;
using viewlogic::TextSelection;

// Lines: "alpha beta", "", "\tgamma", "de", "epsilon_9 z".
constexpr char kText[] = "alpha beta\r\n\r\n\tgamma\nde\repsilon_9 z";

// Each call builds a fresh index from kText, so no test sees another's changes; the text loads as
// the five lines listed above kText.
LineIndex SampleIndex() {
  LineIndex index;
  index.LoadText(kText);
  return index;
}

// Positions compare by line first, so {0, 9} sorts before {1, 0}. First and Last return the
// smaller and larger end of a selection whichever way it was made, and a selection is Empty only
// when both ends are equal.
TEST(TextPositionTest, OrderIsByLineThenColumn) {
  EXPECT_LT((TextPosition{0, 9}), (TextPosition{1, 0}));
  EXPECT_LT((TextPosition{2, 1}), (TextPosition{2, 2}));
  EXPECT_EQ((TextPosition{3, 4}), (TextPosition{3, 4}));
  // The anchor is the later position here and the caret the earlier, as when the selection is
  // dragged upwards.
  const TextSelection backwards{{4, 2}, {1, 0}};
  EXPECT_EQ(backwards.First(), (TextPosition{1, 0}));
  EXPECT_EQ(backwards.Last(), (TextPosition{4, 2}));
  EXPECT_FALSE(backwards.Empty());
  EXPECT_TRUE((TextSelection{{2, 3}, {2, 3}}.Empty()));
}

// One row per selection: the note names the test case, and text is what SelectedText must return,
// with every line break as a single LF.
struct SelectionRow {
  const char* note;
  TextSelection selection;
  std::string text;
};

// Prints only the note, so googletest shows the row's note instead of dumping the struct's bytes.
void PrintTo(const SelectionRow& row, std::ostream* os) {
  *os << row.note;
}

class SelectedTextTest : public testing::TestWithParam<SelectionRow> {};

TEST_P(SelectedTextTest, TextAndLengthInEitherDirection) {
  const LineIndex index = SampleIndex();
  const SelectionRow& row = GetParam();
  // Swapping anchor and caret must give the same text, since the text is taken from First to Last.
  const TextSelection reversed{row.selection.caret, row.selection.anchor};
  EXPECT_EQ(viewlogic::SelectedText(index, row.selection), row.text);
  EXPECT_EQ(viewlogic::SelectedText(index, reversed), row.text);
  // The length counts the text with LF line ends, so "CR LF becomes LF" gives 5 for "beta\n"
  // though the source holds six bytes there.
  EXPECT_EQ(viewlogic::SelectedLength(index, row.selection), static_cast<int64_t>(row.text.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Selections, SelectedTextTest,
    testing::Values(SelectionRow{"nothing selected", {{0, 3}, {0, 3}}, ""},
                    SelectionRow{"inside one line", {{0, 2}, {0, 7}}, "pha b"},
                    SelectionRow{"CR LF becomes LF", {{0, 6}, {1, 0}}, "beta\n"},
                    SelectionRow{"empty line and tab kept", {{0, 10}, {2, 3}}, "\n\n\tga"},
                    SelectionRow{"lone CR becomes LF", {{3, 1}, {4, 3}}, "e\neps"},
                    SelectionRow{"whole text", {{0, 0}, {4, 11}}, "alpha beta\n\n\tgamma\nde\nepsilon_9 z"},
                    SelectionRow{"beyond the text is clamped", {{3, 99}, {99, 99}}, "\nepsilon_9 z"}),
    testsupport::NoteName());

// SelectedSpan gives, for one line and its length, the selected columns [begin, end) and whether
// the line break after it is selected too.
TEST(SelectedSpanTest, EachLineOfASelectionAcrossLines) {
  // From "alpha |beta" to "\tg|amma".
  const TextSelection selection{{2, 2}, {0, 6}};
  const struct {
    int64_t line;
    int64_t length;
    int64_t begin;
    int64_t end;
    bool lineEnd;
    bool selected;
  } rows[] = {
      {0, 10, 6, 10, true, true},
      {1, 0, 0, 0, true, true},
      {2, 6, 0, 2, false, true},
      {3, 2, 0, 0, false, false},
  };
  for (const auto& row : rows) {
    const viewlogic::LineSpan span = viewlogic::SelectedSpan(selection, row.line, row.length);
    EXPECT_EQ(span.Selected(), row.selected) << "line " << row.line;
    // Columns of an unselected line are not checked.
    if (!row.selected) continue;
    EXPECT_EQ(span.begin, row.begin) << "line " << row.line;
    EXPECT_EQ(span.end, row.end) << "line " << row.line;
    EXPECT_EQ(span.lineEnd, row.lineEnd) << "line " << row.line;
  }
  // An empty selection selects nothing, even on the empty line it sits on.
  EXPECT_FALSE(viewlogic::SelectedSpan(TextSelection{{1, 0}, {1, 0}}, 1, 0).Selected());
}

// SelectAll runs from {0, 0} to the end of the last line, column 11 of "epsilon_9 z".
TEST(SelectAllTest, FromTheFirstToTheLastPosition) {
  const LineIndex index = SampleIndex();
  const TextSelection all = viewlogic::SelectAll(index);
  EXPECT_EQ(all.First(), (TextPosition{0, 0}));
  EXPECT_EQ(all.Last(), (TextPosition{4, 11}));
  // With no text, the selection has no extent at all.
  EXPECT_TRUE(viewlogic::SelectAll(LineIndex()).Empty());
}

// WordAt returns the run of same-kind characters that starts at or covers the column. Letters,
// digits and '_' form words ("epsilon_9" is 0 to 9). Blanks and tabs form one run ("  \t " is 0 to
// 4). Punctuation groups on its own (the '=' and '"' at 8 and 9). '.' splits "12.0", so column 11
// gives 10 to 12. A column at the line's end, or on an empty line, gives an empty span there.
TEST(WordAtTest, WordsAndRunsOfOneKind) {
  const struct {
    std::string line;
    int64_t column;
    int64_t begin;
    int64_t end;
  } rows[] = {
      {"alpha beta", 0, 0, 5},
      {"alpha beta", 4, 0, 5},
      {"alpha beta", 5, 5, 6},
      {"alpha beta", 7, 6, 10},
      {"<tag pos=\"12.0\">", 2, 1, 4},
      {"<tag pos=\"12.0\">", 8, 8, 10},
      {"<tag pos=\"12.0\">", 11, 10, 12},
      {"epsilon_9 z", 3, 0, 9},
      {"  \t x", 1, 0, 4},
      {"caf\xe9 \xd7", 1, 0, 4},
      {"caf\xe9 \xd7", 5, 5, 6},
      {"abc", 3, 3, 3},
      {"", 0, 0, 0},
  };
  for (const auto& row : rows) {
    const viewlogic::WordSpan span = viewlogic::WordAt(row.line, row.column);
    EXPECT_EQ(span.begin, row.begin) << row.line << " at " << row.column;
    EXPECT_EQ(span.end, row.end) << row.line << " at " << row.column;
  }
}

// One caret move: the start position, the wanted screen column before and after the move (-1 when
// none), and the expected landing position.
struct MoveRow {
  const char* note;
  TextPosition from;
  CaretMove move;
  // Vertical moves keep the screen column they started from in wanted. Tabs advance to the next
  // multiple of 8, so {2, 1}, just past the tab, is screen column 8 and {2, 5} is 12. Left, Right,
  // line and document jumps reset wanted to -1 whatever came in.
  int64_t wantedIn;
  TextPosition to;
  int64_t wantedOut;
};

void PrintTo(const MoveRow& row, std::ostream* os) {
  *os << row.note;
}

class MoveCaretTest : public testing::TestWithParam<MoveRow> {};

TEST_P(MoveCaretTest, LandsOnTheExpectedPosition) {
  const LineIndex index = SampleIndex();
  const MoveRow& row = GetParam();
  int64_t wanted = row.wantedIn;
  // The 3 is the page height in lines that PageUp and PageDown move by.
  const TextPosition to = viewlogic::MoveCaret(index, row.from, row.move, 3, &wanted);
  EXPECT_EQ(to.line, row.to.line);
  EXPECT_EQ(to.column, row.to.column);
  EXPECT_EQ(wanted, row.wantedOut);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MoveCaretTest,
    testing::Values(MoveRow{"left inside a line", {0, 3}, CaretMove::Left, 7, {0, 2}, -1},
                    MoveRow{"left at a line start goes to the previous end", {3, 0}, CaretMove::Left, -1, {2, 6}, -1},
                    MoveRow{"left at the very start stays", {0, 0}, CaretMove::Left, -1, {0, 0}, -1},
                    MoveRow{"right at a line end goes to the next start", {0, 10}, CaretMove::Right, -1, {1, 0}, -1},
                    MoveRow{"right at the very end stays", {4, 11}, CaretMove::Right, -1, {4, 11}, -1},
                    MoveRow{"down keeps the screen column over a tab", {0, 9}, CaretMove::Down, -1, {1, 0}, 9},
                    MoveRow{"down with a wanted column lands past the tab", {1, 0}, CaretMove::Down, 9, {2, 2}, 9},
                    MoveRow{"down into a short line goes to its end", {2, 5}, CaretMove::Down, -1, {3, 2}, 12},
                    MoveRow{"up from the first line stays on it", {0, 4}, CaretMove::Up, -1, {0, 4}, 4},
                    MoveRow{"up from a tab's far side", {2, 1}, CaretMove::Up, -1, {1, 0}, 8},
                    MoveRow{"page down by three lines", {0, 2}, CaretMove::PageDown, -1, {3, 2}, 2},
                    MoveRow{"page down stops at the last line", {3, 0}, CaretMove::PageDown, -1, {4, 0}, 0},
                    MoveRow{"page up stops at the first line", {2, 3}, CaretMove::PageUp, -1, {0, 10}, 10},
                    MoveRow{"line start", {4, 5}, CaretMove::LineStart, 3, {4, 0}, -1},
                    MoveRow{"line end", {0, 1}, CaretMove::LineEnd, -1, {0, 10}, -1},
                    MoveRow{"document start", {3, 1}, CaretMove::DocumentStart, -1, {0, 0}, -1},
                    MoveRow{"document end", {1, 0}, CaretMove::DocumentEnd, -1, {4, 11}, -1},
                    MoveRow{"a position beyond the text is clamped first", {9, 99}, CaretMove::Left, -1, {4, 10}, -1}),
    testsupport::NoteName());

TEST(MoveCaretSequenceTest, DownOverAShortLineComesBackToTheWantedColumn) {
  const LineIndex index = SampleIndex();
  int64_t wanted = -1;
  TextPosition at{2, 6};  // end of "\tgamma": screen column 13
  at = viewlogic::MoveCaret(index, at, CaretMove::Down, 3, &wanted);
  EXPECT_EQ(at, (TextPosition{3, 2}));
  at = viewlogic::MoveCaret(index, at, CaretMove::Down, 3, &wanted);
  EXPECT_EQ(at, (TextPosition{4, 11}));
  at = viewlogic::MoveCaret(index, at, CaretMove::Up, 3, &wanted);
  at = viewlogic::MoveCaret(index, at, CaretMove::Up, 3, &wanted);
  EXPECT_EQ(at, (TextPosition{2, 6}));
  EXPECT_EQ(wanted, 13);
}

// With no lines, any start, even {2, 2}, is clamped to {0, 0}, and no move leaves it. Only
// positions are checked here, not wanted.
TEST(MoveCaretSequenceTest, AnEmptyIndexKeepsTheCaretAtTheOrigin) {
  const LineIndex empty;
  int64_t wanted = -1;
  for (CaretMove move : {CaretMove::Right, CaretMove::Down, CaretMove::DocumentEnd})
    EXPECT_EQ(viewlogic::MoveCaret(empty, {2, 2}, move, 3, &wanted), (TextPosition{0, 0}));
}

}  // namespace
