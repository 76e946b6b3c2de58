#pragma once
// The process's service instances. The program uses the Qt implementations; a test
// installs its own and gets the previous ones back when the guard ends.
#include "ui/services/file_dialog_service.h"
#include "ui/services/message_service.h"
#include "ui/services/url_opener.h"

namespace ui {

struct Services {
  static MessageService& Messages();
  static FileDialogService& FileDialogs();
  static UrlOpener& Urls();

  // Pass nullptr to return to the Qt implementation.
  static void SetMessages(MessageService* service);
  static void SetFileDialogs(FileDialogService* service);
  static void SetUrls(UrlOpener* service);
};

}  // namespace ui
