/*
 * Holds the settings dialog's decisions that need no widgets. LayoutForShow chooses the page,
 * heights and hidden parts for window mode or global mode. SettingsHelpContext maps a page and
 * sub-page to a help topic. The remaining functions normalise field text after an edit or a folder
 * picker. Each function stands alone, and only HasServiceHostProgram reads the filesystem.
 */
#include "viewlogic/settings/settings_dialog_rules.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "ber/hex_text.h"

namespace viewlogic {

namespace {

constexpr int kWindowModeHeight = 280;
constexpr int kGlobalModeHeight = 430;
// In window mode the group is cut short so that its Initialization row lies outside.
constexpr int kTreeOptionsShort = 86;
constexpr int kTreeOptionsFull = 120;

// Each char goes through unsigned char so that bytes above 127 never reach tolower as negative
// values.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

SettingsShowLayout LayoutForShow(bool editsResultWindow, int openOnRemotePage) {
  SettingsShowLayout layout;
  // Window mode returns early, so clearFontChanged stays false, the Remote tab keeps its default
  // hidden state, and openOnRemotePage is ignored.
  if (editsResultWindow) {
    layout.page = SettingsPage::DecoderResult;
    layout.dialogHeight = kWindowModeHeight;
    layout.treeOptionsHeight = kTreeOptionsShort;
    layout.mainTabVisible = false;
    layout.asn1TabVisible = false;
    layout.filterSubTabVisible = false;
    layout.toolWindowsGroupVisible = false;
    layout.initializationLabelVisible = false;
    return layout;
  }
  layout.page = SettingsPage::Main;
  layout.dialogHeight = kGlobalModeHeight;
  layout.treeOptionsHeight = kTreeOptionsFull;
  layout.clearFontChanged = true;
  // The Remote tab is selected and then hidden again, which leaves the tab before it.
  if (openOnRemotePage == kOpenRemotePage) layout.page = SettingsPage::Asn1Decoder;
  return layout;
}

HelpContext SettingsHelpContext(SettingsPage page, DecoderResultPage subPage) {
  switch (page) {
    case SettingsPage::Main:
      return HelpContext::SettingsMain;
    case SettingsPage::DecoderResult:
      switch (subPage) {
        case DecoderResultPage::General:
          return HelpContext::SettingsGeneral;
        case DecoderResultPage::InputData:
          return HelpContext::SettingsInputData;
        case DecoderResultPage::Filter:
          return HelpContext::SettingsFilter;
      }
      // A sub-page outside the three enumerators breaks out here and ends at SettingsMain, as does
      // a page outside the four.
      break;
    case SettingsPage::Asn1Decoder:
      return HelpContext::SettingsAsn1;
    case SettingsPage::Remote:
      return HelpContext::SettingsRemote;
  }
  return HelpContext::SettingsMain;
}

std::string MaxPduTextAfterEdit(const std::string& text) {
  // Rejected text becomes "1000", not the previous value, so a bad edit resets the field.
  return ber::IsDecimal(text) ? text : "1000";
}

std::string PortTextAfterEdit(const std::string& text, const std::string& storedPort) {
  return ber::IsDecimal(text) ? text : storedPort;
}

std::string WithTrailingSlash(std::string folder) {
  // Empty text stays empty, so an unset folder never turns into "/"; "a/b" becomes "a/b/", while
  // "a/b/" is kept.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string FolderAfterPick(const std::string& value, bool valueIsFolder, const std::optional<std::string>& picked) {
  // A value that names no existing folder is dropped even when the picker is cancelled, so "bad"
  // with no pick gives "".
  std::string result = valueIsFolder ? value : std::string();
  if (picked) result = *picked;
  return WithTrailingSlash(result);
}

bool HasServiceHostProgram(const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  // An unreadable or missing folder sets ec and ends the loop, so the result is false instead of
  // an exception.
  std::filesystem::directory_iterator it(folder, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (Lower(it->path().filename().string()) != "qrm.exe") continue;
    std::error_code typeError;
    // An entry of that name which is a directory, or whose type cannot be read, is skipped and the
    // search goes on.
    if (it->is_regular_file(typeError)) return true;
  }
  return false;
}

std::string FilterPickerStartDir(const std::string& filterFile, bool filterFileIsFolder,
                                 const std::string& programDir) {
  if (!filterFileIsFolder) return programDir;
  const std::size_t slash = filterFile.find_last_of('/');
  // "dir/f.ini" gives "dir/", and a name without any '/' gives empty text.
  return slash == std::string::npos ? std::string() : filterFile.substr(0, slash + 1);
}

std::string WithIniSuffix(const std::string& chosen) {
  constexpr std::string_view kSuffix = ".ini";
  // Names shorter than the suffix always get ".ini" appended.
  if (chosen.size() >= kSuffix.size()) {
    const std::string_view tail = std::string_view(chosen).substr(chosen.size() - kSuffix.size());
    if (std::equal(tail.begin(), tail.end(), kSuffix.begin(),
                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
      return chosen;
  }
  return chosen + std::string(kSuffix);
}

}  // namespace viewlogic
