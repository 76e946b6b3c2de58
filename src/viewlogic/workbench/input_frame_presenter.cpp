/*
 * Keeps the view and button state of either input frame, with m_kind choosing the direct or the
 * ASN.1 rules at each branch. Presses change the view through ShowTextView and ShowGridView, which
 * set the mode buttons and, for the direct frame only, the row, column and Format buttons.
 * TextChanged, PageChanged and SetDecodeEnabled adjust what is enabled after the text, page or
 * values change. Format, GridData, Paste and Clear report what the frame should show.
 */
#include "viewlogic/workbench/input_frame_presenter.h"

#include "ber/hex_text.h"
#include "viewlogic/workbench/data_text.h"

namespace viewlogic {

namespace {

char UpperHexDigit(char c) {
  return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Hex digits only, upper case, lines separated by a line break; empty when the text
// holds no hex digit.
std::string FormatHexLines(std::string_view text) {
  const std::string hex = ber::HexOnly(text);
  constexpr std::size_t kLine = InputFramePresenter::kFormatLineLength;
  std::string out;
  out.reserve(hex.size() + hex.size() / kLine);
  for (std::size_t i = 0; i < hex.size(); ++i) {
    // A break goes before every 32nd digit after the first, so there is no trailing break: 64
    // digits give two lines and one '\n'.
    if (i > 0 && i % kLine == 0) out.push_back('\n');
    out.push_back(UpperHexDigit(hex[i]));
  }
  return out;
}

}  // namespace

InputFramePresenter::InputFramePresenter(InputFrameKind kind) : m_kind(kind) {
  ShowTextView();
}

void InputFramePresenter::Initialise() {
  m_buttons.decodeEnabled = true;
  ShowTextView();
  // In the ASN.1 frame this press is unguarded, so decimal rows are set even though the text view
  // shows.
  PressDecimalRows();
  // The start counts as an empty text, so the ASN.1 frame begins with grid mode off.
  TextChanged(true, false);
}

void InputFramePresenter::TextChanged(bool empty, bool holdsHexDigit) {
  if (!Direct()) {
    m_buttons.gridModeEnabled = holdsHexDigit;
    m_buttons.decodeEnabled = true;
    return;
  }
  // In the direct frame, a non-empty text without a hex digit leaves grid mode as it was.
  if (empty) {
    m_buttons.gridModeEnabled = false;
  } else if (holdsHexDigit) {
    m_buttons.gridModeEnabled = true;
  }
}

// Back on the data page grid mode is offered whatever the text holds, as it always was.
void InputFramePresenter::PageChanged(bool dataPage) {
  m_dataPage = dataPage;
  m_buttons.textModeEnabled = dataPage;
  m_buttons.gridModeEnabled = dataPage;
  m_buttons.formatEnabled = dataPage;
  // The row and column buttons come back only if grid mode was still down when the page was left.
  m_buttons.gridButtonsEnabled = dataPage && m_buttons.gridModeDown;
}

void InputFramePresenter::ShowTextView() {
  m_view = InputView::Text;
  m_buttons.textModeDown = true;
  m_buttons.gridModeDown = false;
  m_buttons.gridButtonsEnabled = false;
  // The ASN.1 frame keeps its row, column and Format states across view changes.
  if (!Direct()) return;
  m_buttons.decimalDown = false;
  m_buttons.hexDown = false;
  m_buttons.asciiDown = false;
  m_buttons.formatEnabled = true;
}

void InputFramePresenter::ShowGridView() {
  m_view = InputView::Grid;
  m_buttons.gridModeDown = true;
  m_buttons.textModeDown = false;
  m_buttons.gridButtonsEnabled = true;
  if (!Direct()) return;
  m_buttons.asciiDown = true;
  m_buttons.decimalDown = true;
  m_buttons.hexDown = false;
  m_buttons.formatEnabled = false;
}

bool InputFramePresenter::PressTextMode() {
  // Both kinds ignore a press of the text button while it is down.
  if (m_buttons.textModeDown) return false;
  ShowTextView();
  return true;
}

bool InputFramePresenter::PressGridMode() {
  // The ASN.1 frame's grid press always shows the grid again, even when the button is already down
  // or disabled.
  if (Direct() && (m_buttons.gridModeDown || !m_buttons.gridModeEnabled)) return false;
  ShowGridView();
  return true;
}

void InputFramePresenter::PressDecimalRows() {
  if (Direct() && !m_buttons.gridButtonsEnabled) return;
  m_buttons.decimalDown = true;
  m_buttons.hexDown = false;
}

void InputFramePresenter::PressHexRows() {
  if (Direct() && !m_buttons.gridButtonsEnabled) return;
  m_buttons.hexDown = true;
  m_buttons.decimalDown = false;
}

void InputFramePresenter::PressAscii() {
  if (Direct() && !m_buttons.gridButtonsEnabled) return;
  // ASCII toggles, unlike the row buttons, which act as a pair of radio buttons.
  m_buttons.asciiDown = !m_buttons.asciiDown;
}

std::optional<std::string> InputFramePresenter::Format(std::string_view text) const {
  if (!m_buttons.formatEnabled) return std::nullopt;
  if (!Direct()) return FormatDataText(text);
  std::string formatted = FormatHexLines(text);
  // An empty result means the text held no hex digit, and Format then changes nothing.
  if (formatted.empty()) return std::nullopt;
  return formatted;
}

bool InputFramePresenter::Paste() {
  // On the ASN.1 value page the paste goes elsewhere and the views stay as they are.
  if (!m_dataPage) return false;
  ShowTextView();
  if (!Direct()) m_buttons.decodeEnabled = true;
  return true;
}

bool InputFramePresenter::Clear() {
  // The ASN.1 frame enables Decode before the page test, so this happens on the value page too.
  if (!Direct()) m_buttons.decodeEnabled = true;
  if (!m_dataPage) return false;
  ShowTextView();
  // An emptied text holds no hex digit, so grid mode is taken back.
  m_buttons.gridModeEnabled = false;
  return true;
}

std::string InputFramePresenter::GridData(std::string_view text) const {
  return Direct() ? ber::HexOnly(text) : ber::CleanHex(text, false);
}

}  // namespace viewlogic
