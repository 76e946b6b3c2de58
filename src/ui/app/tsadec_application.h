#pragma once
// The application object: any error that no handler caught is shown in the
// general error box and the event loop goes on.
#include <QApplication>

namespace ui {

class TsadecApplication : public QApplication {
  Q_OBJECT
 public:
  TsadecApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ui
