// The workbench: folders first, then the application and its main window.
#include <QStringList>
#include <QTimer>

#include "platform/folders.h"
#include "platform/registry.h"
#include "ui/app/main_form.h"
#include "ui/app/tsadec_application.h"

int main(int argc, char** argv) {
  ui::TsadecApplication app(argc, argv);
  platform::AppFolders folders = platform::PrepareAppFolders();
  platform::Registry::FromEnvironment().EnsureUserKey(platform::kKavKey);
  // The application title; a display name would be appended to every caption on X11.
  QApplication::setApplicationName("ASN.1 BER Decoder");
  int status = 0;
  {
    ui::TKAV_MainForm mainForm(std::move(folders));
    mainForm.show();
    // Files named on the command line ("Open with" of a file manager) open as a drop would.
    // QApplication has taken its own options out of argv by now.
    QStringList files;
    for (int i = 1; i < argc; ++i) files << QString::fromLocal8Bit(argv[i]);
    QTimer::singleShot(0, &mainForm, [&mainForm, files] { mainForm.OpenFiles(files); });
    status = app.exec();
  }
  // Result windows let go of by the main window are freed by deferred deletion.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return status;
}
