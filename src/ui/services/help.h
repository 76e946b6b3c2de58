#pragma once
// The help file "brevik.html" beside the program, one section per context number.
#include <QString>

#include "viewlogic/help_context.h"

namespace ui {

class MessageService;
class UrlOpener;

class HelpFile {
 public:
  // The file set, or brevik.html beside the program.
  QString Path() const;
  // Tests point help at a file of their own; empty returns to the program's.
  void SetPath(const QString& path) { m_path = path; }

 private:
  QString m_path;
};

// Opens the help file at "#topic-<context>" in the default browser, through a small
// page in the user's cache folder that forwards to the topic. Reports "Helpfile not
// found !" or "Help not available !" and returns false on failure.
bool ShowHelpTopic(const HelpFile& help, MessageService& messages, UrlOpener& urls, viewlogic::HelpContext context);

// Transitional: the topic through the shell the last opened window was handed, for the
// dialogs that do not take a shell context yet.
bool ShowHelpTopic(viewlogic::HelpContext context);

}  // namespace ui
