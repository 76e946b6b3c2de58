/*
 * A fixed-size modal dialog that edits the mail address, subject and show-dialog flag kept in
 * ShellSettings. Execute loads the stored values into the controls through PrepareForShow and then
 * runs exec. OK passes the edited values to ConfirmMailDialog, writes what it returns back into
 * the settings, and closes with accept only when it confirms; otherwise it shows the error and
 * stays open. Cancel rejects without touching the settings.
 */
#include "ui/mailbox/mail_dialog_form.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/services/shell_context.h"
#include "viewlogic/mailbox/mail_dialog_rules.h"

namespace ui {

namespace {
constexpr int kClientWidth = 426;
constexpr int kClientHeight = 172;
}  // namespace

TMailDialog_Form::TMailDialog_Form(ShellContext& shell, platform::ShellSettings& settings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_shell(shell), m_settings(settings) {
  setObjectName("TMailDialog_Form");
  setWindowTitle("MailDialog_Form");
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox("eMail", this);
  auto* form = new QFormLayout(group);
  m_address = new QLineEdit(group);
  m_subject = new QLineEdit(group);
  m_showDialog = new QCheckBox("Show Dialog", group);
  form->addRow("Address", m_address);
  form->addRow("Subject", m_subject);
  // The empty label puts the check box in the field column, under the two edits.
  form->addRow(QString(), m_showDialog);
  layout->addWidget(group);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_ok = new QPushButton("OK", this);
  m_cancel = new QPushButton("Cancel", this);
  buttons->addWidget(m_ok);
  buttons->addWidget(m_cancel);
  layout->addLayout(buttons);
  connect(m_ok, &QPushButton::clicked, this, &TMailDialog_Form::OkClicked);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  setFixedSize(kClientWidth, kClientHeight);
}

void TMailDialog_Form::PrepareForShow() {
  m_address->setText(QString::fromStdString(m_settings.mailAddress));
  m_subject->setText(QString::fromStdString(m_settings.mailSubject));
  m_showDialog->setChecked(m_settings.mailShowDialog);
  // As the default button, OK is triggered by Enter from either edit.
  m_ok->setDefault(true);
  m_ok->setFocus();
}

int TMailDialog_Form::Execute() {
  PrepareForShow();
  return exec();
}

void TMailDialog_Form::OkClicked() {
  const viewlogic::MailDialogValues edited{m_address->text().toStdString(), m_subject->text().toStdString(),
                                           m_showDialog->isChecked()};
  // ConfirmMailDialog fills `stored` with the values to keep.
  viewlogic::MailDialogValues stored;
  const viewlogic::MailDialogConfirm confirm = viewlogic::ConfirmMailDialog(edited, stored);
  // The settings are written before the accept check, so they take the values in `stored` even
  // when the edit is refused. The dialog then stays open with the user's text for another try.
  m_settings.mailAddress = stored.address;
  m_settings.mailSubject = stored.subject;
  m_settings.mailShowDialog = stored.showDialog;
  if (!confirm.accept) {
    m_shell.ShowError(this, confirm.error);
    return;
  }
  accept();
}

}  // namespace ui
