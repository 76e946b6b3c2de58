#pragma once
// The dialog for the address and subject of result mails.
#include <QDialog>

#include "platform/shell_settings.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ui {

class ShellContext;

class TMailDialog_Form : public QDialog {
  Q_OBJECT
 public:
  // The dialog edits the mail values of `settings`, which outlive it.
  TMailDialog_Form(ShellContext& shell, platform::ShellSettings& settings, QWidget* parent = nullptr);

  // Fills the controls from the stored values and focuses OK.
  void PrepareForShow();
  int Execute();

  QLineEdit* Address_Edit() const { return m_address; }
  QLineEdit* Subject_Edit() const { return m_subject; }
  QCheckBox* ShowDialog_Check() const { return m_showDialog; }
  QPushButton* Ok_Button() const { return m_ok; }
  QPushButton* Cancel_Button() const { return m_cancel; }

 private:
  ShellContext& m_shell;
  void OkClicked();

  platform::ShellSettings& m_settings;
  QLineEdit* m_address;
  QLineEdit* m_subject;
  QCheckBox* m_showDialog;
  QPushButton* m_ok;
  QPushButton* m_cancel;
};

}  // namespace ui
