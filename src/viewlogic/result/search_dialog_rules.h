#pragma once
// The search dialog's rules without widgets: its caption, when Find Next and
// Clear before are enabled, and when the marking pass is due.
#include <string>
#include <vector>

namespace viewlogic {

// "Search - Decoder Result (n)" for the window in slot slotIndex.
std::string SearchCaption(int slotIndex);

// Caption before the dialog was first shown.
inline constexpr const char kSearchInitialCaption[] = "Search";

// The fixed entries of the column check list; additional columns follow them.
inline constexpr const char* kSearchColumnEntries[] = {"Parameter", "Value", "Description"};

class SearchDialogState {
 public:
  // Every show asks for a marking pass before the next Find Next.
  void Shown() { m_markPending = true; }
  // A column check or Clear before was clicked.
  void OptionClicked() { m_markPending = true; }
  // Mark Result or Longname was clicked: marking is due when Mark Result is on.
  void MarkOrLongNameClicked(bool markResult) { m_markPending = markResult; }
  // Find Next: true when the marking pass runs now (pending and a text to mark).
  bool TakeMarkPass(bool textEmpty);
  bool MarkPending() const { return m_markPending; }

 private:
  bool m_markPending = false;
};

// Find Next after a text change: a text to look for.
inline bool FindNextEnabledForText(const std::string& text) {
  return !text.empty();
}

// Find Next after a column check was clicked: some column to look in; the text is not looked at.
bool FindNextEnabledForColumns(const std::vector<bool>& checked);

// Clear before is offered only while Mark Result is on.
inline bool ClearBeforeEnabled(bool markResult) {
  return markResult;
}

}  // namespace viewlogic
