#include "ui/services/general_error.h"

#include "ui/services/services.h"

namespace ui {

void ShowGeneralError(QWidget* parent, const QString& message) {
  ShowError(parent, "Error occured (" + message + ")", "General Error");
}

}  // namespace ui
