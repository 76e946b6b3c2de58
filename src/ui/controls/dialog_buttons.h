#pragma once
// The OK / Cancel / Help buttons at the foot of the workbench's dialogs: the same
// captions and object names everywhere, OK the default button unless a dialog says not.
#include <QFlags>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace ui {

enum class DialogButtonsOption {
  None = 0x0,
  Help = 0x1,
  // Enter in a field does not press OK.
  NoDefault = 0x2,
  // A stretch before the buttons sets them at the right edge.
  AlignRight = 0x4,
};
Q_DECLARE_FLAGS(DialogButtonsOptions, DialogButtonsOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(DialogButtonsOptions)

struct DialogButtons {
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  QPushButton* help = nullptr;  // none without DialogButtonsOption::Help
  // The buttons in order, not yet in any layout: the caller adds it to the dialog's.
  QHBoxLayout* row = nullptr;
};

// Buttons whose parent is `parent`.
DialogButtons MakeDialogButtons(QWidget* parent, DialogButtonsOptions options);

}  // namespace ui
