/*
 * OK copies the edited values into the stored ones before checking, so edits are kept even when an
 * empty address keeps the dialog open.
 */
#include "viewlogic/mailbox/mail_dialog_rules.h"

namespace viewlogic {

MailDialogConfirm ConfirmMailDialog(const MailDialogValues& edited, MailDialogValues& stored) {
  stored = edited;
  if (edited.address.empty()) return {false, "Please enter a valid eMail address !"};
  return {true, nullptr};
}

}  // namespace viewlogic
