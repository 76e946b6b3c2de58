/*
 * Wraps a message as "Error occured (message)" and shows it through MessageService as an error box
 * with one OK button, captioned "General Error".
 */
#include "ui/services/general_error.h"

#include "ui/services/message_service.h"

namespace ui {

void ShowGeneralError(MessageService& messages, QWidget* parent, const QString& message) {
  ShowError(messages, parent, "Error occured (" + message + ")", "General Error");
}

}  // namespace ui
