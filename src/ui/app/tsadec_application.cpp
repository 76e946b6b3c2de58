#include "ui/app/tsadec_application.h"

#include <exception>
#include <new>

#include "ui/services/general_error.h"

namespace ui {

TsadecApplication::TsadecApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool CallReportingErrors(const std::function<bool()>& call) {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    ShowGeneralError(nullptr, "Out of memory");
  } catch (const std::exception& error) {
    ShowGeneralError(nullptr, QString::fromLocal8Bit(error.what()));
  } catch (...) {
    ShowGeneralError(nullptr, "Unknown error");
  }
  return false;
}

bool TsadecApplication::notify(QObject* receiver, QEvent* event) {
  return CallReportingErrors([&] { return QApplication::notify(receiver, event); });
}

}  // namespace ui
