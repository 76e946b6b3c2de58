/*
 * Moves values between the dialog's controls and either the process settings (global mode) or one
 * result window's display settings (window mode). A showing fills through FillFromSettings or
 * FillFromWindow, and OK copies back through ApplyToSettings or ApplyToWindow. Both apply
 * functions report whether Small Font changed.
 */
#include "viewlogic/settings/settings_dialog_values.h"

#include <algorithm>
#include <charconv>

namespace viewlogic {

void FillFromSettings(SettingsDialogValues& v, const platform::ShellSettings& s) {
  v.serviceHostDir = s.serviceHostDir;
  v.resultDir = s.resultDir;
  v.newResultWnd = s.newResultWnd;
  v.delTemp = s.delTemp;
  v.treeInit = s.treeInit;
  v.display = platform::DisplaySettingsFrom(s);
  v.maxPduText = std::to_string(s.maxPDULength);
  v.remote = s.remote;
  // A stored time-out of 50 shows as 1000, and 30000 shows as 20000.
  v.remote.timeoutMs = std::clamp(s.remote.timeoutMs, kRemoteTimeoutMin, kRemoteTimeoutMax);
}

void FillFromWindow(SettingsDialogValues& v, const platform::WindowDisplaySettings& w) {
  v.display = w;
}

bool ApplyToWindow(const SettingsDialogValues& v, platform::WindowDisplaySettings& w) {
  // The filter file is chosen only in global mode; the window keeps its own.
  const std::string filterFile = w.filterFile;
  const bool fontChanged = w.smallFont != v.display.smallFont;
  w = v.display;
  w.filterFile = filterFile;
  return fontChanged;
}

SettingsApplyResult ApplyToSettings(const SettingsDialogValues& v, platform::ShellSettings& s) {
  SettingsApplyResult result;
  const platform::WindowDisplaySettings& d = v.display;
  s.newResultWnd = v.newResultWnd;
  s.delTemp = v.delTemp;
  s.treeInit = v.treeInit;
  s.pos = d.pos;
  s.len = d.len;
  s.no = d.no;
  s.description = d.description;
  s.saveInput = d.saveInput;
  s.iniTree = d.iniTree;
  s.iniThreshold = d.iniThreshold;
  s.iniInput = d.iniInput;
  s.iniInfo = d.iniInfo;
  s.iniValue = d.iniValue;
  s.iniDisp = d.iniDisp;
  // Compared before the assignment, since afterwards the two are equal.
  result.fontChanged = s.smallFont != d.smallFont;
  s.smallFont = d.smallFont;
  s.root = d.root;
  s.images = d.images;
  s.inputFront = d.inputFront;
  s.showAscii = d.showAscii;
  s.hexMode = d.hexMode;
  s.iniFilter = d.iniFilter;
  s.onlyFilemode = d.onlyFilemode;
  // For example "3000000000" overflows int32. maxPDULength and the remote values then keep their
  // old values, while everything above is already written.
  const std::optional<int32_t> maxPdu = DecimalToInt32(v.maxPduText);
  if (!maxPdu) {
    result.error = "'" + v.maxPduText + "' is not a valid integer value";
    return result;
  }
  s.maxPDULength = *maxPdu;
  s.remote = v.remote;
  // Only the lower end is enforced here; a time-out above 20000 is stored as it is.
  s.remote.timeoutMs = std::max(v.remote.timeoutMs, kRemoteTimeoutMin);
  return result;
}

std::optional<int32_t> DecimalToInt32(const std::string& text) {
  // Besides these, "+5", " 5" and "12x" fail too: from_chars accepts no '+' or space, and the ptr
  // check rejects trailing characters.
  if (text.empty() || text == "-") return std::nullopt;
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace viewlogic
