#pragma once
// What the settings dialog's controls hold, and how they are filled from and copied
// back into the settings of the process or of one result window.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/shell_settings.h"

namespace viewlogic {

// Lower and upper end of the time-out spin box, in milliseconds.
constexpr int32_t kRemoteTimeoutMin = 1000;
constexpr int32_t kRemoteTimeoutMax = 20000;

// The Remote page before it is filled: empty, the time-out at its box's lower end.
inline platform::RemoteSettings RemotePageStart() {
  platform::RemoteSettings remote;
  remote.timeoutMs = kRemoteTimeoutMin;
  return remote;
}

// One value per control of the settings dialog, hidden controls included.
struct SettingsDialogValues {
  // Page "Main".
  std::string serviceHostDir;
  std::string fileModeDir;
  std::string resultDir;
  bool newResultWnd = true;
  bool delTemp = true;
  bool treeInit = true;
  // Page "Decoder Result": the values a result window has copies of.
  platform::WindowDisplaySettings display;
  // Page "ASN.1 Decoder": the edit's text, before conversion to a number.
  std::string maxPduText = "2000";
  // Page "Remote".
  platform::RemoteSettings remote = RemotePageStart();
};

// Global mode: every control from the process settings; the time-out clamped to its box.
void FillFromSettings(SettingsDialogValues& values, const platform::ShellSettings& settings);

// Window mode: only the controls a result window has copies of; the rest keep their values.
void FillFromWindow(SettingsDialogValues& values, const platform::WindowDisplaySettings& window);

// Window mode OK: copies into the window's values; true when Small Font differs from before.
bool ApplyToWindow(const SettingsDialogValues& values, platform::WindowDisplaySettings& window);

// Outcome of a global-mode OK.
struct SettingsApplyResult {
  bool fontChanged = false;
  // Set when "Max. PDU size" is no 32-bit integer: the copy stopped there.
  std::optional<std::string> error;
};

// Global mode OK: copies in the dialog's fixed order up to MaxPDULength; when that
// conversion fails, it and every value after it keep their old values.
SettingsApplyResult ApplyToSettings(const SettingsDialogValues& values, platform::ShellSettings& settings);

// Decimal text (optional leading '-') as a 32-bit integer; none for "-", empty text,
// other characters or a value out of range.
std::optional<int32_t> DecimalToInt32(const std::string& text);

}  // namespace viewlogic
