#pragma once
// The application object: any error that no handler caught is shown in the
// general error box and the event loop goes on.
#include <QApplication>
#include <functional>

#include "ui/services/qt_services.h"

namespace ui {

// Runs `call`; an exception it throws is shown in the general error box and gives false.
bool CallReportingErrors(MessageService& messages, const std::function<bool()>& call);

class TsadecApplication : public QApplication {
  Q_OBJECT
 public:
  TsadecApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  // The application object outlives every main window: its boxes are its own.
  QtMessageService m_messages;
};

}  // namespace ui
