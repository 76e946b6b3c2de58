#include "ui/app/tsadec_application.h"

#include <exception>
#include <new>

#include "ui/app/general_error.h"

namespace ui {

TsadecApplication::TsadecApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TsadecApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    ShowGeneralError(nullptr, "Out of memory");
  } catch (const std::exception& error) {
    ShowGeneralError(nullptr, QString::fromLocal8Bit(error.what()));
  } catch (...) {
    ShowGeneralError(nullptr, "Unknown error");
  }
  return false;
}

}  // namespace ui
