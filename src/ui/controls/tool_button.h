#pragma once
// The flat image buttons of the workbench's toolbars.
#include <QString>

#include "ui/controls/tool_icons.h"

class QToolButton;
class QWidget;

namespace ui {

// A flat (auto-raise) button with an image, a hint and an object name.
QToolButton* MakeToolButton(QWidget* parent, const char* name, const QString& hint, const QIcon& icon, bool checkable);
QToolButton* MakeToolButton(QWidget* parent, const char* name, const QString& hint, ToolIconId icon, bool checkable);

}  // namespace ui
