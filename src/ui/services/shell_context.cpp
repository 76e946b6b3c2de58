/*
 * Bundles the services that one main window hands down, as references it does not own. It
 * registers itself with Services for its whole lifetime, so code that has no context can still
 * reach the newest one. Its Show helpers forward to the free ui functions with the held message
 * service, and help topics also use the help file and the URL opener.
 */
#include "ui/services/shell_context.h"

#include "ui/services/general_error.h"
#include "ui/services/services.h"

namespace ui {

ShellContext::ShellContext(MessageService& messages, FileDialogService& fileDialogs, UrlOpener& urls, HelpFile& help,
                           EventPump& pump, ProgressBox& progress, platform::ProcessFlags& flags)
    : m_messages(messages),
      m_fileDialogs(fileDialogs),
      m_urls(urls),
      m_help(help),
      m_pump(pump),
      m_progress(progress),
      m_flags(flags) {
  // Registered last, once every member reference is bound, so Services never sees a half-built
  // context.
  Services::Enter(*this);
}

ShellContext::~ShellContext() {
  // Withdrawn here so Services::Current never returns a destroyed context.
  Services::Leave(*this);
}

void ShellContext::ShowError(QWidget* parent, const QString& text, const QString& caption) const {
  ui::ShowError(m_messages, parent, text, caption);
}

void ShellContext::ShowWarning(QWidget* parent, const QString& text, const QString& caption) const {
  ui::ShowWarning(m_messages, parent, text, caption);
}

void ShellContext::ShowInformation(QWidget* parent, const QString& text, const QString& caption) const {
  ui::ShowInformation(m_messages, parent, text, caption);
}

void ShellContext::ShowGeneralError(QWidget* parent, const QString& message) const {
  ui::ShowGeneralError(m_messages, parent, message);
}

bool ShellContext::ShowHelpTopic(viewlogic::HelpContext context) const {
  return ui::ShowHelpTopic(m_help, m_messages, m_urls, context);
}

}  // namespace ui
