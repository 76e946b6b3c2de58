#pragma once
// Sections of the help file; each number is the section's anchor, "#topic-<number>".

namespace viewlogic {

enum class HelpContext : int {
  MainWindow = 1006,
  SettingsMain = 1010,
  SettingsGeneral = 1011,
  SettingsInputData = 1012,
  SettingsFilter = 1013,
  SettingsAsn1 = 1015,
  SettingsRemote = 1016,
  ResultWindow = 1020,
  InputDataWindow = 1025,
  AddInfoWindow = 1026,
  ValueWindow = 1027,
};

}  // namespace viewlogic
