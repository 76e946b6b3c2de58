#pragma once
// The rules of the direct-mode input frame without its widgets: the values the frame
// keeps and its text, over the rules it shares with the ASN.1 frame (the buttons, the
// views, Format, Paste and Clear). The frame forwards every user action here and then
// shows the resulting state.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "viewlogic/workbench/input_frame_presenter.h"

namespace viewlogic {

// One entry of the message table.
struct DirectMessageEntry {
  std::string first;
  std::string second;
};

// What the Decode button depends on.
struct DirectDecodeValues {
  std::string_view preProcessor;
  std::string_view message1;
  std::string_view message2;
  std::string_view third;
  std::string_view dataText;
};

// Decode is enabled only when every value is non-empty.
bool IsDirectDecodeEnabled(const DirectDecodeValues& values);

using DirectView = InputView;
using DirectButtons = InputButtons;

// What became of the paste file.
struct DirectPasteOutcome {
  std::string filePath;
  bool fileWritten = false;
};

class DirectFramePresenter {
 public:
  // A pasted text goes to the editor only while it and its line end stay below this.
  static constexpr std::size_t kEditorLimit = 65536;
  static constexpr std::size_t kPreviewLength = 500;
  static constexpr std::string_view kPreviewEnd = "...";
  static constexpr std::string_view kLineEnd = "\r\n";
  static constexpr std::string_view kPasteFileName = "tmp.txt";
  static constexpr std::size_t kFormatLineLength = InputFramePresenter::kFormatLineLength;

  // The table the message list offers; the program's is empty.
  explicit DirectFramePresenter(std::vector<DirectMessageEntry> messageTable = {});

  // The user changed the editor's text.
  void EditorTextChanged(std::string text);
  // The user chose entry `index` of the message table; false when there is no such entry.
  bool ChooseMessage(int index);

  // Two-state buttons. The press of a button that is down keeps it down and does
  // nothing else; the mode presses return true when they switched the view.
  bool PressTextMode();
  bool PressGridMode();
  void PressDecimalRows();
  void PressHexRows();
  void PressAscii();

  // "Create/Format Hex String".
  void Format();
  // "Paste from Clipboard" with the clipboard's plain text (empty when it holds none);
  // the cleaned text goes to the paste file in `tempDir` (a folder with a trailing '/').
  // A file that cannot be written does not stop the paste: the text stays in memory.
  DirectPasteOutcome Paste(std::string_view clipboardText, const std::string& tempDir);
  void Clear();

  // The full text: the editor's, or after a large paste everything pasted.
  const std::string& DataText() const { return m_dataText; }
  const std::string& EditorText() const { return m_editorText; }
  // Counts the times the rules replaced the editor's text, so the frame copies it only then.
  std::uint64_t EditorTextVersion() const { return m_editorVersion; }
  bool EditorEnabled() const { return m_editorEnabled; }
  DirectView View() const { return m_input.View(); }
  const DirectButtons& Buttons() const { return m_input.Buttons(); }
  // What the grid shows: the hex digits of the whole data text (no "0" added).
  std::string GridData() const;

  const std::vector<DirectMessageEntry>& MessageTable() const { return m_messageTable; }
  const std::string& MessageValue1() const { return m_message1; }
  const std::string& MessageValue2() const { return m_message2; }
  const std::string& ThirdValue() const { return m_third; }
  // File mode's pre-processor value, which nothing sets.
  const std::string& PreProcessorValue() const { return m_preProcessor; }

 private:
  void StateCheck();
  // The editor's text replaced by the rules, followed by the data-text-changed rule.
  void SetEditorText(std::string text);
  // A text too long for the editor: a disabled editor with its start, all of it as data.
  void ShowLargeText(std::string text);

  std::vector<DirectMessageEntry> m_messageTable;
  std::string m_dataText;
  std::string m_editorText;
  std::uint64_t m_editorVersion = 0;
  bool m_editorEnabled = true;
  InputFramePresenter m_input{InputFrameKind::Direct};
  std::string m_message1;
  std::string m_message2;
  std::string m_third;
  std::string m_preProcessor;
};

}  // namespace viewlogic
