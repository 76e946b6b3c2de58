/*
 * Builds flat auto-raise buttons parented to the given widget; the ToolIconId overload only
 * renders the image through ToolIcon and forwards to the QIcon one.
 */
#include "ui/controls/tool_button.h"

#include <QToolButton>

namespace ui {

QToolButton* MakeToolButton(QWidget* parent, const char* name, const QString& hint, ToolIconId icon, bool checkable) {
  return MakeToolButton(parent, name, hint, ToolIcon(icon), checkable);
}

QToolButton* MakeToolButton(QWidget* parent, const char* name, const QString& hint, const QIcon& icon, bool checkable) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setIcon(icon);
  button->setCheckable(checkable);
  button->setAutoRaise(true);
  return button;
}

}  // namespace ui
