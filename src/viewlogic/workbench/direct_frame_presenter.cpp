/*
 * Holds the direct frame's values and text, and keeps an InputFramePresenter of the direct kind
 * for the buttons and views. Every change ends in StateCheck, which resets the third value, passes
 * the data text's emptiness and hex content to the input presenter, and recomputes Decode. The
 * editor text and the data text are equal except after ShowLargeText: then the editor holds a
 * preview and is disabled, while the data text holds everything.
 */
#include "viewlogic/workbench/direct_frame_presenter.h"

#include <optional>
#include <utility>

#include "ber/hex_text.h"
#include "platform/replace_file.h"
#include "viewlogic/workbench/data_text.h"

namespace viewlogic {

bool IsDirectDecodeEnabled(const DirectDecodeValues& values) {
  return !values.preProcessor.empty() && !values.message1.empty() && !values.message2.empty() &&
         !values.third.empty() && !values.dataText.empty();
}

DirectFramePresenter::DirectFramePresenter(std::vector<DirectMessageEntry> messageTable)
    : m_messageTable(std::move(messageTable)) {
  StateCheck();
}

void DirectFramePresenter::StateCheck() {
  // Set to "0" on every check, starting in the constructor, so the third value is never empty.
  m_third = "0";
  // IsHex(HexOnly(text)) without the copy.
  m_input.TextChanged(m_dataText.empty(), !m_dataText.empty() && HasHexDigit(m_dataText));
  m_input.SetDecodeEnabled(IsDirectDecodeEnabled({m_preProcessor, m_message1, m_message2, m_third, m_dataText}));
}

void DirectFramePresenter::EditorTextChanged(std::string text) {
  m_editorText = std::move(text);
  m_dataText = m_editorText;
  StateCheck();
}

void DirectFramePresenter::SetEditorText(std::string text) {
  // Only replacements made by the rules bump the version; user edits come through
  // EditorTextChanged directly.
  ++m_editorVersion;
  EditorTextChanged(std::move(text));
}

void DirectFramePresenter::ShowLargeText(std::string text) {
  // substr of a text shorter than the preview returns all of it, and the marker is still appended.
  std::string preview = text.substr(0, kPreviewLength);
  preview += kPreviewEnd;
  SetEditorText(std::move(preview));
  // SetEditorText has just set the data text to the preview and run StateCheck on it, so callers
  // must run StateCheck again after the full text is stored below.
  m_editorEnabled = false;
  m_dataText = std::move(text);
}

bool DirectFramePresenter::ChooseMessage(int index) {
  // Rejects negative and past-the-end indices before the cast to size_t.
  if (index < 0 || static_cast<std::size_t>(index) >= m_messageTable.size()) return false;
  m_message1 = m_messageTable[static_cast<std::size_t>(index)].first;
  m_message2 = m_messageTable[static_cast<std::size_t>(index)].second;
  StateCheck();
  return true;
}

bool DirectFramePresenter::PressTextMode() {
  return m_input.PressTextMode();
}

bool DirectFramePresenter::PressGridMode() {
  return m_input.PressGridMode();
}

void DirectFramePresenter::PressDecimalRows() {
  m_input.PressDecimalRows();
}

void DirectFramePresenter::PressHexRows() {
  m_input.PressHexRows();
}

void DirectFramePresenter::PressAscii() {
  m_input.PressAscii();
}

std::string DirectFramePresenter::GridData() const {
  return m_input.GridData(m_dataText);
}

// The data text, not the editor's, is formatted: after a large paste the editor shows
// only the preview. A formatted large text stays out of the editor like the paste did.
void DirectFramePresenter::Format() {
  std::optional<std::string> formatted = m_input.Format(m_dataText);
  // With Format off, or no hex digit in the text, nothing changes.
  if (!formatted) return;
  if (m_editorEnabled) {
    SetEditorText(std::move(*formatted));
  } else {
    ShowLargeText(std::move(*formatted));
  }
  StateCheck();
}

DirectPasteOutcome DirectFramePresenter::Paste(std::string_view clipboardText, const std::string& tempDir) {
  m_input.Paste();
  // The editor is emptied first, so its old text never mixes with the paste.
  SetEditorText({});
  std::string cleaned = ber::CleanHex(clipboardText, true);
  // The line end counts in the size test below: 65534 cleaned characters plus "\r\n" make 65536,
  // which is not below the limit, so that paste goes to ShowLargeText.
  cleaned += kLineEnd;

  DirectPasteOutcome outcome;
  outcome.filePath = tempDir + std::string(kPasteFileName);
  // The write's result is only reported; the paste goes on either way.
  outcome.fileWritten = platform::ReplaceFile(outcome.filePath, cleaned);

  // Re-enabled before the branch; ShowLargeText disables the editor again for a large paste.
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
  m_input.Clear();
  StateCheck();
}

}  // namespace viewlogic
