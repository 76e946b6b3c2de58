/*
 * Builds the search dialog's caption, hands out the pending marking pass once, and checks the
 * column boxes for Find Next.
 */
#include "viewlogic/result/search_dialog_rules.h"

#include <algorithm>

namespace viewlogic {

std::string SearchCaption(int slotIndex) {
  // Slots count from zero, captions from one: slot 0 reads "(1)".
  return "Search - Decoder Result (" + std::to_string(slotIndex + 1) + ")";
}

bool SearchDialogState::TakeMarkPass(bool textEmpty) {
  if (!m_markPending || textEmpty) return false;
  m_markPending = false;
  return true;
}

bool FindNextEnabledForColumns(const std::vector<bool>& checked) {
  return std::any_of(checked.begin(), checked.end(), [](bool on) { return on; });
}

}  // namespace viewlogic
