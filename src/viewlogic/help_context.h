/*
 * Gives each help-file section a fixed number and lists every section the program opens, so code
 * can go through all of them.
 */
#pragma once
// Sections of the help file; each number is the section's anchor, "#topic-<number>".
#include <array>

namespace viewlogic {

// The numbers are the anchors themselves, so changing a value opens another section. The list
// below holds all sixteen values, so a new section belongs there as well.
enum class HelpContext : int {
  MainWindow = 1006,
  SettingsMain = 1010,
  SettingsGeneral = 1011,
  SettingsInputData = 1012,
  SettingsFilter = 1013,
  SettingsAsn1 = 1015,
  SettingsRemote = 1016,
  ResultWindow = 1020,
  Navigation = 1021,
  FilterDialog = 1022,
  Search = 1023,
  GoTo = 1024,
  InputDataWindow = 1025,
  AddInfoWindow = 1026,
  ValueWindow = 1027,
  SaveDialog = 1028,
};

// Every section the program opens.
inline constexpr std::array kAllHelpContexts{
    HelpContext::MainWindow,        HelpContext::SettingsMain,   HelpContext::SettingsGeneral,
    HelpContext::SettingsInputData, HelpContext::SettingsFilter, HelpContext::SettingsAsn1,
    HelpContext::SettingsRemote,    HelpContext::ResultWindow,   HelpContext::Navigation,
    HelpContext::FilterDialog,      HelpContext::Search,         HelpContext::GoTo,
    HelpContext::InputDataWindow,   HelpContext::AddInfoWindow,  HelpContext::ValueWindow,
    HelpContext::SaveDialog,
};

}  // namespace viewlogic
