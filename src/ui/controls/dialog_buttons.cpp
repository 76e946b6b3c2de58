/*
 * Creates the OK, Cancel and optional Help push buttons under one parent with fixed captions and
 * object names. It places them in that order in a new horizontal layout, with a leading stretch
 * when right alignment is requested.
 */
#include "ui/controls/dialog_buttons.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace ui {

namespace {

QPushButton* Button(QWidget* parent, const char* caption, const char* name) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

DialogButtons MakeDialogButtons(QWidget* parent, DialogButtonsOptions options) {
  DialogButtons buttons;
  buttons.ok = Button(parent, "OK", "OK_BitBtn");
  // OK becomes the default button, the one Enter presses, unless NoDefault is set.
  buttons.ok->setDefault(!options.testFlag(DialogButtonsOption::NoDefault));
  buttons.cancel = Button(parent, "Cancel", "Cancel_BitBtn");
  if (options.testFlag(DialogButtonsOption::Help)) buttons.help = Button(parent, "Help", "Help_BitBtn");
  buttons.row = new QHBoxLayout;
  if (options.testFlag(DialogButtonsOption::AlignRight)) buttons.row->addStretch(1);
  // help is null without the Help option, so the check skips it.
  for (QPushButton* button : {buttons.ok, buttons.cancel, buttons.help}) {
    if (button) buttons.row->addWidget(button);
  }
  return buttons;
}

}  // namespace ui
