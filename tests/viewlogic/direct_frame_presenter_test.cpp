// The direct-mode frame's rules: paste (with its file in a real folder), format, the
// two-state buttons, the state check and Clear, including texts too long for the editor.
#include "viewlogic/workbench/direct_frame_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/param_names.h"
#include "support/temp_folder.h"

// Test output for button states; gtest finds it beside the type.
namespace viewlogic {
// Lets a failing EXPECT_EQ on DirectButtons print each flag by name instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const DirectButtons& b) {
  return os << "text " << b.textModeDown << "/" << b.textModeEnabled << " grid " << b.gridModeDown << "/"
            << b.gridModeEnabled << " dec " << b.decimalDown << " hex " << b.hexDown << " ascii " << b.asciiDown
            << " grid buttons " << b.gridButtonsEnabled << " format " << b.formatEnabled << " decode "
            << b.decodeEnabled;
}
}  // namespace viewlogic

namespace {

using viewlogic::DirectButtons;
using viewlogic::DirectFramePresenter;
using viewlogic::DirectView;

// Every write of the paste file ends with CR LF. After a paste too long for the editor, the data
// text keeps this line end as well.
constexpr std::string_view kLineEnd = "\r\n";

// `count` hex digits cycling through both cases, so that case keeping shows.
std::string HexDigits(std::size_t count) {
  // The cycle has 22 characters, so HexDigits(33) is one full cycle followed by 0 through a, and
  // long texts mix both cases throughout.
  static const std::string kCycle = "0123456789abcdefABCDEF";
  std::string text;
  text.reserve(count);
  for (std::size_t i = 0; i < count; ++i) text.push_back(kCycle[i % kCycle.size()]);
  return text;
}

std::string Upper(std::string text) {
  // Only a to f move, by 32 to A to F; the texts built in this file need no other letters changed.
  std::transform(text.begin(), text.end(), text.begin(), [](char c) { return c >= 'a' && c <= 'f' ? c - 32 : c; });
  return text;
}

// Splits on '\n' only, starting from one empty line. An empty text therefore gives one line of
// length 0, and a '\r' stays inside its line. The format table's {0} for an empty text comes from
// this.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back().push_back(c);
    }
  }
  return lines;
}

// ---------------------------------------------------------------------------------
// Paste

struct PasteRow {
  const char* note;
  std::string clipboard;
  std::string cleaned;  // the hex digits the paste keeps, made even
  bool inEditor;        // false: a disabled editor with a preview
  // Whether Grid Mode is enabled after the paste; that needs at least one hex digit.
  bool gridOffered;
};

// gtest uses PrintTo for parameter values, so a failing row shows its note instead of a dump of a
// 70000-digit clipboard.
void PrintTo(const PasteRow& row, std::ostream* os) {
  *os << row.note;
}

// The editor limit applies to the cleaned, evened text. 65532 digits still fit. 65533 digits gain
// a leading zero, become 65534, and so go to the preview just as 65534 digits do.
std::vector<PasteRow> PasteRows() {
  const std::string digits70000 = HexDigits(70000);
  return {
      {"blanks and dashes dropped, case kept", "0a 1B-2c", "0a1B2c", true, true},
      {"five digits get a leading zero", "12345", "012345", true, true},
      {"line breaks and punctuation dropped", "30 0a\r\n02:01\t05.", "300a020105", true, true},
      {"letters above F dropped", "xyz 0g1h", "01", true, true},
      {"no hex digit leaves nothing", "xyz ghi\r\n", "", true, false},
      {"empty clipboard", "", "", true, false},
      {"longest text for the editor", HexDigits(65532), HexDigits(65532), true, true},
      {"odd count made even reaches the limit", HexDigits(65533), "0" + HexDigits(65533), false, true},
      {"first count over the limit", HexDigits(65534), HexDigits(65534), false, true},
      {"seventy thousand digits with blanks", "  " + digits70000 + " \r\n", digits70000, false, true},
  };
}

class DirectPasteTest : public testing::TestWithParam<PasteRow> {
 protected:
  testsupport::TempFolder temp{"direct_paste"};
  DirectFramePresenter presenter;
};

TEST_P(DirectPasteTest, CleansWritesTheFileAndFillsTheEditorOrAPreview) {
  const PasteRow& row = GetParam();
  const viewlogic::DirectPasteOutcome outcome = presenter.Paste(row.clipboard, temp.Dir());

  // The file is always tmp.txt in the folder passed in. It is written even for an empty clipboard,
  // when it holds only the line end.
  EXPECT_EQ(outcome.filePath, temp.Path("tmp.txt"));
  EXPECT_TRUE(outcome.fileWritten);
  EXPECT_EQ(testsupport::ReadFile(temp.Path("tmp.txt")), row.cleaned + std::string(kLineEnd));

  EXPECT_EQ(presenter.EditorEnabled(), row.inEditor);
  if (row.inEditor) {
    EXPECT_EQ(presenter.EditorText(), row.cleaned);
    EXPECT_EQ(presenter.DataText(), row.cleaned);
  } else {
    // The preview is the first 500 cleaned digits plus "...", 503 characters in all, while
    // DataText keeps the whole text with its line end.
    EXPECT_EQ(presenter.EditorText().size(), 503u);
    EXPECT_EQ(presenter.EditorText(), row.cleaned.substr(0, 500) + "...");
    EXPECT_EQ(presenter.DataText(), row.cleaned + std::string(kLineEnd));
  }
  // The grid gets the cleaned digits without the line end, whether the editor shows them or a
  // preview.
  EXPECT_EQ(presenter.GridData(), row.cleaned);
  EXPECT_EQ(presenter.View(), DirectView::Text);
  EXPECT_EQ(presenter.Buttons().gridModeEnabled, row.gridOffered);
  // After every paste row the view is text, the third value is "0" and Decode is off.
  EXPECT_EQ(presenter.ThirdValue(), "0");
  EXPECT_FALSE(presenter.Buttons().decodeEnabled);
}

INSTANTIATE_TEST_SUITE_P(Cases, DirectPasteTest, testing::ValuesIn(PasteRows()), testsupport::NoteName());

// An earlier, longer tmp.txt is replaced, not appended to or left partly behind: 100 z's become
// exactly "ab\r\n".
TEST(DirectPasteFileTest, ReplacesAnEarlierFileAndKeepsThePasteWhenTheFileCannotBeWritten) {
  testsupport::TempFolder temp("direct_paste_file");
  temp.Write("tmp.txt", std::string(100, 'z'));
  DirectFramePresenter presenter;
  EXPECT_TRUE(presenter.Paste("ab", temp.Dir()).fileWritten);
  EXPECT_EQ(testsupport::ReadFile(temp.Path("tmp.txt")), "ab\r\n");

  // The paste goes on with the text in memory.
  const std::string missing = temp.Dir() + "no such folder/";
  const std::string digits = HexDigits(70000);
  const struct {
    std::string clipboard;
    std::string gridData;
    bool inEditor;
  } pastes[] = {{"0a 1B-2c", "0a1B2c", true}, {digits, digits, false}};
  for (const auto& paste : pastes) {
    // The failed write creates no folder, and the returned path still names tmp.txt inside the
    // missing folder.
    const viewlogic::DirectPasteOutcome outcome = presenter.Paste(paste.clipboard, missing);
    EXPECT_FALSE(outcome.fileWritten);
    EXPECT_EQ(outcome.filePath, missing + "tmp.txt");
    EXPECT_EQ(presenter.EditorEnabled(), paste.inEditor);
    EXPECT_EQ(presenter.GridData(), paste.gridData);
    EXPECT_TRUE(presenter.Buttons().gridModeEnabled);
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
  // DataText comes from the last paste, the 70000-digit preview case, so it ends with the line
  // end.
  EXPECT_EQ(presenter.DataText(), digits + "\r\n");
}

// ---------------------------------------------------------------------------------
// Format

// Upper-case hex digits cut into lines of 32, written out independently of the code.
std::string Cut32(const std::string& digits) {
  // Unlike FormatDataText, the expected text has no newline after its last line, which matches
  // what Format leaves in the editor.
  std::string out;
  for (std::size_t i = 0; i < digits.size(); i += 32) {
    if (i > 0) out += '\n';
    out += Upper(digits.substr(i, 32));
  }
  return out;
}

struct FormatRow {
  const char* note;
  std::string editorText;
  std::string formatted;  // the editor's text afterwards
  // Line lengths as Lines counts them, so an empty text is one line of length 0.
  std::vector<std::size_t> lineLengths;
};

void PrintTo(const FormatRow& row, std::ostream* os) {
  *os << row.note;
}

std::vector<FormatRow> FormatRows() {
  // 66000 digits make 2062 full lines of 32 plus a last line of 16.
  std::vector<std::size_t> longLines(66000 / 32, 32);
  longLines.push_back(66000 % 32);
  return {
      {"mixed case turns upper case", "0a1B2c", "0A1B2C", {6}},
      {"blanks and line breaks go", "30 0a\n02 01\r\n05", "300A020105", {10}},
      {"thirty-three digits make lines of 32 and 1", HexDigits(33), Cut32(HexDigits(33)), {32, 1}},
      {"sixty-four digits make two full lines", HexDigits(64), Cut32(HexDigits(64)), {32, 32}},
      {"a formatted text stays as it is", Cut32(HexDigits(40)), Cut32(HexDigits(40)), {32, 8}},
      {"an empty text stays empty", "", "", {0}},
      {"a text without hex digits stays", "xyz\nghi", "xyz\nghi", {3, 3}},
      {"a typed text beyond the paste limit stays in the editor", HexDigits(66000), Cut32(HexDigits(66000)), longLines},
  };
}

class DirectFormatTest : public testing::TestWithParam<FormatRow> {};

// Format leaves the editor enabled here even for 66000 typed digits, which a paste would show only
// as a preview.
TEST_P(DirectFormatTest, DigitsOnlyUpperCaseInLinesOf32) {
  const FormatRow& row = GetParam();
  DirectFramePresenter presenter;
  // EditorTextChanged stands for the user's typing, so Format works on this text without any paste
  // first.
  presenter.EditorTextChanged(row.editorText);
  presenter.Format();
  EXPECT_EQ(presenter.EditorText(), row.formatted);
  EXPECT_EQ(presenter.DataText(), row.formatted);
  EXPECT_TRUE(presenter.EditorEnabled());
  std::vector<std::size_t> lengths;
  for (const std::string& line : Lines(presenter.EditorText())) lengths.push_back(line.size());
  EXPECT_EQ(lengths, row.lineLengths);
}

INSTANTIATE_TEST_SUITE_P(Cases, DirectFormatTest, testing::ValuesIn(FormatRows()), testsupport::NoteName());

TEST(DirectFormatSequenceTest, PastedTextFormatsToUpperCase) {
  testsupport::TempFolder temp("direct_format");
  DirectFramePresenter presenter;
  presenter.Paste("0a 1B-2c", temp.Dir());
  ASSERT_EQ(presenter.EditorText(), "0a1B2c");
  // Paste kept the clipboard's case; only Format upper-cases it.
  presenter.Format();
  EXPECT_EQ(presenter.EditorText(), "0A1B2C");
}

// The editor shows a preview after a large paste; Format and the grid work on all of the
// pasted digits, and Clear hands the editor back.
TEST(DirectLargePasteTest, FormatAndGridUseTheWholeTextAndClearEnablesTheEditor) {
  testsupport::TempFolder temp("direct_large");
  const std::string digits = HexDigits(70000);
  DirectFramePresenter presenter;
  presenter.Paste(digits, temp.Dir());
  ASSERT_FALSE(presenter.EditorEnabled());

  // PressGridMode returns true when it switches views. The grid gets all 70000 digits, not just
  // the 500 of the preview.
  ASSERT_TRUE(presenter.PressGridMode());
  EXPECT_EQ(presenter.GridData(), digits);
  ASSERT_TRUE(presenter.PressTextMode());

  presenter.Format();
  const std::vector<std::string> lines = Lines(presenter.DataText());
  ASSERT_EQ(lines.size(), 2188u);  // 2187 full lines and 16 digits
  EXPECT_EQ(lines.back().size(), 16u);
  // After Format the data text is the cut text with no closing line end, unlike the CR LF it had
  // after the paste.
  EXPECT_EQ(presenter.DataText(), Cut32(digits));
  EXPECT_FALSE(presenter.EditorEnabled());
  // The preview is rebuilt from the formatted text, so its 500 characters include the line breaks
  // Format added.
  EXPECT_EQ(presenter.EditorText(), presenter.DataText().substr(0, 500) + "...");
  // The grid gets the upper-cased digits without the line breaks.
  EXPECT_EQ(presenter.GridData(), Upper(digits));

  presenter.Clear();
  EXPECT_TRUE(presenter.EditorEnabled());
  EXPECT_EQ(presenter.EditorText(), "");
  EXPECT_EQ(presenter.DataText(), "");
  EXPECT_EQ(presenter.GridData(), "");
  // With the text gone, Grid Mode is disabled again.
  EXPECT_FALSE(presenter.Buttons().gridModeEnabled);
}

// ---------------------------------------------------------------------------------
// Buttons and views

constexpr DirectButtons kTextViewButtons{.textModeDown = true,
                                         .gridModeDown = false,
                                         .gridModeEnabled = true,
                                         .decimalDown = false,
                                         .hexDown = false,
                                         .asciiDown = false,
                                         .gridButtonsEnabled = false,
                                         .formatEnabled = true,
                                         .decodeEnabled = false};
// Entering the grid view puts decimal rows and the ASCII column down, enables the grid buttons and
// disables Format; the text view set has these the other way round.
constexpr DirectButtons kGridViewButtons{.textModeDown = false,
                                         .gridModeDown = true,
                                         .gridModeEnabled = true,
                                         .decimalDown = true,
                                         .hexDown = false,
                                         .asciiDown = true,
                                         .gridButtonsEnabled = true,
                                         .formatEnabled = false,
                                         .decodeEnabled = false};

TEST(DirectButtonsTest, StartsInTheTextViewWithGridModeDisabled) {
  DirectFramePresenter presenter;
  DirectButtons expected = kTextViewButtons;
  expected.gridModeEnabled = false;
  EXPECT_EQ(presenter.Buttons(), expected);
  EXPECT_EQ(presenter.View(), DirectView::Text);
  EXPECT_TRUE(presenter.EditorEnabled());
  EXPECT_EQ(presenter.ThirdValue(), "0");
  // With no hex digit yet, the press returns false and the view stays text.
  EXPECT_FALSE(presenter.PressGridMode());
  EXPECT_EQ(presenter.View(), DirectView::Text);
}

TEST(DirectButtonsTest, ModeButtonsSwitchTheViewsAndTheGridButtons) {
  DirectFramePresenter presenter;
  presenter.EditorTextChanged("30 03");
  // "30 03" has hex digits, so Grid Mode is enabled and the buttons match the text-view set
  // exactly.
  EXPECT_EQ(presenter.Buttons(), kTextViewButtons);

  EXPECT_TRUE(presenter.PressGridMode());
  EXPECT_EQ(presenter.View(), DirectView::Grid);
  EXPECT_EQ(presenter.Buttons(), kGridViewButtons);
  // The blank between the two digit pairs is dropped from the grid data.
  EXPECT_EQ(presenter.GridData(), "3003");

  // Hex rows and decimal rows exclude each other, while ASCII toggles on each press.
  presenter.PressHexRows();
  EXPECT_TRUE(presenter.Buttons().hexDown);
  EXPECT_FALSE(presenter.Buttons().decimalDown);
  presenter.PressDecimalRows();
  EXPECT_TRUE(presenter.Buttons().decimalDown);
  EXPECT_FALSE(presenter.Buttons().hexDown);
  presenter.PressAscii();
  EXPECT_FALSE(presenter.Buttons().asciiDown);
  presenter.PressAscii();
  EXPECT_TRUE(presenter.Buttons().asciiDown);

  EXPECT_TRUE(presenter.PressTextMode());
  EXPECT_EQ(presenter.View(), DirectView::Text);
  EXPECT_EQ(presenter.Buttons(), kTextViewButtons);
  // Back in the grid view the rows and the ASCII column start over.
  presenter.PressGridMode();
  presenter.PressHexRows();
  presenter.PressAscii();
  presenter.PressTextMode();
  presenter.PressGridMode();
  EXPECT_EQ(presenter.Buttons(), kGridViewButtons);
}

// A press that finds its button down (or disabled) leaves everything as it was.
struct IdlePressRow {
  const char* note;
  const char* editorText;
  bool inGridView;
  // The table's lambdas capture nothing, so they convert to this plain function pointer.
  void (*press)(DirectFramePresenter&);
};

void PrintTo(const IdlePressRow& row, std::ostream* os) {
  *os << row.note;
}

// "xyz" has no hex digit, which keeps Grid Mode disabled in its row.
const IdlePressRow kIdlePresses[] = {
    {"Text Mode in the text view", "0a1b", false, [](DirectFramePresenter& p) { p.PressTextMode(); }},
    {"Grid Mode in the grid view", "0a1b", true, [](DirectFramePresenter& p) { p.PressGridMode(); }},
    {"Grid Mode while disabled", "xyz", false, [](DirectFramePresenter& p) { p.PressGridMode(); }},
    {"decimal rows while down", "0a1b", true, [](DirectFramePresenter& p) { p.PressDecimalRows(); }},
    {"hexadecimal rows in the text view", "0a1b", false, [](DirectFramePresenter& p) { p.PressHexRows(); }},
    {"ASCII column in the text view", "0a1b", false, [](DirectFramePresenter& p) { p.PressAscii(); }},
    {"Format in the grid view", "0a1b", true, [](DirectFramePresenter& p) { p.Format(); }},
};

class DirectIdlePressTest : public testing::TestWithParam<IdlePressRow> {};

TEST_P(DirectIdlePressTest, ChangesNothing) {
  const IdlePressRow& row = GetParam();
  DirectFramePresenter presenter;
  presenter.EditorTextChanged(row.editorText);
  if (row.inGridView) {
    ASSERT_TRUE(presenter.PressGridMode());
  }
  // A snapshot taken before the press; every part must come out equal afterwards.
  const DirectButtons buttons = presenter.Buttons();
  const DirectView view = presenter.View();
  const std::uint64_t version = presenter.EditorTextVersion();

  row.press(presenter);
  EXPECT_EQ(presenter.Buttons(), buttons);
  EXPECT_EQ(presenter.View(), view);
  // An unchanged version means the presenter did not replace the editor's text; for example,
  // Format in the grid view did not upper-case "0a1b".
  EXPECT_EQ(presenter.EditorTextVersion(), version);
  EXPECT_EQ(presenter.EditorText(), row.editorText);
  EXPECT_EQ(presenter.DataText(), row.editorText);
}

INSTANTIATE_TEST_SUITE_P(Cases, DirectIdlePressTest, testing::ValuesIn(kIdlePresses), testsupport::NoteName());

// ---------------------------------------------------------------------------------
// State check, Decode and the message table

// Each step follows the one before: a text without hex digits leaves Grid Mode as it was.
TEST(DirectStateCheckTest, GridModeFollowsTheDataText) {
  // The steps show three outcomes. A text with a hex digit enables Grid Mode, and an empty text
  // disables it. "xyz" keeps whatever came before: false at the start and true right after "xyz
  // 7".
  const struct {
    const char* text;
    bool gridModeEnabled;
  } steps[] = {
      {"", false}, {"xyz", false}, {"xyz 7", true}, {"xyz", true}, {"", false}, {"\r\n", false}, {"F", true},
  };
  DirectFramePresenter presenter;
  for (const auto& step : steps) {
    presenter.EditorTextChanged(step.text);
    EXPECT_EQ(presenter.Buttons().gridModeEnabled, step.gridModeEnabled) << '"' << step.text << '"';
    // Typing never changes the third value and never enables Decode.
    EXPECT_EQ(presenter.ThirdValue(), "0");
    EXPECT_FALSE(presenter.Buttons().decodeEnabled);
  }
}

TEST(DirectDecodeRuleTest, EveryValueMustBeNonEmpty) {
  const viewlogic::DirectDecodeValues all{"pre", "m1", "m2", "0", "30"};
  EXPECT_TRUE(viewlogic::IsDirectDecodeEnabled(all));
  // Pointers to each member let the loop empty one value at a time, five runs in all, and each run
  // must turn Decode off.
  std::string_view viewlogic::DirectDecodeValues::*const members[] = {
      &viewlogic::DirectDecodeValues::preProcessor, &viewlogic::DirectDecodeValues::message1,
      &viewlogic::DirectDecodeValues::message2, &viewlogic::DirectDecodeValues::third,
      &viewlogic::DirectDecodeValues::dataText};
  for (std::size_t i = 0; i < std::size(members); ++i) {
    viewlogic::DirectDecodeValues values = all;
    // {} is an empty string_view.
    values.*members[i] = {};
    EXPECT_FALSE(viewlogic::IsDirectDecodeEnabled(values)) << "value " << i << " empty";
  }
}

TEST(DirectMessageTest, ChosenEntryGivesTheValuesButDecodeWaitsForThePreProcessor) {
  DirectFramePresenter program;
  // A presenter built with no table has nothing to choose, so index 0 is refused.
  EXPECT_TRUE(program.MessageTable().empty());
  EXPECT_FALSE(program.ChooseMessage(0));

  // The table entries are pairs, and choosing index 1 fills the two message values from {"CAP",
  // "v4"}.
  DirectFramePresenter presenter({{"MAP", "v3"}, {"CAP", "v4"}});
  presenter.EditorTextChanged("30 03 02 01 05");
  ASSERT_TRUE(presenter.ChooseMessage(1));
  EXPECT_EQ(presenter.MessageValue1(), "CAP");
  EXPECT_EQ(presenter.MessageValue2(), "v4");
  EXPECT_EQ(presenter.ThirdValue(), "0");
  EXPECT_EQ(presenter.PreProcessorValue(), "");
  // Decode stays off because the pre-processor value is still empty, and it is one of the five
  // values IsDirectDecodeEnabled needs.
  EXPECT_FALSE(presenter.Buttons().decodeEnabled);
  // Indexes past the end or below 0 are refused, and the earlier choice stays in place.
  EXPECT_FALSE(presenter.ChooseMessage(2));
  EXPECT_FALSE(presenter.ChooseMessage(-1));
  EXPECT_EQ(presenter.MessageValue1(), "CAP");
}

// ---------------------------------------------------------------------------------
// Clear, and which changes replace the editor's text

TEST(DirectClearTest, EmptiesTheTextAndReturnsToTheTextView) {
  DirectFramePresenter presenter;
  presenter.EditorTextChanged("30 03");
  ASSERT_TRUE(presenter.PressGridMode());
  presenter.Clear();
  // Clear empties the text, so the text-view set applies with Grid Mode disabled.
  DirectButtons expected = kTextViewButtons;
  expected.gridModeEnabled = false;
  EXPECT_EQ(presenter.Buttons(), expected);
  EXPECT_EQ(presenter.View(), DirectView::Text);
  EXPECT_EQ(presenter.EditorText(), "");
  EXPECT_EQ(presenter.DataText(), "");
  EXPECT_TRUE(presenter.EditorEnabled());
}

// EditorTextVersion counts the times the presenter itself replaced the editor's text. Format,
// Paste and Clear each raise it, but a reported user edit does not.
TEST(DirectEditorTextTest, OnlyTheRulesReplaceTheEditorsText) {
  testsupport::TempFolder temp("direct_versions");
  DirectFramePresenter presenter;
  std::uint64_t version = presenter.EditorTextVersion();
  presenter.EditorTextChanged("0a0b");  // the user's own edit is in the editor already
  EXPECT_EQ(presenter.EditorTextVersion(), version);
  presenter.Format();
  EXPECT_GT(presenter.EditorTextVersion(), version);
  version = presenter.EditorTextVersion();
  presenter.Paste("01", temp.Dir());
  EXPECT_GT(presenter.EditorTextVersion(), version);
  version = presenter.EditorTextVersion();
  presenter.Clear();
  EXPECT_GT(presenter.EditorTextVersion(), version);
}

}  // namespace
