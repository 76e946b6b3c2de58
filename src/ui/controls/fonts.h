#pragma once
// Fonts shared by the workbench's windows.
#include <QFont>
#include <QStringList>

namespace ui {

// Courier New, or the system's fixed-pitch face (DejaVu Sans Mono here) where it is missing.
QFont FixedFont(int pointSize);

// The result tree's font: the fixed font at the size the SmallFont setting chooses.
QFont TreeFont(bool smallFont);

}  // namespace ui
