// The rules both input frames share and where the ASN.1 and direct frames differ: the
// views and their buttons, the state check, Format, Paste, Clear and the ASN.1 pages.
#include "viewlogic/workbench/input_frame_presenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/param_names.h"

// The button states print through the direct frame test's printer (one unit in unity builds).

namespace {

using viewlogic::InputButtons;
using viewlogic::InputFrameKind;
using viewlogic::InputFramePresenter;
using viewlogic::InputView;

// A presenter as its frame starts it: the ASN.1 frame initialises its own.
InputFramePresenter StartedPresenter(InputFrameKind kind) {
  InputFramePresenter presenter(kind);
  if (kind == InputFrameKind::Asn1) presenter.Initialise();
  return presenter;
}

// Each change is one TextChanged call, given whether the text is empty and whether it holds a hex
// digit, along with whether grid mode should be offered afterwards.
struct InputStateCheckRow {
  const char* note;
  InputFrameKind kind;
  struct Change {
    bool empty;
    bool holdsHexDigit;
    bool gridOffered;
  };
  std::vector<Change> changes;
};

class InputStateCheckTest : public ::testing::TestWithParam<InputStateCheckRow> {};

TEST_P(InputStateCheckTest, GridModeIsOfferedAsTheTextSays) {
  InputFramePresenter presenter = StartedPresenter(GetParam().kind);
  for (std::size_t i = 0; i < GetParam().changes.size(); ++i) {
    const InputStateCheckRow::Change& change = GetParam().changes[i];
    SCOPED_TRACE(i);
    // Only the text changes and no mode button is pressed, so the view must stay on text.
    presenter.TextChanged(change.empty, change.holdsHexDigit);
    EXPECT_EQ(presenter.Buttons().gridModeEnabled, change.gridOffered);
    EXPECT_EQ(presenter.View(), InputView::Text);
    // The ASN.1 frame's Decode is enabled by any change; the direct frame's by its values.
    EXPECT_EQ(presenter.Buttons().decodeEnabled, GetParam().kind == InputFrameKind::Asn1);
  }
}

// ASN.1 offers grid mode exactly while the text holds a hex digit. The direct frame starts without
// the offer. Once offered, it keeps grid mode for text without digits and drops it only for empty
// text.
INSTANTIATE_TEST_SUITE_P(
    Rows, InputStateCheckTest,
    ::testing::Values(
        InputStateCheckRow{"asn1 follows the hex digits",
                           InputFrameKind::Asn1,
                           {{false, true, true}, {false, false, false}, {false, true, true}, {true, false, false}}},
        InputStateCheckRow{"direct keeps the grid for a text without digits",
                           InputFrameKind::Direct,
                           {{false, false, false}, {false, true, true}, {false, false, true}, {true, false, false}}}),
    testsupport::NoteName());

// The expected buttons are compared whole, so every field of InputButtons counts.
struct InputViewRow {
  const char* note;
  InputFrameKind kind;
  InputButtons gridButtons;  // after text with a hex digit, then Grid Mode
  InputButtons textButtons;  // then Text Mode
};

class InputViewTest : public ::testing::TestWithParam<InputViewRow> {};

TEST_P(InputViewTest, ModeButtonsSwitchTheViewsAndTheGridButtons) {
  InputFramePresenter presenter = StartedPresenter(GetParam().kind);
  // A hex digit comes first, because without one the direct frame does not offer grid mode.
  presenter.TextChanged(false, true);
  // Pressing the mode button that is already down reports false and changes nothing.
  EXPECT_FALSE(presenter.PressTextMode()) << "Text Mode is down already";
  EXPECT_TRUE(presenter.PressGridMode());
  EXPECT_EQ(presenter.View(), InputView::Grid);
  EXPECT_EQ(presenter.Buttons(), GetParam().gridButtons);
  EXPECT_TRUE(presenter.PressTextMode());
  EXPECT_EQ(presenter.View(), InputView::Text);
  EXPECT_EQ(presenter.Buttons(), GetParam().textButtons);
}

// Fields left out of these designated initialisers take InputButtons' default member values. The
// ASN.1 grid differs from the direct one in that Format and Decode are on and ASCII is not down.
constexpr InputButtons kAsn1Grid{.textModeDown = false,
                                 .gridModeDown = true,
                                 .gridModeEnabled = true,
                                 .decimalDown = true,
                                 .gridButtonsEnabled = true,
                                 .formatEnabled = true,
                                 .decodeEnabled = true};
// Back in text view, ASN.1 keeps Decimal down and Decode on, while the direct frame keeps only the
// grid mode offer.
constexpr InputButtons kAsn1Text{.gridModeEnabled = true, .decimalDown = true, .decodeEnabled = true};
constexpr InputButtons kDirectGrid{.textModeDown = false,
                                   .gridModeDown = true,
                                   .gridModeEnabled = true,
                                   .decimalDown = true,
                                   .asciiDown = true,
                                   .gridButtonsEnabled = true,
                                   .formatEnabled = false};
constexpr InputButtons kDirectText{.gridModeEnabled = true};

INSTANTIATE_TEST_SUITE_P(Rows, InputViewTest,
                         ::testing::Values(InputViewRow{"asn1 keeps the row buttons and Format", InputFrameKind::Asn1,
                                                        kAsn1Grid, kAsn1Text},
                                           InputViewRow{"direct starts the grid in decimal rows with ascii",
                                                        InputFrameKind::Direct, kDirectGrid, kDirectText}),
                         testsupport::NoteName());

TEST(InputFramePresenterTest, GridModeAgainReadsTheTextAgainOnlyInTheAsn1Frame) {
  for (const InputFrameKind kind : {InputFrameKind::Asn1, InputFrameKind::Direct}) {
    SCOPED_TRACE(static_cast<int>(kind));
    InputFramePresenter presenter = StartedPresenter(kind);
    presenter.TextChanged(false, true);
    ASSERT_TRUE(presenter.PressGridMode());
    // A second Grid Mode press reports true only for ASN.1. Both frames stay in grid view.
    EXPECT_EQ(presenter.PressGridMode(), kind == InputFrameKind::Asn1);
    EXPECT_EQ(presenter.View(), InputView::Grid);
  }
  // A fresh direct presenter has seen no text change, so grid mode is refused.
  InputFramePresenter direct = StartedPresenter(InputFrameKind::Direct);
  EXPECT_FALSE(direct.PressGridMode()) << "not offered without a hex digit";
  EXPECT_EQ(direct.View(), InputView::Text);
}

TEST(InputFramePresenterTest, RowAndColumnButtonsOutsideTheGridWorkOnlyInTheAsn1Frame) {
  for (const InputFrameKind kind : {InputFrameKind::Asn1, InputFrameKind::Direct}) {
    SCOPED_TRACE(static_cast<int>(kind));
    InputFramePresenter presenter = StartedPresenter(kind);
    const InputButtons before = presenter.Buttons();
    // Outside grid view, the direct frame ignores these presses but ASN.1 sets its row and column
    // buttons.
    presenter.PressHexRows();
    presenter.PressAscii();
    if (kind == InputFrameKind::Direct) {
      EXPECT_EQ(presenter.Buttons(), before);
      continue;
    }
    EXPECT_TRUE(presenter.Buttons().hexDown);
    EXPECT_FALSE(presenter.Buttons().decimalDown);
    EXPECT_TRUE(presenter.Buttons().asciiDown);
    // Hex rows and decimal rows exclude each other, and a second Ascii press releases the button.
    presenter.PressDecimalRows();
    presenter.PressAscii();
    EXPECT_TRUE(presenter.Buttons().decimalDown);
    EXPECT_FALSE(presenter.Buttons().hexDown);
    EXPECT_FALSE(presenter.Buttons().asciiDown);
  }
}

TEST(InputFramePresenterTest, Asn1InitialiseKeepsTheAsciiColumnOnly) {
  InputFramePresenter presenter(InputFrameKind::Asn1);
  presenter.TextChanged(false, true);
  ASSERT_TRUE(presenter.PressGridMode());
  presenter.PressHexRows();
  presenter.PressAscii();
  // Initialise returns to text view with the started buttons, except that ASCII stays down and the
  // grid mode offer is withdrawn until the text changes again.
  presenter.Initialise();
  EXPECT_EQ(presenter.View(), InputView::Text);
  InputButtons expected = kAsn1Text;
  expected.gridModeEnabled = false;
  expected.asciiDown = true;
  EXPECT_EQ(presenter.Buttons(), expected);
}

// A formatted value of nullopt means Format leaves the text as it is.
struct InputFormatRow {
  const char* note;
  InputFrameKind kind;
  std::string text;
  std::optional<std::string> formatted;
};

class InputFormatTest : public ::testing::TestWithParam<InputFormatRow> {};

TEST_P(InputFormatTest, HexDigitsUpperCaseInLinesOf32) {
  const InputFramePresenter presenter = StartedPresenter(GetParam().kind);
  EXPECT_EQ(presenter.Format(GetParam().text), GetParam().formatted);
}

// 33 digits, one past a full line of 32.
const std::string kThirtyThreeDigits = "0123456789abcdef0123456789abcdef0";

// Format keeps only the hex digits, upper-cased and 32 per line, so "30 0a\r\nff zz" gives 300AFF.
// ASN.1 ends every line with a newline and empties a text without digits. The direct frame only
// puts newlines between lines and returns nullopt when there are no digits.
INSTANTIATE_TEST_SUITE_P(
    Rows, InputFormatTest,
    ::testing::Values(InputFormatRow{"asn1 ends every line", InputFrameKind::Asn1, "30 0a\r\nff zz", "300AFF\n"},
                      InputFormatRow{"asn1 long line", InputFrameKind::Asn1, kThirtyThreeDigits,
                                     "0123456789ABCDEF0123456789ABCDEF\n0\n"},
                      InputFormatRow{"asn1 without digits empties", InputFrameKind::Asn1, "xyz", ""},
                      InputFormatRow{"direct separates lines", InputFrameKind::Direct, "30 0a\r\nff zz", "300AFF"},
                      InputFormatRow{"direct long line", InputFrameKind::Direct, kThirtyThreeDigits,
                                     "0123456789ABCDEF0123456789ABCDEF\n0"},
                      InputFormatRow{"direct without digits keeps the text", InputFrameKind::Direct, "xyz",
                                     std::nullopt}),
    testsupport::NoteName());

TEST(InputFramePresenterTest, FormatIsOffInTheDirectGridAndOnTheAsn1ValuePage) {
  InputFramePresenter direct = StartedPresenter(InputFrameKind::Direct);
  direct.TextChanged(false, true);
  ASSERT_TRUE(direct.PressGridMode());
  // In grid view the direct frame's Format does nothing.
  EXPECT_EQ(direct.Format("30"), std::nullopt);

  InputFramePresenter asn1 = StartedPresenter(InputFrameKind::Asn1);
  asn1.TextChanged(false, true);
  ASSERT_TRUE(asn1.PressGridMode());
  EXPECT_EQ(asn1.Format("30"), "30\n") << "grid mode leaves the ASN.1 frame's Format on";
  // PageChanged(false) leaves the data page, and that turns ASN.1's Format off.
  asn1.PageChanged(false);
  EXPECT_EQ(asn1.Format("30"), std::nullopt);
}

TEST(InputFramePresenterTest, GridDataIsTheHexDigitsTheAsn1FrameEvenDoesNotPad) {
  // Both frames keep the digits in their case and do not pad an odd count, so five digits stay
  // five.
  EXPECT_EQ(StartedPresenter(InputFrameKind::Asn1).GridData("30 0a f"), "300af");
  EXPECT_EQ(StartedPresenter(InputFrameKind::Direct).GridData("30 0a f"), "300af");
}

TEST(InputFramePresenterTest, PasteAndClearOnTheDataPageGoBackToTheTextView) {
  for (const InputFrameKind kind : {InputFrameKind::Asn1, InputFrameKind::Direct}) {
    SCOPED_TRACE(static_cast<int>(kind));
    InputFramePresenter presenter = StartedPresenter(kind);
    presenter.TextChanged(false, true);
    ASSERT_TRUE(presenter.PressGridMode());
    // Paste on the data page returns true and drops back to text view with the grid buttons off.
    EXPECT_TRUE(presenter.Paste());
    EXPECT_EQ(presenter.View(), InputView::Text);
    EXPECT_FALSE(presenter.Buttons().gridButtonsEnabled);
    EXPECT_TRUE(presenter.Buttons().gridModeEnabled) << "the pasted text decides";

    ASSERT_TRUE(presenter.PressGridMode());
    // Clear also withdraws the grid mode offer, and Decode stays on only in ASN.1, as in the state
    // check.
    EXPECT_TRUE(presenter.Clear());
    EXPECT_EQ(presenter.View(), InputView::Text);
    EXPECT_FALSE(presenter.Buttons().gridModeEnabled);
    EXPECT_FALSE(presenter.Buttons().gridButtonsEnabled);
    EXPECT_EQ(presenter.Buttons().decodeEnabled, kind == InputFrameKind::Asn1);
  }
}

TEST(InputFramePresenterTest, Asn1ValuePageTakesPasteAndClearAndLocksTheViewButtons) {
  InputFramePresenter presenter = StartedPresenter(InputFrameKind::Asn1);
  presenter.TextChanged(false, true);
  ASSERT_TRUE(presenter.PressGridMode());
  // On the value page the view buttons, Format and the grid buttons are all off, and Paste and
  // Clear are refused. Decode stays on.
  presenter.PageChanged(false);
  EXPECT_FALSE(presenter.DataPage());
  EXPECT_FALSE(presenter.Buttons().textModeEnabled);
  EXPECT_FALSE(presenter.Buttons().gridModeEnabled);
  EXPECT_FALSE(presenter.Buttons().formatEnabled);
  EXPECT_FALSE(presenter.Buttons().gridButtonsEnabled);
  EXPECT_FALSE(presenter.Paste());
  EXPECT_FALSE(presenter.Clear());
  EXPECT_EQ(presenter.View(), InputView::Grid) << "the data page keeps its view";
  EXPECT_TRUE(presenter.Buttons().decodeEnabled);

  // Returning to the data page restores the buttons that follow from grid view.
  presenter.PageChanged(true);
  EXPECT_TRUE(presenter.Buttons().gridButtonsEnabled) << "grid mode is still on";
  EXPECT_TRUE(presenter.Buttons().textModeEnabled);
  EXPECT_TRUE(presenter.Buttons().formatEnabled);

  // Back on the data page grid mode is offered even for a text without hex digits.
  presenter.TextChanged(false, false);
  // The text has no hex digit, yet the switch back to text view still succeeds.
  ASSERT_TRUE(presenter.PressTextMode());
  presenter.PageChanged(false);
  presenter.PageChanged(true);
  EXPECT_TRUE(presenter.Buttons().gridModeEnabled);
  // The grid buttons stay off because the view is now text.
  EXPECT_FALSE(presenter.Buttons().gridButtonsEnabled);
}

}  // namespace
