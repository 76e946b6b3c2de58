/*
 * Wraps Qt's event delivery so that an exception escaping a handler is shown in the general error
 * box instead of ending the event loop.
 */
#include "ui/app/tsadec_application.h"

#include <exception>
#include <new>

#include "ui/services/general_error.h"

namespace ui {

TsadecApplication::TsadecApplication(int& argc, char** argv) : QApplication(argc, argv) {}

// bad_alloc is caught before std::exception, which it derives from, so it gets its own message.
// The box has no parent window.
bool CallReportingErrors(MessageService& messages, const std::function<bool()>& call) {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    ShowGeneralError(messages, nullptr, "Out of memory");
  } catch (const std::exception& error) {
    ShowGeneralError(messages, nullptr, QString::fromLocal8Bit(error.what()));
  } catch (...) {
    ShowGeneralError(messages, nullptr, "Unknown error");
  }
  return false;
}

bool TsadecApplication::notify(QObject* receiver, QEvent* event) {
  // A caught error makes notify return false, so the event counts as not handled.
  return CallReportingErrors(m_messages, [&] { return QApplication::notify(receiver, event); });
}

}  // namespace ui
