#include "viewlogic/workbench/direct_frame_presenter.h"

#include <algorithm>
#include <utility>

#include "ber/hex_text.h"
#include "platform/replace_file.h"
#include "viewlogic/workbench/data_text.h"

namespace viewlogic {

namespace {

char UpperHexDigit(char c) {
  return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Hex digits only, upper case, lines of 32 separated by a line break; empty when the
// text holds no hex digit.
std::string FormatHexLines(std::string_view text) {
  const std::string hex = ber::HexOnly(text);
  constexpr std::size_t kLine = DirectFramePresenter::kFormatLineLength;
  std::string out;
  out.reserve(hex.size() + hex.size() / kLine);
  for (std::size_t i = 0; i < hex.size(); ++i) {
    if (i > 0 && i % kLine == 0) out.push_back('\n');
    out.push_back(UpperHexDigit(hex[i]));
  }
  return out;
}

}  // namespace

bool IsDirectDecodeEnabled(const DirectDecodeValues& values) {
  return !values.preProcessor.empty() && !values.message1.empty() && !values.message2.empty() &&
         !values.third.empty() && !values.dataText.empty();
}

DirectFramePresenter::DirectFramePresenter(std::vector<DirectMessageEntry> messageTable)
    : m_messageTable(std::move(messageTable)) {
  ShowTextView();
  StateCheck();
}

void DirectFramePresenter::StateCheck() {
  m_third = "0";
  if (m_dataText.empty()) {
    m_buttons.gridModeEnabled = false;
  } else if (HasHexDigit(m_dataText)) {  // IsHex(HexOnly(text)) without the copy
    m_buttons.gridModeEnabled = true;
  }
  m_buttons.decodeEnabled = IsDirectDecodeEnabled({m_preProcessor, m_message1, m_message2, m_third, m_dataText});
}

void DirectFramePresenter::EditorTextChanged(std::string text) {
  m_editorText = std::move(text);
  m_dataText = m_editorText;
  StateCheck();
}

void DirectFramePresenter::SetEditorText(std::string text) {
  ++m_editorVersion;
  EditorTextChanged(std::move(text));
}

void DirectFramePresenter::ShowLargeText(std::string text) {
  std::string preview = text.substr(0, kPreviewLength);
  preview += kPreviewEnd;
  SetEditorText(std::move(preview));
  m_editorEnabled = false;
  m_dataText = std::move(text);
}

bool DirectFramePresenter::ChooseMessage(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_messageTable.size()) return false;
  m_message1 = m_messageTable[static_cast<std::size_t>(index)].first;
  m_message2 = m_messageTable[static_cast<std::size_t>(index)].second;
  StateCheck();
  return true;
}

void DirectFramePresenter::ShowTextView() {
  m_view = DirectView::Text;
  m_buttons.textModeDown = true;
  m_buttons.gridModeDown = false;
  m_buttons.gridButtonsEnabled = false;
  m_buttons.decimalDown = false;
  m_buttons.hexDown = false;
  m_buttons.asciiDown = false;
  m_buttons.formatEnabled = true;
}

void DirectFramePresenter::ShowGridView() {
  m_view = DirectView::Grid;
  m_buttons.gridModeDown = true;
  m_buttons.textModeDown = false;
  m_buttons.gridButtonsEnabled = true;
  m_buttons.asciiDown = true;
  m_buttons.decimalDown = true;
  m_buttons.hexDown = false;
  m_buttons.formatEnabled = false;
}

bool DirectFramePresenter::PressTextMode() {
  if (m_buttons.textModeDown) return false;
  ShowTextView();
  return true;
}

bool DirectFramePresenter::PressGridMode() {
  if (m_buttons.gridModeDown || !m_buttons.gridModeEnabled) return false;
  ShowGridView();
  return true;
}

void DirectFramePresenter::PressDecimalRows() {
  if (!m_buttons.gridButtonsEnabled) return;
  m_buttons.decimalDown = true;
  m_buttons.hexDown = false;
}

void DirectFramePresenter::PressHexRows() {
  if (!m_buttons.gridButtonsEnabled) return;
  m_buttons.hexDown = true;
  m_buttons.decimalDown = false;
}

void DirectFramePresenter::PressAscii() {
  if (!m_buttons.gridButtonsEnabled) return;
  m_buttons.asciiDown = !m_buttons.asciiDown;
}

std::string DirectFramePresenter::GridData() const {
  return ber::HexOnly(m_dataText);
}

// The data text, not the editor's, is formatted: after a large paste the editor shows
// only the preview. A formatted large text stays out of the editor like the paste did.
void DirectFramePresenter::Format() {
  if (!m_buttons.formatEnabled) return;
  std::string formatted = FormatHexLines(m_dataText);
  if (formatted.empty()) return;
  if (m_editorEnabled) {
    SetEditorText(std::move(formatted));
  } else {
    ShowLargeText(std::move(formatted));
  }
  StateCheck();
}

DirectPasteOutcome DirectFramePresenter::Paste(std::string_view clipboardText, const std::string& tempDir) {
  ShowTextView();
  SetEditorText({});
  std::string cleaned = ber::CleanHex(clipboardText, true);
  cleaned += kLineEnd;

  DirectPasteOutcome outcome;
  outcome.filePath = tempDir + std::string(kPasteFileName);
  outcome.fileWritten = platform::ReplaceFile(outcome.filePath, cleaned);

  m_editorEnabled = true;
  if (cleaned.size() < kEditorLimit) {
    // The file's one line, without its line end, is what the editor loads.
    cleaned.resize(cleaned.size() - kLineEnd.size());
    SetEditorText(std::move(cleaned));
  } else {
    ShowLargeText(std::move(cleaned));
  }
  StateCheck();
  return outcome;
}

void DirectFramePresenter::Clear() {
  SetEditorText({});
  m_editorEnabled = true;
  ShowTextView();
  StateCheck();
  m_buttons.gridModeEnabled = false;
}

}  // namespace viewlogic
