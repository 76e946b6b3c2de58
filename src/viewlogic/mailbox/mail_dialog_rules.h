#pragma once
// The mail address dialog: the values it edits and what OK does with them.
#include <string>

namespace viewlogic {

struct MailDialogValues {
  std::string address;
  std::string subject;
  bool showDialog = false;
};

// OK stores the values in every case; the dialog closes only with an address.
struct MailDialogConfirm {
  bool accept = false;
  const char* error = nullptr;  // the box to show when the dialog stays open
};

MailDialogConfirm ConfirmMailDialog(const MailDialogValues& edited, MailDialogValues& stored);

}  // namespace viewlogic
