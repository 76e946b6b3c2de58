/*
 * Builds the shell context from each service the caller hands in, or from the owner's own Qt
 * service when that one is null.
 */
#include "ui/app/shell_owner.h"

namespace ui {

// m_context is declared last, so every member it refers to is already built.
ShellOwner::ShellOwner(ShellServices services)
    : m_context(services.messages ? *services.messages : m_qtMessages,
                services.fileDialogs ? *services.fileDialogs : m_qtFileDialogs,
                services.urls ? *services.urls : m_qtUrls, m_help, m_pump, m_progress, m_flags) {}

}  // namespace ui
