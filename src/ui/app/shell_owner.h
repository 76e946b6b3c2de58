#pragma once
// What a main window owns to hand down as its shell context: the services it was given,
// or Qt's own, with the help file, the event pump, the progress box and the flags.
#include "platform/shell_settings.h"
#include "ui/services/event_pump.h"
#include "ui/services/help.h"
#include "ui/services/qt_services.h"
#include "ui/services/shell_context.h"
#include "ui/viewer/progress_window.h"

namespace ui {

// Services a test hands in; each one left out is Qt's.
struct ShellServices {
  MessageService* messages = nullptr;
  FileDialogService* fileDialogs = nullptr;
  UrlOpener* urls = nullptr;
};

class ShellOwner {
 public:
  explicit ShellOwner(ShellServices services = {});
  ShellOwner(const ShellOwner&) = delete;
  ShellOwner& operator=(const ShellOwner&) = delete;

  ShellContext& Context() { return m_context; }

 private:
  QtMessageService m_qtMessages;
  QtFileDialogService m_qtFileDialogs;
  QtUrlOpener m_qtUrls;
  HelpFile m_help;
  EventPump m_pump;
  ProgressBox m_progress{m_pump};
  platform::ProcessFlags m_flags;
  ShellContext m_context;
};

}  // namespace ui
