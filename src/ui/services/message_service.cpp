/*
 * The three one-button shorthands each call MessageService::Show with their own icon and only an
 * OK button. Each discards the answer Show returns, so the callers learn nothing from the box
 * except that it was closed.
 */
#include "ui/services/message_service.h"

namespace ui {

void ShowError(MessageService& messages, QWidget* parent, const QString& text, const QString& caption) {
  messages.Show(parent, text, caption, MessageIcon::Error, MessageButtons::Ok);
}

void ShowWarning(MessageService& messages, QWidget* parent, const QString& text, const QString& caption) {
  messages.Show(parent, text, caption, MessageIcon::Warning, MessageButtons::Ok);
}

void ShowInformation(MessageService& messages, QWidget* parent, const QString& text, const QString& caption) {
  messages.Show(parent, text, caption, MessageIcon::Information, MessageButtons::Ok);
}

}  // namespace ui
