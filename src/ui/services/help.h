#pragma once
// The help file "brevik.html" beside the program, one section per context number.
#include <QString>

namespace ui {

// Help context numbers.
enum HelpContext : int {
  kHelpMainWindow = 1006,
  kHelpSettingsMain = 1010,
  kHelpSettingsGeneral = 1011,
  kHelpSettingsInputData = 1012,
  kHelpSettingsFilter = 1013,
  kHelpSettingsAsn1 = 1015,
  kHelpSettingsRemote = 1016,
  kHelpResultWindow = 1020,
};

QString HelpFilePath();
// Tests point help at a file of their own.
void SetHelpFilePath(const QString& path);

// Opens the help file at "#topic-<context>" in the default browser, through a small
// page in the user's cache folder that forwards to the topic. Reports "Helpfile not found !" or "Help not available !"
// and returns false on failure.
bool ShowHelpTopic(int context);

}  // namespace ui
