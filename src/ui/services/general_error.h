#pragma once
// The box for any error that nothing else handled; the program goes on.
#include <QString>

class QWidget;

namespace ui {

// "Error occured (" + message + ")", caption "General Error".
void ShowGeneralError(QWidget* parent, const QString& message);

}  // namespace ui
