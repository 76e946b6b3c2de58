#pragma once
// Fonts of the hex grid and its status bar.
#include <QFont>

namespace ui {

// Courier New 9 pt, or the system's fixed-pitch font at 9 pt where it is missing.
QFont HexGridFont();
// Verdana, or the system's general font, for the status bar.
QFont HexStatusFont();

}  // namespace ui
