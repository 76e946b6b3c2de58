#pragma once
// The box for any error that nothing else handled; the program goes on.
#include <QString>

class QWidget;

namespace ui {

class MessageService;

// "Error occured (" + message + ")", caption "General Error".
void ShowGeneralError(MessageService& messages, QWidget* parent, const QString& message);

}  // namespace ui
