#pragma once
// The settings dialog's rules that need no widgets: what each showing hides and
// sizes, the help topic of a page, and the editing rules of its fields.
#include <cstdint>
#include <optional>
#include <string>

#include "viewlogic/help_context.h"

namespace viewlogic {

// Pages of the settings dialog, in the order of its tabs.
enum class SettingsPage { Main, DecoderResult, Asn1Decoder, Remote };

// Sub-pages of "Decoder Result", in the order of their buttons.
enum class DecoderResultPage { General, InputData, Filter };

// OpenOnRemotePage value that asks for the Remote page.
constexpr int kOpenRemotePage = 100;

// What one showing of the dialog selects, sizes and hides.
struct SettingsShowLayout {
  SettingsPage page = SettingsPage::Main;
  int dialogHeight = 0;
  int treeOptionsHeight = 0;
  bool mainTabVisible = true;
  bool asn1TabVisible = true;
  bool remoteTabVisible = false;
  bool filterSubTabVisible = true;
  bool toolWindowsGroupVisible = true;
  bool initializationLabelVisible = true;
  bool clearFontChanged = false;
};

// The layout of a showing in window mode or in global mode.
SettingsShowLayout LayoutForShow(bool editsResultWindow, int openOnRemotePage);

// Help context of a page (and, for "Decoder Result", of its sub-page).
HelpContext SettingsHelpContext(SettingsPage page, DecoderResultPage subPage);

// "Max. PDU size" after an edit: the text when it is decimal, else "1000".
std::string MaxPduTextAfterEdit(const std::string& text);

// "Port" after an edit: the text when it is decimal, else the stored port.
std::string PortTextAfterEdit(const std::string& text, const std::string& storedPort);

// A folder value with a trailing "/" when it is non-empty and has none.
std::string WithTrailingSlash(std::string folder);

// The value of a folder row after its picker: emptied first when it was no
// existing folder, then the picked folder if any, then a trailing "/".
std::string FolderAfterPick(const std::string& value, bool valueIsFolder, const std::optional<std::string>& picked);

// True when the folder holds "QRM.EXE", in any letter case.
bool HasServiceHostProgram(const std::string& folder);

// Start folder of the filter file picker: the folder part of the filter file when
// that names an existing folder, the program's folder otherwise.
std::string FilterPickerStartDir(const std::string& filterFile, bool filterFileIsFolder, const std::string& programDir);

// The name "Save Remote Parameters" keeps: the chosen name with ".ini" appended, unless
// it ends with ".ini" already (any letter case).
std::string WithIniSuffix(const std::string& chosen);

}  // namespace viewlogic
