#pragma once
// The process-wide services as one main window hands them down to the windows, dialogs
// and frames it opens. Nothing reaches them any other way: a test hands in its own.
#include <QString>

#include "platform/shell_settings.h"
#include "ui/services/event_pump.h"
#include "ui/services/file_dialog_service.h"
#include "ui/services/help.h"
#include "ui/services/message_service.h"
#include "ui/services/url_opener.h"

class QWidget;

namespace ui {

class ProgressBox;

class ShellContext {
 public:
  ShellContext(MessageService& messages, FileDialogService& fileDialogs, UrlOpener& urls, HelpFile& help,
               EventPump& pump, ProgressBox& progress, platform::ProcessFlags& flags);
  ~ShellContext();
  ShellContext(const ShellContext&) = delete;
  ShellContext& operator=(const ShellContext&) = delete;

  MessageService& Messages() const { return m_messages; }
  FileDialogService& FileDialogs() const { return m_fileDialogs; }
  UrlOpener& Urls() const { return m_urls; }
  HelpFile& Help() const { return m_help; }
  EventPump& Pump() const { return m_pump; }
  // The "please wait" box; at most one is open.
  ProgressBox& Progress() const { return m_progress; }
  platform::ProcessFlags& Flags() const { return m_flags; }

  void ShowError(QWidget* parent, const QString& text, const QString& caption = "Error") const;
  void ShowWarning(QWidget* parent, const QString& text, const QString& caption = "Warning") const;
  void ShowInformation(QWidget* parent, const QString& text, const QString& caption = "Information") const;
  // "Error occured (" + message + ")", caption "General Error".
  void ShowGeneralError(QWidget* parent, const QString& message) const;
  bool ShowHelpTopic(viewlogic::HelpContext context) const;

 private:
  MessageService& m_messages;
  FileDialogService& m_fileDialogs;
  UrlOpener& m_urls;
  HelpFile& m_help;
  EventPump& m_pump;
  ProgressBox& m_progress;
  platform::ProcessFlags& m_flags;
};

}  // namespace ui
