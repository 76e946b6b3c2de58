#pragma once
// Transitional: the filter, go-to and search dialogs still reach their services through
// here instead of a shell context handed to them. It answers with the shell context
// made last that still exists; nothing else may use it.
#include "ui/services/file_dialog_service.h"
#include "ui/services/message_service.h"
#include "ui/services/url_opener.h"

namespace ui {

class ShellContext;

struct Services {
  static MessageService& Messages();
  static FileDialogService& FileDialogs();
  static UrlOpener& Urls();

  // A shell context announces itself when made and withdraws when it ends.
  static void Enter(const ShellContext& shell);
  static void Leave(const ShellContext& shell);
  // The current one; there is always one while a window is open.
  static const ShellContext& Current();
};

}  // namespace ui
